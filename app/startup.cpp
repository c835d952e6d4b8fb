#include "app/startup.h"

#include "app/application.h"

#include <QCoreApplication>
#include <QFileInfo>
#include <QGuiApplication>
#include <QSocketNotifier>
#include <QTranslator>

#include <csignal>
#include <dlfcn.h>
#include <poll.h>
#include <sys/socket.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

namespace StartUp {

namespace {

constexpr int kProbeTimeoutMs = 5000;
constexpr int kProbePollMs = 20;
constexpr int kHighDpiThreshold = 2000;

// Qt asks the translator installed last first, so the program's own texts come last.
const char* const kTranslations[] = {":/translations/zorvue_en",
                                     ":/translations/qtbase_zh_CN",
                                     ":/translations/qtwebengine_zh_CN",
                                     ":/translations/zorvue_zh", ":/translations/player_zh"};

int g_signalPipe[2] = {-1, -1};
bool g_terminationRequested = false;

std::function<void()>& terminationHook()
{
    static std::function<void()> hook;
    return hook;
}

void forwardSignal(int)
{
    const char byte = 1;
    [[maybe_unused]] const ssize_t written = ::write(g_signalPipe[1], &byte, 1);
}

bool hasEnded(pid_t child)
{
    siginfo_t info = {};
    return ::waitid(P_PID, id_t(child), &info, WEXITED | WNOHANG | WNOWAIT) != 0
           || info.si_pid == child;
}

// Returns as soon as the child has ended, or when the time is up. The start waits on it, so
// it sleeps on the child's process descriptor rather than looking now and then; kernels older
// than 5.3 have none.
void waitForEnd(pid_t child, int timeoutMs)
{
    const int descriptor = int(::syscall(SYS_pidfd_open, child, 0));
    if (descriptor < 0) {
        for (int waited = 0; waited < timeoutMs && !hasEnded(child); waited += kProbePollMs)
            ::usleep(kProbePollMs * 1000);
        return;
    }
    pollfd ended{descriptor, POLLIN, 0};
    ::poll(&ended, 1, timeoutMs);
    ::close(descriptor);
}

// The probe's answer, or -1 when it did not end in time (it is killed then).
int waitForProbe(pid_t child, int timeoutMs)
{
    waitForEnd(child, timeoutMs);
    int status = 0;
    const pid_t done = ::waitpid(child, &status, WNOHANG);
    if (done == child)
        return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    if (done < 0)
        return -1;
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    return -1;
}

bool hardwareContextWorks()
{
    int argc = 1;
    char name[] = "zorvue-gl-probe";
    char* argv[] = {name, nullptr};
    QGuiApplication probe(argc, argv);
    return !Application::graphicsAdapterNames().isEmpty();
}

// The application's first OpenGL context loads these anyway. Loading reads no driver choice (the
// software switch is read when a screen is set up), so the start loads them while it waits for
// the probe instead of after it. They stay loaded.
void loadOpenGlLibraries()
{
    const char* const libraries[] = {"libGLX_mesa.so.0",
#ifdef ZORVUE_MESA_DRI_DRIVER
                                     ZORVUE_MESA_DRI_DRIVER
#endif
    };
    for (const char* library : libraries)
        ::dlopen(library, RTLD_LAZY | RTLD_LOCAL);
}

// False only when the probe answered that hardware OpenGL fails.
bool probePasses(const std::function<bool()>& probe, int timeoutMs)
{
    const pid_t child = ::fork();
    if (child < 0)
        return true; // no probe, no decision: Qt's own choice stands
    if (child == 0)
        ::_exit(probe() ? 0 : 1);
    loadOpenGlLibraries();
    // A probe that hangs or crashes says nothing about the driver either way.
    return waitForProbe(child, timeoutMs) != 1;
}

} // namespace

void chooseOpenGlDriver(const std::function<bool()>& probe, int timeoutMs)
{
    if (!probePasses(probe, timeoutMs))
        qputenv("LIBGL_ALWAYS_SOFTWARE", "1");
}

void chooseOpenGlDriver()
{
    chooseOpenGlDriver(hardwareContextWorks, kProbeTimeoutMs);
}

bool highDpiScalingWanted(int mode, const QSize& primaryScreen)
{
    if (mode == 2)
        return true;
    if (mode != 0 || !primaryScreen.isValid())
        return false;
    return primaryScreen.width() >= kHighDpiThreshold
           || primaryScreen.height() >= kHighDpiThreshold;
}

QString projectFileArgument(const QStringList& arguments)
{
    if (arguments.size() < 2)
        return {};
    const QString candidate = arguments.size() == 2 ? arguments.at(1)
                                                    : arguments.mid(1).join(' ').trimmed();
    if (QFileInfo(candidate).suffix().compare(QLatin1String("zvuml"), Qt::CaseInsensitive) != 0)
        return {};
    return candidate;
}

void installTranslations(QObject* owner)
{
    // A missing file leaves an empty translator, which passes every text on.
    for (const char* resource : kTranslations) {
        auto* translator = new QTranslator(owner);
        translator->load(QString::fromLatin1(resource));
        QCoreApplication::installTranslator(translator);
    }
}

void quitOnTerminationSignals()
{
    if (g_signalPipe[0] >= 0
        || ::socketpair(AF_UNIX, SOCK_STREAM | SOCK_CLOEXEC, 0, g_signalPipe) != 0)
        return;
    auto* notifier =
        new QSocketNotifier(g_signalPipe[0], QSocketNotifier::Read, QCoreApplication::instance());
    QObject::connect(notifier, &QSocketNotifier::activated, notifier, [] {
        char byte = 0;
        [[maybe_unused]] const ssize_t got = ::read(g_signalPipe[0], &byte, 1);
        g_terminationRequested = true;
        if (terminationHook())
            terminationHook()();
        QCoreApplication::quit();
    });
    struct sigaction action = {};
    action.sa_handler = forwardSignal;
    sigemptyset(&action.sa_mask);
    action.sa_flags = SA_RESTART;
    ::sigaction(SIGTERM, &action, nullptr);
    ::sigaction(SIGINT, &action, nullptr);
}

bool terminationRequested()
{
    return g_terminationRequested;
}

void setTerminationHook(std::function<void()> hook)
{
    terminationHook() = std::move(hook);
}

} // namespace StartUp
