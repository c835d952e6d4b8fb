#include "core/md5calculator.h"

#include <QFile>
#include <QFileInfo>
#include <QMutexLocker>
#include <QtConcurrent>

#include <openssl/evp.h>

#include <memory>

namespace {
constexpr qint64 kBlockSize = 4194304;

float fractionRead(qint64 bytesRead, qint64 fileSize)
{
    // A file that grew while it was read, or one that reports no size, counts as fully read.
    if (fileSize <= 0 || bytesRead >= fileSize)
        return 1.0f;
    return float(bytesRead) / float(fileSize);
}

// OpenSSL's assembly MD5 keeps the hash as fast as the system's md5sum, where Qt's portable
// one falls behind it.
class Md5Hash {
public:
    Md5Hash() : context(EVP_MD_CTX_new(), &EVP_MD_CTX_free)
    {
        valid = context && EVP_DigestInit_ex(context.get(), EVP_md5(), nullptr) == 1;
    }
    void addData(const char* data, qint64 length)
    {
        valid = valid && EVP_DigestUpdate(context.get(), data, size_t(length)) == 1;
    }
    // Empty when the library failed.
    QByteArray result()
    {
        QByteArray digest(EVP_MAX_MD_SIZE, Qt::Uninitialized);
        unsigned int length = 0;
        auto* out = reinterpret_cast<unsigned char*>(digest.data());
        if (!valid || EVP_DigestFinal_ex(context.get(), out, &length) != 1)
            return {};
        digest.resize(int(length));
        return digest;
    }

private:
    std::unique_ptr<EVP_MD_CTX, decltype(&EVP_MD_CTX_free)> context;
    bool valid = false;
};
} // namespace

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
    // Unbuffered: large reads go straight into the block, without a copy through Qt's buffer.
    if (!file.open(QIODevice::ReadOnly | QIODevice::Unbuffered)) {
        endRun({});
        return;
    }
    const qint64 fileSize = file.size();
    qint64 bytesRead = 0;
    Md5Hash hash;
    QByteArray block(kBlockSize, Qt::Uninitialized);
    qint64 length = 0;
    while ((length = file.read(block.data(), kBlockSize)) > 0) {
        if (!running)
            return;
        hash.addData(block.constData(), length);
        bytesRead += length;
        emit progress(fractionRead(bytesRead, fileSize));
    }
    // A read error, or a read that came back empty before the size taken at the start (a file
    // cut short, a lost drive), never yields the digest of part of a file.
    const bool complete = length == 0 && bytesRead >= fileSize;
    endRun(complete ? hash.result() : QByteArray());
}

void Md5Calculator::endRun(const QByteArray& runDigest)
{
    {
        QMutexLocker locker(&resultMutex);
        digest = runDigest;
    }
    runEnded = true;
    running = false;
    if (runDigest.isEmpty())
        emit interrupted();
    else
        emit finished();
}
