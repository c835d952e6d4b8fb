// Our tracker program on its own: a square moving 4 px per frame read back through the motion
// handler from all three files, command lines it refuses, and runs that end without file 1.
#include "ass/motionhandler.h"

#include "core/common_files.h"
#include "tests/support/lavfimedia.h"

#include <QDir>
#include <QFileInfo>
#include <QLineF>
#include <QPolygonF>
#include <QProcess>
#include <QTransform>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Numbering starts at 3 and not at 0, so a tool that writes a plain index where a frame number
// belongs fails the checks below.
const int kFirstFrame = 3;
// Ten frames run from 3.jpg to 12.jpg. The n in the comments on the graphs counts from 0, so n = 0
// is 3.jpg. At 25 frames per second t grows by 0.04 a frame, which makes 100*t a step of 4 px; at
// n = 9 the square spans 56 to 104 and is still well inside the picture.
const int kFrames = 10;
// The square's left edge is 20 + 4 n in frame n, its top 96; it is 48 px wide.
const char* const kMovingSquare =
    "nullsrc=s=320x240:r=25:d=1,format=gray,"
    "geq=lum='64+48*mod(floor(X/8)*37+floor(Y/8)*90\\,7)/6',format=yuv420p[bg];"
    "color=white:s=48x48:r=25:d=1[sq];[bg][sq]overlay=x=20+100*t:y=96:shortest=1";

// A still block pattern whose top right corner is pulled 3 px left and 2 px down per frame.
const char* const kTiltingPattern =
    "nullsrc=s=320x240:r=25:d=1,format=gray,"
    "geq=lum='20+mod(floor(X/6)*37+floor(Y/6)*53\\,11)*20',"
    "perspective=x0=0:y0=0:x1=W-3*in:y1=2*in:x2=0:y2=H:x3=W:y3=H:sense=destination:eval=frame";

// The corner of one section of the corner-pin text, frame by frame.
QList<QPointF> cornerTrack(const QString& text, int section)
{
    const QStringList lines = text.split('\n');
    // The whole line has to match, and the zeros are fixed, so section must be a single digit. A
    // header that isn't found gives an empty list, which the caller's size check then reports.
    int at = lines.indexOf(QStringLiteral("Effects\tCC Power Pin #1\tCC Power Pin-000%1").arg(section));
    QList<QPointF> corners;
    if (at < 0)
        return corners;
    // The two lines skipped are the header and the line below it. The block ends at the first
    // empty line or at the end of the text.
    for (at += 2; at < lines.size() && !lines.at(at).isEmpty(); ++at) {
        // simplified() turns tabs and runs of blanks into single blanks, so x and y are fields 1
        // and 2. value() gives an empty string for a field that isn't there, and that reads as 0.
        const QStringList fields = lines.at(at).simplified().split(' ');
        corners.append(QPointF(fields.value(1).toDouble(), fields.value(2).toDouble()));
    }
    return corners;
}

} // namespace

// Runs the tracker as a separate process and judges it by its exit code, its error text and the
// files it leaves. The square's frames are rendered once and shared, so a test that alters frames
// has to make its own folder.
class TestMotionEstimation : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void squareIsFollowedInAllThreeFiles();
    void cornersFollowThePerspective();
    void refusedCommandLines_data();
    void refusedCommandLines();
    void failuresLeaveNoKeyframeFile_data();
    void failuresLeaveNoKeyframeFile();

private:
    QStringList arguments(const QString& frames, int last) const;
    int run(const QStringList& arguments, QByteArray* errors = nullptr) const;
    bool makeFrames(const QString& folder, const QString& graph) const;

    QTemporaryDir m_folder;
    QString m_tool;
    QString m_square;
    // The order matters: these are the last three arguments of the tool, and the tests pick them
    // by index, 0 for keyframes, 1 for corners and 2 for feature counts.
    QStringList m_results;
};

void TestMotionEstimation::initTestCase()
{
    // A skip in initTestCase skips the tests of the whole class, so none of them needs to ask for
    // ffmpeg again.
    if (!mediaToolsPresent({"ffmpeg"}))
        QSKIP("ffmpeg is needed");
    QVERIFY(m_folder.isValid());
    // Our tools sit beside the program.
    m_tool = QFileInfo(QStringLiteral(ZORVUE_PROGRAM_PATH)).absolutePath()
             + QStringLiteral("/motion_estimation");
    QVERIFY2(QFileInfo(m_tool).isExecutable(), qPrintable(m_tool));
    m_square = m_folder.filePath("square");
    QVERIFY(makeFrames(m_square, kMovingSquare));
    m_results = QStringList{m_folder.filePath("keyframes.txt"), m_folder.filePath("corners.txt"),
                            m_folder.filePath("features.txt")};
}

void TestMotionEstimation::init()
{
    // init runs before each test and each data row, so a result file found after a run was written
    // by that run. Removing a file that isn't there does no harm.
    for (const QString& path : qAsConst(m_results))
        QFile::remove(path);
}

bool TestMotionEstimation::makeFrames(const QString& folder, const QString& graph) const
{
    if (!QDir().mkpath(folder))
        return false;
    // Starts as a failure, so that a run which sets no exit code isn't taken for a success.
    int code = -1;
    // The graphs last one second, 25 frames, and -frames:v cuts them to 10. With -start_number 3
    // the %d in the output name runs from 3 to 12.
    Common::runProcess(Common::toolPath(QStringLiteral("ffmpeg")),
                       {"-v", "error", "-f", "lavfi", "-i", graph, "-frames:v",
                        QString::number(kFrames), "-start_number", QString::number(kFirstFrame),
                        "-y", folder + QStringLiteral("/%d.jpg")},
                       60000, &code);
    return code == 0;
}

// The square of frame 0 with 6 px of background around it, its centre as the anchor.
QStringList TestMotionEstimation::arguments(const QString& frames, int last) const
{
    // Makes 19 arguments: 0 to 2 are the file pattern and frame range, 3 and 4 the rate and
    // aspect, 5 to 12 the corners as x, y pairs clockwise from top left, 13 to 15 the word
    // "example" with the anchor, 16 to 18 the result files. The square spans 20 to 68 by 96 to
    // 144, so 6 px more on each side gives 14 to 74 by 90 to 150, with its centre at 44, 120.
    // Other tests replace entries by these indexes.
    return QStringList{frames + QStringLiteral("/%d.jpg"), QString::number(kFirstFrame),
                       QString::number(last), "25", "1", "14", "90", "74", "90", "74", "150", "14",
                       "150", "example", "44", "120"}
           + m_results;
}

int TestMotionEstimation::run(const QStringList& arguments, QByteArray* errors) const
{
    QProcess process;
    process.start(m_tool, arguments);
    // False for a tool that doesn't start as well as for one that takes over a minute. The result
    // is then -1, like after a crash, which can't be mistaken for the exit codes 0, 1 and 2 the
    // tests expect; errors stays untouched on this path.
    if (!process.waitForFinished(60000))
        return -1;
    if (errors)
        *errors = process.readAllStandardError();
    return process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
}

void TestMotionEstimation::squareIsFollowedInAllThreeFiles()
{
    const int last = kFirstFrame + kFrames - 1;
    QCOMPARE(run(arguments(m_square, last)), 0);

    const MotionHandler::KeyframeData data(320, 240, MotionHandler::readFile(m_results.at(0).toUtf8()));
    QVERIFY(data.readable);
    QCOMPARE(data.unitsPerSecond, 25.0);
    QCOMPARE(data.sourceWidth, 320.0);
    QCOMPARE(data.sourceHeight, 240.0);
    QCOMPARE(data.positionCount, kFrames);
    QCOMPARE(data.rotation.size(), kFrames);
    QCOMPARE(data.scaleX.size(), kFrames);
    QList<QPointF> positions;
    for (int i = 0; i < kFrames; ++i) {
        QCOMPARE(data.frames.at(i), kFirstFrame + i);
        // The anchor starts at the centre, x = 44, and moves with the square: 44 in frame 3, 48 in
        // frame 4, 80 in frame 12. Half a pixel is left for tracking error.
        QVERIFY2(qAbs(data.positionX.at(i) - (44 + 4 * i)) < 0.5, qPrintable(QString::number(data.positionX.at(i))));
        QVERIFY2(qAbs(data.positionY.at(i) - 120) < 0.5, qPrintable(QString::number(data.positionY.at(i))));
        QVERIFY(qAbs(data.rotation.at(i)) < 0.5);
        QVERIFY(qAbs(data.scaleX.at(i) - 100) < 1);
        // The corner-pin reader needs the position of each frame next to the text, so the
        // positions just checked are collected for it.
        positions.append(QPointF(data.positionX.at(i), data.positionY.at(i)));
    }

    // The corners move with the square and keep it a flat rectangle.
    const QList<MotionHandler::PerspectiveTags> perspective = MotionHandler::readCornerPin(
        positions, QString::fromUtf8(MotionHandler::readFile(m_results.at(1).toUtf8())));
    QCOMPARE(perspective.size(), kFrames);
    for (const MotionHandler::PerspectiveTags& tags : perspective) {
        // A square that only slides has no rotation about any axis and no shear, so these tags
        // must stay near 0.
        QVERIFY2(qAbs(tags.frx) < 1 && qAbs(tags.fry) < 1 && qAbs(tags.frz) < 1 && qAbs(tags.fax) < 0.02,
                 qPrintable(QStringLiteral("%1 %2 %3 %4").arg(tags.frx).arg(tags.fry).arg(tags.frz).arg(tags.fax)));
    }

    // One line per frame with its number and the count of points the tracker still follows.
    const QStringList counts =
        Common::readTextFile(m_results.at(2), QStringLiteral("UTF-8")).split('\n', Qt::SkipEmptyParts);
    // Empty parts were skipped, so a line break at the end of the file doesn't count as an
    // eleventh line.
    QCOMPARE(counts.size(), kFrames);
    for (int i = 0; i < kFrames; ++i) {
        const QStringList fields = counts.at(i).split('\t');
        QCOMPARE(fields.size(), 2);
        QCOMPARE(fields.at(0).toInt(), kFirstFrame + i);
        QVERIFY(fields.at(1).toInt() > 0);
    }
}

void TestMotionEstimation::cornersFollowThePerspective()
{
    const QString frames = m_folder.filePath("tilting");
    QVERIFY(makeFrames(frames, kTiltingPattern));
    const int last = kFirstFrame + kFrames - 1;
    QStringList tracked = arguments(frames, last);
    const QPolygonF region(QVector<QPointF>{{160, 60}, {280, 60}, {280, 180}, {160, 180}});
    for (int i = 0; i < 4; ++i) {
        // Corner i sits at arguments 5 + 2i and 6 + 2i, so i = 3 fills 11 and 12. The region is
        // listed clockwise like the corners it replaces. The anchor keeps its old place outside
        // the region, which doesn't matter here because just the corner file is read.
        tracked[5 + 2 * i] = QString::number(region.at(i).x());
        tracked[6 + 2 * i] = QString::number(region.at(i).y());
    }
    QCOMPARE(run(tracked), 0);

    const QString text = Common::readTextFile(m_results.at(1), QStringLiteral("UTF-8"));
    // The sections hold top left, top right, bottom left and bottom right.
    const int regionCorner[4] = {0, 1, 3, 2};
    const QPolygonF frame(QVector<QPointF>{{0, 0}, {320, 0}, {320, 240}, {0, 240}});
    for (int section = 0; section < 4; ++section) {
        // The section headers count from 2, so the loop reads 0002 to 0005. Bottom left is the
        // third section but the fourth point of the clockwise region, hence the swapped 3 and 2 in
        // regionCorner.
        const QList<QPointF> track = cornerTrack(text, section + 2);
        QCOMPARE(track.size(), kFrames);
        for (int n = 0; n < kFrames; ++n) {
            // The same pull as in the graph, computed apart from the tool: the picture's rectangle
            // is mapped to its warped outline, and the region's corner goes through that map. For
            // n = 9 the picture's top right corner lands on (293, 18); for n = 0 nothing moves and
            // the expected point is the region's own corner.
            QTransform warp;
            QVERIFY(QTransform::quadToQuad(
                frame, QPolygonF(QVector<QPointF>{{0, 0}, {320.0 - 3 * n, 2.0 * n}, {320, 240}, {0, 240}}),
                warp));
            const QPointF expected = warp.map(region.at(regionCorner[section]));
            QVERIFY2(QLineF(track.at(n), expected).length() < 1.5,
                     qPrintable(QStringLiteral("corner %1 frame %2: (%3, %4), expected (%5, %6)")
                                    .arg(section).arg(n).arg(track.at(n).x()).arg(track.at(n).y())
                                    .arg(expected.x()).arg(expected.y())));
        }
    }
}

void TestMotionEstimation::refusedCommandLines_data()
{
    // Position in the list from arguments() that gets the value; the rest of the command line
    // stays valid, so the reason must come from this one change.
    QTest::addColumn<int>("index");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("reason");
    // index -1 drops the last argument, 19 adds one.
    QTest::newRow("18 arguments") << -1 << QString() << "expected 19 arguments, got 18";
    QTest::newRow("20 arguments") << 19 << "extra" << "expected 19 arguments, got 20";
    QTest::newRow("no %d") << 0 << "frames/0.jpg" << "no %d";
    // First frame 20 against last frame 12.
    QTest::newRow("range backwards") << 1 << "20" << "frame range";
    QTest::newRow("negative first") << 1 << "-1" << "frame range";
    QTest::newRow("frame rate 0") << 3 << "0" << "positive";
    QTest::newRow("aspect not a number") << 4 << "wide" << "positive";
    QTest::newRow("corner not a number") << 7 << "ten" << "corner";
    // Starts with digits, so it catches a parser that stops at the first letter and takes 12.
    QTest::newRow("corner half a number") << 5 << "12px" << "corner";
    QTest::newRow("no example word") << 13 << "sample" << "example";
    QTest::newRow("example infinite") << 14 << "inf" << "example";
}

void TestMotionEstimation::refusedCommandLines()
{
    QFETCH(int, index);
    QFETCH(QString, value);
    QFETCH(QString, reason);
    QStringList refused = arguments(m_square, kFirstFrame + kFrames - 1);
    // Index 19 equals the size of the list and can't be assigned, so it is appended; the other
    // indexes overwrite in place.
    if (index < 0)
        refused.removeLast();
    else if (index == refused.size())
        refused.append(value);
    else
        refused[index] = value;
    QByteArray errors;
    // Exit code 2 stands for a refused command line. A run that starts and then fails ends with 1,
    // as the next test expects.
    QCOMPARE(run(refused, &errors), 2);
    QVERIFY2(errors.contains(reason.toUtf8()) && errors.contains("usage: "), errors.constData());
    for (const QString& path : qAsConst(m_results))
        QVERIFY(!QFile::exists(path));
}

void TestMotionEstimation::failuresLeaveNoKeyframeFile_data()
{
    QTest::addColumn<QString>("graph");
    QTest::addColumn<QString>("removed");
    QTest::addColumn<QString>("reason");
    QTest::newRow("uniform region") << "color=gray:s=320x240:r=25:d=1" << QString()
                                    << "no feature";
    // 7.jpg is the fifth frame, so tracking is already under way when it is missed; the row below
    // fails on the very first read.
    QTest::newRow("a frame missing") << kMovingSquare << "7.jpg" << "cannot read the frame";
    QTest::newRow("first frame missing") << kMovingSquare << "3.jpg" << "cannot read the frame";
}

void TestMotionEstimation::failuresLeaveNoKeyframeFile()
{
    QFETCH(QString, graph);
    QFETCH(QString, removed);
    QFETCH(QString, reason);
    // Each row renders into a folder named after its tag, so deleting a frame can't spoil the
    // shared square. The tags hold blanks, which puts blanks into the paths given to the tool too.
    const QString frames = m_folder.filePath(QTest::currentDataTag());
    QVERIFY(makeFrames(frames, graph));
    if (!removed.isEmpty())
        QVERIFY(QFile::remove(frames + '/' + removed));
    QByteArray errors;
    QCOMPARE(run(arguments(frames, kFirstFrame + kFrames - 1), &errors), 1);
    QVERIFY2(errors.contains(reason.toUtf8()), errors.constData());
    QVERIFY(!QFile::exists(m_results.at(0)));
    // Looks for a half-written file under the temporary name as well, so a failed run leaves
    // neither form of the keyframe file.
    QVERIFY(!QFile::exists(m_results.at(0) + ".part"));
}

QTEST_MAIN(TestMotionEstimation)
#include "tst_motionestimation.moc"
