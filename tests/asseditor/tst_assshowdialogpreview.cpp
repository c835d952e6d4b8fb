// The line editor's preview: the tags each handle writes, nudges, tools and re-reading a line.
#include "asseditortesting.h"

#include "Frames/asseditor/assshowdialog.h"
#include "ass/glwidget.h"

#include <QAbstractButton>
#include <QFrame>
#include <QKeyEvent>
#include <QLabel>
#include <QtTest>

using namespace asseditortesting;

// Checks how the preview widget and the tags of a subtitle line follow each other. One direction
// emits the preview's signals or sends it keys and clicks, then reads the tag edits recorded on
// the line; the other opens a line with tags and finds where the handle stands by nudging it.
// Handle positions run from -1 to 1 with y pointing up, while tags use script pixels with y
// pointing down. Tests without applyLikePage read the editor's working line, as they do not rely
// on the model being updated.
class TestAssShowDialogPreview : public QObject {
    Q_OBJECT
private slots:
    void init();
    void handleTags_data();
    void handleTags();
    void nudges_data();
    void nudges();
    void escapeDropsMovePoints();
    void dragAndMoveToolsReReadTheHandles_data();
    void dragAndMoveToolsReReadTheHandles();
    void trackingToolSeedsTheQuadrilateral();
    void lineTagsReachTheHandles_data();
    void lineTagsReachTheHandles();
    void missingPlayResCountsAsTheDefault_data();
    void missingPlayResCountsAsTheDefault();
};

void TestAssShowDialogPreview::init()
{
    setLanguages(-1, true);
}

// Flattens the recorded edits into "name=value" texts in the order they were written, so a test
// can compare the whole list. A scale change, for example, gives "fscx=150" followed by "fscy=75".
static QStringList operations(const SubCtx::SubtitleDialog& line)
{
    QStringList written;
    for (const auto& operation : line.tagPropertyEdits)
        written << operation.first + QLatin1Char('=') + operation.second.toString();
    return written;
}

void TestAssShowDialogPreview::handleTags_data()
{
    QTest::addColumn<QString>("signal");
    QTest::addColumn<QList<float>>("values");
    QTest::addColumn<QStringList>("written");
    QTest::addColumn<QString>("tags"); // what the first block gains

    // On the 1920 x 1080 script x becomes (x + 1) / 2 * 1920 and y becomes (1 - y) / 2 * 1080. The
    // origin row at (0.5, 0.5) thus gives 1440 and 270. The edit keeps one decimal, while the tag
    // in the text drops a trailing zero.
    QTest::newRow("centre") << "pos" << QList<float>{0, 0} << QStringList{"pos=960.0:540.0"}
                            << "\\pos(960,540)";
    QTest::newRow("top left edge") << "pos" << QList<float>{-1, 1} << QStringList{"pos=0.0:0.0"}
                                   << "\\pos(0,0)";
    QTest::newRow("bottom right edge") << "pos" << QList<float>{1, -1}
                                       << QStringList{"pos=1920.0:1080.0"} << "\\pos(1920,1080)";
    QTest::newRow("origin") << "org" << QList<float>{0.5f, 0.5f} << QStringList{"org=1440.0:270.0"}
                            << "\\org(1440,270)";
    QTest::newRow("move") << "move" << QList<float>{-1, 1, 0, 0}
                          << QStringList{"move=0.0:0.0:960.0:540.0"} << "\\move(0,0,960,540)";
    // The x rotation is written as 360 minus the handle's angle, so 0 gives 360, 90 gives 270 and
    // -10 gives 370 without wrapping round. The y rotation below keeps its sign and value.
    QTest::newRow("frx 0") << "frx" << QList<float>{0} << QStringList{"frx=360"} << "\\frx360";
    QTest::newRow("frx 90") << "frx" << QList<float>{90} << QStringList{"frx=270"} << "\\frx270";
    QTest::newRow("frx -10") << "frx" << QList<float>{-10} << QStringList{"frx=370"}
                             << "\\frx370";
    QTest::newRow("fry -10") << "fry" << QList<float>{-10} << QStringList{"fry=-10"}
                             << "\\fry-10";
    // The angle is shortened to 12.3457, and the scale row below turns factors into whole
    // percents, so 0.753 becomes 75.
    QTest::newRow("frz") << "frz" << QList<float>{12.3456789f} << QStringList{"frz=12.3457"}
                         << "\\frz12.3457";
    QTest::newRow("scale") << "scale" << QList<float>{1.5f, 0.753f}
                           << QStringList{"fscx=150", "fscy=75"} << "\\fscx150\\fscy75";
}

void TestAssShowDialogPreview::handleTags()
{
    QFETCH(QString, signal);
    QFETCH(QList<float>, values);
    QFETCH(QStringList, written);
    QFETCH(QString, tags);

    // The line already has a block with \b1. New tags must join that block behind it, not open a
    // second one, which the final text comparison checks.
    EditorFixture fixture({line(0, 1000, "", "{\\b1}hi")});
    fixture.applyLikePage();
    fixture.open(0);
    GLWidget* preview = fixture.child<GLWidget>("openGLWidget");
    // The signals are emitted directly, so the expected values depend neither on the widget's size
    // nor on mouse positions. The two rotations cast to int take whole degrees.
    if (signal == "pos")
        emit preview->positionChanged(values.at(0), values.at(1));
    else if (signal == "org")
        emit preview->originChanged(values.at(0), values.at(1));
    else if (signal == "move")
        emit preview->move(values.at(0), values.at(1), values.at(2), values.at(3));
    else if (signal == "frx")
        emit preview->xRotationChanged(int(values.at(0)));
    else if (signal == "fry")
        emit preview->yRotationChanged(int(values.at(0)));
    else if (signal == "frz")
        emit preview->zRotationChanged(values.at(0));
    else
        emit preview->scaleChanged(values.at(0), values.at(1));
    const SubCtx::SubtitleDialog result = fixture.model.dialogAt(0);
    QCOMPARE(operations(result), written);
    QCOMPARE(result.ext.original, "{\\b1" + tags + "}hi");
}

void TestAssShowDialogPreview::nudges_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<bool>("autoRepeat");
    QTest::addColumn<QString>("written");

    // The handle starts at the line's \pos(100,100).
    QTest::newRow("right") << int(Qt::Key_Right) << 0 << false << "pos=100.1:100.0";
    QTest::newRow("shift right") << int(Qt::Key_Right) << int(Qt::ShiftModifier) << false
                                 << "pos=100.2:100.0";
    QTest::newRow("alt left") << int(Qt::Key_Left) << int(Qt::AltModifier) << false
                              << "pos=99.5:100.0";
    QTest::newRow("alt up repeating") << int(Qt::Key_Up) << int(Qt::AltModifier) << true
                                      << "pos=100.0:99.0";
    QTest::newRow("down repeating") << int(Qt::Key_Down) << 0 << true << "pos=100.0:100.2";
}

void TestAssShowDialogPreview::nudges()
{
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(bool, autoRepeat);
    QFETCH(QString, written);

    EditorFixture fixture({line(0, 1000, "", "{\\pos(100,100)}hi")});
    fixture.open(0);
    // The event is built by hand because QTest::keyClick has no way to mark a press as repeating.
    QKeyEvent press(QEvent::KeyPress, key, Qt::KeyboardModifiers(modifiers), QString(), autoRepeat);
    QCoreApplication::sendEvent(fixture.child<GLWidget>("openGLWidget"), &press);
    // value(0) gives an empty text when nothing was written, so a missing edit shows up as a
    // failed comparison and not as an access past the end of the list.
    QCOMPARE(operations(fixture.editor->workingLine()).value(0), written);
}

void TestAssShowDialogPreview::escapeDropsMovePoints()
{
    EditorFixture fixture({line(0, 1000, "", "hi")});
    fixture.open(0);
    // The click points below are fractions of the preview's size, so the resize has to be
    // processed before they are worked out.
    fixture.editor->resize(1200, 800);
    QCoreApplication::processEvents();
    GLWidget* preview = fixture.child<GLWidget>("openGLWidget");
    fixture.child<QAbstractButton>("moveButton")->click();
    QCOMPARE(preview->toolMode(), int(GLWidget::MovePoints));
    QSignalSpy moves(preview, &GLWidget::move);
    const QPoint start(preview->width() / 4, preview->height() / 4);
    const QPoint end(preview->width() / 2, preview->height() / 2);
    const QPoint other(preview->width() * 3 / 4, preview->height() / 2);
    QTest::mouseClick(preview, Qt::LeftButton, {}, start);
    QTest::mouseClick(preview, Qt::LeftButton, {}, end);
    // The first click only sets the start; the second completes the pair and sends the move.
    QCOMPARE(moves.count(), 1);
    // The end point goes: the next click is a new end for the same start.
    QTest::keyClick(preview, Qt::Key_Escape);
    QTest::mouseClick(preview, Qt::LeftButton, {}, other);
    QCOMPARE(moves.count(), 2);
    // An equal first argument shows that the start point survived the first Escape and only the
    // end was replaced.
    QCOMPARE(moves.at(1).at(0), moves.at(0).at(0));
    // Both go: the next click is a start, which moves nothing.
    QTest::keyClick(preview, Qt::Key_Escape);
    QTest::keyClick(preview, Qt::Key_Escape);
    QTest::mouseClick(preview, Qt::LeftButton, {}, end);
    QCOMPARE(moves.count(), 2);
    // Escape is used up by the preview here and must not close the editor window, even when
    // pressed repeatedly.
    QVERIFY(fixture.editor->isVisible());
}

void TestAssShowDialogPreview::dragAndMoveToolsReReadTheHandles_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<QString>("written");

    // Switching between drag and move reads the line again, so the handle returns to \pos(100,100)
    // and a nudge gives 100.1. The last row reads nothing again: the handle stays at the centre,
    // 960, and the nudge gives 960.1.
    QTest::newRow("drag to move") << "dragButton" << "moveButton" << "pos=100.1:100.0";
    QTest::newRow("move to drag") << "moveButton" << "dragButton" << "pos=100.1:100.0";
    QTest::newRow("cross to rotate keeps the handles") << "crossButton" << "rotatezButton"
                                                       << "pos=960.1:540.0";
}

void TestAssShowDialogPreview::dragAndMoveToolsReReadTheHandles()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(QString, written);

    EditorFixture fixture({line(0, 1000, "", "{\\pos(100,100)}hi")});
    fixture.open(0);
    GLWidget* preview = fixture.child<GLWidget>("openGLWidget");
    fixture.editor->findChild<QAbstractButton*>(from)->click();
    // The handle moved without a tag written, as during a drag.
    preview->setPosition(0, 0);
    fixture.editor->findChild<QAbstractButton*>(to)->click();
    QTest::keyClick(preview, Qt::Key_Right);
    QCOMPARE(operations(fixture.editor->workingLine()).value(0), written);
}

void TestAssShowDialogPreview::trackingToolSeedsTheQuadrilateral()
{
    EditorFixture fixture({line(0, 1000, "", "hi")});
    fixture.open(0);
    GLWidget* preview = fixture.child<GLWidget>("openGLWidget");
    QVERIFY(fixture.child<QFrame>("subTrackStartFrame")->isHidden());
    // Leaves a single stray point behind, so the check below proves that choosing the tool
    // replaces the old points with its four starting corners and does not add to them.
    preview->setRegionPoints({QPointF(0.5, 0.5)});
    fixture.child<QAbstractButton>("subTrackButton")->click();
    QCOMPARE(preview->toolMode(), int(GLWidget::Region));
    QCOMPARE(preview->regionPoints(),
             (QVector<QPointF>{QPointF(-0.125, 0.125), QPointF(0.125, 0.125),
                               QPointF(0.125, -0.125), QPointF(-0.125, -0.125)}));
    QVERIFY(!fixture.child<QFrame>("subTrackStartFrame")->isHidden());
    fixture.child<QAbstractButton>("scaleButton")->click();
    // Choosing another tool must put the tracking frame away again as well as change the preview's
    // mode.
    QVERIFY(fixture.child<QFrame>("subTrackStartFrame")->isHidden());
    QCOMPARE(preview->toolMode(), int(GLWidget::Scale));
}

void TestAssShowDialogPreview::lineTagsReachTheHandles_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("written");

    // Each expected value is the handle's place plus one nudge of 0.1 to the right, so 192 reads
    // as 192.1.
    QTest::newRow("pos") << "{\\pos(192,108)}hi" << "pos=192.1:108.0";
    QTest::newRow("a later segment wins") << "{\\pos(1,1)}a{\\pos(192,108)}b" << "pos=192.1:108.0";
    QTest::newRow("pos with one number reads as zeros") << "{\\pos(50)}hi" << "pos=0.1:0.0";
    // The preview stands the position handle between the two points of a move.
    QTest::newRow("move") << "{\\move(10,20,30,40)}hi" << "pos=20.1:30.0";
    QTest::newRow("no tags: bottom centre") << "hi" << "pos=960.1:1080.0";
    QTest::newRow("drawing") << "{\\p1}m 0 0 l 10 0 10 10" << "pos=960.1:1080.0";
    // Without its closing brace the block is not read as tags, so the handle falls back to the
    // bottom centre just like a line that has none.
    QTest::newRow("unbalanced brace") << "{\\pos(192,108)hi" << "pos=960.1:1080.0";
}

// The position handle reports where it stands through a nudge.
void TestAssShowDialogPreview::lineTagsReachTheHandles()
{
    QFETCH(QString, original);
    QFETCH(QString, written);

    EditorFixture fixture({line(0, 1000, "", original)});
    fixture.open(0);
    QTest::keyClick(fixture.child<GLWidget>("openGLWidget"), Qt::Key_Right);
    QCOMPARE(operations(fixture.editor->workingLine()).value(0), written);
}

void TestAssShowDialogPreview::missingPlayResCountsAsTheDefault_data()
{
    QTest::addColumn<int>("playResX");
    QTest::addColumn<int>("playResY");
    QTest::newRow("zero") << 0 << 0;
    // One unusable side discards the whole pair. If the valid 1920 were kept, the centre would lie
    // at x = 960 and not at the expected 192.
    QTest::newRow("one side zero") << 1920 << 0;
    QTest::newRow("negative") << -5 << 1080;
}

// A style the document lacks and a resolution it lacks: the script counts 384 x 288.
void TestAssShowDialogPreview::missingPlayResCountsAsTheDefault()
{
    QFETCH(int, playResX);
    QFETCH(int, playResY);
    SubCtx::SubtitleDialog unstyled = line(0, 1000, "", "hi");
    // The line names a style that the document does not have, so opening it also has to work
    // without any style to look up.
    unstyled.assFields.insert(QStringLiteral("Style"), QStringLiteral("Missing"));
    EditorFixture fixture({unstyled}, playResX, playResY);
    fixture.open(0);
    emit fixture.child<GLWidget>("openGLWidget")->positionChanged(0, 0);
    // The centre of 384 x 288 is 192 and 144, so both the written tag and the label must use the
    // default size and not the numbers in the document.
    QCOMPARE(operations(fixture.editor->workingLine()), QStringList{"pos=192.0:144.0"});
    QCOMPARE(fixture.child<QLabel>("playResXYLabel")->text(), QStringLiteral("384 X 288"));
}

QTEST_MAIN(TestAssShowDialogPreview)
#include "tst_assshowdialogpreview.moc"
