#pragma once
// The frameless notice of a finished background job, in the bottom-right corner of its parent.

#include <QWidget>

class QLabel;

class MessageDialog : public QWidget {
    Q_OBJECT
public:
    MessageDialog(const QString& title, const QString& text, QWidget* parent = nullptr);

    void setTaskId(qint64 taskId);
    void setViewButtonVisible(bool visible);
    void setOpenTaskButtonVisible(bool visible);

signals:
    void viewRequested();
    void taskOpenRequested(qlonglong taskId);

protected:
    void showEvent(QShowEvent* event) override;

private slots:
    void on_winCloseButton_clicked();
    void on_macCloseButton_clicked();
    void on_clickViewButton_clicked();
    void on_openTaskButton_clicked();

private:
    QRect placementArea() const;

    qint64 m_taskId = -1;
    QWidget* m_viewButton = nullptr;
    QWidget* m_openTaskButton = nullptr;
};
