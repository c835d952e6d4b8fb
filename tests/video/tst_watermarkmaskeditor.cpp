// The watermark mask editor: hit areas, drags, creation, close areas and painting.

#include "Frames/video/videowatermarkmaskeditwidget.h"
#include "Frames/video/watermarkmaskeditlist.h"

#include <QSignalSpy>
#include <QTest>

using Mask = WatermarkMaskEdit;

// The editor is built afresh by editorWith() and driven with mouse events. The tests then compare
// three results: the mask list, the signals and the painted pixels. Coordinates are widget pixels,
// and QRect edges are inclusive, so a mask at x 100 that is 50 wide ends at 149.
class TestWatermarkMaskEditor : public QObject {
    Q_OBJECT

    std::unique_ptr<VideoWatermarkMaskEditWidget> widget;

    // A 400 x 300 editor holding the masks, the first one current.
    WatermarkMaskEditList* editorWith(const QList<QRect>& rects)
    {
        // Assigning a new widget destroys the one before it, so a list pointer taken from an
        // earlier editor must not be used after this call.
        widget = std::make_unique<VideoWatermarkMaskEditWidget>();
        widget->resize(400, 300);
        WatermarkMaskEditList* list = widget->maskList();
        for (const QRect& r : rects)
            list->add(r);
        // Needs at least one rectangle in the argument, since at(0) is read without a check. The
        // current mask is set directly here, which spares the tests a click.
        list->current = list->at(0);
        return list;
    }
    void press(const QPoint& p) { QTest::mousePress(widget.get(), Qt::LeftButton, {}, p); }
    void release(const QPoint& p) { QTest::mouseRelease(widget.get(), Qt::LeftButton, {}, p); }
    // The event is built by hand so that it carries the held buttons given by the caller: none
    // means hovering, the left button means dragging. sendEvent() delivers it before returning, so
    // results can be checked at once.
    void move(const QPoint& p, Qt::MouseButtons buttons = Qt::NoButton)
    {
        QMouseEvent event(QEvent::MouseMove, p, Qt::NoButton, buttons, Qt::NoModifier);
        QCoreApplication::sendEvent(widget.get(), &event);
    }
    // Follows the sequence of a real mouse: hover at the start point, press there, move with the
    // button held, release at the end. The hover comes first so that the widget knows what lies
    // under the pointer before the press.
    void drag(const QPoint& from, const QPoint& to)
    {
        move(from);
        press(from);
        move(to, Qt::LeftButton);
        release(to);
    }

private slots:
    void hitTest_data()
    {
        QTest::addColumn<QPoint>("point");
        QTest::addColumn<int>("area");
        // Mask (100, 100) to (199, 159); outline (99, 99) to (200, 160), centre (149.5, 129.5).
        QTest::newRow("top-left") << QPoint(101, 101) << int(Mask::TopLeft);
        // The outline runs one pixel outside the mask, and a handle reaches 4 pixels from it along
        // both axes. Here the corner is (200, 99), so (198, 100) is 2 and 1 away.
        QTest::newRow("top-right") << QPoint(198, 100) << int(Mask::TopRight);
        QTest::newRow("bottom-left") << QPoint(100, 158) << int(Mask::BottomLeft);
        QTest::newRow("bottom-right") << QPoint(199, 159) << int(Mask::BottomRight);
        // Edge handles sit at the middle of a side: (150, 102) is 3 below the outline's top row 99
        // and half a pixel from the centre column 149.5.
        QTest::newRow("top") << QPoint(150, 102) << int(Mask::Top);
        QTest::newRow("bottom") << QPoint(147, 156) << int(Mask::Bottom);
        QTest::newRow("left") << QPoint(103, 130) << int(Mask::Left);
        QTest::newRow("right") << QPoint(196, 127) << int(Mask::Right);
        // The corner of the outline is (99, 99), so (104, 104) is 5 away on both axes, one more
        // than the reach.
        QTest::newRow("handle reach ends at 4") << QPoint(104, 104) << int(Mask::Inside);
        QTest::newRow("inside") << QPoint(150, 130) << int(Mask::Inside);
        // This point is on the outline's corner but not in the mask rectangle, and being outside
        // the mask wins over the handle.
        QTest::newRow("handle outside the mask") << QPoint(99, 99) << int(Mask::Outside);
        QTest::newRow("outside") << QPoint(10, 10) << int(Mask::Outside);
    }
    void hitTest()
    {
        QFETCH(QPoint, point);
        QFETCH(int, area);
        Mask mask;
        mask.rect = QRect(100, 100, 100, 60);
        QCOMPARE(mask.hitTest(point), area);
        // hitTest() also stores its result in hitArea, the field that draggedRect() later uses to
        // choose which edges move.
        QCOMPARE(mask.hitArea, area);
    }

    void draggedRect_data()
    {
        QTest::addColumn<int>("area");
        QTest::addColumn<QRect>("expected");
        const QRect r(100, 100, 100, 60); // right 199, bottom 159; drag by (7, -5)
        // Areas 1 to 4 move a corner, 5 to 8 a single edge, 9 the whole rectangle, and 10 changes
        // nothing. For 1 the left edge goes from 100 to 107 and the top from 100 to 95, while
        // right and bottom stay.
        QTest::newRow("1") << 1 << QRect(QPoint(107, 95), QPoint(199, 159));
        QTest::newRow("2") << 2 << QRect(QPoint(100, 95), QPoint(206, 159));
        QTest::newRow("3") << 3 << QRect(QPoint(107, 100), QPoint(199, 154));
        QTest::newRow("4") << 4 << QRect(QPoint(100, 100), QPoint(206, 154));
        QTest::newRow("5") << 5 << QRect(QPoint(100, 95), QPoint(199, 159));
        QTest::newRow("6") << 6 << QRect(QPoint(100, 100), QPoint(199, 154));
        QTest::newRow("7") << 7 << QRect(QPoint(107, 100), QPoint(199, 159));
        QTest::newRow("8") << 8 << QRect(QPoint(100, 100), QPoint(206, 159));
        QTest::newRow("9") << 9 << r.translated(7, -5);
        QTest::newRow("10") << 10 << r;
    }
    void draggedRect()
    {
        QFETCH(int, area);
        QFETCH(QRect, expected);
        Mask mask;
        mask.pressRect = QRect(100, 100, 100, 60);
        mask.hitArea = area;
        // The pointer position comes first and the press position second: (57, 45) - (50, 50) =
        // (7, -5). The offset is applied to pressRect, so repeated moves in one drag do not add
        // up.
        QCOMPARE(mask.draggedRect(QPoint(57, 45), QPoint(50, 50)), expected);
    }

    void rangesIgnoreBadIndexes()
    {
        Mask mask;
        // One range exists, so index 0 is the sole valid one. Index 1, equal to the count, and -1
        // are ignored without changing the list.
        mask.appendRange("00:00:01,000", "00:00:02,000");
        mask.replaceRange(1, "x", "y");
        mask.removeRange(-1);
        Mask::Range range{"a", "b"};
        mask.rangeAt(3, range);
        // For a bad index rangeAt() leaves the caller's range as it was, so callers must not take
        // the output for a value that was read.
        QCOMPARE(range, Mask::Range("a", "b"));
        mask.rangeAt(0, range);
        QCOMPARE(range.second, QStringLiteral("00:00:02,000"));
        QCOMPARE(mask.rangeCount(), 1);
    }

    void newMask_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("created"); // null: nothing created
        QTest::newRow("right to left, upwards")
            << QPoint(250, 200) << QPoint(200, 150) << QRect(QPoint(200, 150), QPoint(250, 200));
        // Both ends are clamped to 0..400 and 0..300. The far corner equals the widget size, not
        // the last pixel, so the rectangle is 401 x 301 by QRect's inclusive count.
        QTest::newRow("past every edge")
            << QPoint(-20, -30) << QPoint(450, 350) << QRect(QPoint(0, 0), QPoint(400, 300));
        // From 300 to 310 inclusive is 11 pixels, the smallest side that is accepted here; 300 to
        // 309 in the next row is 10 and creates nothing.
        QTest::newRow("11 pixels") << QPoint(300, 20) << QPoint(310, 30)
                                   << QRect(QPoint(300, 20), QPoint(310, 30));
        QTest::newRow("10 pixels wide") << QPoint(300, 20) << QPoint(309, 60) << QRect();
        QTest::newRow("same point") << QPoint(300, 20) << QPoint(300, 20) << QRect();
    }
    void newMask()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(QRect, created);
        // The existing mask covers (10, 200) to (59, 249). None of the start points touches it, so
        // a drag draws a new mask instead of moving this one.
        WatermarkMaskEditList* list = editorWith({QRect(10, 200, 50, 50)});
        QSignalSpy creates(widget.get(), &VideoWatermarkMaskEditWidget::createMaskRect);
        QSignalSpy switches(widget.get(), &VideoWatermarkMaskEditWidget::switchMaskRect);
        drag(from, to);
        QCOMPARE(creates.size(), created.isNull() ? 0 : 1);
        QCOMPARE(list->size(), created.isNull() ? 1 : 2);
        // A created mask becomes current without switchMaskRect; a receiver that follows the
        // current mask has to listen to createMaskRect as well.
        QCOMPARE(switches.size(), 0);
        if (!created.isNull()) {
            QCOMPARE(list->at(1)->rect, created);
            QCOMPARE(list->current, list->at(1));
        }
    }

    void moveStops_data()
    {
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<QRect>("reported");
        // The mask (100, 100, 50, 40) is grabbed at (120, 120).
        QTest::newRow("left") << QPoint(-300, 120) << QRect(0, 100, 50, 40);
        QTest::newRow("top") << QPoint(120, -300) << QRect(100, 0, 50, 40);
        // The mask keeps its size when it is stopped: its right edge lands on 400, so the left is
        // 400 - 50 + 1 = 351. For the bottom it is 300 - 40 + 1 = 261.
        QTest::newRow("right") << QPoint(900, 120) << QRect(QPoint(351, 100), QPoint(400, 139));
        QTest::newRow("bottom") << QPoint(120, 900) << QRect(QPoint(100, 261), QPoint(149, 300));
    }
    void moveStops()
    {
        QFETCH(QPoint, to);
        QFETCH(QRect, reported);
        editorWith({QRect(100, 100, 50, 40)});
        QSignalSpy updates(widget.get(), &VideoWatermarkMaskEditWidget::updateMaskRect);
        // (120, 120) is inside the mask and clear of its handles and close area, so the drag moves
        // the mask rather than resizing or closing it.
        drag(QPoint(120, 120), to);
        QCOMPARE(updates.size(), 1);
        // The second argument of the signal is the rectangle, and it arrives once for the whole
        // drag.
        QCOMPARE(updates.at(0).at(1).toRect(), reported);
    }

    void smallRectanglesAreNotReported_data()
    {
        QTest::addColumn<QPoint>("from");
        QTest::addColumn<QPoint>("to");
        QTest::addColumn<int>("reports");
        // The mask (100, 100) to (149, 139): right edge handle at x 150.
        QTest::newRow("resized to 11 wide") << QPoint(149, 120) << QPoint(110, 120) << 1;
        // Going from x 149 to 109 shifts the right edge by -40, to 109, which leaves 100..109, 10
        // pixels. One pixel less of travel leaves 11 and is reported.
        QTest::newRow("resized to 10 wide") << QPoint(149, 120) << QPoint(109, 120) << 0;
        QTest::newRow("resized to 10 high") << QPoint(125, 139) << QPoint(125, 109) << 0;
    }
    void smallRectanglesAreNotReported()
    {
        QFETCH(QPoint, from);
        QFETCH(QPoint, to);
        QFETCH(int, reports);
        WatermarkMaskEditList* list = editorWith({QRect(100, 100, 50, 40)});
        QSignalSpy updates(widget.get(), &VideoWatermarkMaskEditWidget::updateMaskRect);
        drag(from, to);
        QCOMPARE(updates.size(), reports);
        // The list keeps its old rectangle even when the 11-wide result is reported; the widget
        // announces the new one and does not write it to rect itself.
        QCOMPARE(list->at(0)->rect, QRect(100, 100, 50, 40));
    }

    void closeAreaNeedsTwoMasks()
    {
        // Close area of (100, 100, 50, 40): x 129..139, y 105..115.
        WatermarkMaskEditList* list = editorWith({QRect(100, 100, 50, 40)});
        QSignalSpy updates(widget.get(), &VideoWatermarkMaskEditWidget::updateMaskRect);
        // The press falls into the close area of the only mask. It removes nothing, and the drag
        // that follows neither moves the mask nor draws a new one.
        drag(QPoint(135, 110), QPoint(60, 60));
        QCOMPARE(list->size(), 1);
        QCOMPARE(updates.size(), 0);

        list->add(QRect(300, 200, 12, 12)); // too small for a drawn button; its area reaches out
        QSignalSpy switches(widget.get(), &VideoWatermarkMaskEditWidget::switchMaskRect);
        // The close area spans x from right - 20 to right - 10 and y from top + 5 to top + 15. For
        // this mask, with right edge 311, that is 291..301 by 205..215, so (292, 210) is a hit
        // although it lies 8 pixels left of the mask.
        press(QPoint(292, 210));
        release(QPoint(292, 210));
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->current, list->at(0));
        QCOMPARE(switches.size(), 1);
    }

    void removeCurrentKeepsTheLastMask()
    {
        WatermarkMaskEditList* list = editorWith({QRect(10, 10, 50, 50), QRect(100, 100, 50, 50)});
        list->current = list->at(1);
        QSignalSpy switches(widget.get(), &VideoWatermarkMaskEditWidget::switchMaskRect);
        widget->removeCurrentMask();
        // The second call meets a single remaining mask and does nothing, hence one switch signal
        // for two calls.
        widget->removeCurrentMask();
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->at(0)->rect, QRect(10, 10, 50, 50));
        QCOMPARE(switches.size(), 1);
    }

    void noSixthMask()
    {
        WatermarkMaskEditList* list = editorWith({QRect(0, 0, 20, 20), QRect(30, 0, 20, 20),
                                                  QRect(60, 0, 20, 20), QRect(90, 0, 20, 20),
                                                  QRect(120, 0, 20, 20)});
        QSignalSpy creates(widget.get(), &VideoWatermarkMaskEditWidget::createMaskRect);
        // The start point is free and the rectangle would be 61 x 61, large enough to be accepted,
        // so the limit of five masks is what stops it.
        drag(QPoint(200, 200), QPoint(260, 260));
        QCOMPARE(list->size(), 5);
        QCOMPARE(creates.size(), 0);
    }

    void earliestMaskWinsOverlaps()
    {
        WatermarkMaskEditList* list = editorWith({QRect(100, 100, 60, 60), QRect(102, 100, 60, 60)});
        // The later mask is made current to show that list order, not the current mask, decides
        // who gets the pointer.
        list->current = list->at(1);
        QCOMPARE(list->maskAt(QPoint(140, 140)), list->at(0));
        QSignalSpy switches(widget.get(), &VideoWatermarkMaskEditWidget::switchMaskRect);
        move(QPoint(140, 140));
        QVERIFY(list->at(0)->hovered);
        QVERIFY(!list->at(1)->hovered);
        press(QPoint(140, 140));
        // The switch happens on the press already, before the button is released.
        QCOMPARE(switches.size(), 1);
        QCOMPARE(list->current, list->at(0));
        release(QPoint(140, 140));
        // Both close areas hold the point; the first mask goes.
        press(QPoint(145, 110));
        // The close areas are x 139..149 and 141..151, both y 105..115, so (145, 110) is in both.
        // The removal takes place on the press.
        QCOMPARE(list->size(), 1);
        QCOMPARE(list->at(0)->rect, QRect(102, 100, 60, 60));
    }

    void paint()
    {
        WatermarkMaskEditList* list = editorWith({QRect(100, 100, 100, 60), QRect(300, 20, 50, 50)});
        // A black picture of the widget's size makes the blended colours predictable. It has to go
        // through a file, as setImage() is given a path.
        QImage black(400, 300, QImage::Format_RGB32);
        black.fill(Qt::black);
        QTemporaryDir folder;
        const QString path = folder.filePath("maskeditor_black.png");
        QVERIFY(black.save(path));
        widget->setImage(path);
        // The close button is painted for a hovered mask, so the pointer must be over the first
        // mask before the widget is grabbed.
        move(QPoint(150, 140));
        QVERIFY(list->at(0)->hovered);
        const QImage shot = widget->grab().toImage();
        // Fill: (255, 100, 100) at alpha 150 over black.
        const QColor inside = shot.pixelColor(130, 145);
        // Over black the fill gives red 255 * 150 / 255 = 150, and green 100 * 150 / 255 = 58.8,
        // rounded to 59. The tolerance of 2 absorbs blending differences.
        QVERIFY2(qAbs(inside.red() - 150) <= 2 && qAbs(inside.green() - 59) <= 2, qPrintable(inside.name()));
        // Antialiased one-pixel lines on whole coordinates cover two rows at half strength.
        const QColor outline = shot.pixelColor(120, 99);
        // Row 99 is above the mask, so no fill mixes in, and half of red 255 is about 127.
        QVERIFY2(outline.red() >= 120 && outline.green() == 0 && outline.blue() == 0,
                 qPrintable(outline.name()));
        QCOMPARE(shot.pixelColor(97, 130), QColor(Qt::white)); // left handle, inside its border
        const QColor handleBorder = shot.pixelColor(94, 130);
        QVERIFY2(handleBorder.green() >= 120 && handleBorder.red() == 0, qPrintable(handleBorder.name()));
        QCOMPARE(shot.pixelColor(90, 130), QColor(Qt::black));
        // The close button: a light cross on the circle of the hovered mask; none on the other.
        const QColor mid = widget->palette().color(QPalette::Mid);
        // The close area of this mask is x 179..189 and y 105..115, centred on (184, 110). The
        // first sample is on the circle but off the cross, the second on the cross.
        QCOMPARE(shot.pixelColor(185, 104).rgb(), mid.rgb());
        QVERIFY(shot.pixelColor(184, 108).lightness() > mid.lightness() + 20);
        // (335, 30) is next to the centre (334, 30) of the other mask's close area, where a button
        // would show if it were painted.
        QVERIFY(shot.pixelColor(335, 30) != mid);
        // The other mask is not current: neither outline nor handles.
        QVERIFY(shot.pixelColor(300, 20) != QColor(Qt::green));
    }
};

QTEST_MAIN(TestWatermarkMaskEditor)
#include "tst_watermarkmaskeditor.moc"
