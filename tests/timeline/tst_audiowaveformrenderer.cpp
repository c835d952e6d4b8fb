// Drawing a waveform from its data points: which points each pixel column reads at several
// scales, the heights for the fixed and the automatic gain, silence, and the selected columns.
#include "core/common_files.h"
#include "timeline/audiowaveformrenderer.h"
#include "timelinetesting.h"

#include <QPainter>
#include <QtTest>

using Extent = QPair<int, int>;

namespace {
// A data file of `points` silent points, but the given ones; loaded into `renderer`.
bool loadPoints(AudioWaveformRenderer& renderer, const QString& path, int points,
                const QMap<int, QPair<qint16, qint16>>& loud = {})
{
    // Points not in the map become {0, 0}. Loading is tried after a successful write, so one false
    // result covers both steps.
    return writeWaveform(path, points, [&loud](int p) { return loud.value(p, {0, 0}); })
        && renderer.load(path);
}

// The image is 50 pixels high, which puts the zero line at y = 25. With the default selection
// width of 0 no column is selected.
QImage drawn(const AudioWaveformRenderer& renderer, int width, int selectionLeft = 0,
             int selectionWidth = 0, const QColor& pen = Qt::white)
{
    QImage image(width, 50, QImage::Format_RGB32);
    // A new QImage holds undefined pixels, and the helpers below take anything that is not black
    // as drawn.
    image.fill(Qt::black);
    QPainter painter(&image);
    renderer.draw(&painter, image.rect(), QPen(pen), selectionLeft, selectionWidth);
    return image;
}

// The columns drawn above y = 20, i.e. more than 5 pixels above the zero line.
QList<int> tallColumns(const QImage& image)
{
    QList<int> columns;
    for (int x = 0; x < image.width(); ++x) {
        // The probe is the pixel at y = 10, so a bar has to reach 15 pixels above the zero line. A
        // full-scale point at gain 0.8 rises 20 and is found; half of that rises 10 and is not.
        if (image.pixelColor(x, 10) != QColor(Qt::black))
            columns << x;
    }
    return columns;
}

// Top and bottom pixel drawn in a column; (-1, -1) for none.
QPair<int, int> extent(const QImage& image, int x)
{
    // The first drawn pixel sets the top and each later one moves the bottom, so a gap inside the
    // column would go unnoticed.
    int top = -1;
    int bottom = -1;
    for (int y = 0; y < image.height(); ++y) {
        if (image.pixelColor(x, y) != QColor(Qt::black)) {
            if (top < 0)
                top = y;
            bottom = y;
        }
    }
    return {top, bottom};
}
}

class TestAudioWaveformRenderer : public QObject {
    Q_OBJECT

    QTemporaryDir m_dir;

    QString path(const QString& name) const { return m_dir.filePath(name); }

private slots:
    void columnsReadThePointsOfTheScale_data()
    {
        QTest::addColumn<float>("scale");
        QTest::addColumn<QList<int>>("columns");
        // One loud point, number 10: at 50 px/s one column per point, at 100 two columns per
        // point, at 20 each column reads three points from ceil(2.5 i).
        QTest::newRow("50") << 50.0f << QList<int>{10};
        // Column i starts at point ceil(i / 2) here, and both 19 and 20 give 10.
        QTest::newRow("100") << 100.0f << QList<int>{19, 20};
        // Column 3 starts at ceil(7.5) = 8 and reads points 8 to 10; column 4 starts at 10 and
        // reads 10 to 12. Neighbours share a point, so the spike shows in both.
        QTest::newRow("20") << 20.0f << QList<int>{3, 4};
    }

    void columnsReadThePointsOfTheScale()
    {
        QFETCH(float, scale);
        QFETCH(QList<int>, columns);
        AudioWaveformRenderer renderer;
        QVERIFY(loadPoints(renderer, path("spike.dat"), 100, {{10, {-32768, 32767}}}));
        renderer.setHScale(scale);
        QCOMPARE(tallColumns(drawn(renderer, 60)), columns);
    }

    void heightsFollowTheGain_data()
    {
        QTest::addColumn<bool>("autoGain");
        QTest::addColumn<double>("gain");
        QTest::addColumn<int>("top");
        QTest::addColumn<int>("bottom");
        // 16384 and -8192 at 0.8: 10 up, 5 down; auto gain 2 reaches the top, 12 down.
        QTest::newRow("0.8") << false << 0.8 << 15 << 30;
        // The gain is 32768 / 16384 = 2. Downwards, 8192 is a quarter of full scale: 0.25 * 2 * 25
        // = 12.5, cut to 12, which ends at y = 37.
        QTest::newRow("auto") << true << 2.0 << 0 << 37;
    }

    void heightsFollowTheGain()
    {
        QFETCH(bool, autoGain);
        QFETCH(double, gain);
        QFETCH(int, top);
        QFETCH(int, bottom);
        AudioWaveformRenderer renderer;
        QVERIFY(loadPoints(renderer, path("gain.dat"), 20, {{5, {-8192, 16384}}}));
        // In the first row this leaves automatic gain off, so the expected 0.8 is the default
        // gain.
        renderer.setAutoGain(autoGain);
        QCOMPARE(renderer.gain(), gain);
        QCOMPARE(extent(drawn(renderer, 20), 5), Extent(top, bottom));
    }

    // Silence still draws one pixel per column, which keeps a silent track distinct from one
    // without data.
    void silenceIsTheZeroLine()
    {
        AudioWaveformRenderer renderer;
        QVERIFY(loadPoints(renderer, path("silence.dat"), 30));
        const QImage image = drawn(renderer, 40);
        for (int x = 0; x < 30; ++x)
            QCOMPARE(extent(image, x), Extent(25, 25));
        // Past the last point nothing is drawn.
        QCOMPARE(extent(image, 35), Extent(-1, -1));
    }

    // Silence has no peak to scale by, so automatic gain falls back to 0.8.
    void autoGainOnSilenceKeepsTheDefault()
    {
        AudioWaveformRenderer renderer;
        QVERIFY(loadPoints(renderer, path("quiet.dat"), 10));
        // Another gain is set first to show that the fallback is the default and not the last
        // value used.
        renderer.setGain(3);
        renderer.setAutoGain(true);
        QCOMPARE(renderer.gain(), 0.8);
        AudioWaveformRenderer empty;
        empty.setAutoGain(true);
        QCOMPARE(empty.gain(), 0.8);
    }

    // Left 10 and width 5 select columns 10 to 14. Each colour channel is subtracted from 255:
    // #19ff8e becomes e6, 00, 71.
    void selectedColumnsTakeTheInversePen()
    {
        AudioWaveformRenderer renderer;
        QVERIFY(loadPoints(renderer, path("select.dat"), 30));
        const QImage image = drawn(renderer, 30, 10, 5, QColor("#19ff8e"));
        QCOMPARE(image.pixelColor(9, 25), QColor("#19ff8e"));
        QCOMPARE(image.pixelColor(10, 25), QColor(0xe6, 0x00, 0x71));
        QCOMPARE(image.pixelColor(14, 25), QColor(0xe6, 0x00, 0x71));
        QCOMPARE(image.pixelColor(15, 25), QColor("#19ff8e"));
    }

    // A copy takes over the source file and the gain and holds all 12 points.
    void aCopyReadsTheDataFileAgain()
    {
        AudioWaveformRenderer renderer;
        QVERIFY(loadPoints(renderer, path("copy.dat"), 12));
        renderer.setSourceFile("/a/b.mp4");
        renderer.setGain(1.5);
        renderer.setHScale(20);
        const AudioWaveformRenderer copy(renderer);
        QVERIFY(copy.isLoaded());
        QCOMPARE(copy.data().size(), 12);
        QCOMPARE(copy.gain(), 1.5);
        QCOMPARE(copy.sourceFile(), QString("/a/b.mp4"));
        // The scale is not copied: the original is at 20, the copy starts at the default 50.
        QCOMPARE(copy.hScale(), 50.0f);
    }

    void aTruncatedDataFileKeepsItsWholePoints()
    {
        AudioWaveformRenderer renderer;
        // The loud point is the last one, so any trace of it after the cut would show as a tall
        // column.
        QVERIFY(loadPoints(renderer, path("whole.dat"), 10, {{9, {-32768, 32767}}}));
        QFile file(path("whole.dat"));
        // A point is a pair of 16-bit values, four bytes, so cutting three leaves a fragment of
        // point 9 that must be dropped.
        QVERIFY(file.resize(file.size() - 3));
        QVERIFY(renderer.load(path("whole.dat")));
        QCOMPARE(renderer.data().size(), 9);
        QCOMPARE(tallColumns(drawn(renderer, 20)), QList<int>());
        // Point 8, the last whole one, is still drawn as silence.
        QCOMPARE(extent(drawn(renderer, 20), 8), Extent(25, 25));
    }

    void aRejectedDataFileLeavesItUnloaded_data()
    {
        QTest::addColumn<QByteArray>("content");
        QTest::newRow("garbage") << QByteArray("not a waveform at all, really");
        QTest::newRow("empty") << QByteArray();
    }

    void aRejectedDataFileLeavesItUnloaded()
    {
        QFETCH(QByteArray, content);
        AudioWaveformRenderer renderer;
        // A good file is loaded first, because a failed load must also discard the data already
        // held.
        QVERIFY(loadPoints(renderer, path("good.dat"), 5));
        QVERIFY(Common::writeFile(path("bad.dat"), content));
        QVERIFY(!renderer.load(path("bad.dat")));
        QVERIFY(!renderer.isLoaded());
        // Nothing is drawn, not even the zero line.
        QCOMPARE(extent(drawn(renderer, 5), 0), Extent(-1, -1));
        QVERIFY(!renderer.load(path("missing.dat")));
    }
};

QTEST_MAIN(TestAudioWaveformRenderer)
#include "tst_audiowaveformrenderer.moc"
