/*
 * Works through a list of argument lists with one QProcess and turns its signals into log lines
 * and notify() messages. start() launches the first job and onFinished() the next after each
 * success, so the queue moves on by signals and the event loop stays free. Every end of a run goes
 * through endRun(), where the running flag lets exit() out once. Subclasses add their own steps
 * through jobLaunched(), jobSucceeded() and queueDone().
 */
#include "media/mediajobqueue.h"

#include "core/common_paths.h"
#include "media/ffmpeglaunch.h"

#include <QDate>
#include <QDebug>
#include <QDir>
#include <QFileInfo>

MediaJobQueue::MediaJobQueue(QObject* parent, const QString& program, const QList<QStringList>& jobs,
                             const Names& names)
    : QObject(parent),
      m_process(new QProcess(this)),
      program(program),
      names(names),
      jobs(jobs),
      m_total(jobs.size())
{
    // ExitStatus must be a registered type before a queued connection can carry it.
    qRegisterMetaType<QProcess::ExitStatus>();
    // A log name of "cut" gives the folder "cut" under the data root and a file ending in
    // "_cut.txt". The day is fixed here, so a queue that runs past midnight keeps its file.
    const QString folder = Common::dataRootPath() + QLatin1Char('/') + names.logName;
    QDir().mkpath(folder);
    logFile.setFileName(folder + QLatin1Char('/')
                        + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd")) + QLatin1Char('_')
                        + names.logName + QStringLiteral(".txt"));
    logFile.open(QIODevice::WriteOnly | QIODevice::Append);
    log.setDevice(&logFile);
    log.setCodec("UTF-8");

    connect(m_process, &QProcess::started, this, &MediaJobQueue::onStarted);
    connect(m_process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
            &MediaJobQueue::onFinished);
    connect(m_process, &QProcess::errorOccurred, this, &MediaJobQueue::onErrorOccurred);
    connect(m_process, &QProcess::readyReadStandardOutput, this, &MediaJobQueue::onReadyReadStdOut);
    connect(m_process, &QProcess::readyReadStandardError, this, &MediaJobQueue::onReadyReadStdErr);
}

MediaJobQueue::~MediaJobQueue()
{
    // No signal of a dying job reaches the half-destroyed queue, and no job outlives it.
    m_process->disconnect(this);
    if (m_process->state() != QProcess::NotRunning) {
        m_process->kill();
        m_process->waitForFinished(3000);
    }
    // The text stream has a buffer of its own, which must be emptied while the file is still open.
    log.flush();
    logFile.close();
}

void MediaJobQueue::start()
{
    if (running)
        return;
    running = true;
    stopped = false;
    m_startedCount = 0;
    qDebug().noquote() << names.startLine;
    // runNextJob() takes the first job without looking, so an empty list has to be dealt with
    // here.
    if (jobs.isEmpty()) {
        if (queueDone())
            endRun(0, QString());
        return;
    }
    runNextJob();
}

void MediaJobQueue::stop()
{
    // Set before the kill, because a job may still end with code 0 and onFinished() must then not
    // launch the next one. The run itself ends later, when the process reports back.
    stopped = true;
    if (m_process->state() != QProcess::NotRunning)
        m_process->kill();
}

void MediaJobQueue::endRun(int code, const QString& exitInfo)
{
    if (!running)
        return;
    // Cleared before the signal goes out, so a slot may call start() again and later signals of
    // the same job cannot end the run twice.
    running = false;
    emit exit(code, exitInfo);
}

QString MediaJobQueue::heading(int number, int count)
{
    // heading(2, 5) gives "2/5" with 19 dashes on either side.
    const QString dashes(19, QLatin1Char('-'));
    return QStringLiteral("\n[") + dashes + QStringLiteral("%1/%2").arg(number).arg(count) + dashes
           + QStringLiteral("]\n");
}

void MediaJobQueue::runNextJob()
{
    if (m_process->state() != QProcess::NotRunning)
        return;
    // A launched job leaves the list for good, so a start() after a stopped run goes on with the
    // jobs that are left. The list must not be empty here.
    const QStringList arguments = jobs.takeFirst();
    ++m_startedCount;
    // The count is already raised, so the hook sees this job's own number, and what it reports
    // comes before the command line.
    jobLaunched();
    emit notify(0, program + QLatin1Char(' ') + arguments.join(QLatin1Char(' ')) + QLatin1Char('\n'));
    m_process->setObjectName(names.processName);
    m_process->setWorkingDirectory(Common::dataRootPath());
    // Reset before the launch, as output of the new job may arrive ahead of its start notice.
    m_startLogged = false;
    // The log keeps the list as built; the installed ffmpeg gets its own encoder names.
    const bool ffmpeg = QFileInfo(program).fileName() == QLatin1String("ffmpeg");
    m_process->start(program, ffmpeg ? FFmpegLaunch::adapt(arguments) : arguments, QIODevice::ReadOnly);
}

void MediaJobQueue::writeLog(const QString& piece)
{
    log << piece;
    // Two queues of one day append to the same file; nothing waits in a buffer.
    log.flush();
}

// A busy event loop can hand over a job's first output before its start notice; the log still
// shows the start first.
void MediaJobQueue::logStartOnce()
{
    if (m_startLogged)
        return;
    m_startLogged = true;
    writeLog(QStringLiteral("start"));
}

void MediaJobQueue::onStarted()
{
    logStartOnce();
}

void MediaJobQueue::onFinished(int exitCode, QProcess::ExitStatus exitStatus)
{
    // The two numbers follow each other without a gap: code 1 after a normal exit is logged as
    // "finished10".
    writeLog(QStringLiteral("finished") + QString::number(exitCode) + QString::number(int(exitStatus)));
    // A failed job ends the run at once, and the jobs behind it stay in the list unlaunched.
    if (exitCode != 0) {
        emit notify(3, exitCode == 1 ? QStringLiteral("Finished with crash.")
                                     : QStringLiteral("Finished with other reason."));
        endRun(exitCode, QStringLiteral("Exit Error"));
        return;
    }
    emit notify(4, QStringLiteral("finished with success."));
    jobSucceeded();
    // A job that ended well just as stop was pressed still ends the queue.
    if (exitStatus == QProcess::CrashExit || stopped) {
        endRun(0, QStringLiteral("Crash"));
        return;
    }
    if (!jobs.isEmpty()) {
        runNextJob();
        return;
    }
    if (queueDone())
        endRun(0, QString());
}

void MediaJobQueue::onErrorOccurred(QProcess::ProcessError error)
{
    // A crash passes through here too, but its run is ended by onFinished().
    writeLog(QStringLiteral("error occured:") + QString::number(int(error)) + m_process->errorString());
    emit notify(3, m_process->errorString());
    // A job that never started sends no finished signal of its own.
    if (error == QProcess::FailedToStart)
        endRun(-1, QStringLiteral("Exit Error"));
}

void MediaJobQueue::onReadyReadStdErr()
{
    logStartOnce();
    const QString text = QString::fromUtf8(m_process->readAllStandardError());
    // The log keeps the text as it came, while the listener gets it without surrounding white
    // space.
    writeLog(QStringLiteral("standard error:") + text);
    emit notify(2, text.trimmed());
}

void MediaJobQueue::onReadyReadStdOut()
{
    logStartOnce();
    const QByteArray bytes = m_process->readAllStandardOutput();
    writeLog(QStringLiteral("standard output:") + QString::fromUtf8(bytes));
    emit notify(1, QString::fromUtf8(bytes).trimmed());
}
