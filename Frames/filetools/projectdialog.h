#pragma once
// The projects of the local store, newest first: the editing stage's local projects and, while
// a user is logged in, that user's cloud-task projects. One is chosen to be opened, or its record
// removed (the files stay on disk).

#include <QDialog>

class QStandardItem;
class QStandardItemModel;
class QTableView;

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    enum Roles { ProjectIdRole = 3333, TaskIdRole = 4444, ModifiedTimeRole = 5555 };

    explicit ProjectDialog(qint64 memberId, QWidget* parent = nullptr);

    // The project of the last open attempt, -1 before any; meaningful once accepted.
    int selectedProjectId() const;

signals:
    // Also for a record removed because its project file is gone.
    void projectRemoved(int projectId);

public slots:
    void on_projectTable_doubleClicked(const QModelIndex& index);
    void on_openButton_clicked();
    void on_closeButton_clicked();
    void onRemoveButtonClicked();

private:
    void buildForm();
    void loadRows();
    void addRemoveButton(QStandardItem* nameItem);
    void removeRecord(QStandardItem* nameItem);

    qint64 m_memberId;
    QTableView* m_table = nullptr;
    QStandardItemModel* m_model = nullptr;
    int m_selectedProjectId = -1;
};
