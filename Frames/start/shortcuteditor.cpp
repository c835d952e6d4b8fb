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

namespace {

using GS = GlobalSettings;

constexpr int kKeyRole = 5001;
const QSize kToastSize(200, 80);
const QSize kConflictToastSize(300, 80);
constexpr int kToastMs = 3000;

QString trPage(const char* text)
{
    return QCoreApplication::translate("SettingPage", text);
}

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

void showUnstorable(QWidget* parent, const QString& nativeText)
{
    const QString text = nativeText.contains(QLatin1Char(';'))
        ? trPage("KeyPress [%1] cannot be assigned: shortcuts are stored separated by \";\".")
        : trPage("KeyPress [%1] cannot be stored as a shortcut.");
    Common::showMessage(parent, text.arg(nativeText), kConflictToastSize, kToastMs);
}

QPushButton* button(const QString& name, const QString& text)
{
    auto* result = new QPushButton(text);
    result->setObjectName(name);
    return result;
}

} // namespace

const QVector<ShortcutEditor::Group>& ShortcutEditor::groups()
{
    static const QVector<Group> table = {
        {"SubtitleFile",
         {{GS::SaveSubtitle, "SaveSubtitle"},
          {GS::OpenSubtitle, "OpenSubtitle"},
          {GS::CloseSubtitle, "CloseSubtitle"},
          {GS::ExportSubtitle, "ExportSubtitle"},
          {GS::ExportMultiSubtitle, "ExportMultiSubtitle"},
          {GS::AppendSubtitle, "AppendSubtitle"}}},
        {"SubtitleEdit",
         {{GS::NewBefore, "NewBefore"},
          {GS::NewAfter, "NewAfter"},
          {GS::NewAfterWithVideoTime, "NewAfterWithVideoTime"},
          {GS::InsertMultiLines, "InsertMultiLines"},
          {GS::MergeDialogs, "MergeDialogs"},
          {GS::MergeDialogsMultiLine, "Merge dialogs multi line"},
          {GS::MergeIdentical, "Merge identical"},
          {GS::MergeWithPrevDialog, "MergeWithPrevDialog"},
          {GS::MergeWidthNextDialog, "MergeWidthNextDialog"},
          {GS::FocusTranslationEdit, "FocusTranslationEdit"},
          {GS::FocusOriginalEdit, "FocusOriginalEdit"},
          {GS::FocusSubtitleTable, "FocusSubtitleTable"},
          {GS::FillStartTime, "Fill start time"},
          {GS::FillEndTime, "Fill end time"},
          {GS::AlignNextDialog, "Align next dialog"},
          {GS::SplitSubtitle, "SplitSubtitle"},
          {GS::AxisSplitSubtitle, "AxisSplitSubtitle"},
          {GS::AlignCurrent, "AlignCurrent"},
          {GS::AlignAfter, "AlignAfter"},
          {GS::AlignAll, "AlignAll"},
          {GS::AlignBetween, "AlignBetween"},
          {GS::MoveTime, "MoveTime"},
          {GS::ExtendTime, "ExtendTime"},
          {GS::Tag, "Tag/cancelTag"},
          {GS::NextTag, "NextTag"},
          {GS::LastTag, "LastTag"},
          {GS::Postil, "Postil"},
          {GS::PrevDialog, "PrevDialog"},
          {GS::NextDialog, "NextDialog"},
          {GS::ClearTime, "ClearTime"},
          {GS::ClearContent, "ClearContent"},
          {GS::ClearOriginal, "Clear original"},
          {GS::ClearTranslation, "Clear translation"},
          {GS::ClearAssCode, "Clear ass code"},
          {GS::Find, "Find"},
          {GS::FindNext, "FindNext"},
          {GS::Replace, "Replace"},
          {GS::LocateDialog, "Locate dialog"},
          {GS::LocateDialoyByIndex, "Locate dialog by index"},
          {GS::Redo, "Redo"},
          {GS::Undo, "Undo"},
          {GS::Delete, "Delete"},
          {GS::PrependAppend, "Prepend append"},
          {GS::AssStyleApply, "Ass style apply"}}},
        {"VideoPlay",
         {{GS::OpenVideo, "OpenVideo"},
          {GS::PlayPause, "Play/Pause"},
          {GS::PlayRange, "PlayRange"},
          {GS::StopVideo, "StopVideo"},
          {GS::ForwardOneSecond, "ForwardOneSecond"},
          {GS::ForwardThreeSecond, "ForwardThreeSecond"},
          {GS::BackwardOneSecond, "BackwardOneSecond"},
          {GS::BackwardThreeSecond, "BackwardThreeSecond"},
          {GS::GotoSubtitleStartTime, "GotoSubtitleStartTime"},
          {GS::GotoSubtitleEndTime, "GotoSubtitleEndTime"},
          {GS::PlaySubtitleTime, "PlaySubtitleTime"},
          {GS::StopSubtitleTime, "StopSubtitleTime"},
          {GS::ForwardOneFrame, "ForwardOneFrame"},
          {GS::BackwardOneFrame, "BackwardOneFrame"},
          {GS::ForwardFrames, "ForwardFrames"},
          {GS::BackwardFrames, "BackwardFrames"},
          {GS::ForwardOneKeyFrame, "ForwardOneKeyFrame"},
          {GS::BackwardOneKeyFrame, "BackwardOneKeyFrame"},
          {GS::IncSpeed10, "IncSpeed10"},
          {GS::DecSpeed10, "DecSpeed10"},
          {GS::PlayerDoubleSpeed, "DoubleSpeed"},
          {GS::PlayerHalveSpeed, "HalveSpeed"},
          {GS::PlayerNormalSpeed, "NormalSpeed"},
          {GS::VolumeUp, "VolumeUp"},
          {GS::VolumeDown, "VolumeDown"}}},
        {"ToolOption",
         {{GS::CCProcess, "CCProcess"},
          {GS::SortByStartTime, "SortByStartTime"},
          {GS::SortByEndTime, "SortByEndTime"},
          {GS::SortByContent, "SortByContent"},
          {GS::AssEffectEdit, "Ass effect edit"},
          {GS::ContentCheckError, "Content check"},
          {GS::SpellingCheckError, "Spelling check"}}},
    };
    return table;
}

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
    m_keyboardList->setLineEdit(m_captureEdit);
    m_keyboardList->setAttribute(Qt::WA_InputMethodEnabled, false);
    m_keyboardList->installEventFilter(this);

    auto* row = new QHBoxLayout;
    row->addWidget(m_keyboardList);
    row->addWidget(button("assignButton", trPage("assign")));
    row->addWidget(button("removeButton", trPage("remove")));
    row->addStretch();
    row->addWidget(button("resetAllButton", trPage("reset all")));

    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(8);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_tree);
    layout->addLayout(row);

    QMetaObject::connectSlotsByName(this);
    fillTree();
}

ShortcutEditor::~ShortcutEditor()
{
    delete m_altSpace;
    delete m_altF4;
}

void ShortcutEditor::fillTree()
{
    m_tree->setColumnCount(2);
    m_tree->setColumnWidth(0, 200);
    m_tree->setColumnWidth(1, 300);
    m_tree->setHeaderLabels({trPage("Operation"), trPage("Shortcut")});
    for (const Group& group : groups()) {
        auto* groupItem = new QTreeWidgetItem(m_tree, {trPage(group.name)});
        for (const Operation& operation : group.operations) {
            auto* item =
                new QTreeWidgetItem(groupItem, {trPage(operation.name), nativeValue(operation.key)});
            item->setData(0, kKeyRole, int(operation.key));
        }
    }
    m_tree->expandAll();
    connect(m_captureEdit, &KeyPressEdit::keyPressText, this,
            &ShortcutEditor::onShortcutEditPressed);
}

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
    m_keyboardList->clear();
    GS::SettingKey key;
    if (!selectedKey(&key))
        return;
    for (const QString& entry : GS::instance()->value(key).split(';')) {
        if (!entry.isEmpty())
            m_keyboardList->addItem(Common::shortcutPortableToNative(entry), int(key));
    }
}

// The last group holding the combination wins; the selected operation counts as well.
QString ShortcutEditor::holderOf(const QString& nativeText) const
{
    QString holder;
    for (const Group& group : groups()) {
        for (const Operation& operation : group.operations) {
            if (nativeValue(operation.key).split(';').contains(nativeText)) {
                holder = trPage(operation.name);
                break;
            }
        }
    }
    return holder;
}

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
    const QString native = Common::shortcutPortableToNative(pressText);
    if (native.isEmpty())
        return;
    const QString holder = holderOf(native);
    if (!holder.isEmpty() && m_captureEdit->text() != native) {
        qDebug() << "conflict";
        Common::showMessage(this, trPage("KeyPress [%1] Conflict with [%2].").arg(native, holder),
                            kConflictToastSize, kToastMs);
        return;
    }
    m_captureEdit->setText(native);
}

void ShortcutEditor::storeListEntries(GlobalSettings::SettingKey key)
{
    QStringList entries;
    for (int index = 0; index < m_keyboardList->count(); ++index)
        entries << m_keyboardList->itemText(index);
    GS::instance()->setValue(key, Common::shortcutNativeToPortable(entries.join(';')));
    emit shortcutsApply();
    refreshItem(m_tree->selectedItems().first());
}

void ShortcutEditor::refreshItem(QTreeWidgetItem* item)
{
    item->setText(1, nativeValue(GS::SettingKey(item->data(0, kKeyRole).toInt())));
}

void ShortcutEditor::on_assignButton_clicked()
{
    GS::SettingKey key;
    const QString text = m_captureEdit->text();
    if (!selectedKey(&key) || text.isEmpty() || m_keyboardList->findText(text) >= 0)
        return;
    // The box can also be filled by pasting.
    if (!isStorable(text)) {
        showUnstorable(this, text);
        return;
    }
    m_keyboardList->addItem(text, int(key));
    m_keyboardList->setCurrentIndex(m_keyboardList->count() - 1);
    storeListEntries(key);
    Common::showMessage(this, trPage("assign success"), kToastSize, kToastMs);
}

void ShortcutEditor::on_removeButton_clicked()
{
    GS::SettingKey key;
    if (!selectedKey(&key))
        return;
    const int current = m_keyboardList->currentIndex();
    const QString currentText = m_keyboardList->itemText(current);
    if (current < 0 || currentText != m_captureEdit->text()) {
        m_captureEdit->setText(currentText);
        return;
    }
    m_keyboardList->removeItem(current);
    storeListEntries(key);
    Common::showMessage(this, trPage("remove success"), kToastSize, kToastMs);
}

void ShortcutEditor::on_resetAllButton_clicked()
{
    GS::instance()->resetShortcuts();
    for (int group = 0; group < m_tree->topLevelItemCount(); ++group) {
        QTreeWidgetItem* groupItem = m_tree->topLevelItem(group);
        for (int child = 0; child < groupItem->childCount(); ++child)
            refreshItem(groupItem->child(child));
    }
    emit shortcutsApply();
}

void ShortcutEditor::grabHotKeys()
{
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
            if (!m_altSpace && !m_altF4)
                grabHotKeys();
            break;
        case QEvent::FocusOut:
            Common::safeDeleteShortcut(m_altSpace);
            Common::safeDeleteShortcut(m_altF4);
            break;
        case QEvent::KeyPress:
            QApplication::sendEvent(m_captureEdit, event);
            return true;
        default:
            break;
        }
    }
    return QWidget::eventFilter(watched, event);
}
