#pragma once
// XMEML, the interchange XML of editing-suite sequences: lines are read from the text
// parameters of generator clips and from the files of still-image and title clips; documents
// are written as version 5 sequences of text-generator clips, and lists of images, title files
// or Premiere text clips as version 4 sequences.

#include "formats/subtitleparserbase.h"

#include <QByteArrayList>
#include <QPair>
#include <QPointF>

#include <functional>

class QTextStream;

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
    // The text save() gives, put into the stream as it is made, for files too long to hold as
    // one text (50,000 lines make 575 million characters). False, nothing written, for a
    // document without lines.
    bool writeStream(const SubCtx::SubtitleData& document, QTextStream& out);

    static XmemlRate xmemlRate(double frameRate);
    static double xmemlFrameRate(const QString& ntsc, int timebase);

    // Version 4 sequences, one clip per entry of parallel lists: relative paths of images or
    // of title files, or encoded Premiere source texts. Frames are decimal texts; the result is
    // printed with tabs, and empty when the lists are empty or differ in length.
    static QByteArray writeImageXmeml(const QByteArrayList& paths, const QByteArray& sequenceName,
                                      const QByteArrayList& starts, const QByteArrayList& ends,
                                      const QByteArrayList& durations, const QByteArray& width,
                                      const QByteArray& height, double frameRate);
    static QByteArray writeTitleFileXmeml(const QByteArrayList& paths,
                                          const QByteArray& sequenceName,
                                          const QByteArrayList& starts, const QByteArrayList& ends,
                                          const QByteArrayList& durations,
                                          const QByteArray& width, const QByteArray& height,
                                          double frameRate);
    // A clip without a position of its own is placed at (0.1, 0.85) of the frame.
    static QByteArray writePremiereTextXmeml(const QByteArrayList& texts,
                                             const QByteArray& sequenceName,
                                             const QByteArrayList& starts,
                                             const QByteArrayList& ends,
                                             const QByteArrayList& durations,
                                             const QByteArray& width, const QByteArray& height,
                                             double frameRate, const QList<QPointF>& positions);

    // The text of an EDIUS title document; true with `text` unchanged when it holds none, false
    // for text that is not XML or another root than "TitleDocument".
    static bool readTitleDocumentText(const QString& content, QString& text);

    // The sequence's UUID, without braces; a fresh random one unless a test sets a source.
    static void setUuidSource(const UuidSource& source);

private:
    void writeSequence(const SubCtx::SubtitleData& document, QTextStream& out);
};
