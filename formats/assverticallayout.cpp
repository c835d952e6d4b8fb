/*
 * Turns one vertical subtitle line into positioned events: it splits the line into cells and
 * horizontal runs, measures both, arranges the columns from right to left and writes the result. A
 * horizontal run occupies one placeholder cell in its column, and group id 0 marks a cell without
 * a run. Measured glyphs pass through turnedBack, which converts them to a frame along the column,
 * and then measureCells converts their pen positions to screen pixels. layOut must succeed before
 * events is read, while ruby positions go back through the map the caller passes in, whose ruby
 * sizes must already be known.
 */
#include "formats/assverticallayout.h"

#include "document/subctx_styles.h"
#include "formats/assparser.h"

#include <algorithm>
#include <cmath>

namespace {

using GlyphBox = AssRelocationOutput::GlyphBox;
using LayoutItem = AssRelocationOutput::LayoutItem;

const QString kStyleKey = QStringLiteral("Style");
const QString kVerticalSuffix = QStringLiteral("_vertical");
constexpr int kTallestFrame = 8192; // pixels; a longer column is measured as far as it reaches

int pix(int value)
{
    return AssRelocationOutput::toPixels(value);
}

// Adding 0xFEE0 maps ASCII to its full-width twin: 'A' (0x41) becomes U+FF21 and '1' (0x31)
// becomes U+FF11. Punctuation, spaces and line feeds pass through unchanged, so the character
// count and the line breaks stay the same.
char32_t fullwidth(char32_t character)
{
    const bool letterOrDigit = (character >= U'a' && character <= U'z')
        || (character >= U'A' && character <= U'Z') || (character >= U'0' && character <= U'9');
    return letterOrDigit ? character + 0xFEE0 : character;
}

QString textOf(char32_t character)
{
    return QString::fromUcs4(&character, 1);
}

// Counts code points rather than UTF-16 units, because a character outside the basic plane takes
// two units but should match a single glyph box.
int countedCharacters(const QString& text)
{
    const QVector<uint> codepoints = text.toUcs4();
    return int(std::count_if(codepoints.cbegin(), codepoints.cend(),
                             AssRelocationOutput::countsAsCharacter));
}

// 7, 8 or 9 by the horizontal part of the style's alignment.
int anchorOf(const SubCtx::SubtitleData& measuring, const SubCtx::SubtitleDialog& line)
{
    SubCtx::SubtitleStyle style;
    measuring.findStyle(line.assFields.value(kStyleKey).toString(), style);
    const int alignment = style.value(QStringLiteral("Alignment"), 2).toInt();
    // Only the column of the alignment keypad matters: 1, 4 and 7 give 7, then 2, 5 and 8 give 8,
    // and 3, 6 and 9 give 9. A style without an alignment counts as 2 and so gives 8, while a
    // value outside 1 to 9 falls back to 7.
    return alignment >= 1 && alignment <= 9 ? 7 + (alignment - 1) % 3 : 7;
}

// The boxes of a text measured on one row; false when it wraps.
bool oneRow(const QList<LayoutItem>& lines, QList<GlyphBox>& boxes)
{
    // A single row without glyphs is refused too, so callers can use the first and last box.
    if (lines.size() != 1 || lines.first().boxes.isEmpty())
        return false;
    boxes = lines.first().boxes;
    return true;
}

// A reported glyph in the frame of the turned event whose pen lies `shiftX`, `shiftY` from the
// report's: x down the column, y across it; the box around the pen turned with it.
GlyphBox turnedBack(const GlyphBox& box, int shiftX, int shiftY)
{
    GlyphBox turned = box;
    const int baseline = box.x - shiftX;
    turned.x = box.y - shiftY;
    turned.y = -baseline;
    // The box edges are relative to the report, so adding the shift makes them relative to the
    // pen. The quarter turn swaps the axes, and across the column the sign flips as well: what lay
    // furthest right becomes the top, which is why right feeds top and left feeds bottom.
    turned.left = shiftY + box.top;
    turned.right = shiftY + box.bottom;
    turned.top = -shiftX - box.right;
    turned.bottom = -shiftX - box.left;
    return turned;
}

// How far the report of a glyph turned in `copy`'s style lies from its pen in the event's frame,
// found once per style, tags and character.
bool columnShift(const SubCtx::SubtitleData& measuring, const SubCtx::SubtitleDialog& copy,
                 const QString& tags, char32_t character, AssRelocationOutput::ColumnShifts& shifts,
                 QPoint& shift)
{
    // The line feed separates the style name from the tags. Nothing here compares the styles
    // member of the shifts, so the map handed in must already belong to the document being
    // measured.
    const QString key =
        copy.assFields.value(kStyleKey).toString() + QLatin1Char('\n') + tags + textOf(character);
    const auto known = shifts.byProbe.constFind(key);
    if (known != shifts.byProbe.cend()) {
        shift = *known;
        return true;
    }
    // Anchored top left at the frame's right edge, the probe's pen lies on the column's top,
    // its baseline one ascent left of the edge.
    const int right = SubCtx::playResSize(measuring).width();
    const QList<LayoutItem> probe = AssRelocationOutput::measureText(
        measuring, copy, QStringLiteral("\\an7\\pos(%1,0)").arg(right) + tags, textOf(character));
    // A failed probe is not stored, so the same key is probed again next time.
    if (probe.size() != 1 || probe.first().boxes.size() != 1)
        return false;
    const GlyphBox& box = probe.first().boxes.first();
    // With a frame 1920 wide and an ascent of 2560, the pen is expected at 122880 - 2560 = 120320;
    // a report at 120384 gives a shift of 64, one pixel. The pen's expected y is 0, so the
    // reported y is the shift itself.
    shift = QPoint(box.x - (right * 64 - box.ascent), box.y);
    shifts.byProbe.insert(key, shift);
    return true;
}

} // namespace

AssVerticalLayout::AssVerticalLayout(const SubCtx::SubtitleData& measuring,
                                     const SubCtx::SubtitleDialog& line, double aspectFactor,
                                     AssRelocationOutput::ColumnShifts& shifts)
    : m_measuring(measuring)
    , m_line(line)
    , m_aspectFactor(aspectFactor)
    , m_shifts(shifts)
    , m_verticalTags(AssParser::buildOverrideTags(line.ext.vertAttr, false))
    , m_horizontalTags(AssParser::buildOverrideTags(line.ext.vertAttr, true))
{
}

QString AssVerticalLayout::toFullwidth(const QString& text)
{
    QString result;
    for (const uint codepoint : text.toUcs4())
        result += textOf(fullwidth(codepoint));
    return result;
}

QList<LayoutItem> AssVerticalLayout::measureVertical(const SubCtx::SubtitleData& measuring,
                                                     const SubCtx::SubtitleDialog& copy,
                                                     const QString& tags, const QString& text,
                                                     int anchor,
                                                     AssRelocationOutput::ColumnShifts& shifts)
{
    const QVector<uint> codepoints = text.toUcs4();
    const auto first = std::find_if(codepoints.cbegin(), codepoints.cend(),
                                    AssRelocationOutput::countsAsCharacter);
    QPoint shift;
    // Text made only of spaces and line feeds has nothing to probe and yields no columns, the same
    // result as a failed probe.
    if (first == codepoints.cend() || !columnShift(measuring, copy, tags, *first, shifts, shift))
        return {};
    QList<LayoutItem> columns = measureColumns(measuring, copy, tags, text, anchor, shift);
    // Ink beyond the frame's edges is lost, so a column longer than the frame is high (libass
    // breaks lines only at spaces) is measured again in a frame that holds the whole text. The
    // frame's height is the script's, so nothing is scaled.
    const int height = SubCtx::playResSize(measuring).height();
    int length = 0;
    bool overruns = false;
    for (const LayoutItem& column : qAsConst(columns)) {
        for (const GlyphBox& box : column.boxes) {
            // Advances are summed over all columns, so the total is at least as long as any single
            // column and the taller frame need not know which one overran.
            length += pix(box.advance);
            overruns = overruns || box.x < 0 || pix(box.x + box.advance) > height;
        }
    }
    if (!overruns)
        return columns;
    SubCtx::SubtitleData taller = measuring;
    // Forty cells of 48 pixels in a frame 1080 high give 1920 + 2160 = 4080. The shift found
    // earlier still applies, since the probe depends on the frame's width and that is unchanged.
    taller.scriptInfo.insert(QStringLiteral("PlayResY"),
                             std::min(length + 2 * height, kTallestFrame));
    return measureColumns(taller, copy, tags, text, anchor, shift);
}

QList<LayoutItem> AssVerticalLayout::measureColumns(const SubCtx::SubtitleData& measuring,
                                                    const SubCtx::SubtitleDialog& copy,
                                                    const QString& tags, const QString& text,
                                                    int anchor, const QPoint& shift)
{
    // Columns grow to the left of the frame's right edge, so a long line stays inside it.
    const QSize frame = SubCtx::playResSize(measuring);
    // The anchor must be 7, 8 or 9: in a frame 1080 high these put the text at y 0, 540 and 1080,
    // so the style's left, centre and right become the column's top, middle and bottom.
    const QString place = QStringLiteral("\\an%1\\pos(%2,%3)")
                              .arg(anchor)
                              .arg(frame.width())
                              .arg(frame.height() * (anchor - 7) / 2);
    QList<LayoutItem> columns = AssRelocationOutput::measureText(measuring, copy, place + tags, text);
    for (LayoutItem& column : columns) {
        column.newRow = true;
        for (GlyphBox& box : column.boxes)
            box = turnedBack(box, shift.x(), shift.y());
    }
    return columns;
}

// Cells, groups and columns are appended to and not cleared here, so a second call on the same
// object would add to the first one's results.
bool AssVerticalLayout::layOut(const QList<AssCharPiece>& pieces, QMap<int, RubyLayout>& rubies)
{
    buildCells(pieces);
    if (!measureGroups() || !measureCells())
        return false;
    placeColumns(rubies);
    // A line without countable characters passes measureCells with zero boxes for zero cells, and
    // is turned down only here.
    return !m_columns.isEmpty();
}

// For "第12話" with a horizontal "12", the cells are 第, 1 and 話, and group 1 holds the text "12".
// The group flag outlives the loop over pieces, so a run continues across a piece boundary until a
// vertical character or a line feed ends it.
void AssVerticalLayout::buildCells(const QList<AssCharPiece>& pieces)
{
    bool groupOpen = false;
    int nextGroup = 1;
    for (const AssCharPiece& piece : pieces) {
        for (const AssCharItem& item : piece.items) {
            if (!item.hori) {
                m_cells.append({item.character, item.rubyId, 0});
                groupOpen = false;
                continue;
            }
            // A line feed inside a horizontal run only closes the run: it gets no cell and so does
            // not start a new column. One marked as vertical takes the branch above and reaches
            // the measured text.
            if (item.character == U'\n') {
                groupOpen = false;
                continue;
            }
            if (!groupOpen) {
                m_groups.insert(nextGroup, HorizontalGroup());
                m_cells.append({item.character, item.rubyId, nextGroup});
                ++nextGroup;
                groupOpen = true;
            }
            // The map is sorted by id and ids only grow, so the last entry is the open group.
            HorizontalGroup& group = m_groups.last();
            group.text += textOf(item.character);
            group.items.append(item);
        }
    }
}

bool AssVerticalLayout::measureGroups()
{
    if (m_groups.isEmpty())
        return true;
    // All groups are measured in a single call, and "\q2" turns off automatic wrapping so that
    // they stay on one row.
    QString joined = QStringLiteral("a");
    for (const HorizontalGroup& group : qAsConst(m_groups))
        joined += group.text;
    joined += QLatin1Char('a');
    QList<GlyphBox> boxes;
    if (!oneRow(AssRelocationOutput::measureText(m_measuring, m_line, m_verticalTags + QStringLiteral("\\q2"), joined), boxes)
        || boxes.size() < 2)
        return false;
    // Without the two "a", which only keep the run's ends from the frame's edge.
    boxes = boxes.mid(1, boxes.size() - 2);
    int next = 0;
    for (HorizontalGroup& group : m_groups) {
        // The map is walked in the same id order in which the text was joined, so counting
        // characters is enough to cut each group's boxes out of the row.
        const int count = countedCharacters(group.text);
        group.boxes = boxes.mid(next, count);
        next += count;
        if (group.boxes.isEmpty())
            continue;
        const GlyphBox& firstBox = group.boxes.first();
        const GlyphBox& lastBox = group.boxes.last();
        group.height = int(std::nearbyint((firstBox.descent + firstBox.ascent) / 64.0));
        // From the first pen to the end of the last advance: pens at 640 and 1280 with an advance
        // of 640 give 1280, or 20 pixels.
        group.width = pix(lastBox.advance + lastBox.x - firstBox.x);
    }
    return true;
}

bool AssVerticalLayout::measureCells()
{
    SubCtx::SubtitleDialog copy = m_line;
    copy.assFields.insert(kStyleKey, m_line.assFields.value(kStyleKey).toString() + kVerticalSuffix);
    QString text;
    QList<const Cell*> counted;
    for (const Cell& cell : qAsConst(m_cells)) {
        // A group's placeholder is widened too, so "12" reserves the room of one full-width digit
        // in the column.
        text += textOf(fullwidth(cell.character));
        if (AssRelocationOutput::countsAsCharacter(cell.character))
            counted.append(&cell);
    }
    QList<LayoutItem> lines = measureVertical(m_measuring, copy, m_verticalTags, text,
                                              anchorOf(m_measuring, m_line), m_shifts);
    int boxCount = 0;
    for (const LayoutItem& line : qAsConst(lines))
        boxCount += line.boxes.size();
    // Boxes and counted cells are paired purely by order below, so one box too many or too few
    // would give glyphs the wrong ruby and group ids.
    if (boxCount != counted.size())
        return false;
    int next = 0;
    for (const LayoutItem& line : qAsConst(lines)) {
        QList<GlyphBox> column;
        for (GlyphBox box : line.boxes) {
            // Down the column on screen, and the columns right to left.
            const int x = box.x;
            // From here on x is the screen position across the columns and y the one down the
            // column, both in pixels. The other box fields stay in 1/64 pixel and in the turned
            // frame, so left, right and advance still run down the column while top, bottom,
            // ascent and descent run across it.
            box.x = pix(32000 - box.y);
            box.y = pix(x);
            box.rubyId = counted.at(next)->rubyId;
            box.group = counted.at(next)->group;
            ++next;
            column.append(box);
        }
        m_columns.append(column);
    }
    return true;
}

// Rubies come first because the gaps between columns depend on which column each was placed in,
// and groups come last because they copy the final x of their placeholder.
void AssVerticalLayout::placeColumns(QMap<int, RubyLayout>& rubies)
{
    QList<int> extras;
    for (int i = 0; i < m_columns.size(); ++i) {
        int lineHeight = 0;
        int widestGroup = 0;
        for (const GlyphBox& box : qAsConst(m_columns[i])) {
            if (lineHeight == 0)
                lineHeight = pix(box.descent + box.ascent);
            const auto group = m_groups.find(box.group);
            if (group == m_groups.end())
                continue;
            int width = group->width;
            if (group->boxes.size() == 1)
                width += pix(group->boxes.first().left + box.bottom);
            widestGroup = std::max(widestGroup, width);
            group->column = i;
        }
        // A group 72 pixels wide in a column 48 wide needs 24 extra pixels, which later steps
        // split into 12 on either side.
        extras.append(lineHeight < widestGroup ? widestGroup - lineHeight : 0);
    }
    for (int i = 0; i < m_columns.size(); ++i)
        placeColumnRubies(i, extras.at(i), rubies);
    spaceColumns(extras, rubies);
    placeGroups();
}

// Each ruby beside the longest run of its base down the column.
void AssVerticalLayout::placeColumnRubies(int column, int extra, QMap<int, RubyLayout>& rubies)
{
    int current = 0;
    int runStart = 0;
    int runEnd = 0;
    int previousX = 0;
    int rightDistance = 0;
    int leftDistance = 0;
    const auto placeCurrent = [&] {
        const auto ruby = rubies.find(current);
        // The strict comparison keeps the longest run, and the first of two equal ones: a base
        // split into runs of 96 and 48 pixels gets its ruby beside the 96.
        if (ruby != rubies.end() && ruby->spanLength < runEnd - runStart)
            ruby->placeVertical(runStart, runEnd, previousX, leftDistance, rightDistance, column);
    };
    const auto startRun = [&](int id, int start) {
        if (id == current)
            return;
        // The old run is placed before its start and id are overwritten. Callers must also update
        // runEnd and previousX only after startRun, since placing the old run still reads them.
        placeCurrent();
        runStart = start;
        current = id;
    };
    for (const GlyphBox& box : qAsConst(m_columns[column])) {
        if (rightDistance == 0) {
            // The column's first box sets both distances: ascent 2560, descent 512 and an extra of
            // 24 give 32 + 12 = 44 on the right and 16 + 12 = 28 on the left.
            rightDistance = pix(box.ascent - box.descent) + extra / 2;
            leftDistance = pix(2 * box.descent) + extra / 2;
        }
        const auto group = m_groups.constFind(box.group);
        if (group != m_groups.cend()) {
            int last = -1;
            for (const AssCharItem& item : group->items) {
                if (item.rubyId != last)
                    startRun(item.rubyId, box.y);
                last = item.rubyId;
            }
            // A group's run covers the placeholder's whole advance, with the last pixel included:
            // y 100 and an advance of 48 pixels end at 147. An ordinary glyph is instead measured
            // by its own box, from left to right edge.
            runEnd = pix(box.advance) + box.y - 1;
        } else {
            startRun(box.rubyId, box.y + pix(box.left) + 1);
            runEnd = pix(box.right) + box.y;
        }
        previousX = box.x;
    }
    // No id change follows the column's last run, so it has to be placed explicitly.
    placeCurrent();
}

// Columns move apart by the widest rubies on their right and left.
void AssVerticalLayout::spaceColumns(const QList<int>& extras, QMap<int, RubyLayout>& rubies)
{
    int sum = 0;
    for (int i = 0; i < m_columns.size(); ++i) {
        int rightWidth = 0;
        int leftWidth = 0;
        for (const RubyLayout& ruby : qAsConst(rubies)) {
            // Rubies that found no run keep row -1 and therefore widen no column.
            if (ruby.row != i)
                continue;
            int& width = ruby.above == 1 ? rightWidth : leftWidth;
            width = std::max(width, ruby.height);
        }
        rightWidth += extras.at(i) / 2;
        leftWidth += extras.at(i) / 2;
        // A column clears everything to its right plus its own right-hand rubies; its left side
        // counts only for the columns after it. With 20 pixels needed on the right of two columns
        // and none on the left, they move by 20 and 40.
        const int shift = sum + rightWidth;
        for (GlyphBox& box : m_columns[i])
            box.x -= shift;
        for (RubyLayout& ruby : rubies) {
            if (ruby.row == i)
                ruby.x -= shift;
        }
        sum += rightWidth + leftWidth;
    }
}

// A group is centred across its placeholder's cell and sits on the cell's lower edge.
void AssVerticalLayout::placeGroups()
{
    for (const QList<GlyphBox>& column : qAsConst(m_columns)) {
        for (const GlyphBox& box : column) {
            const auto group = m_groups.find(box.group);
            if (group == m_groups.end())
                continue;
            // A group of one glyph gets the same offset from the baseline as an ordinary glyph in
            // events.
            int across = pix(box.descent);
            // With top and bottom adding up to -30 pixels, an aspect factor of 1 and a width of
            // 40, the offset is 5: the group runs from x - 5 to x + 35, around the same centre, x
            // + 15, as the placeholder.
            if (group->boxes.size() > 1)
                across = int((pix(box.bottom + box.top) * m_aspectFactor + group->width) * 0.5);
            group->x = box.x - across;
            group->y = pix(box.advance) + box.y;
        }
    }
}

QList<AssRelocationOutput::LaidOutEvent> AssVerticalLayout::events() const
{
    QList<AssRelocationOutput::LaidOutEvent> events;
    const QString style = m_line.assFields.value(kStyleKey).toString();
    for (const QList<GlyphBox>& column : m_columns) {
        for (const GlyphBox& box : column) {
            // Placeholders are skipped because the group's own event, written below in the
            // unturned style, takes their place.
            if (box.group != 0)
                continue;
            const char32_t character = box.codepoint;
            events.append({style + kVerticalSuffix,
                           AssRelocationOutput::positionedText(box.x - pix(box.descent), box.y,
                                                               m_verticalTags, textOf(character))});
        }
    }
    for (const HorizontalGroup& group : m_groups) {
        events.append({style, AssRelocationOutput::positionedText(group.x, group.y,
                                                                  m_horizontalTags, group.text)});
    }
    return events;
}
