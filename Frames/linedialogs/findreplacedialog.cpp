/*
 * Turns the state of two tabs of controls into FindReplaceContext requests and emits them: the
 * slot of each find, filter or replace button builds a fresh context, emits its signal, then
 * updates the histories. Slots are bound by object name once both tabs exist, so object names and
 * slot names must change together. The pair table feeds batch replacing; code that reads it
 * expects items in each row, hence the signal blockers while it is filled. Histories come from the
 * global settings and pairs from a default template file at construction, and the destructor
 * stores them again, skipping the file in one case.
 */
#include "Frames/linedialogs/findreplacedialog.h"

#include "Frames/linedialogs/findreplacetemplate.h"
#include "Frames/linedialogs/linedialogform.h"
#include "widgets/common_placement.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"
#include "core/common_paths.h"
#include "widgets/common_views.h"
#include "core/globalsettings.h"

#include <QCheckBox>
#include <QCloseEvent>
#include <QComboBox>
#include <QCompleter>
#include <QFileInfo>
#include <QFrame>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QRegularExpression>
#include <QSignalBlocker>
#include <QSpinBox>
#include <QTabWidget>
#include <QTableWidget>
#include <QVBoxLayout>

#include <algorithm>

namespace {

// Used both when a stored history is restored and as the limit handed to addComboHistory, so the
// two agree.
constexpr int kHistoryLimit = 10;
// Fixed heights in pixels; updateHeight chooses the taller one while the Replace tab is current
// with batch replacing ticked.
constexpr int kCompactHeight = 280;
constexpr int kBatchHeight = 480;

QCheckBox* namedCheck(const char* objectName, const QString& text, QWidget* parent)
{
    auto* check = new QCheckBox(text, parent);
    check->setObjectName(QLatin1String(objectName));
    return check;
}

// An auto-default button can be pressed by Enter from elsewhere in a dialog. The tabs' own action
// buttons pass false, so Enter in the find box runs just the search started by eventFilter.
QPushButton* namedButton(const char* objectName, const QString& text, QWidget* parent,
                         bool autoDefault = true)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setAutoDefault(autoDefault);
    return button;
}

// NoInsert stops the box from adding its text to the list by itself on Enter; entries come from
// restoreHistory and the addComboHistory calls after a request.
QComboBox* historyCombo(const char* objectName, QWidget* parent)
{
    auto* combo = new QComboBox(parent);
    combo->setObjectName(QLatin1String(objectName));
    combo->setEditable(true);
    combo->setInsertPolicy(QComboBox::NoInsert);
    return combo;
}

// Takes the entries of the drop-down list, in order. Text that is typed but not yet in the list is
// not included.
QStringList itemTexts(const QComboBox* combo)
{
    QStringList texts;
    for (int i = 0; i < combo->count(); ++i)
        texts << combo->itemText(i);
    return texts;
}

// At most the history's length of strings; other elements are skipped.
void restoreHistory(QComboBox* combo, const QJsonValue& value)
{
    combo->clear();
    for (const QJsonValue& element : value.toArray()) {
        // Counts the entries added, not the elements read: of twelve elements with two numbers
        // among them, all ten strings are kept. A value that is no array gives an empty list and
        // so an empty history.
        if (combo->count() == kHistoryLimit)
            break;
        if (element.isString())
            combo->addItem(element.toString());
    }
    // The first item added to an empty box becomes current and fills the edit field; this blanks
    // the field again so that the dialog opens without an old search in it.
    combo->setCurrentText(QString());
}

// A free function has no tr of its own; calling the dialog's keeps the string in that class's
// translation context.
QString templateFilter()
{
    return FindReplaceDialog::tr("Template file (*.txt);;All files (*.*)");
}

} // namespace

void FindReplaceDialog::FindReplaceContext::prepareRegExp()
{
    if (!regExp)
        return;
    static const QRegularExpression doubled(QStringLiteral(R"(\\\\u([0-9A-Fa-f]{4}))"));
    static const QRegularExpression single(QStringLiteral(R"(\\u([0-9A-Fa-f]{4}))"));
    static const QRegularExpression group(QStringLiteral(R"(\$([0-9]+))"));
    // "\x" stays literal in a replacement; only a backslash before digits refers to a group.
    findText.replace(doubled, QStringLiteral(R"(\x{\1})"));
    findText.replace(single, QStringLiteral(R"(\x{\1})"));
    // Find requests have no pairs and are finished here. For a single pair the from-text is
    // replaced by findText, so that both hold the same converted pattern. Longer lists are left as
    // they are.
    if (pairs.size() == 1) {
        // For example "$2-$1" becomes "\2-\1", the form QString::replace uses for captured groups.
        QString to = pairs.first().second;
        // A literal backslash, then the digits captured.
        to.replace(group, QStringLiteral(R"(\\1)"));
        pairs.first() = {findText, to};
    }
}

// The pairs are compared in order, so the same pairs in another order make a different request. A
// field added to the struct has to be added here too.
bool FindReplaceDialog::FindReplaceContext::operator==(const FindReplaceContext& other) const
{
    return scope == other.scope && lineIndex == other.lineIndex && findText == other.findText
           && pairs == other.pairs && caseSensitive == other.caseSensitive
           && wholeWord == other.wholeWord && regExp == other.regExp && loop == other.loop;
}

// The order matters: both tabs must exist before their controls are used, the boxes are set up
// before their histories are filled, and starting values are set before connectControls, so that
// no slot runs on a half-built dialog.
FindReplaceDialog::FindReplaceDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Find/Replace Dialog"));
    setMaximumWidth(1024);
    auto* layout = new QVBoxLayout(this);
    m_tabWidget = new QTabWidget(this);
    m_tabWidget->setObjectName("tabWidget");
    m_tabWidget->addTab(buildFindTab(), tr("Find"));
    m_tabWidget->addTab(buildReplaceTab(), tr("Replace"));
    layout->addWidget(m_tabWidget);
    LineDialogForm::setPlainDialogFlags(this);

    // The slots that call updateHeight are not connected yet, so the starting height is set
    // directly. It fits the starting state: Find tab in front, batch replacing off. The width
    // stays free up to the maximum.
    setFixedHeight(kCompactHeight);
    m_tabWidget->setCurrentIndex(0);
    m_findCombo->setFocus();
    for (QComboBox* combo : {m_findCombo, m_replaceFromCombo, m_replaceToCombo})
        setUpHistoryCombo(combo);
    restoreHistories();
    m_replaceBatchFrame->hide();
    m_findLoopCheck->setChecked(true);
    m_replaceLoopCheck->setChecked(true);
    connectControls();
    m_findCombo->installEventFilter(this);

    m_defaultTemplatePath = Common::dataRootPath() + QStringLiteral("/find_template.txt");
    if (QFileInfo::exists(m_defaultTemplatePath)) {
        // Keeps what was read and whether it was read exactly, for the destructor's decision. If
        // the file does not exist, the flag stays true and the list empty, so the destructor will
        // write the file.
        m_defaultTemplatePairs =
            FindReplaceTemplate::load(m_defaultTemplatePath, &m_defaultTemplateReadExactly);
        showPairs(m_defaultTemplatePairs);
    }
    // Needed for a start without a template file, when showPairs has not run and the check box has
    // not been matched to the table.
    updateSelectAllState();
}

// The widgets can still be read here, because Qt deletes the children only after this body, in the
// base class destructors.
FindReplaceDialog::~FindReplaceDialog()
{
    saveHistories();
    const QList<QPair<QString, QString>> pairs = allPairs();
    // Skips the write when the file was not read exactly and the table still holds the same pairs,
    // since saving would then replace content that never reached the table. One added or removed
    // pair is enough to have it written. Ticks are not part of the comparison.
    if (!m_defaultTemplateReadExactly && pairs == m_defaultTemplatePairs)
        return;
    if (!FindReplaceTemplate::save(m_defaultTemplatePath, pairs))
        qWarning("Could not write the find and replace pairs to %s",
                 qPrintable(m_defaultTemplatePath));
}

QWidget* FindReplaceDialog::buildFindTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* fieldRow = new QHBoxLayout;
    fieldRow->addWidget(new QLabel(tr("Find content:"), tab));
    m_findCombo = historyCombo("findCombo", tab);
    fieldRow->addWidget(m_findCombo, 1);
    layout->addLayout(fieldRow);

    auto* group = new QGroupBox(tr("Match option"), tab);
    auto* grid = new QGridLayout(group);
    m_findTransCheck = namedCheck("findTransCheck", tr("Match translation"), group);
    m_findOriginalCheck = namedCheck("findOriginalCheck", tr("Match original"), group);
    m_findCaseCheck = namedCheck("findCaseCheck", tr("Case sensitive"), group);
    m_findWholeWordCheck = namedCheck("findWholeWordCheck", tr("Whole word"), group);
    m_findRegExpCheck = namedCheck("findRegExpCheck", tr("Regular expression"), group);
    m_findLoopCheck = namedCheck("findLoopCheck", tr("Loop lookup"), group);
    m_findTransCheck->setChecked(true);
    m_findOriginalCheck->setChecked(true);
    grid->addWidget(m_findTransCheck, 0, 0);
    grid->addWidget(m_findOriginalCheck, 0, 1);
    grid->addWidget(m_findCaseCheck, 1, 0);
    grid->addWidget(m_findWholeWordCheck, 1, 1);
    grid->addWidget(m_findRegExpCheck, 1, 2);
    grid->addWidget(m_findLoopCheck, 1, 3);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    // No member keeps these buttons; the object name is what ties each one to its slot, so the
    // strings must match the on_..._clicked names.
    for (auto [name, text] : {std::pair{"findPrevButton", tr("Find previous")},
                              std::pair{"findNextButton", tr("Find next")},
                              std::pair{"filterButton", tr("Filter")}})
        buttons->addWidget(namedButton(name, text, tab, false));
    layout->addLayout(buttons);
    layout->addStretch();
    return tab;
}

QWidget* FindReplaceDialog::buildReplaceTab()
{
    auto* tab = new QWidget;
    auto* layout = new QVBoxLayout(tab);
    auto* fields = new QGridLayout;
    m_replaceFromCombo = historyCombo("replaceFromCombo", tab);
    m_replaceToCombo = historyCombo("replaceToCombo", tab);
    fields->addWidget(new QLabel(tr("From:"), tab), 0, 0);
    fields->addWidget(m_replaceFromCombo, 0, 1);
    fields->addWidget(new QLabel(tr("To:"), tab), 1, 0);
    fields->addWidget(m_replaceToCombo, 1, 1);
    // The boxes take the room; the labels keep their own width.
    fields->setColumnStretch(1, 1);
    layout->addLayout(fields);

    auto* group = new QGroupBox(tr("Match option"), tab);
    auto* grid = new QGridLayout(group);
    m_replaceTransCheck = namedCheck("replaceTransCheck", tr("Match translation"), group);
    m_replaceOriginalCheck = namedCheck("replaceOriginalCheck", tr("Match original"), group);
    m_byLineCheck = namedCheck("byLineCheck", tr("By line"), group);
    m_lineSpin = new QSpinBox(group);
    m_lineSpin->setObjectName("lineSpin");
    // Counted from 1 for the user; replaceContext subtracts 1, so the request carries 0 to 19.
    m_lineSpin->setRange(1, 20);
    m_replaceCaseCheck = namedCheck("replaceCaseCheck", tr("Case sensitive"), group);
    m_replaceWholeWordCheck = namedCheck("replaceWholeWordCheck", tr("Whole word"), group);
    m_useReplaceBatchCheck = namedCheck("useReplaceBatchCheck", tr("Use replace batch"), group);
    m_replaceRegExpCheck = namedCheck("replaceRegExpCheck", tr("Regular expression"), group);
    m_replaceLoopCheck = namedCheck("replaceLoopCheck", tr("Loop lookup"), group);
    m_replaceTransCheck->setChecked(true);
    m_replaceOriginalCheck->setChecked(true);
    auto* scopeRow = new QHBoxLayout;
    scopeRow->addWidget(m_replaceTransCheck);
    scopeRow->addWidget(m_replaceOriginalCheck);
    scopeRow->addWidget(m_byLineCheck);
    scopeRow->addWidget(m_lineSpin);
    scopeRow->addWidget(new QLabel(tr("line"), group));
    scopeRow->addStretch();
    grid->addLayout(scopeRow, 0, 0, 1, 5);
    // The five options fill columns 0 to 4 of the second row, matching the five columns the scope
    // row above them spans.
    const QList<QCheckBox*> options{m_replaceCaseCheck, m_replaceWholeWordCheck,
                                    m_useReplaceBatchCheck, m_replaceRegExpCheck,
                                    m_replaceLoopCheck};
    for (int column = 0; column < options.size(); ++column)
        grid->addWidget(options.at(column), 1, column);
    layout->addWidget(group);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    for (auto [name, text] :
         {std::pair{"findForReplaceButton", tr("Find")},
          std::pair{"replaceSelectedTextButton", tr("Replace selected text")},
          std::pair{"replaceSelectedRowsButton", tr("Replace in selected rows")},
          std::pair{"replaceAllButton", tr("Replace in all")}})
        buttons->addWidget(namedButton(name, text, tab, false));
    layout->addLayout(buttons);
    layout->addWidget(buildBatchFrame());
    layout->addStretch();
    return tab;
}

QWidget* FindReplaceDialog::buildBatchFrame()
{
    // Created without a parent; the Replace tab's layout adopts it in buildReplaceTab. Its
    // visibility follows the batch check box, starting hidden.
    m_replaceBatchFrame = new QFrame;
    m_replaceBatchFrame->setObjectName("replaceBatchFrame");
    auto* row = new QHBoxLayout(m_replaceBatchFrame);
    auto* tableColumn = new QVBoxLayout;
    m_selectAllPairsCheck = namedCheck("selectAllPairsCheck", tr("Select all pairs"),
                                       m_replaceBatchFrame);
    m_replacePairTable = new QTableWidget(0, 2, m_replaceBatchFrame);
    m_replacePairTable->setObjectName("replacePairTable");
    m_replacePairTable->setHorizontalHeaderLabels({tr("From word"), tr("To word")});
    m_replacePairTable->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft
                                                                | Qt::AlignVCenter);
    m_replacePairTable->setColumnWidth(0, 150);
    m_replacePairTable->setColumnWidth(1, 150);
    m_replacePairTable->setShowGrid(false);
    m_replacePairTable->verticalHeader()->hide();
    m_replacePairTable->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_replacePairTable->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_replacePairTable->setEditTriggers(QAbstractItemView::NoEditTriggers);
    tableColumn->addWidget(m_selectAllPairsCheck);
    tableColumn->addWidget(m_replacePairTable);
    row->addLayout(tableColumn, 1);

    auto* buttons = new QVBoxLayout;
    buttons->addWidget(namedButton("addPairButton", tr("Add pair"), m_replaceBatchFrame));
    buttons->addWidget(namedButton("removePairButton", tr("Remove pair"), m_replaceBatchFrame));
    buttons->addSpacing(20);
    buttons->addWidget(namedButton("loadTemplateButton", tr("Load template"),
                                   m_replaceBatchFrame));
    buttons->addWidget(namedButton("saveTemplateButton", tr("Save template"),
                                   m_replaceBatchFrame));
    buttons->addWidget(namedButton("clearTemplateButton", tr("Clear template"),
                                   m_replaceBatchFrame));
    buttons->addStretch();
    row->addLayout(buttons);
    return m_replaceBatchFrame;
}

// Looks for slots named on_<objectName>_<signal> among this dialog's descendants, so it has to run
// after the tabs are in place. A name that does not match is no compile error: the control just
// stops working. Calling it twice would run each slot twice per signal.
void FindReplaceDialog::connectControls()
{
    // Every control carries its object name, so the slots meet their signals by name.
    QMetaObject::connectSlotsByName(this);
}

// Expects an editable box, since others have no completer. The default completer ignores case, so
// typing "the" could be completed from an earlier "The"; matching case keeps such searches apart.
void FindReplaceDialog::setUpHistoryCombo(QComboBox* combo)
{
    combo->setView(new QListView(combo));
    combo->completer()->setCaseSensitivity(Qt::CaseSensitive);
}

// A change of tab also reaches on_tabWidget_currentChanged, which adjusts the height.
void FindReplaceDialog::switchTab(int index)
{
    if (index == 0) {
        m_tabWidget->setCurrentIndex(0);
        m_findCombo->setFocus();
    } else if (index == 1) {
        m_tabWidget->setCurrentIndex(1);
        m_replaceFromCombo->setFocus();
    }
}

// Changes just the edit field; the text enters the history after a search is made with it.
void FindReplaceDialog::setFindText(const QString& text)
{
    m_findCombo->setCurrentText(text);
}

void FindReplaceDialog::setReplaceFromText(const QString& text)
{
    m_replaceFromCombo->setCurrentText(text);
}

// Leaves pairs empty and never sets ByLine. With both match boxes ticked the scope is 1 | 2 = 3;
// with neither it is 0, and the request is still made.
FindReplaceDialog::FindReplaceContext FindReplaceDialog::findContext() const
{
    FindReplaceContext context;
    context.scope = (m_findTransCheck->isChecked() ? FindReplaceContext::Translation : 0u)
                    | (m_findOriginalCheck->isChecked() ? FindReplaceContext::Original : 0u);
    context.lineIndex = 0;
    context.findText = m_findCombo->currentText();
    context.caseSensitive = m_findCaseCheck->isChecked();
    context.wholeWord = m_findWholeWordCheck->isChecked();
    context.regExp = m_findRegExpCheck->isChecked();
    context.loop = m_findLoopCheck->isChecked();
    context.prepareRegExp();
    return context;
}

// Also serves the Find button of the Replace tab, so findText is filled from the From box even
// when the pairs come from the table.
FindReplaceDialog::FindReplaceContext FindReplaceDialog::replaceContext() const
{
    FindReplaceContext context;
    context.scope = (m_replaceTransCheck->isChecked() ? FindReplaceContext::Translation : 0u)
                    | (m_replaceOriginalCheck->isChecked() ? FindReplaceContext::Original : 0u)
                    | (m_byLineCheck->isChecked() ? FindReplaceContext::ByLine : 0u);
    context.findText = m_replaceFromCombo->currentText();
    // With batch replacing on, just the ticked rows count, and with none ticked the list is empty.
    // Otherwise there is exactly one pair, which may have an empty from-text.
    if (m_useReplaceBatchCheck->isChecked())
        context.pairs = checkedPairs();
    else
        context.pairs = {{m_replaceFromCombo->currentText(), m_replaceToCombo->currentText()}};
    // Filled in whether or not ByLine is set, so it has meaning only together with that bit. By
    // line with 3 in the spin box gives scope 4 and lineIndex 2.
    context.lineIndex = m_lineSpin->value() - 1;
    context.caseSensitive = m_replaceCaseCheck->isChecked();
    context.wholeWord = m_replaceWholeWordCheck->isChecked();
    context.regExp = m_replaceRegExpCheck->isChecked();
    context.loop = m_replaceLoopCheck->isChecked();
    context.prepareRegExp();
    return context;
}

// Dereferences both items of a ticked row without a null check and relies on setPairRow having
// filled each row.
QList<QPair<QString, QString>> FindReplaceDialog::checkedPairs() const
{
    QList<QPair<QString, QString>> pairs;
    for (int row = 0; row < m_replacePairTable->rowCount(); ++row) {
        if (m_replacePairTable->item(row, 0)->checkState() == Qt::Checked)
            pairs.append({m_replacePairTable->item(row, 0)->text(),
                          m_replacePairTable->item(row, 1)->text()});
    }
    return pairs;
}

// Ignores the ticks: this is what goes into template files, so unticking a pair leaves it out of a
// replace but not out of the file.
QList<QPair<QString, QString>> FindReplaceDialog::allPairs() const
{
    QList<QPair<QString, QString>> pairs;
    pairs.reserve(m_replacePairTable->rowCount());
    for (int row = 0; row < m_replacePairTable->rowCount(); ++row)
        pairs.append({m_replacePairTable->item(row, 0)->text(),
                      m_replacePairTable->item(row, 1)->text()});
    return pairs;
}

void FindReplaceDialog::appendPair(const QString& from, const QString& to)
{
    const int row = m_replacePairTable->rowCount();
    m_replacePairTable->insertRow(row);
    setPairRow(row, from, to);
}

// The row must exist already. The table takes ownership of both items and deletes those they
// replace. Just the first column can be ticked, and the tick there stands for the whole pair; new
// rows start ticked.
void FindReplaceDialog::setPairRow(int row, const QString& from, const QString& to)
{
    auto* fromItem = new QTableWidgetItem(from);
    fromItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable | Qt::ItemIsUserCheckable);
    fromItem->setCheckState(Qt::Checked);
    auto* toItem = new QTableWidgetItem(to);
    toItem->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
    m_replacePairTable->setItem(row, 0, fromItem);
    m_replacePairTable->setItem(row, 1, toItem);
}

void FindReplaceDialog::showPairs(const QList<QPair<QString, QString>>& pairs)
{
    {
        // setRowCount makes rows without items. Unblocked, setting the first item of two rows
        // would emit cellChanged, and updateSelectAllState would then dereference the missing item
        // of the second row. The blocker ends with this scope, before the single update below.
        const QSignalBlocker blocker(m_replacePairTable);
        m_replacePairTable->setRowCount(0);
        m_replacePairTable->setRowCount(pairs.size());
        for (int row = 0; row < pairs.size(); ++row)
            setPairRow(row, pairs.at(row).first, pairs.at(row).second);
    }
    updateSelectAllState();
}

// Derives the check box from the rows, so it must run after each change to the rows or their ticks
// that is made with signals blocked or that emits no cellChanged, such as removing rows.
void FindReplaceDialog::updateSelectAllState()
{
    bool anyChecked = false;
    bool anyUnchecked = false;
    for (int row = 0; row < m_replacePairTable->rowCount(); ++row) {
        if (m_replacePairTable->item(row, 0)->checkState() == Qt::Checked)
            anyChecked = true;
        else
            anyUnchecked = true;
    }
    // One ticked row out of three sets both flags and gives the partial state. An empty table sets
    // neither flag and ends there as well.
    if (!anyChecked && anyUnchecked)
        m_selectAllPairsCheck->setCheckState(Qt::Unchecked);
    else if (anyChecked && !anyUnchecked)
        m_selectAllPairsCheck->setCheckState(Qt::Checked);
    else
        m_selectAllPairsCheck->setCheckState(Qt::PartiallyChecked);
}

// Depends on both the current tab and the batch box, so the slots of both call it. Going to the
// Find tab shrinks the dialog even though the batch box stays ticked.
void FindReplaceDialog::updateHeight()
{
    const bool batch = m_tabWidget->currentIndex() == 1 && m_useReplaceBatchCheck->isChecked();
    setFixedHeight(batch ? kBatchHeight : kCompactHeight);
}

void FindReplaceDialog::afterFind()
{
    Common::addComboHistory(m_findCombo, kHistoryLimit);
}

void FindReplaceDialog::afterReplace()
{
    Common::addComboHistory(m_replaceFromCombo, kHistoryLimit);
    Common::addComboHistory(m_replaceToCombo, kHistoryLimit);
}

void FindReplaceDialog::restoreHistories()
{
    const QJsonDocument document = QJsonDocument::fromJson(
        GlobalSettings::instance()->value(GlobalSettings::FindReplaceKeywords).toUtf8());
    // Covers an empty or unparsable setting too: the boxes then simply keep their empty lists.
    if (!document.isObject())
        return;
    const QJsonObject histories = document.object();
    restoreHistory(m_findCombo, histories.value(QStringLiteral("find")));
    restoreHistory(m_replaceFromCombo, histories.value(QStringLiteral("replaceFrom")));
    restoreHistory(m_replaceToCombo, histories.value(QStringLiteral("replaceTo")));
}

// Stores one compact JSON object with three arrays, for example
// {"find":["a","b"],"replaceFrom":[],"replaceTo":[]}. The keys must match those in
// restoreHistories.
void FindReplaceDialog::saveHistories() const
{
    QJsonObject histories;
    histories.insert(QStringLiteral("find"), QJsonArray::fromStringList(itemTexts(m_findCombo)));
    histories.insert(QStringLiteral("replaceFrom"),
                     QJsonArray::fromStringList(itemTexts(m_replaceFromCombo)));
    histories.insert(QStringLiteral("replaceTo"),
                     QJsonArray::fromStringList(itemTexts(m_replaceToCombo)));
    GlobalSettings::instance()->setValue(
        GlobalSettings::FindReplaceKeywords,
        QString::fromUtf8(QJsonDocument(histories).toJson(QJsonDocument::Compact)));
}

// The check on isVisible limits the placement step to a real change from hidden to shown, and it
// comes before the base call so that it takes effect ahead of the window appearing.
void FindReplaceDialog::setVisible(bool visible)
{
    if (visible && !isVisible())
        Common::forgetPlaceOffScreens(this);
    QDialog::setVisible(visible);
}

// QDialog chooses a position itself on show unless one was set explicitly. Setting the unchanged
// geometry marks it as set, which is why this line has an effect although no number changes.
void FindReplaceDialog::closeEvent(QCloseEvent* event)
{
    // The next showNormal brings the dialog back at the same place and size.
    setGeometry(geometry());
    QDialog::closeEvent(event);
}

// The combo box is the focus proxy of its line edit: typed keys reach the box, which hands them
// to the line edit by a direct call, past the line edit's filters. A key sent to the line edit
// itself comes to the box too, as the line edit leaves Return and Enter to its parent.
bool FindReplaceDialog::eventFilter(QObject* watched, QEvent* event)
{
    // The key is not consumed: the base call returns false and the box goes on to handle it. The
    // filter is installed on the find box alone, so Enter in the two Replace boxes starts no
    // search.
    if (watched == m_findCombo && event->type() == QEvent::KeyPress) {
        const int key = static_cast<QKeyEvent*>(event)->key();
        if (key == Qt::Key_Return || key == Qt::Key_Enter)
            on_findNextButton_clicked();
    }
    return QDialog::eventFilter(watched, event);
}

void FindReplaceDialog::on_tabWidget_currentChanged(int)
{
    updateHeight();
}

// A regular expression search excludes whole word matching, so that option is cleared and locked.
// Switching back unlocks it but does not restore an earlier tick.
void FindReplaceDialog::on_findRegExpCheck_toggled(bool checked)
{
    if (checked)
        m_findWholeWordCheck->setChecked(false);
    m_findWholeWordCheck->setEnabled(!checked);
}

// This slot and the next two keep By line apart from the other two scopes. The changes they make
// to each other arrive as toggled(false), which does nothing, so they cannot loop. Unticking never
// ticks another box, so all three may be off.
void FindReplaceDialog::on_replaceTransCheck_toggled(bool checked)
{
    if (checked)
        m_byLineCheck->setChecked(false);
}

void FindReplaceDialog::on_replaceOriginalCheck_toggled(bool checked)
{
    if (checked)
        m_byLineCheck->setChecked(false);
}

void FindReplaceDialog::on_byLineCheck_toggled(bool checked)
{
    if (!checked)
        return;
    m_replaceTransCheck->setChecked(false);
    m_replaceOriginalCheck->setChecked(false);
}

void FindReplaceDialog::on_replaceRegExpCheck_toggled(bool checked)
{
    if (checked)
        m_replaceWholeWordCheck->setChecked(false);
    m_replaceWholeWordCheck->setEnabled(!checked);
}

// Regular expressions are switched off for batches. Otherwise a single ticked pair {a, b} with "c"
// in the From box would be turned into {c, b} by prepareRegExp. Clearing that box also runs its
// own slot, which unlocks whole word.
void FindReplaceDialog::on_useReplaceBatchCheck_toggled(bool checked)
{
    m_replaceBatchFrame->setVisible(checked);
    if (checked)
        m_replaceRegExpCheck->setChecked(false);
    m_replaceRegExpCheck->setEnabled(!checked);
    updateHeight();
}

// Bound to clicked, not toggled, so the changes made by updateSelectAllState do not come back here
// and overwrite the rows. Once the box has shown the partial state, a click on the unticked box
// moves it to partial, which counts as checked: all rows get ticked, and the update at the end
// turns the box fully on.
void FindReplaceDialog::on_selectAllPairsCheck_clicked(bool checked)
{
    {
        // Without the blocker each row would emit cellChanged and have the whole table scanned
        // again.
        const QSignalBlocker blocker(m_replacePairTable);
        for (int row = 0; row < m_replacePairTable->rowCount(); ++row)
            m_replacePairTable->item(row, 0)->setCheckState(checked ? Qt::Checked
                                                                    : Qt::Unchecked);
    }
    m_replacePairTable->viewport()->update();
    updateSelectAllState();
}

// Ticks live in column 0. Since fills are done with signals blocked, this mainly answers the user
// ticking a single row.
void FindReplaceDialog::on_replacePairTable_cellChanged(int, int column)
{
    if (column == 0)
        updateSelectAllState();
}

void FindReplaceDialog::on_findPrevButton_clicked()
{
    emit findPrevious(findContext());
    afterFind();
}

void FindReplaceDialog::on_findNextButton_clicked()
{
    emit findNext(findContext());
    afterFind();
}

void FindReplaceDialog::on_filterButton_clicked()
{
    emit filter(findContext());
    afterFind();
}

// Uses the same signal as the Find tab, but with a context that may carry pairs and the ByLine
// bit.
void FindReplaceDialog::on_findForReplaceButton_clicked()
{
    emit findNext(replaceContext());
    afterReplace();
}

void FindReplaceDialog::on_replaceSelectedTextButton_clicked()
{
    emit replaceSelectedText(replaceContext());
    afterReplace();
}

void FindReplaceDialog::on_replaceSelectedRowsButton_clicked()
{
    emit replaceInSelectedRows(replaceContext());
    afterReplace();
}

void FindReplaceDialog::on_replaceAllButton_clicked()
{
    emit replaceInAll(replaceContext());
    afterReplace();
}

// An empty from-text is refused, while an empty to-text is accepted and makes a pair that replaces
// with nothing. Equal pairs are not filtered out.
void FindReplaceDialog::on_addPairButton_clicked()
{
    const QString from = m_replaceFromCombo->currentText();
    if (from.isEmpty())
        return;
    {
        const QSignalBlocker blocker(m_replacePairTable);
        appendPair(from, m_replaceToCombo->currentText());
    }
    updateSelectAllState();
}

void FindReplaceDialog::on_removePairButton_clicked()
{
    QList<int> rows = Common::selectedRows(m_replacePairTable);
    // Removes from the bottom up, because removing a row shifts those below it. For rows 1 and 3,
    // taking 1 first would move 3 to 2 and the wrong row would go next. unique needs the sorted
    // order, and a repeated index would remove an extra row.
    std::sort(rows.begin(), rows.end(), std::greater<int>());
    rows.erase(std::unique(rows.begin(), rows.end()), rows.end());
    for (int row : rows)
        m_replacePairTable->removeRow(row);
    updateSelectAllState();
}

void FindReplaceDialog::on_loadTemplateButton_clicked()
{
    const QString path = Common::getOpenFileName(this, tr("Open"), QString(), templateFilter());
    if (path.isEmpty())
        return;
    // Replaces the whole table and ticks every pair. The record of the default file is not
    // changed, so the destructor compares the loaded pairs with that record and may write them to
    // the default file.
    showPairs(FindReplaceTemplate::load(path));
}

void FindReplaceDialog::on_saveTemplateButton_clicked()
{
    const QString path = Common::getSaveFileName(this, tr("Save"), QString(), templateFilter());
    if (path.isEmpty())
        return;
    // Saves all rows, ticked or not, to the chosen file; the default template path stays the same.
    if (!FindReplaceTemplate::save(path, allPairs()))
        Common::informationBox(tr("Failed to save the template to %1").arg(path), tr("OK"), this);
}

void FindReplaceDialog::on_clearTemplateButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure to clear?"), this))
        return;
    m_replacePairTable->setRowCount(0);
    // Set directly, since updateSelectAllState would show an empty table as partial.
    m_selectAllPairsCheck->setCheckState(Qt::Unchecked);
}
