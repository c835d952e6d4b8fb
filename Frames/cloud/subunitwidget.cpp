#include "Frames/cloud/subunitwidget.h"

#include <QLabel>
#include <QVBoxLayout>

SubUnitWidget::SubUnitWidget(QWidget* parent)
    : QFrame(parent)
    , m_name(new QLabel(this))
{
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(4, 2, 4, 2);
    layout->addWidget(m_name);
}

void SubUnitWidget::setSubUnitInfo(const SubUnitInfo& info)
{
    m_info = info;
    m_name->setText(info.name);
}

SubUnitInfo SubUnitWidget::subUnitInfo() const
{
    return m_info;
}

SubUnitInfo& SubUnitWidget::info()
{
    return m_info;
}

void SubUnitWidget::setSelected(bool selected)
{
    m_selected = selected;
    setFrameShape(selected ? QFrame::Box : QFrame::NoFrame);
}

bool SubUnitWidget::isSelected() const
{
    return m_selected;
}

void SubUnitWidget::mousePressEvent(QMouseEvent* event)
{
    QFrame::mousePressEvent(event);
    emit clicked(this);
}
