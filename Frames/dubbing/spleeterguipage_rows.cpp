/*
 * Drives two tables of waveform rows: an input table of tracks and an output table whose checked
 * rows feed the final mix. A row reaches the output table by drag, matched by tag, and an input
 * track can be patched with a time range taken from another row. Focus and range selection are
 * separate state: whole-track playback follows the focused row, while range playback and
 * replacement follow the selection. Both tables share one ffplay preview, so the playing table and
 * row are remembered to place the play cursor and to decide which stop button applies. Replacing
 * and mixing disable the controls while they work.
 */
#include "Frames/dubbing/spleeterguipage.h"
#include "ui_spleeterguipage.h"

#include "core/common_files.h"
#include "core/common_paths.h"
#include "media/mediatool.h"
#include "media/spleeterhelper.h"
#include "media/videopreview.h"
#include "project/subtitlemakehelper.h"
#include "timeline/audioaxisitemwidget.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QScrollBar>
#include <QSignalBlocker>
#include <QTime>
#include <QWheelEvent>

#include <memory>

namespace {
constexpr float zoomStep = 10.0f;

// Valid for 0 to 86,399,999 ms, since QTime covers a single day; outside that the time is invalid
// and the string empty. For example, 61500 gives 00:01:01.500.
QString clockTime(int ms)
{
    return QTime::fromMSecsSinceStartOfDay(ms).toString(QStringLiteral("hh:mm:ss.zzz"));
}

void inform(const QString& text)
{
    Common::execMessageBox(Common::informationRequest(text, QObject::tr("OK")));
}
} // namespace

// Focus and dragging

void SpleeterGuiPage::setFocusRow(QTableWidget* table, int row)
{
    // Passing -1 matches no index, so it clears the focus everywhere and puts each row in
    // range-select mode. Otherwise the given row gets the focus and is the one row taken out of
    // that mode.
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* item = rowItem(table, i);
        if (!item)
            continue;
        item->setShowFocus(i == row);
        item->waveformWidget()->setRangeSelectMode(i != row);
    }
}

// Setting focus through setFocusRow leaves at most one focused row, so the first hit is the
// answer. The play handlers and inputDragCheck read -1 as no focus.
int SpleeterGuiPage::focusedRow(QTableWidget* table) const
{
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* item = rowItem(table, i);
        if (item && item->showFocus())
            return i;
    }
    return -1;
}

void SpleeterGuiPage::onCellPressed(QTableWidget* table, int row)
{
    // A press on the row that already has the focus must leave it alone, or starting to drag that
    // row would first drop its focus and, through inputDragCheck, turn dragging off.
    AudioWaveformItemWidget* item = rowItem(table, row);
    if (item && item->showFocus())
        return;
    setFocusRow(table, -1);
    if (table == ui->inputTableWidget)
        inputDragCheck();
}

void SpleeterGuiPage::onFocusChanged(QWidget* old, QWidget* now)
{
    // The play and stop buttons take the keyboard focus when clicked. They are exempt because
    // on_playPauseButton_clicked looks up the focused row afterwards, and clearing it here would
    // leave nothing to play. Each table exempts its own three buttons, so clicking the other
    // table's buttons does clear the focus.
    if (old == ui->inputTableWidget && now != ui->playPauseButton && now != ui->playRangeButton
        && now != ui->stopButton) {
        setFocusRow(ui->inputTableWidget, -1);
        inputDragCheck();
    } else if (old == ui->outputTableWidget && now != ui->playPauseButton2 && now != ui->playRangeButton2
               && now != ui->stopButton2) {
        setFocusRow(ui->outputTableWidget, -1);
    }
}

void SpleeterGuiPage::inputDragCheck()
{
    const int focused = focusedRow(ui->inputTableWidget);
    // Row 0 stays undraggable even when focused, and so does the table when nothing is focused
    // (-1). This has to be called after each focus change in the input table, as the flag is not
    // derived on demand.
    ui->inputTableWidget->setDragEnabled(focused >= 1);
}

void SpleeterGuiPage::dropInputWave(int row, int)
{
    // The destination is chosen by tag, not by where the drop landed: the first output row with
    // the dragged row's tag receives the waveform. If no tag matches, nothing changes.
    AudioWaveformItemWidget* dragged = rowItem(ui->inputTableWidget, row);
    if (!dragged)
        return;
    QTableWidget* table = ui->outputTableWidget;
    AudioWaveformItemWidget* target = nullptr;
    for (int i = 0; i < table->rowCount() && !target; ++i) {
        AudioWaveformItemWidget* output = rowItem(table, i);
        if (output && output->tag() == dragged->tag())
            target = output;
    }
    if (!target)
        return;
    // Mixing skips unchecked rows, so a freshly dropped track is checked to take part at once.
    target->setChecked(true);
    AudioWaveformWidget* waveform = target->waveformWidget();
    waveform->replaceRenderer(dragged->waveformWidget()->renderer());
    target->updateFileLabel();
    // The output table can be zoomed to a different scale than the input table, so the row takes
    // the scale of the table it now sits in.
    target->setHScale(tableHScale(table));
    const int duration = dragged->axisDuration();
    waveform->setMediaDuration(duration);
    waveform->setRangeSelectMode(true);
    target->update();
    // Runs last, once the row holds its new waveform and duration, to pass that duration on to the
    // table.
    syncDurations(table, duration);
}

// Versions

void SpleeterGuiPage::toppingInputStandby()
{
    QTableWidget* table = ui->inputTableWidget;
    AudioWaveformItemWidget* standby = nullptr;
    // The row is found through sender(), so this works only as a slot invoked by a row's signal.
    // The search starts at 1, which means row 0 can never be the standby.
    for (int i = 1; i < table->rowCount() && !standby; ++i) {
        if (rowItem(table, i) == sender())
            standby = rowItem(table, i);
    }
    if (!standby || standby->trackType() != AudioWaveformItemWidget::Standby)
        return;
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* main = rowItem(table, i);
        // A standby row's tag holds the track type of the main row it stands in for. A standby
        // with tag 2, for instance, swaps with the first row whose trackType is 2.
        if (main && main->trackType() == standby->tag()) {
            main->swapWith(standby);
            return;
        }
    }
}

void SpleeterGuiPage::saveWave()
{
    // The row to save is the one that emitted the signal; a direct call has no such sender and
    // returns here.
    auto* row = qobject_cast<AudioWaveformItemWidget*>(sender());
    if (!row)
        return;
    const QString file = row->waveformWidget()->sourceFile();
    if (file.isEmpty())
        return;
    // The current file path is offered as the default name. An empty result means that no target
    // was chosen, which ends the save without a message.
    const QString target = Common::getSaveFileName(this, QString(), file, Common::fileFilter("FlacFileFilter"));
    if (target.isEmpty())
        return;
    // QFile::copy never replaces an existing file.
    if (!QFile::copy(file, target))
        setInputNotify(false, tr("Save failure"));
}

// Range replacement

void SpleeterGuiPage::on_replaceSelectedButton_clicked()
{
    QTableWidget* table = ui->inputTableWidget;
    // The selection picks the source row, while currentKind() picks the target row further down.
    // With no selection there is no source row, and the method ends before touching the controls.
    const SelectedRange range = findSelectedRange(table);
    AudioWaveformItemWidget* source = rowItem(table, range.row);
    if (!source)
        return;
    // Audio may be taken only from a standby row or the sound track; a selection on another type
    // of row is ignored.
    if (source->trackType() != AudioWaveformItemWidget::Standby
        && source->trackType() != AudioWaveformItemWidget::SoundTrack)
        return;
    const QString sourceFile = source->waveformWidget()->sourceFile();
    const int kind = currentKind();
    AudioWaveformItemWidget* target = nullptr;
    for (int i = 0; i < table->rowCount() && !target; ++i) {
        AudioWaveformItemWidget* row = rowItem(table, i);
        if (row && row->trackType() == kind)
            target = row;
    }
    if (!target)
        return;
    AudioWaveformWidget* targetWave = target->waveformWidget();
    const QString targetFile = targetWave->sourceFile();
    setControlsEnabled(false);
    setInputNotify(true, tr("Replacing sound ..."));
    {
        // Mirrors the selection onto the target so that the user sees which part is being
        // replaced. Signals are blocked so that this does not look like a selection made by the
        // user.
        const QSignalBlocker blocker(targetWave);
        targetWave->setSelectedPixelRange(source->waveformWidget()->selectedPixelRange());
    }
    targetWave->update();
    // The shorter of the two lengths is used, so the duration fits both files. With a source of
    // 180000 ms and a target of 179500 ms, it is 179500.
    const int duration = std::min(source->waveformWidget()->mediaDuration(), targetWave->mediaDuration());
    const QString result = SpleeterHelper::replaceAudioRange(range.start, range.end, duration, targetFile, sourceFile);
    {
        // The mirrored selection goes away whether or not the replacement worked; otherwise
        // findSelectedRange could pick up the target row next time. The blocker must end with this
        // scope, because a blocked targetWave could not emit waveformCreated later and the
        // controls would stay disabled.
        const QSignalBlocker blocker(targetWave);
        targetWave->setSelectedPixelRange({0, 0});
    }
    if (result.isEmpty()) {
        targetWave->update();
        setInputNotify(false, tr("Replace failure"));
        setControlsEnabled(true);
        return;
    }
    // The next replacement measures the patched file, so the controls wait for its waveform.
    auto reloaded = std::make_shared<QMetaObject::Connection>();
    *reloaded = connect(targetWave, &AudioWaveformWidget::waveformCreated, this, [this, reloaded] {
        // The handler removes its own connection, so it serves one reload and does not enable the
        // controls on later ones. The handle is shared because it is filled in after the lambda
        // has captured it and must outlive this method.
        disconnect(*reloaded);
        setControlsEnabled(true);
    });
    // Loading starts after the connection is made, so the signal cannot be missed.
    target->loadFile(result);
    setInputNotify(true, tr("Replace success"));
}

SpleeterGuiPage::SelectedRange SpleeterGuiPage::findSelectedRange(QTableWidget* table) const
{
    for (int i = 0; i < table->rowCount(); ++i) {
        AudioWaveformItemWidget* row = rowItem(table, i);
        if (!row)
            continue;
        // The first row with a non-empty range wins, so selections in lower rows are ignored. A
        // range of 0 to 0 fails the start-before-end test and counts as no selection.
        const QPair<int, int> range = row->waveformWidget()->selectedTimeRange();
        if (range.first >= 0 && range.first < range.second)
            return {i, range.first, range.second};
    }
    return {};
}

// Preview

QStringList SpleeterGuiPage::playArguments(const QString& file, int start, int end)
{
    QStringList arguments{QStringLiteral("-i"), file};
    // Passing -1 for either end plays the whole file. ffplay's -t takes a length, not an end time,
    // so 61500 to 64000 becomes -ss 00:01:01.500 with -t 00:00:02.500.
    if (start != -1 && end != -1)
        arguments << QStringLiteral("-ss") << clockTime(start) << QStringLiteral("-t") << clockTime(end - start);
    arguments << QStringLiteral("-autoexit") << QStringLiteral("-nodisp") << QStringLiteral("-seek2any")
              << QStringLiteral("true");
    return arguments;
}

void SpleeterGuiPage::playRow(QTableWidget* table, int row, int start, int end)
{
    AudioWaveformItemWidget* item = rowItem(table, row);
    if (!item)
        return;
    const QString file = item->waveformWidget()->sourceFile();
    if (file.isEmpty())
        return;
    // Must come before the two assignments below, since it uses the old table and row to find the
    // cursor to remove.
    clearPlayCursor();
    m_playingTable = table;
    m_playingRow = row;
    m_preview->setCommand(Common::toolPath(QStringLiteral("ffplay")), playArguments(file, start, end));
    m_preview->start();
}

void SpleeterGuiPage::readFFplayOutput(int, const QString& info)
{
    // Matches the status line ffplay prints for audio-only playback, where the text before M-A is
    // the clock in seconds. Other output lines do not match and are dropped.
    static const QRegularExpression status(QStringLiteral("(.+) M-A:.* fd=.* aq=.* vq=.* sq=.* f=.*"));
    const QRegularExpressionMatch match = status.match(info);
    if (!match.hasMatch())
        return;
    const QString seconds = match.captured(1);
    if (seconds.contains(QLatin1String("nan")))
        return;
    bool ok = false;
    const double value = seconds.trimmed().toDouble(&ok);
    AudioWaveformItemWidget* item = rowItem(m_playingTable, m_playingRow);
    if (!ok || !item)
        return;
    // The clock is in seconds and the waveform takes milliseconds, so 12.5 becomes 12500.
    item->waveformWidget()->setPlayTime(int(value * 1000));
    item->waveformWidget()->update();
}

void SpleeterGuiPage::clearPlayCursor()
{
    if (AudioWaveformItemWidget* item = rowItem(m_playingTable, m_playingRow)) {
        // A play time of -1 stands for no cursor. The table and row are reset afterwards, so
        // output that arrives late no longer has a playing row to move a cursor on.
        item->waveformWidget()->setPlayTime(-1);
        item->waveformWidget()->update();
    }
    m_playingTable = nullptr;
    m_playingRow = -1;
}

void SpleeterGuiPage::stopPlaying()
{
    m_preview->stop();
    clearPlayCursor();
}

void SpleeterGuiPage::on_playPauseButton_clicked()
{
    const int row = focusedRow(ui->inputTableWidget);
    if (row >= 0)
        playRow(ui->inputTableWidget, row, -1, -1);
}

void SpleeterGuiPage::on_playPauseButton2_clicked()
{
    const int row = focusedRow(ui->outputTableWidget);
    if (row >= 0)
        playRow(ui->outputTableWidget, row, -1, -1);
}

void SpleeterGuiPage::on_playRangeButton_clicked()
{
    // Uses the range selection, not the focus, so a range can be played from a row that is not
    // focused.
    const SelectedRange range = findSelectedRange(ui->inputTableWidget);
    if (range.row < 0)
        return;
    m_preview->stop();
    playRow(ui->inputTableWidget, range.row, range.start, range.end);
}

void SpleeterGuiPage::on_playRangeButton2_clicked()
{
    const SelectedRange range = findSelectedRange(ui->outputTableWidget);
    if (range.row < 0)
        return;
    m_preview->stop();
    playRow(ui->outputTableWidget, range.row, range.start, range.end);
}

void SpleeterGuiPage::on_stopButton_clicked()
{
    // One preview serves both tables, so each stop button acts only when its own table is the one
    // playing.
    if (m_playingTable == ui->inputTableWidget)
        stopPlaying();
}

void SpleeterGuiPage::on_stopButton2_clicked()
{
    if (m_playingTable == ui->outputTableWidget)
        stopPlaying();
}

// Zoom

void SpleeterGuiPage::applyHScale(QTableWidget* table, float scale)
{
    for (int i = 0; i < table->rowCount(); ++i) {
        if (AudioWaveformItemWidget* row = rowItem(table, i))
            row->setHScale(scale);
    }
    if (auto* axis = qobject_cast<AudioAxisItemWidget*>(table->horizontalHeader())) {
        axis->setHScale(scale);
        // The header's width follows the duration at the scale.
        axis->setAxisDuration(axis->axisDuration());
        axis->resizeSections(QHeaderView::ResizeToContents);
    }
    // A second pass is needed once the header has its new scale and width; setting each row's
    // unchanged duration again lets the row adapt to the new scale.
    for (int i = 0; i < table->rowCount(); ++i) {
        if (AudioWaveformItemWidget* row = rowItem(table, i))
            row->setAxisDuration(row->axisDuration());
    }
    table->viewport()->update();
}

void SpleeterGuiPage::zoom(QTableWidget* table, bool in)
{
    const float scale = tableHScale(table) + (in ? zoomStep : -zoomStep);
    // A step that would leave the limits is refused, not clamped. With a maximum of 100, a scale
    // of 95 stays at 95 because 105 is too large.
    if (scale < m_minScale || scale > m_maxScale)
        return;
    auto* axis = qobject_cast<AudioAxisItemWidget*>(table->horizontalHeader());
    QScrollBar* bar = table->horizontalScrollBar();
    const int width = table->viewport()->width();
    // Keeps the time in the middle of the view in place. If 100 pixels were one second, a bar at
    // 500 with a width of 1000 has its centre at 10 s; at 110 pixels per second the bar must move
    // to 1100 - 500 = 600.
    const int centre = axis->pixelsToTime(bar->value()) + axis->pixelsToTime(width) / 2;
    applyHScale(table, scale);
    // Updates the scroll bar's range for the new width first, as setValue would otherwise clamp to
    // the old maximum.
    table->doItemsLayout();
    bar->setValue(axis->timeToPixels(centre - axis->pixelsToTime(width) / 2));
}

bool SpleeterGuiPage::eventFilter(QObject* watched, QEvent* event)
{
    if (event->type() == QEvent::Wheel) {
        QTableWidget* table = nullptr;
        for (QTableWidget* candidate : {ui->inputTableWidget, static_cast<QTableWidget*>(ui->outputTableWidget)}) {
            // Wheel events over the rows arrive at the viewport, not at the table, so both are
            // checked.
            if (watched == candidate || watched == candidate->viewport())
                table = candidate;
        }
        auto* wheel = static_cast<QWheelEvent*>(event);
        // Control must be the only modifier held. The event is consumed even when zoom refuses the
        // step, so the table does not scroll at the limits.
        if (table && wheel->modifiers() == Qt::ControlModifier) {
            zoom(table, wheel->angleDelta().y() > 0);
            return true;
        }
    }
    return QWidget::eventFilter(watched, event);
}

// Mix

void SpleeterGuiPage::setProgressNotify(int code, const QString& text)
{
    ui->progressNotifyLabel->setText(text);
    ui->progressNotifyLabel->setStyleSheet(code == -1 ? QStringLiteral("QLabel{color:red}")
                                           : code == 1 ? QStringLiteral("QLabel{color:green}")
                                                       : QStringLiteral("QLabel{color:white}"));
}

void SpleeterGuiPage::on_synthesisOutputPushButton_clicked()
{
    // An unchecked or absent row yields an empty path, which stands for a track that is left out.
    // Row 0 is used as the voice and row 1 as the music.
    const auto trackOf = [this](int row) {
        AudioWaveformItemWidget* item = rowItem(ui->outputTableWidget, row);
        return item && item->isChecked() ? item->waveformWidget()->sourceFile() : QString();
    };
    const QString voice = trackOf(0);
    const QString music = trackOf(1);
    if (voice.isEmpty() && music.isEmpty()) {
        inform(tr("Please select at least one track for synthesis"));
        return;
    }
    const QString video = ui->videoPathEdit->text().trimmed();
    QString subtitle;
    QString forceStyle;
    // The subtitle is read only when the video exists; without a video, the mix gets an empty
    // subtitle and style.
    if (!video.isEmpty() && QFileInfo::exists(video)) {
        subtitle = ui->subtitlePathEdit->text().trimmed();
        if (Common::isProjectFile(subtitle)) {
            const QMap<int, QVariant> info = MediaTool::mediaInfo(video);
            const QSize size(info.value(MediaTool::DisplayWidth).toInt(), info.value(MediaTool::DisplayHeight).toInt());
            // A project file is first turned into a subtitle made for the video's display size.
            // Other subtitle paths go to the mix as typed, with forceStyle left empty.
            subtitle = SubtitleMakeHelper::makeDubbedSubtitle(subtitle, forceStyle, size, false, true, false);
        }
    }
    const QString output = ui->outputEdit->text().trimmed();
    if (output.isEmpty()) {
        inform(tr("The output file cannot be empty"));
        return;
    }
    setControlsEnabled(false);
    const QString made = SpleeterHelper::mixOutput(output, voice, music, video, subtitle, forceStyle,
                                                   [this](int code, const QString& text) { setProgressNotify(code, text); });
    setControlsEnabled(true);
    if (made.isEmpty()) {
        setProgressNotify(-1, tr("Synthesis failed"));
        return;
    }
    setProgressNotify(1, tr("Synthesis success"));
    // The callback is optional and runs only after a successful mix.
    if (m_showInFolder)
        m_showInFolder(made);
}
