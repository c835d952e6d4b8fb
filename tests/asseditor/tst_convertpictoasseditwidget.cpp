/*
 * Drives the picture dialog and its canvas with synthetic mouse and key events, then reads the
 * result from the dialog's spin boxes, undo stack and composed preview. Each case gets a new
 * dialog with a 384 x 288 script and a canvas of fixed size, so canvas pixels convert to script
 * units by halving. Helpers place a red picture or a backdrop and then clear the undo stack, so
 * that the step count covers only the gesture under test. The later cases compare single pixels of
 * the rendered or composed image.
 */
#include "Frames/asseditor/asspictureeditdialog.h"
#include "Frames/asseditor/convertpictoasseditwidget.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QSpinBox>
#include <QTemporaryDir>
#include <QUndoStack>
#include <QtTest>

#include "widgets/colorbutton.h"

// Allows Qt::Key as the type of a column in the arrow key table.
Q_DECLARE_METATYPE(Qt::Key)

namespace {
// Twice the script's 384 x 288: a script unit is two canvas pixels.
const QSize kCanvasSize(768, 576);
}

// Qt Test calls init and cleanup around every row of a table too, so nothing a row does to the
// dialog reaches the next.
class TestConvertPicToAssEditWidget : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void twiceAsWideMapsHalf();
    void dragIntoControls_data();
    void dragIntoControls();
    void dragBackToStartRecordsNothing();
    void pressOutsideDoesNothing();
    void arrowSteps_data();
    void arrowSteps();
    void heldArrowIsOneStep();
    void uncheckedBackdropUnreachable();
    void pictureWinsOverBackdrop();
    void previewAtMiddleOfTime_data();
    void previewAtMiddleOfTime();
    void svgPreviewRendered();
    void checkerboard_data();
    void checkerboard();
    void composedBackdropAndPicture();
    void unreadablePictureDrawsNothing();

private:
    // Finds a control by type and object name. The names must match those set in the dialog, as
    // findChild gives null for a name it does not know.
    template<class T> T* child(const char* name)
    {
        return m_dialog->findChild<T*>(QLatin1String(name));
    }
    int value(const char* box) { return child<QSpinBox>(box)->value(); }
    void openRedPicture(int left, int top);
    // The backdrop checked at (left, top) in script units, 100 x 100, with no undo steps left.
    void placeBackdrop(int left, int top);
    void mouse(QEvent::Type type, const QPoint& pos, Qt::MouseButtons buttons = Qt::NoButton);
    void dragAlong(const QList<QPoint>& points);
    void key(QEvent::Type type, int code, Qt::KeyboardModifiers modifiers = Qt::NoModifier,
             bool autoRepeat = false);
    // Counts the commands on the dialog's undo stack; a whole gesture should add one, however many
    // events it takes.
    int steps() const { return m_dialog->undoStack()->count(); }

    QTemporaryDir* m_dir = nullptr;
    AssPictureEditDialog* m_dialog = nullptr;
    // Belongs to the dialog and is deleted with it, so cleanup does not delete it.
    ConvertPicToAssEditWidget* m_canvas = nullptr;
};

// A check that fails in here keeps the test function from running.
void TestConvertPicToAssEditWidget::init()
{
    m_dir = new QTemporaryDir;
    m_dialog = new AssPictureEditDialog;
    SubCtx::SubtitleData document;
    document.scriptInfo.insert(QStringLiteral("PlayResX"), 384);
    document.scriptInfo.insert(QStringLiteral("PlayResY"), 288);
    m_dialog->setSubtitleData(document);
    m_canvas = m_dialog->findChild<ConvertPicToAssEditWidget*>(QStringLiteral("canvas"));
    QVERIFY(m_canvas);
    // Events queued during setup are delivered first, so that a pending one, such as a layout
    // request, cannot change the size set next.
    QCoreApplication::sendPostedEvents();
    m_canvas->resize(kCanvasSize);
    // The pixel positions in the cases hold only at this size, which a size limit on the widget
    // could prevent.
    QCOMPARE(m_canvas->size(), kCanvasSize);
}

void TestConvertPicToAssEditWidget::cleanup()
{
    // The dialog goes first, while the directory holding the picture it opened still exists.
    delete m_dialog;
    delete m_dir;
}

// Position is in script units. The 20 x 20 picture covers 40 x 40 canvas pixels: at (50, 50) it
// reaches from (100, 100) to (140, 140).
void TestConvertPicToAssEditWidget::openRedPicture(int left, int top)
{
    QImage image(20, 20, QImage::Format_ARGB32);
    image.fill(Qt::red);
    const QString path = m_dir->filePath(QStringLiteral("red.png"));
    QVERIFY(image.save(path));
    m_dialog->openPicture(path);
    child<QSpinBox>("picleftSpinBox")->setValue(left);
    child<QSpinBox>("pictopSpinBox")->setValue(top);
    // Opening the picture and setting the boxes may leave undo steps, which would be counted with
    // those of the gesture.
    m_dialog->undoStack()->clear();
}

void TestConvertPicToAssEditWidget::placeBackdrop(int left, int top)
{
    m_dialog->setBackgroundChecked(true);
    child<QSpinBox>("bgleftSpinBox")->setValue(left);
    child<QSpinBox>("bgtopSpinBox")->setValue(top);
    child<QSpinBox>("bgWidthSpinBox")->setValue(100);
    child<QSpinBox>("bgheightSpinBox")->setValue(100);
    m_dialog->undoStack()->clear();
}

// The buttons argument is the state after the event: the left button for a press or a drag, none
// for a release or plain hovering.
void TestConvertPicToAssEditWidget::mouse(QEvent::Type type, const QPoint& pos,
                                          Qt::MouseButtons buttons)
{
    // In Qt a move has no button that caused it, so only presses and releases name the left one.
    const Qt::MouseButton button = type == QEvent::MouseMove ? Qt::NoButton : Qt::LeftButton;
    QMouseEvent event(type, pos, m_canvas->mapToGlobal(pos), button, buttons, Qt::NoModifier);
    // The event is handled before sendEvent returns, so callers can read the boxes at once.
    QApplication::sendEvent(m_canvas, &event);
}

// Presses at the first point, moves through the others and releases at the last. No hover comes
// before the press, so the canvas has to find its target from the press itself.
void TestConvertPicToAssEditWidget::dragAlong(const QList<QPoint>& points)
{
    mouse(QEvent::MouseButtonPress, points.first(), Qt::LeftButton);
    for (const QPoint& point : points.mid(1))
        mouse(QEvent::MouseMove, point, Qt::LeftButton);
    mouse(QEvent::MouseButtonRelease, points.last());
}

void TestConvertPicToAssEditWidget::key(QEvent::Type type, int code,
                                        Qt::KeyboardModifiers modifiers, bool autoRepeat)
{
    QKeyEvent event(type, code, modifiers, QString(), autoRepeat);
    QApplication::sendEvent(m_canvas, &event);
}

void TestConvertPicToAssEditWidget::twiceAsWideMapsHalf()
{
    m_dialog->setBackgroundChecked(true);
    // The backdrop starts out 400 pixels wide, which is 200 script units; the drag of 10 pixels
    // moves it by 5 and must not alter that width.
    QCOMPARE(m_dialog->backgroundRect(), QRect(0, 0, 400, 400));
    dragAlong({QPoint(200, 200), QPoint(210, 200)});
    QCOMPARE(value("bgleftSpinBox"), 5);
    QCOMPARE(value("bgWidthSpinBox"), 200);
}

void TestConvertPicToAssEditWidget::dragIntoControls_data()
{
    QTest::addColumn<bool>("picture");
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("expected");
    // The backdrop lies at (100, 100) to (300, 300), the picture at (100, 100) to (140, 140).
    QTest::newRow("backdrop body") << false << QPoint(200, 200) << QPoint(230, 180)
                                   << "bgleftSpinBox" << 65;
    // The edge moves 300 pixels, or 150 units, to the left, which would make the width 100 - 150 =
    // -50; it stops at 0.
    QTest::newRow("backdrop right edge past the left") << false << QPoint(300, 200) << QPoint(0, 200)
                                                       << "bgWidthSpinBox" << 0;
    // The press is one pixel outside the edge at y = 100 and still grabs it. Moving up 20 pixels
    // adds 10 units to the height.
    QTest::newRow("backdrop top edge") << false << QPoint(200, 99) << QPoint(200, 79)
                                       << "bgheightSpinBox" << 110;
    QTest::newRow("picture body") << true << QPoint(120, 120) << QPoint(140, 124)
                                  << "picleftSpinBox" << 60;
    // Zoom stops at 1, not 0, however far the corner passes the opposite one.
    QTest::newRow("picture corner past the top left") << true << QPoint(140, 140) << QPoint(40, 40)
                                                      << "transversezoomSpinBox" << 1;
    // The width grows from 40 to 80 pixels, so the zoom reads 200.
    QTest::newRow("picture right edge") << true << QPoint(140, 120) << QPoint(180, 120)
                                        << "transversezoomSpinBox" << 200;
}

void TestConvertPicToAssEditWidget::dragIntoControls()
{
    QFETCH(bool, picture);
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(QString, box);
    QFETCH(int, expected);
    if (picture)
        openRedPicture(50, 50);
    else
        placeBackdrop(50, 50);
    // The temporary byte array lives until the end of this statement, long enough for the lookup
    // by name.
    auto* spinBox = child<QSpinBox>(box.toLatin1().constData());
    const int before = spinBox->value();
    // Going by way of the midpoint gives two moves, which must still add up to one undo step.
    dragAlong({from, (from + to) / 2, to});
    QCOMPARE(spinBox->value(), expected);
    QCOMPARE(steps(), 1);
    m_dialog->undoStack()->undo();
    QCOMPARE(spinBox->value(), before);
}

void TestConvertPicToAssEditWidget::dragBackToStartRecordsNothing()
{
    placeBackdrop(50, 50);
    // This move stays on the press point; the next drag really leaves it and returns. Neither
    // changes anything in the end, so neither may leave an undo step.
    dragAlong({QPoint(200, 200), QPoint(200, 200)});
    QCOMPARE(steps(), 0);
    dragAlong({QPoint(200, 200), QPoint(260, 240), QPoint(200, 200)});
    QCOMPARE(value("bgleftSpinBox"), 50);
    QCOMPARE(value("bgtopSpinBox"), 50);
    QCOMPARE(steps(), 0);
}

void TestConvertPicToAssEditWidget::pressOutsideDoesNothing()
{
    openRedPicture(50, 50);
    placeBackdrop(50, 50);
    // Picture and backdrop both end at or before (300, 300), far from this press.
    dragAlong({QPoint(500, 500), QPoint(520, 510)});
    QCOMPARE(value("bgleftSpinBox"), 50);
    QCOMPARE(value("picleftSpinBox"), 50);
    QCOMPARE(steps(), 0);
    QCOMPARE(m_canvas->activeHandle(), int(ConvertPicToAssEditWidget::NoHandle));
}

// From 10, a plain arrow moves by 1, Shift by 2 and Alt by 5. With both held Alt decides: up gives
// 10 - 5 = 5.
void TestConvertPicToAssEditWidget::arrowSteps_data()
{
    QTest::addColumn<Qt::Key>("code");
    QTest::addColumn<Qt::KeyboardModifiers>("modifiers");
    QTest::addColumn<QString>("box");
    QTest::addColumn<int>("expected");
    QTest::newRow("right") << Qt::Key_Right << Qt::KeyboardModifiers() << "picleftSpinBox" << 11;
    QTest::newRow("left with shift") << Qt::Key_Left << Qt::KeyboardModifiers(Qt::ShiftModifier)
                                     << "picleftSpinBox" << 8;
    QTest::newRow("down with alt") << Qt::Key_Down << Qt::KeyboardModifiers(Qt::AltModifier)
                                   << "pictopSpinBox" << 15;
    QTest::newRow("up with alt and shift")
        << Qt::Key_Up << Qt::KeyboardModifiers(Qt::AltModifier | Qt::ShiftModifier)
        << "pictopSpinBox" << 5;
}

void TestConvertPicToAssEditWidget::arrowSteps()
{
    QFETCH(Qt::Key, code);
    QFETCH(Qt::KeyboardModifiers, modifiers);
    QFETCH(QString, box);
    QFETCH(int, expected);
    openRedPicture(10, 10);
    key(QEvent::KeyPress, code, modifiers);
    key(QEvent::KeyRelease, code, modifiers);
    QCOMPARE(value(box.toLatin1().constData()), expected);
    QCOMPARE(steps(), 1);
    // The generated text has to follow the boxes, not just the picture on the canvas.
    QVERIFY(m_dialog->assText().contains(
        QStringLiteral("\\pos(%1, %2)").arg(value("picleftSpinBox")).arg(value("pictopSpinBox"))));
}

void TestConvertPicToAssEditWidget::heldArrowIsOneStep()
{
    openRedPicture(10, 10);
    key(QEvent::KeyPress, Qt::Key_Right);
    for (int repeat = 0; repeat < 3; ++repeat) {
        // A held key arrives as pairs of release and press marked as repeats. Such a release must
        // not end the step; only the real one below does.
        key(QEvent::KeyRelease, Qt::Key_Right, Qt::NoModifier, true);
        key(QEvent::KeyPress, Qt::Key_Right, Qt::NoModifier, true);
    }
    QCOMPARE(steps(), 0);
    key(QEvent::KeyRelease, Qt::Key_Right);
    // The first press and three repeats move the picture by 4, and a single undo takes back all of
    // it.
    QCOMPARE(value("picleftSpinBox"), 14);
    QCOMPARE(steps(), 1);
    m_dialog->undoStack()->undo();
    QCOMPARE(value("picleftSpinBox"), 10);
}

void TestConvertPicToAssEditWidget::uncheckedBackdropUnreachable()
{
    placeBackdrop(50, 50);
    // The box values remain, but an unchecked backdrop must answer neither hovering, dragging nor
    // arrow keys.
    m_dialog->setBackgroundChecked(false);
    mouse(QEvent::MouseMove, QPoint(200, 200));
    QVERIFY(!m_canvas->isBackgroundHovered());
    dragAlong({QPoint(200, 200), QPoint(240, 200)});
    key(QEvent::KeyPress, Qt::Key_Right);
    key(QEvent::KeyRelease, Qt::Key_Right);
    QCOMPARE(value("bgleftSpinBox"), 50);
    QCOMPARE(steps(), 0);
}

void TestConvertPicToAssEditWidget::pictureWinsOverBackdrop()
{
    placeBackdrop(50, 50);
    openRedPicture(50, 50);
    // Both lie under this point, and hovering also decides which of them the arrow keys move.
    mouse(QEvent::MouseMove, QPoint(120, 120));
    QVERIFY(m_canvas->isPictureHovered());
    QVERIFY(!m_canvas->isBackgroundHovered());
    key(QEvent::KeyPress, Qt::Key_Right);
    key(QEvent::KeyRelease, Qt::Key_Right);
    QCOMPARE(value("picleftSpinBox"), 51);
    // The arrow key moved the picture by 2 pixels, so the drag starts 2 further right; its 20
    // pixels add 10 units to 51.
    dragAlong({QPoint(122, 120), QPoint(142, 120)});
    QCOMPARE(value("picleftSpinBox"), 61);
    QCOMPARE(value("bgleftSpinBox"), 50);
    // Over the backdrop alone, the backdrop is marked and nudged.
    mouse(QEvent::MouseMove, QPoint(250, 250));
    QVERIFY(m_canvas->isBackgroundHovered());
    key(QEvent::KeyPress, Qt::Key_Down);
    key(QEvent::KeyRelease, Qt::Key_Down);
    QCOMPARE(value("bgtopSpinBox"), 51);
}

// Times go in as milliseconds and come out as seconds: (400 + 1000) / 2 = 700 ms gives 0.7.
void TestConvertPicToAssEditWidget::previewAtMiddleOfTime_data()
{
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<float>("seconds");
    QTest::newRow("0 to 1000") << 0 << 1000 << 0.5f;
    QTest::newRow("400 to 1000") << 400 << 1000 << 0.7f;
    QTest::newRow("one hour") << 3600000 << 3601000 << 3600.5f;
}

void TestConvertPicToAssEditWidget::previewAtMiddleOfTime()
{
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(float, seconds);
    m_dialog->setTimeRange({start, end});
    QCOMPARE(m_dialog->previewSeconds(), seconds);
}

void TestConvertPicToAssEditWidget::svgPreviewRendered()
{
    const QString path = m_dir->filePath(QStringLiteral("red.svg"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("<?xml version=\"1.0\"?>\n<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"100\" "
               "height=\"100\"><rect x=\"0\" y=\"0\" width=\"100\" height=\"100\" "
               "fill=\"#ff0000\"/></svg>\n");
    file.close();
    // Shown only from 0.4 s on: a preview of the start or the end would miss it.
    m_dialog->setTimeRange({400, 1000});
    m_dialog->openPicture(path);
    const QImage shown = m_canvas->image();
    // 1280 x 720 fitted into the canvas, the script scaled over it.
    QCOMPARE(shown.size(), QSize(768, 432));
    // The scale is 768 / 384 = 2 across and 432 / 288 = 1.5 down, so a square of 100 units takes
    // 200 x 150 pixels. The first point checked is within that size, the second far beyond it.
    QCOMPARE(QColor(shown.pixel(100, 60)), QColor(Qt::red));
    QVERIFY(QColor(shown.pixel(600, 400)) != QColor(Qt::red));
    // The other render mode must show the square as well. The image is fetched again, as the one
    // above dates from before the change.
    child<QComboBox>("renderModeCombo")->setCurrentIndex(1);
    QCOMPARE(QColor(m_canvas->image().pixel(100, 60)), QColor(Qt::red));
}

// Squares are 32 pixels wide. A point is grey 128 when x / 32 + y / 32, both rounded down, is
// even, and 192 when odd: (64, 10) gives 2 + 0, so 128.
void TestConvertPicToAssEditWidget::checkerboard_data()
{
    QTest::addColumn<QPoint>("point");
    QTest::addColumn<int>("grey");
    QTest::newRow("first square") << QPoint(0, 0) << 128;
    QTest::newRow("its last pixel") << QPoint(31, 31) << 128;
    QTest::newRow("next column") << QPoint(32, 0) << 192;
    QTest::newRow("next row") << QPoint(0, 32) << 192;
    QTest::newRow("diagonal") << QPoint(32, 32) << 128;
    QTest::newRow("third column") << QPoint(64, 10) << 128;
}

void TestConvertPicToAssEditWidget::checkerboard()
{
    QFETCH(QPoint, point);
    QFETCH(int, grey);
    // With no picture open and the backdrop not checked, the board is all there is to see.
    const QImage preview = m_dialog->composePreview();
    QCOMPARE(preview.size(), kCanvasSize);
    QCOMPARE(preview.pixel(point), qRgb(grey, grey, grey));
}

void TestConvertPicToAssEditWidget::composedBackdropAndPicture()
{
    placeBackdrop(0, 0);
    // Despite its name, this button sets the colour the backdrop is filled with.
    child<ColorButton>("colorButton_pic")->setColor(QColor(255, 255, 255, 128));
    openRedPicture(150, 0);
    const QImage preview = m_dialog->composePreview();
    // White at half alpha over grey 128.
    const QColor blended = preview.pixelColor(5, 5);
    // 128 + (255 - 128) * 128 / 255 is about 192; one level either way is allowed for rounding in
    // the blend.
    QVERIFY2(qAbs(blended.red() - 192) <= 1, qPrintable(QString::number(blended.red())));
    QCOMPARE(preview.pixel(310, 10), qRgb(255, 0, 0));
    // The picture starts at x = 300 and is 40 pixels wide, so 339 is its last column; at 341 the
    // board shows again.
    QCOMPARE(preview.pixel(300 + 39, 39), qRgb(255, 0, 0));
    QCOMPARE(preview.pixel(300 + 41, 10), qRgb(128, 128, 128));
}

void TestConvertPicToAssEditWidget::unreadablePictureDrawsNothing()
{
    openRedPicture(50, 50);
    const QString path = m_dir->filePath(QStringLiteral("broken.png"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The data begins like a PNG but has no image behind it, so the file opens and decoding fails.
    file.write("\x89PNG\r\n\x1a\n truncated");
    file.close();
    m_dialog->openPicture(path);
    // The earlier picture's position is kept, 50 units or 100 pixels, while its size drops to
    // nothing.
    QCOMPARE(m_dialog->pictureRect(), QRect(100, 100, 0, 0));
    QCOMPARE(m_dialog->composePreview().pixel(110, 110), qRgb(128, 128, 128));
    // Still there for the mouse, within reach of its corner.
    QVERIFY(m_dialog->hitsPicture(QPoint(103, 103)));
    // At 10 pixels from the corner the point is out of reach, while 3 pixels still counted as a
    // hit.
    QVERIFY(!m_dialog->hitsPicture(QPoint(110, 110)));
}

// Widgets need a QApplication, which this macro creates before running the cases.
QTEST_MAIN(TestConvertPicToAssEditWidget)
#include "tst_convertpictoasseditwidget.moc"
