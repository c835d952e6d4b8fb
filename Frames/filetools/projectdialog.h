#pragma once
// The local projects of the editing stage, newest first: one is chosen to be opened, or removed
// from the list (its files stay on disk).

#include <QDialog>

class GlobalSettings;
class QListWidget;
class QPushButton;

class ProjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit ProjectDialog(GlobalSettings* settings, QWidget* parent = nullptr);

    // -1 until a project is chosen.
    int projectId() const;

signals:
    void projectRemoved(int id);

private:
    void fillList();
    void removeSelected();
    int selectedId() const;

    GlobalSettings* m_settings;
    QListWidget* m_list = nullptr;
    QPushButton* m_removeButton = nullptr;
    int m_projectId = -1;
};
