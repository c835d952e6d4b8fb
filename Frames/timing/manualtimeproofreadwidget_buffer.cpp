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

// The GUI thread only takes a snapshot of the rows; a tick during a write waits for the next.
void ManualTimeProofreadWidget::onBufferSubTimeout()
{
    if (subtitleFile.isEmpty() || !bufferDirty || bufferWriter->isBusy())
        return;
    AutoSaveWriter::Job job;
    job.lines = ui->subtitleTable->subtitleModel()->lineSnapshot();
    if (projectData.taskId != -1 || projectData.partCount() > 0) {
        job.parts = projectData.parts();
        job.mergeParts = projectData.taskId != -1 || projectData.partCount() > 1;
    }
    job.writeCopy = modified;
    job.path = subtitleFile + ProjectManage::kAutoSaveSuffix;
    job.stage = projectManage->projectStage();
    job.languages = GlobalSettings::instance()->translationProperty;
    job.alsoWrite = [aspect = sampleAspect, languages = job.languages,
                     path = renderedSubtitlePath()](const SubCtx::SubtitleData& allLines) {
        return writeRenderedText(path, renderText(allLines, aspect, languages));
    };
    // An edit made while the copies are written marks them stale again.
    bufferDirty = false;
    bufferWriter->post(std::move(job));
}

void ManualTimeProofreadWidget::onBufferWritten(const AutoSaveWriter::Done& done)
{
    AutoSaveWriter::storeWrittenPart(projectData, done.part, done.job.parts);
    if (done.job.writeCopy) {
        // Logged once per file, not once per tick; the next tick tries again.
        if (done.written) {
            failedAutosave.clear();
        } else {
            if (failedAutosave != done.job.path)
                qWarning().noquote()
                    << QStringLiteral("Manual timing: the autosave copy %1 could not be written")
                           .arg(done.job.path);
            failedAutosave = done.job.path;
            bufferDirty = true;
        }
    }
    reportRenderedWrite(done.alsoWritten);
    ui->playerWrapWidget->player()->setSubtitleFile(renderedSubtitlePath());
}

// A copy finishing behind a save or a close would outlive the project it was made from.
void ManualTimeProofreadWidget::waitForBufferWrite()
{
    bufferWriter->waitForWrite();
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
        information(dialog.failureText().isEmpty() ? Common::withDiskFullNote(tr("Export Failed!"))
                                                   : dialog.failureText());
        return;
    }
    showMessage(tr("Export completed."));
    Common::showInExplorer(dialog.exportedFilePath());
}
