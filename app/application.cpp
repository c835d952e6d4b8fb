/*
 * Receives project files from the desktop and gathers screen, graphics and word size facts. A file
 * that arrives before the main window is ready is parked in GlobalSettings, otherwise the window
 * opens it at once. The fact functions are static and check for themselves whether a GUI
 * application object exists, because some are usable before it does.
 */
#include "app/application.h"

#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "app/mainwindow.h"

#include <QFileInfo>
#include <QFileOpenEvent>
#include <QOffscreenSurface>
#include <QOpenGLContext>
#include <QOpenGLFunctions>
#include <QScreen>
#include <QSysInfo>

#include <memory>

#include <xcb/randr.h>
#include <xcb/xcb.h>

namespace {

const QPoint kPrimaryScreenPoint(10, 10);

// The end is exclusive, so neighbouring monitors do not overlap: with origin 1920 and length 1920
// the points 1920 to 3839 are inside.
bool contains(int origin, int length, int point)
{
    return point >= origin && point < origin + length;
}

// Before the application object exists Qt knows no screens, so the X server is asked directly:
// the RandR monitor holding the point, else the whole X screen.
QSize x11ScreenResolutionAt(const QPoint& point)
{
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    // xcb_connect returns an object even on failure, and that one must be disconnected too, so the
    // guard is set before the error check.
    const std::unique_ptr<xcb_connection_t, void (*)(xcb_connection_t*)> guard(connection,
                                                                                xcb_disconnect);
    if (xcb_connection_has_error(connection))
        return {};
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection));
    // xcb_connect reports the preferred screen as an index, and the iterator can only be moved one
    // step at a time.
    for (int i = 0; i < screenNumber && screens.rem; ++i)
        xcb_screen_next(&screens);
    if (!screens.rem)
        return {};
    const xcb_screen_t* screen = screens.data;
    // The 1 asks for active monitors only. The reply is allocated with malloc, hence free, and it
    // must outlive the iterator below, which points into it.
    std::unique_ptr<xcb_randr_get_monitors_reply_t, void (*)(void*)> monitors(
        xcb_randr_get_monitors_reply(connection,
                                     xcb_randr_get_monitors(connection, screen->root, 1), nullptr),
        free);
    // The whole X screen is used only when the monitor query itself fails; if monitors are listed
    // but none holds the point, the size is invalid.
    if (!monitors)
        return {screen->width_in_pixels, screen->height_in_pixels};
    for (auto it = xcb_randr_get_monitors_monitors_iterator(monitors.get()); it.rem;
         xcb_randr_monitor_info_next(&it)) {
        const xcb_randr_monitor_info_t* monitor = it.data;
        if (contains(monitor->x, monitor->width, point.x())
            && contains(monitor->y, monitor->height, point.y()))
            return {monitor->width, monitor->height};
    }
    return {};
}

} // namespace

Application::Application(int& argc, char** argv) : QApplication(argc, argv) {}

bool Application::event(QEvent* e)
{
    if (e->type() != QEvent::FileOpen)
        return QApplication::event(e);
    const QString path = static_cast<QFileOpenEvent*>(e)->file();
    GlobalSettings* settings = GlobalSettings::instance();
    if (QFileInfo(path).suffix().compare(QLatin1String("zvuml"), Qt::CaseInsensitive) == 0) {
        // There is room for one parked path, so a later file replaces an earlier one.
        if (!settings->mainWindowReady)
            settings->pendingProjectFile = path;
        else if (settings->mainWindow)
            settings->mainWindow->openProjectFile(path);
    }
    // A file with another suffix is ignored, yet its event still counts as handled.
    e->accept();
    return true;
}

void Application::showFileWriteFailed(QWidget* parent)
{
    Common::informationBox(tr("File written failed! Please delete app data directory."), tr("OK"),
                           parent);
}

QString Application::graphicsAdapterNames()
{
    // An OpenGL context needs a QGuiApplication; the cast also fails for a plain QCoreApplication.
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return {};
    QOpenGLContext context;
    if (!context.create())
        return {};
    QOffscreenSurface surface;
    // The surface takes the context's format, since makeCurrent() needs the two to be compatible.
    surface.setFormat(context.format());
    surface.create();
    if (!surface.isValid() || !context.makeCurrent(&surface))
        return {};
    const auto* renderer =
        reinterpret_cast<const char*>(context.functions()->glGetString(GL_RENDERER));
    // Copied while the context is still current, because the string belongs to the OpenGL
    // implementation. A null pointer gives an empty name.
    const QString name = QString::fromLatin1(renderer);
    context.doneCurrent();
    return name;
}

QSize Application::primaryScreenResolution()
{
    if (!qobject_cast<QGuiApplication*>(QCoreApplication::instance()))
        return x11ScreenResolutionAt(kPrimaryScreenPoint);
    const QScreen* screen = QGuiApplication::screenAt(kPrimaryScreenPoint);
    if (!screen)
        return {};
    // Qt's geometry is in device-independent pixels: 1280x720 at a ratio of 1.5 gives 1920x1080.
    return screen->geometry().size() * screen->devicePixelRatio();
}

QString Application::architectureText()
{
    // The word size the program was built for, so a 32-bit build says "32 bit" on a 64-bit system
    // too.
    return QStringLiteral("%1 bit").arg(QSysInfo::WordSize);
}
