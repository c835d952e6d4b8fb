#pragma once
// Seals small secrets for storage with a per-user key kept in "secret.key" under the data root.

#include <QByteArray>

class DataProtection {
public:
    // Nonce, ciphertext and tag in one buffer; empty when no key is available.
    static QByteArray protect(const QByteArray& plain);
    // Empty when the sealed bytes are damaged, forged or sealed under another key.
    static QByteArray unprotect(const QByteArray& sealed, bool* ok = nullptr);
};
