/*
 * Shows transfer rows in a list that fills a fixed-size menu. Rows enter at the top and are found
 * again by comparing the QObject pointer from key(), so a key is an identity and not a value.
 */
#include "Frames/taskpopupmenu.h"

#include "Frames/popuptaskitemwidget.h"

#include <QListWidget>
#include <QVBoxLayout>

namespace {

constexpr int kPopupWidth = 360;
constexpr int kPopupHeight = 425;
constexpr int kRowHeight = 60;

} // namespace

TaskPopupMenu::TaskPopupMenu(QWidget* parent) : QMenu(parent), m_list(new QListWidget(this))
{
    setFixedSize(kPopupWidth, kPopupHeight);
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_list);
}

int TaskPopupMenu::taskCount() const
{
    return m_list->count();
}

PopupTaskItemWidget* TaskPopupMenu::rowAt(int index) const
{
    // An index outside the list gives null, which the loops below check for.
    return qobject_cast<PopupTaskItemWidget*>(m_list->itemWidget(m_list->item(index)));
}

void TaskPopupMenu::insertRow(PopupTaskItemWidget* row)
{
    row->setFixedHeight(kRowHeight);
    auto* item = new QListWidgetItem;
    item->setSizeHint(QSize(0, kRowHeight));
    m_list->insertItem(0, item);
    // The item must already be in the list before it can carry a widget.
    m_list->setItemWidget(item, row);
}

PopupTaskItemWidget* TaskPopupMenu::findRow(QObject* key) const
{
    for (int i = 0; i < m_list->count(); ++i) {
        PopupTaskItemWidget* row = rowAt(i);
        if (row && row->key() == key)
            return row;
    }
    return nullptr;
}

void TaskPopupMenu::removeRow(QObject* key)
{
    for (int i = 0; i < m_list->count(); ++i) {
        PopupTaskItemWidget* row = rowAt(i);
        if (row && row->key() == key) {
            // deleteLater() keeps the row alive until control is back in the event loop, in case
            // its own signal led here. takeItem() gives up ownership, hence the delete.
            row->deleteLater();
            delete m_list->takeItem(i);
            return;
        }
    }
}
