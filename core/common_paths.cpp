/*
 * Works out where the program keeps its data and finds its tools, builds side-file names and
 * identifiers, hashes files and runs child processes. The temp, log and cache folders hang off
 * dataRootPath, which an environment variable can move. Both process runners prepare a QProcess
 * and hand it to runAndWait, which blocks the caller until the child ends or times out. fileMd5
 * waits too, but with an event loop that the calculator's signals end.
 */
#include "core/common_paths.h"

#include "core/md5calculator.h"
#include "core/mediatask.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QDir>
#include <QEventLoop>
#include <QLocale>
#include <QRegularExpression>
#include <QProcess>
#include <QRandomGenerator>
#include <QStandardPaths>
#include <QUuid>

namespace Common {

namespace {

const QLatin1String kAutoSaveSuffix(".~a~");

// Failures come back as text in place of the output, so only the exit code tells them apart: -1
// for a child that did not start, -2 for one that was killed at the timeout. `timeoutMs` applies
// to the start and to the run separately, so a call may last nearly twice as long.
QString runAndWait(QProcess& process, const QString& program, const QStringList& arguments,
                   int timeoutMs, int* exitCode, bool errorWhenNoOutput)
{
    auto setExitCode = [exitCode](int code) {
        if (exitCode)
            *exitCode = code;
    };
    process.start(program, arguments, QIODevice::ReadWrite);
    if (!process.waitForStarted(timeoutMs)) {
        setExitCode(-1);
        return QStringLiteral("Fail started");
    }
    if (!process.waitForFinished(timeoutMs)) {
        process.kill();
        // Waits without limit for the killed child to be gone, so the QProcess is not destroyed
        // while it still runs.
        process.waitForFinished(-1);
        setExitCode(-2);
        return QStringLiteral("Fail finished");
    }
    QByteArray output = process.readAllStandardOutput();
    // Standard error is a substitute, never an addition: one byte on standard output is enough to
    // keep it out of the result.
    if (errorWhenNoOutput && output.isEmpty())
        output = process.readAllStandardError();
    setExitCode(process.exitCode());
    return QString::fromUtf8(output);
}

} // namespace

QString appName()
{
    return QStringLiteral("ZORVU");
}

// The variable is read at each call, and an empty value counts as unset.
QString dataRootPath()
{
    const QString root = qEnvironmentVariable("ZORVU_DATA_ROOT");
    if (!root.isEmpty())
        return QDir::toNativeSeparators(root);
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation) + QLatin1Char('/')
        + appName());
}

// Only names the folder; nothing here creates it.
QString tempPath()
{
    return dataRootPath() + QStringLiteral("/temp");
}

QString logPath()
{
    return dataRootPath() + QStringLiteral("/log");
}

QString avsCachePath()
{
    return dataRootPath() + QStringLiteral("/avs_cache");
}

// Built on Qt's application data location, so it does not follow ZORVU_DATA_ROOT as the folders
// under dataRootPath do.
QString archivesPath()
{
    return QDir::toNativeSeparators(
        QStandardPaths::writableLocation(QStandardPaths::AppDataLocation) + QStringLiteral("/archives"));
}

QString appDirPath()
{
    // Also answers before the application object exists.
    const QString executable = QFileInfo(QStringLiteral("/proc/self/exe")).canonicalFilePath();
    if (!executable.isEmpty())
        return QFileInfo(executable).absolutePath();
    // applicationDirPath needs an application object; without one the answer is empty.
    return QCoreApplication::instance() ? QCoreApplication::applicationDirPath() : QString();
}

QString toolPath(const QString& name)
{
    const QFileInfo beside(appDirPath() + QLatin1Char('/') + name);
    // The executable test lets a plain file of the same name beside the program fall through to
    // the search on PATH.
    if (beside.isFile() && beside.isExecutable())
        return beside.absoluteFilePath();
    return QStandardPaths::findExecutable(name);
}

QString posixQuoted(const QString& argument)
{
    // The pattern wants at least one character, so an empty argument is quoted as '' and does not
    // vanish from the command line.
    static const QRegularExpression plain(QStringLiteral("^[A-Za-z0-9_@%+=:,./-]+$"));
    if (plain.match(argument).hasMatch())
        return argument;
    QString quoted = argument;
    // A single quote cannot be escaped inside single quotes, so each one closes the string, adds
    // an escaped quote and opens it again: it's becomes 'it'\''s'.
    quoted.replace(QLatin1Char('\''), QStringLiteral("'\\''"));
    return QLatin1Char('\'') + quoted + QLatin1Char('\'');
}

QStringList bsdtarMembers(const QStringList& names)
{
    // Commas delimit the substitution, so the slash in its pattern needs no escape. A file "-Cx"
    // is passed as "./-Cx" and stored as "-Cx".
    QStringList arguments{QStringLiteral("-s"), QStringLiteral(",^\\./,,"), QStringLiteral("--")};
    for (const QString& name : names)
        arguments << QStringLiteral("./") + name;
    return arguments;
}

QString derivedFilePath(const QString& path, const QString& nameSuffix, const QString& extension)
{
    return derivedFilePathFromInfo(QFileInfo(path), nameSuffix, extension);
}

// Only the last suffix is replaced, and `extension` comes without its dot: "/v/a.b.mp4" with "_en"
// and "srt" gives "/v/a.b_en.srt".
QString derivedFilePathFromInfo(const QFileInfo& fileInfo, const QString& nameSuffix,
                                const QString& extension)
{
    return QDir::toNativeSeparators(fileInfo.absolutePath() + QLatin1Char('/')
                                    + fileInfo.completeBaseName() + nameSuffix + QLatin1Char('.')
                                    + extension);
}

QString dubbingFilePath(const QString& projectPath, const QString& fileName)
{
    QString project = projectPath;
    // An auto-saved project must share the folder of the project itself: "/p/talk.prj.~a~" is cut
    // to "/p/talk.prj" and leads to "/p/talk-dubbing/". Uncut, its base name would be "talk.prj"
    // and the folder another one.
    if (project.endsWith(kAutoSaveSuffix))
        project.chop(kAutoSaveSuffix.size());
    const QFileInfo info(project);
    return QDir::fromNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                      + QStringLiteral("-dubbing/") + fileName);
}

// The text includes the braces QUuid puts around it.
QString createUuid()
{
    return QUuid::createUuid().toString();
}

// Each character carries 4 random bits from the system generator, so 32 of them make 128. A length
// of zero or less gives an empty string.
QString randomHexString(int length)
{
    static const char digits[] = "0123456789abcdef";
    QString text;
    text.reserve(qMax(length, 0));
    QRandomGenerator* generator = QRandomGenerator::system();
    for (int i = 0; i < length; ++i)
        text.append(QLatin1Char(digits[generator->bounded(16)]));
    return text;
}

QString timestampId()
{
    const QDateTime now = QDateTime::currentDateTimeUtc();
    // Day of month, hours, minutes, seconds and year, as digits only.
    const QString digits = QLocale::c().toString(now, QStringLiteral("dhhmmssyyyy"));
    // The two numbers are added, not joined: 5 March 2024 07:08:09 UTC gives 50708092024 +
    // 1709622489000 = 1760330581024. Two calls within one millisecond return the same id, and ids
    // do not sort by time, since the day of month drops back at each new month.
    return QString::number(digits.toULongLong() + quint64(now.toMSecsSinceEpoch()));
}

// A missing file gives an empty string. The calculator lives on this stack frame and the lambda
// captures it by reference, so its result is read only after exec returns.
QString fileMd5(const QString& path, QSharedPointer<MediaTaskTerminater> terminater)
{
    if (!QFileInfo::exists(path))
        return {};
    Md5Calculator calculator;
    MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> runTerminater) {
            QObject::connect(&calculator, &Md5Calculator::interrupted, runTerminater.data(),
                             &MediaTaskTerminater::exit);
            QObject::connect(&calculator, &Md5Calculator::interrupted, &loop, &QEventLoop::quit);
            QObject::connect(&calculator, &Md5Calculator::finished, &loop, &QEventLoop::quit);
            // The opposite direction to the connections above: a request to terminate stops the
            // calculator. All are made before start(), so no early signal is missed.
            QObject::connect(runTerminater.data(), &MediaTaskTerminater::terminate, &calculator,
                             &Md5Calculator::stop);
            calculator.setFile(path);
            calculator.start();
            // Not started (the file went away) or already done: nothing left to wait for.
            if (!calculator.isRunning())
                runTerminater->exit();
        },
        -1, nullptr, terminater);
    return QString::fromLatin1(calculator.result().toHex());
}

QString runProcess(const QString& program, const QStringList& arguments, int timeoutMs, int* exitCode)
{
    // Handles pending events, user input included, before the wait blocks this thread; callers
    // must expect other handlers to run here.
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QProcess process;
    return runAndWait(process, program, arguments, timeoutMs, exitCode, false);
}

QString runProcessWithEnv(const QString& program, const QStringList& arguments,
                          const QProcessEnvironment& environment, const QString& workingDirectory,
                          int timeoutMs, int* exitCode)
{
    QCoreApplication::processEvents(QEventLoop::AllEvents);
    QProcess process;
    // A filled `environment` replaces the inherited one and is not merged with it, so it must hold
    // every variable the child needs.
    process.setProcessEnvironment(environment);
    process.setWorkingDirectory(workingDirectory);
    return runAndWait(process, program, arguments, timeoutMs, exitCode, true);
}

} // namespace Common
