#pragma once
// Creates the tasks of a cloud project, one per video. The task form comes with the cloud pages;
// until then the dialog names the project and can only be closed.

#include <QDialog>

class QLabel;

class CreateTasksForProjectDialog : public QDialog {
    Q_OBJECT
public:
    explicit CreateTasksForProjectDialog(QWidget* parent = nullptr);

    void setProjectId(qint64 projectId);
    // (source language id << 16) | target id, or -1 when neither is known.
    void setLanguagePair(int languagePair);
    qint64 projectId() const;
    int languagePair() const;

signals:
    // taskName is the video's file name, videoFile its full path.
    void uploadVideoFileRequested(qint64 taskId, const QString& taskName,
                                  const QString& videoFile, bool isSecret);

private:
    qint64 m_projectId = -1;
    int m_languagePair = -1;
    QLabel* m_label = nullptr;
};
