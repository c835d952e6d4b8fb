#pragma once
// The concat queue: tasks that each join videos (with their burnt-in subtitles) into one encoded
// file, run one after another. Start resumes where a stopped queue halted.

#include "media/ffmpegwork.h"

#include <QColor>
#include <QDialog>

class QFrame;
class QLabel;
class QTableWidget;
class QTableWidgetItem;
class QTextEdit;

class VideoConcatDialog : public QDialog {
    Q_OBJECT
public:
    enum TaskState { Ready = 0, Compressing = 1, Completed = 2, Failed = 3 };
    enum ItemRole { StateRole = 5000, ParamsRole = 5001 };

    explicit VideoConcatDialog(QWidget* parent = nullptr);

    // Appends a waiting task, as an accepted task dialog does.
    void addTask(const FFmpegContext::Params& params);
    bool isRunning() const;
    int taskState(int row) const;
    static QString inputsSummary(const FFmpegContext::Params& params);

public slots:
    void appendOutputMessage(const QString& content, const QColor& color = QColor());

private slots:
    void on_addTaskButton_clicked();
    void on_modifyTaskButton_clicked();
    void on_taskTable_itemDoubleClicked(QTableWidgetItem* item);
    void on_removeTasksButton_clicked();
    void on_clearTasksButton_clicked();
    void on_startButton_clicked();
    void on_stopButton_clicked();
    void onFFmpegWorkOutputed(FFmpegWork::OutputType type, const QString& content);
    void onFFmpegWorkFinished(int exitCode, QProcess::ExitStatus exitStatus);

private:
    void buildForm();
    void setRow(int row, const FFmpegContext::Params& params);
    void setState(int row, TaskState state);
    void runNextTask();
    void countUp(QLabel* label);
    void showCounters();

    QTableWidget* m_taskTable;
    QLabel* m_totalLabel;
    QLabel* m_finishedLabel;
    QLabel* m_failedLabel;
    QList<QWidget*> m_counterStrip;
    QLabel* m_infoLabel;
    QTextEdit* m_outputEdit;
    FFmpegWork* m_work;
    int m_currentRow = 0;
    bool m_stopRequested = false;
    bool m_running = false;
};
