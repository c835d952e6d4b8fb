// How the start page looks with the application's style sheets: its ground follows its class
// whatever the main window's form names it, its scroll bars are dark like the page, its
// navigation column keeps every entry whole, and each guide card shows its "View all" links.

#include "Frames/start/browserpage.h"
#include "Frames/start/startpagewidget.h"
#include "core/common_files.h"
#include "tests/support/contrast.h"
#include "tests/support/mainwindowtesting.h"
#include "widgets/guidesubwidget.h"

#include <QApplication>
#include <QListWidget>
#include <QScrollArea>
#include <QScrollBar>
#include <QSplitter>
#include <QStyle>
#include <QStyleOptionViewItem>
#include <QtTest>

#include <algorithm>
#include <memory>

class TestStartPageLook : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void groundFollowsTheClass_data();
    void groundFollowsTheClass();
    void scrollBarsAreDark();
    void navigationEntriesStayWhole_data();
    void navigationEntriesStayWhole();
    void everyViewAllLinkShows();

private:
    static std::unique_ptr<StartPageWidget> shownPage(const QSize& size);
};

void TestStartPageLook::initTestCase()
{
    pointWebPagesAtClosedPort();
    Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return 0; });
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
}

void TestStartPageLook::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
    Common::setMessageBoxHandler({});
}

std::unique_ptr<StartPageWidget> TestStartPageLook::shownPage(const QSize& size)
{
    auto page = std::make_unique<StartPageWidget>();
    page->setObjectName(QStringLiteral("startPage"));
    page->resize(size);
    page->show();
    if (!QTest::qWaitForWindowExposed(page.get()))
        return nullptr;
    QApplication::processEvents();
    return page;
}

void TestStartPageLook::groundFollowsTheClass_data()
{
    QTest::addColumn<QString>("page");
    QTest::addColumn<QString>("formName");
    QTest::addColumn<QColor>("ground");
    QTest::newRow("start page") << "start" << "startPage" << QColor("#1f232b");
    QTest::newRow("browser page") << "browser" << "browserPage" << QColor(37, 38, 43);
}

// The main window's form gives each page an object name of its own; the page's rule selects
// it by class.
void TestStartPageLook::groundFollowsTheClass()
{
    QFETCH(QString, page);
    QFETCH(QString, formName);
    QFETCH(QColor, ground);
    std::unique_ptr<QWidget> widget;
    if (page == QLatin1String("start"))
        widget = std::make_unique<StartPageWidget>();
    else
        widget = std::make_unique<BrowserPage>();
    widget->setObjectName(formName);
    widget->style()->unpolish(widget.get());
    widget->style()->polish(widget.get());
    QCOMPARE(widget->palette().color(widget->backgroundRole()), ground);
}

void TestStartPageLook::scrollBarsAreDark()
{
    // Narrower than one card and its margins, so both bars show.
    const auto page = shownPage(QSize(600, 500));
    QVERIFY(page);
    auto* area = page->findChild<QScrollArea*>(QStringLiteral("scrollArea"));
    for (QScrollBar* bar : {area->verticalScrollBar(), area->horizontalScrollBar()}) {
        QVERIFY(bar->isVisible());
        const QImage picture = bar->grab().toImage();
        // The far end of the groove, which the handle at the start leaves bare.
        const QColor groove(picture.pixel(picture.width() - 3, picture.height() - 3));
        QVERIFY2(relativeLuminance(groove) < 0.05, qPrintable(groove.name()));
        QVERIFY(contrastRatio(groove, QColor("#1f232b")) < 1.5);
    }
}

void TestStartPageLook::navigationEntriesStayWhole_data()
{
    QTest::addColumn<QSize>("pageSize");
    QTest::newRow("tall") << QSize(1200, 700);
    // Lower than its four entries, the list would take a scroll bar's width from their names.
    QTest::newRow("low") << QSize(1200, 200);
}

// Even with the column dragged to its narrowest, every entry shows its icon and text whole.
void TestStartPageLook::navigationEntriesStayWhole()
{
    QFETCH(QSize, pageSize);
    const auto page = shownPage(pageSize);
    QVERIFY(page);
    auto* splitter = page->findChild<QSplitter*>(QStringLiteral("splitter"));
    splitter->setSizes({0, 1200});
    QApplication::processEvents();
    auto* list = page->findChild<QListWidget*>(QStringLiteral("listWidget"));
    QWidget* column = list->parentWidget();
    QVERIFY(column->width() >= 120);
    QVERIFY(column->width() <= 150);
    for (int row = 0; row < list->count(); ++row) {
        const QListWidgetItem* item = list->item(row);
        QStyleOptionViewItem option;
        option.initFrom(list);
        option.text = item->text();
        option.icon = item->icon();
        option.decorationSize = list->iconSize();
        option.features = QStyleOptionViewItem::HasDisplay | QStyleOptionViewItem::HasDecoration;
        option.font = list->font();
        const int need =
            list->style()->sizeFromContents(QStyle::CT_ItemViewItem, &option, QSize(), list).width();
        const int has =
            std::min(list->visualItemRect(item).width(), list->viewport()->width());
        QVERIFY2(need <= has, qPrintable(QStringLiteral("%1 needs %2, has %3")
                                             .arg(item->text()).arg(need).arg(has)));
    }
}

// The six language lines of the guide each end in a "View all" anchor, 19 to 24; every one of
// them stays in its card's text, and every shown card's text fits its panel.
void TestStartPageLook::everyViewAllLinkShows()
{
    const auto page = shownPage(QSize(1600, 900));
    QVERIFY(page);
    QSet<int> anchors;
    for (GuideSubWidget* card : page->findChildren<GuideSubWidget*>()) {
        if (!card->isVisible())
            continue;
        auto* label = card->findChild<QLabel*>(QStringLiteral("describeLabel"));
        QVERIFY2(label->heightForWidth(label->width()) <= label->height(),
                 qPrintable(QStringLiteral("%1 needs %2, has %3")
                                .arg(label->text())
                                .arg(label->heightForWidth(label->width()))
                                .arg(label->height())));
        for (int link = 19; link <= 24; ++link) {
            if (label->text().contains(QStringLiteral("href=\"#%1\">View all</a>").arg(link)))
                anchors << link;
        }
    }
    QCOMPARE(anchors, (QSet<int>{19, 20, 21, 22, 23, 24}));
}

int main(int argc, char** argv)
{
    // The texts are measured with the fonts of the X server's platform theme, as the program
    // shows them; the offscreen platform has another default font.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QCoreApplication::setAttribute(Qt::AA_ShareOpenGLContexts);
    QApplication app(argc, argv);
    TestStartPageLook test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_startpagelook.moc"
