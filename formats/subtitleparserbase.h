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

    // Shared by every frame-based format.
    static double frameRate();
    static void setFrameRate(double rate);

    // Reads a whole file's text into the document's main line list.
    virtual bool parse(const QString& text, SubCtx::SubtitleData& document) = 0;
    // Reads the text into the line list, replacing what was there.
    virtual bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) = 0;
    // Clears `out` and writes the whole file text into it.
    virtual void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                       bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                       bool useCloneDub) = 0;

    // What every caller uses instead of write(): applies the document's replace-space rules to a
    // copy first (never for the project file); the document passed in is left alone.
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

    // Appends the text's lines joined by `lineBreak` and leaves out blank lines: readers take one
    // for the end of the cue or block, and every line after it would be lost.
    static void appendCueLines(QString& out, QStringView text, const QString& lineBreak);

protected:
    // Start and end of a line as its dubbing (of the dubbing target text, cloned or not) plays;
    // `shift` carries the offset that the stretched lines before it add.
    static std::pair<int, int> dubbedTimes(const SubCtx::SubtitleDialog& dialog, bool useCloneDub,
                                           int& shift);

    int m_format;
    TranslationProperty m_translationProperty;
    QList<ParseIssue> m_parseIssues;
    bool m_keepEmptyLines = false; // writers also write lines whose two texts are empty
    int m_videoWidth = 0;
    int m_videoHeight = 0;
    QString m_outputPath;

private:
    SubtitleParserBase(const SubtitleParserBase&) = delete;
    SubtitleParserBase& operator=(const SubtitleParserBase&) = delete;
};
