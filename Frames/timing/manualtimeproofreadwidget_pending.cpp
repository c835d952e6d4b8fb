// The page's entry points still waiting for their work: the buffer tick, export, shortcuts and
// menus. Until then they keep the page's interface and connections whole and do nothing, except
// that every change on the undo stack marks the project modified, so no edit goes unsaved.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include <QUndoStack>

void ManualTimeProofreadWidget::onUndo()
{
    undoStack->undo();
}

void ManualTimeProofreadWidget::onRedo()
{
    undoStack->redo();
}

void ManualTimeProofreadWidget::onUndoStackIndexChanged()
{
    if (undoStack->count() > 0)
        setModified(true, true);
}

void ManualTimeProofreadWidget::initContextMenu() {}
void ManualTimeProofreadWidget::initShortcuts() {}
void ManualTimeProofreadWidget::handleStandardShortcut(QEvent*) {}
void ManualTimeProofreadWidget::toggleTag() {}
void ManualTimeProofreadWidget::onBufferSubTimeout() {}
void ManualTimeProofreadWidget::onExportSrtClicked() {}
void ManualTimeProofreadWidget::on_exportButton_clicked() {}
