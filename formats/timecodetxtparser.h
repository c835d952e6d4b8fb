#pragma once
// Free text whose subtitles carry a start and an end code such as "[00:01:02:12]", "00:01:02;12"
// or "00:01:02,500": before the text, around it, or with a line counter or a third code on the
// same line. The plain-text reader hands its timecoded layout to this reader.

#include "formats/subtitleparserbase.h"

#include <QStringList>

class TimecodeTxtParser : public SubtitleParserBase
{
public:
    // Frame numbers count at `frameRate` unless the codes end in milliseconds; a rate of 0, or
    // one too low for the frame numbers found, is replaced by the standard rate that holds them.
    TimecodeTxtParser(double frameRate, bool millisecondTimecodes);

    // Whether the first line holds two or more "hh:mm:ss,zzz" codes.
    static bool hasMillisecondTimecodes(const QString& text);
    // Split at CR LF, CR or LF, whichever the text uses; a text using both CR and LF is split
    // at CR LF only.
    static QStringList splitLines(const QString& text, bool keepEmpty);
    // The smallest of 24, 25, 30, 50 and 60 that is at least `bound`; `bound` above 60.
    static int standardFrameRate(int bound);

    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Every line keeps times 0 unless there are exactly two codes per line; always true.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Texts only, each followed by an empty line.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

private:
    // The lines to search, without the comment lines at the top; sets the two layout flags.
    QStringList analyseLayout(const QString& text);
    // The lines of one subtitle, without the third code's line or the next entry's counter.
    QStringList textLines(const QString& text) const;
    static bool isDialogText(const QString& text);
    // "hours:minutes:seconds,last", empty for a code that has no four fields.
    static void normalizeTimecode(QString& code);
    static void framesToMilliseconds(QString& code, double rate);
    void assignTimes(QStringList codes, QList<SubCtx::SubtitleDialog>& dialogs) const;

    double m_frameRate;
    bool m_threeCodesPerLine = false;
    bool m_counterBeforeCodes = false;
    bool m_millisecondTimecodes;
};
