#pragma once
// Subtitles as comma-separated values: one header row naming the language pair, one row per line.

#include <QList>
#include <QRegularExpression>
#include <QString>

class CsvParser
{
public:
    // The header rows this format accepts, tried in order. The last two capture groups of each
    // are the original and the translation language code.
    static const QList<QRegularExpression>& headerPatterns();

    // Whether the file's UTF-8 text starts with one of the header rows.
    static bool isSubtitleCsv(const QString& path);
};
