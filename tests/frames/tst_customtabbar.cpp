// The browser page's tab strip: equal tabs that fill the bar, one current tab, and the close
// button in the hovered tab.

#include "Frames/start/customtabbar.h"
#include "Frames/start/tabbutton.h"

#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

namespace {

// Checks CustomTabBar through its public calls, its signals and the TabButton children it lays
// out. Helpers find the buttons in screen order, since child order need not match it, find the
// close button and imitate the pointer entering a tab. Every test builds its own bar, so nothing
// carries over, and a QSignalSpy created after the set-up sees only the step under test. Removed
// buttons are not deleted at once, so tests that look at children after a removal first carry out
// the pending deletions.
QList<TabButton*> tabsOf(const CustomTabBar& bar)
{
    QList<TabButton*> tabs = bar.findChildren<TabButton*>(QString(), Qt::FindDirectChildrenOnly);
    std::sort(tabs.begin(), tabs.end(),
              [](const TabButton* a, const TabButton* b) { return a->x() < b->x(); });
    return tabs;
}

// Searches all levels, because the button moves between the bar and the tab under the pointer.
QPushButton* closeButtonOf(const CustomTabBar& bar)
{
    return bar.findChild<QPushButton*>("closeButton");
}

// sendEvent() delivers at once, so the bar has reacted by the time this returns, wherever the real
// pointer is.
void hover(QWidget* widget)
{
    QEvent enter(QEvent::Enter);
    QApplication::sendEvent(widget, &enter);
}

} // namespace

class TestCustomTabBar : public QObject {
    Q_OBJECT

private slots:
    void tabsFillTheBar_data();
    void tabsFillTheBar();
    void firstTabIsCurrentAtOnce();
    void removalChecksTheTabTakingItsPlace_data();
    void removalChecksTheTabTakingItsPlace();
    void pressSelectsBeforeRelease();
    void closeButtonSitsInTheHoveredTab();
    void closeButtonReturnsWhenItsTabGoes();
    void outOfRangeIndexesAreIgnored();
    void tabsKeepTextAndData();
};

// Each tab gets the whole-number share and the last one takes the remainder as well: 100 / 3 is
// 33, leaving 34 for the last; 10 / 4 is 2, leaving 10 - 3 * 2 = 4.
void TestCustomTabBar::tabsFillTheBar_data()
{
    QTest::addColumn<int>("barWidth");
    QTest::addColumn<int>("tabs");
    QTest::addColumn<QList<int>>("widths");
    QTest::newRow("three on 100") << 100 << 3 << QList<int>{33, 33, 34};
    QTest::newRow("one on 100") << 100 << 1 << QList<int>{100};
    QTest::newRow("four on 10") << 10 << 4 << QList<int>{2, 2, 2, 4};
}

void TestCustomTabBar::tabsFillTheBar()
{
    QFETCH(int, barWidth);
    QFETCH(int, tabs);
    QFETCH(QList<int>, widths);
    CustomTabBar bar;
    bar.resize(barWidth, 25);
    for (int i = 0; i < tabs; ++i)
        bar.addTab(QString::number(i));
    QList<int> actual;
    int x = 0;
    for (const TabButton* tab : tabsOf(bar)) {
        // Each tab must start exactly where the previous one ended, without gap or overlap.
        QCOMPARE(tab->x(), x);
        QCOMPARE(tab->height(), 25);
        // The title is not the button's own text; it is read back through the bar's tabText().
        QVERIFY(tab->text().isEmpty());
        actual << tab->width();
        x += tab->width();
    }
    QCOMPARE(actual, widths);

    // A resize lays them out again.
    bar.show();
    // Qt holds back the resize event of a hidden widget, so the bar has to be visible for this to
    // lay out the tabs.
    bar.resize(barWidth * 2, 30);
    QCOMPARE(tabsOf(bar).last()->x() + tabsOf(bar).last()->width(), barWidth * 2);
    QCOMPARE(tabsOf(bar).last()->height(), 30);
}

// The first tab added becomes current and is announced with index 0. Later ones are added without
// changing the selection or emitting anything.
void TestCustomTabBar::firstTabIsCurrentAtOnce()
{
    CustomTabBar bar;
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    QCOMPARE(bar.addTab("a"), 0);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 0);
    QCOMPARE(bar.addTab("b"), 1);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(bar.currentIndex(), 0);
    QCOMPARE(bar.count(), 2);
}

// The tab that moves into the removed place becomes current, even if another one was. With a, b, c
// and a current, removing b puts c at index 1 and emits 1. Removing the last tab leaves its place
// empty: if it was current, the one before it takes over; otherwise nothing changes and nothing is
// emitted. Removing a while it is current emits 0 although the index stays the same, because the
// tab behind it is another.
void TestCustomTabBar::removalChecksTheTabTakingItsPlace_data()
{
    QTest::addColumn<int>("current");
    QTest::addColumn<int>("removed");
    QTest::addColumn<QString>("newCurrent");
    QTest::addColumn<QList<int>>("emittedIndexes");
    QTest::newRow("second while first current") << 0 << 1 << "c" << QList<int>{1};
    QTest::newRow("current last") << 2 << 2 << "b" << QList<int>{1};
    QTest::newRow("current first") << 0 << 0 << "b" << QList<int>{0};
    QTest::newRow("last while second current") << 1 << 2 << "b" << QList<int>{};
}

void TestCustomTabBar::removalChecksTheTabTakingItsPlace()
{
    QFETCH(int, current);
    QFETCH(int, removed);
    QFETCH(QString, newCurrent);
    QFETCH(QList<int>, emittedIndexes);
    CustomTabBar bar;
    bar.resize(90, 25);
    for (const char* text : {"a", "b", "c"})
        bar.addTab(text);
    bar.setCurrentIndex(current);
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    bar.removeTab(removed);
    QList<int> emitted;
    for (const QList<QVariant>& arguments : changed)
        emitted << arguments.first().toInt();
    QCOMPARE(emitted, emittedIndexes);
    QCOMPARE(bar.count(), 2);
    QCOMPARE(bar.tabText(bar.currentIndex()), newCurrent);
    // No event loop runs here, so the deletion is carried out by hand; until then tabsOf() could
    // still find the removed button.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    const QList<TabButton*> tabs = tabsOf(bar);
    QCOMPARE(tabs.size(), 2);
    // The two remaining tabs share the full 90 pixels again.
    QCOMPARE(tabs.at(0)->width() + tabs.at(1)->width(), 90);
    QCOMPARE(tabs.at(bar.currentIndex())->isChecked(), true);
}

void TestCustomTabBar::pressSelectsBeforeRelease()
{
    CustomTabBar bar;
    bar.resize(100, 25);
    bar.addTab("a");
    bar.addTab("b");
    bar.show();
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    TabButton* second = tabsOf(bar).at(1);
    // Selection happens on the press, so the signal is expected before any release.
    QTest::mousePress(second, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QCOMPARE(changed.first().first().toInt(), 1);
    QTest::mouseRelease(second, Qt::LeftButton);
    // A click on the tab that is already current must neither emit again nor uncheck it.
    QTest::mouseClick(second, Qt::LeftButton);
    QCOMPARE(changed.count(), 1);
    QVERIFY(second->isChecked());
    QCOMPARE(bar.currentIndex(), 1);
}

void TestCustomTabBar::closeButtonSitsInTheHoveredTab()
{
    CustomTabBar bar;
    bar.resize(200, 33);
    bar.addTab("a");
    bar.addTab("b");
    bar.show();
    QPushButton* close = closeButtonOf(bar);
    QVERIFY(close);
    QCOMPARE(close->size(), QSize(25, 25));
    QVERIFY(close->isHidden());

    TabButton* second = tabsOf(bar).at(1);
    hover(second);
    QCOMPARE(close->parentWidget(), second);
    QVERIFY(close->isVisible());
    // Each tab is 100 wide: the button ends 5 pixels before the right edge, at x = 70, and is
    // centred in the height of 33, at y = 4.
    QCOMPARE(close->pos(), QPoint(100 - 25 - 5, (33 - 25) / 2));

    QSignalSpy closeRequested(&bar, &CustomTabBar::tabCloseRequested);
    close->click();
    QCOMPARE(closeRequested.count(), 1);
    QCOMPARE(closeRequested.first().first().toInt(), 1);
    // A click only asks for the tab to be closed. Removing it is up to whoever receives the
    // signal.
    QCOMPARE(bar.count(), 2);

    QEvent leave(QEvent::Leave);
    // Leaving the bar as a whole hides the button again.
    QApplication::sendEvent(&bar, &leave);
    QVERIFY(close->isHidden());
}

// While hovered, the tab is the parent of the close button, and Qt deletes children with their
// parent. The bar therefore has to take the button back before the tab goes, or no tab could be
// closed with it afterwards.
void TestCustomTabBar::closeButtonReturnsWhenItsTabGoes()
{
    CustomTabBar bar;
    bar.resize(200, 25);
    bar.addTab("a");
    bar.addTab("b");
    bar.show();
    hover(tabsOf(bar).at(0));
    QPushButton* close = closeButtonOf(bar);
    bar.removeTab(0);
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    QCOMPARE(close, closeButtonOf(bar));
    QCOMPARE(close->parentWidget(), &bar);
    QVERIFY(close->isHidden());
}

void TestCustomTabBar::outOfRangeIndexesAreIgnored()
{
    CustomTabBar bar;
    bar.addTab("a");
    QSignalSpy changed(&bar, &CustomTabBar::currentTabChanged);
    // One below the range, the first index past the end of a one-tab bar, and one far outside.
    for (int index : {-1, 1, 7}) {
        bar.setTabText(index, "x");
        bar.setTabData(index, 5);
        bar.setCurrentIndex(index);
        bar.removeTab(index);
        QVERIFY(!bar.tabData(index).isValid());
        QVERIFY(bar.tabText(index).isEmpty());
    }
    QCOMPARE(bar.count(), 1);
    QCOMPARE(bar.tabText(0), QString("a"));
    QVERIFY(changed.isEmpty());
}

void TestCustomTabBar::tabsKeepTextAndData()
{
    CustomTabBar bar;
    bar.addTab("first");
    bar.setTabData(0, QVariant::fromValue(QString("view")));
    bar.setTabText(0, "A title long enough to be elided in a narrow tab");
    QCOMPARE(bar.tabData(0).toString(), QString("view"));
    // The data is also readable on the button itself, as the dynamic property "TabData".
    QCOMPARE(tabsOf(bar).first()->property("TabData").toString(), QString("view"));
    QCOMPARE(bar.tabText(0), QString("A title long enough to be elided in a narrow tab"));
}

QTEST_MAIN(TestCustomTabBar)
#include "tst_customtabbar.moc"
