/*
 * Swaps button icons from an event filter, so buttons need no subclass. setIcons stores the
 * pictures under the button and starts watching it; eventFilter looks the button up for each event
 * and shows the picture that fits. Events are only observed and still reach the button.
 */
#include "widgets/buttoniconproxy.h"

#include <QAbstractButton>
#include <QIcon>
#include <QMouseEvent>

namespace {

// A missing picture leaves the icon the button has.
void showPixmap(QAbstractButton* button, const QPixmap& pixmap)
{
    if (!pixmap.isNull())
        button->setIcon(QIcon(pixmap));
}

} // namespace

ButtonIconProxy::ButtonIconProxy(QObject* parent) : QObject(parent) {}

void ButtonIconProxy::setIcons(QAbstractButton* button, const QPixmap& normal,
                               const QPixmap& hover, const QPixmap& pressed,
                               const QPixmap& disabled, const QSize& iconSize)
{
    if (!button)
        return;
    // A second call for the same button replaces its pictures; Qt keeps a filter object installed
    // once per watched object.
    m_pixmaps.insert(button, {normal, hover, pressed, disabled});
    button->installEventFilter(this);
    button->setIconSize(iconSize.isValid() ? iconSize : normal.size());
    button->setIcon(QIcon(button->isEnabled() ? normal : disabled));
}

bool ButtonIconProxy::eventFilter(QObject* watched, QEvent* event)
{
    auto* button = qobject_cast<QAbstractButton*>(watched);
    const auto it = button ? m_pixmaps.constFind(button) : m_pixmaps.constEnd();
    // Objects that are not buttons, or have no entry, are left to the base class.
    if (it == m_pixmaps.constEnd())
        return QObject::eventFilter(watched, event);

    const StatePixmaps& pixmaps = *it;
    // The event arrives after the change, so isEnabled already tells the new state.
    if (event->type() == QEvent::EnabledChange) {
        // While the button is disabled, the mouse events below are skipped and the disabled
        // picture stays.
        showPixmap(button, button->isEnabled() ? pixmaps.normal : pixmaps.disabled);
    } else if (button->isEnabled()) {
        switch (event->type()) {
        case QEvent::Enter:
            showPixmap(button, pixmaps.hover);
            break;
        case QEvent::Leave:
            showPixmap(button, pixmaps.normal);
            break;
        case QEvent::MouseButtonPress:
            showPixmap(button, pixmaps.pressed);
            break;
        case QEvent::MouseButtonRelease: {
            // The button keeps the mouse grabbed while pressed, so the release can arrive from
            // outside it: at x = -5 the pointer has left and the normal picture returns, not the
            // hover one.
            const bool inside = button->rect().contains(static_cast<QMouseEvent*>(event)->pos());
            showPixmap(button, inside ? pixmaps.hover : pixmaps.normal);
            break;
        }
        default:
            break;
        }
    }
    return QObject::eventFilter(watched, event);
}
