#pragma once
// One sub task of a cloud task: its name, video file and subtitle file. Talks to no server.

#include <QDialog>
#include <QString>

class DragDropProxy;
class QDropEvent;
class QLineEdit;

class SubTaskEditDialog : public QDialog {
    Q_OBJECT
public:
    struct SubTask {
        QString name;
        QString video;
        QString subtitle;
    };

    explicit SubTaskEditDialog(QWidget* parent = nullptr);

    void setSubTask(const SubTask& subTask);
    // After "Ok" the trimmed texts of the form.
    SubTask subTask() const;

public slots:
    void on_videoBrowseButton_clicked();
    void on_subtitleBrowseButton_clicked();
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    void buildForm();
    void browseInto(QLineEdit* edit, const char* filterKey);
    void onDrop(QDropEvent* event);

    SubTask m_subTask;
    QLineEdit* m_nameEdit = nullptr;
    QLineEdit* m_videoEdit = nullptr;
    QLineEdit* m_subtitleEdit = nullptr;
    DragDropProxy* m_dropProxy = nullptr;
};
