/*
 * Keeps the list of transfer rows in a pop-up and finds them again by the key stored in each list
 * item. insertRow() puts a new row on top, findRow() and removeRow() go through findItem(), and
 * setRowKey() gives an existing row another key. The key lives in the item and not in the row
 * widget, so code that changes the key a widget holds must call setRowKey() as well.
 */
#include "Frames/transfer/transferpopupmenu.h"

#include "core/common_files.h"

#include <QCursor>
#include <QFrame>
#include <QHBoxLayout>
#include <QLabel>
#include <QListWidget>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kRowHeight = 60;
// Next to Qt::UserRole, clear of the roles Qt uses itself.
constexpr int kKeyRole = Qt::UserRole + 1;

// The address is kept as a number and turned back just for comparison. It may belong to an object
// that is already gone, so it must not be dereferenced.
QObject* keyOf(const QListWidgetItem* item)
{
    return reinterpret_cast<QObject*>(item->data(kKeyRole).value<quintptr>());
}

} // namespace

TransferPopupMenu::TransferPopupMenu(const QString& title, QWidget* parent)
    : QMenu(parent), m_list(new QListWidget)
{
    setWindowFlags(Qt::Popup);
    resize(360, 425);
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/transfer_dialog.qss"), QStringLiteral("UTF-8")));
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    auto* border = new QFrame(this);
    border->setObjectName(QStringLiteral("borderFrame"));
    outer->addWidget(border);
    auto* inner = new QVBoxLayout(border);
    inner->setContentsMargins(1, 1, 1, 1);
    inner->setSpacing(0);
    auto* header = new QHBoxLayout;
    header->setContentsMargins(12, 0, 12, 0);
    auto* label = new QLabel(title, border);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(40);
    auto* viewAll = new QPushButton(tr("view all"), border);
    viewAll->setObjectName(QStringLiteral("viewAllTasksButton"));
    viewAll->setFixedSize(70, 24);
    header->addWidget(label);
    header->addStretch();
    header->addWidget(viewAll);
    inner->addLayout(header);
    m_list->setParent(border);
    m_list->setObjectName(QStringLiteral("listWidget"));
    inner->addWidget(m_list);
    connect(viewAll, &QPushButton::clicked, this, &TransferPopupMenu::on_viewAllTasksButton_clicked);
}

int TransferPopupMenu::taskCount() const
{
    return m_list->count();
}

QWidget* TransferPopupMenu::rowAt(int index) const
{
    QListWidgetItem* item = m_list->item(index);
    // item() gives null for an index outside the list, and so does this method.
    return item ? m_list->itemWidget(item) : nullptr;
}

void TransferPopupMenu::on_viewAllTasksButton_clicked()
{
    // Directly connected receivers run before the menu closes.
    emit viewAllTasks();
    close();
}

void TransferPopupMenu::showEvent(QShowEvent* event)
{
    QMenu::showEvent(event);
    // Puts the right edge at the cursor and keeps the height the menu was opened at: with the
    // cursor at x 1000 and a width of 360 the menu starts at 640.
    move(QCursor::pos().x() - width(), y());
}

QListWidgetItem* TransferPopupMenu::insertRow(QWidget* row, QObject* key)
{
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, kRowHeight));
    item->setData(kKeyRole, QVariant::fromValue(reinterpret_cast<quintptr>(key)));
    // The item must be in the list before setItemWidget() can attach the row to it; the list then
    // owns both.
    m_list->insertItem(0, item);
    m_list->setItemWidget(item, row);
    return item;
}

QListWidgetItem* TransferPopupMenu::findItem(QObject* key) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        if (keyOf(m_list->item(i)) == key)
            return m_list->item(i);
    }
    return nullptr;
}

QWidget* TransferPopupMenu::findRow(QObject* key) const
{
    QListWidgetItem* item = findItem(key);
    return item ? m_list->itemWidget(item) : nullptr;
}

// Searches by widget, since the old key may no longer be known to the caller. A widget that is not
// in the list changes nothing.
void TransferPopupMenu::setRowKey(QWidget* row, QObject* key)
{
    for (int i = 0; i < m_list->count(); ++i) {
        QListWidgetItem* item = m_list->item(i);
        if (m_list->itemWidget(item) == row) {
            item->setData(kKeyRole, QVariant::fromValue(reinterpret_cast<quintptr>(key)));
            return;
        }
    }
}

void TransferPopupMenu::removeRow(QObject* key)
{
    // Deleting an item also takes it out of its list; for an unknown key this deletes null, which
    // does nothing.
    delete findItem(key);
}
