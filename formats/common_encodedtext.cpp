#include "formats/common_encodedtext.h"

#include "core/common_files.h"
#include "formats/encoding.h"

#include <QByteArray>
#include <QTextCodec>

#include <cstddef>

namespace Common {

bool writeEncodedTextFile(const QString& path, const QString& text, const QString& codecName)
{
    if (codecName.isEmpty() || codecName == QLatin1String("ANSI")
        || QTextCodec::codecForName(codecName.toLatin1()))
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

} // namespace Common
