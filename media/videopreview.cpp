/*
 * Runs one external preview program at a time and relays its life as signals. setCommand stores
 * the command, start ends a running preview through endRunningPreview, and launch starts the
 * process; the slots then turn the QProcess signals into started, finished, exit and notify.
 * playFile and playRange wrap these steps for ffplay.
 */
#include "media/videopreview.h"

#include "core/common_paths.h"

#include <QEventLoop>
#include <QTime>
#include <QTimer>

namespace {
constexpr int kReplaceWaitMs = 500;
}

VideoPreview::VideoPreview(QObject* parent) : QObject(parent), m_process(new QProcess(this))
{
    qRegisterMetaType<QProcess::ExitStatus>();
    connect(m_process, &QProcess::started, this, &VideoPreview::onStarted);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &VideoPreview::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &VideoPreview::onErrorOccurred);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &VideoPreview::onReadyReadStdOut);
    connect(m_process, &QProcess::readyReadStandardError, this, &VideoPreview::onReadyReadStdErr);
}

VideoPreview::~VideoPreview()
{
    // No signal of a dying child reaches the half-destroyed object, and no child outlives it.
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
}

void VideoPreview::setCommand(const QString& program, const QStringList& arguments)
{
    this->program = program;
    this->arguments = arguments;
}

void VideoPreview::start()
{
    // endRunningPreview runs a local event loop, so a second start can arrive while the first is
    // still inside it.
    if (replacing)
        return;
    if (m_process->state() != QProcess::NotRunning && !endRunningPreview())
        return;
    launch();
}

void VideoPreview::stop()
{
    if (m_process->state() != QProcess::NotRunning)
        m_process->kill();
}

// True when the earlier preview has ended within the wait.
bool VideoPreview::endRunningPreview()
{
    replacing = true;
    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    connect(this, &VideoPreview::finished, &loop, &QEventLoop::quit);
    m_process->kill();
    timer.start(kReplaceWaitMs);
    loop.exec();
    replacing = false;
    // The state decides, not which signal ended the loop: a process that fails to start sends no
    // finished, so the timer ends that wait.
    return m_process->state() == QProcess::NotRunning;
}

// The types sent with notify are 0 for the command line and the start, 1 for standard output, 2
// for standard error, 3 for an error text and 4 for the end.
void VideoPreview::launch()
{
    m_process->setWorkingDirectory(Common::dataRootPath());
    emit notify(0, program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    m_process->start(program, arguments, QIODevice::ReadOnly);
}

void VideoPreview::onStarted()
{
    emit started();
    emit notify(0, QStringLiteral("start"));
}

void VideoPreview::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    emit finished();
    emit notify(4, QStringLiteral("finished"));
    // Qt reports a killed process as CrashExit, so a preview ended by stop gives "Crash" here as
    // well.
    emit exit(exitCode, exitStatus == QProcess::CrashExit ? QStringLiteral("Crash") : QString());
}

void VideoPreview::onErrorOccurred(QProcess::ProcessError error)
{
    emit notify(3, m_process->errorString());
    // A process that never started sends no finished signal of its own.
    if (error == QProcess::FailedToStart)
        emit exit(-1, QStringLiteral("Crash"));
}

// trimmed removes the line end; a chunk that holds several lines is still sent as one
// notification.
void VideoPreview::onReadyReadStdErr()
{
    emit notify(2, QString::fromUtf8(m_process->readAllStandardError()).trimmed());
}

void VideoPreview::onReadyReadStdOut()
{
    emit notify(1, QString::fromUtf8(m_process->readAllStandardOutput()).trimmed());
}

void VideoPreview::playFile(const QString& path)
{
    // stop only asks for the end; the wait for it happens in start.
    stop();
    setCommand(Common::toolPath(QStringLiteral("ffplay")),
               {QStringLiteral("-i"), path, QStringLiteral("-autoexit"), QStringLiteral("-nodisp")});
    start();
}

void VideoPreview::playRange(const QString& video, int from, int length)
{
    // Writes milliseconds as a clock time for ffplay, 65250 as 00:01:05.250. QTime wraps at 24
    // hours, so both values have to stay below a day.
    const auto time = [](int ms) {
        return QTime(0, 0).addMSecs(ms).toString(QStringLiteral("hh:mm:ss.zzz"));
    };
    stop();
    setCommand(Common::toolPath(QStringLiteral("ffplay")),
               {QStringLiteral("-i"), video, QStringLiteral("-ss"), time(from), QStringLiteral("-t"),
                time(length), QStringLiteral("-autoexit"), QStringLiteral("-nodisp"),
                QStringLiteral("-seek2any"), QStringLiteral("true")});
    start();
}
