// The least a start of the program could be: the application with the program's style sheet
// showing an empty main window around one web view, on the whole screen as the program's first
// window is. bench_startup times it beside the program.

#include "widgets/readymarker.h"

#include <QApplication>
#include <QFile>
#include <QScreen>
#include <QMainWindow>
#include <QWebEngineView>

#include <unistd.h>

int main(int argc, char** argv)
{
    // The web engine's own requirements, as the program meets them.
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
    QApplication app(argc, argv);
    QFile styleSheet(QStringLiteral(":/qss/app.qss"));
    if (!styleSheet.open(QIODevice::ReadOnly))
        return 1;
    app.setStyleSheet(QString::fromUtf8(styleSheet.readAll()));
    QMainWindow window;
    window.setCentralWidget(new QWebEngineView);
    window.setGeometry(QGuiApplication::primaryScreen()->availableGeometry());
    window.setWindowState(Qt::WindowMaximized);
    window.show();
    ReadyMarker::watch(&window);
    return QApplication::exec();
}
