#pragma once
// Independent ffmpeg runs as several child processes at once, started from the calling thread
// and waited for in a local event loop there, so that a stop sent to the terminater on that
// thread kills every run still going.

#include "core/mediataskterminater.h"

#include <QList>
#include <QObject>
#include <QSharedPointer>
#include <QString>
#include <QStringList>

class QProcess;
class QEventLoop;

class FFmpegBatch : public QObject {
    Q_OBJECT
public:
    struct Result {
        int exitCode = -1; // -1 for a run that could not start, crashed or was stopped
        QString output;    // standard error and output together
    };

    // At most `maxRunning` (at least one) processes at once; 0 takes the machine's thread count.
    explicit FFmpegBatch(int maxRunning = 0, QObject* parent = nullptr);

    // Runs every list and returns when all have ended, or at once when the terminater asks for a
    // stop, after the running processes have been killed. A failing run does not end the others.
    // False when stopped; each list's result then says whether that run completed.
    bool exec(const QList<QStringList>& runs, const QSharedPointer<MediaTaskTerminater>& terminater);
    const QList<Result>& results() const { return m_results; }

signals:
    // After each completed run, on the calling thread.
    void runEnded(int index, int exitCode);

private:
    void startNext();
    void onEnded(QProcess* process, int index, int exitCode);
    void stopAll();

    int m_maxRunning;
    QList<QStringList> m_runs;
    QList<Result> m_results;
    QList<QProcess*> m_running;
    int m_next = 0;
    bool m_stopped = false;
    QEventLoop* m_loop = nullptr;
};
