#pragma once
// SBV: blocks of a "H:mm:ss.zzz,H:mm:ss.zzz" time line and text lines, separated by an empty
// line; the first text line may start with ">> speaker: ". Times are clock times of one day: a
// time outside 0 to 23:59:59.999 is written as an empty text, and one that does not read is 0.

#include "formats/subtitleparserbase.h"

class SbvParser : public SubtitleParserBase
{
public:
    SbvParser();

    // False for a text without a cue.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Reads nothing: only a whole file carries the blocks.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Both texts whenever they are there; the speaker mark comes from the line's character.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;
};
