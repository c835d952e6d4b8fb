// Choosing the subtitle rectangle and colour on a frame: the mapping from the selection widget to
// frame pixels, the drag rules, the undo steps, the zoom, the colour-picking crop and the
// selection preview file.

#include "Frames/ocr/grabvideosubtitlewidget.h"
#include "Frames/ocr/scaleimagewidget.h"
#include "Frames/ocr/selectrectwidget.h"
#include "widgets/colorbutton.h"

#include <QLabel>
#include <QMouseEvent>
#include <QSignalSpy>
#include <QSpinBox>
#include <QUndoStack>
#include <QtTest>

namespace {

// The fill gives defined pixels, which a pixmap made from a size alone lacks. Two separate calls
// with one size therefore compare equal, as previewFileOnlyForValidRect needs.
QPixmap frame(int width, int height)
{
    QPixmap pixmap(width, height);
    pixmap.fill(Qt::darkGray);
    return pixmap;
}

// sendEvent delivers at once, so the widget has handled the event when this returns. The held
// buttons are empty on release, as Qt reports them there.
void mouse(QWidget* widget, QEvent::Type type, const QPoint& position)
{
    QMouseEvent event(type, position, Qt::LeftButton,
                      type == QEvent::MouseButtonRelease ? Qt::NoButton : Qt::LeftButton,
                      Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
}

} // namespace

// init gives each test a fresh widget. Most tests drive it through its public calls, signals or
// spin boxes, then compare the frame rectangle with the boxes and the undo stack, which must stay
// in step. The drag test uses a bare SelectRectWidget instead.
class TestGrabSubtitleSelection : public QObject {
    Q_OBJECT

private slots:
    void init();
    void mapsToFramePixels_data();
    void mapsToFramePixels();
    void drags_data();
    void drags();
    void typingIsOneStepPerValue();
    void resetPushesOneStepPerBox();
    void zoomLimits();
    void cropIsWidenedToTheFrameShape();
    void previewFileOnlyForValidRect();
    void pickedColorIsAnUndoStep();

private:
    // findChild returns null for an unknown object name and callers dereference the result, so a
    // renamed spin box crashes the test instead of failing a check.
    QSpinBox* spin(const char* name) { return m_widget->findChild<QSpinBox*>(name); }

    std::unique_ptr<GrabVideoSubtitleWidget> m_widget;
};

void TestGrabSubtitleSelection::init()
{
    // The path is static and so shared by the tests and by earlier runs; a leftover file would
    // break the check that no preview exists yet.
    QFile::remove(GrabVideoSubtitleWidget::selectionPreviewPath());
    m_widget = std::make_unique<GrabVideoSubtitleWidget>();
    m_widget->setupSteps(false);
}

void TestGrabSubtitleSelection::mapsToFramePixels_data()
{
    QTest::addColumn<int>("frameWidth");
    QTest::addColumn<int>("widgetWidth");
    QTest::addColumn<QRect>("dragged");
    QTest::addColumn<QRect>("mapped");

    // 1280 / 427 is about 2.998, so 10 becomes 29.98 and must be rounded to 30; cutting off would
    // give 29.
    QTest::newRow("1280 in 427") << 1280 << 427 << QRect(10, 20, 100, 30) << QRect(30, 60, 300, 90);
    QTest::newRow("doubling") << 854 << 427 << QRect(10, 20, 100, 30) << QRect(20, 40, 200, 60);
    // The ratio is exactly 1.5: 1, 3, 5 and 7 become 1.5, 4.5, 7.5 and 10.5. Rounding halves to
    // even would turn 4.5 into 4 and 10.5 into 10.
    QTest::newRow("halves round away from zero") << 300 << 200 << QRect(1, 3, 5, 7) << QRect(2, 5, 8, 11);
}

void TestGrabSubtitleSelection::mapsToFramePixels()
{
    QFETCH(int, frameWidth);
    QFETCH(int, widgetWidth);
    QFETCH(QRect, dragged);
    m_widget->setScreenshot(frame(frameWidth, frameWidth * 9 / 16));
    m_widget->selectRectWidget()->resize(widgetWidth, widgetWidth * 9 / 16);
    // Emitting the signal by hand tests the mapping alone; drags covers how the rectangle comes
    // from the mouse.
    emit m_widget->selectRectWidget()->rectSelected(dragged);
    QTEST(m_widget->subtitleRect(), "mapped");
    QCOMPARE(spin("widthSpin")->value(), m_widget->subtitleRect().width());
    QCOMPARE(spin("leftSpin")->value(), m_widget->subtitleRect().left());
    // One drag sets all four boxes but must be undone in one go, unlike reset, which adds a step
    // for each box.
    QCOMPARE(m_widget->undoStack()->count(), 1);
}

void TestGrabSubtitleSelection::drags_data()
{
    QTest::addColumn<QPoint>("from");
    QTest::addColumn<QPoint>("to");
    QTest::addColumn<bool>("emitted");
    QTest::addColumn<QRect>("rect");

    // A QRect built from two points includes both corners, so this one is 131 by 71 pixels.
    QTest::newRow("forward") << QPoint(20, 10) << QPoint(150, 80) << true << QRect(QPoint(20, 10), QPoint(150, 80));
    QTest::newRow("backward") << QPoint(150, 80) << QPoint(20, 10) << true << QRect(QPoint(20, 10), QPoint(150, 80));
    // The selector is 200 by 100, so its last column is 199: x 500 is cut to 199 and y -30 to 0.
    QTest::newRow("past the edge") << QPoint(50, 40) << QPoint(500, -30) << true << QRect(QPoint(50, 0), QPoint(199, 40));
    QTest::newRow("click without movement") << QPoint(50, 40) << QPoint(50, 40) << false << QRect();
}

void TestGrabSubtitleSelection::drags()
{
    QFETCH(QPoint, from);
    QFETCH(QPoint, to);
    QFETCH(bool, emitted);
    SelectRectWidget selector;
    selector.resize(200, 100);
    QSignalSpy selected(&selector, &SelectRectWidget::rectSelected);
    mouse(&selector, QEvent::MouseButtonPress, from);
    mouse(&selector, QEvent::MouseMove, to);
    mouse(&selector, QEvent::MouseButtonRelease, to);
    QCOMPARE(selected.size(), emitted ? 1 : 0);
    if (emitted)
        QTEST(selected.at(0).at(0).toRect(), "rect");

    // The same kind of drag must add no signal in read-only mode, so the count stays as it was for
    // each row.
    selector.setReadOnly(true);
    mouse(&selector, QEvent::MouseButtonPress, QPoint(1, 1));
    mouse(&selector, QEvent::MouseMove, QPoint(90, 90));
    mouse(&selector, QEvent::MouseButtonRelease, QPoint(90, 90));
    QCOMPARE(selected.size(), emitted ? 1 : 0);
}

void TestGrabSubtitleSelection::typingIsOneStepPerValue()
{
    QSpinBox* width = spin("widthSpin");
    width->selectAll();
    QTest::keyClicks(width, "250");
    QCOMPARE(width->value(), 250);
    // The keys give 2, 25 and 250 in turn, and each value is its own step. Undo therefore goes
    // back through 25 and 2 to 0, and the redo stops at 2.
    QCOMPARE(m_widget->undoStack()->count(), 3);
    QCOMPARE(m_widget->subtitleRect().width(), 250);
    m_widget->undoStack()->undo();
    QCOMPARE(width->value(), 25);
    QCOMPARE(m_widget->subtitleRect().width(), 25);
    m_widget->undoStack()->undo();
    m_widget->undoStack()->undo();
    QCOMPARE(width->value(), 0);
    m_widget->undoStack()->redo();
    QCOMPARE(width->value(), 2);
}

void TestGrabSubtitleSelection::resetPushesOneStepPerBox()
{
    // All four values differ from zero so that each box has something to reset. Steps pushed here
    // are already in the count taken next.
    m_widget->showSubtitleRect(QRect(100, 200, 300, 50));
    const int before = m_widget->undoStack()->count();
    m_widget->reset();
    QCOMPARE(m_widget->undoStack()->count(), before + 4);
    QCOMPARE(m_widget->subtitleRect(), QRect(0, 0, 0, 0));
    QVERIFY(!m_widget->subtitleRect().isValid());
}

void TestGrabSubtitleSelection::zoomLimits()
{
    m_widget->setScreenshot(frame(320, 180));
    QCOMPARE(m_widget->scaleImageWidget()->size(), QSize(320, 180));
    // More clicks than needed: the factor must stop at 4 (320 x 180 becomes 1280 x 720), and below
    // it must stop at 1.
    for (int i = 0; i < 5; ++i)
        m_widget->on_zoomInButton_clicked();
    QCOMPARE(m_widget->zoomFactor(), 4);
    QCOMPARE(m_widget->scaleImageWidget()->size(), QSize(1280, 720));
    for (int i = 0; i < 5; ++i)
        m_widget->on_zoomOutButton_clicked();
    QCOMPARE(m_widget->zoomFactor(), 1);
    QCOMPARE(m_widget->scaleImageWidget()->size(), QSize(320, 180));
}

void TestGrabSubtitleSelection::cropIsWidenedToTheFrameShape()
{
    m_widget->setScreenshot(frame(1920, 1080));
    m_widget->showSubtitleRect(QRect(100, 500, 100, 20));
    m_widget->on_nextStepButton_clicked();
    QCOMPARE(m_widget->currentStepKind(), int(GrabVideoSubtitleWidget::PickColor));
    // The 100 x 20 selection is flatter than 16:9, so the width stays and the height grows to 100
    // * 9 / 16 = 56.25, cut to 56. The crop is still shown at the full frame size.
    QCOMPARE(m_widget->scaleImageWidget()->pixmap().size(), QSize(100, 56));
    QCOMPARE(m_widget->scaleImageWidget()->size(), QSize(1920, 1080));
}

void TestGrabSubtitleSelection::previewFileOnlyForValidRect()
{
    const QString preview = GrabVideoSubtitleWidget::selectionPreviewPath();
    m_widget->setScreenshot(frame(640, 360));
    QVERIFY(!QFileInfo::exists(preview));
    // Without a valid rectangle the picture is shown unmarked; the last check below expects the
    // selection to change it.
    QCOMPARE(m_widget->selectRectWidget()->pixmap().toImage(), frame(640, 360).toImage());

    m_widget->showSubtitleRect(QRect(40, 300, 200, 40));
    QVERIFY(QFileInfo::exists(preview));
    const QImage saved(preview);
    QCOMPARE(saved.size(), QSize(200, 40));
    QVERIFY(saved.isGrayscale());
    QVERIFY(m_widget->selectRectWidget()->pixmap().toImage() != frame(640, 360).toImage());
}

void TestGrabSubtitleSelection::pickedColorIsAnUndoStep()
{
    auto* rgb = m_widget->findChild<QLabel*>("subtitleColorRgbLabel");
    auto* button = m_widget->findChild<ColorButton*>("subtitleColorButton");
    QCOMPARE(rgb->text(), QString("RGB:(230, 230, 230)"));
    const int before = m_widget->undoStack()->count();
    // Picking the colour already set must not add a step, or an undo would appear to do nothing.
    m_widget->onColorPicked(QColor(230, 230, 230));
    QCOMPARE(m_widget->undoStack()->count(), before);
    m_widget->onColorPicked(QColor(250, 251, 252));
    QCOMPARE(m_widget->undoStack()->count(), before + 1);
    QCOMPARE(rgb->text(), QString("RGB:(250, 251, 252)"));
    m_widget->undoStack()->undo();
    QCOMPARE(button->color(), QColor(230, 230, 230));
    QCOMPARE(rgb->text(), QString("RGB:(230, 230, 230)"));

    m_widget->onCurrentColorChanged(QColor(1, 2, 3));
    QCOMPARE(m_widget->findChild<QLabel*>("curRgbLabel")->text(), QString("RGB:(1, 2, 3)"));
}

// Widgets need the QApplication that this macro creates. The moc include is required because the
// Q_OBJECT class is defined in a .cpp file.
QTEST_MAIN(TestGrabSubtitleSelection)
#include "tst_grabsubtitleselection.moc"
