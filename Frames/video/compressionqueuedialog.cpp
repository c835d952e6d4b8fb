/*
 * Shows the compression queue as a table and gathers the encode settings that its tasks share.
 * Table row n stands for entry n of the task list, so adding, removing and clearing change both
 * together, and an edited task is written to the list first and then redrawn with refreshRow. The
 * settings handlers keep dependent widgets consistent and store watermark, extra arguments and
 * volume in templateParams, and the subtitle style in srtMeta. Removing, clearing and the
 * set-for-all actions are refused during a run.
 */
#include "Frames/video/compressionqueuedialog.h"
#include "ui_compressionqueuedialog.h"

#include "Frames/linedialogs/srtstyleeditdialog.h"
#include "Frames/video/adsettingdialog.h"
#include "Frames/video/compressionparamsdialog.h"
#include "Frames/video/watermarkdialog.h"
#include "core/common_files.h"
#include "core/common_style.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "widgets/common_filechooser.h"
#include "widgets/messagewidget.h"

#include <QCloseEvent>
#include <QDir>
#include <QFileInfo>
#include <QInputDialog>
#include <QListView>
#include <QMenu>
#include <QTimer>

namespace {

// The header labels, the column widths and the texts array in refreshRow follow this order and
// have to change with it.
enum Column { StateColumn, VideoColumn, SubtitleColumn, CutColumn, OutputColumn, ColumnCount };

// Indexed by TaskState, so the order must match that enum. The macro only marks the texts for
// translation; refreshRowState looks them up with tr when it shows them, which needs the context
// to be the class name.
const char* const stateTexts[] = {QT_TRANSLATE_NOOP("CompressionQueueDialog", "Ready"),
                                  QT_TRANSLATE_NOOP("CompressionQueueDialog", "Compressing"),
                                  QT_TRANSLATE_NOOP("CompressionQueueDialog", "Completed"),
                                  QT_TRANSLATE_NOOP("CompressionQueueDialog", "Error"),
                                  QT_TRANSLATE_NOOP("CompressionQueueDialog", "Stopped")};

// The subtitle style a new dialog starts with. Numbers and yes/no switches are stored as strings
// too, so code that adds a key should keep to that form.
QVariantMap defaultSrtMeta()
{
    return {{"sub-font", Common::defaultFontName()},
            {"sub-font-size", "45"},
            {"sub-bold", "no"},
            {"sub-italic", "no"},
            {"sub-color", "#FFFFFF"},
            {"sub-border-size", "3"},
            {"sub-border-color", "#000000"},
            {"sub-shadow-offset", "0"},
            {"sub-shadow-color", "#000000"},
            {"sub-align-x", "center"},
            {"sub-align-y", "bottom"},
            {"sub-spacing", "0"},
            {"sub-margin-x", "25"},
            {"sub-margin-y", "22"}};
}

} // namespace

CompressionQueueDialog::CompressionQueueDialog(QWidget* parent) : QDialog(parent), ui(new Ui::CompressionQueueDialog)
{
    ui->setupUi(this);
    setWindowFlags(Qt::Dialog | Qt::WindowMinimizeButtonHint | Qt::WindowMaximizeButtonHint
                   | Qt::WindowCloseButtonHint);
    setAcceptDrops(true);
    // Translated once here; showExistsMessage puts the file name in place of %1.
    existsText = tr("File \"%1\" already exists!");

    ui->taskTable->setColumnCount(ColumnCount);
    ui->taskTable->setHorizontalHeaderLabels({tr("State"), tr("Video"), tr("Subtitle"), tr("Cut"), tr("Output")});
    const int widths[] = {340, 215, 215, 180, 215};
    for (int column = 0; column < ColumnCount; ++column)
        ui->taskTable->setColumnWidth(column, widths[column]);
    ui->crfSpin->setEnabled(false);
    ui->watermarkButton->setEnabled(false);

    setWorkCount(1);
    // The template needs one watermark entry from the start, because on_watermarkButton_clicked
    // takes first(), which is not allowed on an empty list.
    templateParams.watermarks.append(FFmpegContext::WatermarkParams());
    adSettingDialog = new AdSettingDialog(this);
    buildSetForAllMenu();

    ui->audioNormalizeSpin->setEnabled(false);
    // Set before the signal is connected, so this initial value does not run updateVolume.
    ui->audioNormalizeSpin->setValue(100);
    ui->audioNormalizeQuestionButton->setTip(tr("Audio normalize, the range is 0-100."));
    connect(ui->audioNormalizeSpin, qOverload<int>(&QSpinBox::valueChanged), this, &CompressionQueueDialog::updateVolume);

    ui->videoCodecCombo->setView(new QListView(ui->videoCodecCombo));
    // The id is stored as item data beside the translated name, so a choice can be identified
    // whatever the display language.
    for (int id : {0, 1})
        ui->videoCodecCombo->addItem(qApp->translate("FFmpeg", FFmpegContext::videoCodec(id).second.toUtf8()), id);
    // The defaults go in ahead of loadSettings, so they cannot overwrite anything it restores.
    srtMeta = defaultSrtMeta();
    loadSettings();

    setSummaryHidden(true);
    for (QLabel* label : {ui->totalLabel, ui->finishedLabel, ui->failedLabel})
        label->setText(QStringLiteral("0"));
    ui->line->setStyleSheet(QStringLiteral("#line{background-color:rgb(255, 255, 255);}"));
    ui->line_2->setStyleSheet(QStringLiteral("#line_2{background-color:rgb(255, 255, 255);}"));
}

CompressionQueueDialog::~CompressionQueueDialog()
{
    // Saved while the form still exists; after the delete its widget pointers are no longer
    // usable.
    saveSettings();
    delete ui;
}

void CompressionQueueDialog::closeEvent(QCloseEvent* event)
{
    // Closing normally only hides a dialog, and the destructor may run much later, so the settings
    // are saved at this point as well.
    saveSettings();
    QDialog::closeEvent(event);
}

// --- table and log ---------------------------------------------------------------------------

void CompressionQueueDialog::appendTask(const Task& task)
{
    // The list grows before the row is filled, because refreshRow ignores rows beyond the list.
    // With three tasks queued, the new row is 3 and is accepted only once the list holds four.
    tasks.append(task);
    const int row = ui->taskTable->rowCount();
    ui->taskTable->insertRow(row);
    // refreshRow writes only into items that exist, so each cell gets one first.
    for (int column = 0; column < ColumnCount; ++column)
        ui->taskTable->setItem(row, column, new QTableWidgetItem);
    refreshRow(row);
}

// Redraws a row from its task; call it after any change to the task's parameters. It also rewrites
// the state cell, which drops a progress text shown there.
void CompressionQueueDialog::refreshRow(int row)
{
    if (row < 0 || row >= tasks.size())
        return;
    refreshRowState(row);
    const FFmpegContext::Params& params = tasks.at(row).params;
    // value(0) gives a pair of empty strings when the task has no inputs, so the cells are simply
    // blank.
    const QPair<QString, QString> input = params.inputs.value(0);
    const QString texts[] = {input.first, input.second, FFmpegContext::rangesToString(params.ranges), params.output};
    for (int column = VideoColumn; column < ColumnCount; ++column) {
        // The array starts at the video column: CutColumn is 3 and VideoColumn 1, so the cut cell
        // takes entry 2, the ranges.
        if (QTableWidgetItem* item = ui->taskTable->item(row, column))
            item->setText(texts[column - VideoColumn]);
    }
    // Only this row's texts changed, so only its height can.
    ui->taskTable->resizeRowToContents(row);
    ui->totalLabel->setText(QString::number(ui->taskTable->rowCount()));
    if (ui->taskTable->rowCount() == 0)
        setSummaryHidden(true);
}

void CompressionQueueDialog::refreshRowState(int row)
{
    QTableWidgetItem* item = ui->taskTable->item(row, StateColumn);
    // A row outside the list gets -1, which fails the range check below and leaves the cell alone
    // instead of reading past stateTexts.
    const int state = row >= 0 && row < tasks.size() ? tasks.at(row).state : -1;
    if (item && state >= Ready && state <= Stopped)
        item->setText(tr(stateTexts[state]));
}

void CompressionQueueDialog::setRowProgressText(int row, const QString& text)
{
    // Only the cell changes, not the task's state; the next refreshRowState puts the state's name
    // back.
    if (QTableWidgetItem* item = ui->taskTable->item(row, StateColumn))
        item->setText(text);
}

void CompressionQueueDialog::setSummaryHidden(bool hidden)
{
    for (QWidget* widget : {static_cast<QWidget*>(ui->label_3), static_cast<QWidget*>(ui->totalLabel),
                            static_cast<QWidget*>(ui->line), static_cast<QWidget*>(ui->label),
                            static_cast<QWidget*>(ui->finishedLabel), static_cast<QWidget*>(ui->line_2),
                            static_cast<QWidget*>(ui->label_2), static_cast<QWidget*>(ui->failedLabel)})
        widget->setHidden(hidden);
}

void CompressionQueueDialog::appendOutput(const QString& text, const QColor& colour)
{
    // An invalid colour, which is the default argument, means the text keeps the current colour.
    if (colour.isValid())
        ui->outputInfoEdit->setTextColor(colour);
    ui->outputInfoEdit->append(text);
    ui->outputInfoEdit->moveCursor(QTextCursor::End);
    // Moving the cursor picks up the format of the text just added, so the grey is restored after
    // the move. Otherwise a later message without a colour would inherit this one's.
    ui->outputInfoEdit->setTextColor(QColor(QStringLiteral("#989898")));
}

bool CompressionQueueDialog::hasVideo(const QString& path) const
{
    // Upper and lower case are treated as equal, but the paths are otherwise compared as they
    // stand, so callers should pass the same separators the tasks hold.
    for (const Task& task : tasks) {
        if (task.params.inputs.value(0).first.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

bool CompressionQueueDialog::hasSubtitle(const QString& path) const
{
    // Compared like hasVideo. An empty path would match any task that has no subtitle, so ask only
    // about a real one.
    for (const Task& task : tasks) {
        if (task.params.inputs.value(0).second.compare(path, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

void CompressionQueueDialog::showToast(const QString& text)
{
    Common::showMessage(this, text, QSize(200, 80), 3000);
}

void CompressionQueueDialog::showExistsMessage(const QString& path)
{
    showToast(existsText.arg(QFileInfo(path).fileName()));
}

// --- task editing ----------------------------------------------------------------------------

void CompressionQueueDialog::on_addTaskButton_clicked()
{
    CompressionParamsDialog dialog(this, this);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    Task task;
    task.params = dialog.params();
    const QString video = task.params.inputs.value(0).first;
    const QString subtitle = task.params.inputs.value(0).second;
    // With one file given, the add function looks for its partner, and its false result means that
    // file is queued already. With both given nothing is paired, and only the video is checked for
    // a duplicate before the task is appended as entered.
    if (!video.isEmpty() && subtitle.isEmpty()) {
        if (!addVideoFile(video, task))
            showExistsMessage(video);
    } else if (video.isEmpty() && !subtitle.isEmpty()) {
        if (!addSubtitleFile(subtitle, task))
            showExistsMessage(subtitle);
    } else if (hasVideo(video)) {
        showExistsMessage(video);
    } else {
        appendTask(task);
    }
}

void CompressionQueueDialog::on_modifyTaskButton_clicked()
{
    const int row = ui->taskTable->currentRow();
    // Only the task being compressed is locked; the others can be edited even during a run.
    if (row < 0 || row >= tasks.size() || tasks.at(row).state == Compressing)
        return;
    CompressionParamsDialog dialog(this);
    dialog.setParams(tasks.at(row).params);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // Just the parameters are replaced, so the task keeps its state: a completed one stays
    // completed.
    tasks[row].params = dialog.params();
    refreshRow(row);
}

void CompressionQueueDialog::on_taskTable_itemDoubleClicked(QTableWidgetItem*)
{
    // The double click has already made the clicked row current, so the item itself is not needed.
    on_modifyTaskButton_clicked();
}

void CompressionQueueDialog::on_removeTaskButton_clicked()
{
    // Rows and tasks are addressed by number, and a removal renumbers all that follow.
    if (isRunning()) {
        Common::informationBox(tr("The task is in progress.Please stop the task before removing it!"), tr("OK"), this);
        return;
    }
    if (!Common::questionBox(tr("Want to remove the task?"), this))
        return;
    QList<int> rows;
    // The row numbers are copied out before anything is removed, since removing rows changes the
    // selection being read.
    for (const QModelIndex& index : ui->taskTable->selectionModel()->selectedRows())
        rows << index.row();
    // Ascending order makes the offset work: each removal moves the later rows up by one. With
    // rows 1 and 3 selected, row 1 goes first, and the old row 3 is then removed as 3 - 1 = 2.
    std::sort(rows.begin(), rows.end());
    int removed = 0;
    for (int row : qAsConst(rows)) {
        ui->taskTable->removeRow(row - removed);
        tasks.removeAt(row - removed);
        ++removed;
    }
    ui->totalLabel->setText(QString::number(ui->taskTable->rowCount()));
    if (tasks.isEmpty())
        setSummaryHidden(true);
}

void CompressionQueueDialog::on_clearTasksButton_clicked()
{
    if (isRunning()) {
        Common::informationBox(tr("The task is in progress.Please stop the task before clearing it!"), tr("OK"), this);
        return;
    }
    if (!Common::questionBox(tr("Want to clear?"), this))
        return;
    tasks.clear();
    ui->taskTable->setRowCount(0);
    // Clearing resets the finished and failed counts too, whereas removing single tasks updates
    // only the total.
    for (QLabel* label : {ui->totalLabel, ui->finishedLabel, ui->failedLabel})
        label->setText(QStringLiteral("0"));
    setSummaryHidden(true);
}

void CompressionQueueDialog::buildSetForAllMenu()
{
    // setMenu does not take ownership, so the button is made the menu's parent and deletes it.
    auto* menu = new QMenu(ui->setForAllButton);
    menu->addAction(tr("Set video file"), this, &CompressionQueueDialog::setVideoForAll);
    menu->addAction(tr("Set subtitle file"), this, &CompressionQueueDialog::setSubtitleForAll);
    menu->addAction(tr("Set output path"), this, &CompressionQueueDialog::setOutputFolderForAll);
    menu->addAction(tr("Set time range"), this, &CompressionQueueDialog::setTimeRangeForAll);
    ui->setForAllButton->setMenu(menu);
}

// True means the action was refused and the user told, so the caller must return at once.
bool CompressionQueueDialog::refuseWhileRunning()
{
    if (!isRunning())
        return false;
    showToast(tr("The work is still running!"));
    return true;
}

void CompressionQueueDialog::setVideoForAll()
{
    if (refuseWhileRunning())
        return;
    const QString path = Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("VideoFileFilter"));
    if (path.isEmpty())
        return;
    // Every task gets the same video, whatever its state. Subtitle, ranges and output stay as they
    // were, and the duplicate check made when adding a task is not applied.
    for (int row = 0; row < tasks.size(); ++row) {
        FFmpegContext::Params& params = tasks[row].params;
        // first() needs an element, so a task without inputs gets an empty pair to write into.
        if (params.inputs.isEmpty())
            params.inputs.append(QPair<QString, QString>());
        params.inputs.first().first = Common::nativeCleanPath(path);
        refreshRow(row);
    }
}

void CompressionQueueDialog::setSubtitleForAll()
{
    if (refuseWhileRunning())
        return;
    const QString path =
        Common::getOpenFileName(this, QString(), QString(), Common::fileFilter("SrtAssZvumlFileFilter"));
    if (path.isEmpty())
        return;
    for (int row = 0; row < tasks.size(); ++row) {
        FFmpegContext::Params& params = tasks[row].params;
        // As for the video: an empty pair is added where needed, and the video half stays
        // untouched.
        if (params.inputs.isEmpty())
            params.inputs.append(QPair<QString, QString>());
        params.inputs.first().second = Common::nativeCleanPath(path);
        refreshRow(row);
    }
}

void CompressionQueueDialog::setOutputFolderForAll()
{
    if (refuseWhileRunning())
        return;
    const QString folder = Common::getExistingDirectory(this);
    if (folder.isEmpty())
        return;
    for (int row = 0; row < tasks.size(); ++row) {
        FFmpegContext::Params& params = tasks[row].params;
        // Only the folder is exchanged and each task keeps its file name: an output "a/x.mp4"
        // moved to folder "b" ends in "/x.mp4" under "b".
        params.output = Common::nativeCleanPath(folder) + QLatin1Char('/') + QFileInfo(params.output).fileName();
        refreshRow(row);
    }
}

void CompressionQueueDialog::setTimeRangeForAll()
{
    if (refuseWhileRunning())
        return;
    CompressionParamsDialog dialog(this, this);
    // The first task's ranges serve as the starting text. With an empty queue the dialog opens
    // blank and there is nothing to apply the result to.
    if (!tasks.isEmpty())
        dialog.setParams(tasks.first().params);
    dialog.showTimeRangeOnly();
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // The dialog returns a full record, including the hidden video, subtitle and output of the
    // first task, so only the ranges may be copied to the others.
    const QList<FFmpegContext::Range> ranges = dialog.params().ranges;
    for (int row = 0; row < tasks.size(); ++row) {
        tasks[row].params.ranges = ranges;
        refreshRow(row);
    }
}

// --- settings widgets ------------------------------------------------------------------------

void CompressionQueueDialog::on_modeButtonGroup_buttonToggled(QAbstractButton* button, bool checked)
{
    // Switching modes toggles two buttons, one off and one on. Reacting to crfRadio alone handles
    // each switch once, with its checked value telling the direction.
    if (button != ui->crfRadio)
        return;
    ui->crfSpin->setEnabled(checked);
    ui->bitRateGroup->setEnabled(!checked);
    ui->keepBitrateCheck->setChecked(checked);
    // setChecked emits toggled only on a change. If keepBitrateCheck was ticked already, its
    // handler does not run, so the bit rates are cleared here as well.
    if (checked) {
        ui->videoBitrateEdit->clear();
        ui->audioBitrateEdit->clear();
    }
}

void CompressionQueueDialog::on_keepBitrateCheck_toggled(bool checked)
{
    ui->videoBitrateEdit->setEnabled(!checked);
    ui->audioBitrateEdit->setEnabled(!checked);
    // The fields are emptied, not just disabled, so no old bit rate remains in them while the box
    // is ticked.
    if (checked) {
        ui->videoBitrateEdit->clear();
        ui->audioBitrateEdit->clear();
    }
}

void CompressionQueueDialog::on_keepResolutionCheck_toggled(bool checked)
{
    ui->videoWidthEdit->setEnabled(!checked);
    ui->videoHeightEdit->setEnabled(!checked);
    // Same rule as for the bit rates: no old size stays behind in a disabled field.
    if (checked) {
        ui->videoWidthEdit->clear();
        ui->videoHeightEdit->clear();
    }
}

void CompressionQueueDialog::on_watermarkCheck_toggled(bool checked)
{
    ui->watermarkButton->setEnabled(checked);
    // The zero timer opens the modal dialog from the event loop, after the check box has finished
    // handling its click. That dialog's handler may untick the box again.
    if (checked)
        QTimer::singleShot(0, this, &CompressionQueueDialog::on_watermarkButton_clicked);
}

void CompressionQueueDialog::on_watermarkButton_clicked()
{
    FFmpegContext::WatermarkParams& watermark = templateParams.watermarks.first();
    WatermarkDialog dialog(this);
    // Parameters are loaded only if the watermark is enabled; otherwise the dialog opens with its
    // own initial values.
    if (watermark.enabled)
        dialog.setWatermarkParams(watermark);
    if (Common::execDialog(&dialog) == QDialog::Accepted)
        watermark = dialog.watermarkParams();
    // Without the blocker, setChecked would run on_watermarkCheck_toggled, which asks for this
    // dialog again on a tick. The button is therefore enabled or disabled by hand below.
    const QSignalBlocker blocker(ui->watermarkCheck);
    // This is worked out after a cancel too: the box stays ticked only while the stored picture is
    // an existing file, so ticking it and cancelling without a picture unticks it.
    const bool hasPicture = !watermark.picture.isEmpty() && QFileInfo(watermark.picture).isFile();
    ui->watermarkCheck->setChecked(hasPicture);
    ui->watermarkButton->setEnabled(hasPicture);
}

void CompressionQueueDialog::on_extraArgsButton_clicked()
{
    QInputDialog dialog(this);
    dialog.setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    dialog.setInputMode(QInputDialog::TextInput);
    dialog.setOption(QInputDialog::UsePlainTextEditForTextInput);
    dialog.setWindowTitle(tr("Extra args"));
    dialog.setTextValue(templateParams.extraArgs.join(QLatin1Char(' ')));
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return;
    // Arguments are separated at spaces alone and quotes have no meaning: "-preset slow" becomes
    // two items.
    const QStringList items = dialog.textValue().split(QLatin1Char(' '));
    // Splitting an empty text yields one empty string, which would count as an argument, so that
    // case is turned into an empty list.
    templateParams.extraArgs = items == QStringList{QString()} ? QStringList() : items;
}

void CompressionQueueDialog::on_useAvsCheck_toggled(bool checked)
{
    // Works in one direction: unticking clears adCheck, whose own handler then disables adButton,
    // while ticking leaves adCheck as it is.
    if (!checked)
        ui->adCheck->setChecked(false);
}

void CompressionQueueDialog::on_adCheck_toggled(bool checked)
{
    // The direct route carries the advertisement too, so it no longer forces the AviSynth route.
    ui->adButton->setEnabled(checked);
}

void CompressionQueueDialog::on_adButton_clicked()
{
    // The one dialog made in the constructor is shown again each time, without blocking the queue
    // window.
    adSettingDialog->show();
}

void CompressionQueueDialog::on_srtStyleButton_clicked()
{
    SrtStyleEditDialog dialog(srtMeta, this);
    // Accepting replaces the whole style record, not single keys.
    if (Common::execDialog(&dialog) == QDialog::Accepted)
        srtMeta = dialog.srtMeta();
}

void CompressionQueueDialog::on_audioNormalizeCheck_toggled(bool checked)
{
    ui->audioNormalizeSpin->setEnabled(checked);
    // Enabling the spin box does not emit valueChanged, so the volume has to be updated
    // explicitly.
    updateVolume();
}

void CompressionQueueDialog::updateVolume()
{
    // -1 stands for no normalizing and lies outside the 0-100 range, so 0 remains a real setting.
    // With the spin box at 80, a ticked box stores 80 and an unticked one -1, while the spin box
    // goes on showing 80.
    templateParams.volume = ui->audioNormalizeCheck->isChecked() ? ui->audioNormalizeSpin->value() : -1;
}
