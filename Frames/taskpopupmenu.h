#pragma once
// A transfer pop-up: the list of running transfers under a transfer indicator, newest first.

#include <QMenu>

class PopupTaskItemWidget;
class QListWidget;

class TaskPopupMenu : public QMenu {
    Q_OBJECT
public:
    explicit TaskPopupMenu(QWidget* parent = nullptr);

    int taskCount() const;
    PopupTaskItemWidget* rowAt(int index) const;

signals:
    void viewAllTasks();

protected:
    void insertRow(PopupTaskItemWidget* row);
    PopupTaskItemWidget* findRow(QObject* key) const;
    void removeRow(QObject* key);

private:
    QListWidget* m_list;
};
