// Motion tracking from the line editor through our tracker program into the edit page: a white
// square moving 4 px per frame over a textured background gives one line per frame whose \pos
// follows it, inserted as one undo step that the page's Ctrl+Z takes back.
#include "Frames/asseditor/assshowdialog.h"
#include "Frames/edit/subtitleeditpage.h"
#include "ass/glwidget.h"
#include "core/common_paths.h"
#include "core/globalsettings.h"
#include "tests/support/editpagetesthost.h"
#include "tests/support/lavfimedia.h"

#include <QAbstractButton>
#include <QDir>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

namespace {

const QSize kVideoSize(320, 240);
// Twice the video size both ways, so a result left in video pixels instead of script pixels would
// be off by a factor of two and fail.
const QSize kPlayRes(640, 480);
// The square's left edge at t seconds is 20 + 100 t, its top 96; at 25 fps that is 4 px a frame.
const double kSquareTop = 96;
// The filter graph spells the same size out as 48x48, so the two have to be changed together.
const double kSquareSide = 48;
const double kPixelsPerFrame = 4;

// Has to agree with the overlay expression in the filter graph: at 1000 ms the left edge is at
// 120.
double squareLeftAt(int ms)
{
    return 20 + 100.0 * ms / 1000;
}

SubCtx::SubtitleDialog scriptLine(int start, int end, const QString& text)
{
    SubCtx::SubtitleDialog line = testLine(start, end, QString(), text);
    line.assFields = {{QStringLiteral("Style"), QStringLiteral("Default")},
                      {QStringLiteral("Layer"), QStringLiteral("0")}};
    return line;
}

// A video pixel as the preview's device coordinates.
QPointF toView(double x, double y)
{
    // Maps the video's top left corner to (-1,1) and its centre, (160,120), to (0,0); y is turned
    // round because the view's axis points up.
    return QPointF(x / kVideoSize.width() * 2 - 1, 1 - y / kVideoSize.height() * 2);
}

// A text without \pos gives -1. The positions expected here are 288 and more, so a missing tag
// fails the comparison.
double posX(const QString& text)
{
    static const QRegularExpression pos(QStringLiteral("\\\\pos\\((-?[\\d.]+),(-?[\\d.]+)\\)"));
    const QRegularExpressionMatch match = pos.match(text);
    return match.hasMatch() ? match.captured(1).toDouble() : -1;
}

} // namespace

class TestAssEditorTracking : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void squareIsFollowedIntoOneUndoStep();

private:
    QTemporaryDir m_folder;
    QString m_video;
};

void TestAssEditorTracking::initTestCase()
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe"}))
        QSKIP("ffmpeg and ffprobe are needed");
    // Our tracker is built beside the program, not beside the tests.
    qputenv("PATH", QFile::encodeName(QCoreApplication::applicationDirPath() + "/../bin") + ":"
                        + qgetenv("PATH"));
    // The lookup goes through the PATH set just above. Checking it here reports a missing tracker
    // at once instead of as a timeout in the test.
    QVERIFY(!Common::toolPath("motion_estimation").isEmpty());
    QVERIFY(QDir().mkpath(Common::tempPath()));
    QVERIFY(m_folder.isValid());
    m_video = m_folder.filePath("square.mp4");
    // The background is made of 8 by 8 blocks with seven grey levels from 64 to 112, well below
    // the white square. The block at X 8, Y 0 gives 37 mod 7 = 2, so 64 + 48 * 2 / 6 = 80. The
    // comma inside mod is escaped because a bare one would end the filter.
    const QString graph =
        QStringLiteral("nullsrc=s=%1x%2:r=25:d=2,format=gray,"
                       "geq=lum='64+48*mod(floor(X/8)*37+floor(Y/8)*90\\,7)/6',format=yuv420p[bg];"
                       "color=white:s=48x48:r=25:d=2[sq];"
                       "[bg][sq]overlay=x=20+100*t:y=%3:shortest=1")
            .arg(kVideoSize.width())
            .arg(kVideoSize.height())
            .arg(kSquareTop);
    QVERIFY(makeLavfiMedia(m_video, {"-f", "lavfi", "-i", graph}));
}

void TestAssEditorTracking::squareIsFollowedIntoOneUndoStep()
{
    GlobalSettings::instance()->init();
    TranslationProperty& languages = GlobalSettings::instance()->translationProperty;
    languages.originalLanguage = 1;
    languages.translationLanguage = -1;
    QStringList boxes;
    catchRealBoxes(boxes);
    EditPageTestHost host;
    QTemporaryDir dir;
    SubtitleEditPage page;
    page.setHost(&host);

    // The anchor sits at the square's centre at the line's start.
    const double centreX = squareLeftAt(1000) + kSquareSide / 2;
    const double centreY = kSquareTop + kSquareSide / 2;
    const double scale = double(kPlayRes.width()) / kVideoSize.width();
    const QString tracked = QStringLiteral("{\\pos(%1,%2)}Sign").arg(centreX * scale).arg(centreY * scale);
    SubCtx::SubtitleData document;
    document.format = 1;
    document.subType = 1;
    document.languages = languages;
    document.videoPath = m_video;
    document.scriptInfo = {{QStringLiteral("PlayResX"), kPlayRes.width()},
                           {QStringLiteral("PlayResY"), kPlayRes.height()}};
    document.styles = {{{QStringLiteral("Name"), QStringLiteral("Default")}}};
    // The tracked line lasts one second, which is 25 frames at 25 fps. Its neighbours show that
    // the new rows go in between and leave the others alone.
    document.primaryPart.dialogs = {scriptLine(0, 900, QStringLiteral("first")),
                                    scriptLine(1000, 2000, tracked),
                                    scriptLine(2500, 3000, QStringLiteral("third"))};
    const QString path = dir.filePath(QStringLiteral("sign.ass"));
    page.setCurrentFile(path);
    pageModel(page)->load(document);
    page.projectData().loadParts(document, path);
    page.projectData().setCurrentPartIndex(0);
    page.show();

    auto* editor = page.assShowDialog();
    QVERIFY(editor);
    page.openAssEditor();
    editor->setCurrentRow(1);
    editor->findChild<QAbstractButton*>(QStringLiteral("subTrackButton"))->click();
    // The square with a margin of background around it.
    const double margin = 6;
    // The region is 114 to 174 across and 90 to 150 down, in video pixels. The corners are passed
    // clockwise from the top left.
    const double left = squareLeftAt(1000) - margin;
    const double right = squareLeftAt(1000) + kSquareSide + margin;
    const double top = kSquareTop - margin;
    const double bottom = kSquareTop + kSquareSide + margin;
    editor->findChild<GLWidget*>(QStringLiteral("openGLWidget"))
        ->setRegionPoints({toView(left, top), toView(right, top), toView(right, bottom),
                           toView(left, bottom)});

    QStringList editorBoxes;
    // This handler stands in for the collecting one while the tracker runs, and is set before the
    // start click so that no box is missed. The first box is the sign that tracking has ended, for
    // better or worse.
    Common::setMessageBoxHandler([&editorBoxes](const Common::MessageBoxRequest& request) {
        editorBoxes << request.text;
        return 0;
    });
    const int stepsBefore = page.undoStack()->count();
    editor->findChild<QAbstractButton*>(QStringLiteral("subTrackStartButton"))->click();
    // The wait keeps the event loop running, which lets the tracker's results arrive, for up to a
    // minute.
    QTRY_VERIFY_WITH_TIMEOUT(!editorBoxes.isEmpty(), 60000);
    QCOMPARE(editorBoxes, QStringList{QStringLiteral("Subtitle tracking completed")});
    catchRealBoxes(boxes);

    SubtitleModelBase* model = pageModel(page);
    // One new row for each of the 25 frames: rows 2 to 26 are the tracked copies, and the old
    // third line moves to row 27.
    QCOMPARE(model->rowCount(), 3 + 25);
    // The warning tag on the tracked row is a step of its own, taken before the insertion.
    QCOMPARE(page.undoStack()->count(), stepsBefore + 2);
    QCOMPARE(model->dialogAt(27).ext.original, QStringLiteral("third"));
    const double firstX = posX(model->dialogAt(2).ext.original);
    QVERIFY2(qAbs(firstX - centreX * scale) <= 1, qPrintable(model->dialogAt(2).ext.original));
    for (int i = 0; i < 25; ++i) {
        const SubCtx::SubtitleDialog line = model->dialogAt(2 + i);
        QCOMPARE(line.start, 1000 + 40 * i);
        // Each line lasts until the next frame, 40 ms later, so they join without a gap. The last
        // one starts at 1960 and lasts 10 ms, ending at 1970.
        QCOMPARE(line.end, i < 24 ? line.start + 40 : line.start + 10);
        QVERIFY2(line.ext.original.endsWith(QStringLiteral("}Sign")), qPrintable(line.ext.original));
        // Four video pixels are 8 script pixels a frame, so the last line is expected 24 * 8 = 192
        // to the right of the first. Measuring from the first line checks the motion apart from
        // the starting position.
        const double expected = firstX + i * kPixelsPerFrame * scale;
        QVERIFY2(qAbs(posX(line.ext.original) - expected) <= 1,
                 qPrintable(QStringLiteral("line %1: %2, expected x %3")
                                .arg(i)
                                .arg(line.ext.original)
                                .arg(expected)));
    }
    // The tracker's working folders must be gone from the temp path and none may appear beside the
    // video. A subtrack folder left by an earlier run fails this too.
    QVERIFY(QDir(Common::tempPath()).entryList({"subtrack-*"}, QDir::Dirs).isEmpty());
    QVERIFY(QDir(m_folder.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot).isEmpty());

    // The page's own Ctrl+Z takes all 25 back.
    page.activateWindow();
    // The editor was opened over the page, and a shortcut works just in the active window, so the
    // page has to be active before the key is sent.
    QVERIFY(QTest::qWaitForWindowActive(&page));
    QTest::keyClick(pageTable(page), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(model->rowCount(), 3);
    // One undo removes the insertion; the warning tag's own step stays applied, which is why the
    // index ends one above the starting count.
    QCOMPARE(page.undoStack()->index(), stepsBefore + 1);
    QCOMPARE(model->dialogAt(1).ext.original, tracked);
    QCOMPARE(model->dialogAt(2).ext.original, QStringLiteral("third"));
    QVERIFY2(boxes.isEmpty(), qPrintable(boxes.join('|')));
    // The handler is taken off before the lists that it fills go out of scope.
    Common::setMessageBoxHandler({});
}

QTEST_MAIN(TestAssEditorTracking)
#include "tst_asseditortracking.moc"
