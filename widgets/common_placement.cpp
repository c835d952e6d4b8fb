#include "widgets/common_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
#include <QList>
#include <QRect>
#include <QScreen>

namespace Common {

namespace {

class ScreenFitFilter : public QObject
{
public:
    using QObject::QObject;

    bool eventFilter(QObject* watched, QEvent* event) override
    {
        // A window gets its show event before the platform maps it: a smaller size is in place
        // before anything is painted, and a dialog then centres itself with it.
        if (event->type() == QEvent::Show && watched->isWidgetType()) {
            auto* widget = static_cast<QWidget*>(watched);
            const Qt::WindowType type = widget->windowType();
            if (widget->isWindow() && type != Qt::Popup && type != Qt::ToolTip)
                fitIntoScreen(widget);
        }
        return false;
    }
};

} // namespace

void forgetPlaceOffScreens(QDialog* dialog)
{
    // QDialog places a window that was never moved when it shows it.
    if (!QGuiApplication::screenAt(dialog->pos()))
        dialog->setAttribute(Qt::WA_Moved, false);
}

void fitIntoScreen(QWidget* window)
{
    const QScreen* screen = window->screen();
    if (!screen)
        return;
    // The frame is known once the window manager has framed the window; before, it counts 0.
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QSize room = screen->availableGeometry().size() - frame;
    if (window->width() > room.width() || window->height() > room.height())
        window->resize(window->size().boundedTo(room));
}

void fitWindowsIntoScreens(QApplication* application)
{
    application->installEventFilter(new ScreenFitFilter(application));
}

QPoint placeBeside(const QSize& size, const QRect& avoid, const QRect& screen)
{
    constexpr int kGap = 8;
    const int centredX = avoid.center().x() - size.width() / 2;
    const int centredY = avoid.center().y() - size.height() / 2;
    const QPoint below(centredX, avoid.bottom() + 1 + kGap);
    const QList<QPoint> sides{below,
                              {centredX, avoid.top() - kGap - size.height()},
                              {avoid.right() + 1 + kGap, centredY},
                              {avoid.left() - kGap - size.width(), centredY}};
    const auto keptInScreen = [&](QPoint corner) {
        corner.setX(qBound(screen.left(), corner.x(), screen.right() + 1 - size.width()));
        corner.setY(qBound(screen.top(), corner.y(), screen.bottom() + 1 - size.height()));
        return corner;
    };
    for (const QPoint& corner : sides) {
        const QPoint kept = keptInScreen(corner);
        if (!QRect(kept, size).intersects(avoid))
            return kept;
    }
    return keptInScreen(below);
}

void moveBeside(QWidget* window, const QWidget* avoid)
{
    const QRect avoided = avoid->frameGeometry();
    const QScreen* screen = QGuiApplication::screenAt(avoided.center());
    if (!screen)
        screen = QGuiApplication::primaryScreen();
    if (!screen)
        return;
    const QSize frame = window->frameGeometry().size() - window->geometry().size();
    const QPoint corner =
        placeBeside(window->size() + frame, avoided, screen->availableGeometry());
    window->move(corner);
}

} // namespace Common
