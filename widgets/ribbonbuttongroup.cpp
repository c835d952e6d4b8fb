/*
 * Stacks a row of buttons above a title label, without gaps. Buttons and separators are appended
 * to the same row, so the order of calls is the order on screen.
 */
#include "widgets/ribbonbuttongroup.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QToolButton>
#include <QVBoxLayout>

namespace {

constexpr int kButtonHeight = 48;

} // namespace

RibbonButtonGroup::RibbonButtonGroup(QWidget* parent, const QString& title) : QFrame(parent)
{
    auto* column = new QVBoxLayout(this);
    column->setSpacing(0);
    column->setContentsMargins(0, 0, 0, 0);
    m_buttonRow = new QHBoxLayout;
    m_buttonRow->setSpacing(0);
    column->addLayout(m_buttonRow);
    m_titleLabel = new QLabel(this);
    m_titleLabel->setSizePolicy(QSizePolicy::Preferred, QSizePolicy::Fixed);
    m_titleLabel->setAlignment(Qt::AlignHCenter | Qt::AlignVCenter);
    // A hidden widget takes no room in the layout, so the column is only as high as the button
    // row. setTitle changes the text without showing the label.
    m_titleLabel->hide();
    column->addWidget(m_titleLabel);
    setTitle(title);
}

RibbonButtonGroup::~RibbonButtonGroup() = default;

QToolButton* RibbonButtonGroup::addButton(const QString& text, const QPixmap& picture)
{
    // The group owns the button; the caller gets the pointer to connect it.
    auto* button = new QToolButton(this);
    button->setFixedHeight(kButtonHeight);
    button->setText(text);
    button->setIcon(QIcon(picture));
    button->setIconSize(picture.size());
    button->setToolButtonStyle(Qt::ToolButtonTextUnderIcon);
    // Maximum keeps a button from growing beyond its size hint when the row has room to spare.
    button->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    button->setFocusPolicy(Qt::StrongFocus);
    m_buttonRow->addWidget(button);
    return button;
}

void RibbonButtonGroup::addSeparator()
{
    auto* separator = new QFrame(this);
    separator->setObjectName(QStringLiteral("_ribbon_splitter"));
    separator->setMinimumWidth(1);
    separator->setMaximumWidth(1);
    separator->setFixedWidth(1);
    m_buttonRow->addWidget(separator);
}

void RibbonButtonGroup::setTitle(const QString& title)
{
    m_titleLabel->setText(title);
}
