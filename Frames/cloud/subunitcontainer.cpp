#include "Frames/cloud/subunitcontainer.h"

#include "Frames/cloud/subunitwidget.h"

#include <QHBoxLayout>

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
    m_layout->setContentsMargins(0, 0, 0, 0);
    m_layout->addStretch();
    setWidget(m_content);
    setWidgetResizable(true);
}

void SubUnitContainer::clear()
{
    qDeleteAll(m_widgets);
    m_widgets.clear();
    m_current = -1;
}

SubUnitWidget* SubUnitContainer::addSubUnit(const SubUnitInfo& info)
{
    setupContent();
    auto* widget = new SubUnitWidget(m_content);
    widget->setSubUnitInfo(info);
    m_layout->insertWidget(m_layout->count() - 1, widget);
    m_widgets.append(widget);
    connect(widget, &SubUnitWidget::clicked, this,
            [this](SubUnitWidget* clicked) { changeCurrentSubUnitWidget(clicked, true); });
    return widget;
}

int SubUnitContainer::count() const
{
    return m_widgets.size();
}

int SubUnitContainer::currentIndex() const
{
    return m_current;
}

QList<SubUnitWidget*> SubUnitContainer::subUnitWidgets() const
{
    return m_widgets;
}

int SubUnitContainer::subUnitStartRow(int index) const
{
    if (index < 0 || index >= m_widgets.size())
        return 1;
    return m_widgets.at(index)->subUnitInfo().firstRow;
}

int SubUnitContainer::adjustRowCount(int index, int delta)
{
    if (index < 0 || index >= m_widgets.size())
        return 1;
    m_widgets.at(index)->info().rowCount += delta;
    for (int later = index + 1; later < m_widgets.size(); ++later)
        m_widgets.at(later)->info().firstRow += delta;
    return m_widgets.at(index)->subUnitInfo().firstRow;
}

void SubUnitContainer::changeCurrentSubUnit(int index, bool emitSignal)
{
    if (index < 0 || index >= m_widgets.size())
        return;
    changeCurrentSubUnitWidget(m_widgets.at(index), emitSignal);
}

void SubUnitContainer::changeCurrentSubUnitWidget(SubUnitWidget* widget, bool emitSignal)
{
    const int index = m_widgets.indexOf(widget);
    if (index < 0)
        return;
    setCurrentSubUnit(index, emitSignal);
}

void SubUnitContainer::setCurrentSubUnit(int index, bool emitSignal)
{
    if (index < 0 || index >= m_widgets.size())
        return;
    m_current = index;
    for (int i = 0; i < m_widgets.size(); ++i)
        m_widgets.at(i)->setSelected(i == index);
    ensureWidgetVisible(m_widgets.at(index));
    if (emitSignal)
        emit subUnitWidgetSelectionChanged(index);
}

int SubUnitContainer::locateRow(int lineNumber) const
{
    for (int i = 0; i < m_widgets.size(); ++i) {
        const SubUnitInfo info = m_widgets.at(i)->subUnitInfo();
        if (lineNumber >= info.firstRow && lineNumber < info.firstRow + info.rowCount)
            return i;
    }
    return -1;
}
