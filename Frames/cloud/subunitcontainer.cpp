#include "Frames/cloud/subunitcontainer.h"

#include "Frames/cloud/subunitwidget.h"

#include <QHBoxLayout>
#include <QtDebug>

SubUnitContainer::SubUnitContainer(QWidget* parent)
    : QScrollArea(parent)
{
}

void SubUnitContainer::setupContent()
{
    if (m_content)
        return;
    m_content = new QWidget(this);
    m_content->setObjectName(QStringLiteral("scrollAreaWidgetContents_3"));
    m_layout = new QHBoxLayout(m_content);
    m_layout->setContentsMargins(10, 2, 10, 0);
    m_layout->setSpacing(10);
    m_layout->setAlignment(Qt::AlignLeft);
    setWidget(m_content);
    setWidgetResizable(true);
}

void SubUnitContainer::clear()
{
    while (m_layout && m_layout->count() > 0) {
        QLayoutItem* item = m_layout->takeAt(0);
        delete item->widget();
        delete item;
    }
    m_current = nullptr;
}

SubUnitWidget* SubUnitContainer::addSubUnit(const SubUnitInfo& info)
{
    setupContent();
    auto* widget = new SubUnitWidget(this);
    widget->setSubUnitInfo(info);
    widget->setMinimumSize(110, 50);
    widget->show();
    connect(widget, &SubUnitWidget::pressed, this, &SubUnitContainer::onSubUnitWidgetPressed);
    m_layout->addWidget(widget);
    return widget;
}

int SubUnitContainer::count() const
{
    return m_layout ? m_layout->count() : 0;
}

SubUnitWidget* SubUnitContainer::currentSubUnitWidget() const
{
    return m_current;
}

int SubUnitContainer::currentIndex() const
{
    return qMax(0, subUnitWidgets().indexOf(m_current));
}

QList<SubUnitWidget*> SubUnitContainer::subUnitWidgets() const
{
    QList<SubUnitWidget*> widgets;
    for (int i = 0; i < count(); ++i) {
        if (auto* widget = qobject_cast<SubUnitWidget*>(m_layout->itemAt(i)->widget()))
            widgets << widget;
    }
    return widgets;
}

int SubUnitContainer::subUnitStartRow(int index) const
{
    const QList<SubUnitWidget*> widgets = subUnitWidgets();
    if (index < 0 || index >= widgets.size())
        return 1;
    return widgets.at(index)->subUnitInfo().firstRow;
}

int SubUnitContainer::adjustRowCount(int index, int delta)
{
    const QList<SubUnitWidget*> widgets = subUnitWidgets();
    if (index < 0 || index >= widgets.size())
        return 1;
    const SubUnitInfo changed = widgets.at(index)->subUnitInfo();
    // A part cannot lose more lines than it has; a larger removal must not shift the later parts
    // in front of it.
    const int rows = qMax(0, changed.rowCount + delta);
    if (changed.rowCount + delta < 0)
        qWarning() << "sub-unit" << index << "row count" << changed.rowCount << "delta" << delta;
    widgets.at(index)->setRowRange(changed.firstRow, rows);
    int nextFirst = changed.firstRow + rows;
    for (int later = index + 1; later < widgets.size(); ++later) {
        const int rows = widgets.at(later)->subUnitInfo().rowCount;
        widgets.at(later)->setRowRange(nextFirst, rows);
        nextFirst += rows;
    }
    return changed.firstRow;
}

void SubUnitContainer::setCurrentSubUnitWidget(SubUnitWidget* widget, bool emitSignal)
{
    if (m_current)
        m_current->setSelected(false);
    m_current = widget;
    if (!widget)
        return;
    widget->setSelected(true);
    ensureWidgetVisible(widget);
    if (emitSignal)
        emit subUnitWidgetSelectionChanged(currentIndex());
}

void SubUnitContainer::setCurrentSubUnit(int index, bool emitSignal)
{
    if (index < 0 || index >= count())
        return;
    setCurrentSubUnitWidget(subUnitWidgets().at(index), emitSignal);
}

void SubUnitContainer::changeCurrentSubUnitWidget(SubUnitWidget* widget, bool emitSignal)
{
    if (widget == m_current)
        return;
    setCurrentSubUnitWidget(widget, emitSignal);
}

void SubUnitContainer::changeCurrentSubUnit(int index, bool emitSignal)
{
    if (index < 0 || index >= count())
        return;
    changeCurrentSubUnitWidget(subUnitWidgets().at(index), emitSignal);
}

void SubUnitContainer::onSubUnitWidgetPressed()
{
    changeCurrentSubUnitWidget(qobject_cast<SubUnitWidget*>(sender()), true);
}

int SubUnitContainer::locateRow(int lineNumber) const
{
    const QList<SubUnitWidget*> widgets = subUnitWidgets();
    for (int i = 0; i < widgets.size(); ++i) {
        const SubUnitInfo info = widgets.at(i)->subUnitInfo();
        if (lineNumber >= info.firstRow && lineNumber < info.firstRow + info.rowCount)
            return i;
    }
    return -1;
}
