/*
 * Starts the program in two stages: what Qt reads while the application object is built is set
 * first in main(), and the rest happens in runApplication(). The environment variables, the OpenGL
 * choice and the high-DPI attribute must be in place before the Application exists, so they stay
 * ahead of that call. runApplication() then applies style and services, shows the splash screen
 * and the main window, and enters the event loop. Its locals are destroyed when it returns, so
 * saveOnExit() runs after the window and the application object have gone.
 */
#include "app/application.h"
#include "app/appsettingshost.h"
#include "app/common.h"
#include "core/globalsettings.h"
#include "app/mainwindow.h"
#include "app/startup.h"
#include "ass/assfonthelper.h"
#include "formats/asslinemeasurer.h"
#include "Frames/defaultprojectmanagehost.h"
#include "Frames/linedialogs/modallineeditdialogs.h"
#include "Frames/start/splashscreen.h"
#include "media/ffmpegwork.h"
#include "widgets/common_placement.h"
#include "widgets/nofocusproxystyle.h"
#include "widgets/readymarker.h"

#include <QDateTime>
#include <QDebug>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QSysInfo>

#include <unistd.h>

namespace {

void prepareWebEngineEnvironment()
{
    qputenv("QTWEBENGINE_CHROMIUM_FLAGS",
            "--enable-features=NetworkServiceInProcess --enable-features=EnableWALModeByDefault");
    // The engine's sandbox refuses to run as root; it stays on for everybody else.
    if (::geteuid() == 0)
        qputenv("QTWEBENGINE_DISABLE_SANDBOX", "1");
}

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
    // The screen is measured in mode 0 only; for another mode highDpiScalingWanted() gets an
    // invalid QSize.
    const int mode = GlobalSettings::instance()->value(GlobalSettings::HighDpiScalingMode).toInt();
    const QSize screen = mode == 0 ? Application::primaryScreenResolution() : QSize();
    if (StartUp::highDpiScalingWanted(mode, screen))
        QCoreApplication::setAttribute(Qt::AA_EnableHighDpiScaling);
}

void applyStyle(Application& app)
{
    app.setStyleSheet(Common::readTextFile(":/qss/app.qss"));
    app.setStyle(new NoFocusProxyStyle(nullptr));
    Common::fitWindowsIntoScreens(&app);
}

// Lower floors reach the window's services (web channel, boxes, dialogs, the renderer's line
// layout) through interfaces of their own floors; these are the implementations behind them,
// installed before anything asks.
void installServices()
{
    AppSettingsHost::install();
    // Static, so that the addresses handed out here stay valid after this function returns.
    static DefaultProjectManageHost projectHost;
    ProjectManageHost::setDefaultHost(&projectHost);
    static ModalLineEditDialogs lineEditDialogs;
    LineEditDialogs::install(&lineEditDialogs);
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
}

void logStartReport()
{
    qDebug() << "Program" << QFileInfo(QCoreApplication::applicationFilePath()).fileName()
             << "start at" << QDateTime::currentDateTime().toString(Qt::TextDate);
    qDebug() << "Version:" << GlobalSettings::version() << " git:" << GlobalSettings::gitRevision();
    qDebug() << "OS:" << QSysInfo::prettyProductName() << Application::architectureText();
    qDebug() << "Graphics card: " << Application::graphicsAdapterNames();
}

int runApplication(int& argc, char** argv, const QElapsedTimer& startUpTimer)
{
    Application app(argc, argv);
    StartUp::installTranslations(&app);
    QCoreApplication::setApplicationName(Common::appName());
    applyStyle(app);
    installServices();
    GlobalSettings::instance()->init();
    StartUp::quitOnTerminationSignals();

    // Declared before the window and therefore destroyed after it; the window keeps a pointer to
    // it.
    SplashScreen splash;
    splash.show();
    // The event loop is not running yet, so this call gives the splash screen its chance to paint
    // before the window is built.
    QCoreApplication::processEvents();
    logStartReport();

    MainWindow window;
    StartUp::setTerminationHook([&window] { window.writeAutoSaveCopies(); });
    window.setSplashScreen(&splash);
    splash.installEventFilter(&window);
    window.show();
    ReadyMarker::watch(&window);
    ReadyMarker::whenReady(&window, [&window] {
        window.openHomePage();
        // Once per start, in the background; the video tools read the result much later.
        FFmpegWork::detectHardwareEncoders();
    });
    qDebug() << "Cost time:" << startUpTimer.elapsed() << "milliseconds";
    splash.finish(&window);

    const QString projectFile = StartUp::projectFileArgument(QCoreApplication::arguments());
    if (!projectFile.isEmpty()) {
        window.openProjectFile(projectFile);
        ReadyMarker::markOnceIdle(&window, "opened");
    }
    // quit() has no effect before exec() has started, so a termination asked for during the start
    // is caught here and the loop is not entered.
    const int result = StartUp::terminationRequested() ? 0 : QCoreApplication::exec();
    // The hook refers to the local window, so it is dropped before that window is destroyed.
    StartUp::setTerminationHook({});
    return result;
}

} // namespace

int main(int argc, char* argv[])
{
    StartUp::chooseOpenGlDriver();
    prepareWebEngineEnvironment();
    // The time logged by runApplication() counts from here, after the driver choice and the
    // environment set-up.
    QElapsedTimer startUpTimer;
    startUpTimer.start();

    GlobalSettings::instance();
    removeWebCacheWhenFlagged();
    applyOpenGlMode();
    QCoreApplication::setAttribute(Qt::AA_DisableShaderDiskCache);
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    applyHighDpiMode();

    const int result = runApplication(argc, argv, startUpTimer);
    GlobalSettings::instance()->saveOnExit();
    return result;
}
