/*
 * Tests MotionHandler from its small text helpers up to trackDialog, which turns tracker data and
 * one subtitle line into a line per sampled frame. The builders at the top write keyframe and
 * corner-pin texts in the tracker's layout, so a test states its numbers and not the file format.
 * Whole-line tests go through track(), which fixes the video size and collects callbacks in
 * m_callbacks. That list and the global translation language are the state shared between tests,
 * and init() resets both before each test or data row.
 */
#include "ass/motionhandler.h"
#include "core/globalsettings.h"

#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

using Row = QList<double>;

// A keyframe text of the tracker's layout for a 1920 x 1080 source.
QByteArray keyframeText(const QList<Row>& positions, const QList<Row>& rotations,
                        const QByteArray& width = "1920")
{
    // A position row is {frame, x, y} and a rotation row {frame, degrees}; the Z column is written
    // as a fixed 0. Width is text so that a test can put an unusable value such as "0" in the
    // header.
    QByteArray text = "Adobe After Effects 6.0 Keyframe Data\r\n\r\n"
                      "\tUnits Per Second\t25\r\n\tSource Width\t" + width
                      + "\r\n\tSource Height\t1080\r\n\tSource Pixel Aspect Ratio\t1\r\n"
                        "\tComp Pixel Aspect Ratio\t1\r\n\r\nPosition\r\n\tFrame\tX pixels\tY pixels\tZ pixels\r\n";
    for (const Row& row : positions)
        text += QByteArray::number(row.at(0)) + '\t' + QByteArray::number(row.at(1)) + '\t'
                + QByteArray::number(row.at(2)) + "\t0\r\n";
    text += "\r\nRotation\r\n\tFrame\tDegrees\r\n";
    for (const Row& row : rotations)
        text += QByteArray::number(row.at(0)) + '\t' + QByteArray::number(row.at(1)) + "\r\n";
    return text + "\r\nEnd of Keyframe Data\r\n";
}

// Corner-pin text: nine preamble pieces, the four corner sections, padded to 27 + 4 f pieces.
QString cornerPinText(const QList<QList<QPointF>>& corners, const QString& separator = "\t")
{
    // A piece is one line of the text, blank ones included, since the reader goes by the number of
    // pieces.
    QStringList pieces{"Adobe After Effects 6.0 Keyframe Data", "", "\tUnits Per Second\t25",
                       "\tSource Width\t1920", "\tSource Height\t1080",
                       "\tSource Pixel Aspect Ratio\t1", "\tComp Pixel Aspect Ratio\t1", "", ""};
    for (int corner = 0; corner < corners.size(); ++corner) {
        // Corner 0 gets the name ending in 0002 and corner 3 the one ending in 0005. Callers pass
        // top left, top right, bottom left, bottom right, which is not the order round the edge
        // that a Quad uses.
        pieces << QStringList{"Effects", "CC Power Pin #1", QString("CC Power Pin-000%1").arg(corner + 2)}
                      .join(separator)
               << "\tFrame\tX pixels\tY pixels";
        for (int k = 0; k < corners.at(corner).size(); ++k)
            pieces << QString("\t%1\t%2\t%3").arg(k).arg(corners.at(corner).at(k).x()).arg(
                corners.at(corner).at(k).y());
        pieces << "";
    }
    const int frames = corners.isEmpty() ? 0 : corners.first().size();
    // For one frame the preamble and four sections of four pieces make 25, so six blanks are added
    // to reach 31.
    while (pieces.size() < 27 + 4 * frames)
        pieces << "";
    return pieces.join('\n');
}

// Puts flat points at z = 0. The perspective tests give the points in order round the edge: top
// left, top right, bottom right, bottom left.
MotionHandler::Quad quad(const QList<QPointF>& points)
{
    MotionHandler::Quad result;
    for (const QPointF& p : points)
        result.append({p.x(), p.y(), 0});
    return result;
}

// Only the two texts are set; whatever else a test depends on, such as torder, it must set itself.
SubCtx::SubtitleDialog lineWith(const QString& original, const QString& translation = {})
{
    SubCtx::SubtitleDialog line;
    line.ext.original = original;
    line.ext.translation = translation;
    return line;
}

} // namespace

// QTest::addColumn and QFETCH pass a Quad through Qt's meta-type system in the perspective test.
Q_DECLARE_METATYPE(MotionHandler::Quad)

class TestMotionHandler : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this slot by its name before each test function, and again before each row of
    // a data-driven one; it is not a test itself. A slot ending in _data supplies the rows for the
    // test of the same name.
    void init();
    void fileReadWithCrLf();
    void splitKeepsInnerEmptyPieces();
    void keyframeRescalesAndNegates();
    void keyframeSections();
    void keyframeFrameTruncates_data();
    void keyframeFrameTruncates();
    void unreadableKeyframes_data();
    void unreadableKeyframes();
    void perspective_data();
    void perspective();
    void degenerateQuadsStayFinite();
    void cornerPinLayout_data();
    void cornerPinLayout();
    void shortCornerPinGivesRecordsItHas();
    void lineTimes_data();
    void lineTimes();
    void blockReplacesLineTransform();
    void perspectiveBlock();
    void fewFeaturePoints();
    void tagsGoOnTaggedText_data();
    void tagsGoOnTaggedText();
    void unreadableDataCallsBackOnce();
    void transformPoint();

private:
    // The defaults give a plain "Hello" line on each frame, with no feature count file and no
    // corner-pin data, so a test names only what it varies.
    QList<SubCtx::SubtitleDialog> track(const QByteArray& keyframes,
                                        const MotionHandler::FrameTimes& times, int step = 1,
                                        const SubCtx::SubtitleDialog& line = lineWith("Hello"),
                                        const QString& countPath = {},
                                        const QString& cornerPin = {});
    // Colour and text of each callback in the order received; tests check the size as well, so
    // that a repeated message fails.
    QList<QPair<QColor, QString>> m_callbacks;
};

void TestMotionHandler::init()
{
    // The settings object is a singleton, so a language set by one row would otherwise last into
    // the next test and move the tags from the original to the translation.
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    m_callbacks.clear();
}

QList<SubCtx::SubtitleDialog> TestMotionHandler::track(const QByteArray& keyframes,
                                                       const MotionHandler::FrameTimes& times,
                                                       int step,
                                                       const SubCtx::SubtitleDialog& line,
                                                       const QString& countPath,
                                                       const QString& cornerPin)
{
    // The video size equals the source size that keyframeText() writes by default, so positions
    // come out unscaled: a tracked (10, 20) is expected as \pos(10.00,20.00).
    return MotionHandler::trackDialog(
        1920, 1080, 0, 0, line, keyframes, cornerPin.toUtf8(), 1.0, times, step, countPath,
        [this](const QColor& colour, const QString& text) { m_callbacks.append({colour, text}); });
}

void TestMotionHandler::fileReadWithCrLf()
{
    QTemporaryDir dir;
    // The name is not plain ASCII, so the test also covers the path being handed over as UTF-8
    // bytes.
    const QString path = dir.filePath("ä.txt");
    QFile file(path);
    // Opened without QIODevice::Text so that the mixed line ends reach the disk exactly as
    // written.
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("a\r\nb\nc");
    file.close();
    // Both kinds of line end come back as CR LF, and the last line gains one although the file has
    // none there. A missing file gives an empty array, the same as no data.
    QCOMPARE(MotionHandler::readFile(path.toUtf8()), QByteArray("a\r\nb\r\nc\r\n"));
    QCOMPARE(MotionHandler::readFile(dir.filePath("missing").toUtf8()), QByteArray());
}

void TestMotionHandler::splitKeepsInnerEmptyPieces()
{
    // The empty pieces before A and between A and B stay, as they hold a column's place; the one
    // after the final tab is dropped.
    QCOMPARE(MotionHandler::splitRegex("\tA\t\tB\t", "\t"),
             (QList<QByteArray>{"", "A", "", "B"}));
    QCOMPARE(MotionHandler::regexCapture("x Source Width  640 y", "Source Width\\s+(\\d+)", 1),
             QByteArray("640"));
    QCOMPARE(MotionHandler::regexCapture("none", "Source Width\\s+(\\d+)", 1), QByteArray());
}

void TestMotionHandler::keyframeRescalesAndNegates()
{
    // The 1920 x 1080 source is scaled to 1280 x 720: x is 640 * 1280 / 1920 = 426.67 and y is 360
    // * 720 / 1080 = 240. The rotation only changes sign, and its frame number 3 does not enter
    // the frame list, which comes from Position.
    const MotionHandler::KeyframeData data(1280, 720, keyframeText({{0, 640, 360}}, {{3, 12.5}}));
    QVERIFY(data.readable);
    QCOMPARE(data.frames, QList<int>{0});
    QCOMPARE(MotionHandler::tagNumber(data.positionX.at(0)), QString("426.67"));
    QCOMPARE(data.positionY.at(0), 240.0);
    QCOMPARE(data.rotation, QList<double>{-12.5});
    QCOMPARE(data.unitsPerSecond, 25.0);
    QCOMPARE(data.sourceWidth, 1920.0);
    QCOMPARE(data.positionCount, 1);
}

void TestMotionHandler::keyframeSections()
{
    // An anchor section before Position is not read; "Position " opens nothing, so its data
    // lands in Rotation; corner-pin data after "Effects" is never read.
    const QByteArray text =
        "Adobe After Effects 6.0 Keyframe Data\r\n\tUnits Per Second\t23.976\r\n\r\n"
        "\tSource Width\t100\r\n\tSource Height\t100\r\n\tSource Pixel Aspect Ratio\t1\r\n"
        "Anchor Point\r\n\t0\t1\t1\r\nPosition\r\n\t\tFrame\r\n1\t10\t20\r\nRotation\r\n1\t5\r\n"
        "Position \r\n2\t7\r\nposition\r\n3\t9\r\n"
        "Effects\tCC Power Pin #1\tCC Power Pin-0002\r\n0\t50\t50\r\nEnd of Keyframe Data\r\n";
    // Target and source are both 100 x 100, so values pass unscaled. Lower-case "position" opens
    // nothing either, hence the -9 after -5 and -7 in the rotations.
    const MotionHandler::KeyframeData data(100, 100, text);
    QVERIFY(data.readable);
    QCOMPARE(data.unitsPerSecond, 23.976);
    QCOMPARE(data.frames, QList<int>{1});
    QCOMPARE(data.positionX, QList<double>{10});
    QCOMPARE(data.rotation, (QList<double>{-5, -7, -9}));
}

void TestMotionHandler::keyframeFrameTruncates_data()
{
    QTest::addColumn<QByteArray>("field");
    QTest::addColumn<int>("frame");
    QTest::newRow("fraction") << QByteArray("7.9") << 7;
    // Truncation goes towards zero; rounding down would give -1 here.
    QTest::newRow("negative fraction") << QByteArray("-0.5") << 0;
    QTest::newRow("exponent") << QByteArray("1e2") << 100;
}

void TestMotionHandler::keyframeFrameTruncates()
{
    QFETCH(QByteArray, field);
    QFETCH(int, frame);
    // The field is spliced in after the column header because keyframeText() takes doubles and
    // would write 1e2 as 100, losing the spelling under test.
    QByteArray text = keyframeText({}, {});
    text.replace("Z pixels\r\n", "Z pixels\r\n" + field + "\t1\t1\r\n");
    QCOMPARE(MotionHandler::KeyframeData(1920, 1080, text).frames, QList<int>{frame});
}

void TestMotionHandler::unreadableKeyframes_data()
{
    QTest::addColumn<QByteArray>("text");
    // The rows below copy this text before changing it, since QByteArray::replace() works in
    // place.
    const QByteArray good = keyframeText({{0, 1, 1}, {1, 2, 2}}, {{0, 0}, {1, 0}});
    QTest::newRow("empty") << QByteArray();
    QTest::newRow("four lines") << QByteArray("a\r\nb\r\nc\r\nd\r\n");
    QTest::newRow("width 0") << keyframeText({{0, 1, 1}}, {{0, 0}}, "0");
    QTest::newRow("no width") << QByteArray(good).replace("Source Width", "Width");
    // Only the second position row is spoilt; the first is still good, yet the whole text has to
    // be refused.
    QTest::newRow("field no number") << QByteArray(good).replace("1\t2\t2", "1\te\t2");
    // 1e999 is written as a number but is beyond the range of a double.
    QTest::newRow("overflowing field") << QByteArray(good).replace("1\t2\t2", "1\t1e999\t2");
    QTest::newRow("CR only") << QByteArray(good).replace("\r\n", "\r");
}

void TestMotionHandler::unreadableKeyframes()
{
    QFETCH(QByteArray, text);
    const MotionHandler::KeyframeData data(1920, 1080, text);
    QVERIFY(!data.readable);
    // Refused data must leave no positions behind, not even those from rows before the bad one.
    QCOMPARE(data.positionCount, 0);
    QVERIFY(data.positionX.isEmpty());
}

void TestMotionHandler::perspective_data()
{
    QTest::addColumn<MotionHandler::Quad>("corners");
    QTest::addColumn<double>("frx");
    QTest::addColumn<double>("fry");
    QTest::addColumn<double>("frz");
    QTest::addColumn<double>("fax");
    const QList<QPointF> rectangle{{-100, -50}, {100, -50}, {100, 50}, {-100, 50}};
    QList<QPointF> turned;
    const double a = 30 * M_PI / 180;
    // With y pointing down this formula turns the rectangle clockwise on screen, while a positive
    // frz turns anticlockwise, so +30 degrees here is expected as -30.
    for (const QPointF& p : rectangle)
        turned.append({p.x() * std::cos(a) - p.y() * std::sin(a),
                       p.x() * std::sin(a) + p.y() * std::cos(a)});
    QTest::newRow("rectangle") << quad(rectangle) << 0.0 << 0.0 << 0.0 << 0.0;
    QTest::newRow("turned clockwise") << quad(turned) << 0.0 << 0.0 << -30.0 << 0.0;
    // The top edge is 160 wide against 200 at the bottom, so the top lies further away and the
    // tilt shows in frx alone.
    QTest::newRow("tilted back")
        << quad({{-80, -50}, {80, -50}, {100, 50}, {-100, 50}}) << 34.78 << 0.0 << 0.0 << 0.0;
    QTest::newRow("turned aside")
        << quad({{-100, -50}, {80, -40}, {80, 40}, {-100, 50}}) << 0.0 << 21.34 << 0.0 << 0.0;
    // The bottom edge sits 20 to the right of the top edge over a height of 100, which gives fax =
    // 20 / 100 = 0.2.
    QTest::newRow("sheared")
        << quad({{-100, -50}, {100, -50}, {120, 50}, {-80, 50}}) << 0.0 << 0.0 << 0.0 << 0.2;
    // Left and right are swapped. A half turn about x flips y, and a half turn about z flips both
    // x and y, so together they leave just x flipped.
    QTest::newRow("mirrored")
        << quad({{100, -50}, {-100, -50}, {-100, 50}, {100, 50}}) << -180.0 << 0.0 << -180.0 << 0.0;
}

void TestMotionHandler::perspective()
{
    QFETCH(MotionHandler::Quad, corners);
    QFETCH(double, frx);
    QFETCH(double, fry);
    QFETCH(double, frz);
    QFETCH(double, fax);
    const MotionHandler::PerspectiveTags tags = MotionHandler::perspectiveTags(corners, {});
    // Compared in the form written to a tag, with two decimals, so an expected 34.78 need not
    // carry more digits.
    QCOMPARE(MotionHandler::tagNumber(tags.frx), MotionHandler::tagNumber(frx));
    QCOMPARE(MotionHandler::tagNumber(tags.fry), MotionHandler::tagNumber(fry));
    QCOMPARE(MotionHandler::tagNumber(tags.frz), MotionHandler::tagNumber(frz));
    QCOMPARE(MotionHandler::tagNumber(tags.fax), MotionHandler::tagNumber(fax));
}

void TestMotionHandler::degenerateQuadsStayFinite()
{
    // Corners folded onto one segment, onto one point, and spread along one line. No particular
    // angles are expected, only that no infinity or NaN can reach a tag.
    const QList<MotionHandler::Quad> quads{
        quad({{-100, -50}, {100, -50}, {100, -50}, {-100, -50}}), // parallel diagonals
        quad({{0, 0}, {0, 0}, {0, 0}, {0, 0}}),
        quad({{-100, 0}, {0, 0}, {100, 0}, {200, 0}})};
    for (const MotionHandler::Quad& corners : quads) {
        const MotionHandler::PerspectiveTags tags = MotionHandler::perspectiveTags(corners, {});
        QVERIFY(std::isfinite(tags.frx) && std::isfinite(tags.fry) && std::isfinite(tags.frz)
                && std::isfinite(tags.fax));
    }
}

void TestMotionHandler::cornerPinLayout_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("records");
    const QList<QPointF> tl{{-100, -50}}, tr{{100, -50}}, bl{{-100, 50}}, br{{100, 50}};
    const QString good = cornerPinText({tl, tr, bl, br});
    QTest::newRow("tabs") << good << 1;
    QTest::newRow("spaces") << cornerPinText({tl, tr, bl, br}, " ") << 1;
    // Just the preamble, with no corner section after it.
    QTest::newRow("nine pieces") << good.section('\n', 0, 8) << 0;
    QTest::newRow("empty") << QString() << 0;
    // Renaming the fourth section leaves three usable corners, and a record needs four.
    QTest::newRow("missing corner") << QString(good).replace("Pin-0005", "Pin-0009") << 0;
    // Keeps 29 of the 31 pieces. Only blank padding is lost and the corner rows are intact, so the
    // length alone makes the reader return nothing.
    QTest::newRow("truncated") << good.section('\n', 0, 28) << 0;
}

void TestMotionHandler::cornerPinLayout()
{
    QFETCH(QString, text);
    QFETCH(int, records);
    const QList<MotionHandler::PerspectiveTags> tags =
        MotionHandler::readCornerPin({QPointF(0, 0)}, text);
    QCOMPARE(tags.size(), records);
    // The guard keeps at(0) away from the empty lists that several rows expect.
    if (records)
        QCOMPARE(tags.at(0).frz, 0.0);
}

void TestMotionHandler::shortCornerPinGivesRecordsItHas()
{
    const QList<QPointF> tl{{-100, -50}, {-100, -50}}, tr{{100, -50}, {100, -50}},
        bl{{-100, 50}, {-100, 50}}, br{{100, 50}, {120, 50}};
    const QString text = cornerPinText({tl, tr, bl, br});
    // The number of records is the smaller of the two counts: three positions with two pinned
    // frames give 2, and one position gives 1.
    QCOMPARE(MotionHandler::readCornerPin({{0, 0}, {0, 0}, {0, 0}}, text).size(), 2);
    QCOMPARE(MotionHandler::readCornerPin({{0, 0}}, text).size(), 1);
}

void TestMotionHandler::lineTimes_data()
{
    QTest::addColumn<int>("frames");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("times");
    // A line ends where the next one starts; the last has no successor and lasts 10. Frames at
    // 1000, 1040 and 1080 therefore end with 1080 to 1090.
    QTest::newRow("three frames") << 3 << 1 << QList<int>{1000, 1040, 1040, 1080, 1080, 1090};
    // Frames 0, 2 and 4 are used, at 0, 80 and 160; frames 1 and 3 yield no line of their own.
    QTest::newRow("step 2") << 5 << 2 << QList<int>{0, 80, 80, 160, 160, 170};
    QTest::newRow("one frame") << 1 << 1 << QList<int>{0, 10};
    QTest::newRow("step 0 taken as 1") << 2 << 0 << QList<int>{0, 40, 40, 50};
}

void TestMotionHandler::lineTimes()
{
    QFETCH(int, frames);
    QFETCH(int, step);
    QFETCH(QList<int>, times);
    QList<Row> positions, rotations;
    MotionHandler::FrameTimes frameTimes;
    const int first = times.first();
    for (int i = 0; i < frames; ++i) {
        // The position never changes, yet a line is expected for each sampled frame, so equal
        // neighbours are not merged.
        positions.append({double(i), 100, 100});
        rotations.append({double(i), 0});
        frameTimes.append({i, first + 40 * i});
    }
    QList<int> got;
    for (const SubCtx::SubtitleDialog& line : track(keyframeText(positions, rotations), frameTimes, step))
        got << line.start << line.end;
    QCOMPARE(got, times);
}

void TestMotionHandler::blockReplacesLineTransform()
{
    // The line's own angle is added to the tracked one: 10 + 0 for the first frame and 10 - 5 = 5
    // for the second, as the tracked 5 is negated. The old \pos is replaced and \fscx is dropped.
    const QList<SubCtx::SubtitleDialog> lines =
        track(keyframeText({{0, 10, 20}, {1, 11, 21}}, {{0, 0}, {1, 5}}), {{0, 0}, {1, 40}}, 1,
              lineWith("{\\frz10\\fscx120\\pos(5,5)}Hello"));
    QCOMPARE(lines.size(), 2);
    QCOMPARE(lines.at(0).ext.original, QString("{\\frz10.00\\pos(10.00,20.00)}Hello"));
    QCOMPARE(lines.at(1).ext.original, QString("{\\frz5.00\\pos(11.00,21.00)}Hello"));
    // One message for the run, not one per line, and it comes although no count file was passed.
    QCOMPARE(m_callbacks.size(), 1);
    QCOMPARE(m_callbacks.at(0).first, QColor(57, 159, 253));
    QCOMPARE(m_callbacks.at(0).second, QString("The number of feature points is too low"));
}

void TestMotionHandler::perspectiveBlock()
{
    // The same shape as the "tilted back" row, here in section order with the bottom corners left
    // before right. Getting 34.78 again shows that the corners are put into Quad order on the way.
    const QString corners = cornerPinText({{{-80, -50}}, {{80, -50}}, {{-100, 50}}, {{100, 50}}});
    const QList<SubCtx::SubtitleDialog> lines =
        track(keyframeText({{0, 0, 0}}, {{0, 0}}), {{0, 0}}, 1, lineWith("Hi"), {}, corners);
    QCOMPARE(lines.at(0).ext.original,
             QString("{\\frz0.00\\pos(0.00,0.00)\\frx34.78\\fry0.00\\fax0.00}Hi"));
}

void TestMotionHandler::fewFeaturePoints()
{
    QTemporaryDir dir;
    const QString path = dir.filePath("counts.txt");
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // Each row is a frame and its feature count. A count of 80 marks its line and 100 does not;
    // the unreadable "x" marks it too. The last line stays unmarked despite its count of 10.
    file.write("0 500\n1 80\n2 100\n3 x\n4 10\n5 10\n");
    file.close();
    QList<Row> positions, rotations;
    MotionHandler::FrameTimes times;
    for (int i = 0; i < 6; ++i) {
        positions.append({double(i), 1, 1});
        rotations.append({double(i), 0});
        times.append({i, 40 * i});
    }
    const QList<SubCtx::SubtitleDialog> lines =
        track(keyframeText(positions, rotations), times, 1, lineWith("a"), path);
    QList<bool> tagged;
    for (const SubCtx::SubtitleDialog& line : lines)
        tagged << !line.tags.isEmpty();
    QCOMPARE(tagged, (QList<bool>{false, true, false, true, true, false}));

    // Truncating removes the earlier rows, which would otherwise still supply counts for the later
    // frames.
    QVERIFY(file.open(QIODevice::WriteOnly | QIODevice::Truncate));
    file.write("0 1\n");
    file.close();
    // With a single row for six lines nothing is marked, neither frame 0 with its count of 1 nor
    // the five frames that have no row.
    for (const SubCtx::SubtitleDialog& line :
         track(keyframeText(positions, rotations), times, 1, lineWith("a"), path))
        QVERIFY(line.tags.isEmpty());
}

void TestMotionHandler::tagsGoOnTaggedText_data()
{
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("order");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    const QString block = "{\\frz0.00\\pos(1.00,1.00)}";
    // The block goes on one of the two texts and leaves the other unchanged. With a translation
    // language set, torder 1 selects the translation and 2 the original; with -1 the original gets
    // it even for order 1.
    QTest::newRow("translation first") << 16 << 1 << QString("o") << block + "t";
    QTest::newRow("original first") << 16 << 2 << block + "o" << QString("t");
    QTest::newRow("no translation language") << -1 << 1 << block + "o" << QString("t");
}

void TestMotionHandler::tagsGoOnTaggedText()
{
    QFETCH(int, language);
    QFETCH(int, order);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    // Changes the shared settings object; init() puts -1 back before the next row or test.
    GlobalSettings::instance()->translationProperty.translationLanguage = language;
    SubCtx::SubtitleDialog line = lineWith("o", "t");
    line.torder = order;
    const QList<SubCtx::SubtitleDialog> lines =
        track(keyframeText({{0, 1, 1}}, {{0, 0}}), {{0, 0}}, 1, line);
    QCOMPARE(lines.at(0).ext.original, original);
    QCOMPARE(lines.at(0).ext.translation, translation);
}

void TestMotionHandler::unreadableDataCallsBackOnce()
{
    // Refused data ends the run: no lines, and only this message, without the one about feature
    // points.
    QVERIFY(track("not keyframes", {{0, 0}}).isEmpty());
    QCOMPARE(m_callbacks.size(), 1);
    QCOMPARE(m_callbacks.at(0).first, QColor("#ed554e"));
    QCOMPARE(m_callbacks.at(0).second, QString("The tracking data cannot be read"));
}

void TestMotionHandler::transformPoint()
{
    const QPointF same = MotionHandler::transformPoint(30, 40, 10, 10, 0, 1920, 1080, 1920, 1080, 1);
    // A tolerance is used because the sine and cosine of a right angle are not exact in floating
    // point.
    QVERIFY(qAbs(same.x() - 30) < 1e-9 && qAbs(same.y() - 40) < 1e-9);
    // Turned by -90 degrees: (20, 0) from the centre goes to (0, -20).
    const QPointF turned = MotionHandler::transformPoint(30, 10, 10, 10, 90, 100, 100, 100, 100, 1);
    // Adding the centre (10, 10) back to (0, -20) gives the expected (10, -10).
    QVERIFY2(qAbs(turned.x() - 10) < 1e-9 && qAbs(turned.y() + 10) < 1e-9,
             qPrintable(QString("%1,%2").arg(turned.x()).arg(turned.y())));
    // With a size of 0 there is no scale to work out, so the point comes back as given and even
    // the 45 degree turn is left out.
    QCOMPARE(MotionHandler::transformPoint(3, 4, 0, 0, 45, 1920, 1080, 0, 0, 1), QPointF(3, 4));
}

// Supplies main() with an application object. The class with Q_OBJECT lives in this .cpp, so its
// moc output has to be included below for the slots to be found.
QTEST_MAIN(TestMotionHandler)

#include "tst_motionhandler.moc"
