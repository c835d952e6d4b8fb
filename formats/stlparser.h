#pragma once
// Spruce STL text: "hh:mm:ss:ff,hh:mm:ss:ff,text" per line, the last field of a time in
// hundredths, the two texts and the text lines of a line separated by "|". Times are clock times
// of one day: a time outside 0 to 23:59:59.99 is written as an empty text, and one that does not
// read is 0.

#include "formats/subtitleparserbase.h"

class StlParser : public SubtitleParserBase
{
public:
    StlParser();

    // Whether the text is empty or its first line has exactly three comma-separated fields, as
    // the rows this format writes have.
    static bool probe(const QString& text);

    // A text without any cue is refused.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Unreadable lines are skipped, so the read never fails.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;
};
