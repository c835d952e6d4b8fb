#pragma once
// MicroDVD: "{start frame}{end frame}text" per line, frames at the shared frame rate; the two
// texts of a line are separated by "|", as are its text lines. A rate of 0 or less counts as 25.
// The writer opens with the line "{1}{1}<rate>"; a file that opens so is read at that rate.

#include "formats/subtitleparserbase.h"

class MicroDVDParser : public SubtitleParserBase
{
public:
    MicroDVDParser();

    // Whether the text starts with two frame numbers in braces.
    static bool probe(const QString& text);

    // Unreadable lines are skipped; a text without any cue is refused.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Reads nothing: only a whole file carries the frame lines.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;
};
