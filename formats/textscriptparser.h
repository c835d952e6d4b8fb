#pragma once
// A script of numbered lines "n start end text", the text going on over the following lines;
// timecodes are "hh;mm;ss;ff" (hours of 100 or more with all their digits) with frames at the
// shared frame rate.

#include "formats/subtitleparserbase.h"

#include <QRegularExpressionMatch>
#include <QVector>

class TextScriptParser : public SubtitleParserBase
{
public:
    TextScriptParser();

    // Hours, minutes, seconds and frames, two digits each at least. Frames that would reach the
    // next second carry into it.
    static QString toTimecode(int milliseconds, double frameRate, const QString& separator);
    // Milliseconds of the four timecode fields, at most the largest int; frames beyond the rate
    // add their time.
    static int timecodeMilliseconds(int hours, int minutes, int seconds, int frames,
                                    double frameRate);

    // Text without a timecode line is refused.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Reads nothing: only a whole file carries the timecode lines.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Both texts whenever they are there, translation first.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

protected:
    explicit TextScriptParser(int format);

    // The shared frame rate; 25 when it is 0 or less, so no time divides by zero.
    static double scriptFrameRate();
    // The texts of a written entry: translation, then original, each on its own line.
    static QString entryText(const SubCtx::SubtitleDialog& dialog);
    // A line timed from the eight timecode captures; its texts come from the language split.
    static SubCtx::SubtitleDialog timedLine(const QRegularExpressionMatch& match);
    // The language split of every entry at once, the lines of entry i ending before lineEnds[i].
    void splitEntries(QList<SubCtx::SubtitleDialog>& dialogs, const QStringList& lines,
                      const QVector<int>& lineEnds) const;
};
