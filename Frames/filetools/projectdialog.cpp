/*
 * Shows stored project records in a table and lets the user open one or delete its record. The
 * constructor has to build the widgets before it fills the table and wires the slots by object
 * name. Each row's name item carries the project id and, for a task project, the task id; opening
 * and removing both work from that item. Opening stores the id and accepts the dialog, after which
 * the caller reads selectedProjectId(). Removing deletes the record from the store, drops the row
 * and emits projectRemoved().
 */
#include "Frames/filetools/projectdialog.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "table/subtitletabledelegate.h"
#include "table/subtitletableheaderview.h"
#include "widgets/common_boxes.h"

#include <QFileInfo>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QPushButton>
#include <QStandardItemModel>
#include <QTableView>
#include <QVBoxLayout>

#include <algorithm>

namespace {

constexpr int kEditStage = 2;

LocalStorage* storage()
{
    return GlobalSettings::instance()->localStorage();
}

// Room on either side of the remove button inside its column.
constexpr int kCellMargin = 12;

QPushButton* fixedButton(const QString& text, QWidget* parent, const char* name, int width)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setFixedSize(width, 28);
    return button;
}

} // namespace

ProjectDialog::ProjectDialog(qint64 memberId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint), m_memberId(memberId)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/project.qss")));
    loadRows();
    QMetaObject::connectSlotsByName(this);
}

void ProjectDialog::buildForm()
{
    setObjectName(QStringLiteral("ProjectDialog"));
    setWindowTitle(tr("projects"));
    resize(703, 432);
    m_table = new QTableView(this);
    m_table->setObjectName(QStringLiteral("projectTable"));
    // Items of a QStandardItemModel are editable by default, and a double click would start an
    // editor instead of just opening the project.
    m_table->setEditTriggers(QAbstractItemView::NoEditTriggers);
    m_table->setSelectionMode(QAbstractItemView::SingleSelection);
    m_table->setSelectionBehavior(QAbstractItemView::SelectRows);
    m_table->setShowGrid(false);
    m_table->verticalHeader()->hide();
    m_table->verticalHeader()->setDefaultSectionSize(36);
    auto* delegate = new SubtitleTableDelegate(m_table);
    delegate->setView(m_table);
    m_table->setItemDelegate(delegate);
    m_table->setHorizontalHeader(new SubtitleTableHeaderView(Qt::Horizontal, m_table));
    m_model = new QStandardItemModel(0, 4, this);
    m_model->setHorizontalHeaderLabels(
        {tr("project name"), tr("modified time"), tr("type"), tr("operation")});
    m_table->setModel(m_model);
    const int widths[] = {240, 150, 80, 80};
    for (int column = 0; column < 4; ++column)
        m_table->setColumnWidth(column, widths[column]);
    // The modified time is read whole, not cut short.
    const int timeWidth = m_table->fontMetrics().horizontalAdvance(QStringLiteral("0000-00-00 00:00:00"));
    // A stamp 140 pixels wide needs 140 + 24 = 164 and widens the column from 150; one of 120
    // needs 144 and the 150 stays.
    m_table->setColumnWidth(1, std::max(m_table->columnWidth(1), timeWidth + 2 * kCellMargin));

    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch(1);
    buttons->addWidget(fixedButton(tr("open"), this, "openButton", 70));
    buttons->addWidget(fixedButton(tr("close"), this, "closeButton", 70));
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(11, 11, 11, 11);
    layout->addWidget(m_table, 1);
    layout->addLayout(buttons);
}

void ProjectDialog::loadRows()
{
    if (!storage())
        return;
    // Common shape for both kinds of record, so that they can be sorted as one list. taskId stays
    // an invalid QVariant for local projects.
    struct Row {
        int id;
        QString name;
        QVariant taskId;
        QDateTime modified;
        QString type;
    };
    QList<Row> rows;
    for (const LocalStorage::ProjectItem& project : storage()->localProjects(kEditStage))
        rows << Row{project.id, project.name, {}, project.lastModifiedTime, tr("offline")};
    if (GlobalSettings::instance()->hasLogin()) {
        for (const LocalStorage::TaskProjectItem& task : storage()->taskProjects(m_memberId))
            rows << Row{task.id, task.name, task.taskId, task.lastModifiedTime, tr("online")};
    }
    // Stable, so records with equal times keep the order they were added in: local projects before
    // task projects.
    std::stable_sort(rows.begin(), rows.end(),
                     [](const Row& a, const Row& b) { return a.modified > b.modified; });
    for (const Row& row : qAsConst(rows)) {
        auto* name = new QStandardItem(row.name);
        name->setData(row.id, ProjectIdRole);
        // Without this role the later read gives 0, which removeRecord() takes as no task.
        if (row.taskId.isValid())
            name->setData(row.taskId, TaskIdRole);
        auto* time = new QStandardItem(row.modified.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss")));
        time->setData(row.modified, ModifiedTimeRole);
        m_model->appendRow({name, time, new QStandardItem(row.type), new QStandardItem});
        // Has to follow appendRow(): an item outside a model has no row for the button to be
        // placed in.
        addRemoveButton(name);
    }
}

void ProjectDialog::addRemoveButton(QStandardItem* nameItem)
{
    auto* cell = new QWidget;
    auto* layout = new QHBoxLayout(cell);
    layout->setContentsMargins(0, 0, 0, 0);
    QPushButton* remove = fixedButton(tr("Remove"), cell, "removeBtn", 60);
    // The button is a pill: its round ends, half its height each, hold no text.
    const int need = remove->fontMetrics().horizontalAdvance(remove->text()) + remove->height();
    // A text of 50 pixels needs 50 + 28 = 78, so the button grows from 60 to 78 and column 3 from
    // 80 to 90.
    remove->setFixedWidth(std::max(remove->width(), need));
    m_table->setColumnWidth(3, std::max(m_table->columnWidth(3), remove->width() + kCellMargin));
    // The item is kept rather than its row number, since rows move up when one above is removed.
    // The pointer holds as long as the row is in the model, which owns the item.
    remove->setProperty("nameItem", QVariant::fromValue(static_cast<void*>(nameItem)));
    connect(remove, &QPushButton::clicked, this, &ProjectDialog::onRemoveButtonClicked);
    layout->addWidget(remove);
    m_table->setIndexWidget(m_model->index(nameItem->row(), 3), cell);
}

int ProjectDialog::selectedProjectId() const
{
    return m_selectedProjectId;
}

void ProjectDialog::onRemoveButtonClicked()
{
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    auto* nameItem = static_cast<QStandardItem*>(button->property("nameItem").value<void*>());
    m_table->selectRow(nameItem->row());
    if (!Common::questionBox(tr("Remove the project?"), this))
        return;
    removeRecord(nameItem);
}

// Shared by the remove button and the missing-file question. The item is deleted with its row, so
// nameItem must not be used once this returns.
void ProjectDialog::removeRecord(QStandardItem* nameItem)
{
    const int id = nameItem->data(ProjectIdRole).toInt();
    const qint64 taskId = nameItem->data(TaskIdRole).toLongLong();
    storage()->removeProject(id);
    if (taskId != 0)
        storage()->removeAttachVideoHistoryByTaskId(taskId);
    // Both ids were read before this, as removeRow() deletes the item; the signal comes last, when
    // store and table no longer hold the project.
    m_model->removeRow(nameItem->row());
    emit projectRemoved(id);
}

void ProjectDialog::on_projectTable_doubleClicked(const QModelIndex&)
{
    on_openButton_clicked();
}

void ProjectDialog::on_openButton_clicked()
{
    const QModelIndexList selected = m_table->selectionModel()->selectedRows(0);
    if (selected.isEmpty())
        return;
    QStandardItem* nameItem = m_model->itemFromIndex(selected.first());
    m_selectedProjectId = nameItem->data(ProjectIdRole).toInt();
    LocalStorage::ProjectItem project;
    // Only a local project whose record is found is checked for its file; findLocalProject() has
    // to run before project.subtitleFile is read. Other projects go straight to accept().
    if (storage()->isLocalProject(m_selectedProjectId)
        && storage()->findLocalProject(m_selectedProjectId, project)
        && !QFileInfo::exists(project.subtitleFile)) {
        if (Common::questionBox(tr("The project file does not exist. The project cannot be "
                                   "loaded.\n Do you want to delete this record?"),
                                this))
            removeRecord(nameItem);
        // Either answer leaves the dialog open, so another project can be chosen.
        return;
    }
    accept();
}

void ProjectDialog::on_closeButton_clicked()
{
    reject();
}
