#pragma once
// Avid caption text: a fixed first line, then blocks of "hh:mm:ss:ff hh:mm:ss:ff" and text lines
// between "<begin subtitles>" and "<end subtitles>"; frames at the shared frame rate.

#include "formats/textscriptparser.h"

class AvidCaptionParser : public TextScriptParser
{
public:
    AvidCaptionParser();

    // Blocks outside the markers are ignored; a text without any block is refused.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;
};
