#pragma once
// Runs a list of command lines of one program one after another, keeps a daily log of every
// step and reports each step as text for a log panel. The common ground of the cut and the
// watermark-removal queues.

#include <QFile>
#include <QList>
#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QTextStream>

class MediaJobQueue : public QObject {
    Q_OBJECT
public:
    ~MediaJobQueue() override;

    // Ignored while a run is going on. A queue without jobs ends at once.
    void start();
    // Also ends a job that is still starting; the queue then ends with a non-zero code or a crash.
    void stop();
    QProcess* process() const { return m_process; }

signals:
    // Once per run: 0 with "" when every job succeeded; the failed job's code with "Exit Error"
    // (-1 when it could not be started); 0 with "Crash" for a crash or stop after a success.
    void exit(int code, const QString& exitInfo);
    // 0 information, 1 standard output, 2 standard error, 3 error, 4 success, from 5 on the
    // queue's own kinds.
    void notify(int type, const QString& info);

public slots:
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdErr();
    void onReadyReadStdOut();

protected:
    struct Names {
        QString logName;     // folder under the data root, and the end of the day's file name
        QString processName; // object name of the process
        QString startLine;   // debug log line of a start
    };
    MediaJobQueue(QObject* parent, const QString& program, const QList<QStringList>& jobs,
                  const Names& names);

    int startedCount() const { return m_startedCount; }
    int total() const { return m_total; }
    // Ends the run with exit(); later calls do nothing.
    void endRun(int code, const QString& exitInfo);
    // "\n[-----...-----]\n" around "number/count".
    static QString heading(int number, int count);

private:
    // Hooks of the queues; queueDone returns false when it ended the run itself.
    virtual void jobLaunched() {}
    virtual void jobSucceeded() {}
    virtual bool queueDone() { return true; }

    void runNextJob();
    void writeLog(const QString& piece);
    void logStartOnce();

    QProcess* m_process;
    bool m_startLogged = false;
    QString program;
    Names names;
    QFile logFile;
    QTextStream log;
    QList<QStringList> jobs;
    int m_startedCount = 0;
    int m_total = 0;
    bool stopped = false;
    bool running = false;
};
