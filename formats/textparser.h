#pragma once
// Plain text: no times, so lines are cut out of the text by a layout the user picks on import.
// Written as the line texts one after another, separated by blank lines.

#include "formats/subtitleparserbase.h"

class TextParser : public SubtitleParserBase
{
public:
    inline static const QString kLineBreak = QStringLiteral("\r\n");

    TextParser();

    // Sets the document's format to plain text, then reads its main line list.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // By layout mode: 0 every non-empty line, 1 blocks split by the language pair, 2 pairs of
    // lines translation first, 3 pairs original first, 4 timecoded text. Lines are timed 0 to 0;
    // an unknown mode reads nothing. Always true.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Dubbing times have no meaning without times.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

    int layoutMode() const { return m_layoutMode; }
    void setLayoutMode(int mode) { m_layoutMode = mode; }
    // What the timecoded layout counts frames at, and whether its codes end in milliseconds.
    void setTimecodeFrameRate(double rate) { m_timecodeFrameRate = rate; }
    void setMillisecondTimecodes(bool milliseconds) { m_millisecondTimecodes = milliseconds; }

private:
    void readLines(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) const;
    void readBlocks(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) const;
    void readPairs(const QString& text, bool translationFirst,
                   QList<SubCtx::SubtitleDialog>& dialogs) const;
    void readTimecoded(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) const;

    int m_layoutMode = 0;
    double m_timecodeFrameRate = 0.0;
    bool m_millisecondTimecodes = false;
};
