#include "widgets/common_placement.h"

#include <QApplication>
#include <QDialog>
#include <QEvent>
#include <QGuiApplication>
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

} // namespace Common
