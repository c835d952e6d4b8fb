#pragma once
// XMEML, the interchange XML of editing-suite sequences: lines are read from the text
// parameters of generator clips and from the files of still-image and title clips; documents
// are written as version 5 sequences of text-generator clips.

#include "formats/subtitleparserbase.h"

#include <QPair>

#include <functional>

class V5XmemlParser : public SubtitleParserBase
{
public:
    // ntsc flag text ("TRUE" or "FALSE") and nominal timebase
    using XmemlRate = QPair<QString, int>;
    using UuidSource = std::function<QString()>;

    V5XmemlParser();
    ~V5XmemlParser() override;

    // False for an empty text, text that is not XML, nesting past the guard's limit or a root
    // other than "xmeml".
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Leaves `out` untouched for a document without lines. Frames are counted at the
    // process-wide rate itself, so an NTSC sequence places its clips where the lines start.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

    static XmemlRate xmemlRate(double frameRate);
    static double xmemlFrameRate(const QString& ntsc, int timebase);

    // The sequence's UUID, without braces; a fresh random one unless a test sets a source.
    static void setUuidSource(const UuidSource& source);
};
