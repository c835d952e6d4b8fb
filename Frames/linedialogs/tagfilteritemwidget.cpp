/*
 * Keeps a whole tag in m_tag and shows parts of it beside a check box. tag returns that stored
 * copy rather than reading the labels back, while the checked state lives solely in the check box
 * and is not touched by setTag.
 */
#include "Frames/linedialogs/tagfilteritemwidget.h"

#include "widgets/colorbutton.h"

#include <QCheckBox>
#include <QHBoxLayout>
#include <QLabel>

TagFilterItemWidget::TagFilterItemWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 0, 0);
    layout->setSpacing(0);
    m_check = new QCheckBox(this);
    m_check->setObjectName("checkButtonTagFilter");
    m_check->setFixedSize(20, 20);
    m_colorButton = new ColorButton(this, false);
    m_colorButton->setFixedSize(20, 20);
    m_superiorLabel = new QLabel(this);
    // Without this, QLabel's automatic format could render a tag named "<b>x</b>" as bold x
    // instead of showing it literally.
    m_superiorLabel->setTextFormat(Qt::PlainText);
    m_nameLabel = new QLabel(this);
    m_nameLabel->setTextFormat(Qt::PlainText);
    layout->addWidget(m_check);
    layout->addSpacing(10);
    layout->addWidget(m_colorButton);
    layout->addSpacing(5);
    layout->addWidget(m_superiorLabel);
    layout->addWidget(m_nameLabel);
    layout->addStretch();
}

void TagFilterItemWidget::setTag(const SubCtx::SubtitleTag& tag)
{
    m_tag = tag;
    m_colorButton->setColor(tag.color);
    m_superiorLabel->setText(tag.top);
    // The fixed width lines up the names of tags that have a superior; at 0 the name moves up to
    // the colour.
    m_superiorLabel->setFixedWidth(tag.top.isEmpty() ? 0 : 180);
    m_nameLabel->setText(tag.name);
}

SubCtx::SubtitleTag TagFilterItemWidget::tag() const
{
    return m_tag;
}

bool TagFilterItemWidget::isChecked() const
{
    return m_check->isChecked();
}

void TagFilterItemWidget::setChecked(bool checked)
{
    m_check->setChecked(checked);
}
