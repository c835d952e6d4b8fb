#include "formats/common_encodedtext.h"

#include "core/common_files.h"
#include "formats/encoding.h"

#include <QByteArray>
#include <QTextCodec>
#include <QTextStream>

#include <cstddef>

namespace Common {

namespace {

// Qt's codecs (and "ANSI") are written through a text stream; iconv takes the rest.
bool isStreamCodec(const QString& codecName)
{
    return codecName.isEmpty() || codecName == QLatin1String("ANSI")
           || QTextCodec::codecForName(codecName.toLatin1());
}

} // namespace

bool writeEncodedTextFile(const QString& path, const QString& text, const QString& codecName)
{
    if (isStreamCodec(codecName))
        return writeTextFile(path, text, codecName);

    const QByteArray utf8 = text.toUtf8();
    QByteArray converted(utf8.size() * 5 + 1, '\0');
    std::size_t size = static_cast<std::size_t>(converted.size());
    if (!Encoding::iconvConvert("UTF-8", codecName.toLatin1().constData(), utf8.constData(),
                                static_cast<std::size_t>(utf8.size()), converted.data(), size))
        return false;
    converted.truncate(static_cast<int>(size));
    return writeFile(path, converted);
}

bool writeEncodedTextStream(const QString& path, const QString& codecName,
                            const std::function<void(QTextStream&)>& write)
{
    if (isStreamCodec(codecName))
        return writeTextStream(path, codecName, write);
    QString text;
    {
        QTextStream stream(&text);
        write(stream);
    }
    return writeEncodedTextFile(path, text, codecName);
}

} // namespace Common
