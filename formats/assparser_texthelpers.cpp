/*
 * Turns ASS text into segments and pieces and back, and reads or writes single override tags.
 * parseText gives JSON segments, each with tags and then text or a drawing; parseTextPieces turns
 * them into pieces, and piecesToText writes pieces out again. piecesToText, segmentsToStrings and
 * segmentAtPosition carry the same two facts from one part to the next, an open brace and a
 * preceding drawing, because these decide whether an empty block must be written. A change to that
 * rule in one of them has to be made in the others, or offsets and text stop matching.
 */
#include "formats/assparser.h"

#include "document/subctx_lines.h"
#include "document/subctx_overridetags.h"
#include "document/subctx_time.h"

#include <QColor>
#include <QRegularExpression>

namespace {

QString writtenTags(const QJsonObject& segment)
{
    return AssParser::tagsToText(segment.value(QLatin1String("tags")).toArray(),
                                 QStringLiteral("tags"), 0)
        .trimmed();
}

// The text between the first opening and the next ")" after it; null when either is missing.
QString parenthesised(const QString& text, const QString& opening)
{
    // The first match counts: "\pos(10,20)\an5" with the opening "\pos(" gives "10,20". A nested
    // bracket ends the result early, since the search stops at the first ")".
    const int start = text.indexOf(opening);
    if (start < 0)
        return QString();
    const int from = start + opening.size();
    const int end = text.indexOf(QLatin1Char(')'), from);
    return end < 0 ? QString() : text.mid(from, end - from);
}

// The block in front of a part of a line: its tags in braces, nothing when they write as
// nothing, unless leaving the block out would join the part's text to what came before: a "{"
// left open there would close at a "}" of this text, and a drawing would take the text for its
// commands. "{}" keeps them apart, so a rebuilt line reads back as the same parts.
QString blockText(const QString& tags, bool braceOpen, bool afterDrawing)
{
    if (!tags.isEmpty())
        return QLatin1Char('{') + tags + QLatin1Char('}');
    return braceOpen || afterDrawing ? QStringLiteral("{}") : QString();
}

// The segment's block as read when nobody changed its tags, else as blockText writes it.
QString segmentBlock(const QJsonObject& segment, bool braceOpen, bool afterDrawing)
{
    const QString source = AssParser::sourceBlock(segment);
    return source.isNull() ? blockText(writtenTags(segment), braceOpen, afterDrawing) : source;
}

// Whether a "{" of the text after a block is still open at its end.
bool leavesBraceOpen(const QString& text)
{
    // A missing brace gives -1, so text without braces compares -1 with -1 and counts as closed.
    // "a{b" compares 1 with -1 and is open; "{a}" compares 0 with 2 and is closed.
    return text.lastIndexOf(QLatin1Char('{')) > text.lastIndexOf(QLatin1Char('}'));
}

} // namespace

QList<SubCtx::AssPiece> AssParser::parseTextPieces(const QString& text)
{
    QList<SubCtx::AssPiece> pieces;
    for (const QJsonValue& value : parseText(text).value(QLatin1String("parsed")).toArray()) {
        const QJsonObject segment = value.toObject();
        SubCtx::AssPiece piece;
        const QString source = sourceBlock(segment);
        // Cuts the outer braces off the block as read: "{\b1}" has five characters, and mid(1, 3)
        // leaves "\b1". A null source means the tags are written from the parsed values instead.
        piece.compileTag = source.isNull() ? writtenTags(segment) : source.mid(1, source.size() - 2);
        // "{}" leaves compileTag as empty as a missing block does. This flag lets piecesToText
        // tell the two apart and write the braces back.
        piece.emptyBlock = source.size() == 2;
        piece.drawText = drawingText(segment.value(QLatin1String("drawing")).toArray());
        SubCtx::AssPieceItem item;
        item.text = segment.value(QLatin1String("text")).toString();
        piece.items << item;
        pieces << piece;
    }
    return pieces;
}

QString AssParser::piecesToText(const QList<SubCtx::AssPiece>& pieces)
{
    QString text;
    bool braceOpen = false;
    const QString* previousTags = nullptr;
    for (const SubCtx::AssPiece& piece : pieces) {
        QString body;
        for (const SubCtx::AssPieceItem& item : piece.items)
            body += item.text;
        body += piece.drawText;
        // The previous tags are parsed just for a piece without tags of its own, as one with tags
        // gets its braces in any case.
        const bool afterDrawing = piece.compileTag.isEmpty() && previousTags
                                  && isDrawingSegment(parseTags(*previousTags));
        text += blockText(piece.compileTag, braceOpen || piece.emptyBlock, afterDrawing) + body;
        braceOpen = leavesBraceOpen(body);
        previousTags = &piece.compileTag;
    }
    return text;
}

QStringList AssParser::segmentsToStrings(const QJsonArray& segments)
{
    QStringList strings;
    bool braceOpen = false;
    bool afterDrawing = false;
    for (const QJsonValue& value : segments) {
        const QJsonObject segment = value.toObject();
        const QString body = segment.value(QLatin1String("text")).toString()
                             + drawingText(segment.value(QLatin1String("drawing")).toArray());
        strings << segmentBlock(segment, braceOpen, afterDrawing) + body;
        // Both flags change after the block is written, since a block depends on what the segment
        // before it left behind.
        braceOpen = leavesBraceOpen(body);
        afterDrawing = isDrawingSegment(segment.value(QLatin1String("tags")).toArray());
    }
    return strings;
}

// Maps an offset in the text, as segmentsToStrings writes it, to a segment index. inText is set to
// true here but not cleared, so the caller must start it as false. -1 means that the offset lies
// past the end or that there are no segments.
int AssParser::segmentAtPosition(const QJsonArray& segments, int position, bool& inText)
{
    int sum = 0;
    bool braceOpen = false;
    bool afterDrawing = false;
    for (int i = 0; i < segments.size(); ++i) {
        const QJsonObject segment = segments.at(i).toObject();
        const QString block = segmentBlock(segment, braceOpen, afterDrawing);
        const QString text = segment.value(QLatin1String("text")).toString();
        const QString drawing = drawingText(segment.value(QLatin1String("drawing")).toArray());
        braceOpen = leavesBraceOpen(text + drawing);
        afterDrawing = isDrawingSegment(segment.value(QLatin1String("tags")).toArray());
        const int textLength = text.size();
        const int drawingLength = drawing.size();
        const int spanStart = sum + block.size();
        const int spanEnd = spanStart + textLength + (block.isEmpty() ? drawingLength : 0);
        if (position >= spanStart && position <= spanEnd)
            inText = true;
        sum = spanStart + textLength + drawingLength;
        // An offset on a border belongs to the earlier segment. For "{\b1}ab" and "{\i1}cd",
        // offset 7 returns 0 with inText set, while offset 10 lies inside the second block and
        // returns 1 without setting it.
        if (sum >= position)
            return i;
    }
    return -1;
}

// The search goes on after a match, so the last value wins, as a later tag overrides an earlier
// one. Undefined means that the tag is absent, which keeps it apart from a tag holding JSON null.
QJsonValue AssParser::findTagValue(const QJsonArray& segments, const QString& name)
{
    QJsonValue found(QJsonValue::Undefined);
    for (const QJsonValue& segment : segments) {
        for (const QJsonValue& tag : segment.toObject().value(QLatin1String("tags")).toArray()) {
            if (isOnlyTag(tag.toObject(), name))
                found = tag.toObject().constBegin().value();
        }
    }
    return found;
}

// Works on a copy. With keepAfterSecond the tag is removed from the segments at index 0 and 1, and
// the rest are copied untouched.
QJsonArray AssParser::removeTag(const QJsonArray& segments, const QString& name,
                                bool keepAfterSecond)
{
    QJsonArray result;
    for (int i = 0; i < segments.size(); ++i) {
        QJsonObject segment = segments.at(i).toObject();
        if (!keepAfterSecond || i < 2) {
            QJsonArray kept;
            for (const QJsonValue& tag : segment.value(QLatin1String("tags")).toArray()) {
                if (!isOnlyTag(tag.toObject(), name))
                    kept.append(tag);
            }
            segment.insert(QStringLiteral("tags"), kept);
        }
        result.append(segment);
    }
    return result;
}

bool AssParser::hasOverrideTags(const SubCtx::SubtitleDialog& dialog)
{
    const QJsonArray segments =
        parseText(SubCtx::joinTexts(dialog.ext, true)).value(QLatin1String("parsed")).toArray();
    for (const QJsonValue& segment : segments) {
        for (const QJsonValue& tag : segment.toObject().value(QLatin1String("tags")).toArray()) {
            const QJsonObject object = tag.toObject();
            if (!object.isEmpty() && !isOnlyTag(object, QStringLiteral("r"))
                && !isOnlyTag(object, QStringLiteral("raw")))
                return true;
        }
    }
    return false;
}

void AssParser::readLeadingTags(const TranslationProperty& languages,
                                SubCtx::SubtitleDialog& dialog)
{
    const QString text = languages.translationLanguage == -1
                             ? dialog.ext.original
                             : SubCtx::joinTexts(dialog.ext, dialog.torder == 1);
    QString tags;
    QString rest;
    if (!SubCtx::splitLeadingTags(text, tags, rest) || tags.isEmpty())
        return;

    const QJsonArray segments = parseText(tags).value(QLatin1String("parsed")).toArray();
    // The keys are grouped by the form their values are stored in: text, a number written as text,
    // or a number. An absent tag leaves its property alone, so entries already in tagProperties
    // survive.
    static const QStringList textKeys{
        QStringLiteral("fn"), QStringLiteral("fs"), QStringLiteral("a1"), QStringLiteral("c1"),
        QStringLiteral("a2"), QStringLiteral("c2"), QStringLiteral("a3"), QStringLiteral("c3"),
        QStringLiteral("a4"), QStringLiteral("c4")};
    static const QStringList numberKeys{QStringLiteral("fsp"),  QStringLiteral("fscx"),
                                        QStringLiteral("fscy"), QStringLiteral("bord"),
                                        QStringLiteral("shad"), QStringLiteral("blur")};
    static const QStringList flagKeys{QStringLiteral("b"), QStringLiteral("i"),
                                      QStringLiteral("u")};
    QVariantMap& properties = dialog.tagProperties;
    for (const QString& key : textKeys) {
        const QJsonValue value = findTagValue(segments, key);
        if (!value.isUndefined())
            properties.insert(key, value.toString());
    }
    for (const QString& key : numberKeys) {
        const QJsonValue value = findTagValue(segments, key);
        if (!value.isUndefined())
            properties.insert(key, numberText(value.toDouble()));
    }
    // Flags are stored even when they are 0, so a tag that switches bold off stays distinct from
    // no tag.
    for (const QString& key : flagKeys) {
        const QJsonValue value = findTagValue(segments, key);
        if (!value.isUndefined())
            properties.insert(key, value.toDouble());
    }
    const int alignment = alignmentTag(text);
    if (alignment != -1)
        properties.insert(QStringLiteral("an"), QString::number(alignment));
}

QString AssParser::buildOverrideTags(const QVariantMap& properties, bool horizontal)
{
    QString tags;
    auto has = [&properties](const char* key) {
        return properties.contains(QLatin1String(key));
    };
    auto value = [&properties](const char* key) {
        return properties.value(QLatin1String(key));
    };

    if (has("fn"))
        tags += QStringLiteral("\\fn") + (horizontal ? QString() : QStringLiteral("@"))
                + value("fn").toString();
    if (has("fs"))
        tags += QStringLiteral("\\fs") + QString::number(value("fs").toInt());
    if (has("fsp"))
        tags += QStringLiteral("\\fsp") + QString::number(value("fsp").toInt());
    if (has("fscx"))
        tags += QStringLiteral("\\fscx") + numberText(value("fscx").toDouble());
    if (has("fscy"))
        tags += QStringLiteral("\\fscy") + numberText(value("fscy").toDouble());
    for (const char* key : {"bord", "shad", "blur"}) {
        if (has(key))
            tags += QLatin1Char('\\') + QLatin1String(key) + QString::number(value(key).toInt());
    }
    const QPair<const char*, const char*> flags[] = {
        {"f_b", "\\b1"}, {"f_i", "\\i1"}, {"f_u", "\\u1"}, {"f_s", "\\s1"}};
    for (const auto& flag : flags) {
        if (value(flag.first).toBool())
            tags += QLatin1String(flag.second);
    }
    const char* colourKeys[] = {"fColor1", "fColor2", "bordColor", "shadColor"};
    for (int index = 1; index <= 4; ++index) {
        const char* key = colourKeys[index - 1];
        if (!has(key))
            continue;
        const QColor colour(value(key).toString());
        if (colour.isValid())
            tags += colourTags(index, colour);
    }
    return tags;
}

QString AssParser::colourTags(int index, const QColor& color)
{
    QString colourText;
    QString alphaText;
    SubCtx::colorToAss(color, colourText, alphaText);
    // The first arg() fills both %1 marks, so index 1 gives "\1c" and "\1a". The two texts go in
    // with one call, so a "%" inside one is not taken for a mark.
    return QStringLiteral("\\%1c%2\\%1a%3").arg(index).arg(colourText, alphaText);
}

// Returns -1 without a tag, 0 for a tag with no digit after it, otherwise the digit. In "{\an8}"
// the tag starts at 1 and the digit at 4, and '8' - '0' gives 8.
int AssParser::alignmentTag(const QString& text)
{
    const int at = text.indexOf(QLatin1String("\\an"));
    if (at < 0)
        return -1;
    const int digit = at + 3;
    if (digit >= text.size() || text.at(digit) < QLatin1Char('0')
        || text.at(digit) > QLatin1Char('9'))
        return 0;
    return text.at(digit).unicode() - '0';
}

QString AssParser::posTag(const QString& text)
{
    return parenthesised(text, QStringLiteral("\\pos("));
}

// The default is returned unless the brackets hold exactly two parts; a part that is not a number
// reads as 0.
QPointF AssParser::orgPoint(const QString& text, const QPointF& defaultPoint)
{
    const QString inside = parenthesised(text, QStringLiteral("\\org("));
    const QStringList parts = inside.split(QLatin1Char(','));
    if (inside.isEmpty() || parts.size() != 2)
        return defaultPoint;
    return QPointF(parts.at(0).trimmed().toFloat(), parts.at(1).trimmed().toFloat());
}

// "\frz-12.5" gives -12.5. The result is 0 without a tag and also when the captured text is no
// number, such as "1.2.3".
double AssParser::frzValue(const QString& text)
{
    static const QRegularExpression pattern(QStringLiteral("\\\\frz([-\\d.]+)"));
    const QRegularExpressionMatch match = pattern.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : 0;
}

// Neighbouring items with the same ruby id form one span, even across pieces. "ab" with id 0, then
// "cd" and "e" with id 1, give one span with start 2 and base text "cde". An id that comes back
// after a gap opens a second span.
QList<AssRubyRef> AssParser::collectRubySpans(const QList<SubCtx::AssPiece>& pieces,
                                              const QMap<int, SubExtRubyItem>& rubyItems)
{
    QList<AssRubyRef> spans;
    if (rubyItems.isEmpty())
        return spans;
    int offset = 0;
    int previousId = 0;
    for (const SubCtx::AssPiece& piece : pieces) {
        for (const SubCtx::AssPieceItem& item : piece.items) {
            if (item.rubyId != 0 && rubyItems.contains(item.rubyId)) {
                if (item.rubyId != previousId) {
                    AssRubyRef span;
                    span.start = offset;
                    span.ruby = rubyItems.value(item.rubyId);
                    spans << span;
                }
                spans.last().baseText += item.text;
            }
            previousId = item.rubyId;
            // Offsets count UTF-16 units of the item texts; tags and drawings are not included.
            offset += item.text.size();
        }
    }
    return spans;
}
