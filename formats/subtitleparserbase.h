#pragma once
// The common ground of the text subtitle formats: one parser class per format number, made by
// the factory. Parsers never touch files: readers take decoded text, writers return the whole
// file as text.

#include "document/subctx.h"
#include "core/translationproperty.h"

#include <QList>
#include <QString>
#include <QStringView>

#include <utility>

// One problem noted while a file was read; only the ASS reader notes any.
struct ParseIssue {
    int kind = 0; // 1: fields do not fit the "Format:" line, 2: a numeric field does not convert
    int code = 0;
    QString text;
    QString detail;
};

class SubtitleParserBase
{
public:
    explicit SubtitleParserBase(int format);
    virtual ~SubtitleParserBase();

    // A new parser for the format number, owned by the caller; numbers without a reader of their
    // own give an SRT parser.
    static SubtitleParserBase* create(int format);
    static SubtitleParserBase* createForFile(const QString& path);

    // The format number of a subtitle file, by its ending (letter case ignored) and, for ".xml",
    // ".txt" and ".sub", by its text, for ".stl" by its header bytes; 0 for an empty path or an
    // unknown ending. Never fails: an unreadable file counts as empty.
    static int detectFormat(const QString& path);

    // Spruce STL files are read by players that take a byte-order mark for text; every other
    // Unicode text format is written with one.
    static bool takesByteOrderMark(int format) { return format != 7; }

    // Shared by every frame-based format.
    static double frameRate();
    static void setFrameRate(double rate);
    // A time written as a frame is rounded up to the frame that starts at or after it; a frame
    // read back is its start cut to the millisecond, which rounds up to the same frame again, so
    // saving a file that was read never moves its lines. The small allowance keeps an exact
    // frame start from being taken for a time just past it by the double arithmetic.
    static qint64 frameAt(qint64 milliseconds, double rate);
    static qint64 frameStart(qint64 frame, double rate);

    // Reads a whole file's text into the document's main line list.
    virtual bool parse(const QString& text, SubCtx::SubtitleData& document) = 0;
    // Reads the text into the line list, replacing what was there.
    virtual bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) = 0;
    // Clears `out` and writes the whole file text into it.
    virtual void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                       bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                       bool useCloneDub) = 0;

    // Readers of SRT, WebVTT, EBU STL, SBV and MicroDVD take the cues in the order of their
    // starts: a line moved past its neighbour would be shown late, or not at all.
    static bool readersNeedStartOrder(int format)
    {
        return format == 0 || format == 2 || format == 8 || format == 12 || format == 16;
    }
    // The lines stably sorted by start; false, leaving them as they are, when already in order.
    static bool sortByStart(QList<SubCtx::SubtitleDialog>& dialogs);

    // What every caller uses instead of write(): applies the document's replace-space rules to a
    // copy first (never for the project file), and for the formats that need it puts the copy's
    // lines in the order of their starts; the document passed in is left alone.
    void save(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
              bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub);

    int format() const { return m_format; }
    void setTranslationProperty(const TranslationProperty& property) { m_translationProperty = property; }
    void setKeepEmptyLines(bool keep) { m_keepEmptyLines = keep; }
    int videoWidth() const { return m_videoWidth; }
    void setVideoWidth(int width) { m_videoWidth = width; }
    int videoHeight() const { return m_videoHeight; }
    void setVideoHeight(int height) { m_videoHeight = height; }
    QString outputPath() const { return m_outputPath; }
    void setOutputPath(const QString& path) { m_outputPath = path; }
    QList<ParseIssue> parseIssues() const { return m_parseIssues; }
    // Why the last read refused its text, for the user; empty when nothing said why.
    QString refusal() const { return m_refusal; }

    // The refusal of a file of the named format that holds no cue.
    static QString noCueRefusal(const QString& formatName);

    // Appends the text's lines joined by `lineBreak` and leaves out blank lines: readers take one
    // for the end of the cue or block, and every line after it would be lost.
    static void appendCueLines(QString& out, QStringView text, const QString& lineBreak);

protected:
    // Start and end of a line as its dubbing (of the dubbing target text, cloned or not) plays;
    // `shift` carries the offset that the stretched lines before it add.
    static std::pair<int, int> dubbedTimes(const SubCtx::SubtitleDialog& dialog, bool useCloneDub,
                                           int& shift);
    // False with the refusal set when the lines read are none: an empty document would be
    // written as a file that no reader takes for this format.
    bool hasCues(const QList<SubCtx::SubtitleDialog>& dialogs, const QString& formatName);

    int m_format;
    TranslationProperty m_translationProperty;
    QList<ParseIssue> m_parseIssues;
    QString m_refusal;
    bool m_keepEmptyLines = false; // writers also write lines whose two texts are empty
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QString m_outputPath;

private:
    SubtitleParserBase(const SubtitleParserBase&) = delete;
    SubtitleParserBase& operator=(const SubtitleParserBase&) = delete;
};
