#include "Frames/start/roundpicturelabel.h"

#include <QImage>
#include <QPixmap>
#include <QtTest>

namespace {

// The ring's colour, RGB (0, 177, 234), give or take the antialiased edge.
bool isRingColour(QRgb pixel)
{
    return qRed(pixel) < 40 && qAbs(qGreen(pixel) - 177) < 24 && qAbs(qBlue(pixel) - 234) < 24;
}

QPixmap solid(QColor colour)
{
    QPixmap pixmap(20, 20);
    pixmap.fill(colour);
    return pixmap;
}

QImage grabbed(RoundPictureLabel& label)
{
    return label.grab().toImage().convertToFormat(QImage::Format_ARGB32);
}

} // namespace

class TestRoundPictureLabel : public QObject {
    Q_OBJECT

private slots:
    void clipsToCircleOfSmallerSide();
    void plainWithoutPixmap();
    void ringNeedsBothFlags_data();
    void ringNeedsBothFlags();
};

// 60 x 40: the circle of diameter 40 at the top-left; the right part stays empty.
void TestRoundPictureLabel::clipsToCircleOfSmallerSide()
{
    RoundPictureLabel label(nullptr, false);
    label.setFixedSize(60, 40);
    label.setPixmap(solid(Qt::red));
    const QImage image = grabbed(label);
    QCOMPARE(image.pixel(20, 20), QColor(Qt::red).rgb());
    QCOMPARE(qAlpha(image.pixel(1, 1)), 0);
    QCOMPARE(qAlpha(image.pixel(50, 20)), 0);
    QCOMPARE(qAlpha(image.pixel(39, 39)), 0);
}

// Without a pixmap it paints exactly what a plain label with the same text and look paints:
// no clip, no ring.
void TestRoundPictureLabel::plainWithoutPixmap()
{
    const QString style = "color: black;";
    RoundPictureLabel label(nullptr, true);
    label.setFixedSize(40, 40);
    label.setStyleSheet(style);
    label.setText("AB");
    label.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    label.setHovered(true);
    QLabel plain;
    plain.setAttribute(Qt::WA_TranslucentBackground);
    plain.setFixedSize(40, 40);
    plain.setStyleSheet(style);
    plain.setText("AB");
    plain.setAlignment(Qt::AlignLeft | Qt::AlignTop);
    const QImage image = grabbed(label);
    QCOMPARE(image, plain.grab().toImage().convertToFormat(QImage::Format_ARGB32));
    // The text reaches into the corner a circle clip would cut away.
    bool inkInCorner = false;
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            inkInCorner |= qAlpha(image.pixel(x, y)) > 0;
    QVERIFY(inkInCorner);
}

void TestRoundPictureLabel::ringNeedsBothFlags_data()
{
    QTest::addColumn<bool>("hoverRing");
    QTest::addColumn<bool>("hovered");
    QTest::addColumn<bool>("ring");
    QTest::newRow("both") << true << true << true;
    QTest::newRow("ring not hovered") << true << false << false;
    QTest::newRow("hovered without ring") << false << true << false;
}

void TestRoundPictureLabel::ringNeedsBothFlags()
{
    QFETCH(bool, hoverRing);
    QFETCH(bool, hovered);
    QFETCH(bool, ring);
    RoundPictureLabel label(nullptr, hoverRing);
    label.setFixedSize(40, 40);
    label.setPixmap(solid(Qt::red));
    label.setHovered(hovered);
    const QImage image = grabbed(label);
    // The inner half of the pen, just inside the circle's top edge.
    QCOMPARE(isRingColour(image.pixel(20, 0)), ring);
    QCOMPARE(isRingColour(image.pixel(0, 20)), ring);
    QCOMPARE(image.pixel(20, 20), QColor(Qt::red).rgb());
}

QTEST_MAIN(TestRoundPictureLabel)
#include "tst_roundpicturelabel.moc"
