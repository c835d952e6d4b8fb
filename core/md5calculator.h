#pragma once
// The MD5 digest of one file, computed in a thread-pool job.

#include <QByteArray>
#include <QFuture>
#include <QMutex>
#include <QObject>
#include <QString>

#include <atomic>

class Md5Calculator : public QObject {
    Q_OBJECT
public:
    explicit Md5Calculator(QObject* parent = nullptr);
    ~Md5Calculator() override;

    // Meant for an idle calculator.
    void setFile(const QString& path);
    // The 16-byte digest of the last run that reached the end of its file; empty before, and
    // after a run that could not read its whole file.
    QByteArray result() const;
    bool isRunning() const;

public slots:
    // Ignored when the file does not exist or a run is going on.
    void start();
    // Blocks until the job has seen the request (at most one block); emits interrupted() on this
    // thread when the run had not completed.
    void stop();

signals:
    // Emitted from the job's thread, once per block read: bytes read over the file size.
    void progress(float percent);
    // Both are emitted from the job's thread, except interrupted() sent by stop(). A file that
    // cannot be read to its end is interrupted as well.
    void finished();
    void interrupted();

private:
    void calculate(const QString& path);
    void endRun(const QByteArray& runDigest);

    QString filePath;
    mutable QMutex resultMutex;
    QByteArray digest;
    std::atomic<bool> running{false};
    // Set by the job when it ended the run itself, with finished() or interrupted().
    std::atomic<bool> runEnded{false};
    QFuture<void> future;
};
