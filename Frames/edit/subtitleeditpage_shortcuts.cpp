// The page's keyboard shortcuts: a handler for every command key of the settings, the shortcuts
// made from the sequences each key holds and made again when the user applies new ones, the
// clipboard keys of the table, and the one-frame moves of the lines selected on the timeline.

#include "Frames/edit/subtitleeditpage.h"

#include "ui_subtitleeditpage.h"

#include "Frames/edit/editpagehost.h"
#include "Frames/start/shortcutkeynotifydialog.h"
#include "media/videoframeinfo.h"
#include "player/bakaplayer.h"
#include "table/subtitlemodelbase.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletableview.h"
#include "timeline/subtitleaxispanel.h"
#include "widgets/common_shortcuts.h"

#include <QAction>
#include <QDebug>
#include <QKeySequence>
#include <QMenu>
#include <QMetaEnum>
#include <QShortcut>
#include <QUndoStack>

#include <algorithm>
#include <climits>
#include <memory>
#include <utility>

namespace {
using Key = GlobalSettings::SettingKey;

QString keyName(Key key)
{
    return QString::fromLatin1(QMetaEnum::fromType<Key>().valueToKey(key));
}

// The earliest and the latest of the lines' start and end times.
std::pair<int, int> timeSpan(const QList<SubCtx::SubtitleDialog>& lines)
{
    // The limits start reversed so that the first line replaces both, and a line whose end lies
    // before its start still widens the span. An empty list leaves INT_MAX and INT_MIN, so callers
    // check for rows first. Lines of 1000 to 2000 and 1500 to 4000 give 1000 and 4000.
    int earliest = INT_MAX;
    int latest = INT_MIN;
    for (const SubCtx::SubtitleDialog& line : lines) {
        earliest = std::min({earliest, line.start, line.end});
        latest = std::max({latest, line.start, line.end});
    }
    return {earliest, latest};
}
} // namespace

// Fills the handler table first and binds the keys last, because the binding loop walks the table
// to learn which keys there are. The small factories below turn member functions into handlers;
// they copy the member pointer, as the handlers run long after this function has returned.
void SubtitleEditPage::initShortcuts()
{
    using Slot = void (SubtitleEditPage::*)();
    using Edit = void (SubtitleTableEditor::*)();
    using Player = void (BakaPlayer::*)();
    const auto page = [this](Slot slot) { return [this, slot] { (this->*slot)(); }; };
    const auto edit = [this](Edit operation) {
        return [this, operation] { (m_tableEditor->*operation)(); };
    };
    const auto player = [this](Player operation) {
        return [this, operation] { (ui->videoPlayer->*operation)(); };
    };
    // Times taken from the player must not be overwritten by the seek that follows the line.
    const auto fromPlayer = [this](std::function<void()> fill) {
        return [this, fill] {
            ui->videoAutoSeekButton->setChecked(false);
            fill();
        };
    };
    // nudge is a direction, not a distance: 1 and -1 step the player and then move the selected
    // timeline lines one frame the same way, while 0, used by the steps of several frames, moves
    // the player alone.
    const auto stepped = [this](Slot step, int nudge) {
        return [this, step, nudge] {
            (this->*step)();
            m_frameStepped = true;
            if (nudge != 0)
                nudgeSelectionByFrame(nudge > 0);
        };
    };
    using P = SubtitleEditPage;
    // A key absent from this table gets no shortcut, whatever sequence the settings hold for it,
    // because both rebinding loops go through the keys listed here.
    m_shortcutHandlers = {
        // File and export.
        {Key::SaveSubtitle, page(&P::onSaveProjectClicked)},
        {Key::OpenSubtitle, page(&P::onOpenSubtitleClicked)},
        {Key::CloseSubtitle, [this] { queryCloseProject(true); }},
        // The export slot tells the text export from the XML one by the action that started it.
        {Key::ExportSubtitle,
         [this] {
             // The text export has to stay the first action of the menu. value(0) gives null for
             // an empty menu, and the key then does nothing.
             if (QAction* textExport = m_exportMenu->actions().value(0))
                 textExport->trigger();
         }},
        {Key::ExportMultiSubtitle, page(&P::onExportMultiSubtitle)},
        {Key::AppendSubtitle, page(&P::onAppendSubtitleClicked)},
        {Key::OpenVideo, page(&P::onOpenVideoClicked)},
        // Find, locate and move between lines.
        {Key::Find, page(&P::on_findButton_clicked)},
        {Key::FindNext, page(&P::on_findNextButton_clicked)},
        {Key::Replace, page(&P::on_replaceButton_clicked)},
        {Key::LocateDialog, page(&P::on_locateDialogButton_clicked)},
        {Key::LocateDialoyByIndex, page(&P::on_locateByIndexButton_clicked)},
        {Key::PrevDialog, page(&P::on_prevDialogButton_clicked)},
        {Key::NextDialog, page(&P::on_nextDialogButton_clicked)},
        {Key::NextTag, edit(&SubtitleTableEditor::selectNextTagged)},
        {Key::LastTag, edit(&SubtitleTableEditor::selectPreviousTagged)},
        {Key::FocusTranslationEdit, page(&P::focusTranslationEdit)},
        {Key::FocusOriginalEdit, page(&P::focusOriginalEdit)},
        {Key::FocusSubtitleTable, page(&P::focusSubtitleTable)},
        {Key::SortByStartTime, [this] { sortTableBy(1); }},
        {Key::SortByEndTime, [this] { sortTableBy(2); }},
        {Key::SortByContent, [this] { sortTableBy(3); }},
        // Line editing.
        {Key::Undo, [this] { m_undoStack->undo(); }},
        {Key::Redo, [this] { m_undoStack->redo(); }},
        {Key::Delete, edit(&SubtitleTableEditor::removeSelectedDialogs)},
        {Key::NewBefore, edit(&SubtitleTableEditor::insertDialogBefore)},
        {Key::NewAfter, edit(&SubtitleTableEditor::insertDialogAfter)},
        {Key::NewAfterWithVideoTime, edit(&SubtitleTableEditor::insertDialogAtPlayer)},
        {Key::InsertMultiLines, edit(&SubtitleTableEditor::insertMultiLines)},
        {Key::MergeDialogs, page(&P::on_mergeSingleButton_clicked)},
        {Key::MergeDialogsMultiLine, page(&P::on_mergeMultiButton_clicked)},
        {Key::MergeIdentical, page(&P::on_mergeIdenticalButton_clicked)},
        {Key::MergeWithPrevDialog, edit(&SubtitleTableEditor::mergeWithPrevious)},
        {Key::MergeWidthNextDialog, edit(&SubtitleTableEditor::mergeWithNext)},
        {Key::SplitSubtitle, page(&P::on_splitButton_clicked)},
        {Key::AxisSplitSubtitle, page(&P::onAxisSplitSubtitle)},
        {Key::ClearOriginal, page(&P::on_clearOriginalButton_clicked)},
        {Key::ClearTranslation, page(&P::on_clearTranslationButton_clicked)},
        {Key::ClearContent, edit(&SubtitleTableEditor::clearTexts)},
        {Key::ClearTime, edit(&SubtitleTableEditor::clearTimes)},
        {Key::PrependAppend, page(&P::on_addContentButton_clicked)},
        {Key::Tag, page(&P::toggleTag)},
        {Key::CancelTag, page(&P::on_cancelTagButton_clicked)},
        {Key::Postil, page(&P::on_postil)},
        {Key::AssStyleApply, page(&P::on_styleSettingButton_clicked)},
        {Key::CCProcess, page(&P::on_ccProcessButton_clicked)},
        {Key::ClearAssCode, page(&P::on_clearAssCodeButton_clicked)},
        {Key::AssEffectEdit, page(&P::onAssShow)},
        {Key::ContentCheckError, page(&P::on_contentCheckButton_clicked)},
        {Key::SpellingCheckError, page(&P::on_spellingCheckButton_clicked)},
        {Key::SwapShowOrder, page(&P::on_swapShowOrderButton_clicked)},
        // Timing.
        {Key::FillStartTime, fromPlayer([this] { m_tableEditor->fillStartTime(true); })},
        {Key::FillEndTime, fromPlayer([this] { m_tableEditor->fillEndTime(true); })},
        {Key::AlignNextDialog, fromPlayer([this] { m_tableEditor->fillEndAndNextStart(); })},
        {Key::AlignCurrent, page(&P::onAlterCurTriggered)},
        {Key::AlignAfter, page(&P::onAlterFollowingTriggered)},
        {Key::AlignAll, page(&P::onAlterAllTriggered)},
        {Key::AlignBetween, page(&P::onAlterBetweenTagsTriggered)},
        {Key::MoveTime, page(&P::on_offsetTimeButton_clicked)},
        {Key::ExtendTime, page(&P::on_extendTimeButton_clicked)},
        // Player.
        {Key::PlayPause, page(&P::on_playPauseButton_clicked)},
        {Key::StopVideo, page(&P::on_stopButton_clicked)},
        {Key::PlayRange, page(&P::on_playRangeButton_clicked)},
        {Key::ForwardOneSecond, page(&P::on_add1sButton_clicked)},
        {Key::BackwardOneSecond, page(&P::on_dec1sButton_clicked)},
        {Key::ForwardThreeSecond, page(&P::on_add3sButton_clicked)},
        {Key::BackwardThreeSecond, page(&P::on_dec3sButton_clicked)},
        {Key::GotoSubtitleStartTime, page(&P::seekToCurrentLineStart)},
        {Key::GotoSubtitleEndTime, page(&P::seekToCurrentLineEnd)},
        {Key::PlaySubtitleTime,
         [this] {
             // A button that is already checked emits no toggled signal when it is checked again,
             // so a running loop is moved to the present selection by setting it directly.
             if (ui->abLoopButton->isChecked())
                 playSelectionAbLoop();
             else
                 ui->abLoopButton->setChecked(true);
         }},
        {Key::StopSubtitleTime, page(&P::stopAbLoop)},
        {Key::ForwardOneFrame, stepped(&P::stepForwardOneFrame, 1)},
        {Key::BackwardOneFrame, stepped(&P::stepBackOneFrame, -1)},
        {Key::ForwardFrames, stepped(&P::stepForwardFrames, 0)},
        {Key::BackwardFrames, stepped(&P::stepBackFrames, 0)},
        {Key::ForwardOneKeyFrame, player(&BakaPlayer::seekNextKeyFrame)},
        {Key::BackwardOneKeyFrame, player(&BakaPlayer::seekPreviousKeyFrame)},
        {Key::IncSpeed10, page(&P::incSpeed10)},
        {Key::DecSpeed10, page(&P::decSpeed10)},
        {Key::PlayerDoubleSpeed, page(&P::doubleSpeed)},
        {Key::PlayerHalveSpeed, page(&P::halveSpeed)},
        {Key::PlayerNormalSpeed, page(&P::normalSpeed)},
        {Key::VolumeUp, page(&P::incVolume)},
        {Key::VolumeDown, page(&P::decVolume)},
    };
    // These three are grabbed instead of made into QShortcut objects, so they reach the page as
    // shortcut events carrying the sequence, and handleStandardShortcut tells them apart by it.
    // They are the platform's standard keys and have no entry in the handler table.
    for (const QKeySequence::StandardKey standard :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste})
        grabShortcut(QKeySequence(standard), Qt::WindowShortcut);
    for (auto key = m_shortcutHandlers.keyBegin(); key != m_shortcutHandlers.keyEnd(); ++key)
        rebindShortcut(*key);
}

void SubtitleEditPage::rebindShortcut(Key key)
{
    // values() returns a list of its own, so deleting the shortcuts does not disturb the loop. The
    // map still holds the deleted pointers until remove() below, and nothing may read it in
    // between.
    for (QShortcut* old : m_playerShortcuts.values(key)) {
        old->disconnect();
        delete old;
    }
    m_playerShortcuts.remove(key);
    // A setting can hold several sequences: "Ctrl+S;F2" makes two shortcuts for one command. Empty
    // parts are skipped, so an empty setting leaves the command without a key, its old shortcuts
    // having been removed above.
    const QStringList parts =
        GlobalSettings::instance()->value(key).split(QLatin1Char(';'), Qt::SkipEmptyParts);
    for (const QString& part : parts) {
        QShortcut* shortcut =
            Common::addShortcut(this, part, [this, key] { runShortcutHandler(key); });
        shortcut->setObjectName(keyName(key));
        if (key == Key::SaveSubtitle)
            shortcut->setContext(Qt::ApplicationShortcut);
        // The shortcut is the context object too, so the connection ends with it and the captured
        // pointer is not used after its object is gone.
        connect(shortcut, &QShortcut::activatedAmbiguously, shortcut,
                [this, key, shortcut] { logAmbiguousShortcut(key, shortcut->key()); });
        m_playerShortcuts.insert(key, shortcut);
    }
}

void SubtitleEditPage::runShortcutHandler(Key key)
{
    // The handler is copied, so it stays whole while it runs even if the table changes meanwhile.
    // An unknown key yields an empty function, and calling that would throw
    // std::bad_function_call.
    const std::function<void()> handler = m_shortcutHandlers.value(key);
    if (handler)
        handler();
}

// Qt runs neither of two shortcuts sharing a sequence; the settings page is where the user is
// stopped from giving one twice, so here it is only written down.
void SubtitleEditPage::logAmbiguousShortcut(Key key, const QKeySequence& sequence) const
{
    QStringList keys{keyName(key)};
    for (auto it = m_playerShortcuts.cbegin(); it != m_playerShortcuts.cend(); ++it) {
        if (it.key() != key && it.value()->key() == sequence)
            keys << keyName(static_cast<Key>(it.key()));
    }
    qWarning().noquote()
        << QStringLiteral("SubtitleEditPage: the shortcut %1 belongs to %2; none of them runs")
               .arg(sequence.toString(QKeySequence::PortableText),
                    keys.join(QStringLiteral(" and ")));
}

void SubtitleEditPage::onShortcutsApplied()
{
    // Repeats just the rebinding loop of initShortcuts. The clipboard sequences are not grabbed
    // again, since they do not come from the settings and another grab would add to the first. The
    // context menu and the tooltips are renewed once the new shortcuts exist.
    for (auto key = m_shortcutHandlers.keyBegin(); key != m_shortcutHandlers.keyEnd(); ++key)
        rebindShortcut(*key);
    initTableContextMenu();
    updateButtonToolTips();
}

void SubtitleEditPage::on_shortcutKeyButton_clicked()
{
    // The dialog has the page as its parent but is owned here, so it goes when the slot returns
    // instead of staying until the page closes. A null or differently typed widget fails the cast,
    // and the slot ends without showing anything.
    std::unique_ptr<QWidget> created(
        m_host->createDialog(EditPageHost::Dialog::ShortcutKeyNotify, this));
    auto* dialog = qobject_cast<ShortcutKeyNotifyDialog*>(created.get());
    if (!dialog)
        return;
    connect(dialog, &ShortcutKeyNotifyDialog::moreShortcutKeySetting, this,
            &SubtitleEditPage::setShortcutsRequested);
    m_host->execDialog(dialog);
}

bool SubtitleEditPage::handleStandardShortcut(const QKeySequence& sequence)
{
    if (sequence == QKeySequence(QKeySequence::Copy)) {
        m_tableEditor->copyDialogs();
    } else if (sequence == QKeySequence(QKeySequence::Cut)) {
        // Copying has to come first, as the removed lines could no longer be copied.
        m_tableEditor->copyDialogs();
        m_tableEditor->removeSelectedDialogs();
    } else if (sequence == QKeySequence(QKeySequence::Paste)) {
        pasteDialogs();
    } else {
        return false;
    }
    return true;
}

void SubtitleEditPage::sortTableBy(int column)
{
    if (checkSubtitleLoaded())
        ui->subtitleTable->onHorizontalHeaderViewClicked(column);
}

void SubtitleEditPage::toggleTag()
{
    if (m_tableEditor->selectionHasTags())
        on_cancelTagButton_clicked();
    else
        on_tagButton_clicked();
}

void SubtitleEditPage::seekToCurrentLineEnd()
{
    const int row = currentRow();
    if (row >= 0)
        ui->videoPlayer->seek(tableModel()->dialogAt(row).end);
}

void SubtitleEditPage::playSelectionAbLoop()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // The loop covers the whole stretch, gaps included: lines of 1000 to 2000 and 5000 to 6000
    // play as 1000 to 6000, in whichever order the rows come.
    const auto [from, to] = timeSpan(selectedLines(rows));
    ui->videoPlayer->setAbLoop(from, to);
    ui->videoPlayer->play();
}

void SubtitleEditPage::stopAbLoop()
{
    // The loop is cleared explicitly as well, because unchecking a button that is already off
    // emits no toggled signal and nothing would follow from it.
    ui->abLoopButton->setChecked(false);
    ui->videoPlayer->clearAbLoop();
    ui->videoPlayer->pause();
}

void SubtitleEditPage::stepForwardFrames()
{
    ui->videoPlayer->stepForwardFrames(
        GlobalSettings::instance()->value(Key::FrameStepNumber).toInt(nullptr, 10));
}

void SubtitleEditPage::stepForwardOneFrame()
{
    ui->videoPlayer->frameStep();
}

// Shifts the selected timeline lines by one common amount, so their lengths and the gaps between
// them stay as they are. Does nothing when the timeline is hidden, there are no frames to count in
// or no block is selected.
void SubtitleEditPage::nudgeSelectionByFrame(bool forward)
{
    SubtitleAxisPanel* panel = layoutPanel();
    const QSharedPointer<VideoFrameInfo> frames = ui->videoPlayer->frameInfo();
    if (!panel || !panel->isVisible() || !frames || !frames->hasFrames())
        return;
    const QList<int> rows = selectedBlockRows(panel);
    if (rows.isEmpty())
        return;
    QList<SubCtx::SubtitleDialog> lines = selectedLines(rows);
    const auto [earliest, latest] = timeSpan(lines);
    const int anchor = lines.first().start;
    const auto frameOf = [&frames](int ms) {
        return frames->frameIndex(ms / 1000.0, VideoFrameInfo::Nearest);
    };
    // Counted in the frames of the index: a frame beyond them has no time, and the lines would
    // land before the start of the video.
    const int count = frames->listedFrameCount();
    // How many frames the block can still move. With 100 listed frames and the latest time on
    // frame 99, the forward room is 0 and nothing moves. A negative index is caught too: -1 for
    // the latest time would make the room 100, which is not below the count.
    const int room = forward ? count - 1 - frameOf(latest) : frameOf(earliest);
    if (room <= 0 || room >= count)
        return;
    const int target = frameOf(anchor) + (forward ? 1 : -1);
    // The shift comes from the first line's start, which lands on the time of a frame. At 25
    // frames a second a start of 1010 is nearest to frame 25, so a forward move aims at frame 26,
    // at 1040 ms, and the lines are all shifted by 30.
    const int shift = int(frames->frameTime(target) * 1000) - anchor;
    for (SubCtx::SubtitleDialog& line : lines) {
        line.start += shift;
        line.end += shift;
    }
    m_tableEditor->modifyDialogs(rows, lines);
}
