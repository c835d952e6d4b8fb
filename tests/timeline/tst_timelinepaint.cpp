// Grabbed pictures of the frame-step timeline: every paint layer at its pixels and colours.
#include "core/globalsettings.h"
#include "media/videoframeinfo.h"
#include "timeline/axispanelwavebyframe.h"
#include "../support/picturecolours.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {
// Turns a small number into a block key, so a test can refer to a block by 1, 2 or 3. The value is
// only an identifier and points to no object.
BlockKeyType key(quintptr k)
{
    return reinterpret_cast<BlockKeyType>(k);
}

// 10 s of frames every 40 ms: frame f at 10·f px, so 1 s is 250 px.
QSharedPointer<VideoFrameInfo> steadyIndex()
{
    auto info = QSharedPointer<VideoFrameInfo>::create();
    info->setStartTimeAndDuration(0, 10);
    for (int i = 0; i < 250; ++i) {
        VideoFrameInfo::Frame frame;
        // Frame times are in seconds, so the last frame, 249, is at 9.96 s, while block times in
        // this file are in milliseconds.
        frame.orderTime = i * 0.04;
        info->addPacket(frame);
    }
    info->setFrameCount(250);
    return info;
}

bool near(const QColor& a, const QColor& b)
{
    return coloursNear(a, b, 3);
}

// Some pixel of the column x in rows [top, bottom] has the colour.
bool columnHas(const QImage& image, int x, int top, int bottom, const QColor& colour)
{
    for (int y = top; y <= bottom; ++y) {
        if (near(image.pixelColor(x, y), colour))
            return true;
    }
    return false;
}

bool rowHas(const QImage& image, int y, int left, int right, const QColor& colour)
{
    for (int x = left; x <= right; ++x) {
        if (near(image.pixelColor(x, y), colour))
            return true;
    }
    return false;
}

// Blends a translucent colour onto an opaque one and rounds to the nearest integer. For #a6464444
// on black the alpha is about 0.651, so red 70 becomes 46 and green 68 becomes 44.
QColor over(const QColor& top, const QColor& below)
{
    const double a = top.alphaF();
    return QColor(int(top.red() * a + below.red() * (1 - a) + 0.5),
                  int(top.green() * a + below.green() * (1 - a) + 0.5),
                  int(top.blue() * a + below.blue() * (1 - a) + 0.5));
}
}

// Each test sets up a panel, paints it into an image and reads single pixels. Expected columns
// follow from 250 px per second: 4000 ms is x 1000.
class TestTimelinePaint : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;
    QSharedPointer<VideoFrameInfo> m_index = steadyIndex();

    // An opaque white picture, 50 px per second over the 10 s.
    QSharedPointer<AxisImage> whiteImage()
    {
        const QString raw = m_dir.filePath("white.raw");
        QFile file(raw);
        file.open(QIODevice::WriteOnly);
        // Four bytes per pixel for 500 by 20 pixels, all 255, which makes white with full alpha.
        // The file is closed before its path is handed on, so no bytes remain in the buffer.
        file.write(QByteArray(500 * 20 * 4, char(255)));
        file.close();
        auto image = QSharedPointer<AxisImage>::create();
        image->setRawFile(raw, 500, 20, false);
        return image;
    }

    void arm(AxisPanelWaveByFrame& panel)
    {
        panel.setFrameInfo(m_index);
        // The index is filled in memory and not by a loader, so its signal is emitted by hand once
        // the panel has the index.
        emit m_index->frameInfoLoaded();
        panel.setFixedHeight(100);
        panel.setPanelMinimumHeight(400);
    }

    // Leaves top and bottom unset. The panel assigns them when it places the block in a row, and
    // durationKeepsToOneRow() reads them from there.
    static DialogBlock* line(quintptr k, int start, int end)
    {
        auto* block = new DialogBlock;
        block->key = key(k);
        block->start = start;
        block->end = end;
        block->original = QStringLiteral("Hello there");
        return block;
    }

private slots:
    void initTestCase()
    {
        QVERIFY(m_dir.isValid());
        // Fixes the font, because the text pixels and widths checked below depend on it.
        QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 9));
        GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    }

    void layers()
    {
        AxisPanelWaveByFrame panel;
        arm(panel);
        panel.setWaveImage(whiteImage(), 50);
        panel.addBlock(line(1, 4000, 6000)); // 1000 to 1500 px, row 0: 69 to 118
        panel.addBlock(line(2, 7000, 8000)); // 1750 to 2000 px
        panel.addBlock(line(3, 4500, 5000)); // row 1: 134 to 183
        // Blocks aren't ready right after addBlock(), so the test lets events run until the panel
        // has an anchor block, and only then selects any.
        QTRY_VERIFY(panel.anchorBlock());
        QTest::qWait(20);
        panel.selectBlock(key(2));
        panel.setSelectedKeys({key(1)});
        panel.setPlayTime(2000);              // 500 px
        panel.setAxisFlag(3000);              // 750 px
        panel.setShotChanges({{220, 8800}});  // 2200 px
        GapInfo gap;
        gap.item = key(1);
        gap.edge = 0;
        gap.shotTime = 3.6; // 900 px
        panel.showGapHint(gap);
        const QImage image = panel.grab().toImage();

        QCOMPARE(image.pixelColor(55, 3), QColor("#535353"));
        QCOMPARE(image.pixelColor(55, 50), QColor("#ddd"));
        QVERIFY(columnHas(image, 100, 36, 49, QColor("#ddd"))); // major tick
        // Only a waveform is set, so the image area is black again under everything.
        QCOMPARE(image.pixelColor(1600, 300), QColor("#000"));

        QVERIFY(near(image.pixelColor(1200, 180), over(QColor("#a6464444"), Qt::black)));
        QVERIFY(near(image.pixelColor(1900, 110), over(QColor("#dd464444"), Qt::black)));
        QCOMPARE(image.pixelColor(1125, 160), QColor("#9ACD32"));
        QCOMPARE(image.pixelColor(1250, 160), QColor("#9ACD32"));
        bool text = false;
        for (int x = 1012; x < 1060 && !text; ++x) {
            for (int y = 72; y < 100 && !text; ++y)
                text = image.pixelColor(x, y).lightness() > 150;
        }
        QVERIFY(text);
        // Line 1 is multi-selected: its outline is drawn over the top edge.
        QVERIFY(rowHas(image, 69, 1100, 1400, over(QColor("#dd3bffff"), over(QColor("#a6464444"), Qt::black))));

        QCOMPARE(image.pixelColor(500, 300), QColor("#ff00ff"));
        QVERIFY(columnHas(image, 750, 51, 399, QColor("#ffff00")));
        QVERIFY(columnHas(image, 1750, 200, 399, QColor("#ff0000")) || columnHas(image, 1749, 200, 399, QColor("#ff0000")));
        QVERIFY(columnHas(image, 2000, 200, 399, QColor("#0000ff")) || columnHas(image, 2001, 200, 399, QColor("#0000ff")));

        QVERIFY(rowHas(image, 64, 900, 990, QColor("#00ffff")) || rowHas(image, 63, 900, 990, QColor("#00ffff")));
        QVERIFY(rowHas(image, 64, 1100, 1400, QColor("#ddd")) || rowHas(image, 63, 1100, 1400, QColor("#ddd")));

        QCOMPARE(image.pixelColor(2200, 240), QColor("#ff0000"));
        // The shot mark is red at row 240 but gone at row 300, so it must not run down the full
        // height.
        QCOMPARE(image.pixelColor(2200, 300), QColor("#000"));
    }

    // At the same pixel the picture is black with only a waveform and white once a spectrum is set
    // too.
    void blackRefill_data()
    {
        QTest::addColumn<bool>("spectrumToo");
        QTest::addColumn<QColor>("below");
        QTest::newRow("waveform only") << false << QColor("#000");
        QTest::newRow("both images") << true << QColor("#fff");
    }

    void blackRefill()
    {
        QFETCH(bool, spectrumToo);
        QFETCH(QColor, below);
        AxisPanelWaveByFrame panel;
        arm(panel);
        panel.setWaveImage(whiteImage(), 50);
        if (spectrumToo)
            panel.setSpectrumImage(whiteImage(), 50);
        const QImage image = panel.grab().toImage();
        QCOMPARE(image.pixelColor(1600, 300), below);
        // This pixel lies in the ruler, which must keep its grey whichever images are set.
        QCOMPARE(image.pixelColor(1605, 40), QColor("#535353"));
    }

    void selectionShowsTheInvertedImage()
    {
        AxisPanelWaveByFrame panel;
        arm(panel);
        panel.setWaveImage(whiteImage(), 50);
        panel.setSpectrumImage(whiteImage(), 50);
        panel.setSelectionRange(2000, 3000); // 500 to 750 px
        const QImage image = panel.grab().toImage();
        // Inside the selection the white picture turns black. The two points beside it, at 400 and
        // 800, stay white, so the inversion must end at the selection's edges.
        QCOMPARE(image.pixelColor(600, 300), QColor("#000"));
        QCOMPARE(image.pixelColor(400, 300), QColor("#fff"));
        QCOMPARE(image.pixelColor(800, 300), QColor("#fff"));
    }

    void guidesHideInsideTheSelection()
    {
        AxisPanelWaveByFrame panel;
        arm(panel);
        panel.setWaveImage(whiteImage(), 50);
        panel.setSpectrumImage(whiteImage(), 50);
        panel.addBlock(line(1, 4000, 6000));
        QTRY_VERIFY(panel.anchorBlock());
        panel.selectBlock(key(1));
        panel.setSelectionRange(3000, 7000);
        const QImage inside = panel.grab().toImage();
        QVERIFY(!columnHas(inside, 1000, 200, 399, QColor("#ff0000")) && !columnHas(inside, 999, 200, 399, QColor("#ff0000")));
        panel.setSelectionRange(7000, 8000);
        const QImage outside = panel.grab().toImage();
        QVERIFY(columnHas(outside, 1000, 200, 399, QColor("#ff0000")) || columnHas(outside, 999, 200, 399, QColor("#ff0000")));
    }

    void aRepaintInsideALabelDrawsItAgain()
    {
        AxisPanelWaveByFrame panel;
        arm(panel);
        // A complete paint comes first, so the render below acts as a partial repaint of a panel
        // that has already been drawn.
        panel.grab();
        // Frame 0's number and time code start at x 0; repaint from x 4 only.
        QImage canvas(200, 50, QImage::Format_ARGB32);
        canvas.fill(Qt::black);
        // Source and target both start at x 4, so canvas columns match panel columns. A label
        // skipped because its start at x 0 lies outside the repainted region would leave these
        // columns without text.
        panel.render(&canvas, QPoint(4, 0), QRegion(QRect(4, 0, 196, 50)));
        int lit = 0;
        for (int x = 4; x < 60; ++x) {
            for (int y = 8; y < 36; ++y)
                lit += canvas.pixelColor(x, y).lightness() > 150;
        }
        QVERIFY(lit > 20);
    }

    // A block narrower than its duration shows it on one row, cut short, not wrapped at the
    // thousands comma into a second number where the text goes.
    void durationKeepsToOneRow()
    {
        AxisPanelWaveByFrame panel;
        arm(panel);
        panel.setFramesPerStep(6);
        DialogBlock* block = line(1, 4000, 5200);
        // Without a text, the light pixels inside the block come from the duration alone.
        block->original.clear();
        panel.addBlock(block);
        QTRY_VERIFY(panel.anchorBlock());
        const QImage image = panel.grab().toImage();
        // The text area is inset by 12 px on each side, hence the 24 taken off the width.
        const int left = panel.timeToPixels(block->start) + 12;
        const int textWidth = panel.timeToPixels(block->end) - panel.timeToPixels(block->start) - 24;
        const QFontMetrics metrics(panel.font());
        // These two checks make sure the case is a real one: "1," fits the width and "1,200"
        // doesn't, so wrapping at the comma would be possible. With a font that broke either
        // condition, the test would prove nothing.
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("1,")) <= textWidth);
        QVERIFY(metrics.horizontalAdvance(QStringLiteral("1,200")) > textWidth);
        const auto lit = [&](int top, int bottom) {
            int count = 0;
            for (int x = left; x < left + textWidth; ++x) {
                for (int y = top; y <= bottom; ++y)
                    count += image.pixelColor(x, y).lightness() > 150;
            }
            return count;
        };
        const int firstRow = block->top + 8;
        QVERIFY(lit(firstRow, firstRow + metrics.height() - 1) > 0);
        // Everything below the first text row must be dark, down to 3 px above the bottom so that
        // the block's edge isn't counted.
        QCOMPARE(lit(firstRow + metrics.height(), block->bottom - 3), 0);
    }

    void noBlocksWithoutFrames()
    {
        // Doesn't call arm(), so the panel has no frame index. Adding a zero-length block and
        // painting must still work and leave the area black.
        AxisPanelWaveByFrame panel;
        panel.setFixedHeight(400);
        panel.addBlock(line(1, 0, 0));
        panel.setPanelMinimumHeight(400);
        const QImage image = panel.grab().toImage();
        QCOMPARE(image.pixelColor(5, 100), QColor("#000"));
    }
};

QTEST_MAIN(TestTimelinePaint)
#include "tst_timelinepaint.moc"
