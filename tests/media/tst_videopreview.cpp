/*
 * Starts real ffplay processes through VideoPreview and checks which signals follow a normal end,
 * a replacement, a stop and a program that does not exist. A test sets the command, attaches its
 * spies, calls start() and waits for exit(), which carries an exit code and a text. A generated
 * tone serves as the medium, and its length decides whether the player ends by itself (0.2 s) or
 * is still running when the test acts (30 s).
 */
#include "media/videopreview.h"

#include "core/common_paths.h"

#include <QSignalSpy>
#include <QtTest>

// Previews played by the installed ffplay without a window or a sound device.
class TestVideoPreview : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void playsToTheEnd();
    void newStartReplacesPlayingPreview();
    void stopEndsPreview();
    void missingProgramExits();

private:
    // Without -autoexit ffplay would stay open after the tone, and the wait for exit() would run
    // out.
    static QStringList tone(double seconds)
    {
        return {"-nodisp", "-autoexit", "-loglevel", "error", "-f", "lavfi",
                QStringLiteral("sine=frequency=440:duration=%1").arg(seconds)};
    }
    static QStringList types(const QSignalSpy& notified)
    {
        QStringList list;
        for (const auto& signal : notified)
            list << QString::number(signal.at(0).toInt());
        return list;
    }
    // Looks at the signals recorded so far as well, so one that came before the call also counts.
    static bool waitFor(const QSignalSpy& spy, int count)
    {
        return QTest::qWaitFor([&] { return spy.size() >= count; }, 20000);
    }

    QString ffplay;
};

void TestVideoPreview::initTestCase()
{
    ffplay = Common::toolPath("ffplay");
    if (ffplay.isEmpty())
        QSKIP("ffplay is not installed");
    // Has to be set before a player starts, as the child process inherits the environment.
    qputenv("SDL_AUDIODRIVER", "dummy");
    // The program makes its data root at start-up.
    QVERIFY(QDir().mkpath(Common::dataRootPath()));
}

void TestVideoPreview::playsToTheEnd()
{
    VideoPreview preview;
    preview.setCommand(ffplay, tone(0.2));
    QSignalSpy started(&preview, &VideoPreview::started);
    QSignalSpy notified(&preview, &VideoPreview::notify);
    QSignalSpy exited(&preview, &VideoPreview::exit);
    preview.start();
    QVERIFY(waitFor(exited, 1));
    QCOMPARE(started.size(), 1);
    QCOMPARE(exited.at(0).at(0).toInt(), 0);
    QCOMPARE(exited.at(0).at(1).toString(), QString());
    // The first notification repeats the command line, the second marks the start and the last has
    // type 4.
    QCOMPARE(notified.at(0).at(1).toString(), ffplay + ' ' + tone(0.2).join(' ') + '\n');
    QCOMPARE(notified.at(1).at(1).toString(), QString("start"));
    QCOMPARE(notified.last().at(0).toInt(), 4);
    QCOMPARE(preview.process()->workingDirectory(), Common::dataRootPath());
}

void TestVideoPreview::newStartReplacesPlayingPreview()
{
    VideoPreview preview;
    preview.setCommand(ffplay, tone(30));
    QSignalSpy started(&preview, &VideoPreview::started);
    QSignalSpy finished(&preview, &VideoPreview::finished);
    QSignalSpy exited(&preview, &VideoPreview::exit);
    preview.start();
    QVERIFY(waitFor(started, 1));
    // Must be read while the process runs, since QProcess forgets the id once it has ended.
    const qint64 first = preview.process()->processId();

    preview.setCommand(ffplay, tone(0.2));
    preview.start();
    // The first preview ended before the second began.
    QCOMPARE(finished.size(), 1);
    QCOMPARE(exited.at(0).at(1).toString(), QString("Crash"));
    QVERIFY(waitFor(exited, 2));
    QCOMPARE(started.size(), 2);
    QCOMPARE(exited.at(1).at(0).toInt(), 0);
    QCOMPARE(exited.at(1).at(1).toString(), QString());
    QVERIFY(!QFileInfo::exists(QStringLiteral("/proc/%1").arg(first)));
}

void TestVideoPreview::stopEndsPreview()
{
    VideoPreview preview;
    preview.setCommand(ffplay, tone(30));
    QSignalSpy exited(&preview, &VideoPreview::exit);
    // Idle: nothing to end.
    preview.stop();
    QTest::qWait(50);
    QVERIFY(exited.isEmpty());
    preview.start();
    // No event loop runs between the two calls, so stop() also has to end a process that has
    // barely started.
    preview.stop();
    QVERIFY(waitFor(exited, 1));
    QCOMPARE(exited.at(0).at(1).toString(), QString("Crash"));
    QCOMPARE(preview.process()->state(), QProcess::NotRunning);
}

void TestVideoPreview::missingProgramExits()
{
    VideoPreview preview;
    preview.setCommand(QDir::temp().filePath("no-such-player"), tone(1));
    QSignalSpy notified(&preview, &VideoPreview::notify);
    QSignalSpy exited(&preview, &VideoPreview::exit);
    preview.start();
    QVERIFY(waitFor(exited, 1));
    // Exit code -1 reports a program that could not be started; a notification of type 3 goes with
    // it.
    QCOMPARE(exited.at(0).at(0).toInt(), -1);
    QVERIFY(types(notified).contains("3"));
}

QTEST_GUILESS_MAIN(TestVideoPreview)
#include "tst_videopreview.moc"
