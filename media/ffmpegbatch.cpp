/*
 * Keeps a limited number of ffmpeg processes going until a list of runs is used up. exec() resets
 * the shared state, fills the first slots and waits in its loop; each ended process goes through
 * onEnded(), which stores the result, refills the slot and quits the loop once nothing is left. A
 * stop sets a flag that blocks new starts and kills the running processes, and the loop ends when
 * the last of them has reported back.
 */
#include "media/ffmpegbatch.h"

#include "core/common_paths.h"
#include "media/ffmpeglaunch.h"

#include <QDir>
#include <QEventLoop>
#include <QProcess>
#include <QThread>

FFmpegBatch::FFmpegBatch(int maxRunning, QObject* parent)
    : QObject(parent), m_maxRunning(qMax(1, maxRunning > 0 ? maxRunning : QThread::idealThreadCount()))
{
}

bool FFmpegBatch::exec(const QList<QStringList>& runs, const QSharedPointer<MediaTaskTerminater>& terminater)
{
    m_runs = runs;
    // Each result starts with exit code -1, so runs not reached before a stop read as not
    // completed.
    m_results = QVector<Result>(runs.size()).toList();
    m_next = 0;
    m_stopped = false;
    if (runs.isEmpty())
        return true;
    QDir().mkpath(Common::tempPath());
    QEventLoop loop;
    m_loop = &loop;
    const QMetaObject::Connection stop =
        terminater ? connect(terminater.data(), &MediaTaskTerminater::terminate, this, &FFmpegBatch::stopAll)
                   : QMetaObject::Connection();
    startNext();
    // If every run was refused or failed to start at once, nothing would be left to quit the loop.
    if (!m_running.isEmpty())
        loop.exec();
    disconnect(stop);
    m_loop = nullptr;
    return !m_stopped;
}

void FFmpegBatch::startNext()
{
    while (!m_stopped && m_running.size() < m_maxRunning && m_next < m_runs.size()) {
        const int index = m_next++;
        const QStringList& arguments = m_runs.at(index);
        const QString refusal = FFmpegLaunch::unavailableReason(arguments);
        // A refused run takes no slot: the reason becomes its output and the next one is tried.
        if (!refusal.isEmpty()) {
            m_results[index].output = refusal;
            emit runEnded(index, -1);
            continue;
        }
        auto* process = new QProcess(this);
        process->setProgram(Common::toolPath(QStringLiteral("ffmpeg")));
        process->setArguments(FFmpegLaunch::adapt(arguments));
        process->setWorkingDirectory(Common::tempPath());
        process->setProcessChannelMode(QProcess::MergedChannels);
        process->setStandardInputFile(QProcess::nullDevice());
        connect(process, QOverload<int, QProcess::ExitStatus>::of(&QProcess::finished), this,
                [this, process, index](int exitCode, QProcess::ExitStatus status) {
                    onEnded(process, index, status == QProcess::NormalExit ? exitCode : -1);
                });
        // A process that never started sends no finished signal.
        connect(process, &QProcess::errorOccurred, this, [this, process, index](QProcess::ProcessError error) {
            if (error == QProcess::FailedToStart)
                onEnded(process, index, -1);
        });
        // Listed before start(), because a failed start may be reported from inside that call and
        // onEnded() ignores processes that are not listed.
        m_running << process;
        process->start(QIODevice::ReadOnly);
    }
}

void FFmpegBatch::onEnded(QProcess* process, int index, int exitCode)
{
    if (!m_running.removeOne(process))
        return;
    Result& result = m_results[index];
    result.output = QString::fromUtf8(process->readAll());
    // A killed run may still have exited with 0 if it was just done; it counts as stopped.
    result.exitCode = m_stopped ? -1 : exitCode;
    process->deleteLater();
    if (!m_stopped)
        emit runEnded(index, exitCode);
    startNext();
    if (m_running.isEmpty() && (m_stopped || m_next >= m_runs.size()) && m_loop)
        m_loop->quit();
}

void FFmpegBatch::stopAll()
{
    m_stopped = true;
    if (m_running.isEmpty() && m_loop) {
        m_loop->quit();
        return;
    }
    // Iterates over a copy, since onEnded() removes entries from m_running.
    for (QProcess* process : QList<QProcess*>(m_running))
        process->kill();
}
