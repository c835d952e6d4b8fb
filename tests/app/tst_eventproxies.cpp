/*
 * Feeds hand-made Qt events to widgets watched by a drag-and-drop proxy and a button icon proxy,
 * and checks what the proxies do with them. For drags, one list records the proxy's signals and
 * another the events that still reach the widget, so a test can tell an event that was swallowed
 * from one that was passed on. For buttons, each state has a pixmap of its own colour, and the
 * colour of the icon left at the end tells which state the proxy chose. Events are sent
 * synchronously, so results can be read right after each step.
 */
#include "widgets/buttoniconproxy.h"
#include "widgets/dragdropproxy.h"

#include <QDragEnterEvent>
#include <QMimeData>
#include <QPushButton>
#include <QtTest>

#include <memory>

namespace {

// Records the drag events that reach the widget itself; it takes every drag it is offered.
class DropTarget : public QWidget {
public:
    // Holds the names of the events that got past the proxy, in order of arrival.
    QStringList received;

protected:
    void dragEnterEvent(QDragEnterEvent* event) override
    {
        received << "enter";
        event->acceptProposedAction();
    }
    void dragMoveEvent(QDragMoveEvent*) override { received << "move"; }
    void dragLeaveEvent(QDragLeaveEvent*) override { received << "leave"; }
    void dropEvent(QDropEvent*) override { received << "drop"; }
};

// The lambdas keep a reference to the list, so it has to stay alive for as long as the proxy can
// emit.
void recordSignals(DragDropProxy& proxy, QStringList& names)
{
    QObject::connect(&proxy, &DragDropProxy::dragEnterTriggered, [&names] { names << "enter"; });
    QObject::connect(&proxy, &DragDropProxy::dragMoveTriggered, [&names] { names << "move"; });
    QObject::connect(&proxy, &DragDropProxy::dragLeaveTriggered, [&names] { names << "leave"; });
    QObject::connect(&proxy, &DragDropProxy::dropTriggered, [&names] { names << "drop"; });
}

// Drag events store a bare pointer to this data, so the caller keeps the returned owner until its
// last step has been sent.
std::unique_ptr<QMimeData> dragData(bool withUrls)
{
    auto data = std::make_unique<QMimeData>();
    if (withUrls)
        data->setUrls({QUrl::fromLocalFile("/tmp/clip.mp4")});
    else
        data->setText("plain words");
    return data;
}

// Sends one drag step to `widget`; true when the widget or the filter accepted it.
bool sendDrag(QWidget* widget, const QString& step, const QMimeData* data)
{
    const QPoint pos(5, 5);
    if (step == "enter") {
        QDragEnterEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        // Starts the event as refused, so a true result means that some handler accepted it.
        event.ignore();
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    if (step == "move") {
        QDragMoveEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    if (step == "leave") {
        QDragLeaveEvent event;
        QCoreApplication::sendEvent(widget, &event);
        return event.isAccepted();
    }
    // Whatever is not enter, move or leave is sent as a drop, so a misspelt step in a data row
    // would drop instead of failing.
    QDropEvent event(pos, Qt::CopyAction, data, Qt::LeftButton, Qt::NoModifier);
    QCoreApplication::sendEvent(widget, &event);
    return event.isAccepted();
}

QPixmap filled(const QColor& color, const QSize& size = QSize(8, 8))
{
    QPixmap pixmap(size);
    pixmap.fill(color);
    return pixmap;
}

// One pixel is enough because the test pixmaps are filled with a single colour. The pixmap is
// asked for in normal mode, so Qt's own greying of disabled icons does not alter it. A button
// without an icon gives an invalid colour, which equals none of the expected ones.
QColor iconColor(const QAbstractButton& button)
{
    if (button.icon().isNull())
        return QColor();
    return button.icon().pixmap(QSize(8, 8)).toImage().pixelColor(0, 0);
}

void sendButtonEvent(QPushButton& button, const QString& step)
{
    if (step == "enabled" || step == "disabled") {
        // setEnabled() makes Qt itself send the change event to the button, so none is built by
        // hand here.
        button.setEnabled(step == "enabled");
        return;
    }
    if (step == "enter") {
        QEnterEvent event(QPointF(2, 2), QPointF(2, 2), QPointF(2, 2));
        QCoreApplication::sendEvent(&button, &event);
        return;
    }
    if (step == "leave") {
        QEvent event(QEvent::Leave);
        QCoreApplication::sendEvent(&button, &event);
        return;
    }
    const bool press = step == "press";
    // The button is 40 by 20, so (-10, 50) misses it on both axes while (2, 2) lies inside.
    const QPoint pos = step == "release outside" ? QPoint(-10, 50) : QPoint(2, 2);
    // The left button caused both events, but on a release it is no longer held, so the set of
    // held buttons is empty, as in a real release.
    QMouseEvent event(press ? QEvent::MouseButtonPress : QEvent::MouseButtonRelease, pos,
                      Qt::LeftButton, press ? Qt::LeftButton : Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(&button, &event);
}

} // namespace

class TestEventProxies : public QObject {
    Q_OBJECT

private slots:
    void dragSignals_data();
    void dragSignals();
    void retargetAndDestroyedTarget();
    void clearTargetKeepsDrops();

    void buttonStates_data();
    void buttonStates();
    void iconSizeAndNullButton();
};

void TestEventProxies::dragSignals_data()
{
    QTest::addColumn<bool>("withUrls");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QStringList>("emitted");
    QTest::addColumn<QStringList>("widgetGot");

    // With URLs the proxy takes the enter for itself: it emits the signal and the widget does not
    // see the event. Moves, leaves and drops are both signalled and passed on, which is why the
    // last column is the third without "enter".
    QTest::newRow("files dropped")
        << true << QStringList{"enter", "move", "move", "drop"}
        << QStringList{"enter", "move", "move", "drop"} << QStringList{"move", "move", "drop"};
    QTest::newRow("files taken away")
        << true << QStringList{"enter", "move", "leave"} << QStringList{"enter", "move", "leave"}
        << QStringList{"move", "leave"};
    // Without URLs the proxy stays silent and the enter reaches the widget, which accepts it.
    QTest::newRow("plain text")
        << false << QStringList{"enter"} << QStringList{} << QStringList{"enter"};
}

void TestEventProxies::dragSignals()
{
    QFETCH(bool, withUrls);
    QFETCH(QStringList, steps);
    QFETCH(QStringList, emitted);
    QFETCH(QStringList, widgetGot);
    DropTarget target;
    DragDropProxy proxy;
    QStringList names;
    recordSignals(proxy, names);
    proxy.setTarget(&target);
    // A QWidget refuses drops by default and DropTarget does not change that, so setTarget() must
    // have switched them on.
    QVERIFY(target.acceptDrops());

    const auto data = dragData(withUrls);
    for (const QString& step : qAsConst(steps)) {
        const bool accepted = sendDrag(&target, step, data.get());
        if (step == "enter")
            QVERIFY(accepted); // by the proxy for files, by the widget itself for text
    }
    QCOMPARE(names, emitted);
    QCOMPARE(target.received, widgetGot);
}

void TestEventProxies::retargetAndDestroyedTarget()
{
    DragDropProxy proxy;
    QStringList names;
    recordSignals(proxy, names);
    const auto data = dragData(true);

    DropTarget first;
    auto second = std::make_unique<DropTarget>();
    proxy.setTarget(&first);
    // Taking a second target has to let go of the first: a drag with URLs over the first then
    // gives no signal and reaches the widget itself.
    proxy.setTarget(second.get());
    sendDrag(&first, "enter", data.get());
    QVERIFY(names.isEmpty());
    QCOMPARE(first.received, QStringList{"enter"});

    // Destroys the widget while it is still the proxy's target; the setTarget() call further down
    // must cope with that.
    second.reset();
    sendDrag(&first, "drop", data.get());
    QVERIFY(names.isEmpty());

    DropTarget third;
    proxy.setTarget(&third);
    sendDrag(&third, "enter", data.get());
    QCOMPARE(names, QStringList{"enter"});
}

void TestEventProxies::clearTargetKeepsDrops()
{
    DragDropProxy proxy;
    QStringList names;
    recordSignals(proxy, names);
    DropTarget target;
    proxy.setTarget(&target);
    proxy.clearTarget();

    const auto data = dragData(true);
    sendDrag(&target, "enter", data.get());
    QVERIFY(names.isEmpty());
    // Clearing the target ends the signals but leaves the widget accepting drops, so it handles
    // this enter on its own.
    QVERIFY(target.acceptDrops());
    QCOMPARE(target.received, QStringList{"enter"});
}

void TestEventProxies::buttonStates_data()
{
    QTest::addColumn<bool>("startEnabled");
    QTest::addColumn<bool>("nullHover");
    QTest::addColumn<QStringList>("steps");
    QTest::addColumn<QColor>("shown");

    const QColor normal(Qt::red), hover(Qt::green), pressed(Qt::blue), disabled(Qt::gray);
    QTest::newRow("set enabled") << true << false << QStringList{} << normal;
    QTest::newRow("set disabled") << false << false << QStringList{} << disabled;
    QTest::newRow("enter") << true << false << QStringList{"enter"} << hover;
    QTest::newRow("enter, leave") << true << false << QStringList{"enter", "leave"} << normal;
    QTest::newRow("press") << true << false << QStringList{"enter", "press"} << pressed;
    QTest::newRow("released inside")
        << true << false << QStringList{"enter", "press", "release"} << hover;
    // No leave event is sent here; the position of the release alone brings the normal icon back.
    QTest::newRow("released outside")
        << true << false << QStringList{"enter", "press", "release outside"} << normal;
    QTest::newRow("disabled ignores the mouse")
        << false << false << QStringList{"enter", "press", "release"} << disabled;
    // The enter came while the button was disabled, so enabling it shows the normal icon and not
    // the hover one.
    QTest::newRow("enabling") << false << false << QStringList{"enter", "enabled"} << normal;
    QTest::newRow("disabling") << true << false << QStringList{"enter", "disabled"} << disabled;
    QTest::newRow("null hover keeps the icon") << true << true << QStringList{"enter"} << normal;
    // The press shows blue. The release would then show the hover icon, but that one is null, so
    // blue stays.
    QTest::newRow("null hover after a press")
        << true << true << QStringList{"press", "release"} << pressed;
}

void TestEventProxies::buttonStates()
{
    QFETCH(bool, startEnabled);
    QFETCH(bool, nullHover);
    QFETCH(QStringList, steps);
    QFETCH(QColor, shown);
    QPushButton button;
    button.setFixedSize(40, 20);
    // Set before the icons are handed over, so the rows without steps check that setIcons() picks
    // the icon from the state the button is already in.
    button.setEnabled(startEnabled);
    ButtonIconProxy proxy;
    proxy.setIcons(&button, filled(Qt::red), nullHover ? QPixmap() : filled(Qt::green),
                   filled(Qt::blue), filled(Qt::gray));

    for (const QString& step : qAsConst(steps))
        sendButtonEvent(button, step);
    QCOMPARE(iconColor(button), shown);
}

void TestEventProxies::iconSizeAndNullButton()
{
    ButtonIconProxy proxy;
    QPushButton button;
    // With no size given, the button takes that of the normal pixmap, 24 by 12; an explicit last
    // argument overrides it.
    proxy.setIcons(&button, filled(Qt::red, QSize(24, 12)), {}, {}, {});
    QCOMPARE(button.iconSize(), QSize(24, 12));
    proxy.setIcons(&button, filled(Qt::red, QSize(24, 12)), {}, {}, {}, QSize(16, 16));
    QCOMPARE(button.iconSize(), QSize(16, 16));

    // Nothing is compared afterwards: the call passes if it returns without crashing on the null
    // button.
    proxy.setIcons(nullptr, filled(Qt::red), {}, {}, {});
}

// Widgets and pixmaps need a full application object, which the guiless main does not create.
QTEST_MAIN(TestEventProxies)
#include "tst_eventproxies.moc"
