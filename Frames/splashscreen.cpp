/*
 * Paints a plain picture in code and writes the application name on it.
 */
#include "Frames/splashscreen.h"

#include "app/common_paths.h"

#include <QPixmap>

namespace {

QPixmap splashPixmap()
{
    // A QPixmap needs a running QGuiApplication, so create that first.
    QPixmap pixmap(480, 300);
    pixmap.fill(QColor(0x2b, 0x2f, 0x3a));
    return pixmap;
}

} // namespace

SplashScreen::SplashScreen() : QSplashScreen(splashPixmap())
{
    showMessage(Common::appName(), Qt::AlignCenter, Qt::white);
}
