// The page's entry points for the timing operations, playback, navigation, view switches,
// shortcuts and menus. Their work lands with the timing operations; until then they keep the
// page's interface and connections whole and do nothing, except that every change on the undo
// stack marks the project modified, so no edit made here goes unsaved.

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
