// The panel's blocks follow the table's rows: one block per row, keyed by the row's first item,
// added for a whole load in one pass.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "table/subtitlemodelbase.h"
#include "timeline/axispanelwave.h"

namespace {

DialogBlock blockOfLine(const QStandardItem* key, const SubCtx::SubtitleDialog& line)
{
    DialogBlock block;
    block.key = key;
    block.start = line.start;
    block.end = line.end;
    block.translation = line.ext.translation;
    block.original = line.ext.original;
    return block;
}

} // namespace

void ManualTimeProofreadWidget::connectBlocksToModel()
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    connect(model, &SubtitleModelBase::dialogDataUpdated, this,
            [this](int row, const SubCtx::SubtitleDialog&, const SubCtx::SubtitleDialog& line) {
                updateBlock(row, line);
            });
    connect(model, &SubtitleModelBase::dialogsUpdated, this,
            [this, model](const QList<int>& rows) {
                for (int row : rows)
                    updateBlock(row, model->dialogAt(row));
            });
    connect(model, &QAbstractItemModel::rowsInserted, this,
            [this](const QModelIndex&, int first, int last) { addBlocks(first, last); });
    connect(model, &QAbstractItemModel::rowsAboutToBeRemoved, this,
            [this](const QModelIndex&, int first, int last) { removeBlocks(first, last); });
    // A whole-document load replaces every item: keys of the old ones would dangle.
    connect(model, &QAbstractItemModel::modelAboutToBeReset, this,
            &ManualTimeProofreadWidget::dropAllBlocks);
    connect(model, &SubtitleModelBase::cleared, this, &ManualTimeProofreadWidget::dropAllBlocks);
}

void ManualTimeProofreadWidget::addBlocks(int first, int last)
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // The panel posts its layout, so the whole range is laid out and painted once.
    for (int row = first; row <= last; ++row) {
        const QStandardItem* key = model->item(row, 0);
        if (!key)
            continue;
        blockKeys.insert(key);
        panel->addBlock(new DialogBlock(blockOfLine(key, model->dialogAt(row))));
    }
}

void ManualTimeProofreadWidget::updateBlock(int row, const SubCtx::SubtitleDialog& line)
{
    const QStandardItem* key = ui->subtitleTable->subtitleModel()->item(row, 0);
    if (!key || !blockKeys.contains(key))
        return;
    DialogBlock source = blockOfLine(key, line);
    panel->updateBlock(&source);
}

void ManualTimeProofreadWidget::removeBlocks(int first, int last)
{
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    for (int row = first; row <= last; ++row) {
        const QStandardItem* key = model->item(row, 0);
        if (key && blockKeys.remove(key))
            panel->removeBlock(key);
    }
}

void ManualTimeProofreadWidget::dropAllBlocks()
{
    // Front first: each removal then finds its block at once.
    for (const DialogBlock* block : panel->allBlocks())
        panel->removeBlock(block->key);
    blockKeys.clear();
}
