/*
 * Drives an asynchronous MD5 job over files written to a temporary folder and checks both the
 * digest and how often the job reports its end. Each test builds its own calculator and attaches
 * its signal spies before start(), so no early signal can be missed. The tests then run the event
 * loop until a count is reached, or for a fixed time when nothing may arrive. Together they pin
 * what result() holds afterwards: the new digest after a finished run, the old one after stop(),
 * and nothing after a read that fails.
 */
#include "core/md5calculator.h"

#include <QCryptographicHash>
#include <QFile>
#include <QFileInfo>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestMd5Calculator : public QObject {
    Q_OBJECT

private slots:
    void init();
    void finished();
    void progressPerBlock();
    void emptyFile();
    void ignoresMissingFile();
    void stopInterrupts();
    void stopAfterFinishedIsSilent();
    void unreadableFileInterrupts_data();
    void unreadableFileInterrupts();

private:
    QString writeFile(const QString& name, const QByteArray& content);

    // Lives as long as the test object, so files written by one test are still there for the next.
    // The name a.bin is used by several tests; opening with WriteOnly truncates it each time.
    QTemporaryDir folder;
};

void TestMd5Calculator::init()
{
    // Qt Test calls init() before each test function, and a failure here keeps that function from
    // running without a folder.
    QVERIFY(folder.isValid());
}

// Returns the full path, or an empty string when opening or a complete write fails; it does not
// fail the test itself. The QFile is closed, and so flushed, by its destructor before the caller
// can use the path.
QString TestMd5Calculator::writeFile(const QString& name, const QByteArray& content)
{
    QFile file(folder.filePath(name));
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return file.fileName();
}

void TestMd5Calculator::finished()
{
    const QString path = writeFile(QStringLiteral("a.bin"), "abc");
    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(path);
    calculator.start();
    // The job may finish before a wait would start listening, so count rather than wait.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(calculator.result(), QCryptographicHash::hash("abc", QCryptographicHash::Md5));
    QCOMPARE(interrupted.count(), 0);

    // Reused for another file.
    calculator.setFile(writeFile(QStringLiteral("b.bin"), "other content"));
    calculator.start();
    // The spy still holds the first run's signal, so the end of the second run shows as a count of
    // 2.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    QCOMPARE(calculator.result(), QCryptographicHash::hash("other content", QCryptographicHash::Md5));
}

void TestMd5Calculator::progressPerBlock()
{
    QByteArray content(10 * 1024 * 1024, Qt::Uninitialized);
    // With i * 7 alone the bytes would repeat every 256 and all large blocks would be equal. The
    // slow i / 4093 term makes them differ, so a block hashed twice or out of order changes the
    // digest.
    for (int i = 0; i < content.size(); ++i)
        content[i] = char(i * 7 + i / 4093);
    Md5Calculator calculator;
    QSignalSpy progress(&calculator, &Md5Calculator::progress);
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    calculator.setFile(writeFile(QStringLiteral("ten.bin"), content));
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(progress.count(), 3);
    // The values fit blocks of 4 MiB in a file of 10 MiB: 4/10, 8/10, then the last 2 MiB bring it
    // to 1. QCOMPARE on floats is approximate, so rounding does not matter.
    QCOMPARE(progress.at(0).at(0).toFloat(), 0.4f);
    QCOMPARE(progress.at(1).at(0).toFloat(), 0.8f);
    QCOMPARE(progress.at(2).at(0).toFloat(), 1.0f);
    QCOMPARE(calculator.result(), QCryptographicHash::hash(content, QCryptographicHash::Md5));
}

void TestMd5Calculator::emptyFile()
{
    Md5Calculator calculator;
    QSignalSpy progress(&calculator, &Md5Calculator::progress);
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    calculator.setFile(writeFile(QStringLiteral("empty.bin"), {}));
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    // No block is read, so there is no progress to report, yet the run still ends in finished with
    // the digest of empty input.
    QCOMPARE(progress.count(), 0);
    QCOMPARE(calculator.result(), QCryptographicHash::hash({}, QCryptographicHash::Md5));
}

void TestMd5Calculator::ignoresMissingFile()
{
    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(QStringLiteral("/nonexistent/zorvue.bin"));
    calculator.start();
    QVERIFY(!calculator.isRunning());
    // Stopping a calculator that never began running must be as silent as the ignored start().
    calculator.stop();
    QTest::qWait(50);
    QCOMPARE(finished.count() + interrupted.count(), 0);
    QVERIFY(calculator.result().isEmpty());
}

void TestMd5Calculator::stopInterrupts()
{
    const QString small = writeFile(QStringLiteral("small.bin"), "abc");
    // Large enough that the job is still at work when stop() is called right after start().
    const QString large = writeFile(QStringLiteral("large.bin"), QByteArray(64 * 1024 * 1024, 'z'));
    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(small);
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);

    calculator.setFile(large);
    calculator.start();
    QVERIFY(calculator.isRunning());
    calculator.stop();
    // Sent on this thread before stop() returns.
    QCOMPARE(interrupted.count(), 1);
    QVERIFY(!calculator.isRunning());
    // Gives a late finished signal from the stopped run time to arrive; the count must stay at the
    // 1 from the small file.
    QTest::qWait(50);
    QCOMPARE(finished.count(), 1);
    // A stopped run leaves the previous digest.
    QCOMPARE(calculator.result(), QCryptographicHash::hash("abc", QCryptographicHash::Md5));
}

void TestMd5Calculator::stopAfterFinishedIsSilent()
{
    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(writeFile(QStringLiteral("a.bin"), "abc"));
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    calculator.stop();
    QCOMPARE(interrupted.count(), 0);
}

void TestMd5Calculator::unreadableFileInterrupts_data()
{
    QTest::addColumn<QString>("path");
    // A folder exists but cannot be read as a file.
    QTest::newRow("folder") << folder.path();
    // Announces a page of 4096 bytes, then reads as a few: a read that ends before the size.
    QTest::newRow("short read") << QStringLiteral("/sys/devices/system/cpu/online");
}

void TestMd5Calculator::unreadableFileInterrupts()
{
    QFETCH(QString, path);
    // The second path exists only on systems that provide it, so that row is skipped elsewhere.
    if (!QFileInfo::exists(path))
        QSKIP("no such file on this system");
    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    // A good run first leaves a digest in place. Without it the final check for an empty result
    // would also pass if the failed run never cleared anything.
    calculator.setFile(writeFile(QStringLiteral("a.bin"), "abc"));
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);

    calculator.setFile(path);
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(interrupted.count(), 1, 10000);
    QVERIFY(!calculator.isRunning());
    QCOMPARE(finished.count(), 1);
    // Never a digest of nothing, of part of the file, or of the file before.
    QVERIFY(calculator.result().isEmpty());
}

QTEST_GUILESS_MAIN(TestMd5Calculator)
#include "tst_md5calculator.moc"
