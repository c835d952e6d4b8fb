#pragma once
// ASS/SSA scripts: the reader and the V4+ writer, the override-tag parser that turns a line's
// text into a JSON description of segments, tags and drawings and back, and the text helpers
// editors and exporters build on it.

#include "formats/assrelocationoutput.h"
#include "formats/assrubyref.h"
#include "document/subctx.h"
#include "formats/subtitleparserbase.h"
#include "core/translationproperty.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QRectF>
#include <QString>
#include <QStringList>
#include <QStringRef>
#include <QVariantMap>
#include <QVector>

class QColor;

class AssParser : public SubtitleParserBase
{
public:
    AssParser();
    ~AssParser() override;

    // Keeps script info, custom info, styles, Dialogue events and, beside them, Comment events
    // with their places; comment lines and other sections are dropped. Never fails; replaces the
    // document as a whole.
    bool parse(const QString& text, SubCtx::SubtitleData& document) override;
    // Bare "Dialogue:" lines in the standard field order; shorter lines are passed over.
    bool parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) override;
    // Always a V4+ script with CR LF line ends; the speaker mode has no meaning here. Comment
    // events go back before the line they stood before; the lines of an SRT-style document have
    // their SRT tags written as override tags.
    void write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
               bool skipInvalidTimes, int speakerMode, bool useDubTiming,
               bool useCloneDub) override;

    // write() a piece of lines at a time, so that no copy of all of them need exist: the head
    // of a script of `lineCount` lines (false when it has no events), then appendEvents for
    // each piece, whose lines follow `linesBefore` of them. The pieces carry the document's
    // comments and settings.
    bool writeScriptHead(const SubCtx::SubtitleData& document, int lineCount, QString& out);
    void appendEvents(const SubCtx::SubtitleData& piece, int linesBefore, int lineCount,
                      QString& out, bool bothTexts, bool skipInvalidTimes, bool useDubTiming,
                      bool useCloneDub);

    // Script info, custom info and the document's own styles.
    static QString writeHeader(const SubCtx::SubtitleData& document);
    // writeHeader followed by the derived ruby and vertical styles.
    static QString headerText(const SubCtx::SubtitleData& document);
    // One "Dialogue: " line of the fields in the given order. The line's fields are changed;
    // with dubbing times, a rescaled dubbing moves every later line this parser writes.
    void appendDialogueLine(QString& out, SubCtx::SubtitleDialog& dialog, const QString& text,
                            const QStringList& fields, bool useDubTiming, bool useCloneDub);
    // Every translation as a layer 0 event, then every original as layer 1; a leading reset
    // tag naming a style of the list becomes the event's style.
    void writeTwoLayers(const SubCtx::SubtitleData& document,
                        const QList<SubCtx::SubtitleStyle>& styles, QString& out);
    // Kind 2 when a numeric field does not convert, else kind 0.
    static ParseIssue checkFieldValue(const QString& name, const QString& value);
    // What a style line holds for a field the style lacks.
    static const QMap<QString, QString>& defaultStyleValues();

    // Override tags. A description is {"raw", "combined", "parsed": [segment ...]}, a segment
    // {"tags": [tag ...], "text", "drawing": [[command, number ...] ...]}, a tag {name: value};
    // text of a block that is no tag the parser knows (a comment, an unknown tag, what follows
    // a value) is a tag {"raw": text} written back as it stands. A segment whose block would
    // not be written back as it was read also holds "block": the block's text as read.
    static QJsonObject parseText(const QString& text);
    // The segment's block, braces included, as it was read, while its tags are still the ones
    // read from it; null for a block written from its tags.
    static QString sourceBlock(const QJsonObject& segment);
    // Plain text and block contents alternating, starting and ending with plain text.
    static QStringList splitBlocks(const QString& text);
    static QJsonArray parseTags(const QString& block);
    // One tag without its backslash.
    static QJsonObject parseTag(const QString& tag);
    static QJsonArray parseDrawing(const QString& drawing);
    // The last \p of the tags is \p1.
    static bool isDrawingSegment(const QJsonArray& tags);
    // Context "t" writes a transform body, where nested transforms wrap the tags after them.
    static QString tagsToText(const QJsonArray& tags, const QString& context, int depth);
    // (name, text); a "t" tag gives a template whose "%1" takes the transform body.
    static QPair<QString, QString> tagToText(const QJsonObject& tag, int depth);
    static QList<QJsonArray> splitAtTransforms(const QJsonArray& tags);
    static QString transformBodyToText(const QList<QJsonArray>& groups);

    // Text helpers over the description.
    static QList<SubCtx::AssPiece> parseTextPieces(const QString& text);
    static QString piecesToText(const QList<SubCtx::AssPiece>& pieces);
    static QStringList segmentsToStrings(const QJsonArray& segments);
    // The segment whose written text reaches the position, -1 past the end; inText is set
    // (never cleared) when the position falls in plain text.
    static int segmentAtPosition(const QJsonArray& segments, int position, bool& inText);
    // The last value of the tag over all segments; undefined when absent.
    static QJsonValue findTagValue(const QJsonArray& segments, const QString& name);
    // keepAfterSecond leaves the tag in the segments from the third on.
    static QJsonArray removeTag(const QJsonArray& segments, const QString& name,
                                bool keepAfterSecond);
    // Any tag but a style reset in either text.
    static bool hasOverrideTags(const SubCtx::SubtitleDialog& dialog);
    // Stores the values of the line's leading tags (and its \an) in its tagProperties.
    static void readLeadingTags(const TranslationProperty& languages,
                                SubCtx::SubtitleDialog& dialog);
    // Tags from the editors' property keys ("fn", "fs", ..., "f_b", ..., "fColor1", ...);
    // a vertical font name gets "@".
    static QString buildOverrideTags(const QVariantMap& properties, bool horizontal);
    static QString colourTags(int index, const QColor& color);
    static int alignmentTag(const QString& text);
    static QString posTag(const QString& text);
    static QPointF orgPoint(const QString& text, const QPointF& defaultPoint);
    static double frzValue(const QString& text);
    // One span per run of items with the same ruby id present in the map.
    static QList<AssRubyRef> collectRubySpans(const QList<SubCtx::AssPiece>& pieces,
                                              const QMap<int, SubExtRubyItem>& rubyItems);
    // Where the renderer draws the line alone, in pixels: left, top, right and bottom of its
    // glyphs. rowTexts gets the text of each visual row, scale the first row's height ratio
    // (1.0 without rows).
    static QRectF measureLine(const SubCtx::SubtitleData& document, const SubCtx::SubtitleDialog& line,
                              bool bothTexts, QStringList* rowTexts = nullptr,
                              double* scale = nullptr);

private:
    void readScriptInfo();
    void readCustomInfo();
    void readInfoSection(QVariantMap& info);
    void readStyles();
    void readEvents();
    bool atSectionEnd() const;
    void noteIssue(int kind, const QStringRef& line);
    // Each field the writer writes that the style lacks, with the value the writer gives it.
    static void addStyleDefaults(SubCtx::SubtitleStyle& style);
    static QStringList styleFormatFields(const SubCtx::SubtitleData& document);
    static void appendStyleLine(QString& out, const SubCtx::SubtitleStyle& style,
                                const QStringList& fields);
    void writeLaidOutLine(QString& out, SubCtx::SubtitleDialog& dialog, const QString& text,
                          const SubCtx::SubtitleData& document, bool bothTexts,
                          bool useDubTiming, bool useCloneDub);

    QVector<QStringRef> m_lines; // views into the text being read
    int m_currentLine = 0;
    SubCtx::SubtitleData m_document;
    AssRelocationOutput m_relocationOutput;
    int m_dubOffset = 0; // ms; carried from line to line within one write

    // Shortest text that reads back to the same value, in the form of C's %g.
    static QString numberText(double value);
    // The tokens of all drawing commands joined by spaces.
    static QString drawingText(const QJsonArray& drawing);
    static bool isOnlyTag(const QJsonObject& tag, const QString& name);
    static void appendTag(QJsonArray& tags, const QString& tag);
    // parseTag of a tag text, or its text kept raw when it is no tag the parser knows or would
    // not write back as itself.
    static QJsonObject sharedTag(const QString& tag);
    static bool writesBackAsItself(const QJsonObject& tag);
};
