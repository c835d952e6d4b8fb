// The video tool tab: twenty tiles in three columns, one window per tool built when first asked
// for and only shown by its tile, the project-import tile's two signals, and the relayed notices.

#include "Frames/linedialogs/listenrecorddialog.h"
#include "Frames/video/videocutpage.h"
#include "Frames/video/videotoolitemwidget.h"
#include "Frames/video/videotoolpage.h"
#include "tests/support/manualtimetesting.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QPointer>
#include <QShortcut>
#include <QTest>
#include <QtTest>

// Exercises the page of video tools through its public surface: each test function builds its own
// local VideoToolPage, reaches the tiles by grid position and the tools by index in tools(). The
// two views meet in one rule, that tool i sits at row i / 3, column i % 3. Asking a tool for its
// window builds it, so the tests differ in whether they ask before or after clicking.
// GlobalSettings and the application's list of top-level widgets are shared by the whole process.
// The instance counts therefore rely on each page taking its windows with it when its test ends.
class TestVideoToolPageTools : public QObject {
    Q_OBJECT

    static VideoToolItemWidget* tileAt(VideoToolPage& page, int row, int column)
    {
        auto* grid = qobject_cast<QGridLayout*>(page.findChild<QWidget*>(QStringLiteral("videoToolFrame"))->layout());
        // An empty cell gives a null item and so a null tile, which is how a test can check that
        // nothing sits at a position.
        QLayoutItem* item = grid ? grid->itemAtPosition(row, column) : nullptr;
        return item ? qobject_cast<VideoToolItemWidget*>(item->widget()) : nullptr;
    }

    static QString nameOf(VideoToolItemWidget* tile)
    {
        return tile->findChild<QLabel*>(QStringLiteral("toolNameLabel"))->text();
    }

    // Walks the application's top-level widgets, so parentless tool windows are found even while
    // hidden. inherits() follows the class chain by name, so the caller needs no header for the
    // window's class, and subclasses count too.
    static int instances(const char* className, bool onlyVisible)
    {
        int count = 0;
        for (QWidget* widget : QApplication::topLevelWidgets())
            count += widget->inherits(className) && (widget->isVisible() || !onlyVisible) ? 1 : 0;
        return count;
    }
    static int visibleInstances(const char* className) { return instances(className, true); }

private slots:
    void initTestCase() { initManualTimeTests(); }

    void twentyTilesInThreeColumns()
    {
        VideoToolPage page;
        QCOMPARE(page.findChildren<VideoToolItemWidget*>().size(), 20);
        QCOMPARE(nameOf(tileAt(page, 0, 0)), QStringLiteral("Video Convert"));
        QCOMPARE(nameOf(tileAt(page, 1, 0)), QStringLiteral("Video Cut"));
        // Row 5, column 2 is tool 5 * 3 + 2 = 17. The last two tools, 18 and 19, begin a seventh
        // row, whose third cell stays empty.
        QCOMPARE(nameOf(tileAt(page, 5, 2)), QStringLiteral("Find edit points"));
        QCOMPARE(nameOf(tileAt(page, 6, 0)), QStringLiteral("Iyuno imt file to zvuml project file"));
        QCOMPARE(nameOf(tileAt(page, 6, 1)), QStringLiteral("Batch term correction"));
        QVERIFY(!tileAt(page, 6, 2));
        // expandedTo() takes the larger of each dimension, so the sizes are equal only if the tile
        // is at least 400 by 110. A tile of 390 by 120 would expand to 400 by 120 and fail.
        QCOMPARE(tileAt(page, 0, 0)->size().expandedTo(QSize(400, 110)), tileAt(page, 0, 0)->size());
        QVERIFY(!tileAt(page, 0, 0)->findChild<QLabel*>(QStringLiteral("toolImageLabel"))->pixmap(Qt::ReturnByValue).isNull());
    }

    // The widest and tallest need sets every tile's size; every description has one text size.
    void tilesShareOneSizeAndOneTextSize()
    {
        VideoToolPage page;
        page.resize(1920, 1000);
        page.show();
        // Sizes are read only after the page is on screen, because the layout has given the tiles
        // their final geometry by then.
        QVERIFY(QTest::qWaitForWindowExposed(&page));
        const QList<VideoToolItemWidget*> tiles = page.findChildren<VideoToolItemWidget*>();
        const QSize size = tiles.first()->size();
        // Three in a row still fit a laptop's screen.
        QVERIFY2(3 * size.width() <= 1266, qPrintable(QString::number(size.width())));
        const QFont info = tiles.first()->findChild<QLabel*>(QStringLiteral("toolInfoLabel"))->font();
        for (VideoToolItemWidget* tile : tiles) {
            QCOMPARE(tile->size(), size);
            // No tile may want more width than the shared size gives it, or its content would be
            // squeezed. The failing tile is named in the message.
            QVERIFY2(tile->sizeHint().width() <= size.width(), qPrintable(nameOf(tile)));
            QCOMPARE(tile->findChild<QLabel*>(QStringLiteral("toolInfoLabel"))->font(), info);
        }
    }

    void windowsAreBuiltHiddenAndDeletedWithThePage()
    {
        // A QPointer turns null when its object is destroyed, so this list can outlive the page
        // and still tell which windows are gone.
        QList<QPointer<QWidget>> windows;
        {
            // The inner scope ends the page's life before the last loop looks at the pointers.
            VideoToolPage page;
            for (const VideoToolItem& item : page.tools()) {
                if (item.window)
                    windows << item.window();
                else
                    QVERIFY(item.action);
            }
            // Of the twenty tools one carries an action in place of a window, which leaves
            // nineteen.
            QCOMPARE(windows.size(), 19);
            for (const QPointer<QWidget>& window : qAsConst(windows)) {
                // Without a parent, Qt's object tree does not delete these windows along with the
                // page, so the page has to see to it by other means.
                QVERIFY(!window->parent());
                QVERIFY(!window->isVisible());
            }
        }
        for (const QPointer<QWidget>& window : qAsConst(windows))
            QVERIFY(window.isNull());
    }

    // Each tile is told apart by its picture as well as by its name.
    void everyTileHasAPictureOfItsOwn()
    {
        VideoToolPage page;
        QList<QImage> pictures;
        for (VideoToolItemWidget* tile : page.findChildren<VideoToolItemWidget*>()) {
            const QPixmap pixmap =
                tile->findChild<QLabel*>(QStringLiteral("toolImageLabel"))->pixmap(Qt::ReturnByValue);
            QVERIFY2(!pixmap.isNull(), qPrintable(nameOf(tile)));
            const QImage picture = pixmap.toImage();
            // QImage compares by content, so two tiles showing equal pixels are caught even if the
            // pictures were loaded separately. The message names the later tile of the pair.
            QVERIFY2(!pictures.contains(picture), qPrintable(nameOf(tile)));
            pictures << picture;
        }
    }

    void windowsAreTitledAsTheirTiles()
    {
        VideoToolPage page;
        for (int i = 0; i < page.tools().size(); ++i) {
            const VideoToolItem& item = page.tools().at(i);
            // The tool that only has an action is passed over, since it has no window to compare.
            // Tool 13, for example, is matched with the tile at row 4, column 1.
            if (item.window)
                QCOMPARE(item.window()->windowTitle(), nameOf(tileAt(page, i / 3, i % 3)));
        }
    }

    void tileShowsAndRaisesItsOneWindow_data()
    {
        // The number is the index in tools(), and the class name is compared as text. These rows
        // also feed windowIsBuiltByTheFirstClickOfItsTile, so a new row must suit both tests.
        QTest::addColumn<int>("tile");
        QTest::addColumn<QByteArray>("className");
        QTest::newRow("conversion") << 0 << QByteArray("VideoConvertPage");
        QTest::newRow("compression queue") << 2 << QByteArray("CompressionQueueDialog");
        QTest::newRow("cut") << 3 << QByteArray("VideoCutPage");
        QTest::newRow("extraction") << 4 << QByteArray("VideoExtractPage");
        QTest::newRow("media information") << 6 << QByteArray("VideoInfoPage");
        QTest::newRow("listen record") << 7 << QByteArray("ListenRecordDialog");
        QTest::newRow("fast start") << 13 << QByteArray("VideoFastStartDialog");
        QTest::newRow("watermark removal") << 16 << QByteArray("VideoWatermarkRemovePage");
        QTest::newRow("term correction") << 19 << QByteArray("TermsCheckPage");
    }
    void tileShowsAndRaisesItsOneWindow()
    {
        QFETCH(int, tile);
        QFETCH(QByteArray, className);
        VideoToolPage page;
        // This call builds the window before any click, so the clicks below must show this same
        // object and not make a second one.
        QWidget* window = page.tools().at(tile).window();
        QVERIFY(window->inherits(className.constData()));
        VideoToolItemWidget* button = tileAt(page, tile / 3, tile % 3);
        button->click();
        QVERIFY(window->isVisible());
        button->click();
        QCOMPARE(visibleInstances(className.constData()), 1);
        // Closing must only hide the window, as the next click is expected to bring the same one
        // back.
        window->close();
        QVERIFY(window->isHidden());
        QVERIFY(!QPointer<QWidget>(window).isNull());
        button->click();
        QVERIFY(window->isVisible());
        window->setWindowState(Qt::WindowMinimized);
        button->click();
        // The state is a set of flags, so only the minimised bit is tested and others, such as
        // maximised, may remain.
        QVERIFY(!(window->windowState() & Qt::WindowMinimized));
        QCOMPARE(visibleInstances(className.constData()), 1);
        window->hide();
    }

    // The page starts with the program: a window nobody opened costs nothing then.
    void windowIsBuiltByTheFirstClickOfItsTile_data() { tileShowsAndRaisesItsOneWindow_data(); }
    void windowIsBuiltByTheFirstClickOfItsTile()
    {
        QFETCH(int, tile);
        QFETCH(QByteArray, className);
        VideoToolPage page;
        // Hidden windows count here too, so zero shows both that building the page made none and
        // that earlier rows left none behind.
        QCOMPARE(instances(className.constData(), false), 0);
        tileAt(page, tile / 3, tile % 3)->click();
        QCOMPARE(instances(className.constData(), false), 1);
        // window() is asked for only after the count, because the call itself would build a
        // missing window and hide a click that did nothing.
        QVERIFY(page.tools().at(tile).window()->isVisible());
        page.tools().at(tile).window()->hide();
    }

    void imtTileSwitchesThenNavigates()
    {
        GlobalSettings::instance()->setValue(GlobalSettings::MainHost, QStringLiteral("https://main.example"));
        VideoToolPage page;
        // Both signals write to one list, which records their order relative to each other. Two
        // separate spies would only give the counts.
        QStringList heard;
        connect(&page, &VideoToolPage::switchTab, this,
                [&heard](ZORVU::MainWindowTab tab) { heard << QStringLiteral("tab %1").arg(int(tab)); });
        connect(&page, &VideoToolPage::navigate, this, [&heard](const QString& url) { heard << url; });
        tileAt(page, 6, 0)->click();
        // The second click must repeat the whole pair, so the tile still works after its first
        // use.
        tileAt(page, 6, 0)->click();
        const QStringList once{"tab 3", "https://main.example/imediatrans/index.html"};
        QCOMPARE(heard, once + once);
    }

    void shortcutsReachTheCutPage()
    {
        VideoToolPage page;
        // The window is built before the signal is sent, so there is a cut page to receive the new
        // key. The cast gives null if tool 3 is of another class.
        auto* cut = qobject_cast<VideoCutPage*>(page.tools().at(3).window());
        QVERIFY(cut);
        GlobalSettings::instance()->setValue(GlobalSettings::PlayPause, QStringLiteral("Ctrl+K"));
        emit page.shortcutsApply();
        QCOMPARE(cut->shortcuts().first()->key(), QKeySequence(QStringLiteral("Ctrl+K")));
        // The settings object is shared by the process, so without this line later tests would run
        // with Ctrl+K.
        GlobalSettings::instance()->setValue(GlobalSettings::PlayPause, QStringLiteral("Alt+P"));
    }

    void listenRecordIsRelayed()
    {
        VideoToolPage page;
        // The dialog has to exist before its signals can be sent. The test then emits them itself,
        // in place of a user typing, and looks for them on the page.
        auto* listen = qobject_cast<ListenRecordDialog*>(page.tools().at(7).window());
        QVERIFY(listen);
        QSignalSpy text(&page, &VideoToolPage::listenRecordLoadRequested);
        QSignalSpy settings(&page, &VideoToolPage::setShortcutsRequested);
        emit listen->textLoadRequested(QStringLiteral("typed lines"));
        emit listen->moreShortcutKeySetting();
        QCOMPARE(text.size(), 1);
        QCOMPARE(text.first().first().toString(), QStringLiteral("typed lines"));
        QCOMPARE(settings.size(), 1);
    }
};

int main(int argc, char** argv)
{
    // The players of the tool windows need the X server that xvfb-run provides.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // The platform plugin is chosen while QApplication is constructed, so the variable above must
    // be set before this line.
    QApplication app(argc, argv);
    TestVideoToolPageTools test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_videotoolpagetools.moc"
