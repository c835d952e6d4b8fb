/*
 * Shows one editable tag and rebuilds a SubtitleTag from its state on demand. Superior, name and
 * the two flags are kept in members next to their labels, but the colour is held by the button
 * alone, so color and tag pick up whatever it holds at the time of the call.
 */
#include "Frames/linedialogs/tagitemwidget.h"

#include "widgets/colorbutton.h"

#include <QHBoxLayout>
#include <QLabel>

namespace {

// Plain text keeps markup characters in a user's tag name visible as typed.
QLabel* plainLabel(QWidget* parent)
{
    auto* label = new QLabel(parent);
    label->setTextFormat(Qt::PlainText);
    return label;
}

} // namespace

TagItemWidget::TagItemWidget(QWidget* parent) : QWidget(parent)
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 0, 0);
    layout->setSpacing(0);
    m_colorButton = new ColorButton(this, true);
    m_colorButton->setObjectName("colorButton");
    m_colorButton->setFixedSize(20, 20);
    m_colorButton->setColor(Qt::red);
    m_superiorLabel = plainLabel(this);
    m_nameLabel = plainLabel(this);
    m_currentLabel = plainLabel(this);
    layout->addWidget(m_colorButton);
    layout->addSpacing(5);
    layout->addWidget(m_superiorLabel);
    layout->addWidget(m_nameLabel);
    layout->addWidget(m_currentLabel);
    layout->addStretch();
    // Must follow the creation of the labels, since it uses m_superiorLabel. It starts the row
    // with that label hidden and without width.
    setSuperiorTag(QString());
}

void TagItemWidget::setSuperiorTag(const QString& superior)
{
    m_superior = superior;
    m_superiorLabel->setText(superior);
    m_superiorLabel->setFixedWidth(superior.isEmpty() ? 0 : 180);
    m_superiorLabel->setVisible(!superior.isEmpty());
}

void TagItemWidget::setName(const QString& name)
{
    m_name = name;
    m_nameLabel->setText(name);
}

void TagItemWidget::setColor(const QColor& color)
{
    m_colorButton->setColor(color);
}

// Affects this row alone; keeping a single current row is up to the manager dialog.
void TagItemWidget::setCurrent(bool current)
{
    m_current = current;
    m_currentLabel->setText(current ? tr("(Current tag)") : QString());
}

// Has no visible effect; the manager reads the flag to refuse removal.
void TagItemWidget::setBuiltin(bool builtin)
{
    m_builtin = builtin;
}

QString TagItemWidget::superiorTag() const
{
    return m_superior;
}

QString TagItemWidget::name() const
{
    return m_name;
}

QColor TagItemWidget::color() const
{
    return m_colorButton->color();
}

bool TagItemWidget::isCurrent() const
{
    return m_current;
}

bool TagItemWidget::isBuiltin() const
{
    return m_builtin;
}

SubCtx::SubtitleTag TagItemWidget::tag() const
{
    SubCtx::SubtitleTag tag;
    tag.top = m_superior;
    tag.color = color();
    // The flags become 1 or 0, matching the "== 1" tests with which TagManagerDialog::addTag reads
    // them.
    tag.inUse = m_current ? 1 : 0;
    tag.builtin = m_builtin ? 1 : 0;
    tag.name = m_name;
    return tag;
}
