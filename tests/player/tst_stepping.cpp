// Frame-accurate stepping against the real libmpv: every step lands on a frame time the probe
// lists, also across a change of frame rate.

#include "media/videoframeinfoloader.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "mpvread.h"
#include "nullmpvclient.h"
#include "../support/lavfimedia.h"

#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <algorithm>
#include <memory>

namespace {

// The presentation times of the video packets, as ffprobe prints them, in order.
QList<double> probedTimes(const QString& path)
{
    int code = -1;
    const QString out = Common::runProcess(
        Common::toolPath("ffprobe"),
        {"-v", "error", "-select_streams", "v", "-show_entries", "packet=pts_time", "-of", "csv=p=0", path},
        30000, &code);
    QList<double> times;
    for (const QString& line : out.split('\n', Qt::SkipEmptyParts))
        times << line.trimmed().toDouble();
    std::sort(times.begin(), times.end());
    return times;
}

} // namespace

class TestStepping : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<BakaPlayer> front;

    // Opens the clip, builds its index and waits until it stands paused on its first frame.
    bool open(const QString& path)
    {
        front = std::make_unique<BakaPlayer>();
        VideoFrameInfoLoader loader;
        QSignalSpy indexed(&loader, &VideoFrameInfoLoader::finished);
        loader.start(front->frameInfo().data(), path);
        if (!indexed.wait(30000))
            return false;
        QSignalSpy played(front.get(), &BakaPlayer::played);
        front->load(path);
        // The first file is opened a second time once the picture is set up.
        QTest::qWait(1500);
        QElapsedTimer timer;
        timer.start();
        while (!(front->isPaused() && front->totalTime() > 0) && timer.elapsed() < 10000)
            QTest::qWait(20);
        return front->isPaused() && front->totalTime() > 0;
    }

    // True once the player reports `seconds` as its position, within a millisecond, and shows
    // that frame.
    bool landsOn(double seconds)
    {
        const MpvWidget* mpv = front->player()->mpvWidget();
        const auto there = [&] {
            return qAbs(front->timeSeconds() - seconds) <= 0.001 && !mpv->isSeeking()
                   && !mpv->isFrameStepping();
        };
        QElapsedTimer timer;
        timer.start();
        while (!there() && timer.elapsed() < 20000)
            QTest::qWait(5);
        front->frameCounterText();
        return there();
    }

private slots:
    void initTestCase()
    {
        if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
            QSKIP("ffmpeg and ffprobe are needed");
        NullMpvClient::install();
        QVERIFY(makeLavfiMedia(dir.filePath("a.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=3",
                                "-c:v", "libx264", "-g", "25", "-bf", "2"}));
        QVERIFY(makeLavfiMedia(dir.filePath("b.mp4"),
                               {"-f", "lavfi", "-i", "testsrc2=size=160x120:rate=25:duration=1", "-f",
                                "lavfi", "-i", "testsrc2=size=160x120:rate=30:duration=1",
                                "-filter_complex", "[0:v][1:v]concat=n=2:v=1[v]", "-map", "[v]",
                                "-fps_mode", "passthrough", "-c:v", "libx264", "-g", "10"}));
    }

    void cleanup() { front.reset(); }

    void seeksLandOnListedFrames()
    {
        const QString path = dir.filePath("a.mp4");
        const QList<double> times = probedTimes(path);
        QCOMPARE(times.size(), 75);
        QVERIFY(open(path));
        front->seekFrame(30);
        QVERIFY(landsOn(times[30]));
        front->stepForwardFrames(5);
        QVERIFY(landsOn(times[35]));
        front->stepBackwardFrames(7);
        QVERIFY(landsOn(times[28]));
        front->seekNextKeyFrame();
        QVERIFY(landsOn(times[50]));
        front->seekPreviousKeyFrame();
        QVERIFY(landsOn(times[25]));
        front->accurateSeek(1010, VideoFrameInfo::AtOrAfter);
        QVERIFY(landsOn(times[26]));
        front->accurateSeek(1010, VideoFrameInfo::Nearest);
        QVERIFY(landsOn(times[25]));
        front->accurateSeek(1030, VideoFrameInfo::Before);
        QVERIFY(landsOn(times[25]));
        // One frame back from a GOP start needs the previous GOP decoded.
        front->frameBackStep();
        QVERIFY(landsOn(times[24]));
        QVERIFY(front->isPaused());
    }

    // One frame forward from a paused frame is libmpv's own step; it must land where the exact
    // seek would, across GOP boundaries and at the end too.
    void oneFrameForward_data()
    {
        QTest::addColumn<int>("from");
        QTest::addColumn<int>("to");
        QTest::newRow("inside a GOP") << 30 << 31;
        QTest::newRow("onto a key frame") << 24 << 25;
        QTest::newRow("from a key frame") << 25 << 26;
        QTest::newRow("across the second GOP boundary") << 49 << 50;
        QTest::newRow("onto the last frame") << 73 << 74;
        QTest::newRow("at the last frame") << 74 << 74;
    }

    void oneFrameForward()
    {
        QFETCH(int, from);
        QFETCH(int, to);
        const QString path = dir.filePath("a.mp4");
        const QList<double> times = probedTimes(path);
        QVERIFY(open(path));
        front->seekFrame(from);
        QVERIFY(landsOn(times[from]));
        front->seekNextFrame();
        QCOMPARE(front->player()->mpvWidget()->isFrameStepping(), from != to);
        QVERIFY(landsOn(times[to]));
        // The step leaves the player paused on that frame, also on the last one.
        QTest::qWait(300);
        QVERIFY(front->isPaused());
        QVERIFY(landsOn(times[to]));
    }

    // libmpv lets a seek that arrives during its step cancel the pause that ends the step, and
    // lets the step's pause swallow an unpause that arrives meanwhile.
    void commandDuringStep_data()
    {
        QTest::addColumn<bool>("play");
        QTest::newRow("seek") << false;
        QTest::newRow("play") << true;
    }

    void commandDuringStep()
    {
        QFETCH(bool, play);
        const QString path = dir.filePath("a.mp4");
        const QList<double> times = probedTimes(path);
        QVERIFY(open(path));
        front->seekFrame(10);
        QVERIFY(landsOn(times[10]));
        front->seekNextFrame();
        if (play)
            front->play();
        else
            front->seekFrame(30);
        // The step ends in libmpv's own time, later on a busy machine.
        QTRY_COMPARE_WITH_TIMEOUT(mpvProperty(front->player()->mpvWidget(), "pause").toBool(), !play, 5000);
        if (play) {
            QVERIFY(front->isPlaying());
            QTRY_VERIFY_WITH_TIMEOUT(front->timeSeconds() > times[12], 5000);
        } else {
            QVERIFY(front->isPaused());
            QVERIFY(landsOn(times[30]));
        }
    }

    void steppingVisitsEveryFrameAcrossRates()
    {
        const QString path = dir.filePath("b.mp4");
        const QList<double> times = probedTimes(path);
        QCOMPARE(times.size(), 55);
        QVERIFY(open(path));
        QVERIFY2(landsOn(times[0]), qPrintable(QString("%1 %2").arg(times[0]).arg(front->timeSeconds())));
        for (int i = 1; i < times.size(); ++i) {
            front->seekNextFrame();
            QVERIFY2(landsOn(times[i]), qPrintable(QString("frame %1 at %2, player at %3")
                                                      .arg(i).arg(times[i]).arg(front->timeSeconds())));
        }
        for (int i = times.size() - 2; i >= 0; i -= 6) {
            front->seekFrame(i);
            if (i > 0)
                QVERIFY(landsOn(times[i]));
        }
    }
};

QTEST_MAIN(TestStepping)
#include "tst_stepping.moc"
