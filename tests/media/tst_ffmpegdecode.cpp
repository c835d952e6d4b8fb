/*
 * Extracts still images from generated clips through FFmpegDecode and checks that each shows the
 * frame that was asked for, by reading the frame number back from its grey level. initTestCase
 * encodes a 60-frame ramp and lets VideoFrameInfoLoader index it; tests turn index entries into
 * FrameRequests, which carry the times a decoded frame has to match. Other tests make their own
 * clips to cover containers, a change of size, a cut file and subtitle streams. Output folders are
 * kept apart because an image that already exists is kept and not decoded again.
 */
#include "media/ffmpegdecode.h"
#include "media/videoframeinfo.h"
#include "media/videoframeinfoloader.h"
#include "tests/support/lavfimedia.h"

#include <QFile>
#include <QImage>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestFFmpegDecode : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void extractFramesAt_data();
    void extractFramesAt();
    void everyListedFrame_data();
    void everyListedFrame();
    void existingImageIsKept();
    void unmatchedRequest();
    void refusedArguments();
    void sizeChangeMidway();
    void truncatedFile();
    void extractFrameRange();
    void subtitleStream();
    void noSubtitleStream();

private:
    FFmpegDecode::FrameRequest request(int frameNumber) const;
    // Only builds the path; a test that puts a file there itself has to create the folder first.
    QString outputFolder(const QString& name) const;

    QTemporaryDir folder;
    // Each frame is one grey whose level is four times its number, so an image tells its frame.
    QString clip;
    // Filled once by initTestCase and then only read, through request.
    VideoFrameInfo index;
};

namespace {

using Numbers = QVector<int>;
using Results = QList<QPair<QString, FFmpegDecode::FrameRequest>>;

// Samples the centre pixel, away from the borders. An image that is missing or cannot be loaded
// gives -1.
int greyOf(const QString& path)
{
    const QImage image(path);
    return image.isNull() ? -1 : qGray(image.pixel(image.width() / 2, image.height() / 2));
}

// The frame number a picture of the counting clip below shows: its left half holds the number's
// low six bits, its right half the rest, each as four times a grey level.
int countedFrame(const QString& path)
{
    const QImage image(path);
    if (image.isNull())
        return -1;
    // Both samples are taken in the middle of their half, far from the edge between the halves,
    // where scaling and JPEG blur the two levels together.
    const int y = image.height() / 2;
    // Adding 2 before dividing by 4 rounds to the nearest step, so small coding errors do not
    // matter. Frame 391 is 6 * 64 + 7, drawn as 28 on the left and 24 on the right; a left value
    // read as 27 still gives (27 + 2) / 4 = 7.
    const int low = (qGray(image.pixel(image.width() / 4, y)) + 2) / 4;
    const int high = (qGray(image.pixel(3 * image.width() / 4, y)) + 2) / 4;
    return 64 * high + low;
}

// Twenty seconds at 25 frames per second make 500 frames, more than one grey level could tell
// apart, hence the two halves. The single quotes keep the commas of the expression from being read
// as filter separators. -bf 2 allows B-frames, so decoding order differs from display order.
const QStringList countingFrames = {"-f", "lavfi", "-i", "color=c=black:s=160x90:r=25:d=20", "-vf",
                                    "format=gray,geq=lum='if(lt(X,W/2),4*mod(N,64),4*floor(N/64))',format=yuv420p",
                                    "-g", "50", "-bf", "2"};

} // namespace

void TestFFmpegDecode::initTestCase()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(folder.isValid());
    clip = folder.filePath(QStringLiteral("grey ramp [1].mp4"));
    // 2.4 s at 25 frames per second are 60 frames, whose levels run from 0 to 4 * 59 = 236 and so
    // fit in a byte. The very low -crf keeps the levels close to what was drawn, and -g 12 sets a
    // key frame at least every 12 frames.
    QVERIFY(makeLavfiMedia(clip, {"-f", "lavfi", "-i", "color=c=black:s=160x90:r=25:d=2.4", "-vf",
                                  "format=gray,geq=lum='4*N',format=yuv420p", "-c:v", "libx264", "-crf", "1",
                                  "-g", "12", "-bf", "2"}));
    VideoFrameInfoLoader loader;
    // The loader reports back by signal, so the spy is connected before start, and wait then runs
    // the event loop until the signal comes or 30 seconds have passed.
    QSignalSpy finished(&loader, &VideoFrameInfoLoader::finished);
    loader.start(&index, clip);
    QVERIFY(finished.wait(30000));
    QCOMPARE(index.frameCount(), 60);
}

FFmpegDecode::FrameRequest TestFFmpegDecode::request(int frameNumber) const
{
    FFmpegDecode::FrameRequest wanted;
    // The cast assigns just the Frame base of the request from the index entry. frameNumber is not
    // part of that copy and is set separately; it also names the image file.
    static_cast<VideoFrameInfo::Frame&>(wanted) = index.frameAt(frameNumber);
    wanted.frameNumber = frameNumber;
    return wanted;
}

QString TestFFmpegDecode::outputFolder(const QString& name) const
{
    return folder.filePath(QStringLiteral("out/") + name);
}

void TestFFmpegDecode::extractFramesAt_data()
{
    QTest::addColumn<Numbers>("frames");
    QTest::addColumn<Numbers>("found");

    QTest::newRow("around a frame") << Numbers{40, 41, 42, 43, 44, 45} << Numbers{40, 41, 42, 43, 44, 45};
    // Requests may come in any order, but results are expected in ascending frame order, so the
    // two columns differ.
    QTest::newRow("in any order") << Numbers{30, 10, 20} << Numbers{10, 20, 30};
    QTest::newRow("first and last") << Numbers{59, 0} << Numbers{0, 59};
}

void TestFFmpegDecode::extractFramesAt()
{
    QFETCH(Numbers, frames);
    QFETCH(Numbers, found);

    QList<FFmpegDecode::FrameRequest> requests;
    for (int number : frames)
        requests.append(request(number));
    // The row's name becomes the folder, so the rows do not find each other's images.
    const QString out = outputFolder(QString::fromLatin1(QTest::currentDataTag()));
    Results results;
    // Half of 160x90 would be 80x45; asking for 46 shows that images get exactly the size
    // requested, without the aspect ratio being kept.
    QVERIFY(FFmpegDecode::extractFramesAt(clip, out, QSize(80, 46), requests, 1000, results));
    QCOMPARE(results.size(), found.size());
    for (int i = 0; i < found.size(); ++i) {
        const QString path = out + QLatin1Char('/') + QString::number(found.at(i)) + QStringLiteral(".jpg");
        QCOMPARE(results.at(i).first, path);
        QCOMPARE(results.at(i).second.frameNumber, found.at(i));
        QCOMPARE(QImage(path).size(), QSize(80, 46));
        // Neighbouring frames are 4 levels apart, so a tolerance of 3 absorbs coding errors while
        // the exact level of the next frame, such as 164 when 160 is due, is still refused.
        QVERIFY2(qAbs(greyOf(path) - 4 * found.at(i)) <= 3, qPrintable(QString::number(greyOf(path))));
    }
}

void TestFFmpegDecode::everyListedFrame_data()
{
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("codec");
    // False limits a row to the batch request and leaves out the single requests that each need a
    // seek.
    QTest::addColumn<bool>("seekable");

    const QStringList h264{"-c:v", "libx264", "-crf", "1"};
    QTest::newRow("transport stream") << QStringLiteral(".ts") << h264 << true;
    QTest::newRow("mp4") << QStringLiteral(".mp4") << h264 << true;
    QTest::newRow("matroska") << QStringLiteral(".mkv") << h264 << true;
    // Many of its I and P packets carry no presentation time, the last one none even decoded.
    // After a seek the demuxer times the packets wrongly for a while, so only a batch decoded
    // from the start is checked.
    QTest::newRow("dvd") << QStringLiteral(".vob") << QStringList{"-c:v", "mpeg2video", "-q:v", "1"} << false;
}

// Frames before the second key frame among them: in a transport stream the seek to them lands
// past the frame, and one frame lost must not lose the rest of the batch.
void TestFFmpegDecode::everyListedFrame()
{
    QFETCH(QString, suffix);
    QFETCH(QStringList, codec);
    QFETCH(bool, seekable);

    const QString path = folder.filePath(QStringLiteral("counting") + suffix);
    QVERIFY(makeLavfiMedia(path, countingFrames + codec));
    VideoFrameInfo counting;
    VideoFrameInfoLoader loader;
    QSignalSpy finished(&loader, &VideoFrameInfoLoader::finished);
    loader.start(&counting, path);
    QVERIFY(finished.wait(30000));
    QCOMPARE(counting.frameCount(), 500);

    // Ascending, to match the order of the results. With -g 50 the first four lie before the
    // second key frame, 49 and 50 sit on either side of it, and 499 is the last frame of the clip.
    const Numbers numbers{1, 12, 30, 49, 50, 77, 130, 260, 391, 499};
    QList<FFmpegDecode::FrameRequest> requests;
    for (int number : numbers) {
        FFmpegDecode::FrameRequest wanted;
        static_cast<VideoFrameInfo::Frame&>(wanted) = counting.frameAt(number);
        wanted.frameNumber = number;
        requests.append(wanted);
    }
    const QString out = outputFolder(QStringLiteral("counting") + suffix);
    Results results;
    // The return value is checked only after the loop, so that a lost frame shows up first as a
    // mismatch at its own position, which says which one it was.
    const bool all = FFmpegDecode::extractFramesAt(path, out, QSize(80, 46), requests, 1000, results);
    for (int i = 0; i < results.size(); ++i) {
        QCOMPARE(results.at(i).second.frameNumber, numbers.at(i));
        QCOMPARE(countedFrame(results.at(i).first), numbers.at(i));
    }
    QCOMPARE(results.size(), numbers.size());
    QVERIFY(all);

    // One at a time too, each with its own seek.
    for (int i = 0; seekable && i < numbers.size(); ++i) {
        // These requests need a folder of their own: in `out` the images from the batch would be
        // kept, and no seek would be put to the test.
        Results one;
        QVERIFY2(FFmpegDecode::extractFramesAt(path, out + QStringLiteral("/single"), QSize(80, 46),
                                               {requests.at(i)}, 1000, one),
                 qPrintable(QString::number(numbers.at(i))));
        // value(0) gives an empty path when there is no result, which countedFrame turns into -1
        // instead of reading outside the list.
        QCOMPARE(countedFrame(one.value(0).first), numbers.at(i));
    }
}

void TestFFmpegDecode::existingImageIsKept()
{
    const QString out = outputFolder(QStringLiteral("kept"));
    QVERIFY(QDir().mkpath(out));
    // An 8x8 picture cannot be mistaken for an extracted one, which would be 80x46. After the call
    // its size shows that frame 20 was left alone, while it is still reported as a result beside
    // the newly written frame 21.
    QImage white(8, 8, QImage::Format_RGB888);
    white.fill(Qt::white);
    QVERIFY(white.save(out + QStringLiteral("/20.jpg")));

    Results results;
    QVERIFY(FFmpegDecode::extractFramesAt(clip, out, QSize(80, 46), {request(20), request(21)}, 1000, results));
    QCOMPARE(results.size(), 2);
    QCOMPARE(QImage(out + QStringLiteral("/20.jpg")).size(), QSize(8, 8));
    QCOMPARE(QImage(out + QStringLiteral("/21.jpg")).size(), QSize(80, 46));
}

void TestFFmpegDecode::unmatchedRequest()
{
    FFmpegDecode::FrameRequest missing = request(30);
    // Frames are 40 ms apart, so frame 30 at 1.200 s moves to 1.213 s and lies between it and
    // frame 31 at 1.240 s. Both times are shifted so that neither can still match, and the call
    // must return false for the incomplete set.
    missing.ptsTime += 0.013;
    missing.orderTime += 0.013;
    missing.frameNumber = 999;
    Results results;
    const QString out = outputFolder(QStringLiteral("unmatched"));
    QVERIFY(!FFmpegDecode::extractFramesAt(clip, out, QSize(80, 46), {request(20), missing, request(40)}, 1000,
                                           results));
    // The frames after the missing one are still answered.
    QCOMPARE(results.size(), 2);
    QCOMPARE(results.at(0).second.frameNumber, 20);
    QCOMPARE(results.at(1).second.frameNumber, 40);
    QVERIFY(qAbs(greyOf(results.at(1).first) - 4 * 40) <= 3);

    // The decode limit ends the search early.
    results.clear();
    // With key frames 12 apart, the last one before frame 47 is 36, eleven frames earlier, so a
    // limit of 3 runs out before the frame is reached.
    QVERIFY(!FFmpegDecode::extractFramesAt(clip, outputFolder(QStringLiteral("limited")), QSize(80, 46),
                                           {request(47)}, 3, results));
    QVERIFY(results.isEmpty());
}

void TestFFmpegDecode::refusedArguments()
{
    // An empty size, an empty request list and a missing file each make the call return false, and
    // none of them may add to the results.
    Results results;
    QVERIFY(!FFmpegDecode::extractFramesAt(clip, outputFolder(QStringLiteral("zero")), QSize(0, 0), {request(1)},
                                           10, results));
    QVERIFY(!FFmpegDecode::extractFramesAt(clip, outputFolder(QStringLiteral("none")), QSize(8, 8), {}, 10, results));
    QVERIFY(!FFmpegDecode::extractFramesAt(folder.filePath(QStringLiteral("absent.mp4")),
                                           outputFolder(QStringLiteral("absent")), QSize(8, 8), {request(1)}, 10,
                                           results));
    QVERIFY(results.isEmpty());

    // -1 is a value no successful call would leave in `first`, so it shows that a refused range
    // does not touch it.
    int first = -1;
    int last = -1;
    QList<QPair<int, int>> range;
    // Start and end are equal, so the range holds no time at all and is refused, as an empty image
    // size is in the next call.
    QVERIFY(!FFmpegDecode::extractFrameRange(clip, outputFolder(QStringLiteral("empty range")), QSize(8, 8), 1000,
                                             1000, first, last, range));
    QVERIFY(!FFmpegDecode::extractFrameRange(clip, outputFolder(QStringLiteral("zero range")), QSize(0, 0), 0, 1000,
                                             first, last, range));
    QVERIFY(range.isEmpty());
    QCOMPARE(first, -1);
}

// The second half of the stream is larger and half black: an image scaled with the first
// half's size would show only its white top-left corner.
void TestFFmpegDecode::sizeChangeMidway()
{
    const QString small = folder.filePath(QStringLiteral("small.ts"));
    const QString large = folder.filePath(QStringLiteral("large.ts"));
    QVERIFY(makeLavfiMedia(small, {"-f", "lavfi", "-i", "color=c=gray:s=160x90:r=25:d=1", "-c:v", "libx264"}));
    // The offset of one second lets this part's timestamps carry on where the one-second grey part
    // ends, so the joined file has one rising timeline.
    QVERIFY(makeLavfiMedia(large, {"-f", "lavfi", "-i", "color=c=white:s=320x180:r=25:d=1", "-vf",
                                   "drawbox=x=160:y=0:w=160:h=180:color=black:t=fill", "-c:v", "libx264",
                                   "-output_ts_offset", "1"}));
    const QString joined = folder.filePath(QStringLiteral("joined.ts"));
    // Transport streams can be joined byte by byte, and copying without encoding keeps both
    // picture sizes in a single video stream.
    QVERIFY(makeLavfiMedia(joined, {"-i", "concat:" + small + "|" + large, "-c", "copy"}));

    VideoFrameInfo joinedIndex;
    VideoFrameInfoLoader loader;
    QSignalSpy finished(&loader, &VideoFrameInfoLoader::finished);
    loader.start(&joinedIndex, joined);
    QVERIFY(finished.wait(30000));
    // 1.5 s is the middle of the second, larger part, so the decoder may have met the smaller size
    // first.
    const int number = joinedIndex.findFrameIndex(1.5, VideoFrameInfo::Nearest);
    FFmpegDecode::FrameRequest wanted;
    static_cast<VideoFrameInfo::Frame&>(wanted) = joinedIndex.frameAt(number);
    wanted.frameNumber = number;

    const QString out = outputFolder(QStringLiteral("size change"));
    Results results;
    QVERIFY(FFmpegDecode::extractFramesAt(joined, out, QSize(80, 46), {wanted}, 1000, results));
    const QImage image(results.value(0).first);
    QCOMPARE(image.size(), QSize(80, 46));
    // The black half begins at x = 160 of 320, which is x = 40 in the 80-pixel image, so x = 20 is
    // white and x = 60 is black. Scaling only a 160x90 corner would make both white.
    QVERIFY(qGray(image.pixel(20, 23)) > 200);
    QVERIFY(qGray(image.pixel(60, 23)) < 50);
}

// The frames before the cut still come out; those after it are simply not found.
void TestFFmpegDecode::truncatedFile()
{
    const QString whole = folder.filePath(QStringLiteral("whole.mkv"));
    // Matroska can be read from the front without the end of the file, whereas an MP4 usually
    // keeps its index there and could not be opened once cut. Four seconds give 100 frames with a
    // key frame at least every 25.
    QVERIFY(makeLavfiMedia(whole, {"-f", "lavfi", "-i", "testsrc2=s=160x90:r=25:d=4", "-c:v", "libx264",
                                   "-g", "25"}));
    // The index is taken from the whole file, so a request for a frame behind the cut still has
    // valid times and fails only because its data is gone.
    VideoFrameInfo wholeIndex;
    VideoFrameInfoLoader loader;
    QSignalSpy finished(&loader, &VideoFrameInfoLoader::finished);
    loader.start(&wholeIndex, whole);
    QVERIFY(finished.wait(30000));
    QCOMPARE(wholeIndex.frameCount(), 100);

    QFile file(whole);
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QString cut = folder.filePath(QStringLiteral("cut.mkv"));
    QFile cutFile(cut);
    QVERIFY(cutFile.open(QIODevice::WriteOnly));
    // Keeps the first half of the bytes, which holds the early frames but not the last ones. The
    // copy is closed before decoding so that everything is on disk.
    cutFile.write(file.read(file.size() / 2));
    cutFile.close();

    // Does what request does, but from this test's own index.
    const auto requestOf = [&wholeIndex](int number) {
        FFmpegDecode::FrameRequest wanted;
        static_cast<VideoFrameInfo::Frame&>(wanted) = wholeIndex.frameAt(number);
        wanted.frameNumber = number;
        return wanted;
    };
    Results results;
    QVERIFY(FFmpegDecode::extractFramesAt(cut, outputFolder(QStringLiteral("cut")), QSize(32, 18), {requestOf(10)},
                                          1000, results));
    results.clear();
    QVERIFY(!FFmpegDecode::extractFramesAt(cut, outputFolder(QStringLiteral("cut")), QSize(32, 18),
                                           {requestOf(95)}, 1000, results));
    int first = -1;
    int last = -1;
    QList<QPair<int, int>> range;
    // A range that runs past the readable part still succeeds with the frames that were there,
    // unlike a request for one certain frame. The bounds are loose because bytes and frames do not
    // divide evenly.
    QVERIFY(FFmpegDecode::extractFrameRange(cut, outputFolder(QStringLiteral("cut range")), QSize(32, 18), 0, 4000,
                                            first, last, range));
    QVERIFY(range.size() > 10 && range.size() < 100);
}

void TestFFmpegDecode::extractFrameRange()
{
    const QString out = outputFolder(QStringLiteral("range"));
    int first = -1;
    int last = -1;
    QList<QPair<int, int>> results;
    QList<int> progress;
    // The end of the range is exclusive: frames 25 to 49, at 1000 to 1960 ms, are taken, and frame
    // 50 at exactly 2000 ms is not, which makes 25 images.
    QVERIFY(FFmpegDecode::extractFrameRange(clip, out, QSize(40, 24), 1000, 2000, first, last, results,
                                            [&progress](int count) { progress.append(count); }));
    QCOMPARE(first, 0);
    QCOMPARE(last, 24);
    QCOMPARE(results.size(), 25);
    for (int i = 0; i < 25; ++i) {
        // Images are numbered from the start of the range, not of the clip, and paired with their
        // time in milliseconds. For i = 24 that is 1000 + 40 * 24 = 1960 ms, and 24.jpg shows clip
        // frame 49 with level 196.
        QCOMPARE(results.at(i), qMakePair(i, 1000 + 40 * i));
        // The progress callback gets the running count after each image, starting at 1.
        QCOMPARE(progress.at(i), i + 1);
        const QString path = out + QLatin1Char('/') + QString::number(i) + QStringLiteral(".jpg");
        QVERIFY(qAbs(greyOf(path) - 4 * (25 + i)) <= 3);
    }
    QList<QPair<int, int>> cancelled;
    // The cancel callback says yes from the first time it is asked, so the call fails and reports
    // no image. The empty braces show that the progress callback can be left out.
    QVERIFY(!FFmpegDecode::extractFrameRange(clip, outputFolder(QStringLiteral("cancelled")), QSize(40, 24),
                                             1000, 2000, first, last, cancelled, {}, [] { return true; }));
    QVERIFY(cancelled.isEmpty());
}

void TestFFmpegDecode::subtitleStream()
{
    const QString subtitles = folder.filePath(QStringLiteral("late.srt"));
    QFile srt(subtitles);
    QVERIFY(srt.open(QIODevice::WriteOnly));
    // The first cue starts long after the one-second video has ended, so its time can only come
    // from the subtitle stream: 61 s and 500 ms are 61500.
    srt.write("1\n00:01:01,500 --> 00:01:03,000\nFirst words\n\n2\n00:01:04,000 --> 00:01:05,000\nMore\n");
    srt.close();
    const QString path = folder.filePath(QStringLiteral("with subtitles.mkv"));
    QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i", "color=c=black:s=64x36:r=5:d=1", "-i", subtitles, "-c:v",
                                  "libx264", "-c:s", "srt"}));
    int first = -1;
    QVERIFY(FFmpegDecode::openSubtitleStream(path, first));
    QCOMPARE(first, 61500);
}

void TestFFmpegDecode::noSubtitleStream()
{
    int first = -1;
    // Messages have to be announced before the call that prints them, and Qt Test also fails the
    // test if an announced one does not appear. The pattern fixes just the start of the text and
    // leaves the rest open.
    QTest::ignoreMessage(QtDebugMsg, QRegularExpression(QStringLiteral("^Has Error: line =")));
    QTest::ignoreMessage(QtDebugMsg, "Open Subtitle Context Failed!");
    QVERIFY(!FFmpegDecode::openSubtitleStream(clip, first));
    // A failed open must leave the caller's value as it was.
    QCOMPARE(first, -1);
    QVERIFY(!FFmpegDecode::openSubtitleStream(folder.filePath(QStringLiteral("absent.mkv")), first));
}

// QImage works without a GUI application, so a plain core application is enough; it also provides
// the event handling that QSignalSpy::wait needs.
QTEST_GUILESS_MAIN(TestFFmpegDecode)
#include "tst_ffmpegdecode.moc"
