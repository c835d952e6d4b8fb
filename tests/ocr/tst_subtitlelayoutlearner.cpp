// Learning where burnt-in text shows inside the subtitle rectangle, from synthetic grey images:
// the unit weights, first and peak unit, the balance and the two rectangles after 30 images.

#include "media/subtitlelayoutlearner.h"

#include <QtTest>

namespace {

// Width of one unit in pixels, and the height of the synthetic images too, so a full unit is a 20
// x 20 square of 400 pixels.
constexpr int kUnit = 20;

// Image k of a series: unit i holds a text-like band when k < timesPerUnit[i]; a unit listed in
// `solid` is filled whole, which is too much to be text.
QImage seriesImage(int width, const QList<int>& timesPerUnit, int k, int solid = -1)
{
    QImage image(width, kUnit, QImage::Format_Grayscale8);
    image.fill(0);
    for (int i = 0; i < timesPerUnit.size(); ++i) {
        // Painting unit i in images 0 to timesPerUnit[i] - 1 makes its expected weight after 30
        // images equal to that number.
        if (k >= timesPerUnit.at(i))
            continue;
        const int x = i * kUnit;
        // Cuts the last unit to the image: at width 170, unit 8 starts at 160 and gets 10 columns.
        // Unit 9 would start at 180, so w is -10 and nothing is painted outside the row.
        const int w = std::min(kUnit, width - x);
        // The band covers rows 8 to 12, so 5 * 20 = 100 matching pixels, between the limits of 20
        // and 200; a solid unit has 400, which is too many.
        for (int y = (i == solid ? 0 : 8); y < (i == solid ? kUnit : 13); ++y)
            for (int dx = 0; dx < w; ++dx)
                image.scanLine(y)[x + dx] = 238;
    }
    return image;
}

} // namespace

// Feeds the learner a series of images whose weights are known beforehand, and checks separately
// the pixel test that decides whether a unit counts as text.
class TestSubtitleLayoutLearner : public QObject {
    Q_OBJECT

private slots:
    void learnsAfterThirtyImages_data();
    void learnsAfterThirtyImages();
    void textTest_data();
    void textTest();
};

void TestSubtitleLayoutLearner::learnsAfterThirtyImages_data()
{
    QTest::addColumn<int>("width");
    QTest::addColumn<QList<int>>("timesPerUnit");
    QTest::addColumn<int>("solid");
    QTest::addColumn<QList<int>>("weights");
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("peak");
    QTest::addColumn<float>("balance");
    QTest::addColumn<QRect>("compare");
    QTest::addColumn<QRect>("check");

    // With nothing in the right half the balance is 1. The rectangles are 7 and 2 units wide and
    // start at the first unit.
    QTest::newRow("left aligned") << 200 << QList<int>{30, 30, 30, 30, 10} << -1
                                  << QList<int>{30, 30, 30, 30, 10, 0, 0, 0, 0, 0} << 0 << 0 << 1.0f
                                  << QRect(0, 0, 140, 20) << QRect(0, 0, 40, 20);
    // Unit 0 is first although unit 1 is the peak. The left half sums to 140 and the right to 5,
    // and (140 - 5) / 5 = 27.
    QTest::newRow("left, right half used a little") << 200 << QList<int>{20, 30, 30, 30, 30, 0, 5} << -1
                                  << QList<int>{20, 30, 30, 30, 30, 0, 5, 0, 0, 0} << 0 << 1 << 27.0f
                                  << QRect(0, 0, 140, 20) << QRect(0, 0, 40, 20);
    // Both halves sum to 60, so the balance is 0. The first unit starts at 60; the rectangles
    // start at 0 and 50, which is 60 and 10 to its left.
    QTest::newRow("centred") << 200 << QList<int>{0, 0, 0, 30, 30, 30, 30} << -1
                             << QList<int>{0, 0, 0, 30, 30, 30, 30, 0, 0, 0} << 3 << 3 << 0.0f
                             << QRect(0, 0, 140, 20) << QRect(50, 0, 40, 20);
    // 170 pixels make nine units, the last 10 wide. The first unit starts at 40, so the same
    // distances give -20 and 30; the negative x is not clipped.
    QTest::newRow("centred, odd count, narrow last unit")
        << 170 << QList<int>{0, 0, 30, 30, 30, 30, 30} << -1
        << QList<int>{0, 0, 30, 30, 30, 30, 30, 0, 0} << 2 << 2 << 0.0f
        << QRect(-20, 0, 140, 20) << QRect(30, 0, 40, 20);
    // 14 is below half of 30, so first is -1, and both rectangles start at -1 * 20 = -20.
    QTest::newRow("no unit reaches half") << 200 << QList<int>{14, 14, 14} << -1
                                          << QList<int>{14, 14, 14, 0, 0, 0, 0, 0, 0, 0} << -1 << 0
                                          << 1.0f << QRect(-20, 0, 140, 20) << QRect(-20, 0, 40, 20);
    QTest::newRow("a filled unit is no text") << 200 << QList<int>{30, 30, 30} << 1
                                              << QList<int>{30, 0, 30, 0, 0, 0, 0, 0, 0, 0} << 0 << 0
                                              << 1.0f << QRect(0, 0, 140, 20) << QRect(0, 0, 40, 20);
}

void TestSubtitleLayoutLearner::learnsAfterThirtyImages()
{
    QFETCH(int, width);
    QFETCH(QList<int>, timesPerUnit);
    QFETCH(int, solid);

    SubtitleLayoutLearner learner;
    const GreyMatch match{240, 18};
    for (int k = 0; k < SubtitleLayoutLearner::kImagesToLearn; ++k) {
        // Checked before each image, so learning must finish with the 30th and not earlier.
        QVERIFY(!learner.isLearned());
        learner.learn(seriesImage(width, timesPerUnit, k, solid), match);
    }
    QVERIFY(learner.isLearned());
    QTEST(learner.weights(), "weights");
    QTEST(learner.first(), "first");
    QTEST(learner.peak(), "peak");
    QTEST(learner.balance(), "balance");
    QTEST(learner.compareRect(), "compare");
    QTEST(learner.checkRect(), "check");

    // Once learned, further images change nothing.
    learner.learn(seriesImage(width, QList<int>::fromVector(QVector<int>(10, 30)), 0), match);
    QTEST(learner.weights(), "weights");
    // The extra image would have raised the count to 31.
    QCOMPARE(learner.learnedCount(), SubtitleLayoutLearner::kImagesToLearn);
}

void TestSubtitleLayoutLearner::textTest_data()
{
    QTest::addColumn<int>("matching");
    QTest::addColumn<int>("value");
    QTest::addColumn<bool>("text");

    // A 20 x 20 image: text needs 20 to 200 pixels within 240 +- 18.
    QTest::newRow("one per column") << 20 << 240 << true;
    QTest::newRow("fewer than the width") << 19 << 240 << false;
    QTest::newRow("half the area") << 200 << 240 << true;
    QTest::newRow("more than half") << 201 << 240 << false;
    QTest::newRow("lower bound inclusive") << 50 << 222 << true;
    // The upper bound is 240 + 18 = 258, beyond what a byte can hold; wrapped to 8 bits it would
    // be 2 and white would be refused.
    QTest::newRow("white within the upper bound") << 50 << 255 << true;
    QTest::newRow("just below") << 50 << 221 << false;
}

void TestSubtitleLayoutLearner::textTest()
{
    QFETCH(int, matching);
    QFETCH(int, value);
    QImage image(20, 20, QImage::Format_Grayscale8);
    image.fill(0);
    // Fills row by row: 20 pixels are exactly the top row, and 201 are ten full rows and one more
    // pixel.
    for (int i = 0; i < matching; ++i)
        image.scanLine(i / 20)[i % 20] = uchar(value);
    QTEST(GreyMatch({240, 18}).looksLikeText(image), "text");
}

QTEST_GUILESS_MAIN(TestSubtitleLayoutLearner)
#include "tst_subtitlelayoutlearner.moc"
