// The time ruler over the track rows: its tick steps by scale, where ticks and labels fall,
// and a section scrolled to the left of its viewport.
#include "timeline/audioaxisitemwidget.h"

#include <QPainter>
#include <QtTest>

namespace {
constexpr int height = 36;
const QColor background("#3d3d3d");

QImage ruler(const AudioAxisItemWidget& axis, const QRect& section, int width = 400)
{
    QImage image(width, height, QImage::Format_RGB32);
    image.fill(Qt::red);
    QPainter painter(&image);
    axis.drawRuler(&painter, section);
    return image;
}

bool inked(const QImage& image, int x, int y)
{
    return image.pixelColor(x, y) != background;
}

// Pixels of the label area right of x.
bool labelled(const QImage& image, int x)
{
    for (int y = height - 30; y < height - 21; ++y)
        for (int dx = 2; dx < 14; ++dx)
            if (inked(image, x + dx, y))
                return true;
    return false;
}
}

class TestAudioAxisItemWidget : public QObject {
    Q_OBJECT

private slots:
    void tickStepFollowsTheScale_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<int>("step");
        QTest::newRow("20") << 20.0f << 5000;
        QTest::newRow("20.5") << 20.5f << 2000;
        QTest::newRow("70") << 70.0f << 2000;
        QTest::newRow("71") << 71.0f << 1000;
    }

    void tickStepFollowsTheScale()
    {
        QFETCH(float, scale);
        QFETCH(int, step);
        AudioAxisItemWidget axis(Qt::Horizontal);
        axis.setAxisDuration(60000);
        axis.setHScale(scale);
        QCOMPARE(axis.tickStep(), step);
        QCOMPARE(axis.width(), 3000); // the width is not changed here
    }

    void ticksAndLabels_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QList<int>>("majors");
        QTest::addColumn<QList<int>>("minors");
        // 50 px/s: a minor tick every 200 ms (10 px), a label every 2 s (100 px).
        const int o = AudioAxisItemWidget::nameColumnWidth;
        QTest::newRow("50") << 50.0f << QList<int>{o, o + 100, o + 200} << QList<int>{o + 10, o + 50, o + 90};
        // 20 px/s: minor ticks every 500 ms (10 px), labels every 5 s (100 px).
        QTest::newRow("20") << 20.0f << QList<int>{o, o + 100, o + 200} << QList<int>{o + 10, o + 40, o + 190};
    }

    void ticksAndLabels()
    {
        QFETCH(float, scale);
        QFETCH(QList<int>, majors);
        QFETCH(QList<int>, minors);
        AudioAxisItemWidget axis(Qt::Horizontal);
        axis.setHScale(scale);
        const QImage image = ruler(axis, QRect(0, 0, 400, height));
        QCOMPARE(image.pixelColor(0, 0), background);
        QVERIFY(inked(image, 200, height - 3));  // the base line
        QVERIFY(!inked(image, 50, height - 3)); // not over the name column
        for (int x : majors) {
            QVERIFY2(inked(image, x, height - 19), qPrintable(QString::number(x)));
            QVERIFY(labelled(image, x));
        }
        for (int x : minors) {
            QVERIFY2(inked(image, x, height - 11), qPrintable(QString::number(x)));
            QVERIFY(!inked(image, x, height - 12));
            QVERIFY(!inked(image, x - 1, height - 11));
        }
    }

    void sectionScrolledLeft()
    {
        AudioAxisItemWidget axis(Qt::Horizontal);
        // The origin 45 px left of the viewport: the first tick is pixelsToTime(45) = 900 ms rounded
        // down to 800, off the left edge; then 1000 ms (minor) at 5 and 2000 ms (major) at 55.
        const QImage image = ruler(axis, QRect(-(AudioAxisItemWidget::nameColumnWidth + 45), 0, 500, height));
        QVERIFY(inked(image, 5, height - 11));
        QVERIFY(!inked(image, 5, height - 12));
        QVERIFY(inked(image, 55, height - 19));
        QVERIFY(labelled(image, 55));
        QVERIFY(!inked(image, 15, height - 19));
    }

    void sizeHintIsTheWidthBy36()
    {
        AudioAxisItemWidget axis(Qt::Horizontal);
        axis.setAxisDuration(10000);
        QCOMPARE(axis.sizeHint(), QSize(500, 36));
    }

    // Qt keeps the old width for a fixed width of QWIDGETSIZE_MAX itself.
    void hugeWidthIsClamped()
    {
        AudioAxisItemWidget axis(Qt::Horizontal);
        axis.setAxisDuration(10000);
        QTest::ignoreMessage(QtWarningMsg, "Timeline width 20000000 clamped to 16777214");
        axis.setAxisDuration(400000000);
        QCOMPARE(axis.width(), 16777214);
    }

    void aClippedPaintDrawsTheSameTicks()
    {
        AudioAxisItemWidget axis(Qt::Horizontal);
        const QImage whole = ruler(axis, QRect(0, 0, 3000, height), 3000);
        QImage clipped(3000, height, QImage::Format_RGB32);
        clipped.fill(Qt::red);
        QPainter painter(&clipped);
        painter.setClipRect(QRect(1000, 0, 300, height));
        axis.drawRuler(&painter, QRect(0, 0, 3000, height));
        painter.end();
        QCOMPARE(clipped.copy(1000, 0, 300, height), whole.copy(1000, 0, 300, height));
    }
};

QTEST_MAIN(TestAudioAxisItemWidget)
#include "tst_audioaxisitemwidget.moc"
