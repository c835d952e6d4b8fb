#pragma once
// Subtitles as comma-separated values: one header row naming the language pair, one row per line.

#include <QList>
#include <QRegularExpression>
#include <QString>

class CsvParser
{
public:
    // The header rows this format accepts, tried in order. Capture group 1 of each is the
    // original language code, group 2 the translation language code.
    static const QList<QRegularExpression>& headerPatterns();

    // Whether the file's UTF-8 text starts with one of the header rows.
    static bool isSubtitleCsv(const QString& path);
};
