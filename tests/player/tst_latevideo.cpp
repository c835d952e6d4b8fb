// Frame steps, the frame counter and seeks to a frame on files whose video starts after the
// container's time 0: transport streams, and Matroska or MP4 files remuxed from them. Every
// picture shown is checked against ffmpeg's own decode of that frame.

#include "media/videoframeinfo.h"
#include "media/videoframeinfoloader.h"
#include "player/bakaplayer.h"
#include "player/mpvwidget.h"
#include "player/player.h"
#include "nullmpvclient.h"
#include "../support/lavfimedia.h"

#include <QApplication>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QTest>

#include <memory>

namespace {

constexpr int kFrames = 200;

// Each frame shows its number: the left half eight times its low five bits as a grey level, the
// right half eight times the rest.
const char* const kCountingFilter =
    "format=gray,geq=lum='if(lt(X,W/2),8*mod(N,32),8*floor(N/32))',format=yuv420p";

// The number a picture of the counting clip shows, read across the middle of the video.
int shownNumber(const QImage& picture, const QRect& video)
{
    if (picture.isNull() || video.isEmpty())
        return -1;
    const int y = video.center().y();
    const int low = (qGray(picture.pixel(video.left() + video.width() / 4, y)) + 4) / 8;
    const int high = (qGray(picture.pixel(video.left() + 3 * video.width() / 4, y)) + 4) / 8;
    return 32 * high + low;
}

} // namespace

class TestLateVideo : public QObject {
    Q_OBJECT

private:
    QTemporaryDir dir;
    std::unique_ptr<BakaPlayer> front;
    QMap<QString, QMap<int, int>> decoded; // per file, frame number -> number ffmpeg's decode shows

    QString clip(const QString& suffix) const { return dir.filePath("late" + suffix); }

    // The number ffmpeg's decode of frame `n` (in presentation order) shows.
    int decodedNumber(const QString& path, int n)
    {
        QMap<int, int>& known = decoded[path];
        if (known.contains(n))
            return known.value(n);
        const QString png = dir.filePath(QString("decoded %1.png").arg(n));
        QFile::remove(png);
        if (!makeLavfiMedia(png, {"-i", path, "-map", "0:v", "-vf", QString("select=eq(n\\,%1)").arg(n),
                                  "-frames:v", "1"}))
            return -1;
        const QImage picture(png);
        known.insert(n, shownNumber(picture, picture.rect()));
        return known.value(n);
    }

    // The picture on screen, the letterbox left out.
    int numberOnScreen() const
    {
        MpvWidget* mpv = front->player()->mpvWidget();
        const QImage picture = mpv->grabFramebuffer();
        const int height = picture.width() * 90 / 160;
        return shownNumber(picture, QRect(0, (picture.height() - height) / 2, picture.width(), height));
    }

    bool open(const QString& path)
    {
        front = std::make_unique<BakaPlayer>();
        front->resize(640, 480);
        front->show();
        if (!QTest::qWaitForWindowExposed(front.get()))
            return false;
        front->showVideoPage();
        VideoFrameInfoLoader loader;
        QSignalSpy indexed(&loader, &VideoFrameInfoLoader::finished);
        loader.start(front->frameInfo().data(), path);
        if (!indexed.wait(30000))
            return false;
        front->load(path);
        // The first file is opened a second time once the picture is set up.
        QTest::qWait(1500);
        QElapsedTimer timer;
        timer.start();
        while (!(front->isPaused() && front->totalTime() > 0) && timer.elapsed() < 10000)
            QTest::qWait(20);
        return front->isPaused() && front->totalTime() > 0;
    }

    // Waits until the player rests, then for the picture to show frame `n` as ffmpeg decodes
    // it; the counter must name the same frame.
    void expectFrame(const QString& path, int n)
    {
        const int wanted = decodedNumber(path, n);
        QCOMPARE(wanted, n);
        const MpvWidget* mpv = front->player()->mpvWidget();
        QElapsedTimer timer;
        timer.start();
        int shown = -1;
        while (timer.elapsed() < 5000) {
            QTest::qWait(20);
            if (mpv->isSeeking() || mpv->isFrameStepping())
                continue;
            shown = numberOnScreen();
            if (shown == wanted)
                break;
        }
        QVERIFY2(shown == wanted, qPrintable(QString("frame %1 wanted, %2 shown at %3 s")
                                                 .arg(wanted).arg(shown).arg(front->timeSeconds())));
        QTRY_COMPARE(front->frameCounterText(), QString("%1/%2").arg(n).arg(kFrames));
    }

#define EXPECT_FRAME(path, n)                                                                      \
    do {                                                                                           \
        expectFrame(path, n);                                                                      \
        if (QTest::currentTestFailed())                                                            \
            return;                                                                                \
    } while (false)

private slots:
    void initTestCase()
    {
        if (QGuiApplication::platformName() != QLatin1String("xcb"))
            QSKIP("pictures need an X server (xvfb-run)");
        if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
            QSKIP("ffmpeg and ffprobe are needed");
        NullMpvClient::install(true);
        // The sound starts at 0, the pictures 0.61 s later.
        QVERIFY(makeLavfiMedia(clip(".ts"), {"-f", "lavfi", "-i", "sine=duration=8.61:sample_rate=48000",
                                             "-itsoffset", "0.61", "-f", "lavfi", "-i",
                                             "color=c=black:s=160x90:r=25:d=8", "-map", "0:a", "-map", "1:v",
                                             "-vf", kCountingFilter, "-c:v", "libx264", "-crf", "1", "-g", "25", "-sc_threshold", "0",
                                             "-bf", "2", "-c:a", "mp2"}));
        QVERIFY(makeLavfiMedia(clip(".mkv"), {"-i", clip(".ts"), "-map", "0", "-c", "copy"}));
        QVERIFY(makeLavfiMedia(clip(".mp4"), {"-i", clip(".ts"), "-map", "0", "-c", "copy"}));
        QVERIFY(makeLavfiMedia(clip(" offset.ts"), {"-i", clip(".ts"), "-map", "0", "-c", "copy",
                                                     "-output_ts_offset", "10"}));
        // The pictures start at 0, the sound 0.5 s later.
        QVERIFY(makeLavfiMedia(clip(" video first.ts"),
                               {"-f", "lavfi", "-i", "color=c=black:s=160x90:r=25:d=8", "-itsoffset",
                                "0.5", "-f", "lavfi", "-i", "sine=duration=7.5:sample_rate=48000",
                                "-map", "0:v", "-map", "1:a", "-vf", kCountingFilter, "-c:v",
                                "libx264", "-crf", "1", "-g", "25", "-sc_threshold", "0", "-bf", "2",
                                "-c:a", "mp2"}));
    }

    void cleanup() { front.reset(); }

    void framesOnTheContainerClock_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("transport stream") << ".ts";
        QTest::newRow("matroska") << ".mkv";
        QTest::newRow("mp4") << ".mp4";
    }

    void framesOnTheContainerClock()
    {
        QFETCH(QString, suffix);
        const QString path = clip(suffix);
        QVERIFY(open(path));
        QCOMPARE(front->frameInfo()->frameCount(), kFrames);

        front->seekFrame(50);
        EXPECT_FRAME(path, 50);
        front->seekNextFrame();
        EXPECT_FRAME(path, 51);
        front->stepForwardFrames(5);
        EXPECT_FRAME(path, 56);
        front->stepBackwardFrames(3);
        EXPECT_FRAME(path, 53);
        front->seekPreviousFrame();
        EXPECT_FRAME(path, 52);
        front->seekNextKeyFrame();
        EXPECT_FRAME(path, 75);
        front->seekPreviousKeyFrame();
        EXPECT_FRAME(path, 50);
        front->frameBackStep();
        EXPECT_FRAME(path, 49);
        // A time on the player's clock, 1 ms after frame 120 is shown.
        const int shownAt = int(front->frameInfo()->frameTime(120) * 1000) + 1;
        front->accurateSeek(shownAt, VideoFrameInfo::Nearest);
        EXPECT_FRAME(path, 120);
        front->accurateSeek(shownAt, VideoFrameInfo::AtOrAfter);
        EXPECT_FRAME(path, 121);
    }

    void timesCountFromTheFirstFrame_data()
    {
        QTest::addColumn<QString>("suffix");
        QTest::newRow("transport stream, sound first") << ".ts";
        QTest::newRow("transport stream, pictures first") << " video first.ts";
        QTest::newRow("transport stream starting at 10 s") << " offset.ts";
        QTest::newRow("matroska") << ".mkv";
        QTest::newRow("mp4") << ".mp4";
    }

    // What is shown, stepped to and seeked to counts from the first frame, so a line timed on one
    // copy of a film fits every other.
    void timesCountFromTheFirstFrame()
    {
        QFETCH(QString, suffix);
        const QString path = clip(suffix);
        QVERIFY(open(path));
        QVERIFY2(qAbs(front->totalTime() - 8000) <= 40, qPrintable(QString::number(front->totalTime())));
        QCOMPARE(front->frameInfo()->frameTime(0), 0.0);
        QCOMPARE(front->frameInfo()->frameTime(190), 7.6);

        front->seekFrame(190);
        EXPECT_FRAME(path, 190);
        QTRY_COMPARE(front->currentTime(), qint64(7600));
        // A line's start seeks to the frame shown from then on.
        front->seek(4500);
        EXPECT_FRAME(path, 113);
        QTRY_COMPARE(front->currentTime(), qint64(4520));
    }
};

int main(int argc, char** argv)
{
    // The pictures need the X server that xvfb-run provides, whatever the test default.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestLateVideo test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_latevideo.moc"
