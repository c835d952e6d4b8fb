/*
 * Runs one ffmpeg process and reports how much of a known duration it has written. The arguments
 * come from setArguments() and must be set before start(). Status lines on stderr become
 * progressed() fractions, with FFmpegWork reading the time. A killed run and one that could not
 * start both end as crash exits.
 */
#include "media/generateblankvideo.h"

#include "core/common_paths.h"
#include "media/ffmpegwork.h"

#include <QRegularExpression>

GenerateBlankVideo::GenerateBlankVideo(int durationSeconds, QObject* parent)
    : QObject(parent), process(new QProcess(this)), duration(durationSeconds)
{
    qRegisterMetaType<QProcess::ExitStatus>();
    connect(process, &QProcess::started, this, &GenerateBlankVideo::onStarted);
    connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &GenerateBlankVideo::onFinished);
    connect(process, &QProcess::errorOccurred, this, &GenerateBlankVideo::onErrorOccurred);
    connect(process, &QProcess::readyReadStandardOutput, this, &GenerateBlankVideo::onReadyReadStdOut);
    connect(process, &QProcess::readyReadStandardError, this, &GenerateBlankVideo::onReadyReadStdErr);
    process->setProgram(Common::toolPath(QStringLiteral("ffmpeg")));
    process->setWorkingDirectory(Common::dataRootPath());
}

GenerateBlankVideo::~GenerateBlankVideo()
{
    // No signal of a dying child reaches the half-destroyed object, and no child outlives it.
    process->disconnect(this);
    if (process->state() != QProcess::NotRunning) {
        process->kill();
        process->waitForFinished(3000);
    }
}

void GenerateBlankVideo::setArguments(const QStringList& arguments)
{
    m_arguments = arguments;
    process->setArguments(arguments);
}

void GenerateBlankVideo::start()
{
    // A call during a run does nothing and emits no second started().
    if (process->state() != QProcess::NotRunning)
        return;
    m_progress = 0;
    // Left set by an earlier kill(), it would turn the next good run into a crash exit.
    killRequested = false;
    process->start(QIODevice::ReadWrite);
    emit started();
}

void GenerateBlankVideo::kill()
{
    if (process->state() == QProcess::NotRunning)
        return;
    // Set before the kill, so that onFinished() finds it however soon the process ends.
    killRequested = true;
    process->kill();
}

void GenerateBlankVideo::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // A killed run may have written a playable but short file: it never counts as done.
    emit finished(exitCode, killRequested ? QProcess::CrashExit : exitStatus);
}

void GenerateBlankVideo::onErrorOccurred(QProcess::ProcessError error)
{
    emit errorOccurred(error);
    // A process that never started sends no finished signal of its own.
    if (error == QProcess::FailedToStart)
        emit finished(-1, QProcess::CrashExit);
}

void GenerateBlankVideo::onReadyReadStdErr()
{
    static const QRegularExpression statusLine(
        QStringLiteral("frame=(.*) fps=(.*) q=.+ size=.+ time=(.*) bitrate=.* speed=(.*)"));
    // Reading comes before the checks, so the channel is emptied even when no progress can be
    // computed. A duration of 0 would mean dividing by zero.
    const QString text = QString::fromUtf8(process->readAllStandardError()).trimmed();
    if (text.isEmpty() || duration == 0)
        return;
    const QRegularExpressionMatch match = statusLine.match(text);
    if (!match.hasMatch())
        return;
    int writtenMs = 0;
    // Before ffmpeg has a usable time, the progress counts as 0.
    if (!FFmpegWork::progressTimeMs(match.captured(3), &writtenMs))
        writtenMs = 0;
    // duration is in seconds: 5000 ms written of 10 seconds gives 5000 / 10000.0 = 0.5.
    m_progress = float(writtenMs / (duration * 1000.0));
    emit progressed(m_progress);
}
