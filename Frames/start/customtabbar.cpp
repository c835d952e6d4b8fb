#include "Frames/start/customtabbar.h"

#include "Frames/start/tabbutton.h"

#include <QButtonGroup>
#include <QEvent>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

namespace {

const char kTabDataProperty[] = "TabData";
constexpr int kCloseButtonSize = 25;
constexpr int kCloseButtonRightGap = 5;

} // namespace

CustomTabBar::CustomTabBar(QWidget* parent)
    : QWidget(parent), m_group(new QButtonGroup(this)), m_closeButton(new QPushButton(this))
{
    m_group->setExclusive(true);
    connect(m_group, qOverload<QAbstractButton*, bool>(&QButtonGroup::buttonToggled), this,
            &CustomTabBar::onTabButtonToggled);
    m_closeButton->setObjectName(QStringLiteral("closeButton"));
    m_closeButton->setFixedSize(kCloseButtonSize, kCloseButtonSize);
    m_closeButton->hide();
    connect(m_closeButton, &QPushButton::clicked, this, [this] {
        auto* tab = qobject_cast<TabButton*>(m_closeButton->parentWidget());
        emit tabCloseRequested(m_tabs.indexOf(tab));
    });
}

int CustomTabBar::addTab(const QString& text, const QPixmap& picture)
{
    auto* tab = new TabButton(this);
    tab->show();
    tab->setCheckable(true);
    tab->installEventFilter(this);
    // A tab becomes current as the mouse goes down on it, not on release.
    connect(tab, &QPushButton::pressed, tab, [tab] { tab->setChecked(true); });
    tab->setTabText(text);
    tab->setPicture(picture);
    m_tabs.append(tab);
    m_group->addButton(tab);
    layOutTabs();
    if (m_tabs.size() == 1)
        tab->setChecked(true);
    return m_tabs.size() - 1;
}

int CustomTabBar::count() const
{
    return m_tabs.size();
}

void CustomTabBar::setTabData(int index, const QVariant& data)
{
    if (TabButton* tab = tabAt(index))
        tab->setProperty(kTabDataProperty, data);
}

QVariant CustomTabBar::tabData(int index) const
{
    const TabButton* tab = tabAt(index);
    return tab ? tab->property(kTabDataProperty) : QVariant();
}

void CustomTabBar::setTabText(int index, const QString& text)
{
    if (TabButton* tab = tabAt(index))
        tab->setTabText(text);
}

QString CustomTabBar::tabText(int index) const
{
    const TabButton* tab = tabAt(index);
    return tab ? tab->tabText() : QString();
}

void CustomTabBar::setCurrentIndex(int index)
{
    if (TabButton* tab = tabAt(index))
        tab->setChecked(true);
}

int CustomTabBar::currentIndex() const
{
    return m_tabs.indexOf(m_current);
}

void CustomTabBar::removeTab(int index)
{
    TabButton* tab = tabAt(index);
    if (!tab)
        return;
    m_tabs.removeAt(index);
    m_group->removeButton(tab);
    if (m_closeButton->parentWidget() == tab)
        takeBackCloseButton();
    if (m_current == tab)
        m_current = nullptr;
    tab->deleteLater();
    if (!m_tabs.isEmpty())
        m_tabs.at(qMin(index, m_tabs.size() - 1))->setChecked(true);
    layOutTabs();
}

void CustomTabBar::onTabButtonToggled(QAbstractButton* button, bool checked)
{
    if (!checked)
        return;
    auto* tab = static_cast<TabButton*>(button);
    const bool changed = tab != m_current;
    m_current = tab;
    if (changed)
        emit currentTabChanged(m_tabs.indexOf(tab));
}

bool CustomTabBar::eventFilter(QObject* object, QEvent* event)
{
    if (event->type() == QEvent::Enter) {
        if (auto* tab = qobject_cast<TabButton*>(object); tab && m_tabs.contains(tab))
            putCloseButtonIn(tab);
    }
    return QWidget::eventFilter(object, event);
}

void CustomTabBar::enterEvent(QEvent* event)
{
    QWidget::enterEvent(event);
}

void CustomTabBar::leaveEvent(QEvent* event)
{
    m_closeButton->hide();
    QWidget::leaveEvent(event);
}

void CustomTabBar::paintEvent(QPaintEvent* event)
{
    Q_UNUSED(event)
    QStyleOption option;
    option.initFrom(this);
    QPainter painter(this);
    style()->drawPrimitive(QStyle::PE_Widget, &option, &painter, this);
}

void CustomTabBar::resizeEvent(QResizeEvent* event)
{
    QWidget::resizeEvent(event);
    layOutTabs();
}

TabButton* CustomTabBar::tabAt(int index) const
{
    return index >= 0 && index < m_tabs.size() ? m_tabs.at(index) : nullptr;
}

// The last tab takes what the integer division leaves, so the tabs fill the bar exactly.
void CustomTabBar::layOutTabs()
{
    const int n = m_tabs.size();
    if (n == 0)
        return;
    const int tabWidth = width() / n;
    for (int i = 0; i < n; ++i) {
        const int x = i * tabWidth;
        const int w = i == n - 1 ? width() - x : tabWidth;
        m_tabs.at(i)->setGeometry(x, 0, w, height());
    }
}

void CustomTabBar::putCloseButtonIn(TabButton* tab)
{
    m_closeButton->setParent(tab);
    m_closeButton->move(tab->width() - m_closeButton->width() - kCloseButtonRightGap,
                        (tab->height() - m_closeButton->height()) / 2);
    m_closeButton->show();
    m_closeButton->raise();
}

void CustomTabBar::takeBackCloseButton()
{
    m_closeButton->setParent(this);
    m_closeButton->hide();
}
