/*
 * Runs ffmpeg through a QProcess and turns its error output into progress fractions and an end
 * report. The arguments must be set before a start; each start raises a generation number and
 * wires the process again, so handlers act only on the signals of the current run. Progress
 * compares the time in ffmpeg's status text with the expected duration, and both a normal end and
 * a failed launch lead to the completed signal.
 */
#include "media/mediatool.h"

#include "core/common_paths.h"
#include "media/ffmpeglaunch.h"

#include <QRegularExpression>

namespace {

// The fourth group counts as hundredths of a second: "00:01:02.50" gives 60000 + 2000 + 500 =
// 62500 ms.
qint64 clockMs(const QRegularExpressionMatch& match)
{
    return match.captured(1).toLongLong() * 3600000 + match.captured(2).toLongLong() * 60000
        + match.captured(3).toLongLong() * 1000 + match.captured(4).toLongLong() * 10;
}

} // namespace

MediaTool::MediaTool(QObject* parent) : QObject(parent), process(new QProcess(this))
{
    // Queued connections can only carry the exit status of completed once its type is registered.
    qRegisterMetaType<QProcess::ExitStatus>();
    connectProcess();
}

void MediaTool::connectProcess()
{
    // Captured by value, so the handlers keep the number of their own run while the member moves
    // on.
    const quint64 run = generation;
    connect(process, &QProcess::started, this, [this, run] {
        if (run == generation)
            onFFmpegStarted();
    });
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            [this, run](int exitCode, QProcess::ExitStatus exitStatus) {
                if (run == generation)
                    onFFmpegFinished(exitCode, exitStatus);
            });
    connect(process, &QProcess::readyReadStandardOutput, this, [this, run] {
        if (run == generation)
            onFFmpegReadyReadStandardOutput();
    });
    connect(process, &QProcess::readyReadStandardError, this, [this, run] {
        if (run == generation)
            onFFmpegReadyReadStandardError();
    });
    connect(process, &QProcess::errorOccurred, this, [this, run](QProcess::ProcessError error) {
        if (run == generation)
            onFFmpegErrorOccurred(error);
    });
}

void MediaTool::setArguments(const QStringList& arguments)
{
    ffmpegArguments = arguments;
    // -1 means unknown and lets the first "Duration:" text fill it in; "-t 12.5" sets 12500 here
    // and that text is then ignored.
    expectedDuration = -1;
    const int limit = arguments.indexOf(QStringLiteral("-t"));
    if (limit >= 0 && limit + 1 < arguments.size())
        expectedDuration = qint64(arguments.at(limit + 1).toDouble() * 1000);
}

// A process of an earlier start that is still alive ends on its own, unheard.
void MediaTool::retireProcess()
{
    QProcess* earlier = process;
    // Must come before the kill, or the end of the old process could be reported as that of the
    // new run.
    disconnect(earlier, nullptr, this, nullptr);
    connect(earlier, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), earlier, &QObject::deleteLater);
    earlier->kill();
    process = new QProcess(this);
}

void MediaTool::start()
{
    // Raised before connectProcess, which captures the new value.
    ++generation;
    stopRequested = false;
    if (process->state() != QProcess::NotRunning)
        retireProcess();
    else
        disconnect(process, nullptr, this, nullptr);
    connectProcess();
    process->start(Common::toolPath(QStringLiteral("ffmpeg")), FFmpegLaunch::adapt(ffmpegArguments),
                   QIODevice::ReadOnly);
}

void MediaTool::stop()
{
    if (process->state() == QProcess::NotRunning)
        return;
    // Set before the kill because onFFmpegFinished can run inside waitForFinished and reads it
    // there.
    stopRequested = true;
    process->kill();
    process->waitForFinished(3000);
}

void MediaTool::onFFmpegFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // Stored before the signal, so a slot that calls exitCode() sees this run's value.
    m_exitCode = exitCode;
    emit completed(exitCode, stopRequested ? QProcess::CrashExit : exitStatus);
}

void MediaTool::onFFmpegErrorOccurred(QProcess::ProcessError error)
{
    // A process that never started sends no finished signal of its own.
    if (error != QProcess::FailedToStart)
        return;
    m_exitCode = -1;
    emit completed(-1, QProcess::CrashExit);
}

void MediaTool::onFFmpegReadyReadStandardError()
{
    static const QRegularExpression durationLine(QStringLiteral("Duration: (\\d+):(\\d+):(\\d+)\\.(\\d+), start:"));
    static const QRegularExpression statusLine(QStringLiteral("size=.+ time=(\\d+):(\\d+):(\\d+).(\\d+)"));
    const QString chunk = QString::fromUtf8(process->readAllStandardError());
    if (expectedDuration == -1) {
        const QRegularExpressionMatch duration = durationLine.match(chunk);
        if (duration.hasMatch())
            expectedDuration = clockMs(duration);
    }
    const QRegularExpressionMatch status = statusLine.match(chunk);
    // Also keeps a zero duration out of the division below; 30000 ms of 120000 reports 0.25.
    if (!status.hasMatch() || expectedDuration <= 0)
        return;
    // The last status lines may run a little past the expected duration.
    emit progress(qMin(1.0f, float(double(clockMs(status)) / expectedDuration)));
}
