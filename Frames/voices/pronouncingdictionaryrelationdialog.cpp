/*
 * Shows a list of dictionary names and lets the user add, rename, edit, choose and drop them. Each
 * action takes a fresh map from m_getter, changes that copy and, for a rename or an edit, hands
 * the whole map back through m_setter. Renaming spans two calls: startRename opens an editor in
 * the row, and finishRename runs from its callback with the state captured at the start. Every way
 * out that is handled here calls detachNameEditors first, so a pending rename cannot report after
 * the dialog is done.
 */
#include "Frames/voices/pronouncingdictionaryrelationdialog.h"

#include "Frames/voices/pronouncingdictionarydialog.h"
#include "Frames/voices/pronouncingdictionaryeditdialog.h"
#include "core/common_files.h"
#include "document/pronouncingdictionaryjson.h"
#include "widgets/common_boxes.h"
#include "widgets/common_confirm.h"

#include <QCloseEvent>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPersistentModelIndex>
#include <QPushButton>
#include <QStringListModel>
#include <QVBoxLayout>

#include <algorithm>

PronouncingDictionaryRelationDialog::PronouncingDictionaryRelationDialog(Setter setter,
                                                                         Getter getter,
                                                                         QWidget* parent)
    : QDialog(parent)
    , m_setter(std::move(setter))
    , m_getter(std::move(getter))
{
    buildForm();
    // Needs the children and object names made by buildForm, because the on_..._clicked slots are
    // matched by those names.
    QMetaObject::connectSlotsByName(this);
    // The view has NoEditTriggers, so a double click starts the dialog's own rename instead of the
    // built-in item editor.
    connect(m_listView, &QListView::doubleClicked, this,
            [this](const QModelIndex& index) { startRename(index.row()); });
}

void PronouncingDictionaryRelationDialog::buildForm()
{
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/pron_dict_relation.qss"),
                                       QStringLiteral("UTF-8")));
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);
    setWindowTitle(tr("PronouncingDictionaryRelationDialog"));
    resize(473, 177);
    auto makeButton = [this](const QString& name, const QString& text) {
        auto* button = new QPushButton(text, this);
        button->setObjectName(name);
        // Push buttons in a QDialog are auto-default; without this, Enter pressed while a name is
        // typed could click one of them.
        button->setAutoDefault(false);
        return button;
    };
    // The widths are the least; a word or a button text wider with the fonts here widens them.
    auto* label = new QLabel(tr("Pronunciation dictionary"), this);
    label->setWordWrap(true);
    // Applies the style sheet's font before measuring; otherwise the size hint could come from the
    // default font. With a hint of 74 the label becomes 74 wide, with 48 it stays at 60.
    label->ensurePolished();
    label->setFixedWidth(qMax(60, label->minimumSizeHint().width()));
    m_names = new QStringListModel(this);
    m_listView = new QListView(this);
    m_listView->setObjectName(QStringLiteral("listView"));
    m_listView->setModel(m_names);
    m_listView->setSelectionMode(QAbstractItemView::ExtendedSelection);
    m_listView->setEditTriggers(QAbstractItemView::NoEditTriggers);

    auto* listButtons = new QHBoxLayout;
    for (const auto& button : {qMakePair(QStringLiteral("addButton"), tr("Add")),
                               qMakePair(QStringLiteral("relationButton"), tr("Relation")),
                               qMakePair(QStringLiteral("modifyButton"), tr("Modify")),
                               qMakePair(QStringLiteral("removeButton"), tr("Remove"))}) {
        QPushButton* made = makeButton(button.first, button.second);
        made->ensurePolished();
        made->setMaximumWidth(qMax(50, made->sizeHint().width()));
        listButtons->addWidget(made);
    }
    listButtons->addStretch();
    auto* listColumn = new QVBoxLayout;
    listColumn->addWidget(m_listView);
    listColumn->addLayout(listButtons);
    auto* top = new QHBoxLayout;
    top->addWidget(label);
    top->addLayout(listColumn);

    auto* bottom = new QHBoxLayout;
    bottom->addStretch();
    for (const auto& button : {qMakePair(QStringLiteral("okButton"), tr("Ok")),
                               qMakePair(QStringLiteral("closeButton"), tr("Close"))}) {
        QPushButton* made = makeButton(button.first, button.second);
        made->setMinimumSize(80, 28);
        bottom->addWidget(made);
    }
    auto* layout = new QVBoxLayout(this);
    layout->addLayout(top);
    layout->addLayout(bottom);
}

void PronouncingDictionaryRelationDialog::setStringList(const QStringList& names)
{
    m_names->setStringList(names);
}

QStringList PronouncingDictionaryRelationDialog::stringList() const
{
    return m_names->stringList();
}

QSet<qint64> PronouncingDictionaryRelationDialog::selectedIds() const
{
    // Ids given through setSelectedIds win over the list, even after names were added or removed.
    if (m_answeredIds)
        return *m_answeredIds;
    const Dictionaries dictionaries = m_getter();
    QSet<qint64> ids;
    for (const QString& name : m_names->stringList()) {
        // A listed name that the host's map lacks, such as a row not yet named, adds no id.
        if (dictionaries.contains(name))
            ids.insert(dictionaries.value(name).id);
    }
    return ids;
}

void PronouncingDictionaryRelationDialog::setSelectedIds(const QSet<qint64>& ids)
{
    QStringList names;
    // QMap iterates in key order, so the list follows the order of the map's keys and not that of
    // the ids.
    for (const SubCtx::PronouncingDictionary& dictionary : m_getter()) {
        if (ids.contains(dictionary.id))
            names << dictionary.name;
    }
    setStringList(names);
    // The ids are kept as given, including those that matched no dictionary and so have no row.
    m_answeredIds = ids;
}

QList<int> PronouncingDictionaryRelationDialog::selectedRows() const
{
    QList<int> rows;
    for (const QModelIndex& index : m_listView->selectionModel()->selectedRows())
        rows << index.row();
    // A selection model reports rows in no promised order; sorting makes the result independent of
    // how the user clicked.
    std::sort(rows.begin(), rows.end());
    return rows;
}

void PronouncingDictionaryRelationDialog::startRename(int row)
{
    // This map is copied into the callback, so finishRename judges duplicates against the state at
    // the start of the edit.
    const Dictionaries dictionaries = m_getter();
    const QModelIndex index = m_names->index(row);
    const QString oldName = index.data().toString();
    // For an unknown name value() gives a default entry; the id -1 set below marks it as new until
    // finishRename assigns a real one.
    SubCtx::PronouncingDictionary copy = dictionaries.value(oldName);
    if (!dictionaries.contains(oldName))
        copy.id = -1;
    // A plain index would go stale when rows are inserted or removed during the edit; the
    // persistent one follows its row and turns invalid if the row goes.
    const QPersistentModelIndex nameIndex(index);
    // The returned connection is kept so that detachNameEditors can cut it.
    m_nameEditors << PronouncingDictionaryDialog::editName(
        m_listView, index, this, [this, nameIndex, oldName, copy, dictionaries] {
            finishRename(nameIndex, oldName, copy, dictionaries);
        });
    if (QWidget* editor = m_listView->indexWidget(index))
        editor->setFixedWidth(m_listView->width() - 5);
}

// Ends an edit in one of four ways: drop a row never named, keep an unchanged name, refuse an
// empty or taken name, or store the new one. Renaming "a" with id 7 to "b" removes key "a" and
// inserts "b", still with id 7.
void PronouncingDictionaryRelationDialog::finishRename(const QPersistentModelIndex& nameIndex,
                                                       const QString& oldName,
                                                       SubCtx::PronouncingDictionary copy,
                                                       Dictionaries dictionaries)
{
    if (!nameIndex.isValid())
        return;
    const int row = nameIndex.row();
    const QString newName = nameIndex.data().toString();
    if (newName.isEmpty() && oldName.isEmpty()) {
        m_names->removeRow(row);
        return;
    }
    // Must come before the duplicate test, since an unchanged name is normally in the map and
    // would be refused as its own duplicate.
    if (newName == oldName) {
        m_setter(dictionaries);
        return;
    }
    if (newName.isEmpty() || dictionaries.contains(newName)) {
        Common::informationBox(newName.isEmpty()
                                   ? tr("Dictionary name cannot be empty")
                                   : tr("There is already a dictionary with the same name, please rename it!"),
                               tr("OK"), this);
        // Puts the old name back before editing again, so the next round starts with the same
        // oldName and a fresh map.
        m_names->setData(m_names->index(row), oldName);
        startRename(row);
        return;
    }
    // For a new dictionary oldName has no entry and this does nothing.
    dictionaries.remove(oldName);
    copy.name = newName;
    if (copy.id == -1)
        copy.id = SubCtx::newDictionaryId(dictionaries);
    dictionaries.insert(newName, copy);
    m_setter(dictionaries);
}

void PronouncingDictionaryRelationDialog::on_addButton_clicked()
{
    // The inserted row has an empty name; if the edit leaves it empty, finishRename removes the
    // row again.
    const int row = m_names->rowCount();
    m_names->insertRow(row);
    startRename(row);
}

void PronouncingDictionaryRelationDialog::on_relationButton_clicked()
{
    PronouncingDictionaryDialog list(m_getter(), 1, m_names->stringList());
    list.exec();
    // The checked names replace the list instead of being merged into it, so a name unchecked
    // there disappears here.
    setStringList(list.checkedNames());
}

void PronouncingDictionaryRelationDialog::on_modifyButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.size() != 1)
        return;
    const QString name = m_names->index(rows.first()).data().toString();
    if (name.isEmpty()) {
        Common::informationBox(tr("Please name the dictionary first."), tr("OK"), this);
        return;
    }
    Dictionaries dictionaries = m_getter();
    SubCtx::PronouncingDictionary copy = dictionaries.value(name);
    // A name that is listed but absent from the host's map becomes a new dictionary with its own
    // id, so the editor starts from an otherwise default one.
    if (!dictionaries.contains(name)) {
        copy.name = name;
        copy.id = SubCtx::newDictionaryId(dictionaries);
    }
    PronouncingDictionaryEditDialog editor;
    editor.setDictionary(copy);
    editor.exec();
    dictionaries.insert(name, editor.dictionary());
    m_setter(dictionaries);
}

void PronouncingDictionaryRelationDialog::on_removeButton_clicked()
{
    const QList<int> rows = selectedRows();
    if (rows.isEmpty())
        return;
    if (!Common::confirmWithDontRemind(
            this, GlobalSettings::ConfirmWhenRemovePronouncingDict,
            tr("Removing the dictionary will only cancel the association between the dictionary "
               "and this line, and will not delete it."),
            QString()))
        return;
    QStringList names = m_names->stringList();
    // Row numbers refer to this untouched copy, because each removal shifts later positions. With
    // a, b, c and rows 0 and 1 selected, "a" and "b" are removed and "c" stays.
    const QStringList all = names;
    for (int row : rows)
        names.removeOne(all.at(row));
    setStringList(names);
}

// Cuts the rename callbacks and hides open editors, so that closing in the middle of an edit runs
// neither the setter nor a message box from finishRename. Connections of finished edits may still
// be in the list; disconnecting those has no effect.
void PronouncingDictionaryRelationDialog::detachNameEditors()
{
    for (const QMetaObject::Connection& connection : qAsConst(m_nameEditors))
        disconnect(connection);
    m_nameEditors.clear();
    for (int row = 0; row < m_names->rowCount(); ++row) {
        if (QWidget* editor = m_listView->indexWidget(m_names->index(row)))
            editor->hide();
    }
}

void PronouncingDictionaryRelationDialog::on_okButton_clicked()
{
    detachNameEditors();
    accept();
}

void PronouncingDictionaryRelationDialog::on_closeButton_clicked()
{
    detachNameEditors();
    reject();
}

void PronouncingDictionaryRelationDialog::closeEvent(QCloseEvent* event)
{
    // The window's close button reaches neither the Ok nor the Close slot, so the editors are
    // detached here as well.
    detachNameEditors();
    QDialog::closeEvent(event);
}
