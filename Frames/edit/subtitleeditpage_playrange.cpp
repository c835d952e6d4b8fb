// The small buttons around the two timelines and beside the edit boxes: parts of the selected
// range played, its edges moved, the flag, waveform or spectrum, split mode and absorb, the frame
// panel's zoom, the edit boxes' font size, long-line hiding, the A-B loop, the frame-align switch
// and shot-change detection. A button of the tool strip ("New" in its name) acts on the frame
// panel, its twin on the ribbon on the plain panel.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/timing/hidedialogsettingdialog.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableeditor.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"
#include "timeline/axispanelwavebyframe.h"
#include "timeline/axisprocesswidget.h"

#include <QFileInfo>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QScrollBar>

#include <algorithm>
#include <iterator>
#include <memory>

namespace {
using Key = GlobalSettings::SettingKey;

// One length serves two purposes: the snippet played beside an edge and the distance a button
// moves an edge. Changing it changes both.
constexpr int kEdgeStepMs = 500;
// Must stay in ascending order: the zoom buttons move one entry at a time, and enlarging relies on
// the previous entry holding fewer frames.
constexpr int kFrameStepFrames[] = {1, 2, 5, 10, 20, 30, 60};
// Derived from the table, so adding a step also widens the clamp in stepFrameZoom.
constexpr int kLastFrameStep = int(std::size(kFrameStepFrames)) - 1;
} // namespace

// ---- play ranges ----

void SubtitleEditPage::playSelectedRange(AxisPanelBase* panel, RangePart part)
{
    if (!checkWaveSelection(panel))
        return;
    const int s = panel->selectionStart();
    const int e = panel->selectionEnd();
    // The whole selection is the default, and each case below overrides only the side that
    // differs. With a selection of 2000 to 5000, BeforeStart gives 1500 to 2000, AfterStart 2000
    // to 2500, BeforeEnd 4500 to 5000 and AfterEnd 5000 to 5500.
    int from = s;
    int to = e;
    switch (part) {
    case RangePart::Whole:
        break;
    case RangePart::BeforeStart:
        from = s - kEdgeStepMs;
        to = s;
        break;
    case RangePart::AfterStart:
        // Not cut at the selection's end: a selection of 200 ms is played 300 ms past it.
        // BeforeEnd likewise reaches back before the start of such a short selection.
        to = s + kEdgeStepMs;
        break;
    case RangePart::BeforeEnd:
        from = e - kEdgeStepMs;
        break;
    case RangePart::AfterEnd:
        from = e;
        to = e + kEdgeStepMs;
        break;
    case RangePart::FromStart:
        // A negative end means no end at all. It passes the empty-range test below, which looks
        // only at ends of 0 or more.
        to = -1;
        break;
    }
    // Near the beginning the snippet is shortened: a start of 200 with BeforeStart gives -300 to
    // 200, which becomes 0 to 200. With a start of 0 it becomes 0 to 0, and the test below drops
    // it.
    from = std::max(from, 0);
    // The player treats an end of 0 as no end: a range with nothing in it would play on to the
    // end of the video.
    if (to >= 0 && to <= from)
        return;
    ui->videoPlayer->playRange(from, to);
}

// The deltas are signed milliseconds added to each edge, negative for earlier. Passing 0 keeps
// that edge where it is, which is how each button moves a single edge.
void SubtitleEditPage::moveSelectionEdges(AxisPanelBase* panel, int startDelta, int endDelta)
{
    if (!checkWaveSelection(panel))
        return;
    // Below 0 the selection would count as none and the range would be lost.
    panel->setSelectionRange(std::max(panel->selectionStart() + startDelta, 0),
                             panel->selectionEnd() + endDelta);
}

void SubtitleEditPage::on_playRangeButton_clicked()
{
    playSelectedRange(m_axisPanel, RangePart::Whole);
}

void SubtitleEditPage::on_playRangeNewButton_clicked()
{
    playSelectedRange(m_framePanel, RangePart::Whole);
}

void SubtitleEditPage::on_stopPlayRangeButton_clicked()
{
    // Both panels play through the one video player, so this and its twin on the strip stop a
    // range whichever panel started it.
    ui->videoPlayer->stopPlayRange();
}

void SubtitleEditPage::on_stopPlayRangeNewButton_clicked()
{
    ui->videoPlayer->stopPlayRange();
}

void SubtitleEditPage::on_playBeforeLeftBarButton_clicked()
{
    playSelectedRange(m_axisPanel, RangePart::BeforeStart);
}

void SubtitleEditPage::on_playBeforeLeftBarNewButton_clicked()
{
    playSelectedRange(m_framePanel, RangePart::BeforeStart);
}

void SubtitleEditPage::on_playAfterLeftBarButton_clicked()
{
    playSelectedRange(m_axisPanel, RangePart::AfterStart);
}

void SubtitleEditPage::on_playAfterLeftBarNewButton_clicked()
{
    playSelectedRange(m_framePanel, RangePart::AfterStart);
}

void SubtitleEditPage::on_playBeforeRightBarButton_clicked()
{
    playSelectedRange(m_axisPanel, RangePart::BeforeEnd);
}

void SubtitleEditPage::on_playBeforeRightBarNewButton_clicked()
{
    playSelectedRange(m_framePanel, RangePart::BeforeEnd);
}

void SubtitleEditPage::on_playAfterRightBarButton_clicked()
{
    playSelectedRange(m_axisPanel, RangePart::AfterEnd);
}

void SubtitleEditPage::on_playAfterRightBarNewButton_clicked()
{
    playSelectedRange(m_framePanel, RangePart::AfterEnd);
}

void SubtitleEditPage::on_playFromLeftBarToEndButton_clicked()
{
    playSelectedRange(m_axisPanel, RangePart::FromStart);
}

void SubtitleEditPage::on_playFromLeftBarToEndNewButton_clicked()
{
    playSelectedRange(m_framePanel, RangePart::FromStart);
}

void SubtitleEditPage::on_advanceLeftBarButton_clicked()
{
    // Moves the start earlier, widening the selection. A start of 300 stops at 0 instead of
    // reaching -200, and the end stays put.
    moveSelectionEdges(m_axisPanel, -kEdgeStepMs, 0);
}

void SubtitleEditPage::on_advanceLeftBarNewButton_clicked()
{
    moveSelectionEdges(m_framePanel, -kEdgeStepMs, 0);
}

void SubtitleEditPage::on_delayRightBarButton_clicked()
{
    moveSelectionEdges(m_axisPanel, 0, kEdgeStepMs);
}

void SubtitleEditPage::on_delayRightBarNewButton_clicked()
{
    moveSelectionEdges(m_framePanel, 0, kEdgeStepMs);
}

// ---- lines, flag and panel switches ----

void SubtitleEditPage::on_axisPrevDialogButton_clicked()
{
    // Stepping between lines does not depend on a panel, so the ribbon and strip buttons both go
    // through the page's own handler.
    on_prevDialogButton_clicked();
}

void SubtitleEditPage::on_axisPrevDialogNewButton_clicked()
{
    on_prevDialogButton_clicked();
}

void SubtitleEditPage::on_axisNextDialogButton_clicked()
{
    on_nextDialogButton_clicked();
}

void SubtitleEditPage::on_axisNextDialogNewButton_clicked()
{
    on_nextDialogButton_clicked();
}

// The panel and the container must belong together: the flag is set on one and the other is
// scrolled to show the same moment.
void SubtitleEditPage::locateAxisFlag(SubtitleAxisPanel* panel, AxisContainer* container)
{
    const int t = int(ui->videoPlayer->currentTime());
    panel->setAxisFlag(t);
    container->ensureTimeVisible(t);
}

void SubtitleEditPage::on_locateAxisFlagButton_clicked()
{
    locateAxisFlag(m_axisPanel, ui->axisContainer);
}

void SubtitleEditPage::on_locateAxisFlagNewButton_clicked()
{
    locateAxisFlag(m_framePanel, ui->axisProcessWidget->axisContainer());
}

void SubtitleEditPage::on_submitCurDlgBlockButton_clicked()
{
    onSubmitPanelDlgBlock(m_axisPanel);
}

void SubtitleEditPage::on_submitCurDlgBlockNewButton_clicked()
{
    onSubmitPanelDlgBlock(m_framePanel);
}

void SubtitleEditPage::on_addDialogForSelectedWaves_clicked()
{
    onAddDialogForSelectedWaves(m_axisPanel);
}

void SubtitleEditPage::on_addDialogForSelectedWavesNew_clicked()
{
    onAddDialogForSelectedWaves(m_framePanel);
}

// The button shows the picture a click switches to.
void SubtitleEditPage::toggleSpectrum(SubtitleAxisPanel* panel, QAbstractButton* button)
{
    // The panel switches first and its state is read back afterwards, so the button follows what
    // is really shown and keeps no state of its own.
    panel->toggleSpectrum();
    const bool spectrum = !panel->isWaveformShown();
    const QString icon = spectrum ? QStringLiteral("show_waves") : QStringLiteral("show_spectrum");
    button->setStyleSheet(
        QStringLiteral("QPushButton{background-image:url(:/icons/%1.png);}").arg(icon));
    // The tooltip names the mode now shown, while the icon stands for the other one. Keep the two
    // conditions opposed when editing either.
    button->setToolTip(spectrum ? tr("Spectrum mode") : tr("Waves mode"));
}

void SubtitleEditPage::on_switchWavesOrSpectrumButton_clicked()
{
    toggleSpectrum(m_axisPanel, ui->switchWavesOrSpectrumButton);
}

void SubtitleEditPage::on_switchWavesOrSpectrumNewButton_clicked()
{
    toggleSpectrum(m_framePanel, ui->axisProcessWidget->switchWavesOrSpectrumNewButton());
}

void SubtitleEditPage::on_clearOverlapButton_clicked()
{
    m_axisPanel->syncBlockOrder();
}

void SubtitleEditPage::on_clearOverlapNewButton_clicked()
{
    m_framePanel->syncBlockOrder();
}

void SubtitleEditPage::on_splitModeButton_toggled(bool checked)
{
    m_axisPanel->setSplitMode(checked);
}

void SubtitleEditPage::on_splitModeNewButton_toggled(bool checked)
{
    m_framePanel->setSplitMode(checked);
}

void SubtitleEditPage::on_absorbButton_toggled(bool checked)
{
    m_axisPanel->setSnapEnabled(checked);
}

void SubtitleEditPage::on_hideDialogSettingButton_clicked()
{
    // The page is passed as parent, but the unique_ptr owns the dialog and deletes it on every way
    // out, so dialogs do not pile up on the page.
    std::unique_ptr<QWidget> widget(
        m_host->createDialog(EditPageHost::Dialog::HideDialogSetting, this));
    // The cast gives null both when the host returns nothing and when it returns a widget of
    // another type, and either way the click does nothing.
    auto* dialog = qobject_cast<HideDialogSettingDialog*>(widget.get());
    if (!dialog)
        return;
    GlobalSettings* settings = GlobalSettings::instance();
    // The switch is stored as the text "1" or "0". Anything else, including an empty value, reads
    // as off.
    dialog->setHideEnabled(settings->value(Key::DurationDialogHiddenEnabled)
                           == QLatin1String("1"));
    dialog->setThreshold(settings->value(Key::DurationHiddenThreshold).toInt());
    if (m_host->execDialog(dialog) != QDialog::Accepted)
        return;
    const bool enabled = dialog->isHideEnabled();
    const int threshold = dialog->threshold();
    // Accepted values go to the panel at once and are then stored, so the next opening of the
    // dialog starts from them. Cancelling has already returned and changes neither.
    m_axisPanel->setHideDialogEnabled(enabled);
    m_axisPanel->setHideDialogThreshold(threshold);
    settings->setValue(Key::DurationDialogHiddenEnabled,
                       enabled ? QStringLiteral("1") : QStringLiteral("0"));
    settings->setValue(Key::DurationHiddenThreshold, QString::number(threshold));
}

// ---- frame panel zoom ----

void SubtitleEditPage::applyFrameStep()
{
    // The index is used unchecked here, so it must stay within the table; stepFrameZoom clamps it
    // before calling.
    m_framePanel->setFramesPerStep(kFrameStepFrames[m_frameStepIndex]);
}

void SubtitleEditPage::stepFrameZoom(int delta)
{
    // From index 2 (5 frames) a delta of -1 gives index 1 (2 frames). At index 6 (60 frames) a
    // delta of 1 changes nothing, though the line is still centred again.
    m_frameStepIndex = std::clamp(m_frameStepIndex + delta, 0, kLastFrameStep);
    applyFrameStep();
    // Comes after the new step is applied, so that the panel works out the scroll position at the
    // new scale.
    centreCurrentLineOnFramePanel();
}

void SubtitleEditPage::centreCurrentLineOnFramePanel()
{
    const int row = ui->subtitleTable->currentRow();
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    // With no current row, or a row the model does not hold, the view stays where it is and
    // dialogAt is not called.
    if (row < 0 || row >= model->rowCount())
        return;
    const SubCtx::SubtitleDialog line = model->dialogAt(row);
    AxisContainer* container = ui->axisProcessWidget->axisContainer();
    // The middle of the line is what gets centred: 4000 to 6000 aims at 5000. The panel needs the
    // visible width to turn that into a scroll time.
    container->scrollToTime(m_framePanel->scrollTimeForCentre((line.start + line.end) / 2,
                                                              container->viewport()->width()));
}

void SubtitleEditPage::on_enlargeButton_clicked()
{
    // Enlarging means fewer frames per step, hence the move down the table.
    stepFrameZoom(-1);
}

void SubtitleEditPage::on_narrowButton_clicked()
{
    stepFrameZoom(1);
}

// ---- edit boxes and player switches ----

void SubtitleEditPage::on_zoominButton_clicked()
{
    ui->upDialogEdit->zoomIn();
    ui->downDialogEdit->zoomIn();
}

void SubtitleEditPage::on_zoomoutButton_clicked()
{
    ui->upDialogEdit->zoomOut();
    ui->downDialogEdit->zoomOut();
}

void SubtitleEditPage::on_fillStartTimeButton_clicked()
{
    tableEditor()->fillStartTime(false);
}

void SubtitleEditPage::on_fillEndTimeButton_clicked()
{
    tableEditor()->fillEndTime(false);
}

void SubtitleEditPage::on_alignFrameButton_toggled(bool checked)
{
    // Target and row are reset on switching off as well as on, so nothing left from an earlier
    // alignment carries over into the next.
    m_frameAlignTarget = 0;
    m_frameAlignRow = -1;
    m_frameAlignMode = checked;
    if (!checked)
        return;
    // Frame alignment releases the track button. Switching alignment off returns earlier and does
    // not press it again.
    ui->dialogTrackButton->setChecked(false);
    for (SubtitleAxisPanel* panel : timelinePanels()) {
        panel->setSelectedKeys({});
        panel->update();
    }
}

void SubtitleEditPage::on_abLoopButton_toggled(bool checked)
{
    if (checked) {
        // The loop starts the way each selection change restarts it while the button is down.
        onDialogSelectionChanged({}, {});
        return;
    }
    // Releasing the button also pauses the video, so playback does not run on past the former
    // loop.
    ui->videoPlayer->clearAbLoop();
    ui->videoPlayer->pause();
}

// ---- shot changes ----

void SubtitleEditPage::on_shotDetectButton_clicked()
{
    // A copy, because m_currentVideo can change during the wait; the two are compared afterwards
    // to tell whether the result still applies.
    const QString video = m_currentVideo;
    if (video.isEmpty() || !QFileInfo::exists(video))
        return;
    // A missing or non-numeric entry converts to 0 and is refused here too.
    if (m_videoInfo.value(11).toInt() <= 0 || m_videoInfo.value(12).toInt() <= 0) {
        m_host->inform(tr("Shot change detection can only be performed with video images"), this);
        return;
    }
    // Turns null if the strip is destroyed during the wait, which is the only sign afterwards that
    // the page's members can no longer be used.
    QPointer<AxisProcessWidget> strip = ui->axisProcessWidget;
    // Keeps a second click from starting another detection while this one is waiting.
    strip->shotDetectButton()->setEnabled(false);
    strip->shotDetectNotifyLabel()->setText(tr("Detecting shot change, please wait"));
    // The answer would belong to a video no longer open: closing or replacing it ends the wait.
    const QMetaObject::Connection closed = connect(this, &SubtitleEditPage::videoFileUnloaded,
                                                   strip, &AxisProcessWidget::cancelDetection);
    const QMetaObject::Connection replaced = connect(this, &SubtitleEditPage::videoFileLoaded,
                                                     strip, &AxisProcessWidget::cancelDetection);
    AxisProcessWidget::ShotChanges shots;
    // Returns only once the detection has ended, yet signals still arrive meanwhile, so the page
    // may have changed or gone by the next line. The shot changes come back through the last
    // argument.
    const bool found = strip->detectShotChanges(
        video, strip->fadeInOUt(), strip->fastCut(),
        AxisProcessWidget::detectionDurationSeconds(m_videoDuration), shots);
    // Both connections serve this one run; left in place, another pair would be added with each
    // click. Disconnecting by handle does not touch the page, so it can come before the check
    // below.
    disconnect(closed);
    disconnect(replaced);
    // The page went away while the detection waited.
    if (!strip)
        return;
    // Done ahead of the remaining returns, so that neither a changed video nor a failed detection
    // leaves the button disabled.
    strip->shotDetectButton()->setEnabled(true);
    if (video != m_currentVideo)
        return;
    if (!found) {
        strip->shotDetectNotifyLabel()->setText(
            tr("An error occurred in detection. Please try again later"));
        return;
    }
    // Reached only on success for the video still open; a failure leaves the panel's shot changes
    // as they were. An empty result counts as success and is reported as 0.
    m_framePanel->setShotChanges(shots);
    strip->shotDetectNotifyLabel()->setText(
        tr("Detection completed, %1 shot changes detected").arg(shots.size()));
}
