// The manual timing page's menus: the table's context menu, the entries added to the player's
// menu and the timeline's "Split dialog" menu. Entries bound to a shortcut setting show its keys
// as read when the page was built and run the key's entry of the action table.

#include "Frames/timing/manualtimeproofreadwidget.h"

#include "ui_manualtimeproofreadwidget.h"

#include "player/bakaplayer.h"
#include "table/subtitletableeditor.h"
#include "timeline/axispanelwave.h"

#include <QAction>
#include <QKeySequence>
#include <QMenu>

namespace {

using GS = GlobalSettings;

// A setting may hold several shortcuts parted by semicolons: "Ctrl+D;Del" gives a list of two.
// Empty parts are skipped, so an empty setting gives an empty list and the action ends up with no
// shortcut.
QList<QKeySequence> sequencesOf(GS::SettingKey key)
{
    QList<QKeySequence> sequences;
    for (const QString& part :
         GS::instance()->value(key).split(QLatin1Char(';'), Qt::SkipEmptyParts))
        sequences << QKeySequence::fromString(part, QKeySequence::PortableText);
    return sequences;
}

// A checkable entry showing a "1"/"0" setting and storing its new state.
QAction* addSwitchAction(QMenu* menu, const QString& text, GS::SettingKey key,
                         const std::function<void(bool)>& alsoDo = {})
{
    QAction* action = menu->addAction(text);
    // Any stored value other than "1", an empty one included, shows as unticked.
    action->setCheckable(true);
    action->setChecked(GS::instance()->value(key) == QLatin1String("1"));
    // The action is its own connection context, so the handler goes with it. QAction::triggered
    // comes from an activation and not from setChecked(), which is why setting the tick above
    // stores nothing.
    QObject::connect(action, &QAction::triggered, action, [key, alsoDo](bool checked) {
        GS::instance()->setValue(key, checked ? QStringLiteral("1") : QStringLiteral("0"));
        // Callers that need no side effect leave alsoDo empty, and calling an empty std::function
        // throws.
        if (alsoDo)
            alsoDo(checked);
    });
    return action;
}

} // namespace

QAction* ManualTimeProofreadWidget::addSettingAction(GlobalSettings::SettingKey key,
                                                     const QString& text, QMenu* menu)
{
    QAction* action = menu->addAction(text);
    action->setShortcuts(sequencesOf(key));
    // Only the key is captured. What the entry does is looked up by runAction() at the click, so
    // the menu and the action table have to know the same keys.
    connect(action, &QAction::triggered, this, [this, key] { runAction(key); });
    return action;
}

void ManualTimeProofreadWidget::initContextMenu()
{
    // The menu has to exist before the signals are connected: showTableMenu() uses tableMenu,
    // tagAction and cancelTagAction without a null check.
    buildTableMenu();
    extendPlayerMenu();
    // Qt emits this signal only for a widget whose context menu policy is Qt::CustomContextMenu;
    // the policy is not set in this function.
    connect(ui->subtitleTable, &QWidget::customContextMenuRequested, this,
            &ManualTimeProofreadWidget::showTableMenu);
    connect(panel, &QWidget::customContextMenuRequested, this,
            &ManualTimeProofreadWidget::showPanelMenu);
}

void ManualTimeProofreadWidget::buildTableMenu()
{
    // Built once and reused for each request, unlike the timeline's menu. The page is its parent
    // and so deletes it, and the two tag actions kept below stay valid as long as the menu does.
    tableMenu = new QMenu(this);
    tableMenu->setObjectName(QStringLiteral("tableContextMenu"));
    QMenu* menu = tableMenu;
    SubtitleTableEditor* editor = tableEditor;
    menu->addAction(tr("&Copy"), editor, &SubtitleTableEditor::copyDialogs)
        ->setShortcut(QKeySequence::Copy);
    menu->addAction(tr("Paste"), editor, &SubtitleTableEditor::pasteDialogs)
        ->setShortcut(QKeySequence::Paste);
    addSettingAction(GS::Delete, tr("&Delete"), menu);
    QMenu* copyOriginal = menu->addMenu(tr("Copy original"));
    copyOriginal->addAction(tr("Single line"), editor, &SubtitleTableEditor::copyOriginalText);
    copyOriginal->addAction(tr("Multi-line"), editor, &SubtitleTableEditor::copyOriginalLines);
    QMenu* copyTranslation = menu->addMenu(tr("Copy translation"));
    copyTranslation->addAction(tr("Single line"), editor, &SubtitleTableEditor::copyTranslationText);
    copyTranslation->addAction(tr("Multi-line"), editor, &SubtitleTableEditor::copyTranslationLines);
    menu->addSeparator();

    QMenu* timeline = menu->addMenu(tr("Timeline"));
    addSettingAction(GS::MergeDialogs, tr("Merge single"), timeline);
    addSettingAction(GS::MergeDialogsMultiLine, tr("Merge multi"), timeline);
    timeline->addAction(tr("Remove line breaks"), editor, &SubtitleTableEditor::removeLineBreaks);
    addSettingAction(GS::MergeIdentical, tr("Merge identical"), timeline);
    addSettingAction(GS::MoveTime, tr("&MoveTime"), timeline);
    addSettingAction(GS::SplitSubtitle, tr("&SplitSubtitle"), timeline);
    QMenu* fps = timeline->addMenu(tr("Fps conversion"));
    fps->addAction(tr("23.976FPS to 25FPS"), editor, &SubtitleTableEditor::onFps23d976To25Action);
    fps->addAction(tr("25FPS to 23.976FPS"), editor, &SubtitleTableEditor::onFps25To23d976Action);
    timeline->addAction(tr("Adjust row spacing"), editor, &SubtitleTableEditor::adjustRowSpacing);

    QMenu* edit = menu->addMenu(tr("SubtitleEdit"));
    // QT_TR_NOOP leaves the literal untranslated but lets lupdate collect it; the loop translates
    // it with tr(). Without the macro the texts would be missing from the translation files, since
    // tr(entry.second) shows lupdate no literal.
    const QList<QPair<GS::SettingKey, const char*>> editEntries = {
        {GS::NewBefore, QT_TR_NOOP("&NewBefore")},
        {GS::NewAfter, QT_TR_NOOP("&NewAfter")},
        {GS::InsertMultiLines, QT_TR_NOOP("&Insert multi lines")},
        {GS::Tag, QT_TR_NOOP("&Tag")},
        {GS::CancelTag, QT_TR_NOOP("&CancelTag")},
        {GS::NextTag, QT_TR_NOOP("&NextTag")},
        {GS::LastTag, QT_TR_NOOP("&LastTag")},
        {GS::ClearTime, QT_TR_NOOP("&ClearTime")},
        {GS::ClearContent, QT_TR_NOOP("&ClearContent")}};
    for (const auto& entry : editEntries)
        addSettingAction(entry.first, tr(entry.second), edit);
    QMenu* tools = menu->addMenu(tr("ToolOption"));
    addSettingAction(GS::SortByStartTime, tr("&SortByStartTime"), tools);
    addSettingAction(GS::SortByEndTime, tr("&SortByEndTime"), tools);
    addSettingAction(GS::SortByContent, tr("&SortByContent"), tools);

    addSwitchAction(menu, tr("Scroll lock"), GS::SubtitleTableScrollLock);
    // The lambda reads currentTag when the entry is chosen. Opening or unloading a document
    // replaces that tag, so a value captured here would go stale.
    tagAction = menu->addAction(tr("Tag"), this, [this] {
        tableEditor->tagSelectedDialogs({qMakePair(currentTag.top, currentTag.name)});
    });
    // The same call as the entry above, but with an empty tag list instead of one tag.
    cancelTagAction = menu->addAction(tr("CancelTag"), this,
                                      [this] { tableEditor->tagSelectedDialogs({}); });
    // Only a starting state; showTableMenu() decides before each popup which of the two entries is
    // visible.
    cancelTagAction->setVisible(false);
}

// Entries are appended to a menu the player owns, so a second call on the same player would add
// them all again. The shortcut entries have the page as receiver and fall silent once it is
// destroyed.
void ManualTimeProofreadWidget::extendPlayerMenu()
{
    BakaPlayer* player = ui->playerWrapWidget->player();
    QMenu* menu = player->contextMenu();
    menu->setTitle(tr("VideoPlay"));
    addSettingAction(GS::GotoSubtitleStartTime, tr("&GotoSubtitleStartTime"), menu);
    addSettingAction(GS::GotoSubtitleEndTime, tr("&GotoSubtitleEndTime"), menu);
    addSettingAction(GS::PlaySubtitleTime, tr("&PlaySubtitleTime"), menu);
    addSettingAction(GS::StopSubtitleTime, tr("&StopSubtitleTime"), menu);
    addSettingAction(GS::IncSpeed10, tr("&IncSpeed10"), menu);
    addSettingAction(GS::DecSpeed10, tr("&DecSpeed10"), menu);
    addSettingAction(GS::PlayerDoubleSpeed, tr("&DoubleSpeed"), menu);
    addSettingAction(GS::PlayerHalveSpeed, tr("&HalveSpeed"), menu);
    addSettingAction(GS::PlayerNormalSpeed, tr("&NormalSpeed"), menu);
    menu->addAction(tr("Full screen/Restore"), player, &BakaPlayer::toggleFullScreen);
    // The callback runs when the entry is clicked. Building the menu sets the tick from the
    // setting and leaves the player's controls as they are.
    addSwitchAction(menu, tr("&HideControl"), GS::VideoControl,
                    [player](bool hide) { player->hideFullScreenControls(hide); });
}

// Exactly one of the two tag entries is shown: cancelling if the selection has tags, tagging if
// not. This must be settled before popup(), which returns at once while the menu stays open.
void ManualTimeProofreadWidget::showTableMenu(const QPoint& position)
{
    const bool tagged = tableEditor->selectionHasTags();
    cancelTagAction->setVisible(tagged);
    tagAction->setVisible(!tagged);
    // A scroll area reports the request in viewport coordinates, so the viewport does the mapping;
    // the table itself would put the menu off by the size of its headers.
    tableMenu->popup(ui->subtitleTable->viewport()->mapToGlobal(position));
}

void ManualTimeProofreadWidget::showPanelMenu(const QPoint& position)
{
    // The time comes from the panel's axisFlag() and not from the mouse; position merely places
    // the menu. Without a block at that time no menu appears.
    const int time = panel->axisFlag();
    DialogBlock* block = panel->blockAt(time);
    if (!block)
        return;
    const BlockKeyType key = block->key;
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("panelContextMenu"));
    // A new menu is made for each request. Without this attribute the closed ones would pile up as
    // children of the page until it is destroyed.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    // The block is looked up again: its row may be gone by the time the entry is chosen.
    menu->addAction(tr("Split dialog"), this, [this, time, key] {
        // The split time stays the one read when the menu opened, even if the panel's flag has
        // moved since.
        onSplitDialog(time, panel->blockForKey(key));
    });
    menu->popup(panel->mapToGlobal(position));
}
