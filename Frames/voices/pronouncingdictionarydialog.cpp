/*
 * Keeps a map of dictionaries and a table model in step: the text in a row's first column is the
 * key that finds its dictionary in m_dictionaries. A rename runs in two halves: startRename opens
 * the cell editor, and finishRename, queued until that editor is destroyed, moves the dictionary
 * to its new key. Import, OK, Close and the window's close button first call detachNameEditors to
 * cut off renames still in progress. The caller reads the result through dictionaries() or
 * checkedNames().
 */
#include "Frames/voices/pronouncingdictionarydialog.h"

#include "Frames/voices/pronouncingdictionaryeditdialog.h"
#include "core/common_files.h"
#include "document/pronouncingdictionaryjson.h"
#include "widgets/common_boxes.h"
#include "widgets/common_filechooser.h"

#include <QCloseEvent>
#include <QFileInfo>
#include <QFrame>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

PronouncingDictionaryDialog::PronouncingDictionaryDialog(const Dictionaries& dictionaries, int mode,
                                                         const QStringList& names, QWidget* parent)
    : QDialog(parent)
    , m_dictionaries(dictionaries)
    , m_mode(mode)
    , m_checkedAtStart(names)
{
    // connectSlotsByName pairs object names with slots, such as okButton with on_okButton_clicked,
    // so the widgets must be built and named first. The selection model used below also exists
    // only once buildForm has set the model.
    buildForm();
    fillRows();
    QMetaObject::connectSlotsByName(this);
    if (m_mode == 0) {
        connect(m_tableView->selectionModel(), &QItemSelectionModel::selectionChanged, this,
                &PronouncingDictionaryDialog::updateButtons);
        connect(m_tableView, &QTableView::doubleClicked, this,
                &PronouncingDictionaryDialog::editEntries);
    }
}

void PronouncingDictionaryDialog::buildForm()
{
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/pronunciation.qss"), QStringLiteral("UTF-8")));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(m_mode == 1 ? tr("Associated dictionary") : tr("Pronunciation dictionary"));
    resize(369, 348);
    auto makeButton = [this](const QString& name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        button->setAutoDefault(false);
        button->setMaximumWidth(65);
        return button;
    };

    m_editFrame = new QFrame(this);
    m_editFrame->setObjectName(QStringLiteral("editFrame"));
    auto* top = new QHBoxLayout(m_editFrame);
    top->setContentsMargins(0, 0, 0, 0);
    top->addWidget(makeButton(QStringLiteral("addButton"), tr("Add")));
    m_modifyButton = makeButton(QStringLiteral("modifyButton"), tr("Modify"));
    top->addWidget(m_modifyButton);
    top->addWidget(makeButton(QStringLiteral("exportButton"), tr("Export")));
    top->addWidget(makeButton(QStringLiteral("importButton"), tr("Import")));
    m_deleteButton = makeButton(QStringLiteral("deleteButton"), tr("Delete"));
    top->addWidget(m_deleteButton);
    top->addStretch();
    m_editFrame->setVisible(m_mode == 0);

    m_model = new QStandardItemModel(0, 2, this);
    m_model->setHorizontalHeaderLabels({tr("name"), tr("word count")});
    m_tableView = new QTableView(this);
    m_tableView->setObjectName(QStringLiteral("tableView"));
    m_tableView->setModel(m_model);
    m_tableView->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_tableView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    // Stops clicks and keys from starting an edit, which leaves the double click to editEntries;
    // the explicit edit() call in editName still works.
    m_tableView->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tableView->setAlternatingRowColors(true);
    m_tableView->verticalHeader()->hide();
    m_tableView->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    m_tableView->horizontalHeader()->setDefaultAlignment(Qt::AlignCenter);
    m_tableView->setColumnWidth(0, 200);
    m_tableView->setColumnWidth(1, 150);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    bottom->addWidget(makeButton(QStringLiteral("okButton"), tr("Ok")));
    bottom->addWidget(makeButton(QStringLiteral("closeButton"), tr("Close")));

    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_editFrame);
    layout->addWidget(m_tableView);
    layout->addLayout(bottom);
}

// The map iterates in key order, so the rows come out sorted by name, while rows added later go to
// the end. Later lookups use the shown name as the key, so dictionary.name and its key have to
// agree.
void PronouncingDictionaryDialog::fillRows()
{
    m_model->removeRows(0, m_model->rowCount());
    for (const SubCtx::PronouncingDictionary& dictionary : qAsConst(m_dictionaries))
        appendRow(dictionary.name, QString::number(dictionary.entries.size()));
}

void PronouncingDictionaryDialog::appendRow(const QString& name, const QString& count)
{
    auto* nameItem = new QStandardItem(name);
    if (m_mode == 1) {
        nameItem->setCheckable(true);
        nameItem->setCheckState(m_checkedAtStart.contains(name) ? Qt::Checked : Qt::Unchecked);
    }
    m_model->appendRow({nameItem, new QStandardItem(count)});
}

QStringList PronouncingDictionaryDialog::checkedNames() const
{
    QStringList names;
    if (m_mode != 1)
        return names;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        if (m_model->item(row, 0)->checkState() == Qt::Checked)
            names << m_model->item(row, 0)->text();
    }
    return names;
}

// Sorted because the selection model promises no order, and on_deleteButton_clicked relies on
// ascending rows to remove from the bottom up.
QList<int> PronouncingDictionaryDialog::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_tableView->selectionModel()->selectedRows())
        rows << index.row();
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PronouncingDictionaryDialog::updateButtons()
{
    const int selected = selectedRows().size();
    m_modifyButton->setEnabled(selected == 1);
    m_deleteButton->setEnabled(selected >= 1);
}

QMetaObject::Connection PronouncingDictionaryDialog::editName(QAbstractItemView* view,
                                                              const QModelIndex& index,
                                                              QObject* context,
                                                              const std::function<void()>& finished)
{
    view->edit(index);
    QWidget* editor = view->indexWidget(index);
    // Without an editor there is nothing to wait for, so the finish step runs at once, inside this
    // call. Disconnecting the empty connection later does nothing.
    if (!editor) {
        finished();
        return {};
    }
    // Queued, so the view has written the edited text back before the finish step reads it.
    return QObject::connect(editor, &QObject::destroyed, context, finished, Qt::QueuedConnection);
}

void PronouncingDictionaryDialog::startRename(int row)
{
    const QModelIndex index = m_model->index(row, 0);
    const QString oldName = index.data().toString();
    SubCtx::PronouncingDictionary copy = m_dictionaries.value(oldName);
    // A name that is not in the map, such as the blank one of a new row, gets -1 to tell
    // finishRename to assign an id.
    if (!m_dictionaries.contains(oldName))
        copy.id = -1;
    // A plain row number could go stale while the editor is open: if row 1 is deleted, a rename
    // begun in row 3 has to finish in row 2. The persistent index follows such shifts and turns
    // invalid when its own row goes.
    const QPersistentModelIndex nameIndex(index);
    m_nameEditors << editName(m_tableView, index, this, [this, nameIndex, oldName, copy] {
        finishRename(nameIndex, oldName, copy);
    });
}

void PronouncingDictionaryDialog::finishRename(const QPersistentModelIndex& nameIndex,
                                               const QString& oldName,
                                               SubCtx::PronouncingDictionary copy)
{
    if (!nameIndex.isValid())
        return;
    const int row = nameIndex.row();
    const QString newName = nameIndex.data().toString();
    // Add followed by a cancelled edit ends here: the row had no name and got none, so it is
    // dropped.
    if (newName.isEmpty() && oldName.isEmpty()) {
        m_model->removeRow(row);
        return;
    }
    if (newName == oldName)
        return;
    // Renaming A to an existing B would overwrite B on insert. Instead the cell goes back to A and
    // the editor opens again, until the name is free or the user cancels; a cancel brings back the
    // old name and ends in one of the two returns above.
    if (newName.isEmpty() || m_dictionaries.contains(newName)) {
        Common::informationBox(newName.isEmpty()
                                   ? tr("Dictionary name cannot be empty")
                                   : tr("There is already a dictionary with the same name, please rename it!"),
                               tr("OK"), this);
        m_model->item(row, 0)->setText(oldName);
        startRename(row);
        return;
    }
    // Without this the dictionary would stay in the map under both names, with the same id.
    m_dictionaries.remove(oldName);
    if (oldName.isEmpty())
        m_model->item(row, 1)->setText(QStringLiteral("0"));
    copy.name = newName;
    if (copy.id == -1)
        copy.id = SubCtx::newDictionaryId(m_dictionaries);
    m_dictionaries.insert(newName, copy);
}

void PronouncingDictionaryDialog::on_addButton_clicked()
{
    appendRow(QString(), QString());
    startRename(m_model->rowCount() - 1);
}

void PronouncingDictionaryDialog::on_modifyButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.size() == 1)
        startRename(rows.first());
}

void PronouncingDictionaryDialog::editEntries()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    QStandardItem* nameItem = m_model->item(rows.first(), 0);
    const QString name = nameItem->text();
    if (name.isEmpty()) {
        Common::informationBox(tr("Please name the dictionary first."), tr("OK"), this);
        return;
    }
    // value() returns a default dictionary for a name the map lacks, so name and id are filled in
    // here; otherwise a nameless dictionary would be stored under this key.
    SubCtx::PronouncingDictionary copy = m_dictionaries.value(name);
    if (!m_dictionaries.contains(name)) {
        copy.name = name;
        copy.id = SubCtx::newDictionaryId(m_dictionaries);
    }
    PronouncingDictionaryEditDialog editor;
    editor.setDictionary(copy);
    // Blocks until the editor closes. The result code is not used: whatever dictionary() then
    // returns replaces the entry in the map.
    editor.exec();
    m_dictionaries.insert(name, editor.dictionary());
    m_model->item(nameItem->row(), 1)->setText(QString::number(editor.entryCount()));
}

void PronouncingDictionaryDialog::on_deleteButton_clicked()
{
    if (!Common::questionBox(tr("Are you sure you want to delete?"), this))
        return;
    // The names must be read while the row numbers still hold, so the map is handled before the
    // model. The second loop runs downwards: with rows 1 and 3 selected, removing 1 first would
    // move 3 to 2, while taking 3 and then 1 needs no correction.
    const QList<int> rows = selectedRows();
    for (int row : rows)
        m_dictionaries.remove(m_model->item(row, 0)->text());
    for (int i = rows.size() - 1; i >= 0; --i)
        m_model->removeRow(rows.at(i));
}

void PronouncingDictionaryDialog::on_exportButton_clicked()
{
    if (m_dictionaries.isEmpty()
        && !Common::questionBox(
            tr("The current pronunciation dictionary is empty. Do you want to continue?"), this))
        return;
    const QString path = Common::getSaveFileName(
        this, QString(), QString(),
        Common::fileFilter(QT_TRANSLATE_NOOP("Application", "PronouncingDictionaryFilter")));
    if (path.isEmpty())
        return;
    if (!Common::writeFile(path, SubCtx::dictionaryFileBytes(m_dictionaries))) {
        Common::informationBox(Common::withDiskFullNote(tr("Failed to save %1").arg(path)), tr("OK"),
                               this);
        return;
    }
    Common::informationBox(tr("Export Success."), tr("OK"), this);
}

void PronouncingDictionaryDialog::on_importButton_clicked()
{
    const QString path = Common::getOpenFileName(
        this, QString(), QString(),
        Common::fileFilter(QT_TRANSLATE_NOOP("Application", "PronouncingDictionaryFilter")));
    if (path.isEmpty() || !QFileInfo::exists(path))
        return;
    const QJsonDocument document =
        SubCtx::dictionaryDocumentFromBytes(Common::readTextFile(path, QStringLiteral("UTF-8")).toUtf8());
    bool ok = false;
    // ok starts as false and a null document skips the conversion, so unreadable JSON ends in the
    // failure message too. m_dictionaries is still untouched at that point.
    const Dictionaries imported =
        document.isNull() ? Dictionaries() : SubCtx::dictionariesFromJson(document, ok);
    if (!ok) {
        Common::informationBox(tr("Import failed, dictionary file data is corrupt"), tr("OK"), this);
        return;
    }
    // An import replaces the map instead of merging into it. Open renames belong to the old map,
    // so they are detached before the exchange.
    detachNameEditors();
    m_dictionaries = imported;
    fillRows();
}

// The list also holds connections of renames that ended long ago, for which disconnect does
// nothing. A rename cut off here leaves its dictionary in the map under the old name.
void PronouncingDictionaryDialog::detachNameEditors()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_nameEditors))
        disconnect(connection);
    m_nameEditors.clear();
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const QModelIndex index = m_model->index(row, 0);
        if (QWidget* editor = m_tableView->indexWidget(index))
            editor->hide();
    }
}

void PronouncingDictionaryDialog::on_okButton_clicked()
{
    detachNameEditors();
    accept();
}

void PronouncingDictionaryDialog::on_closeButton_clicked()
{
    detachNameEditors();
    reject();
}

// The window's close button arrives here without passing through on_closeButton_clicked, so the
// editors are detached here as well.
void PronouncingDictionaryDialog::closeEvent(QCloseEvent* event)
{
    detachNameEditors();
    QDialog::closeEvent(event);
}
