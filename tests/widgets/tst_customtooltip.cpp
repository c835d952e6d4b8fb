// The program's own tool tip: reading time, placement, fixed height, hiding and reuse.

#include "widgets/customtiplabel.h"
#include "widgets/customtooltip.h"

#include <QApplication>
#include <QPointer>
#include <QPushButton>
#include <QScreen>
#include <QTest>

namespace {

QRect screenRect()
{
    return QGuiApplication::primaryScreen()->geometry();
}

// Returns null both without a label and with one that is hidden, because a hidden label can
// outlive its tip for a while.
CustomTipLabel* shownLabel()
{
    CustomTipLabel* label = CustomTipLabel::current();
    return label && label->isVisible() ? label : nullptr;
}

} // namespace

class TestCustomToolTip : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanup();
    void readingTimeFollowsTheTextLength_data();
    void readingTimeFollowsTheTextLength();
    void hidesWhenTheReadingTimeEnds();
    void showsOneLabelAtATime();
    void fixedHeightHoldsWhateverTheText_data();
    void fixedHeightHoldsWhateverTheText();
    void staysOnTheScreen_data();
    void staysOnTheScreen();
    void sameTextStaysWhereItIs();
    void emptyTextHidesAfterADelay();
    void clickHidesAtOnce();
    void leavingTheTipRectangleHides();
    void rectangleWithoutWidgetIsRefused();
    void styleSheetAndWidthApplyToTheShownTip();
};

void TestCustomToolTip::initTestCase()
{
    // One font for all tests keeps the tip sizes comparable; it is set before the first label
    // exists.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

void TestCustomToolTip::cleanup()
{
    // The current label is shared by the whole program and would carry its text, style and width
    // into the next test. Deleting null is harmless, and the check after it makes sure that
    // current() does not keep pointing to the deleted label.
    delete CustomTipLabel::current();
    QVERIFY(!CustomTipLabel::current());
}

void TestCustomToolTip::readingTimeFollowsTheTextLength_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<int>("displayTimeMs");
    QTest::addColumn<int>("expectedMs");
    // Up to 100 characters the time is 10000 ms, and each further character adds 40 ms. For 101
    // that gives 10040, for 350 it gives 10000 + 250 * 40 = 20000.
    QTest::newRow("80 characters") << 80 << -1 << 10000;
    QTest::newRow("100 characters") << 100 << -1 << 10000;
    QTest::newRow("101 characters") << 101 << -1 << 10040;
    QTest::newRow("350 characters") << 350 << -1 << 20000;
    // 0 counts like -1: the time is worked out from the text. The given 3000 in the next row
    // replaces the computed 20000 altogether.
    QTest::newRow("350 characters, 0 ms") << 350 << 0 << 20000;
    QTest::newRow("350 characters, 3000 ms") << 350 << 3000 << 3000;
    QTest::newRow("empty") << 0 << -1 << 10000;
}

void TestCustomToolTip::readingTimeFollowsTheTextLength()
{
    QFETCH(int, length);
    QFETCH(int, displayTimeMs);
    QFETCH(int, expectedMs);
    QCOMPARE(CustomTipLabel::readingTimeMs(QString(length, QLatin1Char('x')), displayTimeMs),
             expectedMs);
}

void TestCustomToolTip::hidesWhenTheReadingTimeEnds()
{
    // The last argument is the display time of 150 ms; without it this short text would stay for
    // 10 seconds. The 0 after the text means no fixed height.
    CustomToolTip::showText(screenRect().center(), QStringLiteral("Lines 3-5 locked"), 0, false,
                            nullptr, QRect(), 150);
    QVERIFY(CustomToolTip::isVisible());
    QCOMPARE(CustomToolTip::text(), QStringLiteral("Lines 3-5 locked"));
    QCOMPARE(shownLabel()->objectName(), QStringLiteral("CustomToolTip_label"));
    QVERIFY(shownLabel()->windowFlags().testFlag(Qt::ToolTip));

    QTest::qWait(50);
    QVERIFY(CustomToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!CustomToolTip::isVisible(), 2000);
    // The label goes away some time after it is hidden, so its end is waited for separately.
    // text() is empty once it is gone.
    QTRY_VERIFY(!CustomTipLabel::current());
    QCOMPARE(CustomToolTip::text(), QString());
}

void TestCustomToolTip::showsOneLabelAtATime()
{
    CustomToolTip::showText(screenRect().center(), QStringLiteral("first"), 0, false, nullptr);
    QPointer<CustomTipLabel> first = shownLabel();
    QVERIFY(first);
    // Hides the tip, but the label object may live on; the QPointer watches for its end.
    first->hideTipImmediately();
    QVERIFY(!CustomToolTip::isVisible());

    CustomToolTip::showText(screenRect().center(), QStringLiteral("second"), 0, false, nullptr);

    // The test has not gone back to the event loop since the first tip was hidden, so the second
    // showText() itself must have disposed of the old label.
    QVERIFY(first.isNull());
    QCOMPARE(CustomToolTip::text(), QStringLiteral("second"));
}

void TestCustomToolTip::fixedHeightHoldsWhateverTheText_data()
{
    QTest::addColumn<QString>("text");
    // The texts run from one that needs far less than the fixed height to one that needs far more.
    QTest::newRow("one word") << QStringLiteral("tag");
    QTest::newRow("tag table") << QStringLiteral(
        "<table><tr><td>a</td></tr><tr><td>b</td></tr><tr><td>c</td></tr><tr><td>d</td></tr>"
        "<tr><td>e</td></tr><tr><td>f</td></tr><tr><td>g</td></tr><tr><td>h</td></tr>"
        "<tr><td>i</td></tr><tr><td>j</td></tr></table>");
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('w'));
}

void TestCustomToolTip::fixedHeightHoldsWhateverTheText()
{
    QFETCH(QString, text);
    // 22 * 5 + 30 = 140 pixels, whatever the text would need.
    const int rowsHeight = 22 * 5 + 30;

    CustomToolTip::showText(screenRect().center(), text, rowsHeight, false, nullptr);
    QVERIFY(shownLabel());
    QCOMPARE(shownLabel()->height(), rowsHeight);

    // Reused for a new text without a fixed height, the height follows the text again.
    CustomToolTip::showText(screenRect().center(), QStringLiteral("short"), 0, false, nullptr);
    QVERIFY(shownLabel());
    // A fixed height sets minimum and maximum to the same value. If the old 140 stayed as maximum,
    // longer texts would be cut off later; 10000 shows that the limit was lifted.
    QCOMPARE(shownLabel()->maximumHeight(), 10000);
}

void TestCustomToolTip::staysOnTheScreen_data()
{
    const QRect screen = screenRect();
    QTest::addColumn<QPoint>("pos");
    QTest::addColumn<bool>("leftOfMouse");
    QTest::addColumn<bool>("aboveMouse");
    QTest::newRow("middle") << screen.center() << false << false;
    // The tip would start 2 pixels right of the mouse, which leaves it about 8 pixels here, so it
    // has to change sides. Vertically there is room, so that side stays.
    QTest::newRow("10 px from the right edge")
        << QPoint(screen.right() - 10, screen.center().y()) << true << false;
    QTest::newRow("10 px from the bottom")
        << QPoint(screen.center().x(), screen.bottom() - 10) << false << true;
    QTest::newRow("bottom right corner") << QPoint(screen.right() - 5, screen.bottom() - 5)
                                         << true << true;
}

void TestCustomToolTip::staysOnTheScreen()
{
    QFETCH(QPoint, pos);
    QFETCH(bool, leftOfMouse);
    QFETCH(bool, aboveMouse);

    CustomToolTip::showText(pos, QStringLiteral("Speaker: narrator"), 0, false, nullptr);

    const CustomTipLabel* label = shownLabel();
    QVERIFY(label);
    // The size depends on font and text, so the expected position is built from the label as
    // shown.
    const int width = label->width();
    const int height = label->height();
    // Normally the tip starts 2 pixels right of the mouse. On the other side, with the mouse at
    // 1000 and a width of 120, it starts at 1000 + 2 - 120 - 4 = 878 and ends just left of the
    // mouse.
    QCOMPARE(label->x(), leftOfMouse ? pos.x() + 2 - width - 4 : pos.x() + 2);
    // Below the mouse the gap is 16 pixels. Above it, with the mouse at 700 and a height of 30,
    // the tip starts at 700 + 16 - 30 - 24 = 662, so it ends 8 pixels above the mouse.
    QCOMPARE(label->y(), aboveMouse ? pos.y() + 16 - height - 24 : pos.y() + 16);
    QVERIFY(screenRect().contains(label->geometry()));
}

void TestCustomToolTip::sameTextStaysWhereItIs()
{
    QPushButton owner;
    owner.resize(200, 100);
    owner.show();
    const QPoint first = owner.mapToGlobal(QPoint(10, 10));
    CustomToolTip::showText(first, QStringLiteral("tags"), 0, false, &owner);
    QPointer<CustomTipLabel> label = shownLabel();
    QVERIFY(label);
    // Taken once the tip is placed; both later positions are measured against it.
    const QPoint placed = label->pos();

    // With the same text, the same owner and no rectangle this counts as the tip already shown, so
    // the new position is ignored.
    CustomToolTip::showText(first + QPoint(40, 30), QStringLiteral("tags"), 0, false, &owner);
    QCOMPARE(label->pos(), placed);

    CustomToolTip::showText(first + QPoint(40, 30), QStringLiteral("other tags"), 0, false,
                            &owner);
    // A new text reuses the same label object and moves it by the full difference between the two
    // positions.
    QCOMPARE(shownLabel(), label.data());
    QCOMPARE(label->text(), QStringLiteral("other tags"));
    QCOMPARE(label->pos(), placed + QPoint(40, 30));
}

void TestCustomToolTip::emptyTextHidesAfterADelay()
{
    CustomToolTip::showText(screenRect().center(), QStringLiteral("tip"), 0, false, nullptr);
    QVERIFY(CustomToolTip::isVisible());

    // An empty text asks the tip to hide, but not at once: it is still there right after the call
    // and 150 ms later. The position plays no part.
    CustomToolTip::showText(QPoint(), QString(), 0, false, nullptr);
    QVERIFY(CustomToolTip::isVisible());
    QTest::qWait(150);
    QVERIFY(CustomToolTip::isVisible());
    QTRY_VERIFY_WITH_TIMEOUT(!CustomToolTip::isVisible(), 1000);

    // Hidden, an empty text shows nothing.
    CustomToolTip::showText(QPoint(), QString(), 0, false, nullptr);
    QVERIFY(!CustomToolTip::isVisible());
}

void TestCustomToolTip::clickHidesAtOnce()
{
    QPushButton button(QStringLiteral("Apply"));
    button.show();
    CustomToolTip::showText(button.mapToGlobal(QPoint(5, 5)), QStringLiteral("tip"), 0, false,
                            &button);
    QVERIFY(CustomToolTip::isVisible());

    // The click goes to the button, not to the tip, and yet the tip is gone without any waiting,
    // unlike with an empty text.
    QTest::mouseClick(&button, Qt::LeftButton);

    QVERIFY(!CustomToolTip::isVisible());
}

void TestCustomToolTip::leavingTheTipRectangleHides()
{
    QWidget table;
    table.resize(300, 200);
    table.show();
    QVERIFY(QTest::qWaitForWindowExposed(&table));
    // The mouse is in the table before the tip shows: leaving any widget would hide it.
    QTest::mouseMove(&table, QPoint(40, 15));
    QTest::qWait(50);
    // The rectangle is in the table's own coordinates: 40, 15 and 50, 20 lie inside it, 150, 100
    // lies outside.
    const QRect cell(0, 0, 100, 30);
    // With -1 these few characters get 10 seconds, so a tip that vanishes within the next second
    // or two did so because of the mouse.
    CustomToolTip::showText(table.mapToGlobal(QPoint(10, 10)), QStringLiteral("cell tags"), 0,
                            false, &table, cell, -1);
    QVERIFY(CustomToolTip::isVisible());

    QTest::mouseMove(&table, QPoint(50, 20));
    // Long enough for a delayed hide to show itself, if the move inside the rectangle had started
    // one.
    QTest::qWait(400);
    QVERIFY(CustomToolTip::isVisible());

    QTest::mouseMove(&table, QPoint(150, 100));
    QTRY_VERIFY_WITH_TIMEOUT(!CustomToolTip::isVisible(), 1000);
}

void TestCustomToolTip::rectangleWithoutWidgetIsRefused()
{
    const QPoint pos = screenRect().center();
    // Has to be registered before the call that warns; the test also fails if the warning does not
    // come.
    QTest::ignoreMessage(QtWarningMsg,
                         "CustomToolTip::setTipRect: Cannot pass null widget if rect is set");
    CustomToolTip::showText(pos, QStringLiteral("tip"), 0, false, nullptr, QRect(0, 0, 10, 10),
                            -1);
    // Only the rectangle is refused: the tip itself still appears.
    const CustomTipLabel* label = shownLabel();
    QVERIFY(label);
    const QPoint placed = label->pos();

    // No rectangle was kept, so a move far away still counts as the same tip.
    CustomToolTip::showText(pos + QPoint(100, 50), QStringLiteral("tip"), 0, false, nullptr);
    QCOMPARE(label->pos(), placed);
}

void TestCustomToolTip::styleSheetAndWidthApplyToTheShownTip()
{
    // Without a tip they do nothing.
    CustomToolTip::setStyleSheet(QStringLiteral("color:#333333;"));
    CustomToolTip::setFixedWidth(300);
    QVERIFY(!CustomTipLabel::current());

    // A single space brings up a label for the next two calls to act on; an empty text would show
    // none.
    CustomToolTip::showText(screenRect().center(), QStringLiteral(" "), 0, false, nullptr);
    const QString dubbingSheet = QStringLiteral(
        "background-color:#FFFFFF; margin:5px 5px;font-size:14px;color:#333333;text-align:left;");
    CustomToolTip::setStyleSheet(dubbingSheet);
    CustomToolTip::setFixedWidth(300);
    // Reuses the label, which must keep the style sheet and the width across the change of text.
    CustomToolTip::showText(screenRect().center(), QStringLiteral("Voice: calm"), 0, false,
                            nullptr);

    const CustomTipLabel* label = shownLabel();
    QVERIFY(label);
    QCOMPARE(label->styleSheet(), dubbingSheet);
    // Exactly 300 although the text is short, so the width no longer follows the text.
    QCOMPARE(label->width(), 300);
    QCOMPARE(label->text(), QStringLiteral("Voice: calm"));
}

QTEST_MAIN(TestCustomToolTip)
#include "tst_customtooltip.moc"
