// Listening on the manual timing page: parts of the panel's selection played and its bars moved,
// the selected lines looped, the current line's start or end sought, and the table's double
// clicks.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "player/bakaplayer.h"
#include "table/subtitletablemodel.h"
#include "table/tagcommand.h"
#include "timeline/axispanelwave.h"
#include "widgets/dialogeditpopupwindow.h"

#include <QDateTime>
#include <QUndoStack>

#include <algorithm>

namespace {

using GS = GlobalSettings;

constexpr int kBarStepMs = 500;
constexpr qint64 kRepeatedSeekMs = 2000;

} // namespace

bool ManualTimeProofreadWidget::checkWaveSelection(AxisPanelBase* target)
{
    if (target->selectionStart() >= 0 && target->selectionEnd() >= 0)
        return true;
    showMessage(tr("Please select a wave range"));
    return false;
}

// Nothing lies before 0, so the start is clamped there; an end of 0 would mean no end to the
// player, so a range left empty by the clamp plays nothing.
void ManualTimeProofreadWidget::playAroundBars(int from, int to)
{
    from = std::max(from, 0);
    if (to >= 0 && to <= from)
        return;
    ui->playerWrapWidget->player()->playRange(from, to);
}

// Below 0 the selection would count as none and be lost at the next check.
void ManualTimeProofreadWidget::moveBars(int startDelta, int endDelta)
{
    if (!checkWaveSelection(panel))
        return;
    panel->setSelectionRange(std::max(panel->selectionStart() + startDelta, 0),
                             panel->selectionEnd() + endDelta);
}

void ManualTimeProofreadWidget::on_playRangeButton_clicked()
{
    onPlayRange();
}

void ManualTimeProofreadWidget::onPlayRange()
{
    if (checkWaveSelection(panel))
        playAroundBars(panel->selectionStart(), panel->selectionEnd());
}

void ManualTimeProofreadWidget::on_stopPlayRangeButton_clicked()
{
    ui->playerWrapWidget->player()->stopPlayRange();
}

void ManualTimeProofreadWidget::on_playBeforeLeftBarButton_clicked()
{
    if (checkWaveSelection(panel))
        playAroundBars(panel->selectionStart() - kBarStepMs, panel->selectionStart());
}

void ManualTimeProofreadWidget::on_playAfterLeftBarButton_clicked()
{
    if (checkWaveSelection(panel))
        playAroundBars(panel->selectionStart(), panel->selectionStart() + kBarStepMs);
}

void ManualTimeProofreadWidget::on_playBeforeRightBarButton_clicked()
{
    if (checkWaveSelection(panel))
        playAroundBars(panel->selectionEnd() - kBarStepMs, panel->selectionEnd());
}

void ManualTimeProofreadWidget::on_playAfterRightBarButton_clicked()
{
    if (checkWaveSelection(panel))
        playAroundBars(panel->selectionEnd(), panel->selectionEnd() + kBarStepMs);
}

void ManualTimeProofreadWidget::on_playFromLeftBarToEndButton_clicked()
{
    if (checkWaveSelection(panel))
        playAroundBars(panel->selectionStart(), -1);
}

void ManualTimeProofreadWidget::on_advanceLeftBarButton_clicked()
{
    moveBars(-kBarStepMs, 0);
}

void ManualTimeProofreadWidget::on_delayRightBarButton_clicked()
{
    moveBars(0, kBarStepMs);
}

void ManualTimeProofreadWidget::onPlaySubtitleTime()
{
    const QList<int> rows = ui->subtitleTable->selectedRows();
    if (rows.isEmpty())
        return;
    SubtitleModelBase* model = ui->subtitleTable->subtitleModel();
    QList<int> times;
    for (const int row : rows) {
        const SubCtx::SubtitleDialog line = model->dialogAt(row);
        times << line.start << line.end;
    }
    std::sort(times.begin(), times.end());
    BakaPlayer* player = ui->playerWrapWidget->player();
    player->setAbLoop(times.first(), times.last());
    player->play();
}

void ManualTimeProofreadWidget::onStopSubtitleTime()
{
    BakaPlayer* player = ui->playerWrapWidget->player();
    player->clearAbLoop();
    player->pause();
}

void ManualTimeProofreadWidget::onGotoSubtitleStartTime()
{
    const int row = ui->subtitleTable->currentRow();
    if (row >= 0)
        ui->playerWrapWidget->player()->seek(ui->subtitleTable->subtitleModel()->dialogAt(row).start);
}

void ManualTimeProofreadWidget::onGotoSubtitleEndTime()
{
    const int row = ui->subtitleTable->currentRow();
    if (row >= 0)
        ui->playerWrapWidget->player()->seek(ui->subtitleTable->subtitleModel()->dialogAt(row).end);
}

// Direction 1 lands on the frame at or after the time, 2 on the one before it.
void ManualTimeProofreadWidget::seekPlayer(int ms, int frameDirection)
{
    BakaPlayer* player = ui->playerWrapWidget->player();
    if (frameDirection != 0
        && GS::instance()->value(GS::MountSubtitleAccurately) == QLatin1String("1"))
        player->accurateSeek(ms, static_cast<VideoFrameInfo::StuTimeTrend>(frameDirection));
    else
        player->seek(ms);
}

// Each column keeps its own time of the last seek; the row is shared, so a double click on
// another row seeks at once.
void ManualTimeProofreadWidget::seekToLineTime(int row, bool fromStart)
{
    const SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    const int time = fromStart ? line.start : line.end;
    if (time < 0 || time > ui->playerWrapWidget->player()->totalTime())
        return;
    qint64& lastSeek = fromStart ? lastStartSeekTime : lastEndSeekTime;
    const qint64 now = QDateTime::currentMSecsSinceEpoch();
    if (row == lastSeekRow && now - lastSeek < kRepeatedSeekMs)
        return;
    lastSeekRow = row;
    lastSeek = now;
    seekPlayer(time, fromStart ? VideoFrameInfo::AtOrAfter : VideoFrameInfo::Before);
}

void ManualTimeProofreadWidget::toggleRowTags(int row)
{
    const SubCtx::SubtitleDialog line = ui->subtitleTable->subtitleModel()->dialogAt(row);
    TagCommand::Tags tags;
    if (line.tags.isEmpty())
        tags << qMakePair(currentTag.top, currentTag.name);
    undoStack->push(new TagCommand(ui->subtitleTable, {row}, {tags}, nullptr));
}

void ManualTimeProofreadWidget::onSubtitleDoubleClicked(const QModelIndex& index)
{
    if (!index.isValid())
        return;
    const int row = index.row();
    switch (index.column()) {
    case SubtitleTableModel::IndexColumn:
        toggleRowTags(row);
        break;
    case SubtitleTableModel::FromColumn:
        seekToLineTime(row, true);
        break;
    case SubtitleTableModel::ToColumn:
        seekToLineTime(row, false);
        break;
    case SubtitleTableModel::DialogColumn:
        showRowInPopup(row);
        break;
    default:
        break;
    }
}
