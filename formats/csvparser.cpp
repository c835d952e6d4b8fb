#include "formats/csvparser.h"

#include "app/common_files.h"

#include <algorithm>

const QList<QRegularExpression>& CsvParser::headerPatterns()
{
    // Only the two forms with bare headers and quoted times admit an empty translation code.
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral(
            "^\"Number\",\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "\"Original text\\((\\w+)\\)\",\"Translation text\\((\\w+)\\)\",\"Character\","
            "\"Voice Actor\"")),
        QRegularExpression(QStringLiteral(
            "^Number,Start time(?: \\(hh:mm:ss,zzz\\))?,End time(?: \\(hh:mm:ss,zzz\\))?,"
            "Original text\\((\\w+)\\),Translation text\\((\\w+)\\),Character,Voice Actor")),
        QRegularExpression(QStringLiteral(
            "^\"Number\",\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "\"Original text\\((\\w+)\\)\",\"Translation text\\((\\w+)\\)\"")),
        QRegularExpression(QStringLiteral(
            "^Number,Start time(?: \\(hh:mm:ss,zzz\\))?,End time(?: \\(hh:mm:ss,zzz\\))?,"
            "Original text\\((\\w+)\\),Translation text\\((\\w+)\\)")),
        QRegularExpression(QStringLiteral(
            "^Number,\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "Original text\\((\\w+)\\),Translation text\\((\\w*)\\),Character,Voice Actor")),
        QRegularExpression(QStringLiteral(
            "^Number,\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "Original text\\((\\w+)\\),Translation text\\((\\w*)\\)")),
    };
    return patterns;
}

bool CsvParser::isSubtitleCsv(const QString& path)
{
    const QString text = Common::readTextFile(path);
    const QList<QRegularExpression>& patterns = headerPatterns();
    return std::any_of(patterns.cbegin(), patterns.cend(), [&text](const QRegularExpression& p) {
        return p.match(text).hasMatch();
    });
}
