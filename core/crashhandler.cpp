#include "core/crashhandler.h"

#include <QFile>
#include <QUuid>

#include <algorithm>
#include <cerrno>
#include <cstring>

#include <execinfo.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {

constexpr int kFatalSignals[] = {SIGSEGV, SIGABRT, SIGBUS, SIGFPE, SIGILL};
constexpr int kMaxFrames = 64;
constexpr size_t kSignalStackSize = 64 * 1024;

// Read from the signal handler, so a plain pointer rather than anything with a guard.
CrashHandler* installedHandler = nullptr;

// Everything below runs inside the signal handler: async-signal-safe calls only.

const char* signalName(int signalNumber)
{
    switch (signalNumber) {
    case SIGSEGV: return "SIGSEGV";
    case SIGABRT: return "SIGABRT";
    case SIGBUS: return "SIGBUS";
    case SIGFPE: return "SIGFPE";
    case SIGILL: return "SIGILL";
    default: return "unknown";
    }
}

void writeAll(int fd, const char* data, size_t size)
{
    while (size > 0) {
        const ssize_t written = ::write(fd, data, size);
        if (written < 0 && errno == EINTR)
            continue;
        if (written <= 0)
            return;
        data += written;
        size -= static_cast<size_t>(written);
    }
}

void writeText(int fd, const char* text)
{
    writeAll(fd, text, std::strlen(text));
}

void writeNumber(int fd, int number)
{
    char digits[16];
    size_t start = sizeof(digits);
    unsigned int rest = number < 0 ? 0u - static_cast<unsigned int>(number)
                                   : static_cast<unsigned int>(number);
    do {
        digits[--start] = static_cast<char>('0' + rest % 10);
        rest /= 10;
    } while (rest > 0);
    if (number < 0)
        digits[--start] = '-';
    writeAll(fd, digits + start, sizeof(digits) - start);
}

} // namespace

CrashHandler* CrashHandler::install(const QString& dumpFolder,
                                    const ReporterCommand& reporterCommand)
{
    static CrashHandler handler;
    const QString dumpPath =
        dumpFolder + "/" + QUuid::createUuid().toString(QUuid::WithoutBraces) + ".dmp";
    handler.m_dumpPath = QFile::encodeName(dumpPath).toStdString();
    handler.m_command.clear();
    if (reporterCommand) {
        for (const QString& part : reporterCommand(dumpPath))
            handler.m_command.push_back(QFile::encodeName(part).toStdString());
    }
    handler.m_argv.clear();
    for (std::string& part : handler.m_command)
        handler.m_argv.push_back(part.data());
    handler.m_argv.push_back(nullptr);

    // The first backtrace() loads its unwinder, which must not happen inside the handler.
    void* frame = nullptr;
    backtrace(&frame, 1);

    // A stack overflow leaves no stack to run the handler on.
    if (handler.m_signalStack.empty()) {
        handler.m_signalStack.resize(std::max<size_t>(kSignalStackSize, SIGSTKSZ));
        stack_t stack {};
        stack.ss_sp = handler.m_signalStack.data();
        stack.ss_size = handler.m_signalStack.size();
        sigaltstack(&stack, nullptr);
    }

    installedHandler = &handler;
    struct sigaction action {};
    action.sa_handler = &CrashHandler::handleSignal;
    sigemptyset(&action.sa_mask);
    // Reset to the default action on entry, so re-raising ends the process with the real signal.
    action.sa_flags = SA_RESETHAND | SA_NODEFER | SA_ONSTACK;
    for (int signalNumber : kFatalSignals)
        sigaction(signalNumber, &action, nullptr);
    return &handler;
}

QString CrashHandler::dumpPath() const
{
    return QFile::decodeName(QByteArray::fromStdString(m_dumpPath));
}

void CrashHandler::handleSignal(int signalNumber)
{
    if (CrashHandler* handler = installedHandler) {
        if (handler->writeReport(signalNumber))
            handler->runReporter();
    }
    raise(signalNumber);
}

bool CrashHandler::writeReport(int signalNumber) const
{
    const int fd = ::open(m_dumpPath.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd < 0)
        return false;
    writeText(fd, "Fatal signal ");
    writeNumber(fd, signalNumber);
    writeText(fd, " (");
    writeText(fd, signalName(signalNumber));
    writeText(fd, ")\nBacktrace:\n");
    void* frames[kMaxFrames];
    const int count = backtrace(frames, kMaxFrames);
    backtrace_symbols_fd(frames, count, fd);
    ::close(fd);
    return true;
}

void CrashHandler::runReporter() const
{
    if (m_command.empty())
        return;
    // _Fork runs no fork handlers and takes no malloc lock, either of which a crash may hold.
    const pid_t child = _Fork();
    if (child == 0) {
        execv(m_argv[0], m_argv.data());
        _exit(127);
    }
    if (child < 0)
        return;
    int status = 0;
    while (waitpid(child, &status, 0) < 0 && errno == EINTR) {
    }
}
