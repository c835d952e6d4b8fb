// Lines whose dubbed speech overruns their time: the overrun test, the four-step fix wizard,
// moving the following lines into the gaps after them, the lines left for manual work, and the
// answers to the timeline's proposal buttons.

#include "Frames/dubbing/dubbingcontextdialog.h"

#include "ui_dubbingcontextdialog.h"

#include "table/subtitletablemodel.h"
#include "timeline/audiowaveformitemwidget.h"
#include "timeline/audiowaveformwidget.h"
#include "timeline/axispaneldub.h"
#include "timeline/dialogblock.h"

#include <QScrollBar>
#include <QStandardItem>

#include <algorithm>

namespace {

// Limits how far planMove looks ahead: a following line whose dubbed end lies 30000 ms or more
// after the dubbed end of the overrunning line stops the search.
constexpr int kChainReachMs = 30000;
// The values index the style array in setStepText, so both must keep the same order.
enum StepStyle { Cleared, Busy, Failed };

} // namespace

// Compares the speech length with the time up to the next dubbed line, that time multiplied by
// videoScale. With 2000 ms of room and 2600 ms of speech the overrun is 600 at scale 1 and -400,
// so none, at scale 1.5. The out parameters may be null. They are written once the line is known
// to have status 3, even if the result is then false, so overrun can come back negative.
bool DubbingContextDialog::dubOverrun(int row, int* overrun, int* duration, int* span)
{
    SubtitleTableModel* model = tableModel();
    if (!model || row < 0 || row >= model->rowCount())
        return false;
    const SubCtx::SubtitleDialog line = model->dialogAt(row);
    const SubCtx::DubData& record = currentRecord(line);
    if (record.status != 3)
        return false;
    SubCtx::SubtitleDialog next;
    int limit = 0;
    if (model->nextDubbedDialogAfter(line, next, m_dubMode == 1)) {
        limit = next.start;
    } else {
        // With no dubbed line after this one the end of the media is the limit. If that is 0, the
        // speech's own length stands in, which makes the overrun at scale 1 exactly zero.
        const int media = m_dubPanel->mediaDuration();
        limit = media != 0 ? media : line.start + record.duration;
        // The test has a side effect in this branch: it refreshes the spacing cell of the current
        // dub mode.
        const int column = m_dubMode == 1 ? SubtitleTableModel::DubCloneLineSpacingColumn
                                          : SubtitleTableModel::DubLineSpacingColumn;
        if (QStandardItem* cell = model->item(row, column))
            cell->setText(QString::number(limit - line.start));
    }
    const int room = limit - line.start;
    const int over = static_cast<int>(record.duration - room * record.videoScale);
    if (overrun)
        *overrun = over;
    if (duration)
        *duration = record.duration;
    // Callers get 0 for a negative room, while the overrun above is worked out from the unclamped
    // value.
    if (span)
        *span = qMax(room, 0);
    return over > 0;
}

void DubbingContextDialog::setStepText(QLabel* label, int style, const QString& text)
{
    static const QString styles[] = {QString(), QStringLiteral("QLabel { color:#3b96ec }"),
                                     QStringLiteral("QLabel { color:#ed554e }")};
    label->setStyleSheet(styles[style]);
    label->setText(text);
}

// Puts the wizard back before its first step: with m_fixStep at -1 the next advanceFixStep starts
// at step 0. With resetTexts false the labels keep the results of the steps already done.
void DubbingContextDialog::resetFixView(bool resetTexts)
{
    // A trial still out belongs to the wizard being reset: its answer is no longer wanted.
    QObject::disconnect(m_speedTrialAnswer);
    m_speedPassRunning = false;
    if (m_pictureTrial) {
        // The signals are cut before the kill, so the end of the killed trial is not reported to
        // this dialog.
        m_pictureTrial->disconnect(this);
        m_pictureTrial->kill();
        m_pictureTrial->deleteLater();
    }
    m_fixStep = -1;
    for (QRadioButton* marker : {ui->radioButton, ui->radioButton2, ui->radioButton3, ui->radioButton4})
        marker->setChecked(false);
    for (QWidget* frame : {ui->moveNotifyFrame2, ui->adjustSpeedNotifyFrame2,
                           ui->scaleVideoNotifyFrame2, ui->insolubleNotifyFrame2})
        frame->hide();
    if (!resetTexts)
        return;
    setStepText(ui->moveNotifyLabel, Cleared, tr("Detect movable lines"));
    setStepText(ui->adjustSpeedNotifyLabel, Cleared, tr("Detect adjustable speed lines"));
    setStepText(ui->scaleVideoNotifyLabel, Cleared, tr("Detect scalable video lines"));
    setStepText(ui->insolubleNotifyLabel, Cleared, tr("Insoluble lines"));
}

// Walks the whole table, not just the overlap list, because a block can carry a proposal after its
// line has left that list. Blocks in state Settled or NoData are skipped.
void DubbingContextDialog::clearProposals()
{
    SubtitleModelBase* model = m_subtitleModel;
    for (int row = 0; model && row < model->rowCount(); ++row) {
        const qint32 state = m_dubPanel->proposalState(model->item(row, 0));
        if (state != ExtraData::Settled && state != ExtraData::NoData)
            settleBlock(row);
    }
    m_dubPanel->selectBlock(nullptr);
}

// Each step that finds nothing to do advances again, so this is always the last call of its
// caller.
void DubbingContextDialog::advanceFixStep()
{
    m_speedIndex = -1;
    m_scaleIndex = -1;
    // Read before resetFixView, which sets m_fixStep to -1, and stored again after it.
    const int step = m_fixStep + 1;
    clearProposals();
    resetFixView(false);
    m_fixStep = step;
    const QList<QRadioButton*> markers{ui->radioButton, ui->radioButton2, ui->radioButton3,
                                       ui->radioButton4};
    // Markers up to the current step stay checked: at step 2 the first three are on. From step 4
    // on all four are, and no case below matches, so the wizard just rests with its frames hidden.
    for (int i = 0; i < markers.size(); ++i)
        markers.at(i)->setChecked(i <= step);
    switch (step) {
    case 0:
        ui->moveNotifyFrame2->show();
        // The move search runs from the last overlap to the first, so its cursor starts at the
        // end; an empty list gives -1.
        m_moveIndex = m_overlapItems.size() - 1;
        detectMovable();
        break;
    case 1:
        ui->adjustSpeedNotifyFrame2->hide();
        detectSpeed();
        break;
    case 2:
        ui->scaleVideoNotifyFrame2->hide();
        detectScale();
        break;
    case 3:
        markInsoluble();
        ui->synthesisOutputPushButton->setEnabled(true);
        ui->synthesisOutputPushButton->setProperty("enable", true);
        break;
    default:
        break;
    }
}

int DubbingContextDialog::dubEnd(const SubCtx::SubtitleDialog& line) const
{
    // A duration of 0 counts as no dubbed speech, and the subtitle's own end is used.
    const int duration = currentRecord(line).duration;
    return duration != 0 ? line.start + duration : line.end;
}

// A subtitle file made before the workspace moved or stretched a line still carries the line's
// first times; the dub record keeps them, so that such a file follows the line.
void DubbingContextDialog::keepOrigin(SubCtx::SubtitleDialog& line) const
{
    // -1 marks a record without kept times. The first write wins: a line moved from 1000 to 1300
    // and later to 1500 still keeps 1000. Call this before changing start or end.
    SubCtx::DubData& record = currentRecord(line);
    if (record.oldFrom != -1)
        return;
    record.oldFrom = line.start;
    record.oldTo = line.end;
}

// The lines after the row are pushed later, each into the gap after it, until the overrun is
// used up; rows and lines come back in descending row order.
DubbingContextDialog::MovePlan DubbingContextDialog::planMove(int row)
{
    MovePlan plan;
    SubtitleModelBase* model = m_subtitleModel;
    int need = 0;
    // The last row has nothing after it to push and gets an empty plan, as does a row that does
    // not overrun. Past this check need is above 0.
    if (!model || row < 0 || row + 1 >= model->rowCount() || !dubOverrun(row, &need))
        return plan;
    const SubCtx::SubtitleDialog overrunning = model->dialogAt(row);
    const int dubbedEnd = dubEnd(overrunning);
    // The edit holds seconds, so 0.5 gives 500 ms. Text that is not a number gives 0; then the
    // first positive gap ends the search and no plan is found.
    const int limit = static_cast<int>(ui->maxRangeEdit0->text().trimmed().toDouble() * 1000);
    QList<int> shares;
    bool complete = false;
    SubCtx::SubtitleDialog next = model->dialogAt(row + 1);
    // A line's gap is measured to the row after it, so the last row only serves as a boundary and
    // is not moved itself.
    for (int i = row + 1; i < model->rowCount() - 1; ++i) {
        const SubCtx::SubtitleDialog line = next;
        next = model->dialogAt(i + 1);
        const int end = dubEnd(line);
        if (end - dubbedEnd >= kChainReachMs)
            break;
        // Lines that touch or overlap have a gap of 0: they are pushed along but take nothing off
        // the need.
        const int gap = qMax(next.start - end, 0);
        if (gap > limit)
            break;
        plan.rows << i;
        plan.lines << line;
        // With a need of 500 and gaps of 200 and 400, the first line takes 200 and leaves 300; the
        // second takes 300 and completes the plan. The shares are then 200 and 300.
        if (gap < need) {
            need -= gap;
            shares << gap;
            continue;
        }
        shares << need;
        complete = true;
        break;
    }
    // A chain that ends before the need is used up is dropped whole, since pushing it would run
    // its last line into the one after it.
    if (!complete)
        return {};
    // The old range must be read before the shift below. The list is not empty here, because
    // complete is set only after a line was appended.
    plan.oldFrom = plan.lines.first().start;
    plan.oldTo = dubEnd(plan.lines.last());
    int sum = 0;
    // Summing from the back gives each line its own share plus those of the lines after it. For
    // shares of 200 and 300 the second line moves by 300 and the first by 500, the whole overrun,
    // and the gap of 200 between them closes to 0.
    for (int i = plan.lines.size() - 1; i >= 0; --i) {
        sum += shares.at(i);
        SubCtx::SubtitleDialog& line = plan.lines[i];
        keepOrigin(line);
        line.start += sum;
        const int duration = currentRecord(line).duration;
        // The end follows the speech where there is any; a line without speech keeps its length.
        line.end = duration != 0 ? line.start + duration : line.end + sum;
    }
    plan.newFrom = plan.lines.first().start;
    plan.newTo = dubEnd(plan.lines.last());
    // The overrunning line keeps its start, but its end is drawn out to the end of its speech. It
    // joins the plan after the old and new ranges are set, so these describe the pushed lines
    // alone.
    if (overrunning.end != dubbedEnd) {
        SubCtx::SubtitleDialog extended = overrunning;
        keepOrigin(extended);
        extended.end = dubbedEnd;
        plan.rows.prepend(row);
        plan.lines.prepend(extended);
    }
    // Rows 4, 5, 6 become 6, 5, 4; both lists are turned so that rows and lines stay paired.
    std::reverse(plan.rows.begin(), plan.rows.end());
    std::reverse(plan.lines.begin(), plan.lines.end());
    return plan;
}

// Lowers index to the nearest overlap that planMove can solve, the given one included, or to -1 if
// there is none. The clamp covers a list that has become shorter since index was set.
void DubbingContextDialog::findMovable(int& index)
{
    SubtitleTableModel* model = tableModel();
    for (index = qMin(index, m_overlapItems.size() - 1); model && index >= 0; --index) {
        if (!planMove(rowOfReportedItem(m_overlapItems.at(index))).rows.isEmpty())
            return;
    }
    index = -1;
}

void DubbingContextDialog::detectMovable()
{
    setStepText(ui->moveNotifyLabel, Busy, tr("Detecting ..."));
    // The search runs on a copy, so this only tells whether a move exists; m_moveIndex goes on
    // when the view or accept-all button is used.
    int found = m_moveIndex;
    findMovable(found);
    if (found != -1) {
        setStepText(ui->moveNotifyLabel, Cleared, tr("Movable detected"));
        return;
    }
    setStepText(ui->moveNotifyLabel, Cleared, tr("Mobile undetected"));
    advanceFixStep();
}

void DubbingContextDialog::scrollTracksToTime(int ms)
{
    AudioWaveformWidget* waveform = m_mainTrack->waveformWidget();
    QScrollBar* bar = ui->tableWidget->horizontalScrollBar();
    const int x = waveform->timeToPixels(ms);
    const int width = ui->tableWidget->viewport()->width();
    // The view scrolls only when the point lies outside the visible part, and then centres it:
    // with a width of 800, a point at 2000 sets the bar to 1600.
    if (x <= bar->value() || x >= bar->value() + width)
        bar->setValue(x - width / 2);
}

void DubbingContextDialog::showProposal(QStandardItem* item)
{
    SubtitleTableModel* model = tableModel();
    if (!model)
        return;
    const SubCtx::SubtitleDialog line = model->dialogAt(rowOfReportedItem(item));
    m_dubPanel->selectBlock(item);
    scrollTracksToTime(line.start + (line.end - line.start) / 2);
    selectItemRow(item);
}

// Offers one move at a time. The answer comes back through onAcceptProposal, onRejectProposal or
// onMarkProposal to onProposalHandled, which calls this again, until no move is left and the
// wizard advances.
void DubbingContextDialog::on_viewPushButton_clicked()
{
    if (m_moveIndex != -1)
        findMovable(m_moveIndex);
    if (m_moveIndex == -1) {
        setStepText(ui->moveNotifyLabel, Cleared, tr("Mobile undetected"));
        advanceFixStep();
        return;
    }
    QStandardItem* item = m_overlapItems.at(m_moveIndex);
    const MovePlan plan = planMove(rowOfReportedItem(item));
    ExtraData proposal;
    proposal.state = ExtraData::MoveProposal;
    // The block carries the finished rows and lines, so accepting applies exactly what was shown,
    // without planning again.
    proposal.rows = plan.rows;
    proposal.dialogs = plan.lines;
    proposal.firstStart = plan.oldFrom;
    proposal.firstEnd = plan.oldTo;
    proposal.secondStart = plan.newFrom;
    proposal.secondEnd = plan.newTo;
    m_dubPanel->setExtraData(item, proposal);
    showProposal(item);
}

// The -1 for a null item matters to the callers: with no item before the handled one, the move
// search ends.
int DubbingContextDialog::indexOfOverlap(QStandardItem* item) const
{
    return item ? m_overlapItems.indexOf(item) : -1;
}

// Backwards, so the lines still to be moved are those the moves made so far left alone.
void DubbingContextDialog::on_acceptAllPushButton_clicked()
{
    SubtitleTableModel* model = tableModel();
    if (m_moveIndex != -1)
        findMovable(m_moveIndex);
    while (model && m_moveIndex != -1) {
        const MovePlan plan = planMove(rowOfReportedItem(m_overlapItems.at(m_moveIndex)));
        emit batchModifyDub(plan.rows, plan.lines);
        // The item is remembered instead of its index, because refreshOverlaps can change the list
        // and the positions in it.
        QStandardItem* before = m_moveIndex > 0 ? m_overlapItems.at(m_moveIndex - 1) : nullptr;
        refreshOverlaps(true, false);
        m_moveIndex = indexOfOverlap(before);
        if (m_moveIndex != -1)
            findMovable(m_moveIndex);
    }
    m_dubPanel->selectBlock(nullptr);
    setStepText(ui->moveNotifyLabel, Cleared, tr("Mobile undetected"));
    advanceFixStep();
}

void DubbingContextDialog::markInsoluble()
{
    for (QStandardItem* item : qAsConst(m_overlapItems)) {
        // The block's present data is read first, so that only its state changes.
        ExtraData proposal = m_dubPanel->extraData(item);
        proposal.state = ExtraData::Unresolvable;
        m_dubPanel->setExtraData(item, proposal);
    }
    m_markIndex = 0;
    ui->insolubleNotifyFrame2->setVisible(!m_overlapItems.isEmpty());
    setStepText(ui->insolubleNotifyLabel, Cleared,
                tr("%1 overlaps detected cannot be resolved").arg(m_overlapItems.size()));
}

void DubbingContextDialog::on_viewEachPushButton4_clicked()
{
    // m_markIndex is one past the line last shown. With three lines it is 3 after the last, and
    // the next press starts again at the first.
    if (m_markIndex == m_overlapItems.size())
        m_markIndex = 0;
    for (int i = m_markIndex; i < m_overlapItems.size(); ++i) {
        if (m_dubPanel->proposalState(m_overlapItems.at(i)) == ExtraData::Unresolvable) {
            showProposal(m_overlapItems.at(i));
            m_markIndex = i + 1;
            return;
        }
    }
    // No unresolvable line was found from the cursor on, so the wizard goes past its last step and
    // the frames are hidden.
    advanceFixStep();
}

void DubbingContextDialog::on_markAllPushButton_clicked()
{
    SubtitleTableModel* model = tableModel();
    QList<int> rows;
    for (QStandardItem* item : qAsConst(m_overlapItems)) {
        if (model && m_dubPanel->proposalState(item) == ExtraData::Unresolvable)
            rows << rowOfReportedItem(item);
    }
    // The rows go out in one signal; the blocks keep their Unresolvable state here.
    emit addOverlapTag(rows);
}

int DubbingContextDialog::proposalCount(int state) const
{
    return static_cast<int>(std::count_if(m_overlapItems.begin(), m_overlapItems.end(),
                                          [this, state](QStandardItem* item) {
                                              return m_dubPanel->proposalState(item) == state;
                                          }));
}

// After the last proposal of the list the search starts again at its first one.
bool DubbingContextDialog::viewNextProposal(int& index, int state)
{
    const auto showFrom = [this, &index, state](int first) {
        for (int i = qMax(first, 0); i < m_overlapItems.size(); ++i) {
            if (m_dubPanel->proposalState(m_overlapItems.at(i)) == state) {
                showProposal(m_overlapItems.at(i));
                index = i;
                return true;
            }
        }
        return false;
    };
    // The search begins after the item last shown. An index of -1 already covers the whole list,
    // so the second pass is not needed for it.
    if (showFrom(index + 1) || (index > 0 && showFrom(0)))
        return true;
    index = 0;
    return false;
}

void DubbingContextDialog::on_recheckPushButton_clicked()
{
    clearProposals();
    // The list must be rebuilt before the wizard advances, because step 0 takes its starting
    // cursor from the list's size.
    refreshOverlaps(false, false);
    resetFixView(true);
    advanceFixStep();
}

void DubbingContextDialog::onAcceptProposal(const void* key, const ExtraData& proposal)
{
    auto* item = static_cast<QStandardItem*>(const_cast<void*>(key));
    // Looked up before the signal goes out, as the changes it sets off may alter the list.
    const int index = m_overlapItems.indexOf(item);
    m_speedChangeDubbed = true;
    emit batchModifyDub(proposal.rows, proposal.dialogs);
    onProposalHandled(index, item, proposal, true);
}

void DubbingContextDialog::onRejectProposal(const void* key, const ExtraData& proposal)
{
    auto* item = static_cast<QStandardItem*>(const_cast<void*>(key));
    onProposalHandled(m_overlapItems.indexOf(item), item, proposal, false);
}

void DubbingContextDialog::onMarkProposal(const void* key, const ExtraData& proposal)
{
    auto* item = static_cast<QStandardItem*>(const_cast<void*>(key));
    const int index = m_overlapItems.indexOf(item);
    // An item no longer in the table has no row to tag, but the wizard still goes on.
    if (rowOfReportedItem(item) >= 0)
        emit addOverlapTag({rowOfReportedItem(item)});
    onProposalHandled(index, item, proposal, false);
}

// Accept, reject and mark all end here: the block is settled, then the next proposal of the same
// kind is shown. An index of -1, for an item not in the list, is allowed.
void DubbingContextDialog::onProposalHandled(int index, QStandardItem* key,
                                             const ExtraData& proposal, bool accepted)
{
    resetBlockProposal(key, proposal, accepted);
    m_dubPanel->selectBlock(nullptr);
    switch (proposal.state) {
    case ExtraData::MoveProposal: {
        m_moveIndex = index;
        // The search resumes with the item before the answered one, so a rejected move is not
        // offered again in this pass.
        QStandardItem* before = index > 0 ? m_overlapItems.at(index - 1) : nullptr;
        refreshOverlaps(true, false);
        m_moveIndex = indexOfOverlap(before);
        on_viewPushButton_clicked();
        break;
    }
    case ExtraData::SpeedUpProposal:
    case ExtraData::StretchPictureProposal: {
        const bool speed = proposal.state == ExtraData::SpeedUpProposal;
        // The position and the following item must be taken before refreshOverlaps, after which
        // index may point at another line.
        const bool wasLast = index >= 0 && index == m_overlapItems.size() - 1;
        QStandardItem* following =
            index >= 0 && index + 1 < m_overlapItems.size() ? m_overlapItems.at(index + 1) : nullptr;
        refreshOverlaps(true, false);
        int& cursor = speed ? m_speedIndex : m_scaleIndex;
        const int at = indexOfOverlap(following);
        // The cursor goes one before the wanted item, since viewNextProposal starts at cursor + 1.
        // If B of A, B, C is answered and leaves the list, C is at 1 and the cursor becomes 0.
        // After the last item it is set to the list's size, so the search wraps to the front.
        cursor = wasLast ? m_overlapItems.size() : (at >= 0 ? at - 1 : -1);
        const int left = proposalCount(proposal.state);
        setStepText(speed ? ui->adjustSpeedNotifyLabel : ui->scaleVideoNotifyLabel, Cleared,
                    speed ? tr("%1 adjustable speech speeds detected").arg(left)
                          : tr("%1 extendable screen displays detected").arg(left));
        viewNextProposal(cursor, proposal.state);
        if (left == 0)
            advanceFixStep();
        break;
    }
    case ExtraData::Unresolvable:
        m_markIndex = index + 1;
        on_viewEachPushButton4_clicked();
        break;
    default:
        break;
    }
}

void DubbingContextDialog::resetBlockProposal(QStandardItem* key, const ExtraData& proposal,
                                              bool accepted)
{
    SubtitleTableModel* model = tableModel();
    const int row = model ? rowOfReportedItem(key) : -1;
    if (row < 0)
        return;
    if (accepted && proposal.state == ExtraData::StretchPictureProposal
        && proposal.dialogs.size() == 1) {
        // The new scale comes from the accepted proposal's own line, and the block is updated with
        // it before being settled.
        DialogBlock block = blockOfRow(row, model->dialogAt(row));
        block.widthDivisor = currentRecord(proposal.dialogs.first()).videoScale;
        m_dubPanel->updateBlock(&block);
    }
    settleBlock(row);
}
