/*
 * Runs the PGS encoder on small synthetic frames and reads the resulting ".sup" file back as
 * segments. Frames reach the encoder through a callback: feedFrame() serves them one by one from a
 * FrameSource and logs each request, while encodeRuns() renders one picture for each run of equal
 * frames, on several threads. Frames are mostly described by strings with one letter a frame, so
 * the expected times can be counted off the string. All output goes to one temporary folder shared
 * by the tests, so each file needs a name of its own.
 */
#include "formats/pgsencoder.h"
#include "tests/support/pgssegments.h"

#include <QImage>
#include <QPainter>
#include <QTemporaryDir>
#include <QtTest>

#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <vector>

namespace {

using namespace PgsSegments;
using Rect = PgsWriter::Rect;

// What the encoder asked for, and the frames it gets.
struct FrameSource {
    std::function<QImage(int frame)> frame;
    // No frame has this number, so by default no request fails.
    int failAt = INT_MIN;
    QList<int> frames;
    QList<bool> firsts;
    // Stays false once a single call has come with the wrong second context.
    bool contextsPassed = true;
};

// Only its address matters: feedFrame() compares it to see that the pointer came through
// unchanged.
int secondContext = 0;

// Returns 0 for a frame delivered and 1 for a failure. The request is logged before the failure
// check, so the failing frame counts as well: with failAt 3 and a start at 0, four calls are
// logged. The source's image must be at least width x height, as that much is copied from it.
int feedFrame(quint8* buffer, void* context1, void* context2, int width, int height, int frame,
              bool first)
{
    auto* source = static_cast<FrameSource*>(context1);
    source->contextsPassed = source->contextsPassed && context2 == &secondContext;
    source->frames.append(frame);
    source->firsts.append(first);
    if (frame == source->failAt)
        return 1;
    const QImage image = source->frame(frame).convertToFormat(QImage::Format_ARGB32);
    // The buffer's rows are packed at four bytes per pixel. Copying by scan line keeps this
    // independent of the image's own row length.
    for (int y = 0; y < height; ++y)
        std::memcpy(buffer + qint64(y) * width * 4, image.constScanLine(y), size_t(width) * 4);
    return 0;
}

QImage frameWith(int width, int height, const QList<QRect>& rects, QColor colour = Qt::white)
{
    QImage image(width, height, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    for (const QRect& rect : rects) {
        // bottom() and right() of a QRect are inclusive: QRect(8, 4, 8, 8) covers x 8 to 15 and y
        // 4 to 11.
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                image.setPixelColor(x, y, colour);
        }
    }
    return image;
}

// countFrames is the distance to the last frame, not the number of frames: 5 and 10 ask for frames
// 5 to 15, which is eleven. Callers with a string of kinds therefore pass its size minus one.
int encode(FrameSource& source, const QString& path, int initFrame, int countFrames,
           int width = 32, int height = 16)
{
    return PgsEncoder::encode(path, 25, 1, initFrame, countFrames, width, height, &source,
                              &secondContext, &feedFrame);
}

// The frames of the event tables: '.' transparent, 'a' a white block, 'n' the same block with
// colour bytes in its transparent pixels, 'b' the block in another colour.
QImage frameOfKind(QChar kind)
{
    const QRect block(8, 4, 8, 8);
    switch (kind.toLatin1()) {
    case 'a':
        return frameWith(32, 16, {block});
    case 'b':
        return frameWith(32, 16, {block}, Qt::yellow);
    case 'n': {
        QImage image = frameWith(32, 16, {block});
        // Alpha stays 0 in both corners, outside the block, so the frame looks just like 'a'
        // although its bytes differ.
        image.setPixelColor(0, 0, QColor(200, 10, 10, 0));
        image.setPixelColor(31, 15, QColor(1, 2, 3, 0));
        return image;
    }
    }
    return frameWith(32, 16, {});
}

// `kinds` in runs starting at each letter after a '|' (and at the first).
struct Runs {
    // "a|nn|a" gives kinds "anna" and starts 0, 1, 3. The start is taken before the run's letters
    // are appended, so it is the index of its first frame.
    explicit Runs(const QString& marked)
    {
        for (const QString& run : marked.split(QLatin1Char('|'))) {
            starts << kinds.size();
            kinds += run;
        }
    }
    QString kinds;
    QVector<int> starts;
};

// The letters within one run must look alike, because only the first of them is drawn for the
// whole run. renderers counts how often a renderer is made; it is atomic so that the factory may
// be called from several threads. With failAt -1 no run fails.
int encodeRuns(const Runs& runs, const QString& path, int threads, std::atomic<int>& renderers,
               const std::function<bool(int)>& proceed, int failAt = -1)
{
    const auto makeRenderer = [&runs, &renderers, failAt]() -> PgsEncoder::RunRenderer {
        ++renderers;
        return [&runs, failAt](quint8* buffer, int run) {
            if (run == failAt)
                return 1;
            const QImage image = frameOfKind(runs.kinds.at(runs.starts.at(run)))
                                     .convertToFormat(QImage::Format_ARGB32);
            // One copy is enough here: a row of 32 ARGB32 pixels is 128 bytes with no padding, and
            // every picture is 32 x 16 like the size given to the encoder.
            std::memcpy(buffer, image.constBits(), size_t(image.sizeInBytes()));
            return 0;
        };
    };
    return PgsEncoder::encodeRuns(path, 25, 1, 0, runs.kinds.size() - 1, 32, 16, runs.starts,
                                  threads, makeRenderer, proceed);
}

// A file that cannot be opened gives the same empty array as an empty file, so check the encoder's
// result before comparing.
QByteArray bytesOf(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// One string for each PCS segment: its time in ticks of 90 kHz, then the composition state in hex.
// At 25 fps a frame lasts 3600 ticks. State 80 starts an epoch, 40 is an acquisition point within
// one, and 00 is a normal composition, which here marks the end of a display.
QStringList compositions(const QString& path)
{
    QStringList lines;
    for (const Segment& pcs : ofType(parseFile(path), Pcs))
        lines.append(QStringLiteral("%1 s%2").arg(pcs.pts).arg(quint8(pcs.payload.at(7)), 2, 16,
                                                                   QLatin1Char('0')));
    return lines;
}

} // namespace

// QtTest needs the metatype to carry these types, and QVector<Rect>, through data columns and
// QFETCH.
Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(QtMsgType)

class TestPgsEncoder : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void failures_data();
    void failures();
    void failedRunKeepsAnEarlierFile();
    void framesAskedAndOneEvent();
    void transparentRunGivesAnEmptyFile();
    void events_data();
    void events();
    void runsMatchFrames_data();
    void runsMatchFrames();
    void runsStopOrFail_data();
    void runsStopOrFail();
    void objects_data();
    void objects();
    void cropWithoutContent();

private:
    // Created with the test object and removed with it, so files stay for the whole run, across
    // all tests.
    QTemporaryDir m_dir;
};

// QtTest runs this first and skips all other tests if it fails, so they may rely on the folder.
void TestPgsEncoder::initTestCase()
{
    QVERIFY(m_dir.isValid());
}

void TestPgsEncoder::failures_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("file");
    QTest::addColumn<int>("failAt");
    QTest::addColumn<int>("result");
    QTest::addColumn<QtMsgType>("type");
    QTest::addColumn<QString>("message");
    QTest::addColumn<int>("calls");

    QTest::newRow("too narrow") << 7 << 100 << 5 << "a.sup" << INT_MIN << 1 << QtCriticalMsg
                                << "Error: Video dimensions below 8x8 (7x100)." << 0;
    QTest::newRow("too low") << 100 << 4 << 5 << "b.sup" << INT_MIN << 1 << QtCriticalMsg
                             << "Error: Video dimensions below 8x8 (100x4)." << 0;
    // Nothing to encode is not a failure: the result is 0 with a warning, yet no file appears.
    QTest::newRow("no frames") << 32 << 16 << 0 << "c.sup" << INT_MIN << 0 << QtWarningMsg
                               << "No frames found." << 0;
    QTest::newRow("negative count") << 32 << 16 << -3 << "d.sup" << INT_MIN << 0 << QtWarningMsg
                                    << "No frames found." << 0;
    // The folder "missing" does not exist. The reason in the message comes from the system, so the
    // row gives a pattern, marked by the leading '^'.
    QTest::newRow("unopenable output")
        << 32 << 16 << 5 << "missing/e.sup" << INT_MIN << 1 << QtCriticalMsg
        << "^Error opening output SUP/PGS file: .+" << 0;
    QTest::newRow("frame not given") << 32 << 16 << 10 << "f.sup" << 3 << 1 << QtCriticalMsg
                                     << "Error reading frame." << 4;
}

void TestPgsEncoder::failures()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, count);
    QFETCH(QString, file);
    QFETCH(int, failAt);
    QFETCH(int, result);
    QFETCH(QtMsgType, type);
    QFETCH(QString, message);
    QFETCH(int, calls);

    // An announced message that never arrives fails the test too, so this checks the wording as
    // well as keeping the log quiet.
    if (message.startsWith('^'))
        QTest::ignoreMessage(type, QRegularExpression(message));
    else
        QTest::ignoreMessage(type, message.toUtf8().constData());
    FrameSource source;
    source.frame = [](int) { return frameWith(32, 16, {QRect(1, 1, 4, 4)}); };
    source.failAt = failAt;
    const QString path = m_dir.filePath(file);
    QCOMPARE(PgsEncoder::encode(path, 25, 1, 0, count, width, height, &source, &secondContext,
                                &feedFrame),
             result);
    QCOMPARE(source.frames.size(), calls);
    // Holds also for the row that fails at frame 3, after three frames were delivered: no partial
    // file may stay behind.
    QVERIFY(!QFile::exists(path));
}

void TestPgsEncoder::failedRunKeepsAnEarlierFile()
{
    const QString path = m_dir.filePath("earlier.sup");
    {
        // The inner scope closes the file, so its contents are on disk before the encoder gets the
        // same path.
        QFile earlier(path);
        QVERIFY(earlier.open(QIODevice::WriteOnly));
        earlier.write("earlier export");
    }
    QTest::ignoreMessage(QtCriticalMsg, "Error reading frame.");
    FrameSource source;
    source.frame = [](int) { return frameWith(32, 16, {QRect(1, 1, 4, 4)}); };
    // Frames 0 and 1 are delivered first, so the run breaks off in the middle of an event.
    source.failAt = 2;
    QCOMPARE(encode(source, path, 0, 5), 1);
    QFile file(path);
    QVERIFY(file.open(QIODevice::ReadOnly));
    QCOMPARE(file.readAll(), QByteArray("earlier export"));
}

void TestPgsEncoder::framesAskedAndOneEvent()
{
    FrameSource source;
    source.frame = [](int) { return frameWith(32, 16, {QRect(8, 4, 8, 8)}); };
    const QString path = m_dir.filePath("one-event.sup");
    QCOMPARE(encode(source, path, 5, 10), 0);

    QCOMPARE(source.frames, (QList<int>{5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15}));
    // The flag must come exactly once, with the first request, even though the run starts at frame
    // 5 and not 0.
    QCOMPARE(source.firsts.count(true), 1);
    QVERIFY(source.firsts.first());
    QVERIFY(source.contextsPassed);

    // Still visible on the last frame asked for, the event ends one frame later.
    QCOMPARE(compositions(path), (QStringList{"18000 s80", "57600 s00"}));
    const QVector<Segment> segments = parseFile(path);
    const QByteArray pcs = ofType(segments, Pcs).first().payload;
    // Bytes 15 and 17 of the PCS payload hold the object's x and y, bytes 7 and 9 of the ODS
    // payload its width and height. Both must match the block drawn at (8, 4), 8 x 8.
    QCOMPARE(be16(pcs, 15), 8);
    QCOMPARE(be16(pcs, 17), 4);
    const QByteArray ods = ofType(segments, Ods).first().payload;
    QCOMPARE(be16(ods, 7), 8);
    QCOMPARE(be16(ods, 9), 8);
    // Transparent, white and the marker of the first unused entry.
    const QByteArray pds = ofType(segments, Pds).first().payload;
    // Two header bytes, then five bytes an entry. The next check compares the first two entries;
    // the third is covered by the size alone.
    QCOMPARE(pds.size(), 2 + 3 * 5);
    QCOMPARE(pds.mid(2, 10).toHex(' '), QByteArray::fromHex("001080800001EB8080FF").toHex(' '));
}

void TestPgsEncoder::transparentRunGivesAnEmptyFile()
{
    FrameSource source;
    source.frame = [](int) { return frameWith(32, 16, {}); };
    const QString path = m_dir.filePath("transparent.sup");
    // The run succeeds and creates the file, unlike a run without frames, which creates none.
    QCOMPARE(encode(source, path, 0, 4), 0);
    QCOMPARE(source.frames.size(), 5);
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestPgsEncoder::events_data()
{
    QTest::addColumn<QString>("kinds");
    QTest::addColumn<QStringList>("expected");

    // One character a frame, as frameOfKind draws it.
    QTest::newRow("colour bytes under alpha 0 do not end an event")
        << "anna" << QStringList{"0 s80", "14400 s00"};
    // The picture changes at frame 2, so 2 * 3600 = 7200 begins the new one. There is no s00
    // between them, because the second replaces the first directly.
    QTest::newRow("a colour change starts an event")
        << "aabb" << QStringList{"0 s80", "7200 s40", "14400 s00"};
    // Two transparent frames close the epoch: hidden at frame 1, and frame 3 opens a new one with
    // s80.
    QTest::newRow("transparent frames end an event")
        << "a..a" << QStringList{"0 s80", "3600 s00", "10800 s80", "14400 s00"};
    QTest::newRow("one transparent frame keeps the epoch")
        << "a.aa" << QStringList{"0 s80", "7200 s40", "14400 s00"};
    QTest::newRow("leading transparent frames are skipped")
        << "..aa" << QStringList{"7200 s80", "14400 s00"};
}

void TestPgsEncoder::events()
{
    QFETCH(QString, kinds);
    QFETCH(QStringList, expected);
    FrameSource source;
    source.frame = [kinds](int frame) { return frameOfKind(kinds.at(frame)); };
    const QString path = m_dir.filePath(QTest::currentDataTag());
    // The last frame is always followed by the end: four letters end at 4 * 3600 = 14400 if the
    // last one is visible.
    QCOMPARE(encode(source, path, 0, kinds.size() - 1), 0);
    QCOMPARE(compositions(path), expected);
}

void TestPgsEncoder::runsMatchFrames_data()
{
    QTest::addColumn<QString>("runs");
    QTest::addColumn<int>("threads");
    QTest::newRow("one run, one thread") << "aaa" << 1;
    QTest::newRow("colour bytes under alpha 0") << "a|nn|a" << 2;
    // "aa|a" must become one event although it spans two runs; equal pictures have to be joined
    // across the run border.
    QTest::newRow("alike neighbours make one event") << "aa|a|bb|b|.." << 3;
    QTest::newRow("transparent runs") << "..|aaa|.|a|..|b" << 4;
    QTest::newRow("more threads than runs") << "aaa|bb" << 8;
    QTest::newRow("many short runs") << "a|b|a|b|.|a|n|b|.|.|a|b|a|b|a|b|a|b" << 4;
}

// Each run rendered once gives the file of every frame asked for.
void TestPgsEncoder::runsMatchFrames()
{
    QFETCH(QString, runs);
    QFETCH(int, threads);
    const Runs marked(runs);
    FrameSource source;
    source.frame = [&marked](int frame) { return frameOfKind(marked.kinds.at(frame)); };
    const QString framesPath = m_dir.filePath(QTest::currentDataTag() + QStringLiteral(".frames"));
    QCOMPARE(encode(source, framesPath, 0, marked.kinds.size() - 1), 0);

    const QString runsPath = m_dir.filePath(QTest::currentDataTag() + QStringLiteral(".runs"));
    std::atomic<int> renderers{0};
    QList<int> progress;
    const auto proceed = [&progress](int encoded) {
        // The callback may report the same number more than once, so only changes are kept.
        if (progress.isEmpty() || progress.last() != encoded)
            progress << encoded;
        return true;
    };
    QCOMPARE(encodeRuns(marked, runsPath, threads, renderers, proceed), 0);
    // One renderer per requested thread, even where 8 threads share 2 runs.
    QCOMPARE(renderers.load(), threads);
    QCOMPARE(progress.last(), marked.starts.size());
    // Byte for byte, so threads must not change the order or content of the segments.
    QCOMPARE(bytesOf(runsPath), bytesOf(framesPath));
}

void TestPgsEncoder::runsStopOrFail_data()
{
    // -1 switches a column off, since no count and no run has that number. 6 is the number of
    // runs: a stop reported after the very last one still has to discard the file.
    QTest::addColumn<int>("stopAt");
    QTest::addColumn<int>("failAt");
    QTest::newRow("stopped after the first run") << 1 << -1;
    QTest::newRow("stopped after the last run") << 6 << -1;
    QTest::newRow("a run fails") << -1 << 3;
}

// Nothing is written and every renderer thread has ended when the call returns.
void TestPgsEncoder::runsStopOrFail()
{
    QFETCH(int, stopAt);
    QFETCH(int, failAt);
    const Runs marked("a|b|a|b|a|b");
    const QString path = m_dir.filePath(QTest::currentDataTag());
    std::atomic<int> renderers{0};
    // Only a failed run logs an error; a stop requested by the caller stays silent.
    if (failAt >= 0)
        QTest::ignoreMessage(QtCriticalMsg, "Error reading frame.");
    const auto proceed = [stopAt](int encoded) { return encoded != stopAt; };
    QCOMPARE(encodeRuns(marked, path, 3, renderers, proceed, failAt), 1);
    QVERIFY(!QFile::exists(path));
}

// Rects are x, y, width, height. The order of the expected objects counts: for lines at top and
// bottom, the lower one comes first.
void TestPgsEncoder::objects_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QList<QRect>>("content");
    QTest::addColumn<QVector<Rect>>("expected");

    QTest::newRow("one pixel gives 8 x 8")
        << 1920 << 1080 << QList<QRect>{QRect(100, 50, 1, 1)} << QVector<Rect>{{100, 50, 8, 8}};
    // An object is at least 8 x 8 and stays inside the frame, so it starts at 1920 - 8 = 1912 and
    // 1080 - 8 = 1072.
    QTest::newRow("one pixel in the corner moves in")
        << 1920 << 1080 << QList<QRect>{QRect(1919, 1079, 1, 1)}
        << QVector<Rect>{{1912, 1072, 8, 8}};
    QTest::newRow("lines at top and bottom stay apart")
        << 1920 << 1080 << QList<QRect>{QRect(400, 50, 1100, 60), QRect(400, 950, 1100, 60)}
        << QVector<Rect>{{400, 950, 1100, 60}, {400, 50, 1100, 60}};
    // The box runs from 900 to 980 + 60 = 1040, so it is 140 high, gap included.
    QTest::newRow("two close lines are one object")
        << 1920 << 1080 << QList<QRect>{QRect(400, 900, 1100, 60), QRect(400, 980, 1100, 60)}
        << QVector<Rect>{{400, 900, 1100, 140}};
    // Separate regions, but one box wastes less than half again their area.
    QTest::newRow("two lines with an empty cell row between them")
        << 1920 << 1080 << QList<QRect>{QRect(400, 700, 1100, 100), QRect(400, 890, 1100, 100)}
        << QVector<Rect>{{400, 700, 1100, 290}};
    // A block at the left edge never grows downwards, so each cell row is a region.
    QTest::newRow("block at the left edge")
        << 1920 << 1080 << QList<QRect>{QRect(0, 100, 300, 300)}
        << QVector<Rect>{{0, 100, 300, 300}};
    // 110 / 24 gives cells of 4 pixels, 28 of them; the 25th reaches the edge.
    QTest::newRow("narrow frame, pixel in the last cell")
        << 110 << 40 << QList<QRect>{QRect(109, 39, 1, 1)} << QVector<Rect>{{102, 32, 8, 8}};
}

void TestPgsEncoder::objects()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QList<QRect>, content);
    QFETCH(QVector<Rect>, expected);
    // All words 0 is a fully transparent frame. The cast makes the product a size_t instead of an
    // int.
    std::vector<quint32> words(size_t(width) * height, 0);
    for (const QRect& rect : content) {
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x)
                words[size_t(y) * width + x] = 0xFFFFFFFF;
        }
    }
    // findObjects() fills at most two entries and returns how many; only those are compared.
    Rect objects[2];
    const int count = PgsEncoder::findObjects(words.data(), width, height, objects);
    QCOMPARE(QVector<Rect>(objects, objects + count), expected);
}

void TestPgsEncoder::cropWithoutContent()
{
    const std::vector<quint32> words(64 * 64, 0);
    // With nothing to crop to, the result is the smallest box, 8 x 8, near the given corner but
    // inside the frame. From x 60 it would reach 68 in a width of 64, so it moves to 56; in the
    // second case x -5 becomes 0 and y 70 becomes 56.
    QCOMPARE(PgsEncoder::cropToContent(words.data(), 64, 64, Rect{60, 10, 4, 30}),
             (Rect{56, 10, 8, 8}));
    QCOMPARE(PgsEncoder::cropToContent(words.data(), 64, 64, Rect{-5, 70, 20, 20}),
             (Rect{0, 56, 8, 8}));
}

QTEST_GUILESS_MAIN(TestPgsEncoder)
#include "tst_pgsencoder.moc"
