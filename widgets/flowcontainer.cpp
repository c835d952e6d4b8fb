/*
 * Places child widgets by hand, without a QLayout, and fixes its own height to what they take.
 * Changes of the items, margins or spacing, and resize, show and layout-request events, lead to
 * relayout, which first gives the widgets their hinted sizes, then measures with needsWrap and
 * runs either layoutRow or layoutFlow. Both end in fixHeight.
 */
#include "widgets/flowcontainer.h"

#include <QEvent>
#include <QLayout>

#include <algorithm>

FlowContainer::FlowContainer(QWidget* parent) : QWidget(parent) {}

FlowContainer::~FlowContainer() = default;

void FlowContainer::addWidget(QWidget* widget, int alignment)
{
    if (!widget)
        return;
    if (widget->parentWidget() != this)
        widget->setParent(this);
    m_items.append({widget, alignment});
    relayout();
}

void FlowContainer::adoptLayout()
{
    QLayout* current = layout();
    if (!current)
        return;
    // Collected first, since deleting the layout destroys its items but not the widgets. Spacers
    // and nested layouts have no widget and are dropped.
    QVector<Item> found;
    for (int i = 0; i < current->count(); ++i) {
        QLayoutItem* item = current->itemAt(i);
        if (item->widget())
            found.append({item->widget(), int(item->alignment())});
    }
    for (const Item& item : found)
        addWidget(item.widget, item.alignment);
    delete current;
    relayout();
}

void FlowContainer::setMargins(int left, int top, int right, int bottom)
{
    m_left = left;
    m_top = top;
    m_right = right;
    m_bottom = bottom;
    relayout();
}

QMargins FlowContainer::margins() const
{
    return {m_left, m_top, m_right, m_bottom};
}

void FlowContainer::setSpacing(int horizontal, int vertical)
{
    m_horizontalSpacing = horizontal;
    m_verticalSpacing = vertical;
    relayout();
}

int FlowContainer::horizontalSpacing() const
{
    return m_horizontalSpacing;
}

int FlowContainer::verticalSpacing() const
{
    return m_verticalSpacing;
}

bool FlowContainer::event(QEvent* event)
{
    if (event->type() == QEvent::LayoutRequest)
        relayout();
    return QWidget::event(event);
}

void FlowContainer::resizeEvent(QResizeEvent* event)
{
    relayout();
    QWidget::resizeEvent(event);
}

void FlowContainer::showEvent(QShowEvent* event)
{
    relayout();
    QWidget::showEvent(event);
}

void FlowContainer::hideEvent(QHideEvent* event)
{
    // The next showEvent works the height out again.
    setFixedHeight(0);
    QWidget::hideEvent(event);
}

void FlowContainer::relayout()
{
    // Whether the next widget passes the edge is told by its width, so it must be the one it
    // gets: a widget not yet laid out would claim less room than it then takes.
    for (const Item& item : qAsConst(m_items)) {
        if (item.widget)
            item.widget->resize(item.widget->sizeHint());
    }
    if (needsWrap())
        layoutFlow();
    else
        layoutRow();
}

bool FlowContainer::isShownItem(int index) const
{
    // The pointer is null once a widget has been deleted; its entry stays in the list and takes no
    // room, like a hidden one.
    const QWidget* widget = m_items.at(index).widget;
    return widget && widget->isVisible();
}

bool FlowContainer::nextPassesEdge(int index, int x) const
{
    int next = index + 1;
    while (next < m_items.size() && !isShownItem(next))
        ++next;
    // x already includes the spacing. In a width of 100 with the default margins and spacing, a
    // first widget of 45 gives x = 53; a second of 45 needs 45 + 5 + 53 = 103 and wraps, while two
    // of 40 need 93 and fit.
    return next < m_items.size() && m_items.at(next).widget->width() + m_right + x > width();
}

// Current widths, not size hints: the answer decides which lay-out resizes the widgets.
bool FlowContainer::needsWrap() const
{
    bool wraps = false;
    int x = m_left;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!isShownItem(i))
            continue;
        x += m_items.at(i).widget->width() + m_horizontalSpacing;
        if (nextPassesEdge(i, x)) {
            x = m_left;
            wraps = true;
        }
    }
    return wraps;
}

void FlowContainer::layoutFlow()
{
    int x = m_left;
    int y = m_top;
    int height = 0;
    // A row is as tall as its tallest widget, wherever in the row that stands.
    int rowHeight = 0;
    for (int i = 0; i < m_items.size(); ++i) {
        if (!isShownItem(i))
            continue;
        QWidget* widget = m_items.at(i).widget;
        widget->resize(widget->sizeHint());
        widget->move(x, y);
        rowHeight = std::max(rowHeight, widget->height());
        // Bottom edge of the current row. Rows 20 and 30 high with the defaults start at y = 5 and
        // 5 + 20 + 3 = 28, so the final height is 28 + 30 + 5 = 63.
        height = y + rowHeight + m_bottom;
        x += widget->width() + m_horizontalSpacing;
        if (nextPassesEdge(i, x)) {
            x = m_left;
            y += rowHeight + m_verticalSpacing;
            rowHeight = 0;
        }
    }
    fixHeight(height);
}

void FlowContainer::layoutRow()
{
    const int y = m_top;
    int height = 0;
    int x = m_left;
    for (int i = 0; i < m_items.size(); ++i) {
        // Only the exact value Qt::AlignRight counts as right; a combination with other flags goes
        // into the left group.
        if (!isShownItem(i) || m_items.at(i).alignment == Qt::AlignRight)
            continue;
        QWidget* widget = m_items.at(i).widget;
        widget->resize(widget->sizeHint());
        widget->move(x, y);
        x += widget->width() + m_horizontalSpacing;
        height = std::max(height, y + widget->height() + m_bottom);
    }
    int edge = width() - 1 - m_right;
    // Going backwards from the far edge keeps the right group in the order of adding. In a width
    // of 200 the edge is 194, so a last widget of 50 stands at 144 and the one before it ends at
    // 141.
    for (int i = m_items.size() - 1; i >= 0; --i) {
        if (!isShownItem(i) || m_items.at(i).alignment != Qt::AlignRight)
            continue;
        QWidget* widget = m_items.at(i).widget;
        widget->resize(widget->sizeHint());
        widget->move(edge - widget->width(), y);
        edge -= widget->width() + m_horizontalSpacing;
        height = std::max(height, y + widget->height() + m_bottom);
    }
    fixHeight(height);
}

void FlowContainer::fixHeight(int height)
{
    // While hidden, the height set by hideEvent must stay.
    if (isVisible())
        setFixedHeight(height);
}
