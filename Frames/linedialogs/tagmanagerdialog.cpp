/*
 * Keeps the edited tags in the list's row widgets: the opener fills them through addTag, the slots
 * change them, and tags, currentTag and renamedTags read them back. The model is consulted just to
 * refuse removing a tag that some line carries; nothing here writes to it. Each row also holds a
 * unique key into m_firstNames, which ties it to its first name however rows shift. Close merely
 * rejects and leaves the edits in the rows.
 */
#include "Frames/linedialogs/tagmanagerdialog.h"

#include "Frames/linedialogs/linedialogform.h"
#include "Frames/linedialogs/tagcreatedialog.h"
#include "Frames/linedialogs/tageditdialog.h"
#include "Frames/linedialogs/tagitemwidget.h"
#include "widgets/common_boxes.h"
#include "core/constants.h"
#include "table/subtitlemodelbase.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QUuid>
#include <QVBoxLayout>

TagManagerDialog::TagManagerDialog(SubtitleModelBase* model, QWidget* parent)
    : QDialog(parent), m_model(model)
{
    setWindowTitle(tr("Tag manager"));
    LineDialogForm::setPlainDialogFlags(this);
    resize(460, 450);
    setMinimumSize(440, 450);
    setMaximumWidth(600);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(6);
    layout->setContentsMargins(11, 11, 11, 11);

    auto* top = new QHBoxLayout;
    QList<QPushButton*> topButtons;
    // The order matters: the connections below pick the buttons by position, 0 for Add up to 3 for
    // Set current.
    for (auto [name, text] : {std::pair{"addButton", tr("Add")},
                              std::pair{"modifyButton", tr("Modify")},
                              std::pair{"removeButton", tr("Remove")},
                              std::pair{"setCurrentButton", tr("Set current")}}) {
        topButtons << LineDialogForm::fixedButton(name, text, {80, 28}, this);
        top->addWidget(topButtons.last());
    }
    top->addStretch();
    layout->addLayout(top);

    m_tagList = new QListWidget(this);
    m_tagList->setObjectName("tagList");
    m_tagList->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_tagList->setSelectionBehavior(QAbstractItemView::SelectRows);
    // At most one row can be selected, which lets selectedRow take the first entry.
    m_tagList->setSelectionMode(QAbstractItemView::SingleSelection);
    layout->addWidget(m_tagList);

    auto* tip = new QLabel(tr("Tip: after \"set as current\", double-click at the beginning of the "
                              "caption line to apply the mark to the caption line"),
                           this);
    tip->setObjectName("tagListNotify");
    QFont font = tip->font();
    font.setPointSize(8);
    tip->setFont(font);
    tip->setWordWrap(true);
    layout->addWidget(tip);

    const auto [ok, close] =
        LineDialogForm::addButtonRow(layout, tr("Ok"), "closeButton", tr("Close"), {80, 28}, this);

    connect(topButtons.at(0), &QPushButton::clicked, this, &TagManagerDialog::on_addButton_clicked);
    connect(topButtons.at(1), &QPushButton::clicked, this,
            &TagManagerDialog::on_modifyButton_clicked);
    connect(topButtons.at(2), &QPushButton::clicked, this,
            &TagManagerDialog::on_removeButton_clicked);
    connect(topButtons.at(3), &QPushButton::clicked, this,
            &TagManagerDialog::on_setCurrentButton_clicked);
    connect(ok, &QPushButton::clicked, this, &TagManagerDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &TagManagerDialog::on_closeButton_clicked);
    connect(m_tagList, &QListWidget::itemDoubleClicked, this,
            &TagManagerDialog::on_tagList_itemDoubleClicked);
}

void TagManagerDialog::addTag(const SubCtx::SubtitleTag& tag, bool besideSuperior)
{
    // Created outside the list, because its row is not known until insertionRow has been asked.
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, 30));
    auto* widget = new TagItemWidget;
    widget->setSuperiorTag(tag.top);
    widget->setName(tag.name);
    widget->setColor(tag.color);
    widget->setCurrent(tag.inUse == 1);
    widget->setBuiltin(tag.builtin == 1);

    // With besideSuperior false, or for a tag without a superior, -1 leads to a plain append, so a
    // stored list keeps its order.
    const int row = besideSuperior && !tag.top.isEmpty() ? insertionRow(tag.top) : -1;
    if (row >= 0 && row < m_tagList->count())
        m_tagList->insertItem(row, item);
    else
        m_tagList->addItem(item);
    // Has to come after the insertion, as the view can attach a widget just to an item it
    // contains. The view then owns the widget.
    m_tagList->setItemWidget(item, widget);

    // A generated key is used since neither row number nor name lasts: rows shift on insertion and
    // removal, and names are what is being edited.
    const QString key = QUuid::createUuid().toString();
    item->setData(kKeyRole, key);
    m_firstNames.insert(key, tag.name);
}

// Returns the row after the last match. With rows A, x under A, B, the superior A matches rows 0
// and 1 and gives 2, so the new tag lands before B. For B the result is 3, the row count, and
// addTag appends. Without a match it is 0, the top.
int TagManagerDialog::insertionRow(const QString& superior) const
{
    int position = 0;
    for (int row = 0; row < m_tagList->count(); ++row) {
        const TagItemWidget* widget = rowWidget(row);
        if (widget->name() == superior || widget->superiorTag() == superior)
            position = row + 1;
    }
    return position;
}

QList<SubCtx::SubtitleTag> TagManagerDialog::tags() const
{
    QList<SubCtx::SubtitleTag> result;
    for (int row = 0; row < m_tagList->count(); ++row)
        result << rowWidget(row)->tag();
    return result;
}

SubCtx::SubtitleTag TagManagerDialog::currentTag() const
{
    for (int row = 0; row < m_tagList->count(); ++row) {
        if (rowWidget(row)->isCurrent())
            return rowWidget(row)->tag();
    }
    // The colour is set to an invalid one explicitly, so QColor::isValid tells this result from a
    // coloured tag.
    SubCtx::SubtitleTag none;
    none.color = QColor();
    return none;
}

// Walks the present rows, so removed tags are not reported even though their keys stay in
// m_firstNames. A tag added as A and renamed to B, then C, yields A -> C; renamed back to A it
// yields nothing. Two tags can trade names through a third, giving both A -> B and B -> A, so a
// caller should look up each old name once instead of replacing in sequence.
QMap<QString, QString> TagManagerDialog::renamedTags() const
{
    QMap<QString, QString> renamed;
    for (int row = 0; row < m_tagList->count(); ++row) {
        const QString key = m_tagList->item(row)->data(kKeyRole).toString();
        const auto first = m_firstNames.constFind(key);
        if (first != m_firstNames.constEnd() && *first != rowWidget(row)->name())
            renamed.insert(*first, rowWidget(row)->name());
    }
    return renamed;
}

void TagManagerDialog::on_addButton_clicked()
{
    QStringList topNames;
    for (int row = 0; row < m_tagList->count(); ++row) {
        const TagItemWidget* widget = rowWidget(row);
        // Tags that have a superior are not offered as superiors, which keeps the list two levels
        // deep.
        if (widget->superiorTag().isEmpty() && !widget->name().isEmpty())
            topNames << widget->name();
    }
    // All names count as taken, under whatever superior, because lines and rows are matched by
    // name alone elsewhere in this dialog.
    TagCreateDialog create(tr("Custom tag"), QColor("#eeee00"), names(), topNames, this);
    if (create.exec() != QDialog::Accepted)
        return;
    SubCtx::SubtitleTag tag;
    tag.top = create.superiorTag();
    tag.name = create.tagName();
    tag.color = create.color();
    addTag(tag, true);
}

void TagManagerDialog::on_modifyButton_clicked()
{
    const int row = selectedRow();
    if (row >= 0)
        editRow(row);
}

void TagManagerDialog::on_tagList_itemDoubleClicked(QListWidgetItem* item)
{
    editRow(m_tagList->row(item));
}

void TagManagerDialog::editRow(int row)
{
    TagItemWidget* widget = rowWidget(row);
    const QString oldName = widget->name();
    QStringList others = names();
    // The tag's own name must not count as taken, or pressing Ok after changing just the colour
    // would be refused.
    others.removeOne(oldName);
    TagEditDialog edit(oldName, widget->color(), others, this);
    // The default tag keeps its name, but its colour can still be changed.
    if (oldName == kDefaultTagName)
        edit.setNameEditable(false);
    if (edit.exec() != QDialog::Accepted)
        return;
    widget->setName(edit.tagName());
    widget->setColor(edit.color());
    // Subtags refer to their superior by name, so they must follow the rename; otherwise
    // hasSubTags and insertionRow would no longer find them.
    for (int other = 0; other < m_tagList->count(); ++other) {
        if (rowWidget(other)->superiorTag() == oldName)
            rowWidget(other)->setSuperiorTag(edit.tagName());
    }
}

void TagManagerDialog::on_removeButton_clicked()
{
    const int row = selectedRow();
    if (row < 0)
        return;
    const TagItemWidget* widget = rowWidget(row);
    const QString refusal = removalRefusal(widget);
    if (!refusal.isEmpty()) {
        Common::informationBox(refusal, tr("Ok"), this);
        return;
    }
    if (!Common::questionBox(tr("Are you sure to remove the tag?"), this))
        return;
    // Read before the row is taken out, as its widget must not be used afterwards.
    const bool wasCurrent = widget->isCurrent();
    // takeItem hands ownership to the caller, hence the delete.
    delete m_tagList->takeItem(row);
    // Passes the mark to the first row, so removing the current tag does not leave a non-empty
    // list without one.
    if (wasCurrent && m_tagList->count() > 0)
        rowWidget(0)->setCurrent(true);
}

// Returns the reason against removal, or an empty text if there is none. The scan over all lines
// comes last, after the cheaper tests on the row and the list.
QString TagManagerDialog::removalRefusal(const TagItemWidget* row) const
{
    if (row->isBuiltin())
        return tr("The builtin tag can not be removed.");
    if (row->superiorTag().isEmpty() && hasSubTags(row->name()))
        return tr("Have a lower tag can not be removed.");
    if (isTagInUse(row->name()))
        return tr("The tag is in use, can not be removed.");
    return QString();
}

void TagManagerDialog::on_setCurrentButton_clicked()
{
    const int selected = selectedRow();
    if (selected < 0)
        return;
    // Clearing every row before marking one leaves exactly one current, whatever was marked
    // earlier.
    for (int row = 0; row < m_tagList->count(); ++row)
        rowWidget(row)->setCurrent(false);
    rowWidget(selected)->setCurrent(true);
}

void TagManagerDialog::on_okButton_clicked()
{
    accept();
}

void TagManagerDialog::on_closeButton_clicked()
{
    reject();
}

TagItemWidget* TagManagerDialog::rowWidget(int row) const
{
    return qobject_cast<TagItemWidget*>(m_tagList->itemWidget(m_tagList->item(row)));
}

// Gives -1 when nothing is selected; the button slots test for it before using the row.
int TagManagerDialog::selectedRow() const
{
    const QList<QListWidgetItem*> selected = m_tagList->selectedItems();
    return selected.isEmpty() ? -1 : m_tagList->row(selected.first());
}

QStringList TagManagerDialog::names() const
{
    QStringList result;
    for (int row = 0; row < m_tagList->count(); ++row)
        result << rowWidget(row)->name();
    return result;
}

// Reads the rows' own tag pairs in place: a film's lines are never copied for this.
bool TagManagerDialog::isTagInUse(const QString& name) const
{
    // Without a model no tag counts as used.
    if (!m_model)
        return false;
    for (int row = 0; row < m_model->rowCount(); ++row) {
        const SubCtx::SubtitleDialog* line = m_model->dialogPointer(row);
        if (!line)
            continue;
        // Only the name is compared, not the superior in pair.first, and the first hit ends the
        // scan.
        for (const auto& pair : line->tags) {
            if (pair.second == name)
                return true;
        }
    }
    return false;
}

bool TagManagerDialog::hasSubTags(const QString& name) const
{
    for (int row = 0; row < m_tagList->count(); ++row) {
        if (rowWidget(row)->superiorTag() == name)
            return true;
    }
    return false;
}
