// What follows an edit on the manual timing page: undo and redo, the modified state and the
// offer to create a project, the buffer tick that refreshes the player's subtitle and the
// autosave copy, and export.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "core/common_files.h"
#include "Frames/filetools/subtitleexportdialog.h"
#include "player/bakaplayer.h"
#include "project/projectmanage.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "widgets/common_dialogs.h"

#include <QDebug>
#include <QUndoStack>

void ManualTimeProofreadWidget::onUndo()
{
    undoStack->undo();
}

void ManualTimeProofreadWidget::onRedo()
{
    undoStack->redo();
}

// Undoing every command still leaves the page modified: the stack holds them.
void ManualTimeProofreadWidget::onUndoStackIndexChanged()
{
    if (undoStack->count() == 0)
        return;
    setModified(true, true);
    if (ui->subtitleTable->subtitleModel()->documentInfo().languages.originalLanguage != -1)
        return;
    if (projectManage->checkProjectCreated(true)) {
        saveProject();
        bufferDirty = true;
    }
}

void ManualTimeProofreadWidget::onBufferSubTimeout()
{
    if (subtitleFile.isEmpty() || !bufferDirty)
        return;
    const SubCtx::SubtitleData document = ui->subtitleTable->subtitleData();
    const QString autosave = subtitleFile + ProjectManage::kAutoSaveSuffix;
    bool autosaved = true;
    if (projectData.taskId != -1 || projectData.partCount() > 1) {
        projectData.storePartData(document);
        if (modified) {
            SubCtx::SubtitleData parts;
            projectData.mergedSubtitleData(parts, true);
            autosaved = writeAutosave(parts, autosave);
        }
        SubCtx::SubtitleData flat;
        projectData.mergedSubtitleData(flat, false);
        writeRenderedSubtitle(flat);
    } else {
        if (projectData.partCount() > 0)
            projectData.storePartData(document);
        if (modified)
            autosaved = writeAutosave(document, autosave);
        writeRenderedSubtitle(document);
    }
    ui->playerWrapWidget->player()->setSubtitleFile(renderedSubtitlePath());
    // A copy that could not be written is tried again at the next tick.
    bufferDirty = !autosaved;
}

// Logged once per file, not once per tick.
bool ManualTimeProofreadWidget::writeAutosave(const SubCtx::SubtitleData& document,
                                              const QString& path)
{
    if (projectManage->writeFile(document, path, false)) {
        if (failedAutosave == path)
            failedAutosave.clear();
        return true;
    }
    if (failedAutosave != path)
        qWarning().noquote() << QStringLiteral("Manual timing: the autosave copy %1 could not be "
                                               "written")
                                    .arg(path);
    failedAutosave = path;
    return false;
}

void ManualTimeProofreadWidget::on_exportButton_clicked()
{
    onExportSrtClicked();
}

void ManualTimeProofreadWidget::onExportSrtClicked()
{
    SubtitleExportDialog dialog(&projectData, ui->subtitleTable->subtitleModel(), videoFile,
                                subtitleFile, this);
    dialog.initFormatCombo();
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    if (!dialog.isExported()) {
        information(tr("Export Failed!"));
        return;
    }
    showMessage(tr("Export completed."));
    Common::showInExplorer(dialog.exportedFilePath());
}
