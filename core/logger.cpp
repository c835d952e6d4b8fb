#include "core/logger.h"

#include <QDate>
#include <QFileInfo>
#include <QLocale>
#include <QMutexLocker>
#include <QTime>

namespace {

constexpr int kFlushIntervalMs = 1000;

// Console chatter of the embedded web pages.
bool isNoise(const QString& line)
{
    return line.contains(QLatin1String("A Parser-blocking"))
        || line.contains(QLatin1String("Synchronous XMLHttpRequest"))
        || line.contains(QLatin1String("Uncaught TypeError"));
}

QString sourceFileName(const char* path)
{
    if (!path)
        return {};
    const QString file = QString::fromUtf8(path);
    return file.mid(file.lastIndexOf(QLatin1Char('/')) + 1);
}

} // namespace

Logger* Logger::instance()
{
    static Logger logger;
    return &logger;
}

Logger::Logger()
    : levelNames{{QtDebugMsg, QStringLiteral("Debug")},
                 {QtInfoMsg, QStringLiteral("Info ")},
                 {QtWarningMsg, QStringLiteral("Warn ")},
                 {QtCriticalMsg, QStringLiteral("Error")},
                 {QtFatalMsg, QStringLiteral("Fatal")}}
{
    connect(&flushTimer, &QTimer::timeout, this, &Logger::flush);
}

Logger::~Logger()
{
    // Uninstalled first, so nothing is appended while the file closes.
    QMutexLocker locker(&mutex);
    if (file.isOpen())
        qInstallMessageHandler(nullptr);
    flushTimer.stop();
    stream.flush();
    file.close();
}

void Logger::init(const QString& folder)
{
    QMutexLocker locker(&mutex);
    // The handler is installed exactly while the file is open.
    const bool wasOpen = file.isOpen();
    if (wasOpen) {
        stream.flush();
        file.close();
    }

    const bool usable = !folder.isEmpty() && QFileInfo(folder).isDir();
    dir.setPath(usable ? folder : QString());
    // The C locale keeps the digits plain whatever the user's locale.
    file.setFileName(dir.filePath(QLocale::c().toString(QDate::currentDate(), QStringLiteral("yyyy-MM-dd"))
                                  + QStringLiteral("_log.txt")));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Append | QIODevice::Text)) {
        if (wasOpen)
            qInstallMessageHandler(nullptr);
        flushTimer.stop();
        return;
    }

    stream.setDevice(&file);
    stream.setCodec("UTF-8");
    stream << QString(120, QLatin1Char('-')) << '\n';
    stream.flush();

    qInstallMessageHandler(&Logger::messageHandler);
    flushTimer.start(kFlushIntervalMs);
}

void Logger::writeMessage(QtMsgType type, const QMessageLogContext& context, const QString& message)
{
    // One multi-argument fill: markers inside the message text are never expanded.
    const QString line = QStringLiteral("[%1] [%2] (%3:%4): %6\n")
                             .arg(levelNames.value(type),
                                  QLocale::c().toString(QTime::currentTime(), QStringLiteral("hh:mm:ss,zzz")),
                                  sourceFileName(context.file), QString::number(context.line), message);
    if (isNoise(line))
        return;

    QMutexLocker locker(&mutex);
    if (!file.isOpen())
        return;
    stream << line;
    // Qt aborts right after a fatal message; it would never see the next timer flush.
    if (type == QtFatalMsg)
        stream.flush();
}

void Logger::messageHandler(QtMsgType type, const QMessageLogContext& context,
                            const QString& message)
{
    instance()->writeMessage(type, context, message);
}

void Logger::flush()
{
    QMutexLocker locker(&mutex);
    stream.flush();
}
