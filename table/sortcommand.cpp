#include "table/sortcommand.h"

#include "table/subtitlemodelbase.h"

namespace {

// Where undo keeps each row's place before the sort.
constexpr int kOldRowRole = 50000;

} // namespace

SortCommand::SortCommand(QTableView* view, int column, int sortOrder,
                         CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_column(column)
    , m_order(static_cast<Qt::SortOrder>(sortOrder))
{
}

void SortCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_oldRows.clear();
    m_oldRows.reserve(model->rowCount());
    for (int row = 0; row < model->rowCount(); ++row)
        m_oldRows.insert(model->item(row, m_column), row);
    model->setSortRole(SubtitleModelBase::kRawValueRole);
    model->sort(m_column, m_order);
    model->renumberRows(0);
}

void SortCommand::undo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    for (int row = 0; row < model->rowCount(); ++row)
        if (QStandardItem* cell = model->item(row, m_column))
            cell->setData(m_oldRows.value(cell, row), kOldRowRole);
    model->setSortRole(kOldRowRole);
    model->sort(m_column, Qt::AscendingOrder);
    model->renumberRows(0);
}
