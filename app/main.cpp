#include "app/application.h"
#include "app/common.h"
#include "app/globalsettings.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

namespace {

void removeWebCacheWhenFlagged()
{
    const QString webCacheRoot = Common::dataRootPath() + GlobalSettings::webCacheDirName();
    if (QFile::exists(webCacheRoot + "/remove_flag"))
        QDir(webCacheRoot).removeRecursively();
}

// "opengl.txt" beside the executable picks the OpenGL flavour; the comparison is exact on purpose.
void applyOpenGlMode()
{
    const QString mode = Common::readTextFile(Common::appDirPath() + "/opengl.txt");
    if (mode == "1")
        QCoreApplication::setAttribute(Qt::AA_UseOpenGLES);
    else if (mode == "3")
        QCoreApplication::setAttribute(Qt::AA_UseSoftwareOpenGL);
}

void applyHighDpiMode()
{
    if (GlobalSettings::instance()->value(GlobalSettings::HighDpiScalingMode).toInt() == 2)
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

void applyStyleSheet(Application& app)
{
    app.setStyleSheet(Common::readTextFile(":/qss/app.qss"));
}

void logStartReport()
{
    qDebug() << "Program" << QFileInfo(QCoreApplication::applicationFilePath()).fileName()
             << "start at" << QDateTime::currentDateTime().toString(Qt::TextDate);
    qDebug() << "Version:" << GlobalSettings::version() << " git:" << GlobalSettings::gitRevision();
    qDebug() << "OS:" << QSysInfo::prettyProductName() << Application::architectureText();
    qDebug() << "Graphics card: " << Application::graphicsAdapterNames();
}

} // namespace

int main(int argc, char* argv[])
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--enable-features=NetworkServiceInProcess --enable-features=EnableWALModeByDefault");
    QElapsedTimer startUpTimer;
    startUpTimer.start();

    GlobalSettings::instance();
    removeWebCacheWhenFlagged();
    applyOpenGlMode();
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    applyHighDpiMode();

    {
        Application app(argc, argv);
        QCoreApplication::setApplicationName(Common::appName());
        applyStyleSheet(app);
        GlobalSettings::instance()->init();
        logStartReport();
        qDebug() << "Cost time:" << startUpTimer.elapsed() << "milliseconds";
    }
    GlobalSettings::instance()->saveOnExit();
    return 0;
}
