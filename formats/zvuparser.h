#pragma once
// The ".zvuml" project file: one XML document holding a whole subtitle document with all its
// parts, lines and document-wide settings.

#include "document/subctx.h"
#include "formats/subtitleparserbase.h"
#include "formats/zvuxmlelement.h"

#include <QColor>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QString>

#include <array>
#include <functional>

// A highlighted range of a line at the dictation stage.
struct TagRange {
    int start = 0;
    int end = 0;
};

inline bool operator==(const TagRange& a, const TagRange& b)
{
    return a.start == b.start && a.end == b.end;
}

class ZvuParser : public SubtitleParserBase
{
public:
    inline static const QString kDeclaration =
        QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?>\n");
    // Spaces per nesting level of a written file.
    static constexpr int kIndent = 4;

    ZvuParser();
    ~ZvuParser() override;

    // Expects a fresh document: lists such as the collaborators are appended to. False only for
    // text that is not well-formed XML (or absurdly deeply nested), when nothing but the format
    // number changes.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // The format has no line-only form: always false.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Every line and both texts, whatever the options say.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

    // The text of write() a piece at a time, so that a film's project need never be held as one
    // text: each call gives the next piece, whole lines of at least `length` code units while
    // lines remain, and false once all is given. The parser and the document must outlive it,
    // unchanged.
    std::function<bool(QString& piece)> textPieces(const SubCtx::SubtitleData& document,
                                                   int length) const;

    QString stage() const { return m_stage; }
    void setStage(const QString& stage) { m_stage = stage; }
    void setListenRecordStage();
    // One entry per line, in file order over all parts, for writing as for reading.
    QList<QList<TagRange>> tagRanges() const { return m_tagRanges; }
    void setTagRanges(const QList<QList<TagRange>>& ranges) { m_tagRanges = ranges; }

    // Empty when the file is missing, is not XML or lacks the value.
    static QString readStage(const QString& path);
    static QString readVideoPath(const QString& path);
    // Rewrites the file in place with the stage set; a file that cannot be read as XML is left
    // untouched.
    static void writeStage(const QString& path, const QString& stage);

    // The line's ASS fields as one "<ass-style>" fragment without whitespace.
    static QString assStyleSnippet(const SubCtx::SubtitleDialog& dialog);
    static QString elementToText(const ZvuXmlElement& element);
    // The line elements that are also sent on their own.
    static ZvuXmlElement writeSubExt(const SubCtx::SubtitleDialog& dialog);
    static ZvuXmlElement writePostils(const SubCtx::SubtitleDialog& dialog);
    static ZvuXmlElement writeSpelling(const SubCtx::SubtitleDialog& dialog);

    // What a line is read from, taken from the stream or from the whole tree: its attributes,
    // its times, the text of the first child of each other name that holds a text (null when
    // there is none, never null otherwise), the first of the other children and every tag range.
    struct LineSource {
        int torder = 0;
        QString id;
        QString time;
        bool vertical = false;
        bool hasRuby = false;
        int start = 0;
        int end = 0;
        QString translation;
        QString original;
        QString character;
        const ZvuXmlElement* marks = nullptr;
        const ZvuXmlElement* postils = nullptr;
        const ZvuXmlElement* assStyle = nullptr;
        const ZvuXmlElement* subExt = nullptr;
        const ZvuXmlElement* dub = nullptr;
        const ZvuXmlElement* spell = nullptr;
        const ZvuXmlElement* align = nullptr;
        QList<TagRange> ranges;
    };
    // What a streamed read keeps from line to line.
    struct LineNodes {
        // One for each of the line's children that hold more than a text.
        std::array<ZvuXmlElement, 7> nodes;
        // The room of a time's text, which only its number outlives.
        QString timeText;
    };

private:
    enum class StreamRead { Done, NotXml, NeedsTree };

    // Shared by the whole process; each parse restarts them.
    static int& lineCounter();
    static int& partIdCounter();

    // Milliseconds since the epoch, "0" for an invalid time; read back as local time.
    static QString timeText(const QDateTime& time);
    static QDateTime readTime(const QString& text);
    static QString colorText(const QColor& color);

    // Reading as the text streams by, one line's elements at a time; a body before the head
    // needs the whole tree, since the head decides how lines read.
    StreamRead readStream(const QString& text, SubCtx::SubtitleData& document);
    bool readBodyStream(QXmlStreamReader& reader, SubCtx::SubtitleData& document,
                        ZvuXmlElement::NameTable& names);
    bool readPartStream(QXmlStreamReader& reader, const SubCtx::SubtitleData& document,
                        ZvuXmlElement::NameTable& names, SubCtx::SubtitlePart& part);
    // Reading from the whole element tree.
    bool readTree(const QString& text, SubCtx::SubtitleData& document);

    // Head and metadata.
    static ZvuXmlElement writeHead(const SubCtx::SubtitleData& document);
    static ZvuXmlElement writeSrtMeta(const SubCtx::SubtitleData& document);
    static ZvuXmlElement writeMeta(const SubCtx::SubtitleData& document);
    static ZvuXmlElement writeUsers(const QList<SubCtx::ProjectUser>& users);
    static ZvuXmlElement writeReplaceSpace(const SubCtx::SubPunctProcessInfo& info);
    static ZvuXmlElement writeCorrection(const SubCtx::CorrectionInfo& correction);
    static ZvuXmlElement writeTermBases(const SubCtx::SubtitleData& document);
    static ZvuXmlElement writeMarks(const QList<SubCtx::SubtitleTag>& tags);
    void readHead(const ZvuXmlElement& head, SubCtx::SubtitleData& document);
    static void readSrtMeta(const ZvuXmlElement& srtMeta, SubCtx::SubtitleData& document);
    static void readDocumentInfo(const ZvuXmlElement& meta, SubCtx::SubtitleData& document);
    static void readUsers(const ZvuXmlElement& users, SubCtx::SubtitleData& document);
    static void readReplaceSpace(const ZvuXmlElement& element, SubCtx::SubPunctProcessInfo& info);
    static void readCorrection(const ZvuXmlElement& element, SubCtx::CorrectionInfo& correction);
    static void readTermBases(const ZvuXmlElement& element, SubCtx::SubtitleData& document);
    static void readMarks(const ZvuXmlElement& marks, SubCtx::SubtitleData& document);

    // Body, parts and lines.
    ZvuXmlElement writeLine(const SubCtx::SubtitleData& document,
                            const SubCtx::SubtitleDialog& dialog, int position,
                            int lineNumber) const;
    static ZvuXmlElement writeAssStyle(const SubCtx::SubtitleDialog& dialog);
    void readBody(const ZvuXmlElement& body, SubCtx::SubtitleData& document);
    static void addPart(const SubCtx::SubtitlePart& part, bool primary,
                        SubCtx::SubtitleData& document);
    SubCtx::SubtitlePart readPart(const ZvuXmlElement& element,
                                  const SubCtx::SubtitleData& document);
    // The part's own attributes, without its lines.
    static SubCtx::SubtitlePart readPartHead(const ZvuXmlElement& element);
    // The line element the reader has just reported, read up to its end without building it:
    // the children the line is read from straight into `source`, those of more depth into
    // `nodes`, which keep their room from line to line, and the dubbing records into `dialog`,
    // the part's last line.
    static bool readLineSource(QXmlStreamReader& reader, ZvuXmlElement::NameTable& names,
                               LineNodes& nodes, LineSource& source,
                               SubCtx::SubtitleDialog& dialog);
    static LineSource lineSource(const ZvuXmlElement& element);
    // A default line after the part's others.
    static SubCtx::SubtitleDialog& appendLine(SubCtx::SubtitlePart& part);
    // Fills the part's last line.
    void readLine(const LineSource& source, const SubCtx::SubtitleData& document,
                  SubCtx::SubtitlePart& part);
    static void readPostils(const ZvuXmlElement& postils, SubCtx::SubtitleDialog& dialog);

    // Voice characters, their samples, pronunciation dictionaries and dubbing records.
    static ZvuXmlElement writeCharacters(const SubCtx::SubtitleVoiceCharacters& characters);
    static ZvuXmlElement writeDetectSlices(const SubCtx::SubtitleVoiceCharacters& characters);
    static ZvuXmlElement
    writeDubDictionaries(const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries);
    // A record with a language or a cloned voice, or dictionaries to apply.
    static bool keepsDubData(const SubCtx::SubtitleDialog& dialog);
    static ZvuXmlElement writeDubData(const SubCtx::SubtitleDialog& dialog);
    static void readCharacters(const ZvuXmlElement& meta, SubCtx::SubtitleData& document);
    static void readDetectSlices(const ZvuXmlElement& meta, SubCtx::SubtitleData& document);
    static void readDubDictionaries(const ZvuXmlElement& meta, SubCtx::SubtitleData& document);
    static void readDubData(const ZvuXmlElement& dub, SubCtx::SubtitleDialog& dialog);
    // The dubbing element the reader has just reported, up to its end, as readDubData reads it.
    static bool readDubStream(QXmlStreamReader& reader, ZvuXmlElement::NameTable& names,
                              std::size_t depthLeft, SubCtx::SubtitleDialog& dialog);
    // The text of the element the reader has just reported, up to its end, as the tree holds
    // it but never null, in the room `text` has when it fits. Most hold one text and nothing
    // else, which is taken as it comes; others are read as the tree reads them.
    static bool readChildText(QXmlStreamReader& reader, ZvuXmlElement::NameTable& names,
                              std::size_t depthLeft, QString& text);

    // Spelling findings, ruby, vertical layout and the layout cache.
    static ZvuXmlElement writeSpellWords(const QString& name,
                                         const QList<SubCtx::SpellWord>& words);
    static void readSubExt(const ZvuXmlElement& subExt, const SubCtx::SubtitleData& document,
                           SubCtx::SubtitleDialog& dialog);
    static void readSpelling(const ZvuXmlElement& spell, SubCtx::SubtitleDialog& dialog);

    QList<QList<TagRange>> m_tagRanges;
    QString m_stage;
};
