/*
 * Edits the keyboard shortcuts kept in the settings store, through a tree of operations and an
 * editable box with the selected operation's combinations. Selecting a row fills the box, a key
 * pressed in the box is checked against the table and shown, and the assign and remove buttons
 * write the whole list back. The store holds portable text separated by ";", while the tree and
 * the box show native text. Each write is followed by shortcutsApply, so listeners can read the
 * store again. While the box has the focus, two window manager combinations are grabbed as global
 * shortcuts and fed into the same check.
 */
#include "Frames/start/shortcuteditor.h"

#include "widgets/common_shortcuts.h"
#include "widgets/keypressedit.h"
#include "widgets/messagewidget.h"
#include "widgets/qxtglobalshortcut.h"

#include <QApplication>
#include <QComboBox>
#include <QCoreApplication>
#include <QDebug>
#include <QEvent>
#include <QHBoxLayout>
#include <QListView>
#include <QPushButton>
#include <QTreeWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

using GS = GlobalSettings;

// Kept on column 0 of the operation rows only; a row without it is a group heading.
constexpr int kKeyRole = 5001;
const QSize kToastSize(200, 80);
const QSize kConflictToastSize(300, 80);
constexpr int kToastMs = 3000;

// The page's texts live in the settings page's context; the literal ones are written out as
// translate calls so that lupdate finds them.
QString trPage(const char* text)
{
    return QCoreApplication::translate("SettingPage", text);
}

// Converts the whole stored list at once; callers that need single combinations split the result
// at ";".
QString nativeValue(GS::SettingKey key)
{
    return Common::shortcutPortableToNative(GS::instance()->value(key));
}

// The stored value separates combinations by ";" and cannot carry one holding it; a text that
// does not read back as itself would be stored as something else.
bool isStorable(const QString& nativeText)
{
    return !nativeText.contains(QLatin1Char(';'))
        && Common::shortcutPortableToNative(Common::shortcutNativeToPortable(nativeText))
        == nativeText;
}

// Picks its message by the same separator test as isStorable, so the user learns which of the two
// rules the combination breaks.
void showUnstorable(QWidget* parent, const QString& nativeText)
{
    const QString text = nativeText.contains(QLatin1Char(';'))
        ? QCoreApplication::translate(
              "SettingPage",
              "KeyPress [%1] cannot be assigned: shortcuts are stored separated by \";\".")
        : QCoreApplication::translate("SettingPage",
                                      "KeyPress [%1] cannot be stored as a shortcut.");
    Common::showMessage(parent, text.arg(nativeText), kConflictToastSize, kToastMs);
}

QPushButton* button(const QString& name, const QString& text)
{
    auto* result = new QPushButton(text);
    result->setObjectName(name);
    return result;
}

} // namespace

// The table is built on the first call and shared afterwards. Its order is the order of the rows
// in the tree and also decides which name holderOf reports. QT_TRANSLATE_NOOP only marks the texts
// for extraction; trPage translates them when they are used.
const QVector<ShortcutEditor::Group>& ShortcutEditor::groups()
{
    static const QVector<Group> table = {
        {QT_TRANSLATE_NOOP("SettingPage", "SubtitleFile"),
         {{GS::SaveSubtitle, QT_TRANSLATE_NOOP("SettingPage", "SaveSubtitle")},
          {GS::OpenSubtitle, QT_TRANSLATE_NOOP("SettingPage", "OpenSubtitle")},
          {GS::CloseSubtitle, QT_TRANSLATE_NOOP("SettingPage", "CloseSubtitle")},
          {GS::ExportSubtitle, QT_TRANSLATE_NOOP("SettingPage", "ExportSubtitle")},
          {GS::ExportMultiSubtitle, QT_TRANSLATE_NOOP("SettingPage", "ExportMultiSubtitle")},
          {GS::AppendSubtitle, QT_TRANSLATE_NOOP("SettingPage", "AppendSubtitle")}}},
        {QT_TRANSLATE_NOOP("SettingPage", "SubtitleEdit"),
         {{GS::NewBefore, QT_TRANSLATE_NOOP("SettingPage", "NewBefore")},
          {GS::NewAfter, QT_TRANSLATE_NOOP("SettingPage", "NewAfter")},
          {GS::NewAfterWithVideoTime, QT_TRANSLATE_NOOP("SettingPage", "NewAfterWithVideoTime")},
          {GS::InsertMultiLines, QT_TRANSLATE_NOOP("SettingPage", "InsertMultiLines")},
          {GS::MergeDialogs, QT_TRANSLATE_NOOP("SettingPage", "MergeDialogs")},
          {GS::MergeDialogsMultiLine, QT_TRANSLATE_NOOP("SettingPage", "Merge dialogs multi line")},
          {GS::MergeIdentical, QT_TRANSLATE_NOOP("SettingPage", "Merge identical")},
          {GS::MergeWithPrevDialog, QT_TRANSLATE_NOOP("SettingPage", "MergeWithPrevDialog")},
          {GS::MergeWidthNextDialog, QT_TRANSLATE_NOOP("SettingPage", "MergeWidthNextDialog")},
          {GS::FocusTranslationEdit, QT_TRANSLATE_NOOP("SettingPage", "FocusTranslationEdit")},
          {GS::FocusOriginalEdit, QT_TRANSLATE_NOOP("SettingPage", "FocusOriginalEdit")},
          {GS::FocusSubtitleTable, QT_TRANSLATE_NOOP("SettingPage", "FocusSubtitleTable")},
          {GS::FillStartTime, QT_TRANSLATE_NOOP("SettingPage", "Fill start time")},
          {GS::FillEndTime, QT_TRANSLATE_NOOP("SettingPage", "Fill end time")},
          {GS::AlignNextDialog, QT_TRANSLATE_NOOP("SettingPage", "Align next dialog")},
          {GS::SplitSubtitle, QT_TRANSLATE_NOOP("SettingPage", "SplitSubtitle")},
          {GS::AxisSplitSubtitle, QT_TRANSLATE_NOOP("SettingPage", "AxisSplitSubtitle")},
          {GS::AlignCurrent, QT_TRANSLATE_NOOP("SettingPage", "AlignCurrent")},
          {GS::AlignAfter, QT_TRANSLATE_NOOP("SettingPage", "AlignAfter")},
          {GS::AlignAll, QT_TRANSLATE_NOOP("SettingPage", "AlignAll")},
          {GS::AlignBetween, QT_TRANSLATE_NOOP("SettingPage", "AlignBetween")},
          {GS::MoveTime, QT_TRANSLATE_NOOP("SettingPage", "MoveTime")},
          {GS::ExtendTime, QT_TRANSLATE_NOOP("SettingPage", "ExtendTime")},
          {GS::Tag, QT_TRANSLATE_NOOP("SettingPage", "Tag/cancelTag")},
          {GS::NextTag, QT_TRANSLATE_NOOP("SettingPage", "NextTag")},
          {GS::LastTag, QT_TRANSLATE_NOOP("SettingPage", "LastTag")},
          {GS::Postil, QT_TRANSLATE_NOOP("SettingPage", "Postil")},
          {GS::PrevDialog, QT_TRANSLATE_NOOP("SettingPage", "PrevDialog")},
          {GS::NextDialog, QT_TRANSLATE_NOOP("SettingPage", "NextDialog")},
          {GS::ClearTime, QT_TRANSLATE_NOOP("SettingPage", "ClearTime")},
          {GS::ClearContent, QT_TRANSLATE_NOOP("SettingPage", "ClearContent")},
          {GS::ClearOriginal, QT_TRANSLATE_NOOP("SettingPage", "Clear original")},
          {GS::ClearTranslation, QT_TRANSLATE_NOOP("SettingPage", "Clear translation")},
          {GS::ClearAssCode, QT_TRANSLATE_NOOP("SettingPage", "Clear ass code")},
          {GS::Find, QT_TRANSLATE_NOOP("SettingPage", "Find")},
          {GS::FindNext, QT_TRANSLATE_NOOP("SettingPage", "FindNext")},
          {GS::Replace, QT_TRANSLATE_NOOP("SettingPage", "Replace")},
          {GS::LocateDialog, QT_TRANSLATE_NOOP("SettingPage", "Locate dialog")},
          {GS::LocateDialoyByIndex, QT_TRANSLATE_NOOP("SettingPage", "Locate dialog by index")},
          {GS::Redo, QT_TRANSLATE_NOOP("SettingPage", "Redo")},
          {GS::Undo, QT_TRANSLATE_NOOP("SettingPage", "Undo")},
          {GS::Delete, QT_TRANSLATE_NOOP("SettingPage", "Delete")},
          {GS::PrependAppend, QT_TRANSLATE_NOOP("SettingPage", "Prepend append")},
          {GS::AssStyleApply, QT_TRANSLATE_NOOP("SettingPage", "Ass style apply")}}},
        {QT_TRANSLATE_NOOP("SettingPage", "VideoPlay"),
         {{GS::OpenVideo, QT_TRANSLATE_NOOP("SettingPage", "OpenVideo")},
          {GS::PlayPause, QT_TRANSLATE_NOOP("SettingPage", "Play/Pause")},
          {GS::PlayRange, QT_TRANSLATE_NOOP("SettingPage", "PlayRange")},
          {GS::StopVideo, QT_TRANSLATE_NOOP("SettingPage", "StopVideo")},
          {GS::ForwardOneSecond, QT_TRANSLATE_NOOP("SettingPage", "ForwardOneSecond")},
          {GS::ForwardThreeSecond, QT_TRANSLATE_NOOP("SettingPage", "ForwardThreeSecond")},
          {GS::BackwardOneSecond, QT_TRANSLATE_NOOP("SettingPage", "BackwardOneSecond")},
          {GS::BackwardThreeSecond, QT_TRANSLATE_NOOP("SettingPage", "BackwardThreeSecond")},
          {GS::GotoSubtitleStartTime, QT_TRANSLATE_NOOP("SettingPage", "GotoSubtitleStartTime")},
          {GS::GotoSubtitleEndTime, QT_TRANSLATE_NOOP("SettingPage", "GotoSubtitleEndTime")},
          {GS::PlaySubtitleTime, QT_TRANSLATE_NOOP("SettingPage", "PlaySubtitleTime")},
          {GS::StopSubtitleTime, QT_TRANSLATE_NOOP("SettingPage", "StopSubtitleTime")},
          {GS::ForwardOneFrame, QT_TRANSLATE_NOOP("SettingPage", "ForwardOneFrame")},
          {GS::BackwardOneFrame, QT_TRANSLATE_NOOP("SettingPage", "BackwardOneFrame")},
          {GS::ForwardFrames, QT_TRANSLATE_NOOP("SettingPage", "ForwardFrames")},
          {GS::BackwardFrames, QT_TRANSLATE_NOOP("SettingPage", "BackwardFrames")},
          {GS::ForwardOneKeyFrame, QT_TRANSLATE_NOOP("SettingPage", "ForwardOneKeyFrame")},
          {GS::BackwardOneKeyFrame, QT_TRANSLATE_NOOP("SettingPage", "BackwardOneKeyFrame")},
          {GS::IncSpeed10, QT_TRANSLATE_NOOP("SettingPage", "IncSpeed10")},
          {GS::DecSpeed10, QT_TRANSLATE_NOOP("SettingPage", "DecSpeed10")},
          {GS::PlayerDoubleSpeed, QT_TRANSLATE_NOOP("SettingPage", "DoubleSpeed")},
          {GS::PlayerHalveSpeed, QT_TRANSLATE_NOOP("SettingPage", "HalveSpeed")},
          {GS::PlayerNormalSpeed, QT_TRANSLATE_NOOP("SettingPage", "NormalSpeed")},
          {GS::VolumeUp, QT_TRANSLATE_NOOP("SettingPage", "VolumeUp")},
          {GS::VolumeDown, QT_TRANSLATE_NOOP("SettingPage", "VolumeDown")}}},
        {QT_TRANSLATE_NOOP("SettingPage", "ToolOption"),
         {{GS::CCProcess, QT_TRANSLATE_NOOP("SettingPage", "CCProcess")},
          {GS::SortByStartTime, QT_TRANSLATE_NOOP("SettingPage", "SortByStartTime")},
          {GS::SortByEndTime, QT_TRANSLATE_NOOP("SettingPage", "SortByEndTime")},
          {GS::SortByContent, QT_TRANSLATE_NOOP("SettingPage", "SortByContent")},
          {GS::AssEffectEdit, QT_TRANSLATE_NOOP("SettingPage", "Ass effect edit")},
          {GS::ContentCheckError, QT_TRANSLATE_NOOP("SettingPage", "Content check")},
          {GS::SpellingCheckError, QT_TRANSLATE_NOOP("SettingPage", "Spelling check")}}},
    };
    return table;
}

// The buttons and the tree need their object names and a place under this widget before the slots
// are connected by name. The tree is filled last.
ShortcutEditor::ShortcutEditor(QWidget* parent) : QWidget(parent)
{
    setObjectName("shortcutPage");
    m_tree = new QTreeWidget;
    m_tree->setObjectName("shortcutsTree");
    m_tree->setEditTriggers(QAbstractItemView::NoEditTriggers);

    m_keyboardList = new QComboBox;
    m_keyboardList->setObjectName("keyboardList");
    m_keyboardList->setFixedWidth(160);
    m_keyboardList->setView(new QListView(m_keyboardList));
    m_captureEdit = new KeyPressEdit(m_keyboardList);
    // Makes the box editable with the capturing edit as its text field, so a pressed combination
    // and a chosen entry appear in the same place.
    m_keyboardList->setLineEdit(m_captureEdit);
    // With input methods off, keys arrive as key events and not as composed text.
    m_keyboardList->setAttribute(Qt::WA_InputMethodEnabled, false);
    // The filter sits on the box because an editable combo box acts as the focus proxy of its line
    // edit, so focus and key events arrive there first.
    m_keyboardList->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(m_keyboardList);
    row->addWidget(button("assignButton", QCoreApplication::translate("SettingPage", "assign")));
    row->addWidget(button("removeButton", QCoreApplication::translate("SettingPage", "remove")));
    row->addStretch();
    row->addWidget(
        button("resetAllButton", QCoreApplication::translate("SettingPage", "reset all")));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    layout->addLayout(row);

    QMetaObject::connectSlotsByName(this);
    fillTree();
}

// The grabs still exist when the editor goes away while the box has the focus. Their callback uses
// this object, so they must not outlive it; deleting a null pointer does nothing.
ShortcutEditor::~ShortcutEditor()
{
    delete m_altSpace;
    delete m_altF4;
}

void ShortcutEditor::fillTree()
{
    m_tree->setColumnCount(2);
    m_tree->setColumnWidth(1, 300);
    m_tree->setHeaderLabels({QCoreApplication::translate("SettingPage", "Operation"),
                             QCoreApplication::translate("SettingPage", "Shortcut")});
    for (const Group& group : groups()) {
        auto* groupItem = new QTreeWidgetItem(m_tree, {trPage(group.name)});
        for (const Operation& operation : group.operations) {
            // Giving the parent in the constructor both inserts the row and hands over its
            // ownership. Column 0 shows the name, column 1 the native combinations.
            auto* item =
                new QTreeWidgetItem(groupItem, {trPage(operation.name), nativeValue(operation.key)});
            item->setData(0, kKeyRole, int(operation.key));
        }
    }
    m_tree->expandAll();
    // 200 at least, wider where an operation's name needs it.
    m_tree->resizeColumnToContents(0);
    // A content width of 150 becomes 200, while 260 stays 260.
    m_tree->setColumnWidth(0, std::max(200, m_tree->columnWidth(0)));
    // Both ordinary key presses and the grabbed combinations arrive through this signal.
    connect(m_captureEdit, &KeyPressEdit::keyPressText, this,
            &ShortcutEditor::onShortcutEditPressed);
}

// Gives false when nothing or a group heading is selected, and then leaves the key untouched.
// Callers pass an uninitialised key, so they have to test the result before using it.
bool ShortcutEditor::selectedKey(GlobalSettings::SettingKey* key) const
{
    const QList<QTreeWidgetItem*> selected = m_tree->selectedItems();
    if (selected.isEmpty())
        return false;
    const QVariant data = selected.first()->data(0, kKeyRole);
    if (!data.isValid())
        return false;
    *key = GS::SettingKey(data.toInt());
    return true;
}

void ShortcutEditor::on_shortcutsTree_itemSelectionChanged()
{
    // Cleared before the test, so a group heading or an empty selection leaves an empty box and
    // not the previous operation's entries.
    m_keyboardList->clear();
    GS::SettingKey key;
    if (!selectedKey(&key))
        return;
    for (const QString& entry : GS::instance()->value(key).split(';')) {
        // An empty stored value splits into one empty string, which would otherwise appear as a
        // blank entry.
        if (!entry.isEmpty())
            m_keyboardList->addItem(Common::shortcutPortableToNative(entry), int(key));
    }
}

// The last group holding the combination wins; the selected operation counts as well.
QString ShortcutEditor::holderOf(const QString& nativeText) const
{
    // Stays empty when the combination is free, which the caller takes as no conflict.
    QString holder;
    for (const Group& group : groups()) {
        for (const Operation& operation : group.operations) {
            // Compares whole entries, so "Ctrl+S" does not match inside "Ctrl+Shift+S".
            if (nativeValue(operation.key).split(';').contains(nativeText)) {
                holder = trPage(operation.name);
                // Leaves only the inner loop, so a later group can still replace the name. A
                // combination held in both the second and the third group reports the operation of
                // the third.
                break;
            }
        }
    }
    return holder;
}

// Decides whether a pressed combination is shown in the box. Nothing is stored here; that takes a
// click on assign. Without a selected operation the press is dropped.
void ShortcutEditor::onShortcutEditPressed(const QString& pressText)
{
    GS::SettingKey key;
    if (!selectedKey(&key))
        return;
    // Read as a list, a combination holding ";" would already have come apart.
    if (pressText.contains(QLatin1Char(';'))) {
        qWarning() << "ShortcutEditor: refused the combination" << pressText;
        showUnstorable(this, pressText);
        return;
    }
    // Native form is what the tree, the list entries and holderOf compare, so the conversion comes
    // before the lookup. A text that converts to nothing is dropped.
    const QString native = Common::shortcutPortableToNative(pressText);
    if (native.isEmpty())
        return;
    const QString holder = holderOf(native);
    // The second test lets through the combination the box already shows; since holderOf counts
    // the selected operation too, pressing its displayed shortcut again would otherwise be
    // reported as a conflict.
    if (!holder.isEmpty() && m_captureEdit->text() != native) {
        qDebug() << "conflict";
        const QString conflict =
            QCoreApplication::translate("SettingPage", "KeyPress [%1] Conflict with [%2].");
        Common::showMessage(this, conflict.arg(native, holder), kConflictToastSize, kToastMs);
        return;
    }
    m_captureEdit->setText(native);
}

// Writes the box's entries back as one value and replaces the old list. An operation has to be
// selected, because the last line takes the first selected row unchecked; both callers make sure
// through selectedKey.
void ShortcutEditor::storeListEntries(GlobalSettings::SettingKey key)
{
    QStringList entries;
    for (int index = 0; index < m_keyboardList->count(); ++index)
        entries << m_keyboardList->itemText(index);
    // Entries "Ctrl+S" and "F2" are joined to "Ctrl+S;F2" and converted together. An emptied box
    // yields an empty text, which leaves the operation without a shortcut.
    GS::instance()->setValue(key, Common::shortcutNativeToPortable(entries.join(';')));
    // Comes after the write, so receivers that read the store get the new list.
    emit shortcutsApply();
    refreshItem(m_tree->selectedItems().first());
}

// Reads the store again instead of taking the box's text, so the row shows what was really kept.
// Meant for operation rows, which carry a key.
void ShortcutEditor::refreshItem(QTreeWidgetItem* item)
{
    item->setText(1, nativeValue(GS::SettingKey(item->data(0, kKeyRole).toInt())));
}

void ShortcutEditor::on_assignButton_clicked()
{
    GS::SettingKey key;
    const QString text = m_captureEdit->text();
    // An entry already in the list is skipped, so a combination cannot be stored twice for one
    // operation by this button.
    if (!selectedKey(&key) || text.isEmpty() || m_keyboardList->findText(text) >= 0)
        return;
    // The box can also be filled by pasting.
    if (!isStorable(text)) {
        showUnstorable(this, text);
        return;
    }
    m_keyboardList->addItem(text, int(key));
    // Makes the new entry the current one, so a following click on remove applies to it. With two
    // entries before, its index is 2.
    m_keyboardList->setCurrentIndex(m_keyboardList->count() - 1);
    storeListEntries(key);
    Common::showMessage(this, QCoreApplication::translate("SettingPage", "assign success"),
                        kToastSize, kToastMs);
}

// Removes the current entry only while the box still shows it. Otherwise the click restores the
// entry's text, and a second click removes it.
void ShortcutEditor::on_removeButton_clicked()
{
    GS::SettingKey key;
    if (!selectedKey(&key))
        return;
    const int current = m_keyboardList->currentIndex();
    const QString currentText = m_keyboardList->itemText(current);
    // With an empty list the index is -1 and the item text is empty, so this branch just clears
    // the edit.
    if (current < 0 || currentText != m_captureEdit->text()) {
        m_captureEdit->setText(currentText);
        return;
    }
    m_keyboardList->removeItem(current);
    storeListEntries(key);
    Common::showMessage(this, QCoreApplication::translate("SettingPage", "remove success"),
                        kToastSize, kToastMs);
}

void ShortcutEditor::on_resetAllButton_clicked()
{
    // The store is reset first because each row is then read from it again.
    GS::instance()->resetShortcuts();
    for (int group = 0; group < m_tree->topLevelItemCount(); ++group) {
        QTreeWidgetItem* groupItem = m_tree->topLevelItem(group);
        // Only the children are refreshed; the headings above them carry no key.
        for (int child = 0; child < groupItem->childCount(); ++child)
            refreshItem(groupItem->child(child));
    }
    emit shortcutsApply();
}

void ShortcutEditor::grabHotKeys()
{
    // Emits the edit's own signal, so a grabbed combination passes the same separator and conflict
    // tests as a key typed into the box.
    const auto capture = [this](const QString& sequence) {
        emit m_captureEdit->keyPressText(sequence);
    };
    m_altSpace = Common::registerGlobalShortcut(QKeySequence("Alt+Space"), nullptr, capture);
    m_altF4 = Common::registerGlobalShortcut(QKeySequence("Alt+F4"), nullptr, capture);
}

// While the box has the focus every key is a capture, Alt+Space and Alt+F4 included, which the
// window manager would otherwise take.
bool ShortcutEditor::eventFilter(QObject* watched, QEvent* event)
{
    if (watched == m_keyboardList) {
        switch (event->type()) {
        case QEvent::FocusIn:
            // A second focus event while the grabs exist does not register them again.
            if (!m_altSpace && !m_altF4)
                grabHotKeys();
            break;
        case QEvent::FocusOut:
            // Given up with the focus, so that Alt+Space and Alt+F4 work as usual outside the box.
            Common::safeDeleteShortcut(m_altSpace);
            Common::safeDeleteShortcut(m_altF4);
            break;
        case QEvent::KeyPress:
            // Sent straight to the capturing edit and then reported as handled, so the combo box
            // does not act on the key itself, for example by changing the entry on an arrow key.
            QApplication::sendEvent(m_captureEdit, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
