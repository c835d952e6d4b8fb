#pragma once
// The drop-down list under a transfer indicator: a title, a "view all" button and the rows of the
// transfers, newest on top. Rows are named by the transfer page's row key, compared only.

#include <QMenu>

class QLabel;
class QListWidget;
class QListWidgetItem;

class TransferPopupMenu : public QMenu {
    Q_OBJECT
public:
    TransferPopupMenu(const QString& title, QWidget* parent = nullptr);

    int taskCount() const;
    QWidget* rowAt(int index) const;

signals:
    void viewAllTasks();

public slots:
    void on_viewAllTasksButton_clicked();

protected:
    void showEvent(QShowEvent* event) override;
    QListWidgetItem* insertRow(QWidget* row, QObject* key);
    // The first row from the top with that key, null when none has it.
    QWidget* findRow(QObject* key) const;
    void setRowKey(QWidget* row, QObject* key);
    void removeRow(QObject* key);

private:
    QListWidgetItem* findItem(QObject* key) const;

    QListWidget* m_list;
};
