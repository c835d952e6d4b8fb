#include "media/md5calculator.h"
#include "media/mediatask.h"

#include <QCryptographicHash>
#include <QEventLoop>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtConcurrent>
#include <QtTest>

class TestMediaTask : public QObject {
    Q_OBJECT

private slots:
    void finishedInsideTask();
    void loopExitCode();
    void timeout();
    void givenTerminaterIsReset();
    void terminateEndsRun();
    void nestedRuns();
    void oneInstanceAcrossThreads();
    void md5Finished();
    void md5IgnoresMissingFile();
    void md5StopInterrupts();
};

void TestMediaTask::finishedInsideTask()
{
    bool loopEntered = false;
    int code = 0;
    const bool result = MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> terminater) {
            QTimer::singleShot(0, &loop, [&] {
                loopEntered = true;
                loop.exit(9);
            });
            terminater->exitWithCode(3);
        },
        1000, &code);
    QVERIFY(result);
    QCOMPARE(code, 3);
    QVERIFY(!loopEntered);
}

void TestMediaTask::loopExitCode()
{
    int code = 0;
    QVERIFY(MediaTask::instance()->exec(
        [](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            QTimer::singleShot(10, &loop, [&loop] { loop.exit(5); });
        },
        -1, &code));
    QCOMPARE(code, 5);
}

void TestMediaTask::timeout()
{
    int code = 7;
    bool jobEnded = false;
    QTimer job;
    job.setSingleShot(true);
    QVERIFY(!MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater>) {
            connect(&job, &QTimer::timeout, &loop, [&] {
                jobEnded = true;
                loop.exit(1);
            });
            job.start(2000);
        },
        100, &code));
    QCOMPARE(code, 0);
    // Nothing stops the job on a time-out.
    QVERIFY(job.isActive());
    QVERIFY(!jobEnded);
}

void TestMediaTask::givenTerminaterIsReset()
{
    auto terminater = QSharedPointer<MediaTaskTerminater>::create();
    terminater->exitWithCode(7);
    bool sameObject = false;
    bool exitedAtStart = true;
    int code = 0;
    QVERIFY(MediaTask::instance()->exec(
        [&](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> runTerminater) {
            sameObject = runTerminater == terminater;
            exitedAtStart = runTerminater->isExited();
            QTimer::singleShot(0, &loop, [&loop] { loop.exit(2); });
        },
        -1, &code, terminater));
    QVERIFY(sameObject);
    QVERIFY(!exitedAtStart);
    QCOMPARE(code, 2);
}

void TestMediaTask::terminateEndsRun()
{
    auto terminater = QSharedPointer<MediaTaskTerminater>::create();
    int code = -1;
    QTimer::singleShot(10, terminater.data(), &MediaTaskTerminater::terminate);
    QVERIFY(MediaTask::instance()->exec(
        [](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> runTerminater) {
            connect(runTerminater.data(), &MediaTaskTerminater::terminate, &loop, &QEventLoop::quit);
        },
        -1, &code, terminater));
    QCOMPARE(code, 0);
}

void TestMediaTask::nestedRuns()
{
    int innerCode = 0;
    int outerCode = 0;
    QVERIFY(MediaTask::instance()->exec(
        [&](QEventLoop& outer, QSharedPointer<MediaTaskTerminater>) {
            QTimer::singleShot(0, &outer, [&] {
                MediaTask::instance()->exec(
                    [](QEventLoop& inner, QSharedPointer<MediaTaskTerminater>) {
                        QTimer::singleShot(10, &inner, [&inner] { inner.exit(4); });
                    },
                    -1, &innerCode);
                outer.exit(innerCode + 1);
            });
        },
        5000, &outerCode));
    QCOMPARE(innerCode, 4);
    QCOMPARE(outerCode, 5);
}

void TestMediaTask::oneInstanceAcrossThreads()
{
    QVector<QFuture<MediaTask*>> futures;
    for (int i = 0; i < 8; ++i)
        futures << QtConcurrent::run([] { return MediaTask::instance(); });
    for (auto& future : futures)
        QCOMPARE(future.result(), MediaTask::instance());
}

void TestMediaTask::md5Finished()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("a.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("abc");
    file.close();

    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(file.fileName());
    calculator.start();
    // The job may finish before a wait would start listening, so count rather than wait.
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 1, 10000);
    QCOMPARE(calculator.result(), QCryptographicHash::hash("abc", QCryptographicHash::Md5));
    QCOMPARE(interrupted.count(), 0);

    // Reused for another file.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("other content");
    file.close();
    calculator.start();
    QTRY_COMPARE_WITH_TIMEOUT(finished.count(), 2, 10000);
    QCOMPARE(calculator.result(), QCryptographicHash::hash("other content", QCryptographicHash::Md5));
}

void TestMediaTask::md5IgnoresMissingFile()
{
    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(QStringLiteral("/nonexistent/zorvue.bin"));
    calculator.start();
    QVERIFY(!calculator.isRunning());
    calculator.stop();
    QTest::qWait(50);
    QCOMPARE(finished.count() + interrupted.count(), 0);
    QVERIFY(calculator.result().isEmpty());
}

void TestMediaTask::md5StopInterrupts()
{
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("large.bin")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    const QByteArray block(4 * 1024 * 1024, 'z');
    for (int i = 0; i < 16; ++i)
        file.write(block);
    file.close();

    Md5Calculator calculator;
    QSignalSpy finished(&calculator, &Md5Calculator::finished);
    QSignalSpy interrupted(&calculator, &Md5Calculator::interrupted);
    calculator.setFile(file.fileName());
    calculator.start();
    QVERIFY(calculator.isRunning());
    calculator.stop();
    // Sent on this thread before stop() returns.
    QCOMPARE(interrupted.count(), 1);
    QVERIFY(!calculator.isRunning());
    QTest::qWait(50);
    QCOMPARE(finished.count(), 0);
    QVERIFY(calculator.result().isEmpty());
}

QTEST_GUILESS_MAIN(TestMediaTask)
#include "tst_mediatask.moc"
