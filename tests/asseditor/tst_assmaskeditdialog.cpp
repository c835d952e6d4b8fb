/*
 * Tests a dialog in which a rectangle or circle drawn over a video frame becomes one ASS drawing
 * line that covers that area. Time range, colour, frame and script size go in through setters, the
 * shape comes from the view, and maskDialog gives the finished line, with frame pixels scaled by
 * script size over frame size. The tests compare that text character by character, read it back
 * with loadMaskLine and have libass draw it. Further tests cover undo, arrow keys, the buttons and
 * the preview. The code box and the preview are refreshed later, from the event loop, so tests
 * that look at them wait, while maskDialog is up to date at once.
 */
#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/asseditor/imageeditgraphicsview.h"

#include "core/common_files.h"
#include "formats/assparser.h"
#include "tests/support/lavfimedia.h"

#include "shapescene.h"
#include "widgets/colorbutton.h"
#include "widgets/subtitletimeedit.h"

#include <QCheckBox>
#include <QGraphicsPixmapItem>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QString kExampleLine = QStringLiteral(
    "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&HE6E6E6&\\1a&H00&\\clip(0, 0, 384, 288)}"
    "m 20 13.3333 l 59.8 13.3333 59.8 39.7333 20 39.7333{\\p0}");
// 230 is E6 in hex, and the full alpha of 255 becomes \1a&H00&, as ASS counts transparency instead
// of opacity.
const QColor kMaskGrey(230, 230, 230, 255);

// An invalid variant leaves its key out altogether, so a test can tell a missing size from one
// that is present but 0.
SubCtx::SubtitleData script(const QVariant& playResX, const QVariant& playResY)
{
    SubCtx::SubtitleData document;
    document.subType = 1;
    document.format = 1;
    if (playResX.isValid())
        document.scriptInfo.insert(QStringLiteral("PlayResX"), playResX);
    if (playResY.isValid())
        document.scriptInfo.insert(QStringLiteral("PlayResY"), playResY);
    return document;
}

QImage blackFrame(int width, int height)
{
    QImage image(width, height, QImage::Format_RGB32);
    // A QImage made from a size alone holds undefined pixels, so the fill is needed before colours
    // can be compared.
    image.fill(Qt::black);
    return image;
}

AssMaskSettings settings(int start, int end, const QColor& color)
{
    AssMaskSettings value;
    value.start = start;
    value.end = end;
    value.color = color;
    return value;
}

// The text of the line after the header.
QString drawingOf(const QString& line)
{
    // The result keeps the closing {\p0}. Without a brace, indexOf gives -1 and the whole text
    // comes back.
    return line.mid(line.indexOf(QLatin1Char('}')) + 1);
}

} // namespace

class TestAssMaskEditDialog : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void form();
    void exampleLineCharacterForCharacter();
    void header_data();
    void header();
    void drawingScale_data();
    void drawingScale();
    void defaultCircleAtScaleOne();
    void exampleReadsBackToItsRectangle();
    void loadMaskLine_data();
    void loadMaskLine();
    void unreadLineLeavesTheDefaultRectangle();
    void shapeKindFollowsTheCheckBox();
    void settingsFromOutsideAreNotUndoable();
    void undoRestoresStartTime();
    void oneKeystrokeIsOneStep_data();
    void oneKeystrokeIsOneStep();
    void arrowsNudgeTheShape_data();
    void arrowsNudgeTheShape();
    void timeEditsKeepTheirKeys();
    void burstOfDragStepsRefreshesOnce();
    void thousandStepsFarOutsideRefreshOnce();
    void previewShowsTheRenderedMask();
    void libassDrawsTheMaskLine();
    void buttons();
    void screenshotOfCircleOverFrame();

private:
    // The lookups go through m_dialog on each call, because init puts a new dialog there for each
    // test and a kept pointer would dangle.
    ImageEditGraphicsView* view() const
    {
        return m_dialog->findChild<ImageEditGraphicsView*>(QStringLiteral("graphicsView"));
    }
    SubtitleTimeEdit* timeEdit(const char* name) const
    {
        return m_dialog->findChild<SubtitleTimeEdit*>(QLatin1String(name));
    }
    QCheckBox* circleBox() const
    {
        return m_dialog->findChild<QCheckBox*>(QStringLiteral("paintCircleChk"));
    }
    QPlainTextEdit* codeEdit() const
    {
        return m_dialog->findChild<QPlainTextEdit*>(QStringLiteral("assCodeEdit"));
    }
    // Asks the dialog for the line afresh, so it is right straight after a change, when the code
    // box may still show the older text.
    QString lineText() const { return m_dialog->maskDialog().ext.original; }
    // The example's editor: a 1920 x 1080 frame, a 384 x 288 script, opaque grey.
    void openExample();
    void showActive();

    std::unique_ptr<AssMaskEditDialog> m_dialog;
};

void TestAssMaskEditDialog::initTestCase()
{
    // Qt has to know the type by name before a queued signal or a signal spy can carry it.
    qRegisterMetaType<AssCubicbezirPoint>();
}

void TestAssMaskEditDialog::init()
{
    // Qt Test runs init and cleanup round each test and each data row, so undo history and shape
    // never pass from one to the next.
    m_dialog = std::make_unique<AssMaskEditDialog>();
}

void TestAssMaskEditDialog::cleanup()
{
    m_dialog.reset();
}

// No shape is given here, so the view has the default 200 by 200 rectangle at 0, 0 until a test
// sends its own.
void TestAssMaskEditDialog::openExample()
{
    m_dialog->setMaskSettings(settings(1000, 3000, kMaskGrey));
    m_dialog->setScreenshot(blackFrame(1920, 1080));
    m_dialog->setSubtitleData(script(384, 288));
}

// Keys are sent to their widget, so an X server without a window manager, which never activates
// the window, serves as well.
void TestAssMaskEditDialog::showActive()
{
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    QApplication::setActiveWindow(m_dialog.get());
}

void TestAssMaskEditDialog::form()
{
    QCOMPARE(m_dialog->windowTitle(), QStringLiteral("Ass mask edit"));
    QCOMPARE(m_dialog->size(), QSize(674, 626));
    QVERIFY(m_dialog->windowFlags() & Qt::WindowCloseButtonHint);
    QVERIFY(!(m_dialog->windowFlags() & Qt::WindowMinimizeButtonHint));
    auto* screenshot = m_dialog->findChild<QPushButton*>(QStringLiteral("screenshotButton"));
    QCOMPARE(screenshot->toolTip(), QStringLiteral("Screenshot"));
    QCOMPARE(screenshot->property("screenshotButton").toBool(), true);
    QVERIFY(!circleBox()->isChecked());
    QVERIFY(codeEdit()->isReadOnly());
    QCOMPARE(codeEdit()->maximumHeight(), 100);
    // -1 means that neither button has been used yet; the Create button sets 0 and the Modify
    // button sets 1.
    QCOMPARE(m_dialog->resultMode(), -1);
    for (const char* name : {"previewContainer", "label", "label_2", "label_3", "label_4",
                             "fromTimeEdit", "toTimeEdit", "bgColorButton", "switchButton",
                             "modifyButton", "createButton", "cancelButton"})
        QVERIFY2(m_dialog->findChild<QWidget*>(QLatin1String(name)), name);
    // A new dialog has no shape. One appears when a frame is set, as the later tests rely on.
    QVERIFY(!view()->shapeItem());
}

void TestAssMaskEditDialog::exampleLineCharacterForCharacter()
{
    openExample();
    // Sending the view's own signal takes the place of drawing the rectangle with the mouse, and
    // the dialog takes its shape from it.
    emit view()->getRectPoint(QRect(100, 50, 200, 100));
    const SubCtx::SubtitleDialog line = m_dialog->maskDialog();
    QCOMPARE(line.ext.original, kExampleLine);
    QVERIFY(line.ext.translation.isEmpty());
    // Lower layers are drawn first, so -1 puts the mask beneath subtitles on layer 0.
    QCOMPARE(line.assFields.value(QStringLiteral("Layer")).toString(), QStringLiteral("-1"));
    QCOMPARE(line.start, 1000);
    QCOMPARE(line.end, 3000);
}

void TestAssMaskEditDialog::header_data()
{
    QTest::addColumn<QVariant>("playResX");
    QTest::addColumn<QVariant>("playResY");
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("header");
    const QString grey = QStringLiteral("\\1c&HE6E6E6&\\1a&H00&");
    // A size that is zero, negative or missing falls back to 384 x 288.
    QTest::newRow("0 and -5") << QVariant(0) << QVariant(-5) << kMaskGrey
                              << grey + "\\clip(0, 0, 384, 288)";
    QTest::newRow("missing") << QVariant() << QVariant() << kMaskGrey
                             << grey + "\\clip(0, 0, 384, 288)";
    // The fallback works for each axis on its own: the width of 1920 is kept while the height
    // becomes 288.
    QTest::newRow("only y unset") << QVariant(1920) << QVariant(0) << kMaskGrey
                                  << grey + "\\clip(0, 0, 1920, 288)";
    QTest::newRow("text numbers") << QVariant("1280") << QVariant("720") << kMaskGrey
                                  << grey + "\\clip(0, 0, 1280, 720)";
    // Alpha is turned round, 255 minus the Qt value: a fully transparent colour gives FF.
    QTest::newRow("alpha 0") << QVariant(384) << QVariant(288) << QColor(230, 230, 230, 0)
                             << "\\1c&HE6E6E6&\\1a&HFF&\\clip(0, 0, 384, 288)";
    // The channels are written blue, green, red: 171, 2, 1 become AB, 02, 01. Alpha 127 gives 255
    // - 127 = 128, hex 80.
    QTest::newRow("blue green red order")
        << QVariant(384) << QVariant(288) << QColor(1, 2, 171, 127)
        << "\\1c&HAB0201&\\1a&H80&\\clip(0, 0, 384, 288)";
}

void TestAssMaskEditDialog::header()
{
    QFETCH(QVariant, playResX);
    QFETCH(QVariant, playResY);
    QFETCH(QColor, color);
    QFETCH(QString, header);
    m_dialog->setMaskSettings(settings(0, 1000, color));
    m_dialog->setScreenshot(blackFrame(640, 480));
    m_dialog->setSubtitleData(script(playResX, playResY));
    // Compares the first tag block with its closing brace; what follows depends on the shape and
    // is left to the drawing tests.
    QCOMPARE(lineText().left(lineText().indexOf(QLatin1Char('}')) + 1),
             "{\\p1\\bord0\\shad0\\an7\\pos(0, 0)" + header + "}");
}

void TestAssMaskEditDialog::drawingScale_data()
{
    QTest::addColumn<QSize>("frame");
    QTest::addColumn<QSize>("playRes");
    QTest::addColumn<QRect>("rect");
    QTest::addColumn<QString>("drawing");
    // The rectangle is 200 wide but its last pixel is 199, and it is that corner which is written.
    QTest::newRow("scale 1") << QSize(384, 288) << QSize(384, 288) << QRect(0, 0, 200, 200)
                             << "m 0 0 l 199 0 199 199 0 199{\\p0}";
    // Without a frame the shape is drawn on a picture of the script's size.
    QTest::newRow("no screenshot") << QSize() << QSize(1280, 720) << QRect(10, 20, 100, 50)
                                   << "m 10 20 l 109 20 109 69 10 69{\\p0}";
    // The smallest frame gives the largest scale: the far corner at pixel 1 becomes 1 * 384 / 1 =
    // 384 across and 288 down.
    QTest::newRow("1 x 1 frame") << QSize(1, 1) << QSize(384, 288) << QRect(0, 0, 2, 2)
                                 << "m 0 0 l 384 0 384 288 0 288{\\p0}";
    // The scales are 0.234375 and 0.25. The last column, 5119, gives 1199.765625, which six
    // significant digits cut to 1199.77; the last row, 3183, gives 795.75.
    QTest::newRow("8192 x 4320 frame")
        << QSize(8192, 4320) << QSize(1920, 1080) << QRect(4096, 2160, 1024, 1024)
        << "m 960 540 l 1199.77 540 1199.77 795.75 960 795.75{\\p0}";
    // Corners outside the picture are written as they are and not clamped to its edge.
    QTest::newRow("negative corner") << QSize(384, 288) << QSize(384, 288)
                                     << QRect(-50, -20, 100, 100)
                                     << "m -50 -20 l 49 -20 49 79 -50 79{\\p0}";
    // Six significant digits: a 100,000 pixel picture still gets no exponent.
    QTest::newRow("wide picture") << QSize(100000, 100) << QSize(100000, 100)
                                  << QRect(99000, 0, 999, 50)
                                  << "m 99000 0 l 99998 0 99998 49 99000 49{\\p0}";
}

void TestAssMaskEditDialog::drawingScale()
{
    QFETCH(QSize, frame);
    QFETCH(QSize, playRes);
    QFETCH(QRect, rect);
    QFETCH(QString, drawing);
    // A default QSize is invalid, and for it a null image is passed, which is the case without a
    // screenshot.
    m_dialog->setScreenshot(frame.isValid() ? blackFrame(frame.width(), frame.height()) : QImage());
    m_dialog->setSubtitleData(script(playRes.width(), playRes.height()));
    emit view()->getRectPoint(rect);
    QCOMPARE(drawingOf(lineText()), drawing);
}

void TestAssMaskEditDialog::defaultCircleAtScaleOne()
{
    m_dialog->setScreenshot(blackFrame(1920, 1080));
    m_dialog->setSubtitleData(script(1920, 1080));
    circleBox()->setChecked(true);
    // Two cubic curves joined at (300,0) and (300,300). The outer control points lie at x 600 and
    // 0, but the curves do not reach them: halfway along, the right one is at (300 + 3 * 600 + 3 *
    // 600 + 300) / 8 = 525.
    QCOMPARE(drawingOf(lineText()),
             QStringLiteral("m 300 0 b 600 0 600 300 300 300 b 0 300 0 0 300 0{\\p0}"));
}

// Rounding on read-back gives the rectangle the line was written from, so Modify writes it again.
void TestAssMaskEditDialog::exampleReadsBackToItsRectangle()
{
    openExample();
    // The four numbers are the script size and then the frame size. Reading divides by the scale
    // and rounds: 13.3333 * 3.75 = 49.9999 becomes 50.
    m_dialog->loadMaskLine(kExampleLine, 384, 288, 1920, 1080);
    auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(view()->shapeItem());
    QVERIFY(rect);
    // Built from two points, a QRect has both corners inside it, so this equals QRect(100, 50,
    // 200, 100).
    QCOMPARE(rect->rect(), QRect(QPoint(100, 50), QPoint(299, 149)));
    QCOMPARE(lineText(), kExampleLine);
    // Loading the line just written must change nothing, or each pass through the editor would
    // shift the mask a little.
    m_dialog->loadMaskLine(lineText(), 384, 288, 1920, 1080);
    QCOMPARE(lineText(), kExampleLine);
}

void TestAssMaskEditDialog::loadMaskLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QSize>("frame");
    // "rect l t r b", "circle x0 y0" or "none".
    QTest::addColumn<QString>("shape");
    const QString head = QStringLiteral("{\\p1\\bord0\\shad0\\an7\\pos(0, 0)\\1c&HE6E6E6&\\1a&H00&");
    const QSize hd(1920, 1080);
    QTest::newRow("example") << kExampleLine << hd << "rect 100 50 299 149";
    // The scale comes from the sizes passed to loadMaskLine. Taken from this clip of 1280 x 720,
    // the corner would land somewhere other than (100,50).
    QTest::newRow("clip size other than the script's")
        << head + "\\clip(0, 0, 1280, 720)}m 20 13.3333 l 59.8 13.3333 59.8 39.7333 20 39.7333{\\p0}"
        << hd << "rect 100 50 299 149";
    // The mask line is found inside a longer text, and the text around it is ignored.
    QTest::newRow("inside other text")
        << "before " + kExampleLine + " after" << hd << "rect 100 50 299 149";
    // The scale factors back to the frame are 5 and 3.75: 60 * 5 = 300 and 80 * 3.75 = 300, which
    // is the default circle again.
    QTest::newRow("circle")
        << head + "\\clip(0, 0, 384, 288)}m 60 0 b 120 0 120 80 60 80 b 0 80 0 0 60 0{\\p0}" << hd
        << "circle 300 0";
    QTest::newRow("negative numbers")
        << head + "\\clip(0, 0, 384, 288)}m -20 -8 l 20 -8 20 8 -20 8{\\p0}" << hd
        << "rect -100 -30 100 30";
    // Large coordinates have to survive the reading: 2000000 * 5 is ten million, and 100 * 3.75 is
    // 375.
    QTest::newRow("ten million") << head
                                        + "\\clip(0, 0, 384, 288)}m 2000000 0 l 2000100 0 "
                                          "2000100 100 2000000 100{\\p0}"
                                 << hd << "rect 10000000 0 10000500 375";
    // A frame size of 0 x 0 stands for no screenshot, and the numbers are then taken over
    // unscaled.
    QTest::newRow("no screenshot: scale 1")
        << head + "\\clip(0, 0, 384, 288)}m 1 2 l 30 2 30 40 1 40{\\p0}" << QSize(0, 0)
        << "rect 1 2 30 40";
    // The clip of a mask line starts at 0, 0; with another corner the line does not count as a
    // mask.
    QTest::newRow("clip not at 0, 0")
        << head + "\\clip(0, 5, 384, 288)}m 1 2 l 30 2 30 40 1 40{\\p0}" << hd << "none";
    // A shape is either straight lines or curves throughout, so a drawing with both is refused.
    QTest::newRow("mixed l and b")
        << head + "\\clip(0, 0, 384, 288)}m 1 2 l 30 2 b 30 40 1 40 5 5 1 2 3 4 5 6{\\p0}" << hd
        << "none";
    // The writer avoids exponents, and the reader does not accept them either.
    QTest::newRow("exponent")
        << head + "\\clip(0, 0, 384, 288)}m 1e+06 2 l 30 2 30 40 1 40{\\p0}" << hd << "none";
    QTest::newRow("two points in a number")
        << head + "\\clip(0, 0, 384, 288)}m 1.2.3 2 l 30 2 30 40 1 40{\\p0}" << hd << "none";
    // Twenty digits are too many for a pixel position, so the line is refused instead of being
    // read with an overflowed number.
    QTest::newRow("beyond any picture")
        << head + "\\clip(0, 0, 384, 288)}m 99999999999999999999 2 l 30 2 30 40 1 40{\\p0}" << hd
        << "none";
    // A valid ASS drawing without the mask's colour and clip tags is not taken for a mask.
    QTest::newRow("plain drawing") << "{\\p1}m 0 0 l 9 0 9 9{\\p0}" << hd << "none";
    // Unbalanced braces and empty arguments must end in a plain refusal.
    QTest::newRow("garbage") << "{\\clip(,,\\p1}}{m x" << hd << "none";
}

void TestAssMaskEditDialog::loadMaskLine()
{
    QFETCH(QString, text);
    QFETCH(QSize, frame);
    QFETCH(QString, shape);
    // The dialog has a 1920 x 1080 picture in each row, while the scale follows the frame size
    // handed to loadMaskLine, which is how the row without a screenshot gets scale 1.
    m_dialog->setScreenshot(blackFrame(1920, 1080));
    m_dialog->loadMaskLine(text, 384, 288, frame.width(), frame.height());
    const QStringList expected = shape.split(QLatin1Char(' '));
    GraphicsItem* item = view()->shapeItem();
    if (expected.first() == QLatin1String("none")) {
        // A line that cannot be read has to leave the view without a shape.
        QVERIFY(!item);
        return;
    }
    if (expected.first() == QLatin1String("rect")) {
        auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(item);
        QVERIFY(rect);
        QVERIFY(!circleBox()->isChecked());
        QCOMPARE(rect->rect(), QRect(QPoint(expected[1].toInt(), expected[2].toInt()),
                                     QPoint(expected[3].toInt(), expected[4].toInt())));
        return;
    }
    auto* circle = qgraphicsitem_cast<GraphicsItemCubicBezirCircle*>(item);
    QVERIFY(circle);
    QVERIFY(circleBox()->isChecked());
    // Points 0 and 3 are the start and the end of the first curve; those between are its control
    // points.
    QCOMPARE(circle->points().points[0], QPointF(expected[1].toInt(), expected[2].toInt()));
    QCOMPARE(circle->points().points[3], QPointF(300, 300));
    // The circle is written back as it was read, down to the last character.
    QCOMPARE(drawingOf(lineText()), drawingOf(text));
}

void TestAssMaskEditDialog::unreadLineLeavesTheDefaultRectangle()
{
    circleBox()->setChecked(true);
    // The curve breaks off after one point, so the line is refused and no shape is left. The
    // default comes with the next picture, and it is a rectangle although the circle box had been
    // ticked.
    m_dialog->loadMaskLine(QStringLiteral("{\\p1}m 0 0 b 1 1{\\p0}"), 384, 288, 384, 288);
    QVERIFY(!view()->shapeItem());
    m_dialog->setScreenshot(blackFrame(384, 288));
    auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(view()->shapeItem());
    QVERIFY(rect);
    QCOMPARE(rect->rect(), QRect(0, 0, 200, 200));
    QCOMPARE(drawingOf(lineText()), QStringLiteral("m 0 0 l 199 0 199 199 0 199{\\p0}"));
}

// Each switch replaces the shape by a fresh one of the other kind.
void TestAssMaskEditDialog::shapeKindFollowsTheCheckBox()
{
    m_dialog->setScreenshot(blackFrame(384, 288));
    emit view()->getRectPoint(QRect(5, 5, 60, 60));
    circleBox()->setChecked(true);
    QVERIFY(qgraphicsitem_cast<GraphicsItemCubicBezirCircle*>(view()->shapeItem()));
    // The frame is as large as the fallback script size, so the scale is 1 and the default
    // circle's start at x 300 shows up unchanged.
    QCOMPARE(drawingOf(lineText()).left(6), QStringLiteral("m 300 "));
    circleBox()->setChecked(false);
    auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(view()->shapeItem());
    QVERIFY(rect);
    // The rectangle drawn before the switch, at (5,5), is not remembered; the default one takes
    // its place.
    QCOMPARE(rect->rect(), QRect(0, 0, 200, 200));
    // The picture and a single shape: the replaced shapes have to leave the scene, or they would
    // pile up with each switch.
    QCOMPARE(view()->scene()->items().size(), 2);
}

void TestAssMaskEditDialog::settingsFromOutsideAreNotUndoable()
{
    showActive();
    AssMaskSettings given = settings(1500, 2500, kMaskGrey);
    given.clipX1 = 1;
    given.clipY1 = 2;
    given.clipX2 = 3;
    given.clipY2 = 4;
    m_dialog->setMaskSettings(given);
    // Ctrl+Z straight after the setter must find nothing to undo; otherwise the user could undo
    // past the values the dialog was opened with.
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    const AssMaskSettings shown = m_dialog->maskSettings();
    QCOMPARE(shown.start, 1500);
    QCOMPARE(shown.end, 2500);
    QCOMPARE(shown.color, kMaskGrey);
    // The four clip numbers are packed into a QRect so that one comparison covers them. The dialog
    // hands them back as given.
    QCOMPARE(QRect(QPoint(shown.clipX1, shown.clipY1), QPoint(shown.clipX2, shown.clipY2)),
             QRect(QPoint(1, 2), QPoint(3, 4)));
    QCOMPARE(view()->maskColor(), kMaskGrey);
}

void TestAssMaskEditDialog::undoRestoresStartTime()
{
    openExample();
    showActive();
    SubtitleTimeEdit* from = timeEdit("fromTimeEdit");
    from->setValue(1200);
    emit view()->getRectPoint(QRect(10, 10, 80, 80)); // a shape change: nothing to undo
    // The newest entry in the history is the start time, since the shape change after it was not
    // recorded. The key therefore restores 1000 and leaves the new rectangle alone.
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(from->value(), 1000);
    QCOMPARE(m_dialog->maskDialog().start, 1000);
    // Pixel (10,10) becomes 10 * 0.2 = 2 and 10 * 0.26667 = 2.66667, the corner of the new
    // rectangle and not of the default one.
    QCOMPARE(drawingOf(lineText()).left(8), QStringLiteral("m 2 2.66"));
    // Nothing older to undo: the shape stays.
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(from->value(), 1000);
    QTest::keyClick(view(), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(m_dialog->maskDialog().start, 1200);
    // The colour is recorded too, and reaches the view.
    auto* color = m_dialog->findChild<ColorButton*>(QStringLiteral("bgColorButton"));
    color->setColor(QColor(10, 20, 30));
    QCOMPARE(view()->maskColor(), QColor(10, 20, 30));
    QTest::keyClick(view(), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(color->color(), kMaskGrey);
    QCOMPARE(view()->maskColor(), kMaskGrey);
}

// The same keys go to widgets that treat key presses in different ways; the empty name stands for
// the dialog itself. On none of them may a keystroke be lost or count twice.
void TestAssMaskEditDialog::oneKeystrokeIsOneStep_data()
{
    QTest::addColumn<QString>("target");
    QTest::newRow("view") << "graphicsView";
    QTest::newRow("time edit") << "fromTimeEdit";
    QTest::newRow("colour button") << "bgColorButton";
    QTest::newRow("check box") << "paintCircleChk";
    QTest::newRow("dialog") << "";
}

// Presses act, releases and the shortcut check do not: one Ctrl+Z undoes one change.
void TestAssMaskEditDialog::oneKeystrokeIsOneStep()
{
    QFETCH(QString, target);
    openExample();
    showActive();
    QWidget* widget = target.isEmpty() ? m_dialog.get() : m_dialog->findChild<QWidget*>(target);
    widget->setFocus();
    SubtitleTimeEdit* to = timeEdit("toTimeEdit");
    // The history is now 3000, 4000, 5000, 6000. Two undos lead to 4000, and the two redos, by
    // Ctrl+Y and by Ctrl+Shift+Z, lead back to 6000. A keystroke counted twice would skip a value.
    to->setValue(4000);
    to->setValue(5000);
    to->setValue(6000);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(to->value(), 5000);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(to->value(), 4000);
    QTest::keyClick(widget, Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(to->value(), 5000);
    QTest::keyClick(widget, Qt::Key_Z, Qt::ControlModifier | Qt::ShiftModifier);
    QCOMPARE(to->value(), 6000);
}

void TestAssMaskEditDialog::arrowsNudgeTheShape_data()
{
    QTest::addColumn<QString>("target");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<QPoint>("offset");
    // A plain arrow or Ctrl moves by 1 pixel, Shift by 5 and Alt by 10. With Alt and Shift
    // together Alt wins, so the step is 10 and not 5 or 15.
    QTest::newRow("Alt+Shift+Left") << "graphicsView" << int(Qt::Key_Left)
                                    << int(Qt::AltModifier | Qt::ShiftModifier) << QPoint(-10, 0);
    QTest::newRow("Ctrl+Left") << "graphicsView" << int(Qt::Key_Left)
                               << int(Qt::ControlModifier) << QPoint(-1, 0);
    QTest::newRow("Shift+Up") << "graphicsView" << int(Qt::Key_Up) << int(Qt::ShiftModifier)
                              << QPoint(0, -5);
    QTest::newRow("Right") << "bgColorButton" << int(Qt::Key_Right) << int(Qt::NoModifier)
                           << QPoint(1, 0);
    QTest::newRow("Alt+Down on the dialog")
        << "" << int(Qt::Key_Down) << int(Qt::AltModifier) << QPoint(0, 10);
    // Up and Down move the shape even while a time edit has the focus, and the time in it must not
    // change.
    QTest::newRow("Up in a time edit") << "fromTimeEdit" << int(Qt::Key_Up)
                                       << int(Qt::NoModifier) << QPoint(0, -1);
    QTest::newRow("Down in a time edit") << "toTimeEdit" << int(Qt::Key_Down)
                                         << int(Qt::NoModifier) << QPoint(0, 1);
}

void TestAssMaskEditDialog::arrowsNudgeTheShape()
{
    QFETCH(QString, target);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(QPoint, offset);
    m_dialog->setMaskSettings(settings(1000, 2000, kMaskGrey));
    m_dialog->setScreenshot(blackFrame(384, 288));
    showActive();
    QWidget* widget = target.isEmpty() ? m_dialog.get() : m_dialog->findChild<QWidget*>(target);
    widget->setFocus();
    QTest::keyClick(widget, Qt::Key(key), Qt::KeyboardModifiers(modifiers));
    auto* rect = qgraphicsitem_cast<GraphicsItemRect*>(view()->shapeItem());
    QCOMPARE(rect->rect(), QRect(QPoint(0, 0) + offset, QSize(200, 200)));
    // The frame and the fallback script size are both 384 x 288, so the line shows the offset in
    // pixels without scaling.
    QVERIFY(drawingOf(lineText()).startsWith(QStringLiteral("m %1 %2 l ").arg(offset.x()).arg(offset.y())));
    QCOMPARE(timeEdit("fromTimeEdit")->value(), 1000);
    QCOMPARE(timeEdit("toTimeEdit")->value(), 2000);
}

// Enter and Escape typed in a time edit never close the editor; digits still reach the edit.
void TestAssMaskEditDialog::timeEditsKeepTheirKeys()
{
    showActive();
    QSignalSpy finished(m_dialog.get(), &QDialog::finished);
    SubtitleTimeEdit* from = timeEdit("fromTimeEdit");
    from->setFocus();
    for (Qt::Key key : {Qt::Key_Return, Qt::Key_Enter, Qt::Key_Escape})
        QTest::keyClick(from, key);
    QVERIFY(m_dialog->isVisible());
    QCOMPARE(finished.count(), 0);
    // The cursor is put before the first digit, so 01 lands in the hours of a time that is still
    // zero, and one hour is 3600 * 1000 ms.
    from->setCursorPosition(0);
    QTest::keyClicks(from, QStringLiteral("01"));
    QCOMPARE(from->value(), 3600 * 1000);
}

void TestAssMaskEditDialog::burstOfDragStepsRefreshesOnce()
{
    openExample();
    // Lets the refresh asked for by openExample run before the spy is attached, so that it is not
    // counted with the burst.
    QTest::qWait(30);
    QSignalSpy refreshed(codeEdit(), &QPlainTextEdit::textChanged);
    for (int step = 1; step <= 50; ++step)
        emit view()->getRectPoint(QRect(step, 0, 200, 200));
    // The loop above never returns to the event loop, so a refresh here would mean that the work
    // is done at each step.
    QCOMPARE(refreshed.count(), 0);
    QTRY_COMPARE(refreshed.count(), 1);
    // A second, late refresh would show up within this wait.
    QTest::qWait(30);
    QCOMPARE(refreshed.count(), 1);
    QCOMPARE(codeEdit()->toPlainText(), lineText());
    // The one refresh must show the last step: x 50 * 0.2 = 10.
    QVERIFY(lineText().contains(QStringLiteral("m 10 0 l ")));
}

// A real drag of the shape body, a thousand steps far past the picture before the event loop runs.
void TestAssMaskEditDialog::thousandStepsFarOutsideRefreshOnce()
{
    openExample();
    QTest::qWait(30);
    QSignalSpy refreshed(codeEdit(), &QPlainTextEdit::textChanged);
    QGraphicsScene& scene = *view()->scene();
    activateScene(scene);
    QList<QPointF> steps;
    // The drag starts at (100,100), inside the default rectangle. The last step is at
    // (50100,-19900), a move of 50000 right and 20000 up.
    for (int step = 1; step <= 1000; ++step)
        steps << QPointF(100 + step * 50, 100 - step * 20);
    drag(scene, QPointF(100, 100), steps);
    sendMouse(scene, QEvent::GraphicsSceneMouseRelease, steps.last());
    QCOMPARE(refreshed.count(), 0);
    QTRY_COMPARE(refreshed.count(), 1);
    // 50,000 pixels right and 20,000 up of a 1920 x 1080 frame, in script units.
    QCOMPARE(drawingOf(lineText()),
             QStringLiteral("m 10000 -5333.33 l 10039.8 -5333.33 10039.8 -5280.27 10000 -5280.27{\\p0}"));
}

// The renderer draws the mask line itself under the shape.
void TestAssMaskEditDialog::previewShowsTheRenderedMask()
{
    openExample();
    emit view()->getRectPoint(QRect(100, 50, 200, 100));
    // The preview is refreshed from the event loop, so the picture is fetched after the code box
    // shows the new line.
    QTRY_VERIFY(codeEdit()->toPlainText() == kExampleLine);
    QGraphicsPixmapItem* picture = nullptr;
    for (QGraphicsItem* item : view()->scene()->items()) {
        if (auto* pixmap = qgraphicsitem_cast<QGraphicsPixmapItem*>(item))
            picture = pixmap;
    }
    QVERIFY(picture);
    const QImage shown = picture->pixmap().toImage();
    QCOMPARE(shown.size(), QSize(1920, 1080));
    // (200,100) lies inside the mask, which spans 100 to 299 across and 50 to 149 down. The two
    // points below lie above left and below right of it, and must keep the black of the frame.
    QCOMPARE(QColor(shown.pixel(200, 100)), QColor(230, 230, 230));
    QCOMPARE(QColor(shown.pixel(50, 20)), QColor(Qt::black));
    QCOMPARE(QColor(shown.pixel(320, 170)), QColor(Qt::black));
}

// The line in a script of its own, drawn by libass through ffmpeg's ass filter.
void TestAssMaskEditDialog::libassDrawsTheMaskLine()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is not installed");
    openExample();
    emit view()->getRectPoint(QRect(100, 50, 200, 100));
    SubCtx::SubtitleData document = script(384, 288);
    SubCtx::SubtitleDialog line = m_dialog->maskDialog();
    // The example starts at 1000 ms, but the frame taken below is the first one, so the line has
    // to be visible from 0.
    line.start = 0;
    line.end = 5000;
    document.primaryPart.dialogs = {line};
    QString text;
    AssParser().write(document, text, false, false, 0, false, false);
    // The layer of -1 must reach the file as a negative number.
    QVERIFY(text.contains(QStringLiteral("Dialogue: -1,")));
    QTemporaryDir folder;
    const QString ass = folder.filePath(QStringLiteral("mask.ass"));
    QVERIFY(Common::writeFile(ass, text.toUtf8()));
    const QString frame = folder.filePath(QStringLiteral("frame.png"));
    // The picture is turned into rgb24 before the ass filter, so the mask is blended in RGB and
    // its grey does not go through a YUV conversion that could shift it.
    QVERIFY(makeLavfiMedia(frame, {"-f", "lavfi", "-i", "color=c=black:s=1920x1080:d=1", "-vf",
                                   "format=rgb24,ass=" + ass, "-frames:v", "1"}));
    const QImage image(frame);
    QCOMPARE(image.size(), QSize(1920, 1080));
    // The filter's blend scales by 256ths, so a full cover may land one level below the colour.
    for (const QPoint& inside : {QPoint(101, 51), QPoint(200, 100), QPoint(298, 148)}) {
        const QRgb pixel = image.pixel(inside);
        for (int channel : {qRed(pixel), qGreen(pixel), qBlue(pixel)})
            QVERIFY2(channel >= 229 && channel <= 230, qPrintable(QString::number(channel)));
    }
    // The inside points are one pixel within the edges and these are about two beyond them. The
    // edge pixels themselves are left out because rounding to six digits may cover them in part.
    for (const QPoint& outside : {QPoint(98, 100), QPoint(200, 48), QPoint(301, 100),
                                  QPoint(200, 151), QPoint(1000, 600)})
        QCOMPARE(QColor(image.pixel(outside)), QColor(Qt::black));
}

void TestAssMaskEditDialog::buttons()
{
    QSignalSpy screenshot(m_dialog.get(), &AssMaskEditDialog::screenshotRequested);
    QSignalSpy toLineEditor(m_dialog.get(), &AssMaskEditDialog::switchToAssEditRequested);
    m_dialog->findChild<QPushButton*>(QStringLiteral("screenshotButton"))->click();
    m_dialog->findChild<QPushButton*>(QStringLiteral("switchButton"))->click();
    QCOMPARE(screenshot.count(), 1);
    QCOMPARE(toLineEditor.count(), 1);

    // Both accepting and rejecting hide the dialog, so it is shown again before each button is
    // tried.
    m_dialog->show();
    m_dialog->modifyButton()->click();
    // The dialog is accepted by either button, so the caller needs resultMode to tell modifying
    // the line, 1, from creating a new one, 0.
    QCOMPARE(m_dialog->resultMode(), 1);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    m_dialog->show();
    m_dialog->createButton()->click();
    QCOMPARE(m_dialog->resultMode(), 0);
    QCOMPARE(m_dialog->result(), int(QDialog::Accepted));
    m_dialog->show();
    m_dialog->findChild<QPushButton*>(QStringLiteral("cancelButton"))->click();
    QCOMPARE(m_dialog->result(), int(QDialog::Rejected));
    QVERIFY(m_dialog->isHidden());
}

// ZORVUE_SCREENSHOT_DIR keeps a picture of the editor for a reviewer.
void TestAssMaskEditDialog::screenshotOfCircleOverFrame()
{
    if (!mediaToolsPresent({QStringLiteral("ffmpeg")}))
        QSKIP("ffmpeg is not installed");
    QTemporaryDir folder;
    const QString frame = folder.filePath(QStringLiteral("frame.png"));
    QVERIFY(makeLavfiMedia(frame, {"-f", "lavfi", "-i", "testsrc2=s=1280x720:d=1", "-frames:v",
                                   "1"}));
    // The style sheet applies to the whole application, so it is taken off again at the end of the
    // test.
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    m_dialog->setPreviewAspect(1280.0f / 720.0f);
    m_dialog->setMaskSettings(settings(0, 4000, QColor(230, 230, 230, 200)));
    m_dialog->setScreenshot(QImage(frame));
    m_dialog->setSubtitleData(script(1280, 720));
    circleBox()->setChecked(true);
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog.get()));
    // A b command stands just in a curve's drawing, so this waits until the code box has caught up
    // with the switch to the circle.
    QTRY_VERIFY(codeEdit()->toPlainText().contains(QStringLiteral(" b ")));
    QCOMPARE(codeEdit()->toPlainText(), lineText());
    // The mouse over the shape shows its handles.
    hover(*view()->scene(), view()->shapeItem(), QEvent::GraphicsSceneHoverEnter, QPointF(300, 150));
    // The pointer at (300,150) is in the middle of the default circle, over its body, where the
    // move cursor is expected.
    QCOMPARE(view()->shapeItem()->cursor().shape(), Qt::SizeAllCursor);
    const QString shots = qEnvironmentVariable("ZORVUE_SCREENSHOT_DIR");
    // Without the variable no picture is saved, and the checks above still run.
    if (!shots.isEmpty())
        QVERIFY(m_dialog->grab().save(shots + QStringLiteral("/assmaskeditdialog.png")));
    qApp->setStyleSheet(QString());
}

QTEST_MAIN(TestAssMaskEditDialog)
#include "tst_assmaskeditdialog.moc"
