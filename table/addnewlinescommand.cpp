/*
 * Puts a stored list of lines into the table as one block, sorts the whole table afterwards if
 * asked, and takes both back on undo. redo records the bounded insert row and the sort order, and
 * undo relies on exactly these, so the rows must stand as redo left them.
 */
#include "table/addnewlinescommand.h"

#include "core/common_paths.h"
#include "widgets/common_views.h"
#include "table/subtitlemodelbase.h"

#include <QTableView>

namespace {

constexpr int kStartColumn = 1;

} // namespace

AddNewLinesCommand::AddNewLinesCommand(QTableView* view, int insertRow,
                                       const QList<SubCtx::SubtitleDialog>& lines,
                                       const QString& partId, CommonCommandCallBack* callBack,
                                       const Tags& tagModeTags, bool sortAfterInsert)
    : m_context(view, callBack)
    , m_insertRow(insertRow)
    , m_lines(lines)
    , m_partId(partId)
    , m_tagModeTags(tagModeTags)
    , m_sortAfterInsert(sortAfterInsert)
{
}

void AddNewLinesCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    // The row count itself is allowed and means the end: in a table of 10 rows, 25 becomes 10 and
    // -1 becomes 0. The result is stored because undo removes from the same row.
    m_insertRow = qBound(0, m_insertRow, model->rowCount());
    // An empty id or "-1" names no part, so the insert position decides it.
    const QString partId = m_partId.isEmpty() || m_partId == QLatin1String("-1")
                               ? m_context.partIdForInsertAt(m_insertRow)
                               : m_partId;
    model->setLoading(true);
    model->insertDialogs(m_insertRow, preparedLines(), true, partId);
    model->setLoading(false);
    m_context.announceRowCountChange(true);
    int firstNewRow = m_insertRow;
    // An order left by an earlier redo is dropped; an empty one also tells undo that nothing was
    // sorted.
    m_sortOrder.clear();
    if (m_sortAfterInsert && !m_lines.isEmpty()) {
        m_sortOrder = model->sortedOrder(kStartColumn, Qt::AscendingOrder);
        model->permuteRows(m_sortOrder);
        // The order lists old rows by new position: with {2, 0, 1} and insert row 2, the first new
        // line is now at row 0.
        firstNewRow = m_sortOrder.indexOf(m_insertRow);
    }
    // A sort can move any row, so numbering restarts at 0; otherwise the rows above the insert
    // stay right.
    model->renumberRows(m_sortOrder.isEmpty() ? m_insertRow : 0);
    Common::selectTableRow(m_context.view(), firstNewRow);
    m_context.updateRowRange(m_lines.size(), true);
}

void AddNewLinesCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    // The sort may have moved lines that were there before too: the order comes back first,
    // and with it the new lines together at the insert row.
    if (!m_sortOrder.isEmpty())
        model->permuteRows(SubtitleModelBase::invertedOrder(m_sortOrder));
    model->setLoading(true);
    model->removeRows(m_insertRow, m_lines.size());
    model->setLoading(false);
    m_context.announceRowCountChange(false);
    model->renumberRows(m_sortOrder.isEmpty() ? m_insertRow : 0);
    Common::selectTableRow(m_context.view(), m_insertRow);
    m_context.updateRowRange(-m_lines.size(), true);
}

QList<SubCtx::SubtitleDialog> AddNewLinesCommand::preparedLines() const
{
    QList<SubCtx::SubtitleDialog> prepared;
    prepared.reserve(m_lines.size());
    // Each line is copied, so the stored lines stay as given for the next redo.
    for (SubCtx::SubtitleDialog line : m_lines) {
        line.postils.clear();
        if (!m_tagModeTags.isEmpty())
            line.tags = m_tagModeTags;
        line.id.clear();
        line.time.clear();
        line.key = Common::createUuid();
        prepared << line;
    }
    return prepared;
}
