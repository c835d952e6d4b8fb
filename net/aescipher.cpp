#include "net/aescipher.h"

#include <QCryptographicHash>

#include <openssl/evp.h>

#include <memory>

namespace {

constexpr int kBlockSize = 16;

const EVP_CIPHER* ecbCipher(int keyBytes)
{
    switch (keyBytes) {
    case 16:
        return EVP_aes_128_ecb();
    case 24:
        return EVP_aes_192_ecb();
    case 32:
        return EVP_aes_256_ecb();
    default:
        return nullptr;
    }
}

// A signed last byte n of 1 to 15 over n equal bytes is padding; anything else is data.
int paddingLength(const QByteArray& plain)
{
    const int n = static_cast<signed char>(plain.back());
    if (n < 1 || n >= kBlockSize)
        return 0;
    for (int i = plain.size() - n; i < plain.size(); ++i) {
        if (plain.at(i) != n)
            return 0;
    }
    return n;
}

} // namespace

bool AesCipher::init(const QByteArray& key, int keySizeBits)
{
    m_key.clear();
    if (keySizeBits % 8 != 0 || key.size() != keySizeBits / 8 || !ecbCipher(key.size()))
        return false;
    m_key = key;
    return true;
}

bool AesCipher::encrypt(const QByteArray& input, QByteArray& output) const
{
    if (input.isEmpty() || m_key.isEmpty())
        return false;
    QByteArray padded = input;
    const int rest = input.size() % kBlockSize;
    if (rest != 0)
        padded.append(kBlockSize - rest, char(kBlockSize - rest));
    return run(padded, output, true);
}

bool AesCipher::decrypt(const QByteArray& input, QByteArray& output) const
{
    if (input.isEmpty() || m_key.isEmpty())
        return false;
    if (input.size() < kBlockSize) {
        output = input;
        return false;
    }
    if (input.size() % kBlockSize != 0) {
        output.clear();
        return false;
    }
    if (!run(input, output, false))
        return false;
    output.chop(paddingLength(output));
    return true;
}

// The input is whole blocks; libcrypto's own padding stays off.
bool AesCipher::run(const QByteArray& input, QByteArray& output, bool encrypting) const
{
    std::unique_ptr<EVP_CIPHER_CTX, decltype(&EVP_CIPHER_CTX_free)> context(EVP_CIPHER_CTX_new(),
                                                                            &EVP_CIPHER_CTX_free);
    if (!context
        || EVP_CipherInit_ex(context.get(), ecbCipher(m_key.size()), nullptr,
                             reinterpret_cast<const unsigned char*>(m_key.constData()), nullptr,
                             encrypting ? 1 : 0)
               != 1
        || EVP_CIPHER_CTX_set_padding(context.get(), 0) != 1)
        return false;
    QByteArray result(input.size(), Qt::Uninitialized);
    int written = 0;
    int finalWritten = 0;
    auto* out = reinterpret_cast<unsigned char*>(result.data());
    if (EVP_CipherUpdate(context.get(), out, &written,
                         reinterpret_cast<const unsigned char*>(input.constData()), input.size())
            != 1
        || EVP_CipherFinal_ex(context.get(), out + written, &finalWritten) != 1
        || written + finalWritten != input.size())
        return false;
    output = result;
    return true;
}

QByteArray AesCipher::passwordKey(const QString& salt, const QString& timeText)
{
    return QCryptographicHash::hash((salt + timeText).toUtf8(), QCryptographicHash::Md5);
}
