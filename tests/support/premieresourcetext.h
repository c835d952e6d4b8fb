#pragma once
// Reading back the source text of a Premiere graphic text clip.

#include <QByteArray>
#include <QString>
#include <QtEndian>

// The JSON of a value in Base64 of a 4-byte length, 4 zero bytes and UTF-16 little-endian;
// `length` and `head` take the length and the 8 bytes before the JSON.
inline QString unframedSourceText(const QString& base64, quint32* length = nullptr,
                                  QByteArray* head = nullptr)
{
    const QByteArray bytes = QByteArray::fromBase64(base64.toLatin1());
    if (length)
        *length = qFromLittleEndian<quint32>(bytes.constData());
    if (head)
        *head = bytes.left(8);
    const QByteArray wide = bytes.mid(8);
    return QString::fromUtf16(reinterpret_cast<const char16_t*>(wide.constData()), wide.size() / 2);
}
