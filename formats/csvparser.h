#pragma once
// Subtitles as comma-separated values: one header row naming the language pair, one row per line.
// Times are clock times whose hours run on past a day; a cell that does not read as a clock time
// reads as 0.

#include "formats/subtitleparserbase.h"

#include <QList>
#include <QRegularExpression>
#include <QString>
#include <QStringList>

class CsvParser : public SubtitleParserBase
{
public:
    CsvParser();

    // The header rows this format accepts, tried in order. Capture group 1 of each is the
    // original language code, group 2 the translation language code.
    static const QList<QRegularExpression>& headerPatterns();

    // Whether the file's UTF-8 text starts with one of the header rows.
    static bool isSubtitleCsv(const QString& path);
    // On a match the two codes are captured; otherwise they are left alone.
    static bool matchHeader(const QRegularExpression& pattern, const QString& line,
                            QString& originalCode, QString& translationCode);
    // The cells of one record; a quoted cell loses its quotes and its doubled quotes become one.
    static QStringList splitLine(const QString& line);

    // The clock time `milliseconds` after midnight in `format`, hours past 23 included; a
    // negative time is written as 0.
    static QString clockText(int milliseconds, const QString& format);
    // Milliseconds since midnight of a clock text in `format` (up to 999 hours), 0 when it does
    // not read.
    static int clockMilliseconds(const QString& text, const QString& format);

    // The language pair comes from the header; false for a text without a subtitle row.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Reads the rows the last parse stored; the text itself is not read.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // A non-zero speaker mode adds the character and voice actor columns.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

private:
    QStringList m_storedLines;
};
