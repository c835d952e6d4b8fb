#pragma once
// SubRip files. A cue number above 10000 marks a line that carries a tag.

#include "formats/subtitleparserbase.h"

class SrtParser : public SubtitleParserBase
{
public:
    inline static const QString kTimeSeparator = QStringLiteral(" --> ");
    inline static const QString kLineBreak = QStringLiteral("\r\n");

    SrtParser();

    // Sets the document's format and subtype to SRT, then reads its main line list.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Lenient about blank lines and missing cue numbers; never fails.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

    // With exactly one row number per line the cues carry those numbers instead of their own.
    void writeDialogs(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub,
                      const QList<int>& rowNumbers);
    // Every translation as a cue, then every original.
    void writeTranslationThenOriginal(const SubCtx::SubtitleData& document, QString& out);
    // The lines written next follow `count` others of the same file and are numbered on from
    // them, so that a long file can be written a piece at a time.
    void setLinesBefore(int count) { m_linesBefore = count; }

private:
    int m_linesBefore = 0;
};
