#pragma once
// TTML documents, EBU-TT-D among them: the paragraphs of the body's first division with their
// times; styling, regions and nesting are not read. Written from the resource templates.

#include "formats/subtitleparserbase.h"

class TtmlParser : public SubtitleParserBase
{
public:
    TtmlParser();

    // False when the text is not well-formed XML or its body opens with no element.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Everything is read by parse().
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Plain TTML; speaker names and dubbing times are not written to this format.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;
    // EBU-TT-D, which never carries a line that ends before it starts.
    void writeEbuTtD(const SubCtx::SubtitleData& document, QString& out, bool bothTexts);

    // Milliseconds of a clock time ("hh:mm:ss", "hh:mm:ss.fraction", or "hh:mm:ss:frames" at
    // the frame rate of the last read; hours may pass 24), of a tick count ("<ticks>t") or of an
    // offset time ("1.5s", "500ms", "2h", "3m", "12f"); 0 for any other form.
    int parseTimeExpression(const QString& text) const;

private:
    int offsetMilliseconds(const QString& text) const;

    int m_frameRate = 24;
    int m_tickRate = 10000000;
};
