#pragma once
// AES (FIPS-197) in ECB mode with the service's own block padding: a partial last block is
// filled with n bytes of value n, a whole last block gets no padding block.

#include <QByteArray>
#include <QString>

class AesCipher {
public:
    // False, leaving the cipher unusable, unless keySizeBits is 128, 192 or 256 and the key
    // has keySizeBits / 8 bytes.
    bool init(const QByteArray& key, int keySizeBits);

    // False, output untouched, for an empty input or an uninitialised cipher.
    bool encrypt(const QByteArray& input, QByteArray& output) const;
    // False for an empty input (output untouched), for a length that is not a multiple of 16
    // (output cleared, or a copy of an input shorter than 16 bytes). Padding that is not
    // recognised stays in the output, and the result is still true.
    bool decrypt(const QByteArray& input, QByteArray& output) const;

    // The 16-byte key of a password feature: MD5 over the salt followed by a time text.
    static QByteArray passwordKey(const QString& salt, const QString& timeText);

private:
    bool run(const QByteArray& input, QByteArray& output, bool encrypting) const;

    QByteArray m_key;
};
