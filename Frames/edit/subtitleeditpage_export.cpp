// Exporting the open document: text and XML subtitles, graphic subtitles, one file per language.

#include "Frames/edit/subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/edit/editpagewindow.h"
#include "Frames/ocr/exportgraphicdialog.h"
#include "Frames/filetools/exportmultilangsdialog.h"
#include "Frames/filetools/subtitleexportdialog.h"
#include "core/common_files.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableview.h"
#include "ui_subtitleeditpage.h"

#include <QAction>
#include <QDir>
#include <QFileInfo>

// Started from the export menu only: the action's text tells the XML sequences apart.
void SubtitleEditPage::onExportSrtClicked()
{
    // sender() names the action only while its signal runs this slot; called any other way it
    // gives null and nothing is exported.
    auto* action = qobject_cast<QAction*>(sender());
    if (!action)
        return;
    // The menu entry must carry the same translated string; a label worded otherwise would fall
    // through to the plain formats.
    exportSubtitle(action->text() == tr("Export XML subtitle"));
}

void SubtitleEditPage::exportSubtitle(bool xmlSequence)
{
    storeTableIntoPart();
    SubtitleExportDialog dialog(&m_projectData, ui->subtitleTable->subtitleModel(), m_currentVideo,
                                m_currentFile, this);
    if (xmlSequence)
        dialog.initXmlSequenceFormats();
    else
        dialog.initFormatCombo();
    if (m_host->execDialog(&dialog) != QDialog::Accepted)
        return;
    // Accepted alone is not taken as success, so isExported() is asked too. The dialog's own
    // failure text goes first; the message with the disk-full note stands in when there is none.
    if (!dialog.isExported()) {
        m_host->inform(dialog.failureText().isEmpty() ? Common::withDiskFullNote(tr("Export Failed!"))
                                                      : dialog.failureText(),
                       this);
        return;
    }
    showMessage(tr("Export completed."));
    Common::showInExplorer(dialog.exportedFilePath());
}

void SubtitleEditPage::storeTableIntoPart()
{
    // The table holds the part being edited, so a project with several parts gets those lines back
    // before an export dialog reads m_projectData.
    if (hasMultipleParts())
        m_projectData.storePartData(ui->subtitleTable->subtitleData());
}

void SubtitleEditPage::onExportGraphicClicked()
{
    // Kind 0 goes through the conversion first. The kind is read again afterwards because the
    // conversion may have left it at 0, and then no dialog opens.
    if (ui->subtitleTable->subtitleModel()->documentKind() == 0)
        on_convertInnerSubTypeButton_clicked();
    if (ui->subtitleTable->subtitleModel()->documentKind() == 0)
        return;
    storeTableIntoPart();
    // On the heap, unlike the other two dialogs here, so that it can outlive this method until the
    // event loop deletes it.
    auto* dialog = new ExportGraphicDialog(&m_projectData, ui->subtitleTable->subtitleModel(),
                                           m_currentVideo, m_currentFile, this);
    if (m_window)
        m_window->connectPgsExport(dialog);
    m_host->execDialog(dialog);
    // The worker may still answer the dialog's last request.
    dialog->deleteLater();
}

void SubtitleEditPage::onExportMultiSubtitle()
{
    storeTableIntoPart();
    ExportMultiLangsDialog dialog(&m_projectData, ui->subtitleTable->subtitleModel(), this);
    const auto folderOf = [](const QString& path) {
        return path.isEmpty() ? QString() : QDir::toNativeSeparators(QFileInfo(path).absolutePath());
    };
    const auto nameOf = [](const QString& name) { return name.isEmpty() ? tr("untitled") : name; };
    const QString taskName = m_projectData.taskName();
    // For a subtitle file show.en.srt the name is show.en, since completeBaseName() drops the last
    // suffix alone. A task name, if set, takes its place.
    dialog.setPaths(folderOf(m_currentVideo), nameOf(QFileInfo(m_currentVideo).completeBaseName()),
                    folderOf(m_currentFile),
                    nameOf(taskName.isEmpty() ? QFileInfo(m_currentFile).completeBaseName() : taskName));
    if (m_host->execDialog(&dialog) == QDialog::Accepted && !dialog.exportedFiles().isEmpty())
        Common::showInExplorer(dialog.outputDir());
}
