// The video widget against the real libmpv: opening, bad input and what is left after it goes.

#include "player/mpvclient.h"
#include "player/mpvwidget.h"
#include "nullmpvclient.h"
#include "../support/lavfimedia.h"

#include <QDir>
#include <QRegularExpression>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

QStringList messagesLogged;

void recordMessage(QtMsgType, const QMessageLogContext&, const QString& message)
{
    messagesLogged << message;
}

int threadCount()
{
    return QDir(QStringLiteral("/proc/self/task")).entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

QList<int> states(const QSignalSpy& spy)
{
    QList<int> found;
    for (const QList<QVariant>& arguments : spy)
        found << int(arguments.at(0).value<Mpv::PlayState>());
    return found;
}

// Waits until the spy has seen `state`.
bool waitForState(QSignalSpy& spy, int state, int timeoutMs = 10000)
{
    QElapsedTimer timer;
    timer.start();
    while (!states(spy).contains(state) && timer.elapsed() < timeoutMs)
        spy.wait(100);
    return states(spy).contains(state);
}

} // namespace

class TestMpvLifecycle : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    QString clip;

private slots:
    void initTestCase()
    {
        if (!mediaToolsPresent({"ffmpeg"}))
            QSKIP("ffmpeg is not installed");
        clip = dir.filePath("clip.mp4");
        QVERIFY(makeTestClip(clip, 3));
        NullMpvClient::install();
    }

    void opensPausedStates()
    {
        MpvWidget widget;
        QSignalSpy spy(&widget, &MpvWidget::playStateChanged);
        widget.LoadFile(clip);
        QVERIFY(waitForState(spy, Mpv::Started));
        QList<int> seen = states(spy);
        // libmpv may report that it is idle before it starts opening.
        while (!seen.isEmpty() && seen.first() == Mpv::Idle)
            seen.removeFirst();
        QCOMPARE(seen.mid(0, 2), (QList<int>{Mpv::Loaded, Mpv::Started}));
        QVERIFY(qAbs(widget.getFileInfo().length - 3.0) < 0.1);
    }

    void badInputStops_data()
    {
        QTest::addColumn<QString>("name");
        QTest::newRow("missing") << "missing.mp4";
        QTest::newRow("zero length") << "empty.mp4";
        QTest::newRow("not media") << "text.mp4";
    }

    void badInputStops()
    {
        QFETCH(QString, name);
        QFile(dir.filePath("empty.mp4")).open(QIODevice::WriteOnly);
        QFile text(dir.filePath("text.mp4"));
        text.open(QIODevice::WriteOnly);
        text.write("not a video at all\n");
        text.close();
        MpvWidget widget;
        QSignalSpy spy(&widget, &MpvWidget::playStateChanged);
        widget.LoadFile(dir.filePath(name));
        QVERIFY(waitForState(spy, Mpv::Stopped));
        QVERIFY(!states(spy).contains(Mpv::Started));
    }

    void wrongKeyNeverSticks()
    {
        const QString encrypted = dir.filePath("encrypted.mp4");
        QVERIFY(makeLavfiMedia(encrypted, {"-i", clip, "-c", "copy", "-encryption_scheme",
                                           "cenc-aes-ctr", "-encryption_key",
                                           "00112233445566778899aabbccddeeff", "-encryption_kid",
                                           "ffeeddccbbaa99887766554433221100"}));
        const QString wrongKey = "ffffffffffffffffffffffffffffffff";
        messagesLogged.clear();
        const QtMessageHandler previous = qInstallMessageHandler(recordMessage);
        auto widget = std::make_unique<MpvWidget>();
        widget->SetOption("demuxer-lavf-o", "decryption_key=" + wrongKey);
        QSignalSpy spy(widget.get(), &MpvWidget::playStateChanged);
        widget->LoadFile(encrypted);
        QElapsedTimer timer;
        timer.start();
        while (!states(spy).contains(Mpv::Started) && !states(spy).contains(Mpv::Stopped)
               && timer.elapsed() < 10000)
            spy.wait(100);
        widget->Play();
        QTest::qWait(300);
        widget.reset();
        qInstallMessageHandler(previous);
        QVERIFY(states(spy).contains(Mpv::Started) || states(spy).contains(Mpv::Stopped));
        QVERIFY(!messagesLogged.isEmpty());
        for (const QString& line : messagesLogged)
            QVERIFY2(!line.contains(wrongKey, Qt::CaseInsensitive), qPrintable(line));
    }

    // Once the core runs, setting an option waits for it like a property would, and so does
    // waiting for events: the video is drawn on the thread that would wait, so the client
    // refuses them and says so (the test runner and debug builds end the program instead).
    void runningCoreRefusesWaitingCalls()
    {
        const QByteArray strict = qgetenv("ZORVU_STRICT_PLAYER");
        qputenv("ZORVU_STRICT_PLAYER", "0");
        MpvClient client;
        QCOMPARE(client.setOptionString("ao", "null"), 0);
        QVERIFY(client.initialize() >= 0);
        const QRegularExpression refused("would wait for the running player core: refused");
        QTest::ignoreMessage(QtCriticalMsg, refused);
        QVERIFY(client.setOptionString("volume", "50") < 0);
        QTest::ignoreMessage(QtCriticalMsg, refused);
        double volume = 50;
        QVERIFY(client.setOption("volume", MPV_FORMAT_DOUBLE, &volume) < 0);
        QTest::ignoreMessage(QtCriticalMsg, refused);
        QVERIFY(!client.waitEvent(1));
        QVERIFY(client.waitEvent(0));
        if (strict.isNull())
            qunsetenv("ZORVU_STRICT_PLAYER");
        else
            qputenv("ZORVU_STRICT_PLAYER", strict);
    }

    void refusedSpeedKeepsWhatPlays()
    {
        MpvWidget widget;
        QSignalSpy spy(&widget, &MpvWidget::playStateChanged);
        widget.LoadFile(clip);
        QVERIFY(waitForState(spy, Mpv::Started));
        widget.Speed(0.1);
        QSignalSpy errors(&widget, &MpvWidget::messageSignal);
        widget.decSpeed10();
        QTRY_VERIFY(!errors.isEmpty());
        QTRY_COMPARE(widget.getSpeed(), 0.1);
        for (int i = 0; i < 20; ++i)
            widget.halveSpeed();
        QVERIFY(widget.getSpeed() > 0);
    }

    void seeksOutsideTheFile()
    {
        MpvWidget widget;
        QSignalSpy spy(&widget, &MpvWidget::playStateChanged);
        widget.LoadFile(clip);
        QVERIFY(waitForState(spy, Mpv::Started));
        widget.Seek(-5);
        widget.timeSeconds = 1;
        widget.seekClamped(-10);
        QTest::qWait(300);
        QVERIFY(widget.getPlayState() > 0);
        // Past the end the file ends, and the stop is reported.
        widget.Seek(500);
        QVERIFY(waitForState(spy, Mpv::Stopped));
    }

    void noThreadLeftAfterDestruction()
    {
        { MpvWidget warmUp; }
        const int before = threadCount();
        for (int i = 0; i < 3; ++i) {
            MpvWidget widget;
            QSignalSpy spy(&widget, &MpvWidget::playStateChanged);
            widget.LoadFile(clip);
            QVERIFY(waitForState(spy, Mpv::Started));
        }
        // A thread that has just been joined may still be listed for a moment; an idle thread of
        // the process (a pool worker) may end meanwhile.
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= before, 2000);
    }

    void destroyedWhileOpening()
    {
        const int before = threadCount();
        for (int i = 0; i < 5; ++i) {
            auto widget = std::make_unique<MpvWidget>();
            widget->LoadFile(clip);
        }
        // A thread that has just been joined may still be listed for a moment.
        QTRY_VERIFY_WITH_TIMEOUT(threadCount() <= before, 2000);
    }
};

QTEST_MAIN(TestMpvLifecycle)
#include "tst_mpvlifecycle.moc"
