#pragma once
// One row of a list of the user's cloud tasks: kind, translation type, name, role, publish and
// end times, language, status and the time left, red once little of it is left.

#include "Frames/cloud/tasklistitem.h"

#include <QWidget>

class ElidedLabel;
class QLabel;

class TaskItemWidget : public QWidget {
    Q_OBJECT
public:
    explicit TaskItemWidget(QWidget* parent = nullptr);

    void setTask(const TaskListItem& task);
    TaskListItem task() const;
    bool nameContains(const QString& text) const;

    static QString roleText(int role);
    static QString statusText(int status);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    void buildForm();
    void showTimeLeft();

    TaskListItem m_task;
    QLabel* m_typeLabel = nullptr;
    ElidedLabel* m_nameLabel = nullptr;
    QLabel* m_roleLabel = nullptr;
    QLabel* m_pubTimeLabel = nullptr;
    QLabel* m_endTimeLabel = nullptr;
    QLabel* m_languageLabel = nullptr;
    QLabel* m_statusLabel = nullptr;
    QLabel* m_leftTimeLabel = nullptr;
    QLabel* m_videoIcon = nullptr;
    QLabel* m_docIcon = nullptr;
};
