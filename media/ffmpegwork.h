#pragma once
// One ffmpeg job as a child process with progress and remaining time, and the probe of the
// hardware video encoders this machine offers.

#include "media/ffmpegcontext.h"

#include <QDateTime>
#include <QList>
#include <QObject>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>

class FFmpegWork : public QObject {
    Q_OBJECT
public:
    enum OutputType { CommandLine = 0, ProcessOutput = 1 };
    Q_ENUM(OutputType)

    explicit FFmpegWork(QObject* parent = nullptr);

    void setParams(const FFmpegContext::Params& params) { m_params = params; }
    FFmpegContext::Params params() const { return m_params; }
    // When not empty, used instead of the list the builder makes from the params.
    void setArguments(const QStringList& arguments) { explicitArgs = arguments; }
    // Callers that split one job into several runs use these to report one continuous progress.
    void setTotalDuration(int ms) { totalDuration = ms; }
    void setTimeOffset(int ms) { timeOffset = ms; }
    void setStartTime(const QDateTime& time) { m_startTime = time; }

    float percent() const { return m_percent; }
    int exitCode() const { return m_exitCode; }
    QString output() const { return m_output; }
    QDateTime startTime() const { return m_startTime; }
    bool isRunning() const { return process->state() == QProcess::Running; }
    QString program() const { return process->program(); }
    void setProgram(const QString& program) { process->setProgram(program); }
    QString workingDirectory() const { return process->workingDirectory(); }
    void setWorkingDirectory(const QString& folder) { process->setWorkingDirectory(folder); }

    // Durations as date-times that many milliseconds after the epoch in UTC, so that a time-of-day
    // format shows them.
    QDateTime elapsedTime() const;
    QDateTime remainingTime() const;

    // Empties the list and starts one background test encode per candidate; returns at once.
    static void detectHardwareEncoders();
    // (codec family: 0 H.264, 1 HEVC; encoder name) in the order the test encodes succeeded.
    static QList<QPair<int, QString>> hardwareEncoders();
    // The first detected encoder of the codec family; empty when none was detected.
    static QString hardwareEncoder(int videoCodecId);
    // The "-t" value of the list, else the duration of the first "-i" input; 0 without an input.
    static int argumentsDuration(const QStringList& arguments);
    // ffmpeg's "hh:mm:ss.ff" status time in ms; false for "N/A" and negative times.
    static bool progressTimeMs(const QString& text, int* ms);
    // From a volumedetect run's report: the gain in dB that puts the peak at `percent` of full
    // scale (0 counts as 1); false when the report has no volumes.
    static bool peakGainDb(const QString& report, int percent, float* gainDb, float* meanDb = nullptr,
                           float* maxDb = nullptr);

signals:
    void started();
    void progressed(float percent);
    void finished(int exitCode, QProcess::ExitStatus exitStatus);
    void errorOccurred(QProcess::ProcessError error);
    void outputed(FFmpegWork::OutputType type, const QString& content);

public slots:
    void start();
    // A job stopped at any step ends with a crash exit.
    void stop();
    void onStarted();
    void onFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onErrorOccurred(QProcess::ProcessError error);
    void onReadyReadStdErr();
    void onReadyReadStdOut();

private:
    bool needsVolumePass() const;
    void startVolumePass();
    void onVolumePassFinished(const FFmpegWork* pass, int exitCode, QProcess::ExitStatus exitStatus);
    void startMainRun();
    void launch();
    void endRun(int exitCode, QProcess::ExitStatus exitStatus);
    void readProgress(const QString& text);
    void abandonEarlierRun();

    QProcess* process;
    FFmpegContext::Params m_params;
    QStringList explicitArgs;
    QStringList args;
    QDateTime m_startTime = QDateTime::currentDateTime();
    QDateTime finishTime;
    QString m_output;
    float m_percent = 0;
    int totalDuration = 0;
    int timeOffset = 0;
    int remaining = 0;
    float speed = 1;
    int m_exitCode = 0;

    FFmpegWork* volumePass = nullptr;
    // Signals of a pre-pass that belongs to an earlier start are dropped.
    quint64 generation = 0;
    bool stopRequested = false;
    bool jobEnded = true;
};

Q_DECLARE_METATYPE(FFmpegWork::OutputType)
