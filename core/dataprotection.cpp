#include "core/dataprotection.h"

#include "core/common_paths.h"

#include <QDebug>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QMutex>
#include <QMutexLocker>

#include <openssl/evp.h>
#include <openssl/rand.h>

#include <array>
#include <cerrno>
#include <fcntl.h>
#include <memory>
#include <unistd.h>

namespace {

constexpr int kKeySize = 32;
constexpr int kNonceSize = 12;
constexpr int kTagSize = 16;

using CipherContext = std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)>;

QString keyFilePath()
{
    return Common::dataRootPath() + QStringLiteral("/secret.key");
}

QByteArray readKeyFile(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    const QByteArray key = file.read(kKeySize + 1);
    return key.size() == kKeySize ? key : QByteArray();
}

// Created owner-only from the start; O_EXCL keeps a second process from replacing a fresh key.
QByteArray createKeyFile(const QString& path)
{
    std::array<unsigned char, kKeySize> key;
    if (RAND_bytes(key.data(), kKeySize) != 1)
        return {};
    QDir().mkpath(QFileInfo(path).absolutePath());
    const QByteArray nativePath = QFile::encodeName(path);
    const int fd = ::open(nativePath.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0600);
    if (fd < 0)
        return errno == EEXIST ? readKeyFile(path) : QByteArray();
    const bool written = ::write(fd, key.data(), kKeySize) == kKeySize && ::fsync(fd) == 0;
    ::close(fd);
    if (!written) {
        ::unlink(nativePath.constData());
        return {};
    }
    return QByteArray(reinterpret_cast<const char*>(key.data()), kKeySize);
}

// The key of the current data root, loaded once per root.
QByteArray userKey()
{
    static QMutex mutex;
    static QString cachedPath;
    static QByteArray cachedKey;
    QMutexLocker locker(&mutex);
    const QString path = keyFilePath();
    if (path != cachedPath || cachedKey.isEmpty()) {
        cachedPath = path;
        cachedKey = QFile::exists(path) ? readKeyFile(path) : createKeyFile(path);
        if (cachedKey.isEmpty())
            qWarning() << "The key for stored secrets is not usable:" << path;
    }
    return cachedKey;
}

unsigned char* bytes(QByteArray& array)
{
    return reinterpret_cast<unsigned char*>(array.data());
}

const unsigned char* bytes(const QByteArray& array)
{
    return reinterpret_cast<const unsigned char*>(array.constData());
}

} // namespace

QByteArray DataProtection::protect(const QByteArray& plain)
{
    const QByteArray key = userKey();
    if (key.isEmpty())
        return {};
    QByteArray sealed(kNonceSize + plain.size() + kTagSize, Qt::Uninitialized);
    if (RAND_bytes(bytes(sealed), kNonceSize) != 1)
        return {};
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const bool done = context &&
                      EVP_EncryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key),
                                         bytes(sealed)) == 1 &&
                      EVP_EncryptUpdate(context.get(), bytes(sealed) + kNonceSize, &length,
                                        bytes(plain), plain.size()) == 1 &&
                      EVP_EncryptFinal_ex(context.get(), bytes(sealed) + kNonceSize + length,
                                          &finalLength) == 1 &&
                      EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_GET_TAG, kTagSize,
                                          bytes(sealed) + kNonceSize + plain.size()) == 1;
    return done ? sealed : QByteArray();
}

QByteArray DataProtection::unprotect(const QByteArray& sealed, bool* ok)
{
    if (ok)
        *ok = false;
    const int cipherSize = sealed.size() - kNonceSize - kTagSize;
    if (cipherSize < 0)
        return {};
    const QByteArray key = userKey();
    if (key.isEmpty())
        return {};
    QByteArray tag = sealed.right(kTagSize);
    QByteArray plain(cipherSize, Qt::Uninitialized);
    CipherContext context(EVP_CIPHER_CTX_new(), &EVP_CIPHER_CTX_free);
    int length = 0;
    int finalLength = 0;
    const bool done =
        context &&
        EVP_DecryptInit_ex(context.get(), EVP_aes_256_gcm(), nullptr, bytes(key), bytes(sealed)) ==
            1 &&
        EVP_DecryptUpdate(context.get(), bytes(plain), &length, bytes(sealed) + kNonceSize,
                          cipherSize) == 1 &&
        EVP_CIPHER_CTX_ctrl(context.get(), EVP_CTRL_GCM_SET_TAG, kTagSize, bytes(tag)) == 1 &&
        EVP_DecryptFinal_ex(context.get(), bytes(plain) + length, &finalLength) == 1;
    if (!done)
        return {};
    if (ok)
        *ok = true;
    return plain;
}
