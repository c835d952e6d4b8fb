#pragma once
// Creates every cloud task of one cloud project in one request, then delivers their files: the
// videos go to the transfer queue through uploadVideoFileRequested, subtitles and documents are
// sent from here. Rows come one at a time from the task edit dialog or a folder at a time.

#include "Frames/cloud/taskeditdialog.h"

#include <QDialog>
#include <QList>

class DelayTask;
class QCheckBox;
class QLabel;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;

class CreateTasksForProjectDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int TaskDataRole = 5000;

    explicit CreateTasksForProjectDialog(QWidget* parent = nullptr);

    void setProjectId(qint64 projectId);
    // (source language id << 16) | target id, or -1 when neither is known; given to new tasks.
    void setLanguagePair(int languagePair);
    qint64 projectId() const;
    int languagePair() const;

    bool eventFilter(QObject* watched, QEvent* event) override;

signals:
    // taskName is the video's file name, videoFile its full path.
    void uploadVideoFileRequested(qint64 taskId, const QString& taskName,
                                  const QString& videoFile, bool isSecret);

public slots:
    void on_addTaskButton_clicked();
    void on_addDirButton_clicked();
    void on_modifyTaskButton_clicked();
    void on_removeTaskButton_clicked();
    void on_noUploadFileCheckBox_clicked();
    void on_taskTable_itemDoubleClicked(QTableWidgetItem* item);
    void on_createButton_clicked();
    void on_closeButton_clicked();

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    static QStringList rowTexts(const TaskEditDialog::TaskData& data);
    static int mediaDurationMs(const QString& file);
    void appendTask(const TaskEditDialog::TaskData& data);
    TaskEditDialog::TaskData taskAt(int row) const;
    void scanFolder(const QString& folder, const QString& password, int languages,
                    const QString& deadline);
    void setControlsEnabled(bool enabled);
    void backToIdle();
    void tasksCreated(const QJsonDocument& reply, bool noFile);
    void uploadNext();
    void finishSuccessfully();
    void showCellTip(int row, int column);

    qint64 m_projectId = -1;
    int m_languagePair = -1;
    QList<qint64> m_childTaskIds;
    int m_nextRow = 0;
    bool m_busy = false;
    DelayTask* m_tipDelay = nullptr;
    QTableWidget* m_table = nullptr;
    QCheckBox* m_noUploadBox = nullptr;
    QLabel* m_msgLabel = nullptr;
    QList<QPushButton*> m_lockedButtons;
};
