/*
 * Checks the log writer by the file it leaves on disk: messages go in through writeMessage or Qt's
 * own logging calls, and the day's file is read back and searched. Qt Test runs the cases in
 * declared order, and they share one logger. The start-line checks therefore come first, and the
 * case that sends the logger to another folder comes last. Waiting is done on a text that a single
 * line may hold, so a new message must differ from the earlier ones.
 */
#include "core/common_paths.h"
#include "core/logger.h"

#include <QDate>
#include <QDir>
#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QThread>
#include <QtTest>

class TestLogger : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void startLine();
    void reInitAppends();
    void lineFormat_data();
    void lineFormat();
    void handlerCarriesSourceLocation();
    void noiseDropped();
    void threadsKeepLinesWhole();
    void missingFolderUsesCurrentFolder();

private:
    QString logFilePath(const QString& folder) const;
    QStringList logLines() const;
    void waitForLine(const QString& marker) const;

    QString folder;
};

QString TestLogger::logFilePath(const QString& logFolder) const
{
    return logFolder + QLatin1Char('/') + QDate::currentDate().toString(QStringLiteral("yyyy-MM-dd"))
        + QStringLiteral("_log.txt");
}

// A file that cannot be opened gives an empty list, so a caller that polls just tries again. The
// file is read without text mode and cut at line feeds only, which leaves a stray carriage return
// in the line for lineFormat to find.
QStringList TestLogger::logLines() const
{
    QFile file(logFilePath(folder));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return QString::fromUtf8(file.readAll()).split(QLatin1Char('\n'));
}

// A count of one is the condition: none yet keeps it polling, and a marker found in two lines runs
// into the time-out. A time-out marks the test failed but returns from this helper only.
void TestLogger::waitForLine(const QString& marker) const
{
    // Lines reach the disk with the once-a-second flush.
    QTRY_VERIFY_WITH_TIMEOUT(logLines().filter(marker).size() == 1, 10000);
}

void TestLogger::initTestCase()
{
    folder = Common::logPath();
    QVERIFY(QDir().mkpath(folder));
    Logger::instance()->init(folder);
}

void TestLogger::startLine()
{
    QFile file(logFilePath(folder));
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readLine(), QByteArray(120, '-') + '\n');
}

void TestLogger::reInitAppends()
{
    Logger::instance()->writeMessage(QtDebugMsg, QMessageLogContext(), QStringLiteral("before re-init"));
    Logger::instance()->init(folder);
    const QStringList lines = logLines();
    const QString dashes(120, QLatin1Char('-'));
    // One start line comes from initTestCase and one from the init above; another init before this
    // case would change the count.
    QCOMPARE(lines.count(dashes), 2);
    QCOMPARE(lines.first(), dashes);
    // The first run's buffered line is kept ahead of the second start line.
    QVERIFY(lines.indexOf(QRegularExpression(QStringLiteral(".*before re-init$")))
            < lines.lastIndexOf(dashes));
}

void TestLogger::lineFormat_data()
{
    QTest::addColumn<int>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<QString>("level");
    // Has to stay the first row, as x also occurs in the text of later rows and the wait wants a
    // single match.
    QTest::newRow("debug") << int(QtDebugMsg) << QStringLiteral("x") << QStringLiteral("Debug");
    QTest::newRow("info") << int(QtInfoMsg) << QStringLiteral("info text") << QStringLiteral("Info ");
    QTest::newRow("warning") << int(QtWarningMsg) << QStringLiteral("warn text") << QStringLiteral("Warn ");
    QTest::newRow("critical") << int(QtCriticalMsg) << QStringLiteral("critical text")
                              << QStringLiteral("Error");
    QTest::newRow("markers stay literal")
        << int(QtDebugMsg) << QStringLiteral("100% %1 %5 done") << QStringLiteral("Debug");
}

void TestLogger::lineFormat()
{
    QFETCH(int, type);
    QFETCH(QString, message);
    QFETCH(QString, level);
    Logger::instance()->writeMessage(QtMsgType(type), QMessageLogContext(), message);
    waitForLine(message);
    const QString line = logLines().filter(message).first();
    const QRegularExpression format(QStringLiteral("^\\[%1\\] \\[\\d{2}:\\d{2}:\\d{2},\\d{3}\\] \\(:0\\): %2$")
                                        .arg(QRegularExpression::escape(level),
                                             QRegularExpression::escape(message)));
    QVERIFY2(format.match(line).hasMatch(), qPrintable(line));
    QVERIFY(!line.contains(QLatin1Char('\r')));
}

void TestLogger::handlerCarriesSourceLocation()
{
    // Names the line of the qWarning, so nothing may come between the two.
    const int line = __LINE__ + 1;
    qWarning("through the handler");
    waitForLine(QStringLiteral("through the handler"));
    const QString text = logLines().filter(QStringLiteral("through the handler")).first();
    QVERIFY2(text.startsWith(QStringLiteral("[Warn ] ")), qPrintable(text));
    QVERIFY2(text.endsWith(QStringLiteral("] (tst_logger.cpp:%1): through the handler").arg(line)),
             qPrintable(text));
}

void TestLogger::noiseDropped()
{
    const QList<QPair<QtMsgType, QString>> noise{
        {QtDebugMsg, QStringLiteral("js: Uncaught TypeError: x")},
        {QtCriticalMsg, QStringLiteral("Uncaught TypeError")},
        {QtInfoMsg, QStringLiteral("A Parser-blocking script")},
        {QtWarningMsg, QStringLiteral("Synchronous XMLHttpRequest on the main thread")}};
    for (const auto& message : noise)
        Logger::instance()->writeMessage(message.first, QMessageLogContext(), message.second);
    // A dropped line cannot be waited for. Once this later one is on disk, the earlier ones would
    // be there too had they been kept.
    Logger::instance()->writeMessage(QtDebugMsg, QMessageLogContext(), QStringLiteral("after the noise"));
    waitForLine(QStringLiteral("after the noise"));
    for (const auto& message : noise)
        QVERIFY2(logLines().filter(message.second).isEmpty(), qPrintable(message.second));
}

void TestLogger::threadsKeepLinesWhole()
{
    constexpr int threadCount = 4;
    constexpr int messagesPerThread = 400;
    QList<QThread*> threads;
    for (int t = 0; t < threadCount; ++t) {
        threads << QThread::create([t] {
            for (int i = 0; i < messagesPerThread; ++i)
                qInfo("thread %d message %d %s", t, i, QByteArray(200, 'a' + t).constData());
        });
        threads.last()->start();
    }
    for (QThread* thread : threads) {
        QVERIFY(thread->wait(60000));
        delete thread;
    }

    // A time such as 12:34:56,789 has 12 characters, and one letter with 199 repeats makes the 200
    // sent. A line broken into by another thread fails the match.
    const QRegularExpression wholeLine(QStringLiteral(
        "^\\[Info \\] \\[[\\d:,]{12}\\] \\(tst_logger\\.cpp:\\d+\\): thread (\\d) message (\\d+) ([a-d])\\3{199}$"));
    QTRY_COMPARE_WITH_TIMEOUT(logLines().filter(QStringLiteral(" message ")).size(),
                              threadCount * messagesPerThread, 10000);
    // Lines of different threads may mix, but a thread's own must come in the order written, 0 to
    // 399.
    QVector<int> nextIndex(threadCount, 0);
    for (const QString& line : logLines().filter(QStringLiteral(" message "))) {
        const QRegularExpressionMatch match = wholeLine.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        const int thread = match.captured(1).toInt();
        QCOMPARE(match.captured(3).at(0), QLatin1Char('a' + thread));
        QCOMPARE(match.captured(2).toInt(), nextIndex[thread]++);
    }
}

void TestLogger::missingFolderUsesCurrentFolder()
{
    QTemporaryDir current;
    QVERIFY(current.isValid());
    const QString previous = QDir::currentPath();
    QVERIFY(QDir::setCurrent(current.path()));
    Logger::instance()->init(current.path() + QStringLiteral("/missing"));
    // Put back before the checks, because a failed one leaves the function at once.
    QDir::setCurrent(previous);
    QVERIFY(QFile::exists(logFilePath(current.path())));
    QVERIFY(!QFile::exists(current.path() + QStringLiteral("/missing")));
}

QTEST_GUILESS_MAIN(TestLogger)
#include "tst_logger.moc"
