// Toasts: where they show, how long they stay and that they go away on their own.

#include "widgets/messagewidget.h"

#include <QApplication>
#include <QDialog>
#include <QGraphicsOpacityEffect>
#include <QLabel>
#include <QPointer>
#include <QScreen>
#include <QTest>

namespace {

using DialogToast = Common::MessageWidget<QDialog>;

// Searches for QDialog and narrows with dynamic_cast, since a class template can't have its own
// Q_OBJECT meta-object for findChildren to match. The result is in child order, so older toasts
// come first.
QList<DialogToast*> toastsOf(QWidget* parent)
{
    QList<DialogToast*> toasts;
    for (QDialog* dialog : parent->findChildren<QDialog*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (auto* toast = dynamic_cast<DialogToast*>(dialog))
            toasts.append(toast);
    }
    return toasts;
}

// Returns the first toast among all windows, or null. Dialogs with a parent are windows too, so
// this finds the right one only while no other toast is alive.
DialogToast* parentlessToast()
{
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (auto* toast = dynamic_cast<DialogToast*>(widget))
            return toast;
    }
    return nullptr;
}

// A dialog's standard placement allows for a window frame of a few pixels.
bool nearlyEqual(const QPoint& a, const QPoint& b)
{
    return qAbs(a.x() - b.x()) <= 3 && qAbs(a.y() - b.y()) <= 3;
}

} // namespace

// Toasts belong to the window a test creates and go away with it, so no test sees those of
// another. The toast without a parent has to be deleted by its own test.
class TestMessageWidget : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void centresOverItsParentWindow();
    void withoutParentIsAToolWindowOverTheScreen();
    void staysThenFadesAndGoes_data();
    void staysThenFadesAndGoes();
    void growsForLongTextsOnly_data();
    void growsForLongTextsOnly();
    void childToastCentresInItsParent();
    void twoToastsAreIndependent();
    void destroyingTheParentTakesTheToast_data();
    void destroyingTheParentTakesTheToast();
};

void TestMessageWidget::initTestCase()
{
    // A fixed font keeps the text widths, and with them the toast sizes, independent of the
    // desktop's settings.
    QApplication::setFont(QFont(QStringLiteral("DejaVu Sans"), 10));
}

void TestMessageWidget::centresOverItsParentWindow()
{
    QWidget window;
    window.setGeometry(100, 50, 1000, 600);
    window.show();
    // The frame geometry compared below is reliable only once the window is on screen.
    QVERIFY(QTest::qWaitForWindowExposed(&window));

    // 3000 ms is far longer than the checks take, so the toast is not yet fading while they run.
    Common::showMessage(&window, QStringLiteral("Saved"), QSize(200, 80), 3000);

    const QList<DialogToast*> toasts = toastsOf(&window);
    QCOMPARE(toasts.size(), 1);
    DialogToast* toast = toasts.first();
    QVERIFY(toast->isVisible());
    QVERIFY(!toast->isModal());
    QVERIFY(toast->windowFlags().testFlag(Qt::FramelessWindowHint));
    QVERIFY(toast->testAttribute(Qt::WA_TranslucentBackground));
    QCOMPARE(toast->size(), QSize(200, 80));
    // Leaving frames aside, the window's centre is at 599,349, which puts a toast of 200 x 80 at
    // about 500,310.
    QVERIFY2(nearlyEqual(toast->frameGeometry().center(), window.frameGeometry().center()),
             qPrintable(QStringLiteral("toast at %1,%2")
                            .arg(toast->geometry().x())
                            .arg(toast->geometry().y())));
    auto* label = toast->findChild<QLabel*>();
    QVERIFY(label);
    QCOMPARE(label->text(), QStringLiteral("Saved"));
    QCOMPARE(label->alignment(), Qt::AlignHCenter | Qt::AlignVCenter);
    QVERIFY(!label->wordWrap());
    QVERIFY(label->styleSheet().contains(QStringLiteral("border-radius: 10px")));
}

void TestMessageWidget::withoutParentIsAToolWindowOverTheScreen()
{
    Common::showMessage(nullptr, QStringLiteral("No network"), QSize(300, 80), 3000);

    // A QPointer turns null when the toast is destroyed, so a toast that has gone is noticed
    // instead of leaving a dangling pointer.
    QPointer<DialogToast> toast = parentlessToast();
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    QVERIFY(toast->windowFlags().testFlag(Qt::WindowStaysOnTopHint));
    QCOMPARE(toast->windowType(), Qt::Tool);
    // Qt places a parentless dialog as if it had a title bar: up to 10 px left and 40 px up.
    const QRect available = QGuiApplication::primaryScreen()->availableGeometry();
    // Positive values mean that the toast sits left of and above the centre.
    const QPoint offset = available.center() - toast->frameGeometry().center();
    QVERIFY2(offset.x() >= 0 && offset.x() <= 10 && offset.y() >= 0 && offset.y() <= 40,
             qPrintable(QStringLiteral("off by %1,%2").arg(offset.x()).arg(offset.y())));
    QVERIFY(available.contains(toast->frameGeometry()));
    // No parent would delete it, and it would otherwise stay among the top-level windows into the
    // next tests.
    delete toast;
}

void TestMessageWidget::staysThenFadesAndGoes_data()
{
    QTest::addColumn<int>("displayTimeMs");
    QTest::newRow("0 ms") << 0;
    // A negative time must behave like a short one: the toast still shows first and then fades.
    QTest::newRow("negative") << -1;
    QTest::newRow("300 ms") << 300;
}

void TestMessageWidget::staysThenFadesAndGoes()
{
    QFETCH(int, displayTimeMs);
    QWidget window;
    window.resize(400, 300);
    window.show();

    QElapsedTimer clock;
    // Started before the toast is created, so the elapsed time covers at least the whole display
    // time.
    clock.start();
    Common::showMessage(&window, QStringLiteral("Copied"), QSize(200, 80), displayTimeMs);
    // value(0) yields null for an empty list, which the next check reports, where first() would
    // assert.
    QPointer<DialogToast> toast = toastsOf(&window).value(0);
    QVERIFY(toast);
    QVERIFY(toast->isVisible());
    // No event loop has run since showMessage, so even with 0 ms the fade can't have begun.
    QVERIFY(!toast->graphicsEffect());

    // The opacity effect appears when the fade starts and so marks the end of the display time.
    // Testing `toast` first avoids using one already deleted.
    QTRY_VERIFY(toast && toast->graphicsEffect());
    QVERIFY(clock.elapsed() >= displayTimeMs);
    auto* effect = qobject_cast<QGraphicsOpacityEffect*>(toast->graphicsEffect());
    QVERIFY(effect);
    // The fade begins at half opacity or less; the small margin absorbs rounding.
    QVERIFY(effect->opacity() <= 0.5 + 1e-6);

    // The toast has to be deleted and not just hidden. With 300 ms the limit is 3300 ms, which
    // leaves 3 seconds for the fade.
    QTRY_VERIFY_WITH_TIMEOUT(toast.isNull(), displayTimeMs + 3000);
}

void TestMessageWidget::growsForLongTextsOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("wider");
    QTest::newRow("short") << QStringLiteral("OK") << false;
    QTest::newRow("empty") << QString() << false;
    QTest::newRow("10000 characters") << QString(10000, QLatin1Char('w')) << true;
}

void TestMessageWidget::growsForLongTextsOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, wider);
    QWidget window;
    window.resize(600, 400);
    window.show();

    Common::showMessage(&window, text, QSize(200, 80), 3000);

    DialogToast* toast = toastsOf(&window).value(0);
    QVERIFY(toast);
    // Even 10000 characters may only widen the toast; its height stays as requested.
    QCOMPARE(toast->height(), 80);
    QCOMPARE(toast->width() > 200, wider);
    // Together with the comparison above, this pins short and empty texts to exactly 200.
    QVERIFY(toast->width() >= 200);
}

// The player's toast is a child widget: it centres in its parent's own rectangle, wherever
// that parent sits in its window.
void TestMessageWidget::childToastCentresInItsParent()
{
    QWidget window;
    window.resize(800, 600);
    auto* player = new QWidget(&window);
    player->setGeometry(100, 50, 400, 300);
    window.show();

    // This toast is a plain QWidget, so toastsOf, which looks for dialogs, would not find it. The
    // player owns it and deletes it.
    auto* toast = new Common::MessageWidget<QWidget>(player, QStringLiteral("1.5x"),
                                                      QSize(200, 80), 3000);
    toast->popUp();

    QVERIFY(toast->isVisible());
    QVERIFY(!toast->isWindow());
    // x is (400 - 200) / 2 = 100 and y is (300 - 80) / 2 = 110. The player's own offset of 100,50
    // must not be added, as child geometry is relative to the parent.
    QCOMPARE(toast->geometry(), QRect(100, 110, 200, 80));
}

void TestMessageWidget::twoToastsAreIndependent()
{
    QWidget window;
    window.resize(600, 400);
    window.show();

    // Its 50 ms can't run out before both toasts are counted, since the event loop does not run
    // until the QTRY_VERIFY below.
    Common::showMessage(&window, QStringLiteral("first"), QSize(200, 80), 50);
    Common::showMessage(&window, QStringLiteral("second"), QSize(200, 80), 3000);

    const QList<DialogToast*> toasts = toastsOf(&window);
    QCOMPARE(toasts.size(), 2);
    // Toasts are not stacked or shifted: the second lies exactly over the first.
    QCOMPARE(toasts.at(0)->geometry(), toasts.at(1)->geometry());
    QPointer<DialogToast> first = toasts.at(0);
    QPointer<DialogToast> second = toasts.at(1);
    QTRY_VERIFY(first.isNull());
    QVERIFY(second && second->isVisible());
    // The end of the first toast must not start the fade of the second.
    QVERIFY(!second->graphicsEffect());
}

void TestMessageWidget::destroyingTheParentTakesTheToast_data()
{
    QTest::addColumn<bool>("whileFading");
    QTest::newRow("while shown") << false;
    QTest::newRow("while fading") << true;
}

void TestMessageWidget::destroyingTheParentTakesTheToast()
{
    QFETCH(bool, whileFading);
    // Created on the heap so that the test can destroy it at a chosen moment.
    auto* window = new QWidget;
    window->resize(600, 400);
    window->show();
    // With 0 the fade starts at the first turn of the event loop; with 100 the display timer is
    // still pending when the window is deleted.
    Common::showMessage(window, QStringLiteral("bye"), QSize(200, 80), whileFading ? 0 : 100);
    QPointer<DialogToast> toast = toastsOf(window).value(0);
    QVERIFY(toast);
    if (whileFading)
        QTRY_VERIFY(toast->graphicsEffect());

    delete window;

    QVERIFY(toast.isNull());
    // Runs the event loop well past the 100 ms, so a timer or fade step that still used the
    // deleted toast would show up here.
    QTest::qWait(500);
}

QTEST_MAIN(TestMessageWidget)
#include "tst_messagewidget.moc"
