/*
 * Checks the streams PgsWriter produces, byte by byte for one small case and as one text line per
 * segment for longer ones. Most stream tests go through writeStream(), which paints rectangles
 * into an index image, feeds the events to a writer, closes it and reads the file back; the
 * fragment and empty-stream tests drive the writer directly. Run lengths, palette entries, the
 * frame rate code and windows are tested through static functions, with no file involved. Times in
 * the expected values are ticks, 3600 to a frame at 25 fps.
 */
#include "formats/pgswriter.h"
#include "tests/support/pgssegments.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <sys/resource.h>

namespace {

using namespace PgsSegments;
using Rect = PgsWriter::Rect;

// One caption, shown from frame start up to but not including end: {1, 3} is taken down at frame
// 3, which is 3 × 3600 = 10800 ticks at 25 fps. It may hold at most two rectangles, because
// writeStream() copies them into an array of two.
struct TestEvent {
    int start;
    int end;
    QVector<Rect> objects;
};

// Index 1, the value indexImageWith() paints, is the only one with a colour. The remaining words
// stay zero, and the first zero after index 0 ends the written palette, so these streams carry
// entries 0 and 1.
PgsWriter::Palette whitePalette()
{
    PgsWriter::Palette palette{};
    palette[1] = 0xFFFFFFFF;
    return palette;
}

// Index 0 is the transparent background and each rectangle is filled with 1. Nothing is clipped
// here: the rectangles must lie inside width × height, or the loops would run into the next row or
// past the image.
QByteArray indexImageWith(int width, int height, const QVector<Rect>& rects)
{
    QByteArray image(width * height, '\0');
    for (const Rect& rect : rects) {
        for (int y = rect.y; y < rect.y + rect.height; ++y) {
            for (int x = rect.x; x < rect.x + rect.width; ++x)
                image[y * width + x] = 1;
        }
    }
    return image;
}

// Writes the events with a white palette and answers the file's bytes.
QByteArray writeStream(const QString& path, int width, int height,
                       const QVector<TestEvent>& events, int fpsNum = 25, int fpsDen = 1)
{
    std::unique_ptr<PgsWriter> writer = PgsWriter::open(path, width, height, fpsNum, fpsDen);
    // An empty result can mean a failed open, a failed close or an unreadable file, but also a
    // stream without a single byte. A test that expects a failure therefore needs a second sign,
    // such as the logged message.
    if (!writer)
        return {};
    for (const TestEvent& event : events) {
        // The image lives for one pass of the loop, so the pointer given to addEvent() is not
        // valid after that pass.
        const QByteArray image = indexImageWith(width, height, event.objects);
        Rect objects[2];
        for (int k = 0; k < event.objects.size(); ++k)
            objects[k] = event.objects[k];
        writer->addEvent(reinterpret_cast<const quint8*>(image.constData()),
                         event.objects.size(), objects, whitePalette(), event.start, event.end);
    }
    // Closing has to come before reading. Whether the last picture needs a clearing set depends on
    // what follows it, so the stream is complete only after close(), whose result also tells
    // whether the writing succeeded.
    if (!writer->close())
        return {};
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Builds a segment as it stands in the file: the letters PG, both times in four bytes with the
// highest first, the type, a two-byte payload length and the payload. A time of 3600 becomes 00 00
// 0E 10. The length field limits the payload to 65535 bytes.
QByteArray segmentBytes(int type, quint32 pts, quint32 dts, const char* payloadHex)
{
    // fromHex() skips characters that are not hex digits, so the spaces in the callers' strings
    // merely group the fields.
    const QByteArray payload = QByteArray::fromHex(payloadHex);
    QByteArray bytes("PG");
    for (quint32 value : {pts, dts}) {
        for (int shift = 24; shift >= 0; shift -= 8)
            bytes.append(char((value >> shift) & 0xFF));
    }
    bytes.append(char(type));
    bytes.append(char(payload.size() >> 8));
    bytes.append(char(payload.size() & 0xFF));
    return bytes + payload;
}

// One row of pixels given as (index, run) pairs.
QByteArray rowOf(const QVector<QPair<int, int>>& runs)
{
    QByteArray row;
    for (const auto& run : runs)
        row.append(QByteArray(run.second, char(run.first)));
    return row;
}

} // namespace

// QTest::addColumn() and QFETCH need these types known to Qt's meta-type system, and declaring the
// element type covers QVector of it too. The macro has to stand at global scope, hence its place
// after the namespace.
Q_DECLARE_METATYPE(Rect)
Q_DECLARE_METATYPE(TestEvent)

class TestPgsWriter : public QObject {
    Q_OBJECT

private slots:
    // Qt Test runs the private slots in the order declared, initTestCase() ahead of the others. A
    // slot ending in _data fills a table, and the slot of the same name without the suffix then
    // runs once per row.
    void initTestCase();
    void knownDisplaySet();
    void displaySets_data();
    void displaySets();
    void sixtyFifthObjectOpensAnEpoch();
    void objectFragments_data();
    void objectFragments();
    void runLengthCode_data();
    void runLengthCode();
    void runLengthClipsToTheFrame();
    void paletteEntries_data();
    void paletteEntries();
    void paletteStopsAtTheFirstEmptyWord();
    void frameRateCode_data();
    void frameRateCode();
    void windows_data();
    void windows();
    void streamWithoutEvents();
    void unopenableFile();
    void writeFailureIsReported();

private:
    // Shared by the tests that write files, and deleted with its contents when the test object is
    // destroyed.
    QTemporaryDir m_dir;
};

void TestPgsWriter::initTestCase()
{
    // When initTestCase() fails the other tests are not run, so they can take the directory for
    // granted.
    QVERIFY(m_dir.isValid());
}

void TestPgsWriter::knownDisplaySet()
{
    // 32 × 16 at 25 fps: 3600 ticks a frame, plane clear 2, window and object times 1.
    const QByteArray stream = writeStream(m_dir.filePath("known.sup"), 32, 16,
                                          {{1, 3, {Rect{8, 4, 8, 8}}}});
    // Eight pixels of index 1: the escape 00, the length 8 with the colour bit 80 set, the colour
    // 01, then 00 00 for the end of the row.
    const QByteArray row = QByteArray::fromHex("0088010000");
    // The 00002C in this header is the data length: 8 rows of 5 bytes are 40, and the 4 bytes of
    // width and height that follow count as well, which makes 44.
    QByteArray ods = QByteArray::fromHex("000000C000002C00080008");
    for (int i = 0; i < 8; ++i)
        ods += row;
    // The PCS carries the time of frame 1, 3600. One tick for the window gives the WDS time 3599,
    // and two more for the plane clear give 3597, where decoding starts. The clearing set at frame
    // 3 has neither palette nor object and starts 2 ticks ahead, at 10798.
    const QByteArray expected =
        segmentBytes(0x16, 3600, 3597, "002000103000008000000100000000000800 04")
        + segmentBytes(0x17, 3599, 3597, "0100000800040008 0008")
        + segmentBytes(0x14, 3597, 0, "0000 0010808000 01EB8080FF")
        + segmentBytes(0x15, 3599, 3597, ods.toHex().constData())
        + segmentBytes(0x80, 3599, 0, "")
        + segmentBytes(0x16, 10800, 10798, "0020001030000100000000")
        + segmentBytes(0x17, 10799, 10798, "01000008000400080008")
        + segmentBytes(0x80, 10798, 0, "");
    QCOMPARE(stream.toHex(' '), expected.toHex(' '));
}

// In the layout change both rectangles have a window from the first set on, because windows hold
// for a whole epoch. The right one is window 0, so the first object, on the left, is in window 1.
// In the wrapping row, 600000 × 3600 = 2160000000, and less 2^32 that is the expected -2134967296,
// as the times are printed signed.
void TestPgsWriter::displaySets_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<QVector<TestEvent>>("events");
    // One string per segment: type, presentation time, decoding time, then selected fields. On PCS
    // lines c is the composition number, s the state in hex (80 epoch start, 40 acquisition point,
    // 00 normal), and o and w an object's id and window; n counts windows and v is the palette
    // version. A set that repeats the previous composition keeps its number, as where c0 s80 is
    // followed by c0 s40.
    QTest::addColumn<QStringList>("expected");

    const Rect block{8, 4, 8, 8};
    // The first caption ends at frame 3 and the next starts at frame 4. No clearing set is
    // expected at 10800, and the second picture continues the epoch with state 40 at 4 × 3600 =
    // 14400.
    QTest::newRow("one empty frame keeps the epoch")
        << 32 << 16 << QVector<TestEvent>{{1, 3, {block}}, {4, 6, {block}}}
        << QStringList{"PCS 3600 3597 c0 s80 o0w0", "WDS 3599 3597 n1", "PDS 3597 0 v0",
                       "ODS 3599 3597 id0",         "END 3599 0",
                       "PCS 14400 14398 c0 s40 o0w0", "WDS 14399 14398 n1", "PDS 14398 0 v0",
                       "ODS 14399 14398 id0",       "END 14399 0",
                       "PCS 21600 21598 c1 s00",    "WDS 21599 21598 n1", "END 21598 0"};
    // With frames 3 and 4 empty the screen is cleared at 10800, and the picture at frame 5 opens a
    // new epoch with state 80. Its composition number goes on to 2 instead of starting over.
    QTest::newRow("two empty frames end the epoch")
        << 32 << 16 << QVector<TestEvent>{{1, 3, {block}}, {5, 7, {block}}}
        << QStringList{"PCS 3600 3597 c0 s80 o0w0",  "WDS 3599 3597 n1",   "PDS 3597 0 v0",
                       "ODS 3599 3597 id0",          "END 3599 0",
                       "PCS 10800 10798 c1 s00",     "WDS 10799 10798 n1", "END 10798 0",
                       "PCS 18000 17997 c2 s80 o0w0", "WDS 17999 17997 n1", "PDS 17997 0 v0",
                       "ODS 17999 17997 id0",        "END 17999 0",
                       "PCS 25200 25198 c3 s00",     "WDS 25199 25198 n1", "END 25198 0"};
    // Touching rectangles fall into two windows, the right one first on equal y.
    QTest::newRow("layout change")
        << 32 << 16 << QVector<TestEvent>{{1, 3, {block}}, {3, 5, {Rect{16, 4, 8, 8}}}}
        << QStringList{"PCS 3600 3596 c0 s80 o0w1",   "WDS 3598 3596 n2",   "PDS 3596 0 v0",
                       "ODS 3600 3596 id0",           "END 3600 0",
                       "PCS 10800 10797 c1 s40 o1w0", "WDS 10798 10797 n2", "PDS 10797 0 v1",
                       "ODS 10798 10797 id1",         "END 10798 0",
                       "PCS 18000 17997 c2 s00",      "WDS 17998 17997 n2", "END 17997 0"};
    // Decoding starts before the stream does: the times below zero are written as 0, not
    // wrapped to 13 hours in the 32-bit fields.
    QTest::newRow("start at frame zero clamps times at zero")
        << 32 << 16 << QVector<TestEvent>{{0, 2, {block}}}
        << QStringList{"PCS 0 0 c0 s80 o0w0", "WDS 0 0 n1",           "PDS 0 0 v0",
                       "ODS 0 0 id0",         "END 0 0",              "PCS 7200 7198 c1 s00",
                       "WDS 7199 7198 n1",    "END 7198 0"};
    // Past 2^31 ticks (6 h 37 min at 25 fps) times wrap like the 32-bit fields they fill.
    QTest::newRow("times past 2^31 ticks wrap")
        << 32 << 16 << QVector<TestEvent>{{600000, 600002, {block}}}
        << QStringList{"PCS -2134967296 -2134967299 c0 s80 o0w0", "WDS -2134967297 -2134967299 n1",
                       "PDS -2134967299 0 v0", "ODS -2134967297 -2134967299 id0",
                       "END -2134967297 0", "PCS -2134960096 -2134960098 c1 s00",
                       "WDS -2134960097 -2134960098 n1", "END -2134960098 0"};
    // 64 × 128: plane clear 24; bottom window 5, top window 1; objects decode in 9 and 1.
    const Rect top{0, 0, 8, 8};
    const Rect bottom{0, 64, 40, 40};
    // The first set starts 24 + 5 + 1 = 30 ticks ahead, at 3570, and its WDS lies 5 + 1 = 6 before
    // 3600. The second set needs no plane clear: its objects decode one after the other, 9 ticks
    // from 10789 to 10798 and 1 more to 10799. The lower object gets id 0 and window 0 although
    // the events name it second.
    QTest::newRow("two objects, bottom first")
        << 64 << 128
        << QVector<TestEvent>{{1, 3, {top, bottom}}, {3, 5, {top, bottom}}}
        << QStringList{"PCS 3600 3570 c0 s80 o0w0 o1w1",   "WDS 3594 3570 n2",
                       "PDS 3570 0 v0",                    "ODS 3580 3570 id0",
                       "ODS 3582 3580 id1",                "END 3582 0",
                       "PCS 10800 10789 c0 s40 o0w0 o1w1", "WDS 10794 10789 n2",
                       "PDS 10789 0 v0",                   "ODS 10798 10789 id0",
                       "ODS 10799 10798 id1",              "END 10799 0",
                       "PCS 18000 17993 c1 s00",           "WDS 17994 17993 n2",
                       "END 17993 0"};
}

void TestPgsWriter::displaySets()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(QVector<TestEvent>, events);
    QFETCH(QStringList, expected);
    // The row's tag serves as the file name, so a tag in this table must not contain a slash or
    // anything else a file name cannot hold.
    const QByteArray stream =
        writeStream(m_dir.filePath(QTest::currentDataTag()), width, height, events);
    const QStringList actual = describeAll(parse(stream));
    // Joining the lines lets one comparison cover the number, the order and the contents of the
    // segments.
    QCOMPARE(actual.join('\n'), expected.join('\n'));
}

// The 65 captions last one frame each, follow one another without a gap and use the same
// rectangle, so nothing but the number of objects can split the epoch. After 64 of them the writer
// has to clear the screen and begin again.
void TestPgsWriter::sixtyFifthObjectOpensAnEpoch()
{
    QVector<TestEvent> events;
    for (int i = 0; i < 65; ++i)
        events.append({i + 1, i + 2, {Rect{8, 4, 8, 8}}});
    const QStringList lines =
        describeAll(parse(writeStream(m_dir.filePath("65.sup"), 32, 16, events)));
    // One clearing set closes the first epoch, the other ends the stream.
    QCOMPARE(lines.filter(QRegularExpression(" s00$")).size(), 2);
    // The 65th set follows an epoch end but still continues the previous frame.
    const int set65 = 64 * 5 + 3;
    QCOMPARE(lines.at(set65 - 3), QStringLiteral("PCS 234000 233998 c1 s00"));
    // First of its epoch: P - W - G; the same rectangle as before, so object id 0 again.
    QCOMPARE(lines.at(set65), QStringLiteral("PCS 234000 233997 c2 s40 o0w0"));
}

// The sizes land on both sides of a fragment's limit. 104 × 618 pixels give 64272 bytes, and 2 ×
// 618 for the row ends make 65508. In the last row 104 × 1236 + 2 × 1236 + 8 = 131024, which
// splits into 65508 + 65515 + 1.
void TestPgsWriter::objectFragments_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<int>("isolatedZeros");
    QTest::addColumn<int>("dataLength");
    // One byte per expected fragment: 80 marks the first, 40 the last, C0 one that is both, and 00
    // one in between.
    QTest::addColumn<QByteArray>("flags");
    // Payload sizes, being the data plus a header of 11 bytes in the first fragment and 4 in later
    // ones. A full fragment comes to 65519 bytes either way.
    QTest::addColumn<QList<int>>("sizes");

    // Alternating colours cost a byte a pixel, each row 2 more, each lone 0 one more.
    QTest::newRow("65508 bytes fit one fragment")
        << 104 << 618 << 0 << 65508 << QByteArray::fromHex("C0") << QList<int>{65508 + 11};
    QTest::newRow("65509 bytes need two")
        << 104 << 618 << 1 << 65509 << QByteArray::fromHex("8040")
        << QList<int>{65508 + 11, 1 + 4};
    QTest::newRow("three fragments")
        << 104 << 1236 << 8 << 131024 << QByteArray::fromHex("800040")
        << QList<int>{65508 + 11, 65515 + 4, 1 + 4};
}

void TestPgsWriter::objectFragments()
{
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(int, isolatedZeros);
    QFETCH(int, dataLength);
    QFETCH(QByteArray, flags);
    QFETCH(QList<int>, sizes);

    QByteArray image(width * height, '\0');
    // Indices 1 and 2 alternate along each row, so no two neighbours are equal and no run can
    // shorten the code.
    for (int i = 0; i < image.size(); ++i)
        image[i] = char(1 + (i % width) % 2);
    // A lone 0 is coded as 00 01, two bytes where a colour takes one, so each changed row adds
    // exactly one byte. The count must not exceed the height.
    for (int row = 0; row < isolatedZeros; ++row)
        image[row * width + 1] = 0;
    const QString path = m_dir.filePath(QTest::currentDataTag());
    std::unique_ptr<PgsWriter> writer = PgsWriter::open(path, width, height, 25, 1);
    QVERIFY(writer);
    // The second rectangle is only there to fill the array; the object count passed below is 1.
    Rect objects[2] = {Rect{0, 0, width, height}, Rect{}};
    PgsWriter::Palette palette{};
    palette[1] = 0xFF0000FF;
    palette[2] = 0xFF00FF00;
    writer->addEvent(reinterpret_cast<const quint8*>(image.constData()), 1, objects, palette, 1,
                     2);
    QVERIFY(writer->close());
    const QVector<Segment> fragments = ofType(parseFile(path), Ods);
    QCOMPARE(fragments.size(), flags.size());
    // Each fragment repeats the object id and carries the same presentation time, so the pieces
    // still read as one object.
    for (int i = 0; i < fragments.size(); ++i) {
        const QByteArray& p = fragments[i].payload;
        QCOMPARE(p.size(), sizes.at(i));
        QCOMPARE(be16(p, 0), 0);
        QCOMPARE(quint8(p.at(3)), quint8(flags.at(i)));
        QCOMPARE(fragments[i].pts, fragments[0].pts);
    }
    // The total length, in three bytes, and the object's size stand in the first fragment only.
    // The length includes the four bytes of width and height, hence dataLength + 4.
    const QByteArray& first = fragments[0].payload;
    QCOMPARE(quint8(first.at(4)) << 16 | be16(first, 5), dataLength + 4);
    QCOMPARE(be16(first, 7), width);
    QCOMPARE(be16(first, 9), height);
}

// A colour seen once or twice is written as plain bytes; from three on it becomes 00, the length
// with bit 80 set, and the colour. Index 0 takes the escaped form even for a single pixel. Lengths
// from 64 up need two bytes with bit 40 set, so 64 pixels of colour 8 give 00 C0 40 08. Each row
// ends in 00 00.
void TestPgsWriter::runLengthCode_data()
{
    QTest::addColumn<QByteArray>("row");
    QTest::addColumn<QByteArray>("expected");

    using Runs = QVector<QPair<int, int>>;
    QTest::newRow("colour once and twice") << rowOf(Runs{{5, 1}, {6, 2}}) << QByteArray::fromHex("0506060000");
    QTest::newRow("colour three times") << rowOf(Runs{{5, 3}}) << QByteArray::fromHex("0083050000");
    QTest::newRow("transparent once") << rowOf(Runs{{0, 1}, {7, 1}}) << QByteArray::fromHex("0001070000");
    QTest::newRow("63 and 64 transparent")
        << rowOf(Runs{{0, 63}, {1, 1}, {0, 64}}) << QByteArray::fromHex("003F0100404000 00");
    QTest::newRow("63 and 64 coloured")
        << rowOf(Runs{{7, 63}, {8, 64}}) << QByteArray::fromHex("00BF0700C040080000");
    // A length has 14 bits, so 16383 (3F FF) is the longest run. The pixel left over starts a new
    // one: 00 01 here, and a plain 03 in the coloured case.
    QTest::newRow("16384 transparent split")
        << rowOf(Runs{{0, 16384}}) << QByteArray::fromHex("007FFF00010000");
    QTest::newRow("16384 coloured split")
        << rowOf(Runs{{3, 16384}}) << QByteArray::fromHex("00FFFF03030000");
}

void TestPgsWriter::runLengthCode()
{
    QFETCH(QByteArray, row);
    QFETCH(QByteArray, expected);
    const QByteArray rle = PgsWriter::encodeRle(reinterpret_cast<const quint8*>(row.constData()),
                                                row.size(), 1, Rect{0, 0, row.size(), 1});
    QCOMPARE(rle.toHex(' '), expected.toHex(' '));
}

void TestPgsWriter::runLengthClipsToTheFrame()
{
    // A 4 × 2 frame; the rectangle reaches past its right and bottom edges.
    const QByteArray image = QByteArray::fromHex("0101020200000303");
    // Columns 1 to 3 of both rows remain, 01 02 02 and 00 03 03. Each clipped row still gets its
    // end mark, while the six rows below the frame add nothing at all.
    const QByteArray rle = PgsWriter::encodeRle(reinterpret_cast<const quint8*>(image.constData()),
                                                4, 2, Rect{1, 0, 8, 8});
    QCOMPARE(rle.toHex(' '), QByteArray::fromHex("010202 0000 0001 0303 0000").toHex(' '));
}

// A word holds alpha in its top byte and red in its lowest, so 0xFF0000FF is red and 0xFFFF0000
// blue. An entry is the index, luma, Cr, Cb and alpha. The flag selects the colour matrix: red has
// luma 3F for HD but 51 for SD.
void TestPgsWriter::paletteEntries_data()
{
    QTest::addColumn<quint32>("word");
    QTest::addColumn<bool>("sd");
    QTest::addColumn<QByteArray>("entry");

    QTest::newRow("black") << 0xFF000000u << false << QByteArray::fromHex("01108080FF");
    QTest::newRow("white") << 0xFFFFFFFFu << false << QByteArray::fromHex("01EB8080FF");
    QTest::newRow("red, HD") << 0xFF0000FFu << false << QByteArray::fromHex("013FF066FF");
    QTest::newRow("red, SD") << 0xFF0000FFu << true << QByteArray::fromHex("0151F05AFF");
    QTest::newRow("green, SD") << 0xFF00FF00u << true << QByteArray::fromHex("01912236FF");
    QTest::newRow("blue, HD") << 0xFFFF0000u << false << QByteArray::fromHex("012076F0FF");
    // Luma is 16 + 219 × 128 / 255, about 126 or 7E. The colour is not scaled by its alpha, which
    // passes through as 80.
    QTest::newRow("half grey, half alpha") << 0x80808080u << false << QByteArray::fromHex("017E808080");
}

void TestPgsWriter::paletteEntries()
{
    QFETCH(quint32, word);
    QFETCH(bool, sd);
    QFETCH(QByteArray, entry);
    PgsWriter::Palette palette{};
    palette[1] = word;
    // Entry 0 is always the transparent one.
    QCOMPARE(PgsWriter::paletteEntries(palette, sd).toHex(' '),
             (QByteArray::fromHex("0010808000") + entry).toHex(' '));
}

// Index 2 is zero, so the colour at 3 is left out and just entries 0 and 1 are written, five bytes
// each. A zero at index 0 does not end the palette: with the other 255 words set, 256 entries come
// out.
void TestPgsWriter::paletteStopsAtTheFirstEmptyWord()
{
    PgsWriter::Palette palette{};
    palette[1] = 0xFFFFFFFF;
    palette[3] = 0xFFFFFFFF;
    QCOMPARE(PgsWriter::paletteEntries(palette, false).size(), 2 * 5);
    palette.fill(0xFF102030);
    palette[0] = 0;
    QCOMPARE(PgsWriter::paletteEntries(palette, false).size(), 256 * 5);
}

// Numerator and denominator are matched as given, without reducing the fraction, so 100/2 is not
// taken for 50/1. A rate that matches nothing falls back to 0x10, the code 23.976 has.
void TestPgsWriter::frameRateCode_data()
{
    QTest::addColumn<int>("num");
    QTest::addColumn<int>("den");
    QTest::addColumn<int>("code");
    QTest::newRow("23.976") << 24000 << 1001 << 0x10;
    QTest::newRow("24") << 24 << 1 << 0x20;
    QTest::newRow("25") << 25 << 1 << 0x30;
    QTest::newRow("29.97") << 30000 << 1001 << 0x40;
    QTest::newRow("30 has no code of its own") << 30 << 1 << 0x10;
    QTest::newRow("50") << 50 << 1 << 0x60;
    QTest::newRow("59.94") << 60000 << 1001 << 0x70;
    QTest::newRow("60 has no code of its own") << 60 << 1 << 0x10;
    QTest::newRow("50 written as 100/2") << 100 << 2 << 0x10;
}

void TestPgsWriter::frameRateCode()
{
    QFETCH(int, num);
    QFETCH(int, den);
    QFETCH(int, code);
    QCOMPARE(int(PgsWriter::frameRateCode(num, den)), code);
}

// Order matters, since a window's position in the result is its id: the lower one comes first and,
// at equal y, the one further right. For the three rows, cutting above y 1000 costs 100 × 45 + 100
// × 20 = 6500 pixels, whereas cutting between the two close lines would cost 100 × 20 + 100 × 995
// = 101500.
void TestPgsWriter::windows_data()
{
    QTest::addColumn<QVector<Rect>>("rects");
    QTest::addColumn<QVector<Rect>>("expected");

    QTest::newRow("one") << QVector<Rect>{{10, 20, 30, 40}} << QVector<Rect>{{10, 20, 30, 40}};
    QTest::newRow("overlapping merge")
        << QVector<Rect>{{0, 0, 20, 10}, {10, 5, 20, 10}} << QVector<Rect>{{0, 0, 30, 15}};
    QTest::newRow("top and bottom, bottom first")
        << QVector<Rect>{{100, 10, 200, 50}, {80, 900, 300, 60}}
        << QVector<Rect>{{80, 900, 300, 60}, {100, 10, 200, 50}};
    QTest::newRow("touching side by side, right first")
        << QVector<Rect>{{0, 0, 10, 10}, {10, 0, 10, 10}}
        << QVector<Rect>{{10, 0, 10, 10}, {0, 0, 10, 10}};
    // Three lines: the two close ones share a window, the far one gets its own.
    QTest::newRow("three rows, cheapest cut")
        << QVector<Rect>{{0, 1000, 100, 20}, {0, 0, 100, 20}, {0, 25, 100, 20}}
        << QVector<Rect>{{0, 1000, 100, 20}, {0, 0, 100, 45}};
    QTest::newRow("repeated rectangle") << QVector<Rect>{{5, 5, 8, 8}, {5, 5, 8, 8}}
                                        << QVector<Rect>{{5, 5, 8, 8}};
}

void TestPgsWriter::windows()
{
    QFETCH(QVector<Rect>, rects);
    QFETCH(QVector<Rect>, expected);
    QCOMPARE(PgsWriter::findWindows(rects), expected);
}

// Without an event there is nothing to clear, so close() has to succeed and leave an existing file
// of zero bytes, without even an END segment.
void TestPgsWriter::streamWithoutEvents()
{
    const QString path = m_dir.filePath("empty.sup");
    std::unique_ptr<PgsWriter> writer = PgsWriter::open(path, 1920, 1080, 24000, 1001);
    QVERIFY(writer);
    QVERIFY(writer->close());
    QVERIFY(QFile::exists(path));
    QCOMPARE(QFileInfo(path).size(), 0);
}

void TestPgsWriter::unopenableFile()
{
    // The expected message has to be announced before the call that logs it. If it never appears,
    // Qt Test fails the test.
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^Error opening output SUP/PGS file: .+"));
    QVERIFY(!PgsWriter::open(m_dir.filePath("missing/folder/out.sup"), 32, 16, 25, 1));
}

void TestPgsWriter::writeFailureIsReported()
{
    // A file-size limit makes every write past 64 bytes fail, as a full disk would.
    const QString path = m_dir.filePath("full.sup");
    // Exceeding the limit raises SIGXFSZ, which by default ends the process. With the signal
    // ignored, the write returns an error that the writer can report.
    std::signal(SIGXFSZ, SIG_IGN);
    rlimit saved{};
    QCOMPARE(getrlimit(RLIMIT_FSIZE, &saved), 0);
    rlimit small = saved;
    // Only the soft limit is lowered. The hard limit stays as it was, so the process may raise the
    // soft one again afterwards.
    small.rlim_cur = 64;
    QCOMPARE(setrlimit(RLIMIT_FSIZE, &small), 0);
    QTest::ignoreMessage(QtCriticalMsg,
                         QRegularExpression("^Error writing output SUP/PGS file: .*"));
    // The picture is sure to pass the limit: each of its 64 rows is one run of 256 pixels, coded
    // in 6 bytes, which makes 384 bytes of object data alone.
    const QByteArray stream = writeStream(path, 256, 64, {{1, 3, {Rect{0, 0, 256, 64}}}});
    // Restored before the checks, because a failing QVERIFY returns at once and would leave the
    // limit on whatever the process writes next.
    setrlimit(RLIMIT_FSIZE, &saved);
    QVERIFY(stream.isEmpty());
    // A failed stream must not leave a truncated file behind.
    QVERIFY(!QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestPgsWriter)
#include "tst_pgswriter.moc"
