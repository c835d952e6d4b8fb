#pragma once
// One preview program run (ffplay without a window, in practice); a new start replaces the
// preview that is still playing.

#include <QObject>
#include <QProcess>
#include <QString>
#include <QStringList>

class VideoPreview : public QObject {
    Q_OBJECT
public:
    explicit VideoPreview(QObject* parent = nullptr);
    ~VideoPreview() override;

    void setCommand(const QString& program, const QStringList& arguments);
    QProcess* process() const { return m_process; }

    // Kills a preview still playing and waits up to 500 ms for its end; when it does not end in
    // time the new command is not started. A command that cannot start ends with exit(-1, "Crash").
    void start();
    // Also ends a preview that is still starting.
    void stop();
    // ffplay without a window, replacing what plays: a whole file, or the sound of a video's
    // range [from, from + length] ms.
    void playFile(const QString& path);
    void playRange(const QString& video, int from, int length);

signals:
    void started();
    void finished();
    void exit(int code, const QString& exitInfo);
    void notify(int type, const QString& info);

public slots:
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdErr();
    void onReadyReadStdOut();

private:
    bool endRunningPreview();
    void launch();

    QProcess* m_process;
    QString program;
    QStringList arguments;
    // A start that comes while an earlier preview is being ended only updates the command; the
    // waiting start launches it.
    bool replacing = false;
};
