#pragma once
// Final Cut Pro X XML: captions of version 1.9 are written, and any tree of titles, captions and
// image clips is read, the image sequences of the graphic export among them.

#include "formats/subtitleparserbase.h"

#include <QByteArray>
#include <QStringList>

class FcpxmlParser : public SubtitleParserBase
{
public:
    struct TimeBase {
        qint64 timescale = 0;
        qint64 frameDuration = 0;
    };

    FcpxmlParser();
    ~FcpxmlParser() override;

    // False for an empty text, text that is not XML, nesting past the guard's limit, a text
    // without any element, or a root "fcpxml" whose first attribute is not "version".
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Everything is read by parse().
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Leaves `out` untouched for a document without lines or at a rate isSupportedFrameRate
    // refuses.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

    // A version 1.8 sequence placing each image on a connected lane; the lists run in parallel.
    // Empty for a rate isSupportedFrameRate refuses. `fileType` is not written.
    static QByteArray writeImageSequence(const QStringList& sources, const QStringList& names,
                                         const QList<int>& starts, const QList<int>& durations,
                                         const QString& fileType, const QString& width,
                                         const QString& height, double frameRate);

    // Only the rates of the editing suite's table have a frame duration.
    static bool isSupportedFrameRate(double frameRate);
    // Zero timescale and duration for an unsupported rate.
    static TimeBase timeBaseOf(double frameRate);
    // The frameDuration attribute; empty for an unsupported rate.
    static QString frameDurationOf(double frameRate);
    // "N/Ts": the time rounded up to a whole frame.
    static QString timeText(double seconds, double frameRate);
    // Milliseconds of "N/Ts" or "Ns"; false for a text of no or more than two pieces.
    static bool readTimeText(const QString& text, qint64& milliseconds);
};
