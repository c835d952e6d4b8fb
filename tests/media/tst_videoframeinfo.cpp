/*
 * Checks an index of video frames ordered by time: looking up a frame by time and trend, stepping
 * to neighbouring frames and key frames, the current-frame counter and the container's start time.
 * A test fills a fresh VideoFrameInfo packet by packet and then queries it, with times in seconds
 * worked out by hand, so no media file or process is needed. Slots ending in _data supply the rows
 * for the slot of the same name. In the expected values, index -1 or time -1.0 stands for a
 * missing frame.
 */
#include "media/videoframeinfo.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QSignalSpy>
#include <QtTest>

#include <cmath>

class TestVideoFrameInfo : public QObject {
    Q_OBJECT

private slots:
    void emptyIndex();
    void findFrameIndex_data();
    void findFrameIndex();
    void highFrameRates_data();
    void highFrameRates();
    void addPacketKeepsOrder();
    void startTimeIsSubtracted();
    void keyFrames_data();
    void keyFrames();
    void neighbours_data();
    void neighbours();
    void currentFrameAndCounter();
    void clearKeepsDuration();
    void containerStartTime_data();
    void containerStartTime();
    void keyFrameReach_data();
    void keyFrameReach();
};

namespace {

using Times = QVector<double>;

// Order, presentation and decoding time all get the same value. A frame is a key frame if its time
// is in keyTimes by exact double equality, so a key time has to be the very value the list yields,
// as 25 / 25.0 yields 1.0.
void fill(VideoFrameInfo& info, const Times& times, const Times& keyTimes = {})
{
    for (double time : times)
        info.addPacket({time, time, time, keyTimes.contains(time)});
}

} // namespace

void TestVideoFrameInfo::emptyIndex()
{
    VideoFrameInfo info;
    QVERIFY(!info.hasFrames());
    QCOMPARE(info.findFrameIndex(1.0, VideoFrameInfo::Nearest), -1);
    QCOMPARE(info.frameTime(0), -1.0);
    // Unlike frameTime(), which gives -1.0, frameAt() gives order time 0.0 for a missing frame, so
    // that value alone does not tell it from a real frame at 0.
    QCOMPARE(info.frameAt(0).orderTime, 0.0);
    QCOMPARE(info.frameAt(0).keyFrame, false);
    QCOMPARE(info.previousFrameTime(1), -1.0);
    QCOMPARE(info.nextFrameTime(1), -1.0);
    QCOMPARE(info.previousKeyFrameTime(1), -1.0);
    QCOMPARE(info.nextKeyFrameTime(1), -1.0);
    QCOMPARE(info.updateCurrentFrame(1), -1);
    QCOMPARE(info.frameCounterText(), QStringLiteral("000000/000000"));
}

void TestVideoFrameInfo::findFrameIndex_data()
{
    QTest::addColumn<Times>("times");
    QTest::addColumn<double>("time");
    // The trend travels as a plain int: 0 asks for the nearest frame, 1 for the first at or after
    // the time, 2 for the last before it.
    QTest::addColumn<int>("trend");
    QTest::addColumn<int>("expected");

    const Times three{0.00, 0.04, 0.08};
    QTest::newRow("nearest of three") << three << 0.061 << 0 << 2;
    QTest::newRow("past a frame, nearest") << three << 0.043 << 0 << 1;
    QTest::newRow("past a frame, at or after") << three << 0.043 << 1 << 2;
    // A time 1 ms past the frame at 0.04 still counts as on it, so asking for the frame before
    // gives 0. At 0.043 this no longer holds, and at or after moves on to 2.
    QTest::newRow("on a frame, nearest") << three << 0.041 << 0 << 1;
    QTest::newRow("on a frame, before") << three << 0.041 << 2 << 0;
    // Times outside the list are answered with the first or last frame, not with -1.
    QTest::newRow("before the first") << three << -1.0 << 0 << 0;
    QTest::newRow("after the last") << three << 5.0 << 0 << 2;
    QTest::newRow("after the last, at or after") << three << 5.0 << 1 << 2;
    QTest::newRow("halfway keeps the earlier") << three << 0.02 << 0 << 1;
    QTest::newRow("one frame") << Times{0.5} << 100.0 << 0 << 0;
    QTest::newRow("one frame, early") << Times{0.5} << -100.0 << 2 << 0;
    // The search must not look past the second of two frames.
    QTest::newRow("two frames, near the first") << Times{0.0, 0.04} << 0.001 << 0 << 0;
    QTest::newRow("two frames, near the second") << Times{0.0, 0.04} << 0.035 << 0 << 1;
    QTest::newRow("two frames, after the last") << Times{0.0, 0.04} << 3.0 << 0 << 1;
    QTest::newRow("two frames, before") << Times{0.0, 0.04} << 0.04 << 2 << 0;
    QTest::newRow("two frames, at or after") << Times{0.0, 0.04} << 0.01 << 1 << 1;

    // Index and time convert directly here: 20.0 * 25 = 500. The time 20.019 is 19 ms past frame
    // 500 and 21 ms before frame 501, so the nearest stays 500.
    Times film;
    for (int i = 0; i < 1000; ++i)
        film.append(i / 25.0);
    QTest::newRow("film, middle") << film << 20.0 << 0 << 500;
    QTest::newRow("film, slightly late") << film << 20.019 << 0 << 500;
    QTest::newRow("film, slightly late, at or after") << film << 20.006 << 1 << 501;
    QTest::newRow("film, second frame") << film << 0.03 << 0 << 1;
    // Variable rate: a gap of a second between two frames.
    const Times variable{0.0, 0.04, 0.08, 1.08, 1.12, 1.16};
    // The gap runs from 0.08 (index 2) to 1.08 (index 3) with its middle at 0.58, so 0.5 belongs
    // to 2 and 0.7 to 3. A lookup that assumed even spacing would go wrong here.
    QTest::newRow("variable, inside the gap, early") << variable << 0.5 << 0 << 2;
    QTest::newRow("variable, inside the gap, late") << variable << 0.7 << 0 << 3;
    QTest::newRow("variable, inside the gap, at or after") << variable << 0.5 << 1 << 3;
    QTest::newRow("variable, inside the gap, before") << variable << 0.7 << 2 << 2;
}

void TestVideoFrameInfo::findFrameIndex()
{
    QFETCH(Times, times);
    QFETCH(double, time);
    QFETCH(int, trend);
    QFETCH(int, expected);

    VideoFrameInfo info;
    fill(info, times);
    QCOMPARE(info.findFrameIndex(time, trend), expected);
    // The variant that takes the enum has to agree with the int one in each row.
    QCOMPARE(info.frameIndex(time, VideoFrameInfo::StuTimeTrend(trend)), expected);
}

void TestVideoFrameInfo::highFrameRates_data()
{
    QTest::addColumn<Times>("times");

    for (int rate : {200, 240, 1000}) {
        Times exact;
        Times rounded; // as Matroska stores them, to the millisecond
        // Ten seconds of frames. Rounding makes the spacing uneven: at 240 fps the times 4.17,
        // 8.33 and 12.5 ms become 4, 8 and 13 ms.
        for (int i = 0; i < 10 * rate; ++i) {
            exact.append(double(i) / rate);
            rounded.append(std::round(1000.0 * i / rate) / 1000);
        }
        QTest::newRow(qPrintable(QString("%1 fps").arg(rate))) << exact;
        // At 1000 fps the frames already lie on whole milliseconds, so a rounded row would only
        // repeat the exact one.
        if (rate < 1000)
            QTest::newRow(qPrintable(QString("%1 fps, whole milliseconds").arg(rate))) << rounded;
    }
}

// Frames closer than twice the tolerance would each be taken for the other: every step from a
// frame must reach the next one.
void TestVideoFrameInfo::highFrameRates()
{
    QFETCH(Times, times);
    VideoFrameInfo info;
    fill(info, times);
    int stays = 0;
    int skips = 0;
    int misses = 0;
    // The last frame has no next one and is left out; i > 0 does the same for the first frame and
    // its predecessor. Failures are added up, so a failing row tells how many steps went wrong.
    for (int i = 0; i + 1 < times.size(); ++i) {
        const double next = info.nextFrameTime(times.at(i));
        stays += next <= times.at(i);
        skips += next > times.at(i + 1);
        misses += info.findFrameIndex(times.at(i), VideoFrameInfo::Nearest) != i;
        misses += i > 0 && info.previousFrameTime(times.at(i)) != times.at(i - 1);
        misses += i > 0 && info.findFrameIndex(times.at(i), VideoFrameInfo::Before) != i - 1;
    }
    QCOMPARE(stays, 0);
    QCOMPARE(skips, 0);
    QCOMPARE(misses, 0);
}

void TestVideoFrameInfo::addPacketKeepsOrder()
{
    VideoFrameInfo info;
    // The times come unsorted and 0.04 comes twice. The index sorts them and keeps one of the
    // equal pair, so three frames remain and index 3 is past the end.
    fill(info, {0.08, 0.00, 0.04, 0.04});
    QCOMPARE(info.frameTime(0), 0.00);
    QCOMPARE(info.frameTime(1), 0.04);
    QCOMPARE(info.frameTime(2), 0.08);
    QCOMPARE(info.frameTime(3), -1.0);
}

void TestVideoFrameInfo::startTimeIsSubtracted()
{
    VideoFrameInfo info;
    info.setStartTimeAndDuration(1.5, 10);
    // The order time comes in as 1.54 and is kept as 1.54 - 1.5 = 0.04, while the presentation and
    // decoding times stay as given. The subtraction is inexact in binary, hence the margin of
    // 1e-9.
    info.addPacket({1.54, 1.54, 1.5, true});
    const VideoFrameInfo::Frame frame = info.frameAt(0);
    QVERIFY(qAbs(frame.orderTime - 0.04) < 1e-9);
    QCOMPARE(frame.ptsTime, 1.54);
    QCOMPARE(frame.dtsTime, 1.5);
    QVERIFY(frame.keyFrame);
}

void TestVideoFrameInfo::keyFrames_data()
{
    QTest::addColumn<double>("time");
    QTest::addColumn<double>("previous");
    QTest::addColumn<double>("next");

    // Within 5 ms of the key frame at 1.0 the time counts as standing on it, so that frame is
    // neither the previous nor the next one: 0.0 comes before and nothing after.
    QTest::newRow("5 ms after a key frame") << 1.005 << 0.0 << -1.0;
    QTest::newRow("5 ms before a key frame") << 0.995 << 0.0 << -1.0;
    QTest::newRow("between") << 0.5 << 0.0 << 1.0;
    QTest::newRow("well after the last") << 1.5 << 1.0 << -1.0;
    QTest::newRow("on the first") << 0.0 << -1.0 << 1.0;
}

void TestVideoFrameInfo::keyFrames()
{
    QFETCH(double, time);
    QFETCH(double, previous);
    QFETCH(double, next);

    VideoFrameInfo info;
    Times times;
    for (int i = 0; i < 40; ++i)
        times.append(i / 25.0);
    fill(info, times, {0.0, 1.0});
    QCOMPARE(info.previousKeyFrameTime(time), previous);
    QCOMPARE(info.nextKeyFrameTime(time), next);
}

void TestVideoFrameInfo::neighbours_data()
{
    QTest::addColumn<int>("n");
    QTest::addColumn<double>("before");
    QTest::addColumn<double>("after");

    QTest::newRow("one") << 1 << 0.04 << 0.12;
    QTest::newRow("two") << 2 << 0.00 << 0.16;
    // From index 2, three steps lead to -1 and 5, outside 0 to 4. The answer is then -1.0 and not
    // the end frame, as it would be in findFrameIndex().
    QTest::newRow("past both ends") << 3 << -1.0 << -1.0;
    QTest::newRow("far past both ends") << 2000000000 << -1.0 << -1.0;
}

void TestVideoFrameInfo::neighbours()
{
    QFETCH(int, n);
    QFETCH(double, before);
    QFETCH(double, after);

    VideoFrameInfo info;
    // The time 0.081 counts as the frame at 0.08, index 2, and n is counted from there.
    fill(info, {0.00, 0.04, 0.08, 0.12, 0.16});
    QCOMPARE(info.timeOfFrameBefore(0.081, n), before);
    QCOMPARE(info.timeOfFrameAfter(0.081, n), after);
    if (n == 1) {
        QCOMPARE(info.previousFrameTime(0.081), before);
        QCOMPARE(info.nextFrameTime(0.081), after);
    }
}

void TestVideoFrameInfo::currentFrameAndCounter()
{
    VideoFrameInfo info;
    fill(info, {0.00, 0.04, 0.08});
    info.setFrameCount(3);
    // 0.05 is 10 ms from frame 1 and 30 ms from frame 2. The counter text shows the index counted
    // from 0, so frame 1 of three reads 1/3.
    QCOMPARE(info.updateCurrentFrame(0.05), 1);
    QCOMPARE(info.currentFrame(), 1);
    QCOMPARE(info.frameCounterText(), QStringLiteral("1/3"));
}

void TestVideoFrameInfo::clearKeepsDuration()
{
    VideoFrameInfo info;
    // Start time, frames, count and current frame first get values that differ from the cleared
    // state, so the checks after clear() cannot pass by default.
    info.setStartTimeAndDuration(2, 7.5);
    fill(info, {2.0, 2.04});
    info.setFrameCount(2);
    info.setCurrentFrame(1);
    info.clear();
    QVERIFY(!info.hasFrames());
    QCOMPARE(info.frameCount(), 0);
    QCOMPARE(info.currentFrame(), 0);
    QCOMPARE(info.startTime(), 0.0);
    QCOMPARE(info.duration(), 7.5);
}

void TestVideoFrameInfo::containerStartTime_data()
{
    QTest::addColumn<QByteArray>("format");
    QTest::addColumn<double>("start");

    QTest::newRow("transport stream") << QByteArray(R"({"start_time": "1.400000", "duration": "8.6"})") << 1.4;
    QTest::newRow("zero") << QByteArray(R"({"start_time": "0.000000"})") << 0.0;
    QTest::newRow("negative") << QByteArray(R"({"start_time": "-0.080000"})") << -0.08;
    // -1.0 reports a start time that is absent or not numeric; a small negative start such as
    // -0.08 passes through as it is.
    QTest::newRow("none") << QByteArray(R"({"duration": "8.6"})") << -1.0;
    QTest::newRow("not a number") << QByteArray(R"({"start_time": "N/A"})") << -1.0;
}

void TestVideoFrameInfo::containerStartTime()
{
    QFETCH(QByteArray, format);
    QFETCH(double, start);
    QCOMPARE(VideoFrameInfo::containerStartTime(QJsonDocument::fromJson(format).object()), start);
}

void TestVideoFrameInfo::keyFrameReach_data()
{
    QTest::addColumn<QVector<VideoFrameInfo::Frame>>("frames");
    // The reach is the longest span from a key frame's decoding time to the last frame before the
    // next key frame. In the first group of three that is 1.08 - 0.92 = 0.16, in the second 1.16 -
    // 1.04 = 0.12.
    QTest::addColumn<double>("reach");

    // Order time, presentation and decoding time, key flag.
    QTest::newRow("no frames") << QVector<VideoFrameInfo::Frame>{} << 0.0;
    QTest::newRow("groups of three, the key decoded two frames early")
        << QVector<VideoFrameInfo::Frame>{{0.0, 1.0, 0.92, true}, {0.04, 1.04, 0.96, false},
                                          {0.08, 1.08, 1.0, false}, {0.12, 1.12, 1.04, true},
                                          {0.16, 1.16, 1.08, false}}
        << 0.16;
    // A decoding time of 0.0 counts as unknown, so the span starts at the key frame's own time:
    // 0.54 - 0.5 = 0.04.
    QTest::newRow("decoding time unknown") << QVector<VideoFrameInfo::Frame>{{0.0, 0.5, 0.0, true}, {0.04, 0.54, 0.0, false}}
                                           << 0.04;
    // The next key frame needs none before it.
    QTest::newRow("longest group wins")
        << QVector<VideoFrameInfo::Frame>{{0.0, 0.0, 0.0, true}, {0.2, 0.2, 0.2, false}, {0.4, 0.4, 0.4, false},
                                          {0.5, 0.5, 0.5, true}, {0.6, 0.6, 0.6, false}}
        << 0.4;
}

void TestVideoFrameInfo::keyFrameReach()
{
    QFETCH(QVector<VideoFrameInfo::Frame>, frames);
    QFETCH(double, reach);
    VideoFrameInfo info;
    for (const VideoFrameInfo::Frame& frame : frames)
        info.addPacket(frame);
    QVERIFY2(qAbs(info.keyFrameReach() - reach) < 1e-9, qPrintable(QString::number(info.keyFrameReach())));
}

QTEST_GUILESS_MAIN(TestVideoFrameInfo)
#include "tst_videoframeinfo.moc"
