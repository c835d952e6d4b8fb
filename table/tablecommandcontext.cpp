/*
 * The part index is read once at construction, and the later calls pass it back to the page, so
 * undo and redo act on the part of that moment even after the user has moved to another. A missing
 * callback turns the page calls into no-ops, but the part id lookups need a view whose model is a
 * SubtitleModelBase, since they use the cast result unchecked.
 */
#include "table/tablecommandcontext.h"

#include "core/globalsettings.h"
#include "document/commoncommandcallback.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletablemodel.h"

#include <QTableView>

namespace {

const QString kNoPart = QStringLiteral("-1");

void resetDubRecord(SubCtx::DubData& record)
{
    // Any positive status becomes 1 and the rest 0, so 3 gives 1 while 0 and -1 give 0.
    record.status = record.status > 0 ? 1 : 0;
    record.duration = 0;
    record.videoScale = 1.0;
    record.text.clear();
}

} // namespace

TableCommandContext::TableCommandContext(QTableView* view, CommonCommandCallBack* callBack)
    : m_view(view)
    , m_model(qobject_cast<SubtitleModelBase*>(view->model()))
    , m_callBack(callBack)
{
    if (m_callBack)
        m_partIndex = m_callBack->getCurrentPartIndex();
}

void TableCommandContext::switchPart() const
{
    if (m_callBack)
        m_callBack->switchToPart(m_partIndex);
}

void TableCommandContext::updateRowRange(int rowDelta, bool updateDuration) const
{
    if (m_callBack)
        m_callBack->updatePartRowRange(m_partIndex, rowDelta, updateDuration);
}

void TableCommandContext::announceRowCountChange(bool inserted) const
{
    if (auto* tableModel = qobject_cast<SubtitleTableModel*>(m_model))
        emit tableModel->onRowCountChange(inserted);
}

QString TableCommandContext::partIdForInsertAt(int row) const
{
    if (!m_model->partsMode())
        return kNoPart;
    if (row >= 0 && row < m_model->rowCount())
        return m_model->partIdOfRow(row);
    // Past the end the last row decides: with 5 rows, both 5 and 8 read row 4.
    if (row > 0)
        return m_model->partIdOfRow(qMin(row, m_model->rowCount()) - 1);
    return m_model->documentInfo().primaryPart.id;
}

QString TableCommandContext::partIdOfRow(int row) const
{
    return m_model->partsMode() ? m_model->partIdOfRow(row) : kNoPart;
}

QList<Common::RowRange> TableCommandContext::rangesOfRows(const QList<int>& rows)
{
    QList<Common::RowRange> ranges;
    // A run is a first row and a length, a range a first and a last row: rows 3, 4, 5 and 9 give
    // runs (3, 3) and (9, 1), hence ranges 3 to 5 and 9 to 9.
    for (const auto& run : SubtitleModelBase::runsOfRows(rows))
        ranges.append({run.first, run.first + run.second - 1});
    return ranges;
}

void TableCommandContext::resetDubbing(SubCtx::SubtitleDialog& line)
{
    const bool translationSide = GlobalSettings::instance()->dubTargetIsTranslation;
    resetDubRecord(translationSide ? line.dubTrans : line.dubOrigin);
    resetDubRecord(translationSide ? line.cloneTrans : line.cloneOrigin);
}
