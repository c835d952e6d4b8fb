// The picture fingerprints and audio probing of one cut for subtitle tracking, over pictures
// built by the test and videos ffmpeg makes from them.

#include "media/submatchvideoinfo.h"
#include "tests/support/lavfimedia.h"

#include <QFile>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtTest>

#include <functional>

namespace {

using Picture = QByteArray;

// Builds 64x64 grey pixels, one byte each, row after row. A value of 255 may turn negative as a
// char, but its bits are kept and are read back as uchar.
Picture picture(const std::function<int(int x, int y)>& value)
{
    Picture pixels(64 * 64, '\0');
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            pixels[y * 64 + x] = char(value(x, y));
    return pixels;
}

// One test picture with the hash it must give. Both the direct hashing test and the video test use
// this list, so the two paths are held to the same numbers.
struct Pattern {
    const char* name;
    Picture pixels;
    quint64 hash;
};

// The last three hashes were worked out apart from this code, with the transform's formulas.
QVector<Pattern> patterns()
{
    // The left and top halves are the same picture with x and y swapped. The hash shows it: 0x23
    // has bits 0, 1 and 5, and the top half has bits 0, 8 and 40, each index times eight. A swap
    // of rows and columns in the transform would therefore be noticed here, but not with the
    // checker or the square, which are symmetric. The ramp runs from 252 down to 252 - (3 * 63 +
    // 63) = 0 and so never leaves the range of a byte.
    return {
        {"all 0", picture([](int, int) { return 0; }), 0},
        {"one value", picture([](int, int) { return 77; }), 1},
        {"left half", picture([](int x, int) { return x < 32 ? 255 : 0; }), 0x23},
        {"right half", picture([](int x, int) { return x < 32 ? 0 : 255; }), 0x89},
        {"top half", picture([](int, int y) { return y < 32 ? 255 : 0; }),
         (quint64(1) << 0) | (quint64(1) << 8) | (quint64(1) << 40)},
        {"falling ramp", picture([](int x, int y) { return 252 - (3 * x + y); }), 0x10b},
        {"checker", picture([](int x, int y) { return (x / 8 + y / 8) % 2 ? 255 : 0; }),
         0x55ff55ff55ff55ffULL},
        {"square", picture([](int x, int y) { return x >= 16 && x < 48 && y >= 16 && y < 48 ? 200 : 30; }),
         0x41000000040041ULL},
    };
}

} // namespace

// The slots run in the order declared, each with its own records but with a common directory of
// generated videos. That order matters for copiesKeepTheirFields(), which uses a video made by
// prepareAudio().
class TestSubMatchVideoInfo : public QObject {
    Q_OBJECT

private slots:
    void pictureHash_data();
    void pictureHash();
    void distanceCountsDifferingBits();
    void losslessVideoGivesThePatternsHashes();
    void frameRateAndCount_data();
    void frameRateAndCount();
    void threadedDecoderGivesTheSameHashes();
    void stopKeepsTheFramesHashedSoFar();
    void emptyOrUnreadableVideo();
    void prepareAudio();
    void copiesKeepTheirFields();

private:
    QString clip(const QString& name, const QStringList& arguments);
    QTemporaryDir m_dir;
};

QString TestSubMatchVideoInfo::clip(const QString& name, const QStringList& arguments)
{
    const QString path = m_dir.filePath(name);
    // An existing file of that name is returned whatever the arguments are, so a name may stand
    // for one content only. Empty means that ffmpeg failed.
    return QFileInfo::exists(path) || makeLavfiMedia(path, arguments) ? path : QString();
}

void TestSubMatchVideoInfo::pictureHash_data()
{
    QTest::addColumn<Picture>("pixels");
    QTest::addColumn<quint64>("hash");
    for (const Pattern& pattern : patterns())
        QTest::newRow(pattern.name) << pattern.pixels << pattern.hash;
}

void TestSubMatchVideoInfo::pictureHash()
{
    QFETCH(Picture, pixels);
    QFETCH(quint64, hash);
    // pictureHash() gets no size, only the pointer, so the buffer has to hold the full 64 * 64 =
    // 4096 bytes.
    QCOMPARE(SubMatchVideoInfo::pictureHash(reinterpret_cast<const uchar*>(pixels.constData())), hash);
}

void TestSubMatchVideoInfo::distanceCountsDifferingBits()
{
    // 0x1F has five bits set, so it is 5 away from 0.
    QCOMPARE(SubMatchVideoInfo::distance(0x1F, 0), 5);
    QCOMPARE(SubMatchVideoInfo::distance(~quint64(0), 0), 64);
    QCOMPARE(SubMatchVideoInfo::distance(0x55, 0x55), 0);
}

void TestSubMatchVideoInfo::losslessVideoGivesThePatternsHashes()
{
    QByteArray frames;
    QVector<quint64> expected;
    for (const Pattern& pattern : patterns()) {
        // Raw video has no header: the frames simply follow each other, 4096 bytes each, and the
        // order has to be that of the expected hashes.
        frames += pattern.pixels;
        expected << pattern.hash;
    }
    const QString raw = m_dir.filePath(QStringLiteral("patterns.gray"));
    QFile rawFile(raw);
    QVERIFY(rawFile.open(QIODevice::WriteOnly) && rawFile.write(frames) == frames.size());
    // Closed before ffmpeg reads it, so that buffered bytes are on disk.
    rawFile.close();
    // The size and pixel format tell ffmpeg where each raw frame ends. FFV1 in gray keeps every
    // byte; a lossy codec or another pixel format could change the values and with them the
    // hashes.
    const QString path = clip(QStringLiteral("patterns.mkv"), {"-f", "rawvideo", "-pix_fmt", "gray", "-s", "64x64",
                                                               "-r", "25", "-i", raw, "-c:v", "ffv1", "-pix_fmt", "gray"});
    QVERIFY(!path.isEmpty());
    SubMatchVideoInfo info(path);
    const std::atomic<int> running{0};
    info.computeFingerprints(running);
    QCOMPARE(info.fingerprints(), expected);
    QCOMPARE(info.processedFrames(), expected.size());
}

void TestSubMatchVideoInfo::frameRateAndCount_data()
{
    QTest::addColumn<QString>("rate");
    QTest::addColumn<QString>("container");
    QTest::addColumn<int>("frameRate");
    QTest::addColumn<int>("frameCount");
    QTest::addColumn<qint64>("msOfFrame1800");
    // The last column follows from the exact rate: 1800 * 1001 / 30000 s = 60060 ms. With the
    // truncated 29 it would be about 62069 ms, so this tells whether frameToMs() uses the fraction
    // although frameRate() reports whole numbers.
    QTest::newRow("29.97 in MP4") << "30000/1001" << "mp4" << 29 << 60 << qint64(60060);
    QTest::newRow("23.976 in MP4") << "24000/1001" << "mp4" << 23 << 48 << qint64(75075);
    QTest::newRow("25 in MP4") << "25" << "mp4" << 25 << 50 << qint64(72000);
    // Matroska stores no frame count.
    QTest::newRow("25 in Matroska") << "25" << "mkv" << 25 << 0 << qint64(72000);
}

void TestSubMatchVideoInfo::frameRateAndCount()
{
    QFETCH(QString, rate);
    QFETCH(QString, container);
    QFETCH(int, frameRate);
    QFETCH(int, frameCount);
    QFETCH(qint64, msOfFrame1800);
    // The slash of a rate such as 30000/1001 would be taken for a directory in the file name. The
    // replacement works on a copy, as the rate itself is still needed for the ffmpeg source.
    const QString path = clip(QStringLiteral("rate%1.%2").arg(QString(rate).replace('/', '_'), container),
                              {"-f", "lavfi", "-i", QStringLiteral("testsrc2=s=96x64:r=%1:d=2").arg(rate),
                               "-c:v", "mpeg4"});
    QVERIFY(!path.isEmpty());
    SubMatchVideoInfo info(path);
    info.computeFingerprints(std::atomic<int>{0});
    QCOMPARE(info.frameRate(), frameRate);
    QCOMPARE(info.frameCount(), frameCount);
    QCOMPARE(info.frameToMs(1800), msOfFrame1800);
    // Hashed all the same when the container stores no count.
    QVERIFY(info.fingerprints().size() >= 47);
    // The progress counter has to agree with the number of hashes even where frameCount() is 0.
    QCOMPARE(info.processedFrames(), info.fingerprints().size());
}

void TestSubMatchVideoInfo::threadedDecoderGivesTheSameHashes()
{
    // With B-frames the decoding order differs from the display order, and the decoder holds
    // frames back. The hashes must come out in the same order with one thread as with the default
    // threading.
    const QString path = clip(QStringLiteral("h264.mp4"), {"-f", "lavfi", "-i", "testsrc2=s=320x240:r=25:d=4",
                                                           "-c:v", "libx264", "-g", "50", "-bf", "2"});
    QVERIFY(!path.isEmpty());
    SubMatchVideoInfo single(path);
    single.setDecoderThreads(1);
    single.computeFingerprints(std::atomic<int>{0});
    SubMatchVideoInfo threaded(path);
    threaded.computeFingerprints(std::atomic<int>{0});
    // 4 seconds at 25 frames a second. The count falls short if the frames still held in the
    // decoder at the end are not fetched.
    QCOMPARE(single.fingerprints().size(), 100);
    QCOMPARE(threaded.fingerprints(), single.fingerprints());
}

void TestSubMatchVideoInfo::stopKeepsTheFramesHashedSoFar()
{
    // 120 seconds give 3000 frames, enough for the stop to arrive while hashing is still going on.
    const QString path = clip(QStringLiteral("long.mkv"), {"-f", "lavfi", "-i", "testsrc2=s=640x360:r=25:d=120",
                                                           "-c:v", "mpeg4", "-q:v", "10"});
    QVERIFY(!path.isEmpty());
    SubMatchVideoInfo info(path);
    std::atomic<int> state{0};
    // The worker gets pointers, so this thread sees its progress in info and can stop it through
    // state. Both have to outlive the job; result() below waits for it.
    QFuture<QString> job = QtConcurrent::run(calcuteVideoFrameFingerprint, &info, &state);
    QTRY_VERIFY(info.processedFrames() > 10);
    // -1 asks for the stop. The job still answers "success" and sets the state to 1, as after a
    // full run, so only the number of hashes shows that it was cut short.
    state = -1;
    QCOMPARE(job.result(), QStringLiteral("success"));
    QCOMPARE(state.load(), 1);
    QVERIFY(info.fingerprints().size() >= 10);
    QVERIFY(info.fingerprints().size() < 3000);
    QCOMPARE(info.fingerprints().size(), info.processedFrames());
}

void TestSubMatchVideoInfo::emptyOrUnreadableVideo()
{
    SubMatchVideoInfo empty;
    std::atomic<int> state{0};
    // A record without a video path counts as finished: the state still becomes 1 and there are
    // just no hashes.
    QCOMPARE(calcuteVideoFrameFingerprint(&empty, &state), QStringLiteral("success"));
    QCOMPARE(state.load(), 1);
    QVERIFY(empty.fingerprints().isEmpty());

    const QString notMedia = m_dir.filePath(QStringLiteral("notes.txt"));
    QFile file(notMedia);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("not a video");
    file.close();
    SubMatchVideoInfo unreadable(notMedia);
    // Has to be announced before the call that logs it, and the text must match exactly, with its
    // line break; an announced message that never comes fails the test.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(QStringLiteral("Could not open source file %1\n").arg(notMedia)));
    unreadable.computeFingerprints(std::atomic<int>{0});
    QVERIFY(unreadable.fingerprints().isEmpty());
    QCOMPARE(unreadable.prepareAudio(), -1);
}

void TestSubMatchVideoInfo::prepareAudio()
{
    const QString withSound = clip(QStringLiteral("sound.mkv"),
                                   {"-f", "lavfi", "-i", "testsrc2=s=96x64:r=25:d=1", "-f", "lavfi", "-i",
                                    "sine=d=1:sample_rate=48000", "-c:v", "mpeg4", "-c:a", "flac"});
    QVERIFY(!withSound.isEmpty());
    SubMatchVideoInfo info(withSound);
    // No file is ever made at this path, so the 2 from the later calls says only that the audio
    // was asked for before, not that it has been extracted.
    info.setAudioPath(m_dir.filePath(QStringLiteral("never-extracted.wav")));
    QCOMPARE(info.prepareAudio(), 1);
    QCOMPARE(info.sampleRate(), 48000);
    QCOMPARE(info.prepareAudio(), 2);
    QCOMPARE(info.prepareAudio(), 2);

    const QString silent = clip(QStringLiteral("silent.mkv"), {"-f", "lavfi", "-i", "testsrc2=s=96x64:r=25:d=1",
                                                               "-c:v", "mpeg4"});
    SubMatchVideoInfo noSound(silent);
    // Without a sound stream the answer stays -1 on every call and the state stays at 0, never
    // moving on as it does for a video with sound.
    QCOMPARE(noSound.prepareAudio(), -1);
    QCOMPARE(noSound.prepareAudio(), -1);
    QCOMPARE(noSound.audioState(), 0);
    QCOMPARE(SubMatchVideoInfo().prepareAudio(), -1);
}

// The worker gets copies of the dialog's records, audio state and rate included.
void TestSubMatchVideoInfo::copiesKeepTheirFields()
{
    // No arguments are needed because prepareAudio() ran before and left this file in the
    // directory.
    const QString withSound = clip(QStringLiteral("sound.mkv"), {});
    SubMatchVideoInfo info(withSound);
    info.setProjectPath(QStringLiteral("/tmp/project.zvuml"));
    QCOMPARE(info.prepareAudio(), 1);
    SubMatchVideoInfo copy(info);
    SubMatchVideoInfo assigned;
    // Kept apart from the declaration so that the assignment operator is used and not the copy
    // constructor. As it assigns from the copy, a field lost in either way shows up in the loop.
    assigned = copy;
    for (const SubMatchVideoInfo* record : {&copy, &assigned}) {
        QCOMPARE(record->videoPath(), withSound);
        QCOMPARE(record->projectPath(), QStringLiteral("/tmp/project.zvuml"));
        QCOMPARE(record->audioState(), 1);
        QCOMPARE(record->sampleRate(), 48000);
    }
}

QTEST_GUILESS_MAIN(TestSubMatchVideoInfo)
#include "tst_submatchvideoinfo.moc"
