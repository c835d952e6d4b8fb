// The aspect-keeping container and the flowing tool row.

#include "widgets/flowcontainer.h"
#include "widgets/keepaspectcontainer.h"

#include <QApplication>
#include <QHBoxLayout>
#include <QPointer>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>

#include <cmath>
#include <limits>

namespace {

// setFixedSize makes minimum and maximum equal, so the tests can work out positions from the width
// and the height of 24. Without a parent the button belongs to the caller until something takes it
// over.
QPushButton* fixedButton(const QString& text, int width, QWidget* parent = nullptr)
{
    auto* button = new QPushButton(text, parent);
    button->setFixedSize(width, 24);
    return button;
}

} // namespace

// Expected positions are worked out by hand from the containers' defaults: a 4:3 ratio for
// KeepAspectContainer, and margins of 5 with a spacing of 3 for FlowContainer.
class TestContainers : public QObject {
    Q_OBJECT

private slots:
    void keepAspectCentresTheChild_data();
    void keepAspectCentresTheChild();
    void keepAspectFollowsRatioAndChildChanges();
    void flowWrapsWhatDoesNotFit();
    void flowRowsHoldTheirTallestAndWidestWidgets();
    void flowRowPutsRightAlignedWidgetsAtTheEnd();
    void flowSkipsHiddenAndDeletedWidgets();
    void flowHeightFollowsShowingAndHiding();
    void flowMakesRoomForAWidgetShownLater();
    void flowAdoptsTheFormLayout();
    void flowSurvivesZeroWidth();
};

// Each expected rectangle is the largest one of the given ratio that fits the size, centred in it.
// For 800x300 at 4:3 the height limits: the width is 300 * 4 / 3 = 400 and x is (800 - 400) / 2 =
// 200.
void TestContainers::keepAspectCentresTheChild_data()
{
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float infinity = std::numeric_limits<float>::infinity();
    QTest::addColumn<QSize>("size");
    QTest::addColumn<float>("ratio");
    QTest::addColumn<QRect>("expected");
    QTest::newRow("800x300, wider than 4:3") << QSize(800, 300) << 4.0f / 3.0f
                                             << QRect(200, 0, 400, 300);
    QTest::newRow("400x600, taller than 4:3") << QSize(400, 600) << 4.0f / 3.0f
                                              << QRect(0, 150, 400, 300);
    QTest::newRow("400x300, exactly 4:3") << QSize(400, 300) << 4.0f / 3.0f
                                          << QRect(0, 0, 400, 300);
    // The width limits here: 1000 * 9 / 16 is 562.5, which is cut to 562, and y is (720 - 562) / 2
    // = 79.
    QTest::newRow("1000x720 at 16:9") << QSize(1000, 720) << 16.0f / 9.0f
                                      << QRect(0, 79, 1000, 562);
    QTest::newRow("zero size") << QSize(0, 0) << 4.0f / 3.0f << QRect(0, 0, 0, 0);
    // A collapsed child is still centred, so x is half of 800 although nothing can be seen.
    QTest::newRow("zero height") << QSize(800, 0) << 4.0f / 3.0f << QRect(400, 0, 0, 0);
    QTest::newRow("zero width") << QSize(0, 300) << 4.0f / 3.0f << QRect(0, 150, 0, 0);
    // Ratio 0 means no width at full height, centred at x = 400. A negative ratio is expected to
    // give the same rectangle.
    QTest::newRow("ratio 0") << QSize(800, 300) << 0.0f << QRect(400, 0, 0, 300);
    QTest::newRow("ratio 0, zero width") << QSize(0, 300) << 0.0f << QRect(0, 150, 0, 0);
    QTest::newRow("negative ratio") << QSize(800, 300) << -1.0f << QRect(400, 0, 0, 300);
    // The opposite extreme: full width and no height, centred at y = 150. A ratio that is not a
    // number must end in the same rectangle.
    QTest::newRow("infinite ratio") << QSize(800, 300) << infinity << QRect(0, 150, 800, 0);
    QTest::newRow("ratio not a number") << QSize(800, 300) << nan << QRect(0, 150, 800, 0);
}

void TestContainers::keepAspectCentresTheChild()
{
    QFETCH(QSize, size);
    QFETCH(float, ratio);
    QFETCH(QRect, expected);
    QWidget window;
    // Larger than the biggest row, 1000x720. The container is a child, not a window of its own, so
    // the window system has no say in its size and even 0x0 is applied as given.
    window.resize(1200, 800);
    auto* container = new KeepAspectContainer(&window);
    auto* video = new QWidget(container);
    container->setWidget(video);
    container->setAspectRatio(ratio);
    window.show();

    // Set once the window is shown, so the resize reaches the container at once and the child's
    // geometry can be read without running the event loop.
    container->setGeometry(QRect(QPoint(0, 0), size));

    QCOMPARE(video->geometry(), expected);
}

void TestContainers::keepAspectFollowsRatioAndChildChanges()
{
    KeepAspectContainer container;
    container.resize(800, 300);
    container.show();
    auto* first = new QWidget(&container);
    container.setWidget(first);
    // No ratio has been set yet, so this pins the default of 4:3.
    QCOMPARE(first->geometry(), QRect(200, 0, 400, 300));

    // The child must move without a resize: at 2:1 the width becomes 300 * 2 = 600 and x is (800 -
    // 600) / 2 = 100.
    container.setAspectRatio(2.0f);
    QCOMPARE(first->geometry(), QRect(100, 0, 600, 300));

    auto* second = new QWidget(&container);
    container.setWidget(second);
    QCOMPARE(second->geometry(), QRect(100, 0, 600, 300));
    container.resize(600, 600);
    QCOMPARE(second->geometry(), QRect(0, 150, 600, 300));

    // With no widget set, the container leaves the former child where it was, even though it is
    // still its parent.
    container.setWidget(nullptr);
    container.resize(300, 300);
    QCOMPARE(second->geometry(), QRect(0, 150, 600, 300));

    // The owner may delete the child; the container is not left pointing at it.
    container.setWidget(second);
    delete second;
    // No comparison follows; the resize itself is the test, since a container still holding the
    // pointer would write to a deleted widget.
    container.resize(500, 300);
}

void TestContainers::flowWrapsWhatDoesNotFit()
{
    QWidget window;
    window.resize(400, 300);
    auto* flow = new FlowContainer(&window);
    flow->setGeometry(0, 0, 200, 100);
    window.show();
    QPushButton* a = fixedButton(QStringLiteral("a"), 80, flow);
    QPushButton* b = fixedButton(QStringLiteral("b"), 80, flow);
    QPushButton* c = fixedButton(QStringLiteral("c"), 80, flow);
    for (QPushButton* button : {a, b, c})
        button->show();

    flow->addWidget(a, 0);
    flow->addWidget(b, Qt::AlignRight);
    flow->addWidget(c, 0);

    // The first row places a at 5 and b at 5 + 80 + 3 = 88. Next would be c from 171 to 251, past
    // the width of 200, so it starts a second row at y = 5 + 24 + 3 = 32. Here b follows a
    // directly in spite of its AlignRight.
    QCOMPARE(a->pos(), QPoint(5, 5));
    QCOMPARE(b->pos(), QPoint(88, 5));
    QCOMPARE(c->pos(), QPoint(5, 32));
    // The 13 is the top margin 5, the row spacing 3 and the bottom margin 5.
    QCOMPARE(flow->height(), 2 * 24 + 13);
}

// A short widget last in a row does not make the row shorter than a tall one before it, and a
// widget not yet at its size, or after a hidden one, is placed by the size it gets: nothing
// passes the edges.
void TestContainers::flowRowsHoldTheirTallestAndWidestWidgets()
{
    QWidget window;
    window.resize(400, 300);
    auto* flow = new FlowContainer(&window);
    flow->setGeometry(0, 0, 250, 100);
    window.show();
    QList<QWidget*> widgets;
    // Four of these fill the row up to 5 + 4 * 50 + 3 * 3 = 214. The fifth would end at 267,
    // beyond 250, so it wraps and shares its row with the shorter line edit.
    for (int i = 0; i < 5; ++i) {
        QPushButton* tall = fixedButton(QStringLiteral("t"), 50, flow);
        tall->setFixedHeight(30);
        widgets << tall;
    }
    QPushButton* hidden = fixedButton(QStringLiteral("h"), 10, flow);
    auto* wide = new QLineEdit(flow);
    wide->setFixedHeight(20);
    // Starts far narrower than its size hint, so a row planned with the current width would be
    // overrun once the line edit grows.
    wide->resize(10, 20);
    widgets << hidden << wide;
    for (QWidget* widget : qAsConst(widgets)) {
        widget->show();
        flow->addWidget(widget);
    }
    hidden->hide();
    QApplication::processEvents();
    QList<QRect> boxes;
    for (QWidget* widget : qAsConst(widgets)) {
        // A hidden widget keeps whatever geometry it last had, which says nothing about the rows.
        if (widget == hidden)
            continue;
        QVERIFY(flow->rect().contains(widget->geometry()));
        // Comparing with the boxes collected so far covers each pair once.
        for (const QRect& other : qAsConst(boxes))
            QVERIFY(!widget->geometry().intersects(other));
        boxes << widget->geometry();
    }
}

void TestContainers::flowRowPutsRightAlignedWidgetsAtTheEnd()
{
    QWidget window;
    window.resize(500, 300);
    auto* flow = new FlowContainer(&window);
    flow->setGeometry(0, 0, 400, 100);
    window.show();
    QPushButton* a = fixedButton(QStringLiteral("a"), 80, flow);
    QPushButton* b = fixedButton(QStringLiteral("b"), 80, flow);
    QPushButton* c = fixedButton(QStringLiteral("c"), 60, flow);
    QPushButton* d = fixedButton(QStringLiteral("d"), 50, flow);
    for (QPushButton* button : {a, b, c, d})
        button->show();

    flow->addWidget(a, 0);
    flow->addWidget(b, Qt::AlignRight);
    flow->addWidget(c, Qt::AlignRight);
    flow->addWidget(d, Qt::AlignLeft);

    QCOMPARE(a->pos(), QPoint(5, 5));
    QCOMPARE(d->pos(), QPoint(88, 5));
    // The right edge of a 400 pixel wide rectangle is 399, because QRect::right() is left + width
    // - 1. Right-aligned widgets keep their order of adding, so c is outermost at 334 and b stands
    // before it at 251, while d joins a on the left although it was added last.
    QCOMPARE(c->pos(), QPoint(399 - 5 - 60, 5));
    QCOMPARE(b->pos(), QPoint(399 - 5 - 60 - 3 - 80, 5));
    QCOMPARE(flow->height(), 5 + 24 + 5);

    // The order is left, top, right, bottom. Both setters must lay out again by themselves: d
    // moves to 10 + 80 + 6 = 96 and the height becomes 2 + 24 + 4 = 30.
    flow->setMargins(10, 2, 10, 4);
    flow->setSpacing(6, 1);
    QCOMPARE(flow->margins(), QMargins(10, 2, 10, 4));
    QCOMPARE(flow->horizontalSpacing(), 6);
    QCOMPARE(flow->verticalSpacing(), 1);
    QCOMPARE(a->pos(), QPoint(10, 2));
    QCOMPARE(d->pos(), QPoint(96, 2));
    QCOMPARE(c->pos(), QPoint(399 - 10 - 60, 2));
    QCOMPARE(flow->height(), 2 + 24 + 4);
}

void TestContainers::flowSkipsHiddenAndDeletedWidgets()
{
    QWidget window;
    window.resize(400, 300);
    auto* flow = new FlowContainer(&window);
    flow->setGeometry(0, 0, 300, 100);
    window.show();
    QPushButton* a = fixedButton(QStringLiteral("a"), 80, flow);
    QPointer<QPushButton> b = fixedButton(QStringLiteral("b"), 80, flow);
    QPushButton* c = fixedButton(QStringLiteral("c"), 80, flow);
    for (QPushButton* button : {a, b.data(), c})
        button->show();
    flow->addWidget(a, 0);
    flow->addWidget(b, 0);
    flow->addWidget(c, 0);
    QCOMPARE(c->pos(), QPoint(171, 5));

    b->hide();
    // The changed width forces a new layout at once, so the test need not wait for events after
    // the hide.
    flow->resize(290, flow->height());
    QCOMPARE(c->pos(), QPoint(88, 5));

    delete b;
    // Three buttons would end at 251, so at a width of 250 a deleted b that still counted would
    // push c into a second row.
    flow->resize(250, flow->height());
    QCOMPARE(c->pos(), QPoint(88, 5));
}

void TestContainers::flowHeightFollowsShowingAndHiding()
{
    QWidget window;
    window.resize(400, 300);
    auto* flow = new FlowContainer(&window);
    flow->setGeometry(0, 0, 200, 100);
    for (int i = 0; i < 3; ++i)
        flow->addWidget(fixedButton(QString::number(i), 80), 0);
    window.show();
    QCOMPARE(flow->height(), 61);

    // A hidden flow gives up its height, and showing it must bring back the 61 of its two rows.
    flow->hide();
    QCOMPARE(flow->height(), 0);
    flow->show();
    QCOMPARE(flow->height(), 61);
}

void TestContainers::flowMakesRoomForAWidgetShownLater()
{
    QWidget window;
    window.resize(400, 300);
    auto* flow = new FlowContainer(&window);
    flow->setGeometry(0, 0, 300, 100);
    QPushButton* a = fixedButton(QStringLiteral("a"), 80);
    QPushButton* b = fixedButton(QStringLiteral("b"), 80);
    QPushButton* c = fixedButton(QStringLiteral("c"), 80);
    for (QPushButton* button : {a, b, c})
        flow->addWidget(button, 0);
    // A child hidden explicitly stays hidden when its window is shown, so the first layout runs
    // without b.
    b->hide();
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QCOMPARE(c->pos(), QPoint(88, 5));

    b->show();
    // The new layout may come through the event loop, so b is polled for. Once b is in place c can
    // be compared directly, as both are placed together.
    QTRY_COMPARE(b->pos(), QPoint(88, 5));
    QCOMPARE(c->pos(), QPoint(171, 5));
    b->hide();
    QTRY_COMPARE(c->pos(), QPoint(88, 5));
}

void TestContainers::flowAdoptsTheFormLayout()
{
    QWidget window;
    window.resize(500, 300);
    auto* flow = new FlowContainer(&window);
    auto* form = new QHBoxLayout(flow);
    QPushButton* a = fixedButton(QStringLiteral("a"), 80);
    QPushButton* b = fixedButton(QStringLiteral("b"), 80);
    QPushButton* c = fixedButton(QStringLiteral("c"), 60);
    form->addWidget(a);
    // A stretch is a layout item without a widget. It must leave no gap, so c ends up right beside
    // a at 88, while b keeps its alignment and goes to the right edge.
    form->addStretch();
    form->addWidget(b, 0, Qt::AlignRight);
    form->addWidget(c);
    flow->setGeometry(0, 0, 400, 100);
    window.show();

    flow->adoptLayout();
    flow->resize(400, flow->height());

    // The old layout must be gone, or it would go on setting the geometry of the same children.
    QVERIFY(!flow->layout());
    QCOMPARE(a->pos(), QPoint(5, 5));
    QCOMPARE(c->pos(), QPoint(88, 5));
    QCOMPARE(b->pos(), QPoint(399 - 5 - 80, 5));

    // Without a layout left to adopt, a second call must change nothing.
    flow->adoptLayout();
    QCOMPARE(b->pos(), QPoint(399 - 5 - 80, 5));
}

void TestContainers::flowSurvivesZeroWidth()
{
    QWidget window;
    window.resize(400, 300);
    auto* flow = new FlowContainer(&window);
    window.show();
    flow->addWidget(nullptr, 0);
    flow->addWidget(fixedButton(QStringLiteral("a"), 80), 0);
    flow->addWidget(fixedButton(QStringLiteral("b"), 80), Qt::AlignRight);
    // With zero width every button is wider than the row, so wrapping must still move on and place
    // each one. The test asks for no exact positions, just that these calls return and leave a
    // valid height.
    flow->setGeometry(0, 0, 0, 0);
    flow->setMargins(0, 0, 0, 0);
    flow->setSpacing(0, 0);
    QVERIFY(flow->height() >= 0);
}

QTEST_MAIN(TestContainers)
#include "tst_containers.moc"
