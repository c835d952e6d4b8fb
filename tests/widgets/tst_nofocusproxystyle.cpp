// The application style draws like its base, except that it never draws a focus frame.

#include "widgets/nofocusproxystyle.h"

#include <QImage>
#include <QPainter>
#include <QPushButton>
#include <QStyleFactory>
#include <QStyleOptionFocusRect>
#include <QTest>

namespace {

// Renders one primitive onto a fresh transparent image, so that two styles can be compared pixel
// by pixel. The option's rectangle is inset by 2 on each side, 56 by 26 within 60 by 30. Both
// focus states are added by hand because the widget is never shown or focused, and Fusion skips
// its focus frame without State_KeyboardFocusChange.
QImage paint(const QStyle* style, QStyle::PrimitiveElement element, const QWidget* widget)
{
    QImage image(60, 30, QImage::Format_ARGB32);
    image.fill(Qt::transparent);
    QStyleOptionFocusRect option;
    option.initFrom(widget);
    option.rect = image.rect().adjusted(2, 2, -2, -2);
    option.state |= QStyle::State_HasFocus | QStyle::State_KeyboardFocusChange;
    QPainter painter(&image);
    style->drawPrimitive(element, &option, &painter, widget);
    return image;
}

bool isBlank(const QImage& image)
{
    QImage blank(image.size(), image.format());
    blank.fill(Qt::transparent);
    return image == blank;
}

} // namespace

class TestNoFocusProxyStyle : public QObject {
    Q_OBJECT

private slots:
    void drawsLikeItsBaseButTheFocusFrame_data();
    void drawsLikeItsBaseButTheFocusFrame();
    void nullBaseTakesTheDefaultStyle();
};

void TestNoFocusProxyStyle::drawsLikeItsBaseButTheFocusFrame_data()
{
    QTest::addColumn<int>("element");
    QTest::addColumn<bool>("drawn");
    QTest::newRow("focus frame") << int(QStyle::PE_FrameFocusRect) << false;
    QTest::newRow("button panel") << int(QStyle::PE_PanelButtonCommand) << true;
    QTest::newRow("line edit frame") << int(QStyle::PE_FrameLineEdit) << true;
}

void TestNoFocusProxyStyle::drawsLikeItsBaseButTheFocusFrame()
{
    QFETCH(int, element);
    QFETCH(bool, drawn);
    const auto primitive = QStyle::PrimitiveElement(element);
    QStyle* base = QStyleFactory::create(QStringLiteral("Fusion"));
    QVERIFY(base);
    QPushButton widget;
    // The reference picture is taken before the base is handed to the proxy style, so it shows the
    // base alone. The check after it matters most for the focus frame row: if the base drew
    // nothing there, a blank result from the proxy would prove nothing.
    const QImage byBase = paint(base, primitive, &widget);
    QVERIFY(!isBlank(byBase));

    NoFocusProxyStyle style(base);
    const QImage byProxy = paint(&style, primitive, &widget);

    QCOMPARE(!isBlank(byProxy), drawn);
    if (drawn)
        QCOMPARE(byProxy, byBase);
}

void TestNoFocusProxyStyle::nullBaseTakesTheDefaultStyle()
{
    NoFocusProxyStyle style(nullptr);
    // A null base must still leave a usable style behind, and the focus frame must stay suppressed
    // over it.
    QVERIFY(style.baseStyle());
    QPushButton widget;
    QVERIFY(isBlank(paint(&style, QStyle::PE_FrameFocusRect, &widget)));
}

QTEST_MAIN(TestNoFocusProxyStyle)
#include "tst_nofocusproxystyle.moc"
