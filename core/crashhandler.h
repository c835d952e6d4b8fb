#pragma once
// Writes a report of a fatal signal into a folder, then runs a report tool on it.

#include <QString>
#include <QStringList>

#include <functional>
#include <string>
#include <vector>

class CrashHandler {
public:
    // The report tool's program followed by its arguments for a dump path; empty runs nothing.
    using ReporterCommand = std::function<QStringList(const QString& dumpPath)>;

    // Catches SIGSEGV, SIGABRT, SIGBUS, SIGFPE and SIGILL. The dump path and the reporter's
    // command are fixed here, because after the crash nothing may be allocated or formatted.
    static CrashHandler* install(const QString& dumpFolder, const ReporterCommand& reporterCommand);

    QString dumpPath() const;

private:
    CrashHandler() = default;

    static void handleSignal(int signalNumber);
    bool writeReport(int signalNumber) const;
    void runReporter() const;

    std::string m_dumpPath;
    std::vector<std::string> m_command;
    std::vector<char*> m_argv;
    std::vector<char> m_signalStack;
};
