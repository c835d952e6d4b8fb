// The ".sup" stream checked from outside: Debian's ffmpeg decodes it and lays it over a video.
#include "formats/pgsencoder.h"

#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

#include <cstring>

namespace {

// The small size is exactly a tenth of this one both ways, so boxes scale to whole pixels. 60
// frames at 25 fps make 2.4 seconds of video.
constexpr int kWidth = 1920;
constexpr int kHeight = 1080;
constexpr int kFrames = 60;
// Scaled-down frames that ffmpeg hands back, one grey byte per pixel.
constexpr int kSmallWidth = 192;
constexpr int kSmallHeight = 108;

const QRect kTopBox(600, 60, 720, 80);
const QRect kBottomBox(500, 920, 920, 100);

// Frames 10-29 carry a bottom line, frames 30-49 a top and a bottom line.
bool showsBottom(int frame) { return frame >= 10 && frame < 50; }
bool showsTop(int frame) { return frame >= 30 && frame < 50; }

// Paints straight into the encoder's buffer: QImage wraps the memory without owning or copying it.
// The fill comes first so that nothing already in the buffer shows through. The two contexts are
// unused, and 0 reports success.
int renderFrame(quint8* buffer, void*, void*, int width, int height, int frame, bool)
{
    QImage image(buffer, width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QPainter painter(&image);
    if (showsBottom(frame))
        painter.fillRect(kBottomBox, Qt::white);
    if (showsTop(frame))
        painter.fillRect(kTopBox, Qt::white);
    return 0;
}

// Mean grey of a band of the scaled frame, rows of full-size pixels.
double bandMean(const QByteArray& frames, int frame, const QRect& box)
{
    // Stays one small pixel inside the box, as scaling blurs its edges. The bottom box, rows 920
    // to 1019, becomes rows 92 to 101, of which 93 to 100 are averaged.
    const int top = box.top() * kSmallHeight / kHeight + 1;
    const int bottom = box.bottom() * kSmallHeight / kHeight - 1;
    const int left = box.left() * kSmallWidth / kWidth + 1;
    const int right = box.right() * kSmallWidth / kWidth - 1;
    const char* pixels = frames.constData() + qint64(frame) * kSmallWidth * kSmallHeight;
    double sum = 0;
    int count = 0;
    for (int y = top; y <= bottom; ++y) {
        for (int x = left; x <= right; ++x, ++count)
            sum += static_cast<quint8>(pixels[y * kSmallWidth + x]);
    }
    return count ? sum / count : 0;
}

} // namespace

class TestPgsOverlay : public QObject
{
    Q_OBJECT

private slots:
    void ffmpegShowsTheEventsInTheirBands()
    {
        if (QStandardPaths::findExecutable(QStringLiteral("ffmpeg")).isEmpty())
            QSKIP("ffmpeg is not installed");
        QTemporaryDir folder;
        const QString sup = folder.filePath(QStringLiteral("out.sup"));
        QCOMPARE(PgsEncoder::encode(sup, 25, 1, 0, kFrames - 1, kWidth, kHeight, nullptr, nullptr,
                                    &renderFrame),
                 0);

        QProcess ffmpeg;
        // Standard output carries the raw frames, so error text must not be mixed into it.
        ffmpeg.setProcessChannelMode(QProcess::SeparateChannels);
        // -copyts keeps the subtitle stream's own start time; otherwise its first event, at frame
        // 10, would be moved to the start of the video. With "-v error" only errors are printed,
        // so an empty error channel can be demanded below.
        ffmpeg.start(QStringLiteral("ffmpeg"),
                     {"-v", "error", "-nostdin", "-copyts", "-f", "lavfi", "-i",
                      QStringLiteral("color=c=black:s=%1x%2:r=25:d=%3")
                          .arg(kWidth).arg(kHeight).arg(kFrames / 25.0),
                      "-i", sup, "-filter_complex",
                      QStringLiteral("[0:v][1:s]overlay,scale=%1:%2,format=gray")
                          .arg(kSmallWidth).arg(kSmallHeight),
                      "-frames:v", QString::number(kFrames), "-f", "rawvideo", "-"});
        QVERIFY(ffmpeg.waitForFinished(120000));
        const QByteArray errors = ffmpeg.readAllStandardError();
        QVERIFY2(ffmpeg.exitCode() == 0 && errors.isEmpty(), errors.constData());
        const QByteArray frames = ffmpeg.readAllStandardOutput();
        // One byte per pixel gives 60 * 192 * 108 = 1244160 bytes. bandMean() indexes this array
        // unchecked, so a short result has to end the test here.
        QCOMPARE(frames.size(), kFrames * kSmallWidth * kSmallHeight);

        for (int frame = 0; frame < kFrames; ++frame) {
            // The video is black and the boxes white, so a mean above 200 needs nearly the whole
            // band covered; half a band would give about 128.
            const bool bottom = bandMean(frames, frame, kBottomBox) > 200;
            const bool top = bandMean(frames, frame, kTopBox) > 200;
            const QByteArray where = "frame " + QByteArray::number(frame);
            // One frame of slack where an event starts.
            if (frame != 10 && frame != 30)
                QVERIFY2(bottom == showsBottom(frame) && top == showsTop(frame), where);
            if (frame == 11 || frame == 31)
                QVERIFY2(bottom, where);
            if (frame == 31)
                QVERIFY2(top, where);
        }
    }
};

QTEST_MAIN(TestPgsOverlay)
#include "tst_pgsoverlay.moc"
