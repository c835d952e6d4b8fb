/*
 * Lays out a dialogue line and writes its rows and rubies as events of their own at fixed
 * positions. outputDialog first looks for a cached layout; on a miss, layOut measures the text as
 * glyph boxes, places the rubies against their base text, moves the whole block to its alignment
 * or position and writes the events. The cache is shared between objects, guarded by one mutex and
 * keyed by line index. It keeps style and text of the events, while times and other fields come
 * from the line at each output. outputDialog sets the aspect factor and the column shifts that the
 * later steps read, so it has to run first.
 */
#include "formats/assrelocationoutput.h"

#include "core/globalsettings.h"
#include "formats/asslinemeasurer.h"
#include "formats/assverticallayout.h"
#include "document/subctx_styles.h"
#include "formats/assparser.h"

#include <QColor>
#include <QCryptographicHash>
#include <QDataStream>
#include <QMutexLocker>

#include <algorithm>
#include <cmath>

namespace {

const QString kStyleKey = QStringLiteral("Style");
const QString kTextKey = QStringLiteral("Text");
const QString kRubySuffix = QStringLiteral("_ruby");
const QString kVerticalRubySuffix = QStringLiteral("_vert_ruby");
const QString kDialoguePrefix = QStringLiteral("Dialogue: ");
constexpr int kMeasureEnd = 5000; // ms; the renderer is asked at 2.5 s

using LaidOutEvent = AssRelocationOutput::LaidOutEvent;

int pix(int value)
{
    return AssRelocationOutput::toPixels(value);
}

QString styleName(const SubCtx::SubtitleDialog& line)
{
    return line.assFields.value(kStyleKey).toString();
}

// The fixed times keep the line on screen at the moment it is measured, whatever its own times
// are. The ruby and vertical flags are cleared because rubies and columns are placed by the code
// here and by AssVerticalLayout.
SubCtx::SubtitleDialog measuredCopy(const SubCtx::SubtitleDialog& line)
{
    SubCtx::SubtitleDialog copy = line;
    copy.start = 0;
    copy.end = kMeasureEnd;
    copy.hasRuby = false;
    copy.vertical = false;
    return copy;
}

QList<AssRelocationOutput::LayoutItem> measure(SubCtx::SubtitleData measuring,
                                               const SubCtx::SubtitleDialog& copy)
{
    measuring.primaryPart.dialogs = {copy};
    return AssLineMeasurer::layoutDocument(measuring, false);
}

// The line's own texts; box positions in pixels.
QList<AssRelocationOutput::LayoutItem> measureDialog(const SubCtx::SubtitleData& measuring,
                                                     const SubCtx::SubtitleDialog& line)
{
    QList<AssRelocationOutput::LayoutItem> lines = measure(measuring, measuredCopy(line));
    // Only x and y become pixels. Left, right, ascent, descent and advance stay in 1/64 pixel, so
    // later code passes them through pix() or divides them by 64.
    for (AssRelocationOutput::LayoutItem& item : lines) {
        for (AssRelocationOutput::GlyphBox& box : item.boxes) {
            box.x = pix(box.x);
            box.y = pix(box.y);
        }
    }
    return lines;
}

// The ruby's text as it is measured and written: a vertical line's sets letters and digits
// upright.
QString rubyText(const SubCtx::SubtitleDialog& line, const QString& text)
{
    return line.vertical ? AssVerticalLayout::toFullwidth(text) : text;
}

// A vertical line's rubies in the event's frame, as its base text is.
QList<AssRelocationOutput::LayoutItem> measureRuby(const SubCtx::SubtitleData& measuring,
                                                   const SubCtx::SubtitleDialog& line,
                                                   const QString& key, const QString& text,
                                                   AssRelocationOutput::ColumnShifts& shifts)
{
    SubCtx::SubtitleDialog copy = line;
    copy.assFields.insert(kStyleKey, styleName(line) + (line.vertical ? kVerticalRubySuffix : kRubySuffix));
    // "\q2" turns automatic wrapping off; buildRubyLayouts cannot use a ruby text that is measured
    // as several lines.
    const QString tags = key + QStringLiteral("\\q2");
    if (line.vertical)
        return AssVerticalLayout::measureVertical(measuring, copy, tags, rubyText(line, text), 7,
                                                  shifts);
    return AssRelocationOutput::measureText(measuring, copy, tags, text);
}

// "\fn" and "\fs" of the ruby's attributes; rubies of one key are measured together.
QString rubyGroupKey(const SubExtRubyItem& ruby, bool vertical)
{
    // The key doubles as the tags written in front of the ruby, so it has to stay valid tag text.
    // Rubies with neither attribute share the empty key.
    QString key;
    if (ruby.attributes.contains(QStringLiteral("ruby_fn")))
        key += (vertical ? QStringLiteral("\\fn@") : QStringLiteral("\\fn"))
               + ruby.attributes.value(QStringLiteral("ruby_fn")).toString();
    if (ruby.attributes.contains(QStringLiteral("ruby_fs")))
        key += QStringLiteral("\\fs")
               + QString::number(ruby.attributes.value(QStringLiteral("ruby_fs")).toInt());
    return key;
}

int countedCharacters(const QString& text)
{
    // Code points are counted, not UTF-16 units, so a character stored as a surrogate pair counts
    // once. "a b" gives 2.
    const QVector<uint> codepoints = text.toUcs4();
    return int(std::count_if(codepoints.cbegin(), codepoints.cend(),
                             [](uint c) { return c != ' '; }));
}

// Existing pieces win; the text is parsed when there are none. "\N" becomes a newline first, a
// character that countsAsCharacter leaves out when characters are matched to boxes.
QList<SubCtx::AssPiece> piecesOf(const QList<SubCtx::AssPiece>& pieces, const QString& text)
{
    if (!pieces.isEmpty() || text.isEmpty())
        return pieces;
    return AssParser::parseTextPieces(QString(text).replace(QStringLiteral("\\N"), QStringLiteral("\n")));
}

// Matches the counted characters to the boxes in order; false when their numbers differ.
bool assignRubyIds(const QList<AssCharPiece>& pieces, QList<AssRelocationOutput::LayoutItem>& lines)
{
    QList<int> ids;
    for (const AssCharPiece& piece : pieces) {
        for (const AssCharItem& item : piece.items) {
            if (AssRelocationOutput::countsAsCharacter(item.character))
                ids.append(item.rubyId);
        }
    }
    // next runs on across all lines. Three ids against two boxes leave it at 2 and the match
    // fails. A failed match may have marked some boxes already, so the caller must drop them.
    int next = 0;
    for (AssRelocationOutput::LayoutItem& item : lines) {
        for (AssRelocationOutput::GlyphBox& box : item.boxes) {
            if (next >= ids.size())
                return false;
            box.rubyId = ids.at(next++);
        }
    }
    return next == ids.size();
}

QList<QList<AssRelocationOutput::GlyphBox>> groupRows(const QList<AssRelocationOutput::LayoutItem>& lines)
{
    QList<QList<AssRelocationOutput::GlyphBox>> rows;
    for (const AssRelocationOutput::LayoutItem& item : lines) {
        if (item.newRow || rows.isEmpty())
            rows.append(QList<AssRelocationOutput::GlyphBox>());
        rows.last() += item.boxes;
    }
    return rows;
}

int styleInt(const SubCtx::SubtitleStyle& style, const QString& key, int fallback)
{
    return style.contains(key) ? style.value(key).toInt() : fallback;
}

int lineMargin(const SubCtx::SubtitleDialog& line, const SubCtx::SubtitleStyle& style,
               const QString& key)
{
    // A margin of 0 in the line, or none at all, means the style's margin; a style without one
    // gives 10.
    const int own = line.assFields.value(key).toInt();
    return own != 0 ? own : styleInt(style, key, 10);
}

// Pieces with no "\an" (-1) or with one lacking its digit (0) are passed over. A result of 0 tells
// placeBlock to keep the alignment it already has.
int firstAlignment(const QList<AssCharPiece>& pieces)
{
    for (const AssCharPiece& piece : pieces) {
        const int alignment = AssParser::alignmentTag(piece.compileTag);
        if (alignment > 0)
            return alignment;
    }
    return 0;
}

QString firstPosition(const QList<AssCharPiece>& pieces)
{
    for (const AssCharPiece& piece : pieces) {
        const QString position = AssParser::posTag(piece.compileTag);
        if (!position.isEmpty())
            return position;
    }
    return QString();
}

} // namespace

QPoint AssRelocationOutput::blockCorner(int alignment, const QString& position, int width,
                                        int height, const QSize& resolution, int marginL,
                                        int marginR, int marginV)
{
    // Alignments follow the number pad: 1 to 3 at the bottom, 4 to 6 in the middle, 7 to 9 at the
    // top, so 8 gives column 1 and band 2. Outside 1 to 9 band is -1, and the tests on band keep
    // column from being used.
    const int column = (alignment - 1) % 3; // 0 left, 1 centre, 2 right
    const int band = alignment >= 1 && alignment <= 9 ? (alignment - 1) / 3 : -1; // 0 bottom
    // Without a position the margins place the block. At 1920 by 1080 a block of 400 by 100 with
    // alignment 2 and marginV 10 gets x = (1920 - 400) / 2 = 760 and y = 1080 - 100 - 10 = 970.
    if (position.isEmpty()) {
        int y = 0;
        if (band == 0)
            y = resolution.height() - height - marginV;
        else if (band == 1)
            y = (resolution.height() - height) / 2;
        else if (band == 2)
            y = marginV;
        int x = 0;
        if (band >= 0)
            x = column == 2 ? resolution.width() - width - marginR
                            : column == 1 ? (resolution.width() - width) / 2 : marginL;
        return {x, y};
    }
    // A position names the anchor point, not the corner, and margins play no part. For "500,300",
    // alignment 5 and a block of 400 by 100 the corner is 500 - 200 = 300 and 300 - 50 = 250. Text
    // without exactly two parts counts as 0, 0.
    const QStringList parts = position.split(QLatin1Char(','));
    const int px = parts.size() == 2 ? int(parts.at(0).toDouble()) : 0;
    const int py = parts.size() == 2 ? int(parts.at(1).toDouble()) : 0;
    const int y = band == 0 ? py - height : band == 1 ? py - height / 2 : py;
    const int x = band < 0 ? px : column == 2 ? px - width : column == 1 ? px - width / 2 : px;
    return {x, y};
}

namespace {

// The values of an event's fields; only the last one may hold commas. Empty when there are
// fewer values than fields.
QVector<QStringView> eventValues(QStringView body, int fieldCount)
{
    // The values are views into the given text and must not outlive it. With three fields,
    // "0,Main,Hi, you" splits into "0", "Main" and "Hi, you".
    QVector<QStringView> values;
    values.reserve(fieldCount);
    while (values.size() < fieldCount - 1) {
        const qsizetype comma = body.indexOf(QLatin1Char(','));
        if (comma < 0)
            return {};
        values << body.left(comma);
        body = body.mid(comma + 1);
    }
    values << body;
    return values;
}

// Style and text of each cached event, in the field order the events were written with.
QList<LaidOutEvent> cachedEvents(const QString& text, const QStringList& fields)
{
    const int styleAt = fields.indexOf(kStyleKey);
    const int textAt = fields.indexOf(kTextKey);
    QList<LaidOutEvent> events;
    if (styleAt < 0 || textAt < 0)
        return events;
    const QStringView all(text);
    for (qsizetype start = 0; start < all.size();) {
        qsizetype end = all.indexOf(QLatin1Char('\n'), start);
        if (end < 0)
            end = all.size();
        QStringView body = all.mid(start, end - start);
        start = end + 1;
        if (body.endsWith(QLatin1Char('\r')))
            body.chop(1);
        if (!body.startsWith(kDialoguePrefix))
            continue;
        const QVector<QStringView> values = eventValues(body.mid(kDialoguePrefix.size()), fields.size());
        if (values.isEmpty())
            continue;
        events.append({values.at(styleAt).toString(),
                       values.at(textAt).toString().replace(QStringLiteral("\\N"), QStringLiteral("\n"))});
    }
    return events;
}

QString writeEvents(const QList<LaidOutEvent>& events, const SubCtx::SubtitleDialog& line,
                    const QStringList& fields, bool useDubTiming, bool useCloneDub)
{
    QString out;
    // One copy for all events: each writes all the fields it changes.
    SubCtx::SubtitleDialog copy = line;
    copy.hasRuby = false;
    copy.vertical = false;
    for (const LaidOutEvent& event : events) {
        copy.assFields.insert(kStyleKey, event.style);
        // A writer of its own for each event: the caller's dubbing offset neither applies nor
        // moves, and the events of one line keep its times.
        AssParser writer;
        writer.appendDialogueLine(out, copy, event.text, fields, useDubTiming, useCloneDub);
    }
    return out;
}

} // namespace

AssRelocationOutput::AssRelocationOutput(QObject* parent)
    : QObject(parent)
{
}

// One map for all objects of this class, keyed by line index. Hold layoutCacheMutex() for as long
// as the map or an entry in it is in use.
QMap<int, AssLayoutCacheEntry>& AssRelocationOutput::layoutCache()
{
    static QMap<int, AssLayoutCacheEntry> cache;
    return cache;
}

QMutex& AssRelocationOutput::layoutCacheMutex()
{
    static QMutex mutex;
    return mutex;
}

// Relates the script's resolution to the shape of the video; a videoAspect of 0 gives the neutral
// factor 1. 1440 by 1080 with a videoAspect of 1.7778 gives 1.3333 / 1.7778 = 0.75, and layOut
// multiplies ScaleX by it.
double AssRelocationOutput::aspectFactor(const SubCtx::SubtitleData& document)
{
    if (document.videoAspect == 0.0)
        return 1.0;
    const QSize resolution = SubCtx::playResSize(document);
    const float ratio = float(resolution.width()) / float(resolution.height());
    return ratio / document.videoAspect;
}

// Turns 1/64 pixel into whole pixels and rounds halves up: 96 gives 128 >> 6 = 2, and 95 gives 127
// >> 6 = 1.
int AssRelocationOutput::toPixels(int value)
{
    return (value + 32) >> 6;
}

// Says which characters are expected to have a glyph box. assignRubyIds and textSlice both count
// with it, so a change here shifts ruby ids and row texts together.
bool AssRelocationOutput::countsAsCharacter(char32_t character)
{
    return character != U' ' && character != U'\n';
}

// "\an1" makes x, y the lower left corner of the text, which fits box.y as the lower edge of a
// row. Tags and text are filled in by one call, so a "%1" in the tags stays as it is.
QString AssRelocationOutput::positionedText(int x, int y, const QString& tags, const QString& text)
{
    return QStringLiteral("{\\pos(%1, %2)\\an1%3}%4").arg(x).arg(y).arg(tags, text);
}

QList<AssRelocationOutput::LayoutItem> AssRelocationOutput::measureText(
    const SubCtx::SubtitleData& measuring, const SubCtx::SubtitleDialog& line, const QString& tags,
    const QString& text)
{
    SubCtx::SubtitleDialog copy = measuredCopy(line);
    copy.ext.translation.clear();
    copy.ext.original = tags.isEmpty() ? text : QLatin1Char('{') + tags + QLatin1Char('}') + text;
    copy.ext.translationPieces.clear();
    copy.ext.originalPieces.clear();
    return measure(measuring, copy);
}

void AssRelocationOutput::boundingBox(const QList<LayoutItem>& lines, double& left, double& top,
                                      double& right, double& bottom)
{
    // The limits start crossed, so without boxes left stays greater than right. x and y are
    // expected in pixels, while the glyph extents are still in 1/64 pixel and are divided here.
    left = 32000;
    top = 32000;
    right = -32000;
    bottom = -32000;
    for (const LayoutItem& line : lines) {
        for (const GlyphBox& box : line.boxes) {
            left = std::min(left, double(box.x));
            right = std::max(right, std::trunc(box.x + (box.right - box.left) / 64.0));
            top = std::min(top, std::trunc(box.y - (box.ascent + box.descent) / 64.0));
            bottom = std::max(bottom, double(box.y));
        }
    }
}

QString AssRelocationOutput::scaleStyleValue(const QVariant& value, double factor)
{
    const double base = value.isValid() ? value.toString().toDouble() : 100.0;
    return QString::number(base * factor, 'g', 6);
}

// Covers what the layout takes from the document; cachedLayout compares the line's own data
// itself. A further document value that affects the layout has to be streamed here too, or old
// layouts are reused after it changes.
QByteArray AssRelocationOutput::layoutDigest(const SubCtx::SubtitleData& document,
                                             const SubCtx::SubtitleDialog& line, bool bilingual)
{
    const QString name = styleName(line);
    SubCtx::SubtitleStyle style;
    document.findStyle(name, style);
    QByteArray bytes;
    QDataStream stream(&bytes, QIODevice::WriteOnly);
    stream << SubCtx::playResSize(document) << document.videoAspect << style
           << document.rubyStyles.value(name) << document.rubyStyles.value(name + QStringLiteral("_vert"))
           << document.verticalStyles.value(name)
           << (document.languages.translationLanguage != -1 || bilingual);
    return QCryptographicHash::hash(bytes, QCryptographicHash::Sha1);
}

// Returns the counted characters from first up to, but not including, last. Tags of earlier pieces
// gather in one block: "{\b1}ab{\i1}cd" with first 2 and last 4 gives "{\b1\i1}cd". Spaces and
// newlines ahead of the first counted character are dropped.
QString AssRelocationOutput::textSlice(const QList<AssCharPiece>& pieces, int first, int last)
{
    QString tags;
    QString text;
    bool started = false;
    int counted = 0;
    for (const AssCharPiece& piece : pieces) {
        if (started) {
            if (!piece.compileTag.isEmpty())
                text += QLatin1Char('{') + piece.compileTag + QLatin1Char('}');
            text += piece.drawText;
        } else {
            tags += piece.compileTag;
        }
        for (const AssCharItem& item : piece.items) {
            const bool counts = countsAsCharacter(item.character);
            if (counts)
                ++counted;
            if (!started) {
                if (!counts || counted != first + 1)
                    continue;
                started = true;
                if (!tags.isEmpty())
                    text += QLatin1Char('{') + tags + QLatin1Char('}');
                text += piece.drawText;
            } else if (counts && counted > last) {
                return text;
            }
            text += QString::fromUcs4(&item.character, 1);
        }
    }
    return text;
}

// runStart and runEnd are the ink edges of the base text in pixels. The ruby needs at least one
// box, as the first and last are read in every mode.
void AssRelocationOutput::RubyLayout::placeHorizontal(int runStart, int runEnd, int baseline,
                                                      int aboveDistance, int belowDistance,
                                                      int rowIndex, double aspectFactor)
{
    spanLength = runEnd - runStart;
    spacingTag.clear();
    const GlyphBox& firstGlyph = boxes.first();
    const GlyphBox& lastGlyph = boxes.last();
    // Mode 0 centres: a run from 100 to 160 and a ruby 30 wide give 100 + 30 / 2 = 115. A single
    // glyph in mode 3 is centred too, which keeps the divisor boxes.size() - 1 from being zero
    // below.
    if (alignMode == 0 || (alignMode == 3 && boxes.size() == 1)) {
        x = runStart + (spanLength - width) / 2;
    } else if (alignMode == 1) {
        // The advance of the last glyph runs past its ink by advance - right. Adding this back
        // makes the ink end at runEnd.
        x = pix(lastGlyph.advance - lastGlyph.right) + runEnd - width;
    } else if (alignMode == 2) {
        x = runStart - pix(firstGlyph.left);
    } else if (alignMode == 3) {
        // Mode 3 shares the free space among the gaps: 60 - 30 over three gaps is 10. The aspect
        // factor is divided out because the ruby style's ScaleX already carries it.
        const float gap = float((spanLength - width) / (boxes.size() - 1));
        spacingTag = QStringLiteral("\\fsp") + QString::number(int(std::ceil(gap / aspectFactor)));
        x = runStart - pix(firstGlyph.left);
    }
    x += shiftX;
    y = baseline + shiftY + (above == 1 ? -aboveDistance : belowDistance);
    row = rowIndex;
}

// The same four modes, turned to run down a column: width is the ruby's length along y, shiftY
// moves it along the column and shiftX across. above == 1 puts the ruby to the right of the
// column, any other value to the left.
void AssRelocationOutput::RubyLayout::placeVertical(int runStart, int runEnd, int columnX,
                                                    int leftDistance, int rightDistance,
                                                    int columnIndex)
{
    spanLength = runEnd - runStart;
    spacingTag.clear();
    const GlyphBox& firstGlyph = boxes.first();
    const GlyphBox& lastGlyph = boxes.last();
    if (alignMode == 0 || (alignMode == 3 && boxes.size() == 1)) {
        y = runStart + (spanLength - width) / 2;
    } else if (alignMode == 1) {
        y = pix(lastGlyph.advance - lastGlyph.right) + runEnd - width;
    } else if (alignMode == 2) {
        y = runStart - pix(firstGlyph.left);
    } else if (alignMode == 3) {
        spacingTag = QStringLiteral("\\fsp")
                     + QString::number((spanLength - width) / (boxes.size() - 1));
        y = runStart - pix(firstGlyph.left);
    }
    y += shiftY;
    x = columnX + shiftX
        + (above == 1 ? pix(firstGlyph.descent) + rightDistance
                      : -(pix(firstGlyph.ascent) + leftDistance));
    row = columnIndex;
}

// Appends the line's events to out and returns true. False means that no layout came about and
// that out is unchanged, so the caller can still write the line in another way.
bool AssRelocationOutput::outputDialog(QString& out, const SubCtx::SubtitleDialog& line,
                                       const QStringList& fields,
                                       const SubCtx::SubtitleData& document, bool bilingual,
                                       bool useDubTiming, bool useCloneDub)
{
    m_aspectFactor = aspectFactor(document);
    const bool singleLanguage =
        GlobalSettings::instance()->translationProperty.translationLanguage == -1;
    const QByteArray digest = layoutDigest(document, line, bilingual);
    QString cached;
    if (cachedLayout(line, singleLanguage, digest, cached)) {
        // The layout holds; times, fields and dubbing come from the line as it is now.
        out += writeEvents(cachedEvents(cached, fields), line, fields, useDubTiming, useCloneDub);
        return true;
    }

    // Column shifts found under one digest serve the following lines with the same digest and are
    // dropped as soon as it differs.
    if (m_columnShifts.styles != digest)
        m_columnShifts = {digest, {}};
    SubCtx::SubtitleData measuring = document;
    measuring.primaryPart.dialogs.clear();
    measuring.parts.clear();
    const QString text = layOut(line, fields, measuring, bilingual, singleLanguage);
    if (text.isEmpty())
        return false;
    AssLayoutCacheEntry entry;
    entry.hasRuby = line.hasRuby;
    entry.vertical = line.vertical;
    entry.singleLanguage = singleLanguage;
    entry.parFactor = m_aspectFactor;
    entry.assFields = line.assFields;
    entry.ext = line.ext;
    entry.text = text;
    entry.digest = digest;
    {
        QMutexLocker lock(&layoutCacheMutex());
        layoutCache().insert(line.index, entry);
    }
    // A new layout is read back from its text just like a cached one, so a line that stays
    // unchanged is written the same way each time.
    out += writeEvents(cachedEvents(text, fields), line, fields, useDubTiming, useCloneDub);
    return true;
}

bool AssRelocationOutput::cachedLayout(const SubCtx::SubtitleDialog& line, bool singleLanguage,
                                       const QByteArray& digest, QString& text) const
{
    // The text is copied while the lock is held, since entry points into the shared map. Any
    // difference in ruby flag, direction, language mode, fields, texts or digest is a miss.
    QMutexLocker lock(&layoutCacheMutex());
    const QMap<int, AssLayoutCacheEntry>& cache = layoutCache();
    const auto entry = cache.constFind(line.index);
    if (entry == cache.cend() || entry->text.isEmpty() || entry->hasRuby != line.hasRuby
        || entry->vertical != line.vertical || entry->singleLanguage != singleLanguage
        || entry->assFields != line.assFields || entry->ext != line.ext || entry->digest != digest)
        return false;
    text = entry->text;
    return true;
}

// measuring is a copy because its styles are changed here: ScaleX is multiplied by the aspect
// factor before anything is measured. Rubies are measured before the base text is laid out, as
// their sizes decide how far rows move apart.
QString AssRelocationOutput::layOut(const SubCtx::SubtitleDialog& line, const QStringList& fields,
                                    SubCtx::SubtitleData measuring, bool bilingual,
                                    bool singleLanguage)
{
    const auto scale = [this](SubCtx::SubtitleStyle& style) {
        style.insert(QStringLiteral("ScaleX"),
                     scaleStyleValue(style.value(QStringLiteral("ScaleX")), m_aspectFactor));
    };
    std::for_each(measuring.styles.begin(), measuring.styles.end(), scale);
    std::for_each(measuring.rubyStyles.begin(), measuring.rubyStyles.end(), scale);
    std::for_each(measuring.verticalStyles.begin(), measuring.verticalStyles.end(), scale);

    const QList<SubCtx::AssPiece> original = piecesOf(line.ext.originalPieces, line.ext.original);
    QMap<int, RubyLayout> rubies;
    if (singleLanguage)
        rubies = buildRubyLayouts(measuring, line, original);

    QList<SubCtx::AssPiece> combined = original;
    const bool bothSides = measuring.languages.translationLanguage != -1 || bilingual;
    if (bothSides) {
        const QList<SubCtx::AssPiece> translation =
            piecesOf(line.ext.translationPieces, line.ext.translation);
        // A piece with just a newline parts the two languages. It holds no counted character, so
        // it does not disturb the matching of characters to boxes.
        const SubCtx::AssPiece lineFeed{QString(), QString(), {{QStringLiteral("\n"), 0, false}}};
        combined = line.torder == 1 ? translation : original;
        combined << lineFeed << (line.torder == 1 ? original : translation);
    }
    if (!singleLanguage) {
        for (SubCtx::AssPiece& piece : combined) {
            for (SubCtx::AssPieceItem& item : piece.items)
                item.rubyId = 0;
        }
    }
    const QList<AssCharPiece> pieces = toCharPieces(combined);
    QList<LaidOutEvent> events = line.vertical ? layOutVertical(measuring, line, pieces, rubies)
                                               : layOutHorizontal(measuring, line, pieces, rubies);
    if (events.isEmpty())
        return QString();

    const QString rubyStyle = styleName(line) + (line.vertical ? kVerticalRubySuffix : kRubySuffix);
    for (const RubyLayout& ruby : qAsConst(rubies)) {
        // These are the tags the ruby was measured with; without them it would be drawn in a size
        // its position was not worked out for. The colour can follow later because it does not
        // change the size.
        QString tags = ruby.fontTags;
        const QVariant colour = ruby.ref.ruby.attributes.value(QStringLiteral("ruby_fc"));
        if (colour.isValid())
            tags += AssParser::colourTags(1, QColor(colour.toString()));
        events.append({rubyStyle, positionedText(ruby.x, ruby.y, tags + ruby.spacingTag,
                                                 rubyText(line, ruby.ref.ruby.text))});
    }
    // Dubbing stays off in the stored text; outputDialog writes the events again with the line's
    // present times and the caller's options.
    return writeEvents(events, line, fields, false, false);
}

// Rubies are placed before the block, because they push rows apart and so change the block's
// height. The result is empty when nothing was measured or when boxes and counted characters
// differ in number.
QList<AssRelocationOutput::LaidOutEvent>
AssRelocationOutput::layOutHorizontal(const SubCtx::SubtitleData& measuring,
                                      const SubCtx::SubtitleDialog& line,
                                      const QList<AssCharPiece>& pieces,
                                      QMap<int, RubyLayout>& rubies) const
{
    QList<LayoutItem> lines = measureDialog(measuring, line);
    if (lines.isEmpty() || !assignRubyIds(pieces, lines))
        return {};
    QList<QList<GlyphBox>> rows = groupRows(lines);
    placeRubyRows(rows, rubies);
    QMap<int, HorizontalGroup> noGroups;
    placeBlock(measuring, line, pieces, rows, rubies, noGroups);

    QList<LaidOutEvent> events;
    const QString style = styleName(line);
    int counted = 0;
    for (const QList<GlyphBox>& row : qAsConst(rows)) {
        if (row.isEmpty())
            continue;
        // Each box stands for one counted character, so rows of 3 and 2 boxes take the slices 0 to
        // 3 and 3 to 5.
        const QString slice = textSlice(pieces, counted, counted + row.size());
        events.append({style, positionedText(row.first().x, row.first().y, QString(), slice)});
        counted += row.size();
    }
    return events;
}

QList<AssRelocationOutput::LaidOutEvent>
AssRelocationOutput::layOutVertical(const SubCtx::SubtitleData& measuring,
                                    const SubCtx::SubtitleDialog& line,
                                    const QList<AssCharPiece>& pieces,
                                    QMap<int, RubyLayout>& rubies) const
{
    AssVerticalLayout vertical(measuring, line, m_aspectFactor, m_columnShifts);
    if (!vertical.layOut(pieces, rubies))
        return {};
    // placeBlock moves the columns and groups in place, so events() has to be read after it.
    placeBlock(measuring, line, pieces, vertical.columns(), rubies, vertical.groups());
    return vertical.events();
}

QMap<int, AssRelocationOutput::RubyLayout>
AssRelocationOutput::buildRubyLayouts(const SubCtx::SubtitleData& measuring,
                                      const SubCtx::SubtitleDialog& line,
                                      const QList<SubCtx::AssPiece>& originalPieces) const
{
    QMap<int, RubyLayout> rubies;
    // Rubies with the same key are measured as one joined text, and the glyphs are then handed out
    // by character count: "ab" and "cde" take the boxes 0 to 1 and 2 to 4.
    QMap<QString, QList<AssRubyRef>> groups;
    for (const AssRubyRef& span : AssParser::collectRubySpans(originalPieces, line.ext.ruby.items()))
        groups[rubyGroupKey(span.ruby, line.vertical)].append(span);
    for (auto group = groups.cbegin(); group != groups.cend(); ++group) {
        QString joined;
        for (const AssRubyRef& span : group.value())
            joined += span.ruby.text;
        const QList<LayoutItem> measured = measureRuby(measuring, line, group.key(), joined, m_columnShifts);
        // Glyphs are shared out from a single measured line. Otherwise this group and those after
        // it get no layout, while groups already done are kept.
        if (measured.size() != 1)
            return rubies;
        const QList<GlyphBox>& glyphs = measured.first().boxes;
        int offset = 0;
        for (const AssRubyRef& span : group.value()) {
            const int count = countedCharacters(span.ruby.text);
            if (count == 0 || offset + count > glyphs.size())
                continue; // no glyph of its own to place
            RubyLayout ruby;
            ruby.boxes = glyphs.mid(offset, count);
            offset += count;
            const GlyphBox& firstGlyph = ruby.boxes.first();
            const GlyphBox& lastGlyph = ruby.boxes.last();
            ruby.height = int(std::nearbyint((firstGlyph.ascent + firstGlyph.descent) / 64.0));
            // Runs from the origin of the first glyph to the end of the last advance, in 1/64
            // pixel: 0, 1280 and an advance of 640 make 1920, which is 30 pixels.
            ruby.width = pix(lastGlyph.advance + lastGlyph.x - firstGlyph.x);
            const QMap<QString, QVariant>& attributes = span.ruby.attributes;
            if (attributes.contains(QStringLiteral("ruby_fd")))
                ruby.above = attributes.value(QStringLiteral("ruby_fd")).toInt() == 0 ? 1 : 0;
            ruby.shiftX = attributes.value(QStringLiteral("ruby_fshp")).toInt();
            ruby.shiftY = attributes.value(QStringLiteral("ruby_fsvp")).toInt();
            ruby.alignMode = attributes.value(QStringLiteral("ruby_fa")).toInt();
            ruby.fontTags = group.key();
            ruby.ref = span;
            rubies.insert(span.ruby.id, ruby);
        }
    }
    return rubies;
}

void AssRelocationOutput::placeRubyRows(QList<QList<GlyphBox>>& rows,
                                        QMap<int, RubyLayout>& rubies) const
{
    // In this first pass, neighbouring boxes with one ruby id form a run. Its ruby is placed when
    // the id changes, and the call after the inner loop handles the run that ends the row.
    for (int r = 0; r < rows.size(); ++r) {
        const QList<GlyphBox>& boxes = rows.at(r);
        int maxDescent = 0;
        for (const GlyphBox& box : boxes)
            maxDescent = std::max(maxDescent, box.descent);
        int current = 0;
        int runStart = 0;
        int runEnd = 0;
        int aboveDistance = 0;
        int belowDistance = 0;
        int baseline = 0;
        const auto placeCurrent = [&] {
            const auto ruby = rubies.find(current);
            // A ruby over several runs ends at the longest.
            if (ruby != rubies.end() && ruby->spanLength < runEnd - runStart)
                ruby->placeHorizontal(runStart, runEnd, baseline, aboveDistance, belowDistance,
                                      r, m_aspectFactor);
        };
        for (const GlyphBox& box : boxes) {
            if (box.rubyId != current) {
                placeCurrent();
                runStart = box.x + pix(box.left) + 1;
                current = box.rubyId;
            }
            runEnd = box.x + pix(box.right);
            baseline = box.y;
            const auto ruby = rubies.constFind(current);
            if (ruby != rubies.cend()) {
                const GlyphBox& first = ruby->boxes.first();
                // Measured upwards from the box's y. An ascent of 2560, equal descents of 640 and
                // a ruby descent of 320 give 2880, or 45 pixels, plus 1. The largest value counts,
                // and a box without a ruby sets it back to 0.
                aboveDistance = std::max(aboveDistance,
                                         pix(box.ascent + maxDescent + first.descent - box.descent) + 1);
                belowDistance = pix(first.ascent + box.descent);
            } else {
                aboveDistance = 0;
                belowDistance = 0;
            }
        }
        placeCurrent();
    }

    // Rows move apart by the tallest rubies above and below each.
    int sum = 0;
    // sum holds the room that rubies took in earlier rows. With 20 above and 10 below row 0, that
    // row moves by 20 and sum becomes 30; a ruby of 20 above row 1 then moves that row by 50.
    for (int r = 0; r < rows.size(); ++r) {
        int aboveHeight = 0;
        int belowHeight = 0;
        for (const RubyLayout& ruby : qAsConst(rubies)) {
            if (ruby.row != r)
                continue;
            int& height = ruby.above == 1 ? aboveHeight : belowHeight;
            height = std::max(height, ruby.height);
        }
        const int shift = sum + aboveHeight;
        for (GlyphBox& box : rows[r])
            box.y += shift;
        for (RubyLayout& ruby : rubies) {
            if (ruby.row == r)
                ruby.y += shift;
        }
        sum += aboveHeight + belowHeight;
    }
}

// Finds the common extent of rows, groups and placed rubies, asks blockCorner where it belongs and
// moves them all by the same offset, so the distances between them stay as they were.
void AssRelocationOutput::placeBlock(const SubCtx::SubtitleData& measuring,
                                     const SubCtx::SubtitleDialog& line,
                                     const QList<AssCharPiece>& pieces,
                                     QList<QList<GlyphBox>>& rows,
                                     QMap<int, RubyLayout>& rubies,
                                     QMap<int, HorizontalGroup>& groups) const
{
    const bool vertical = line.vertical;
    double minX = 32000, minY = 32000, maxX = -32000, maxY = -32000;
    const auto extend = [&](double left, double top, double right, double bottom) {
        minX = std::min(minX, left);
        minY = std::min(minY, top);
        maxX = std::max(maxX, right);
        maxY = std::max(maxY, bottom);
    };
    for (const QList<GlyphBox>& row : qAsConst(rows)) {
        for (const GlyphBox& box : row) {
            // A vertical box's extent across the column is its line's, down it its glyph's.
            if (vertical)
                extend(box.x, box.y, std::trunc(box.x + (box.ascent + box.descent) / 64.0),
                       std::trunc(box.y + (box.right - box.left) / 64.0));
            else
                extend(box.x, std::trunc(box.y - (box.descent + box.ascent) / 64.0),
                       std::trunc(box.x + (box.right - box.left) / 64.0), box.y);
        }
    }
    for (const HorizontalGroup& group : qAsConst(groups)) {
        if (group.column >= 0 && group.column < rows.size())
            extend(group.x, group.y, group.x + group.width, group.y + group.height);
    }
    for (const RubyLayout& ruby : qAsConst(rubies)) {
        if (ruby.row < 0)
            continue;
        if (vertical) {
            // Along a column the ruby's height lies across and its width runs down.
            extend(ruby.x, ruby.y, ruby.x + ruby.height, ruby.y + ruby.width);
        } else {
            const int top = ruby.y - pix(ruby.boxes.first().ascent);
            extend(ruby.x, top, ruby.x + ruby.width, top + ruby.height);
        }
    }
    // Boxes without extent in one direction give no block to align, so they stay where they were
    // measured.
    if (!rows.isEmpty() && (maxX == minX || maxY == minY))
        return;

    SubCtx::SubtitleStyle style;
    measuring.findStyle(styleName(line), style);
    int alignment = styleInt(style, QStringLiteral("Alignment"), vertical ? 6 : 2);
    // A vertical line takes alignment and position from vertAttr, a horizontal one from the tags
    // in its pieces. Without an alignment there the style's counts, and after that 6 or 2.
    const QVariantMap& attributes = line.ext.vertAttr;
    if (vertical && attributes.contains(QStringLiteral("an")))
        alignment = attributes.value(QStringLiteral("an")).toInt();
    const int own = vertical ? 0 : firstAlignment(pieces);
    if (own > 0)
        alignment = own;
    const QString position =
        vertical ? attributes.value(QStringLiteral("pos")).toString() : firstPosition(pieces);
    const QPoint corner = blockCorner(
        alignment, position, int(maxX - minX), int(maxY - minY),
        SubCtx::playResSize(measuring), lineMargin(line, style, QStringLiteral("MarginL")),
        lineMargin(line, style, QStringLiteral("MarginR")),
        lineMargin(line, style, QStringLiteral("MarginV")));
    const int dx = int(corner.x() - minX);
    const int dy = int(corner.y() - minY);
    for (QList<GlyphBox>& row : rows) {
        for (GlyphBox& box : row) {
            box.x += dx;
            box.y += dy;
        }
    }
    for (HorizontalGroup& group : groups) {
        if (group.column < 0 || group.column >= rows.size())
            continue;
        group.x += dx;
        group.y += dy;
    }
    for (RubyLayout& ruby : rubies) {
        if (ruby.row < 0)
            continue;
        ruby.x += dx;
        ruby.y += dy;
    }
}
