#include "formats/timecodetxtparser.h"

TimecodeTxtParser::TimecodeTxtParser(double frameRate, bool millisecondTimecodes)
    : SubtitleParserBase(4)
    , m_frameRate(frameRate)
    , m_millisecondTimecodes(millisecondTimecodes)
{
}

bool TimecodeTxtParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 4;
    return parseDialogs(text, document.primaryPart.dialogs);
}

bool TimecodeTxtParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    dialogs.clear();
    return false;
}

void TimecodeTxtParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                              bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                              bool useCloneDub)
{
    Q_UNUSED(document)
    Q_UNUSED(bothTexts)
    Q_UNUSED(skipInvalidTimes)
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
}
