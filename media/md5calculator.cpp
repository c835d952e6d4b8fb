#include "media/md5calculator.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtConcurrent>

namespace {
constexpr qint64 kBlockSize = 4194304;
}

Md5Calculator::Md5Calculator(QObject* parent) : QObject(parent) {}

Md5Calculator::~Md5Calculator()
{
    // The job must not outlive the object it reports to.
    running = false;
    future.waitForFinished();
}

void Md5Calculator::setFile(const QString& path)
{
    filePath = path;
}

QByteArray Md5Calculator::result() const
{
    QMutexLocker locker(&resultMutex);
    return digest;
}

bool Md5Calculator::isRunning() const
{
    return running;
}

void Md5Calculator::start()
{
    if (running || !QFileInfo::exists(filePath))
        return;
    // A job that has just completed may still be emitting its signal.
    future.waitForFinished();
    runEnded = false;
    running = true;
    const QString path = filePath;
    future = QtConcurrent::run([this, path] { calculate(path); });
}

void Md5Calculator::stop()
{
    if (!running.exchange(false))
        return;
    future.waitForFinished();
    if (!runEnded)
        emit interrupted();
}

void Md5Calculator::calculate(const QString& path)
{
    QFile file(path);
    QCryptographicHash hash(QCryptographicHash::Md5);
    bool complete = file.open(QIODevice::ReadOnly);
    while (complete) {
        if (!running)
            return;
        const QByteArray block = file.read(kBlockSize);
        // Nothing read is the end of the file, or a read error: never the digest of part of a file.
        if (block.isEmpty()) {
            complete = file.error() == QFileDevice::NoError;
            break;
        }
        hash.addData(block);
    }
    file.close();
    if (complete) {
        QMutexLocker locker(&resultMutex);
        digest = hash.result();
    }
    runEnded = true;
    running = false;
    if (complete)
        emit finished();
    else
        emit interrupted();
}
