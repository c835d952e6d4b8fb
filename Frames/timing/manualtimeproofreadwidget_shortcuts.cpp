// The manual timing page's keys: one table from shortcut setting to action drives the window
// shortcuts, the menu entries and the tips panel; the clipboard keys of the table.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "player/bakaplayer.h"
#include "table/subtitletableeditor.h"
#include "table/subtitletablemodel.h"
#include "widgets/displayshortcut.h"
#include "widgets/shortcuthelper.h"

#include <QGridLayout>
#include <QKeySequence>
#include <QShortcutEvent>

namespace {

using GS = GlobalSettings;

// Turns stored shortcut settings and the platform's clipboard keys into calls on the page, its
// table editor and its player. One map, actionTable, pairs a setting key with a ready-made call;
// the window shortcuts, runAction and the tips panel read their actions from it, so it has to be
// built before they are set up. Copy, cut and paste stand outside the map: their key bindings are
// grabbed on the widget itself and told apart by key sequence when the shortcut event arrives.
bool isStandardSequence(const QKeySequence& sequence, QKeySequence::StandardKey standard)
{
    // A standard key can have several bindings: on Windows both Ctrl+C and Ctrl+Insert mean Copy,
    // so the whole list is searched.
    return QKeySequence::keyBindings(standard).contains(sequence);
}

} // namespace

// Each small factory below takes a pointer to a member function without arguments and returns a
// call bound to its target, which keeps the table to one line per key. Operations that need an
// argument are written as lambdas instead, as with fillStartTime(true).
void ManualTimeProofreadWidget::buildActionTable()
{
    using Page = void (ManualTimeProofreadWidget::*)();
    using Edit = void (SubtitleTableEditor::*)();
    using Wrap = void (VideoPlayerWrapWidget::*)();
    using Player = void (BakaPlayer::*)();
    // Only this and the member pointer are captured, so the page has to outlive the calls kept in
    // the table.
    const auto page = [this](Page slot) { return [this, slot] { (this->*slot)(); }; };
    // tableEditor is read when the action runs, not when the table is built.
    const auto edit = [this](Edit operation) {
        return [this, operation] { (tableEditor->*operation)(); };
    };
    const auto wrap = [this](Wrap operation) {
        return [this, operation] { (ui->playerWrapWidget->*operation)(); };
    };
    // The player is asked for anew at each call, so no pointer to it is stored in the table.
    const auto player = [this](Player operation) {
        return [this, operation] { (ui->playerWrapWidget->player()->*operation)(); };
    };
    // Sorting by key enters through the same handler as a click on the column header, so both take
    // one path.
    const auto sortBy = [this](int column) {
        return [this, column] { ui->subtitleTable->onHorizontalHeaderViewClicked(column); };
    };
    using P = ManualTimeProofreadWidget;
    using E = SubtitleTableEditor;
    using W = VideoPlayerWrapWidget;
    using B = BakaPlayer;
    using Column = SubtitleTableModel::SubtitleTableColumn;
    actionTable = {
        {GS::PlaySubtitleTime, page(&P::onPlaySubtitleTime)},
        {GS::StopSubtitleTime, page(&P::onStopSubtitleTime)},
        {GS::PlayRange, page(&P::onPlayRange)},
        {GS::GotoSubtitleStartTime, page(&P::onGotoSubtitleStartTime)},
        {GS::GotoSubtitleEndTime, page(&P::onGotoSubtitleEndTime)},
        {GS::NewAfter, edit(&E::insertDialogAfter)},
        {GS::NewAfterWithVideoTime, edit(&E::insertDialogAtPlayer)},
        {GS::NewBefore, edit(&E::insertDialogBefore)},
        {GS::InsertMultiLines, edit(&E::insertMultiLines)},
        {GS::ClearTime, edit(&E::clearTimes)},
        {GS::ClearContent, edit(&E::clearTexts)},
        {GS::Undo, page(&P::onUndo)},
        {GS::Redo, page(&P::onRedo)},
        {GS::Delete, edit(&E::removeSelectedDialogs)},
        {GS::SaveSubtitle, page(&P::onSave)},
        {GS::MergeDialogs, edit(&E::mergeSelectedDialogs)},
        {GS::MergeDialogsMultiLine, edit(&E::mergeSelectedMultiLine)},
        {GS::MergeIdentical, edit(&E::mergeIdenticalDialogs)},
        {GS::MoveTime, edit(&E::offsetTimes)},
        {GS::SplitSubtitle, edit(&E::splitCurrentDialog)},
        {GS::FillStartTime, [this] { tableEditor->fillStartTime(true); }},
        {GS::FillEndTime, [this] { tableEditor->fillEndTime(true); }},
        {GS::AlignNextDialog, edit(&E::fillEndAndNextStart)},
        {GS::SortByStartTime, sortBy(Column::FromColumn)},
        {GS::SortByEndTime, sortBy(Column::ToColumn)},
        {GS::SortByContent, sortBy(Column::DialogColumn)},
        {GS::Tag, page(&P::toggleTag)},
        // The menu's "&CancelTag" entry does what its top-level namesake does.
        {GS::CancelTag, [this] { tableEditor->tagSelectedDialogs({}); }},
        {GS::NextTag, edit(&E::selectNextTagged)},
        {GS::LastTag, edit(&E::selectPreviousTagged)},
        {GS::PlayPause, wrap(&W::onPlayPause)},
        {GS::StopVideo, wrap(&W::onStop)},
        {GS::ForwardOneSecond, wrap(&W::onAdd1s)},
        {GS::ForwardThreeSecond, wrap(&W::onAdd3s)},
        {GS::ForwardOneFrame, player(&B::frameStep)},
        {GS::BackwardOneSecond, wrap(&W::onDec1s)},
        {GS::BackwardThreeSecond, wrap(&W::onDec3s)},
        {GS::BackwardOneFrame, player(&B::frameBackStep)},
        {GS::IncSpeed10, player(&B::incSpeed10)},
        {GS::DecSpeed10, player(&B::decSpeed10)},
        {GS::PlayerDoubleSpeed, player(&B::doubleSpeed)},
        {GS::PlayerHalveSpeed, player(&B::halveSpeed)},
        {GS::PlayerNormalSpeed, player(&B::normalSpeed)},
        {GS::VolumeUp, wrap(&W::onIncVolume)},
        {GS::VolumeDown, wrap(&W::onDecVolume)},
    };
}

void ManualTimeProofreadWidget::runAction(int key) const
{
    // value() gives an empty std::function for a key without an entry. Calling that would throw,
    // so the test below turns an unknown key into a no-op.
    const std::function<void()> action = actionTable.value(key);
    if (action)
        action();
}

void ManualTimeProofreadWidget::initShortcuts()
{
    // This has to come first: the tips and the helper below copy their actions out of the table,
    // and with an empty table the tips would get empty functions and the helper would bind
    // nothing.
    buildActionTable();
    for (const QKeySequence::StandardKey standard :
         {QKeySequence::Copy, QKeySequence::Cut, QKeySequence::Paste}) {
        // The ids that grabShortcut returns are not kept, because handleStandardShortcut
        // recognises the keys by their sequence. A binding left out here would not reach that
        // handler as a shortcut event.
        for (const QKeySequence& binding : QKeySequence::keyBindings(standard))
            grabShortcut(binding, Qt::WindowShortcut);
    }
    fillShortcutTips();
    // The page is the helper's parent and so deletes it.
    auto* helper = new ShortcutHelper(this);
    for (auto it = actionTable.cbegin(); it != actionTable.cend(); ++it)
        helper->bindShortcut(GS::SettingKey(it.key()), it.value());
}

void ManualTimeProofreadWidget::fillShortcutTips()
{
    // A tip carries the same action as the key it describes. A setting that is missing from
    // actionTable would still be listed, but with an empty action.
    const auto item = [this](GS::SettingKey key, const QString& text) {
        return DisplayShortcut::ShortcutItem{key, text, actionTable.value(key)};
    };
    const QVector<DisplayShortcut::ShortcutItem> player{
        item(GS::PlayPause, tr("Play/Pause")),
        item(GS::StopVideo, tr("StopVideo")),
        item(GS::ForwardOneSecond, tr("ForwardOneSecond")),
        item(GS::ForwardOneFrame, tr("ForwardOneFrame")),
        item(GS::BackwardOneSecond, tr("BackwardOneSecond")),
        item(GS::BackwardOneFrame, tr("BackwardOneFrame")),
        item(GS::PlaySubtitleTime, tr("PlaySubtitleTime")),
        item(GS::StopSubtitleTime, tr("StopSubtitleTime")),
        item(GS::PlayRange, tr("PlayRange")),
        item(GS::GotoSubtitleStartTime, tr("GotoSubtitleStartTime")),
        item(GS::GotoSubtitleEndTime, tr("GotoSubtitleEndTime"))};
    const QVector<DisplayShortcut::ShortcutItem> editing{
        item(GS::Undo, tr("Undo")),
        item(GS::Redo, tr("Redo")),
        item(GS::SaveSubtitle, tr("SaveSubtitle")),
        item(GS::Tag, tr("Tag/cancelTag")),
        item(GS::MergeDialogs, tr("MergeDialogs")),
        item(GS::FillStartTime, tr("Fill start time")),
        item(GS::FillEndTime, tr("Fill end time")),
        item(GS::AlignNextDialog, tr("Align next dialog")),
        item(GS::NewAfterWithVideoTime, tr("NewAfterWithVideoTime"))};
    // The spacing is tightened only if the widget's layout is a grid; with another layout, or
    // none, the cast gives null and the spacing stays as it is.
    ui->shortcutWidget->setShortcuts({player, editing}, Qt::Vertical, false);
    if (auto* grid = qobject_cast<QGridLayout*>(ui->shortcutWidget->layout()))
        grid->setVerticalSpacing(1);
}

// Every binding of the platform counts, not only the first.
void ManualTimeProofreadWidget::handleStandardShortcut(QEvent* event)
{
    // The cast is unchecked, so callers may pass only events of type QEvent::Shortcut.
    const QKeySequence sequence = static_cast<QShortcutEvent*>(event)->key();
    if (isStandardSequence(sequence, QKeySequence::Copy)) {
        tableEditor->copyDialogs();
    } else if (isStandardSequence(sequence, QKeySequence::Cut)) {
        // Cutting copies first, since the removal takes away the very lines that are to be copied.
        tableEditor->copyDialogs();
        tableEditor->removeSelectedDialogs();
    } else if (isStandardSequence(sequence, QKeySequence::Paste)) {
        tableEditor->pasteDialogs();
    }
}

// The selection decides the direction: if it reports tags, an empty list is applied, which is what
// the CancelTag action does too; otherwise it gets currentTag as a single pair of top and name.
// Pressing the key on a tagged selection therefore never swaps one tag for another in one step.
void ManualTimeProofreadWidget::toggleTag()
{
    if (tableEditor->selectionHasTags())
        tableEditor->tagSelectedDialogs({});
    else
        tableEditor->tagSelectedDialogs({qMakePair(currentTag.top, currentTag.name)});
}
