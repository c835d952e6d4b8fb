#pragma once
// WebVTT files: cue timings and plain text only. Cue settings, identifiers, markup, notes and
// style blocks are dropped on reading and never written; the one markup written is an empty
// class span that keeps an arrow in a text from ending its cue.

#include "formats/subtitleparserbase.h"

class VttParser : public SubtitleParserBase
{
public:
    inline static const QString kLineBreak = QStringLiteral("\r\n");
    inline static const QString kTimeSeparator = QStringLiteral(" --> ");

    VttParser();

    // Sets the document's format to WebVTT, then reads its main line list.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // False, with the lines untouched, when the text does not open with a WebVTT header line.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Speaker names and dubbing times are not written to this format.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;
};
