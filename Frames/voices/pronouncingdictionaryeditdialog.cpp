/*
 * Edits the entries of one dictionary in a table, with a frame below it as the form for a single
 * row. setDictionary fills the table, showRow loads a row into the frame, Save writes the frame
 * back to the row, and closing the dialog gathers the rows into m_dictionary. Saved cells carry
 * raw data under kDataRole beside their display text, because types and say-as values are shown
 * translated. A row whose type text is empty has not been saved yet, and onSelectionChanged drops
 * it when the selection moves away.
 */
#include "Frames/voices/pronouncingdictionaryeditdialog.h"

#include "core/common_files.h"
#include "widgets/common_boxes.h"

#include <QCloseEvent>
#include <QComboBox>
#include <QFrame>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QSet>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kDataRole = Qt::UserRole + 1;
// The type a new row starts with; it has to match the position of "Replace text" in m_typeNames
// and case 5 in exampleOfType.
constexpr int kReplaceType = 5;

// Example word and content of each type, shown beside the fields.
QPair<QString, QString> exampleOfType(int type)
{
    switch (type) {
    case 1:
        return {PronouncingDictionaryEditDialog::tr("example: 组织关系"),
                PronouncingDictionaryEditDialog::tr("example: zu 3 - zhi 1 - guan 1 - xi 5")};
    case 2:
        return {PronouncingDictionaryEditDialog::tr("example: 然后"),
                PronouncingDictionaryEditDialog::tr("example: ㄖㄢˊㄏㄡˋ")};
    case 3:
        return {PronouncingDictionaryEditDialog::tr("example: 合成"),
                PronouncingDictionaryEditDialog::tr("example: ゴ'ウセ")};
    case 4:
        return {PronouncingDictionaryEditDialog::tr("example: tomato"),
                PronouncingDictionaryEditDialog::tr("example: təˈmeɪtoʊ")};
    case 5:
        return {PronouncingDictionaryEditDialog::tr("example: WHO"),
                PronouncingDictionaryEditDialog::tr("example: W H O")};
    // Type 0 ends up here as well: its content is picked from a list, and both example labels stay
    // blank.
    default:
        return {};
    }
}

} // namespace

PronouncingDictionaryEditDialog::PronouncingDictionaryEditDialog(QWidget* parent)
    : QDialog(parent)
{
    // The position in this list is the type number stored in the entries, so reordering it would
    // change the meaning of existing dictionaries. Both name tables must be filled before
    // buildForm, which loads the combo boxes from them.
    m_typeNames = QStringList{tr("say-as"), tr("Chinese Pinyin"), tr("Chinese phonetic symbols"),
                              tr("Japanese kana"), tr("IPA"), tr("Replace text")};
    m_sayAsNames = {{QStringLiteral("characters"), tr("characters")},
                    {QStringLiteral("digits"), tr("digits")},
                    {QStringLiteral("fraction"), tr("fraction")},
                    {QStringLiteral("address"), tr("address")},
                    {QStringLiteral("telephone"), tr("telephone")},
                    {QStringLiteral("date"), tr("date")},
                    {QStringLiteral("time"), tr("time")},
                    {QStringLiteral("name"), tr("name")}};
    buildForm();
    QMetaObject::connectSlotsByName(this);
    connect(m_tableView, &QTableView::doubleClicked, this,
            [this](const QModelIndex& index) { showRow(index.row()); });
    connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
            &PronouncingDictionaryEditDialog::onSelectionChanged);
}

void PronouncingDictionaryEditDialog::buildForm()
{
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/pronunciation.qss"), QStringLiteral("UTF-8")));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("PronouncingDictionaryEditDialog"));
    resize(515, 560);

    m_nameLabel = new QLabel(this);
    m_nameLabel->setObjectName(QStringLiteral("nameLabel"));

    m_model = new QStandardItemModel(0, 3, this);
    m_model->setHorizontalHeaderLabels({tr("type"), tr("words"), tr("content")});
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setMinimumHeight(255);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->setAutoScroll(false);
    m_tableView->horizontalHeader()->setDefaultAlignment(Qt::AlignLeft | Qt::AlignVCenter);
    const int widths[] = {120, 150, 180};
    for (int column = 0; column < 3; ++column)
        m_tableView->setColumnWidth(column, widths[column]);

    m_editFrame = new QFrame(this);
    m_editFrame->setObjectName(QStringLiteral("editFrame"));
    auto* grid = new QGridLayout(m_editFrame);
    m_typeCombo = new QComboBox(m_editFrame);
    m_typeCombo->setObjectName(QStringLiteral("typeCombo"));
    for (int type = 0; type < m_typeNames.size(); ++type)
        m_typeCombo->addItem(m_typeNames.at(type), type);
    m_wordEdit = new QLineEdit(m_editFrame);
    m_wordEdit->setObjectName(QStringLiteral("wordEdit"));
    m_wordNotifyLabel = new QLabel(m_editFrame);
    m_wordNotifyLabel->setObjectName(QStringLiteral("wordNotifyLabel"));
    m_contentEdit = new QLineEdit(m_editFrame);
    m_contentEdit->setObjectName(QStringLiteral("contentEdit"));
    m_contentCombo = new QComboBox(m_editFrame);
    m_contentCombo->setObjectName(QStringLiteral("contentCombo"));
    for (auto it = m_sayAsNames.cbegin(); it != m_sayAsNames.cend(); ++it)
        m_contentCombo->addItem(it.value(), it.key());
    m_contextNotifyLabel = new QLabel(m_editFrame);
    m_contextNotifyLabel->setObjectName(QStringLiteral("contextNotifyLabel"));
    grid->addWidget(new QLabel(tr("Type"), m_editFrame), 0, 0);
    grid->addWidget(m_typeCombo, 0, 1);
    grid->addWidget(new QLabel(tr("Word"), m_editFrame), 2, 0);
    grid->addWidget(m_wordEdit, 2, 1);
    grid->addWidget(m_wordNotifyLabel, 2, 2);
    grid->addWidget(new QLabel(tr("Content"), m_editFrame), 3, 0);
    grid->addWidget(m_contentEdit, 3, 1);
    // Both content fields share one grid cell; on_typeCombo_currentIndexChanged shows the list for
    // type 0 and the text field for the other types.
    grid->addWidget(m_contentCombo, 3, 1);
    grid->addWidget(m_contextNotifyLabel, 3, 2);
    m_editFrame->hide();

    auto makeButton = [this](const QString& name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        return button;
    };
    m_addButton = makeButton(QStringLiteral("addButton"), tr("Add"));
    QPushButton* saveButton = makeButton(QStringLiteral("saveButton"), tr("Save"));
    m_deleteButton = makeButton(QStringLiteral("deleteButton"), tr("Delete"));
    QPushButton* closeButton = makeButton(QStringLiteral("closeButton"), tr("Close"));
    auto* buttons = new QHBoxLayout;
    buttons->addWidget(m_addButton);
    buttons->addWidget(saveButton);
    buttons->addWidget(m_deleteButton);
    buttons->addStretch();
    buttons->addWidget(closeButton);

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_tableView);
    layout->addWidget(m_editFrame);
    layout->addLayout(buttons);
    // The combo box selected its first item while it was being filled, before its slot was
    // connected, so the handler is called by hand to set up the fields for type 0.
    on_typeCombo_currentIndexChanged(m_typeCombo->currentIndex());
}

// Keeps the whole dictionary, as collectEntries later replaces just the entries and the name and
// id have to survive the edit.
void PronouncingDictionaryEditDialog::setDictionary(const SubCtx::PronouncingDictionary& dictionary)
{
    m_dictionary = dictionary;
    m_model->removeRows(0, m_model->rowCount());
    m_nameLabel->setText(dictionary.name);
    for (const SubCtx::PronouncingDictionary::Entry& entry : dictionary.entries)
        appendRow(entry);
}

QString PronouncingDictionaryEditDialog::typeName(int type) const
{
    // Types from outside (an imported file) keep a visible name, so they are not taken for unsaved rows.
    return type >= 0 && type < m_typeNames.size() ? m_typeNames.at(type) : QString::number(type);
}

void PronouncingDictionaryEditDialog::appendRow(const SubCtx::PronouncingDictionary::Entry& entry)
{
    m_model->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    writeRow(m_model->rowCount() - 1, entry);
}

// For a type 0 entry with the value "digits" the cell shows the translated word while kDataRole
// keeps "digits". A say-as value missing from m_sayAsNames shows as blank, but its raw data is
// kept. Filling in the type text also marks the row as saved.
void PronouncingDictionaryEditDialog::writeRow(int row, const SubCtx::PronouncingDictionary::Entry& entry)
{
    m_model->item(row, 0)->setText(typeName(entry.type));
    m_model->item(row, 0)->setData(entry.type, kDataRole);
    m_model->item(row, 1)->setText(entry.key);
    m_model->item(row, 1)->setData(entry.key, kDataRole);
    m_model->item(row, 2)->setText(entry.type == 0 ? m_sayAsNames.value(entry.value) : entry.value);
    m_model->item(row, 2)->setData(entry.value, kDataRole);
}

// Type and value come from kDataRole, since their display texts may be translated; the word is the
// same in both places.
SubCtx::PronouncingDictionary::Entry PronouncingDictionaryEditDialog::entryOfRow(int row) const
{
    SubCtx::PronouncingDictionary::Entry entry;
    entry.type = m_model->item(row, 0)->data(kDataRole).toInt();
    entry.key = m_model->item(row, 1)->text();
    entry.value = m_model->item(row, 2)->data(kDataRole).toString();
    return entry;
}

// Input is trimmed, so " WHO " is compared and saved as "WHO", and a word made of spaces counts as
// empty.
SubCtx::PronouncingDictionary::Entry PronouncingDictionaryEditDialog::entryOfFrame() const
{
    SubCtx::PronouncingDictionary::Entry entry;
    entry.type = m_typeCombo->currentData().toInt();
    entry.key = m_wordEdit->text().trimmed();
    entry.value = entry.type == 0 ? m_contentCombo->currentData().toString()
                                  : m_contentEdit->text().trimmed();
    return entry;
}

void PronouncingDictionaryEditDialog::showRow(int row)
{
    if (row < 0 || row >= m_model->rowCount())
        return;
    m_tableView->setAutoScroll(true);
    m_tableView->selectRow(row);
    m_tableView->scrollTo(m_model->index(row, 0));
    m_tableView->setAutoScroll(false);
    const SubCtx::PronouncingDictionary::Entry entry = entryOfRow(row);
    // The type goes before the content because changing it runs on_typeCombo_currentIndexChanged,
    // which clears the content field; content set earlier would be lost.
    const int typeIndex = m_typeCombo->findData(entry.type);
    if (typeIndex >= 0)
        m_typeCombo->setCurrentIndex(typeIndex);
    m_wordEdit->setText(entry.key);
    if (entry.type == 0)
        m_contentCombo->setCurrentIndex(qMax(0, m_contentCombo->findData(entry.value)));
    else
        m_contentEdit->setText(entry.value);
    // Has to come after selectRow, whose selection change runs onSelectionChanged and enables Add
    // again.
    m_addButton->setEnabled(false);
    setFrameVisible(true);
    m_wordEdit->setFocus();
}

void PronouncingDictionaryEditDialog::setFrameVisible(bool visible)
{
    m_editFrame->setVisible(visible);
}

void PronouncingDictionaryEditDialog::on_typeCombo_currentIndexChanged(int index)
{
    const int type = m_typeCombo->itemData(index).toInt();
    m_contentEdit->clear();
    m_contentEdit->setVisible(type != 0);
    m_contentCombo->setVisible(type == 0);
    const QPair<QString, QString> example = exampleOfType(type);
    m_wordNotifyLabel->setText(example.first);
    m_contextNotifyLabel->setText(example.second);
}

void PronouncingDictionaryEditDialog::on_addButton_clicked()
{
    m_model->appendRow({new QStandardItem, new QStandardItem, new QStandardItem});
    const int row = m_model->rowCount() - 1;
    // Just the raw type is set. The type text stays empty, which marks the row as unsaved for
    // onSelectionChanged, and the empty word makes collectEntries skip it.
    m_model->item(row, 0)->setData(kReplaceType, kDataRole);
    showRow(row);
}

QList<int> PronouncingDictionaryEditDialog::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_tableView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PronouncingDictionaryEditDialog::on_saveButton_clicked()
{
    const QList<int> rows = selectedRows();
    // The frame does not remember which row it was loaded from, so Save needs exactly one selected
    // row to know its target.
    if (m_editFrame->isHidden() || rows.size() != 1)
        return;
    const int row = rows.first();
    const SubCtx::PronouncingDictionary::Entry entry = entryOfFrame();
    if (entry.key.isEmpty()) {
        Common::informationBox(tr("Failed to save. Word cannot be empty."), tr("OK"), this);
        return;
    }
    // Refuses a word that another row already has, whatever its type. The comparison is
    // case-sensitive, so "Who" and "WHO" can stand side by side. The row itself is left out so
    // that its content can change under the same word, and after a refusal the frame stays open
    // with the input.
    for (int other = 0; other < m_model->rowCount(); ++other) {
        if (other != row && m_model->item(other, 1)->text() == entry.key) {
            Common::informationBox(tr("Failed to save. The dictionary already contains the same word."),
                                   tr("OK"), this);
            return;
        }
    }
    writeRow(row, entry);
    setFrameVisible(false);
    m_tableView->setEnabled(true);
    m_addButton->setEnabled(true);
}

void PronouncingDictionaryEditDialog::on_deleteButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    // Hidden before the rows go: with rows 1 and 3 selected, removing 3 leaves 1 selected, and
    // onSelectionChanged would load it into a visible frame in the middle of the loop.
    setFrameVisible(false);
    m_addButton->setEnabled(true);
    for (int i = rows.size() - 1; i >= 0; --i)
        m_model->removeRow(rows.at(i));
}

void PronouncingDictionaryEditDialog::onSelectionChanged(const QItemSelection&,
                                                         const QItemSelection& deselected)
{
    // The deselected list has one index per cell, so a row appears three times; the set reduces
    // this to distinct rows. A single row left behind without type text is a new entry that was
    // not saved, and it is removed.
    QSet<int> lostRows;
    for (const QModelIndex& index : deselected.indexes())
        lostRows.insert(index.row());
    if (lostRows.size() == 1) {
        const int lost = *lostRows.cbegin();
        if (lost < m_model->rowCount() && m_model->item(lost, 0)->text().isEmpty())
            m_model->removeRow(lost);
    }
    // Read after the removal above, which may have shifted the row numbers.
    const QList<int> rows = selectedRows();
    m_addButton->setEnabled(true);
    m_deleteButton->setEnabled(!rows.isEmpty());
    // An open frame follows the selection. showRow selects the same row again, which changes
    // nothing and so does not lead back here. With several rows selected the frame keeps its
    // contents, and Save does nothing.
    if (rows.size() == 1 && m_editFrame->isVisible())
        showRow(rows.first());
    else if (rows.isEmpty())
        setFrameVisible(false);
}

void PronouncingDictionaryEditDialog::keyPressEvent(QKeyEvent* event)
{
    // Escape puts the frame away without saving and leaves the dialog open; passed on to QDialog
    // it would reject the whole dialog.
    if (event->key() == Qt::Key_Escape) {
        m_addButton->setEnabled(true);
        m_deleteButton->setEnabled(true);
        setFrameVisible(false);
        event->ignore();
        return;
    }
    QDialog::keyPressEvent(event);
}

// Until this runs, m_dictionary.entries is still the list that was loaded. Rows without a word are
// left out, and text in the frame counts only if it was saved. Sorting compares character codes,
// so "Zoo" comes before "apple"; equal words keep their table order.
void PronouncingDictionaryEditDialog::collectEntries()
{
    QList<SubCtx::PronouncingDictionary::Entry> entries;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (!m_model->item(row, 1)->text().isEmpty())
            entries << entryOfRow(row);
    }
    std::stable_sort(entries.begin(), entries.end(),
                     [](const auto& a, const auto& b) { return a.key < b.key; });
    m_dictionary.entries = entries;
}

// close() goes through closeEvent, so this button and the window's own close button both collect
// the entries.
void PronouncingDictionaryEditDialog::on_closeButton_clicked()
{
    close();
}

void PronouncingDictionaryEditDialog::closeEvent(QCloseEvent* event)
{
    collectEntries();
    QDialog::closeEvent(event);
}
