/*
 * Previews, without writing to the table, how the ends of lines move when short gaps to the next
 * line are widened to a minimum. setMinimum() fills m_newEnds, with kUnchanged for rows left
 * alone; data() then shows old and new values side by side, and changedLines() gives copies of the
 * changed lines. The row count is taken once at construction, so the source table has to keep its
 * rows while the preview is in use.
 */
#include "table/spacingpreviewmodel.h"

#include "document/subctx_time.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletablemodel.h"

#include <QLocale>

namespace {

QString clock(int ms)
{
    return SubCtx::timeToString(ms, QStringLiteral(","));
}

QString number(int value)
{
    // English grouping whatever the user's locale: 1500 reads 1,500.
    static const QLocale english(QLocale::English);
    return english.toString(value);
}

QString change(const QString& from, const QString& to)
{
    return QStringLiteral("%1->%2").arg(from, to);
}

// The table's own column for each preview column; the last line's end and gap keep its text.
int sourceColumn(int column)
{
    using Source = SubtitleTableModel::SubtitleTableColumn;
    // The order here has to follow the preview's columns, whose number is the index.
    static const int columns[] = {Source::IndexColumn, Source::FromColumn, Source::ToColumn,
                                  Source::NextSpacingColumn, Source::DialogColumn};
    return columns[column];
}

} // namespace

SpacingPreviewModel::SpacingPreviewModel(const SubtitleModelBase* lines, const QStringList& titles,
                                         QObject* parent)
    : QAbstractTableModel(parent)
    , m_lines(lines)
    , m_titles(titles)
    , m_rows(lines->rowCount())
    , m_newEnds(size_t(m_rows), kUnchanged)
{
}

int SpacingPreviewModel::rowCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : m_rows;
}

int SpacingPreviewModel::columnCount(const QModelIndex& parent) const
{
    return parent.isValid() ? 0 : ColumnCount;
}

QVariant SpacingPreviewModel::data(const QModelIndex& index, int role) const
{
    if (!index.isValid() || index.row() >= m_rows)
        return {};
    const int row = index.row();
    const int column = index.column();
    if (role == Qt::TextAlignmentRole)
        return column == TextCell ? QVariant() : QVariant(Qt::AlignCenter);
    if (role != Qt::DisplayRole)
        return {};
    // The last line has no next line to measure a gap to, so its cells fall through to the table's
    // text.
    const bool paired = row + 1 < m_rows;
    if (paired && column == EndCell)
        return endText(row);
    if (paired && column == SpacingCell)
        return spacingText(row);
    return m_lines->index(row, sourceColumn(column)).data().toString();
}

QVariant SpacingPreviewModel::headerData(int section, Qt::Orientation orientation, int role) const
{
    if (orientation == Qt::Horizontal && role == Qt::DisplayRole && section >= 0
        && section < m_titles.size())
        return m_titles.at(section);
    return QAbstractTableModel::headerData(section, orientation, role);
}

void SpacingPreviewModel::setMinimum(int minimum)
{
    // Each call starts from the lines' own ends, not from the last preview, so the minimum can go
    // down as well as up.
    m_minimum = minimum;
    m_changedCount = 0;
    for (int row = 0; row + 1 < m_rows; ++row) {
        const int nextStart = lineAt(row + 1).start;
        const int gap = nextStart - lineAt(row).end;
        // With a minimum of 100, an end at 1950 before a start at 2000 moves to 1900. An overlap
        // of 300 is pulled apart too, while one of 1000 or more stays, as does a gap of exactly
        // 100.
        const bool changed = gap > -1000 && gap < minimum;
        m_newEnds[size_t(row)] = changed ? nextStart - minimum : kUnchanged;
        m_changedCount += changed ? 1 : 0;
    }
    // The last row never changes, so the refresh stops one row short of it.
    if (m_rows > 1)
        emit dataChanged(index(0, EndCell), index(m_rows - 2, SpacingCell));
}

QList<QPair<int, SubCtx::SubtitleDialog>> SpacingPreviewModel::changedLines() const
{
    QList<QPair<int, SubCtx::SubtitleDialog>> lines;
    lines.reserve(m_changedCount);
    for (int row = 0; row < m_rows; ++row) {
        if (!isChanged(row))
            continue;
        SubCtx::SubtitleDialog line = lineAt(row);
        line.end = m_newEnds[size_t(row)];
        lines.append({row, line});
    }
    return lines;
}

const SubCtx::SubtitleDialog& SpacingPreviewModel::lineAt(int row) const
{
    // Static, so that the reference returned for a row without a line stays valid.
    static const SubCtx::SubtitleDialog empty;
    const SubCtx::SubtitleDialog* line = m_lines->dialogPointer(row);
    return line ? *line : empty;
}

QString SpacingPreviewModel::endText(int row) const
{
    const QString now = clock(lineAt(row).end);
    return isChanged(row) ? change(now, clock(m_newEnds[size_t(row)])) : now;
}

QString SpacingPreviewModel::spacingText(int row) const
{
    const QString now = number(lineAt(row + 1).start - lineAt(row).end);
    // The new end is the next start less the minimum, so the new gap is the minimum itself.
    return isChanged(row) ? change(now, number(m_minimum)) : now;
}
