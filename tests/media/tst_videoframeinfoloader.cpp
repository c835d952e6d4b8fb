/*
 * Tests how ffprobe's packet listing becomes a frame index, first with text fed straight to the
 * parser, then with whole clips read through the loader. The clips are made by ffmpeg in a
 * temporary folder, and without ffmpeg and ffprobe initTestCase() skips the whole set, the parser
 * tests included. load() starts the loader and waits for its finished signal, after which the
 * index can be queried. The expected times follow from the clip's parameters, 0.04 s apart at 25
 * frames a second, or come from a separate ffprobe call.
 */
#include "media/packetlistingparser.h"
#include "media/videoframeinfo.h"
#include "media/videoframeinfoloader.h"
#include "tests/support/lavfimedia.h"

#include <QDir>
#include <QFile>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

class TestVideoFrameInfoLoader : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void parseListing_data();
    void parseListing();
    void constantRate_data();
    void constantRate();
    void variableRate();
    void lateVideo();
    void programStream_data();
    void programStream();
    void notMedia();
    void audioOnly();
    void missingProbe();

private:
    // Loads `path` and waits for the end; the error texts land in `errors`.
    void load(VideoFrameInfo& info, const QString& path, QStringList* errors = nullptr);

    // The clips share this folder, which is deleted along with the test object.
    QTemporaryDir folder;
};

namespace {

using Times = QVector<double>;

// Packets stand in decoding order, so presentation times jump from 1.48 to 1.60 and back to 1.52.
// One packet has none, and the last repeats 1.60.
const QByteArray listing = "[PACKET]\npts_time=1.480000\ndts_time=1.400000\nflags=K_\n[/PACKET]\n"
                           "[PACKET]\npts_time=1.600000\ndts_time=1.440000\nflags=__\n[/PACKET]\n"
                           "[PACKET]\npts_time=1.520000\ndts_time=1.480000\nflags=__\n[/PACKET]\n"
                           "[PACKET]\npts_time=N/A\ndts_time=1.560000\nflags=__\n[/PACKET]\n"
                           "[PACKET]\npts_time=1.600000\ndts_time=1.560000\nflags=K_\n[/PACKET]\n";

// Collects times until frameTime() returns a negative value, the sign that the list has ended.
// Rounding to a microsecond lets differences such as 1.52 - 1.48 equal 0.04 in the exact
// comparison of the lists.
Times orderTimes(const VideoFrameInfo& info)
{
    Times times;
    for (int i = 0; info.frameTime(i) >= 0; ++i)
        times.append(qRound(info.frameTime(i) * 1e6) / 1e6);
    return times;
}

} // namespace

void TestVideoFrameInfoLoader::initTestCase()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg"), QStringLiteral("ffprobe")}))
        QSKIP("ffmpeg and ffprobe are needed");
    QVERIFY(folder.isValid());
}

void TestVideoFrameInfoLoader::parseListing_data()
{
    QTest::addColumn<QByteArray>("text");
    QTest::addColumn<int>("chunkSize");
    QTest::addColumn<int>("packets");
    QTest::addColumn<Times>("times");
    QTest::addColumn<double>("start");
    QTest::addColumn<double>("firstDts");

    // The repeated 1.6 is counted but not kept; the packet without pts is shown at the first
    // later decoding time no other packet is shown at, or at its own once nothing follows.
    const Times expected{0.0, 0.04, 0.08, 0.12};
    QTest::newRow("whole") << listing << listing.size() << 5 << expected << 1.48 << 1.4;
    // Process output arrives in pieces of any size, so a piece may end inside a tag, a key or a
    // number. One byte at a time tries each possible cut.
    QTest::newRow("a byte at a time") << listing << 1 << 5 << expected << 1.48 << 1.4;
    QByteArray windows = listing;
    windows.replace("\n", "\r\n");
    QTest::newRow("carriage returns") << windows << 7 << 5 << expected << 1.48 << 1.4;
    // The 20 bytes removed are the closing tag, the flags line and one line end. The unclosed
    // block is not counted, which leaves 4 packets. The times stay the same, since the lost packet
    // only repeated 1.6 and the one without a presentation time falls back on its own 1.56.
    QTest::newRow("cut inside the last block") << listing.left(listing.size() - 20) << 64 << 4
                                               << Times{0.0, 0.04, 0.08, 0.12} << 1.48 << 1.4;
    const QByteArray odd = "[PACKET]\npts_time=nan\ndts_time=inf\nflags=K_\n[/PACKET]\n"
                           "[PACKET]\npts_time=0.040000\ndts_time=0.000000\nflags=__\n[/PACKET]\n";
    QTest::newRow("times that are no numbers") << odd << 16 << 2 << Times{0.0, 0.04} << 0.0 << 0.0;
    const QByteArray loose = "[PACKET]\npts_time= 0.500000 \ndts_time=\t0.400000\nflags=k_\n[/PACKET]\n";
    QTest::newRow("lower-case key flag, blanks around times") << loose << 8 << 1 << Times{0.0} << 0.5 << 0.4;
    // Thirty bytes end before the first closing tag, so nothing is added and the start time is
    // still the -1 set by the test.
    QTest::newRow("cut before the first close") << listing.left(30) << 64 << 0 << Times{} << -1.0 << 0.0;
}

void TestVideoFrameInfoLoader::parseListing()
{
    QFETCH(QByteArray, text);
    QFETCH(int, chunkSize);
    QFETCH(int, packets);
    QFETCH(Times, times);
    QFETCH(double, start);
    QFETCH(double, firstDts);

    VideoFrameInfo info;
    // With -1 as the start time the parser puts in the first shown time, 1.48 for the full
    // listing, and the order times count from there.
    info.setStartTimeAndDuration(-1, 10);
    PacketListingParser parser(info);
    for (int i = 0; i < text.size(); i += chunkSize)
        parser.feed(text.mid(i, chunkSize));
    // Has to follow the last feed(): a packet without a presentation time may be waiting for a
    // later decoding time, and only now is it known that none comes.
    parser.finish();
    QCOMPARE(parser.packetCount(), packets);
    QCOMPARE(orderTimes(info), times);
    QCOMPARE(info.startTime(), start);
    if (packets > 0) {
        QCOMPARE(info.frameAt(0).keyFrame, true);
        QCOMPARE(info.frameAt(0).dtsTime, firstDts);
    }
}

// wait() sees only signals sent after it is called, so the loader has to report its end from the
// event loop even if no process could be started, as in missingProbe(). The index has to signal
// frameInfoLoaded exactly once, on failure as well.
void TestVideoFrameInfoLoader::load(VideoFrameInfo& info, const QString& path, QStringList* errors)
{
    VideoFrameInfoLoader loader;
    QSignalSpy loaded(&info, &VideoFrameInfo::frameInfoLoaded);
    QSignalSpy finished(&loader, &VideoFrameInfoLoader::finished);
    QSignalSpy errorSpy(&loader, &VideoFrameInfoLoader::error);
    loader.start(&info, path);
    QVERIFY(finished.wait(30000));
    QCOMPARE(loaded.count(), 1);
    if (errors) {
        for (const QList<QVariant>& arguments : errorSpy)
            errors->append(arguments.at(0).toString());
    }
}

void TestVideoFrameInfoLoader::constantRate_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QStringList>("output");

    // A key frame every 25 frames puts one at 0 and one at 1 second. The two B-frames in a row
    // make the decoding order differ from the shown order.
    const QStringList h264{"-c:v", "libx264", "-g", "25", "-bf", "2"};
    // Blanks, quotes, brackets and a comma in the name show whether the path reaches ffprobe
    // unchanged.
    QTest::newRow("mp4 with reordered frames") << "-clip 'one' [a],b.mp4" << h264;
    QTest::newRow("transport stream, late start") << "clip.ts" << h264 + QStringList{"-output_ts_offset", "1.4"};
}

void TestVideoFrameInfoLoader::constantRate()
{
    QFETCH(QString, name);
    QFETCH(QStringList, output);

    const QString path = folder.filePath(name);
    QVERIFY(makeLavfiMedia(path, QStringList{"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=2"}
                                     + output));
    VideoFrameInfo info;
    load(info, path);
    QCOMPARE(info.videoFile(), path);
    QCOMPARE(info.frameCount(), 50);
    QVERIFY(qAbs(info.duration() - 2) < 0.1);
    QCOMPARE(info.frameTime(0), 0.0);
    for (int i = 0; i < 50; ++i)
        QVERIFY2(qAbs(info.frameTime(i) - i * 0.04) < 0.002, qPrintable(QString::number(i)));
    QCOMPARE(info.frameTime(50), -1.0);
    // Frame 25 lies at 1.0. A time 10 ms later is still nearest to it, but at or after moves to
    // 26, and asking before 1.0 itself gives 24.
    QCOMPARE(info.findFrameIndex(1.01, VideoFrameInfo::Nearest), 25);
    QCOMPARE(info.findFrameIndex(1.01, VideoFrameInfo::AtOrAfter), 26);
    QCOMPARE(info.findFrameIndex(1.0, VideoFrameInfo::Before), 24);
    QVERIFY(qAbs(info.nextKeyFrameTime(0.5) - 1.0) < 0.002);
    QCOMPARE(info.previousKeyFrameTime(0.5), 0.0);
}

void TestVideoFrameInfoLoader::variableRate()
{
    // 25 frames a second for one second, then 12.5 a second.
    const QString path = folder.filePath(QStringLiteral("variable.mkv"));
    // For N below 25 the filter leaves the time at N / 25; after that it is (2N - 25) / 25. Frame
    // 25 gets 1.0, frame 26 gets 27 / 25 = 1.08 and frame 49 gets 73 / 25 = 2.92. The vfr mode
    // keeps these gaps instead of filling them with repeated frames.
    QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i", "testsrc2=size=160x90:rate=25:duration=2",
                                  "-vf", "setpts='if(lt(N,25),N,2*N-25)/(25*TB)'", "-fps_mode", "vfr",
                                  "-c:v", "libx264", "-bf", "0"}));
    VideoFrameInfo info;
    load(info, path);
    QCOMPARE(info.frameCount(), 50);
    QCOMPARE(info.frameTime(24), 0.96);
    QCOMPARE(info.frameTime(25), 1.0);
    QCOMPARE(info.frameTime(26), 1.08);
    QCOMPARE(info.frameTime(49), 2.92);
    QCOMPARE(info.findFrameIndex(1.04, VideoFrameInfo::Nearest), 25);
    // 1.05 is 50 ms past frame 25 and 30 ms before frame 26.
    QCOMPARE(info.findFrameIndex(1.05, VideoFrameInfo::Nearest), 26);
    QCOMPARE(info.findFrameIndex(1.02, VideoFrameInfo::AtOrAfter), 26);
    QCOMPARE(info.nextFrameTime(1.0), 1.08);
    QCOMPARE(info.previousFrameTime(1.0), 0.96);
}

// The sound starts at the container's 0, the pictures later: frame times count from the
// container's start, as the player's position does.
void TestVideoFrameInfoLoader::lateVideo()
{
    const QString path = folder.filePath(QStringLiteral("late.ts"));
    // The offset applies to the input named after it, the pictures. They run from 0.61 to 2.61,
    // where the sound ends too.
    QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i", "sine=duration=2.61", "-itsoffset", "0.61", "-f", "lavfi",
                                  "-i", "testsrc2=size=160x90:rate=25:duration=2", "-map", "0:a", "-map", "1:v",
                                  "-c:v", "libx264", "-g", "25", "-bf", "2", "-c:a", "mp2"}));
    // Asks ffprobe for a single time and keeps the first line, as more than one may be printed.
    // Text that is not a number turns into 0.
    const auto probed = [&path](const char* entry) {
        return Common::runProcess(Common::toolPath(QStringLiteral("ffprobe")),
                                  {"-v", "error", "-select_streams", "v:0", "-show_entries", entry, "-of", "csv=p=0",
                                   path},
                                  30000)
            .trimmed()
            .section(QLatin1Char('\n'), 0, 0)
            .toDouble();
    };
    const double videoStart = probed("stream=start_time");
    const double containerStart = probed("format=start_time");
    // Makes sure the clip really has late pictures; without the gap the checks below would prove
    // little.
    QVERIFY(videoStart - containerStart > 0.6);

    VideoFrameInfo info;
    load(info, path);
    QCOMPARE(info.frameCount(), 50);
    QCOMPARE(info.startTime(), videoStart);
    for (int i = 0; i < 50; ++i)
        QVERIFY2(qAbs(info.frameTime(i) - i * 0.04) < 1e-4, qPrintable(QString::number(i)));
    // From a key frame's decoding, two frames ahead, to the last frame before the next one.
    QVERIFY(qAbs(info.keyFrameReach() - 26 * 0.04) < 1e-4);
}

void TestVideoFrameInfoLoader::programStream_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("format");

    QTest::newRow("dvd") << "clip.vob" << "vob";
    QTest::newRow("mpeg program stream") << "clip.mpg" << "mpeg";
}

// Many I and P packets of a program stream carry no presentation time; each still gets the
// time and the key flag of the frame it decodes to.
void TestVideoFrameInfoLoader::programStream()
{
    QFETCH(QString, name);
    QFETCH(QString, format);

    const QString path = folder.filePath(name);
    QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i", "testsrc2=size=320x240:rate=25:duration=4", "-c:v",
                                  "mpeg2video", "-bf", "2", "-g", "12", "-f", format}));
    // Starts at a value other than 0, so a run that never sets the code fails the comparison.
    int code = -1;
    const QString frames = Common::runProcess(
        Common::toolPath(QStringLiteral("ffprobe")),
        {"-v", "error", "-select_streams", "v:0", "-show_entries", "frame=key_frame,best_effort_timestamp_time",
         "-of", "compact=p=0", path},
        30000, &code);
    QCOMPARE(code, 0);
    QVector<QPair<double, bool>> decoded;
    for (const QString& line : frames.split(QLatin1Char('\n'))) {
        if (!line.startsWith(QLatin1String("key_frame=")))
            continue;
        // A line looks like key_frame=1|best_effort_timestamp_time=0.54. The time is what follows
        // the equals sign, and text such as N/A leaves known at false.
        const QStringList fields = line.split(QLatin1Char('|'));
        bool known = false;
        double time = fields.at(1).section(QLatin1Char('='), 1).toDouble(&known);
        // The decoder cannot time a last reference frame either: it comes a frame after the one before.
        if (!known && !decoded.isEmpty())
            time = decoded.last().first + 0.04;
        decoded.append({time, fields.at(0).endsWith('1')});
    }
    QCOMPARE(decoded.size(), 100);

    VideoFrameInfo info;
    load(info, path);
    QCOMPARE(info.frameCount(), 100);
    QCOMPARE(info.frameTime(100), -1.0);
    for (int i = 0; i < decoded.size(); ++i) {
        const QString frame = QString::number(i);
        // Index times count from startTime() while the decoder's times are absolute, so the start
        // is added back. The stored ptsTime is absolute already and is compared directly.
        QVERIFY2(qAbs(info.frameTime(i) + info.startTime() - decoded.at(i).first) < 1e-4, qPrintable(frame));
        QVERIFY2(qAbs(info.frameAt(i).ptsTime - decoded.at(i).first) < 1e-4, qPrintable(frame));
        QVERIFY2(info.frameAt(i).keyFrame == decoded.at(i).second, qPrintable(frame));
    }
}

// A file ffprobe cannot read gives exactly one error. load() checks along the way that the
// finished and loaded signals come all the same, so a caller waiting for them is not left hanging.
void TestVideoFrameInfoLoader::notMedia()
{
    const QString path = folder.filePath(QStringLiteral("notes.mp4"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("this is not a video\n");
    file.close();

    VideoFrameInfo info;
    QStringList errors;
    load(info, path, &errors);
    QCOMPARE(errors, QStringList{QStringLiteral("File couldn't be opened")});
    QVERIFY(!info.hasFrames());
}

// A file without video has a duration but no frames, and no error.
void TestVideoFrameInfoLoader::audioOnly()
{
    const QString path = folder.filePath(QStringLiteral("tone.m4a"));
    QVERIFY(makeLavfiMedia(path, {"-f", "lavfi", "-i", "sine=duration=1"}));
    VideoFrameInfo info;
    QStringList errors;
    load(info, path, &errors);
    QVERIFY(errors.isEmpty());
    QVERIFY(!info.hasFrames());
    QCOMPARE(info.frameCount(), 0);
    QVERIFY(info.duration() > 0.9);
}

void TestVideoFrameInfoLoader::missingProbe()
{
    const QByteArray originalPath = qgetenv("PATH");
    // The PATH names a folder that does not exist, so ffprobe can only be found in some other
    // place toolPath() looks. The old value goes back before QSKIP or a comparison can leave the
    // method.
    qputenv("PATH", QFile::encodeName(folder.filePath(QStringLiteral("no tools here"))));
    const bool absent = Common::toolPath(QStringLiteral("ffprobe")).isEmpty();
    VideoFrameInfo info;
    QStringList errors;
    if (absent)
        load(info, folder.filePath(QStringLiteral("any.mp4")), &errors);
    qputenv("PATH", originalPath);
    if (!absent)
        QSKIP("an ffprobe lies beside the test program");
    QCOMPARE(errors, QStringList{QStringLiteral("File couldn't be opened")});
}

QTEST_GUILESS_MAIN(TestVideoFrameInfoLoader)
#include "tst_videoframeinfoloader.moc"
