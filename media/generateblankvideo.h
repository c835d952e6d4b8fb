#pragma once
// One ffmpeg run that renders a single-colour video of a known length, with its progress.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class GenerateBlankVideo : public QObject {
    Q_OBJECT
public:
    explicit GenerateBlankVideo(int durationSeconds, QObject* parent = nullptr);
    ~GenerateBlankVideo() override;

    void setArguments(const QStringList& arguments);
    QStringList arguments() const { return m_arguments; }
    QString program() const { return process->program(); }
    QString workingDirectory() const { return process->workingDirectory(); }
    float progress() const { return m_progress; }
    bool isRunning() const { return process->state() == QProcess::Running; }

    // Emits started() at once; a run that cannot start ends with finished(-1, CrashExit).
    void start();
    // Also ends a process that is still starting; the run then finishes with a crash exit.
    void kill();

signals:
    void started();
    // A fraction of the duration, 1.0 meaning done.
    void progressed(float percent);
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void errorOccurred(QProcess::ProcessError error);

public slots:
    void onStarted() {}
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdErr();
    void onReadyReadStdOut() {}

private:
    QProcess* process;
    QStringList m_arguments;
    int duration;
    float m_progress = 0;
    bool killRequested = false;
};
