#pragma once
// ASS events: the override-tag parser that turns a line's text into a JSON description of
// segments, tags and drawings and back, and the text helpers editors and exporters build on it.

#include "ass/assrubyref.h"
#include "document/subctx.h"
#include "formats/translationproperty.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QList>
#include <QMap>
#include <QPair>
#include <QPointF>
#include <QString>
#include <QStringList>
#include <QVariantMap>

class QColor;

class AssParser
{
public:
    // Override tags. A description is {"raw", "combined", "parsed": [segment ...]}, a segment
    // {"tags": [tag ...], "text", "drawing": [[command, number ...] ...]}, a tag {name: value};
    // a tag the parser does not know is an empty object, which the writers skip.
    static QJsonObject parseText(const QString& text);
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

private:
    // Shortest text that reads back to the same value, in the form of C's %g.
    static QString numberText(double value);
    // The tokens of all drawing commands joined by spaces.
    static QString drawingText(const QJsonArray& drawing);
    static bool isOnlyTag(const QJsonObject& tag, const QString& name);
};
