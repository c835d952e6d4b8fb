#pragma once
// Text whose subtitles carry their start and end timecodes. The reader comes with the broadcast
// and editing-suite formats; until then it reads nothing and says so.

#include "formats/subtitleparserbase.h"

class TimecodeTxtParser : public SubtitleParserBase
{
public:
    // Frame numbers count at `frameRate` unless the codes end in milliseconds.
    TimecodeTxtParser(double frameRate, bool millisecondTimecodes);

    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Clears the lines; false, as nothing can be read yet.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Plain text is written by TextParser; this writes nothing.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

private:
    double m_frameRate;
    bool m_millisecondTimecodes;
};
