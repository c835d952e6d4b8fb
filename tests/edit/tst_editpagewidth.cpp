// The main window with the edit page and a subtitle document open, under the application's
// style sheets and wording, fits a 1366 x 768 screen: a subtitler's laptop holds it maximised.
// A failure names the widest widgets, where the width comes from.

#include "app/mainwindow.h"
#include "app/startup.h"
#include "core/common_files.h"
#include "table/subtitletableview.h"
#include "document/subctx_linekey.h"
#include "tests/support/catchrealboxes.h"
#include "tests/support/lineformatfixture.h"
#include "tests/support/mainwindowtesting.h"
#include "tests/support/reviewshot.h"
#include "tests/support/windowwalker.h"
#include "widgets/common_dialogs.h"
#include "widgets/elidedlabel.h"

#include <QAbstractButton>
#include <QHeaderView>
#include <QLineEdit>
#include <QTableView>
#include <QApplication>
#include <QLayout>
#include <QSet>
#include <QtTest>

namespace {

const int kLaptopWidth = 1366;
const int kLaptopHeight = 768;
// What a desktop leaves of the laptop's height to a maximised window: a panel and a title bar.
const int kUsableLaptopHeight = kLaptopHeight - 68;

// The width a layout gives the widget at the least.
int leastWidth(const QWidget* widget)
{
    if (widget->minimumWidth() > 0)
        return widget->minimumWidth();
    if (widget->sizePolicy().horizontalPolicy() == QSizePolicy::Ignored)
        return 0;
    return widget->minimumSizeHint().width();
}

// The shown widgets too wide for the screen none of whose shown children is: where the width
// comes from.
void collectCulprits(const QWidget* widget, int limit, QStringList* culprits)
{
    bool wideChild = false;
    const auto children = widget->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly);
    for (const QWidget* child : children) {
        if (child->isWindow() || child->isHidden() || leastWidth(child) <= limit)
            continue;
        wideChild = true;
        collectCulprits(child, limit, culprits);
    }
    if (!wideChild)
        *culprits << QStringLiteral("%1 \"%2\" %3")
                         .arg(QLatin1String(widget->metaObject()->className()),
                              widget->objectName())
                         .arg(leastWidth(widget));
}

// The edit page of `window` with a project of the fixture's lines open under `path`.
SubtitleEditPage* openProject(MainWindow* window, const QString& path)
{
    window->switchTab(ZORVU::SubtitleEditTab);
    auto* page = window->findChild<SubtitleEditPage*>(QStringLiteral("subtitleEditPage"));
    SubCtx::SubtitleData document = LineFormatFixture::document();
    document.format = 6;
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        line.key = SubCtx::newLineKey();
    page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->loadSubtitleData(document);
    page->setCurrentFile(path);
    return page;
}

// A maximised window on a full HD screen and on a laptop's, each less a desktop panel and a title
// bar.
void addMaximisedSizes()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920") << QSize(1920, 1080 - 68);
    QTest::newRow("laptop") << QSize(kLaptopWidth, kUsableLaptopHeight);
}

// `window` shown at `size` with the fixture's project open on its edit page.
SubtitleEditPage* showProject(MainWindow* window, const QSize& size)
{
    SubtitleEditPage* page = openProject(window, QStringLiteral("/tmp/lines.zvuml"));
    window->resize(size);
    window->show();
    return page;
}

} // namespace

class TestEditPageWidth : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void mainWindowFitsALaptop();
    void fileRowButtonsShowTheirWholeText();
    void timelineButtonsWrapBesideTheTimeCode_data();
    void timelineButtonsWrapBesideTheTimeCode();
    void projectPanelRowsShowWhole_data();
    void projectPanelRowsShowWhole();
    void playerAndTimeRowsShowWhole_data();
    void playerAndTimeRowsShowWhole();
    void axisLayoutShowsTimelineAndControls_data();
    void axisLayoutShowsTimelineAndControls();
    void tableKeepsRowsBesideTheAxisPanel_data();
    void tableKeepsRowsBesideTheAxisPanel();

private:
    QStringList m_realBoxes;
};

void TestEditPageWidth::initTestCase()
{
    GlobalSettings::instance()->init();
    pointWebPagesAtClosedPort();
    resetAccount();
    catchRealBoxes(m_realBoxes);
    Common::setDialogHandler([this](QDialog* dialog) {
        m_realBoxes << QString::fromLatin1(dialog->metaObject()->className());
        return int(QDialog::Rejected);
    });
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    // The program's own wording: the untranslated keys are longer than any text it shows.
    StartUp::installTranslations(this);
}

void TestEditPageWidth::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestEditPageWidth::mainWindowFitsALaptop()
{
    MainWindow window;
    window.switchTab(ZORVU::SubtitleEditTab);
    auto* page = window.findChild<SubtitleEditPage*>(QStringLiteral("subtitleEditPage"));
    QVERIFY(page);
    SubCtx::SubtitleData document = LineFormatFixture::document();
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        line.key = SubCtx::newLineKey();
    // A project, whose file row shows its format and the button that converts it.
    document.format = 6;
    auto* table = page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    table->loadSubtitleData(document);
    page->setCurrentFile(QStringLiteral("/tmp/lines.zvuml"));
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QVERIFY(page->isVisible());
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join(QLatin1Char(';'))));

    // The lay-out holds the window at its minimum size hint or its set minimum, whichever is wider.
    const int least = std::max(window.minimumSizeHint().width(), window.minimumWidth());
    QStringList culprits;
    if (least > kLaptopWidth)
        collectCulprits(page, kLaptopWidth / 2, &culprits);
    const QString message = QString::number(least) + QStringLiteral(": ")
                            + culprits.join(QStringLiteral("; "));
    QVERIFY2(least <= kLaptopWidth, qPrintable(message));
    const int leastHeight = std::max(window.minimumSizeHint().height(), window.minimumHeight());
    QVERIFY2(leastHeight <= kUsableLaptopHeight, qPrintable(QString::number(leastHeight)));

    // At the laptop's width the right panel's rows keep their texts whole.
    window.resize(kLaptopWidth, 768);
    QApplication::processEvents();
    for (const char* name : {"curInnerSubTypeLabel", "convertInnerSubTypeButton"}) {
        const auto* widget = page->findChild<QWidget*>(QLatin1String(name));
        QVERIFY(widget);
        QVERIFY2(widget->isVisible(), name);
        const QString text = widget->property("text").toString();
        const int needed = widget->fontMetrics().horizontalAdvance(text);
        // What its parents let show of it, too.
        const int shown = (widget->visibleRegion().boundingRect() & widget->contentsRect()).width();
        QVERIFY2(needed <= shown, qPrintable(QStringLiteral("%1 \"%2\": %3 px for %4")
                                                 .arg(QLatin1String(name), text)
                                                 .arg(shown)
                                                 .arg(needed)));
    }
}

// A project shows the file row at its fullest: both paths, its kind and the convert button.
void TestEditPageWidth::fileRowButtonsShowTheirWholeText()
{
    MainWindow window;
    window.switchTab(ZORVU::SubtitleEditTab);
    auto* page = window.findChild<SubtitleEditPage*>(QStringLiteral("subtitleEditPage"));
    SubCtx::SubtitleData document = LineFormatFixture::document();
    document.format = 6;
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        line.key = SubCtx::newLineKey();
    page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"))->loadSubtitleData(document);
    page->setCurrentFile(QStringLiteral("/tmp/lines.zvuml"));
    window.resize(kLaptopWidth, kLaptopHeight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QApplication::processEvents();
    QCOMPARE(window.width(), kLaptopWidth);

    auto* fileRow = page->findChild<QWidget*>(QStringLiteral("neckFrame"));
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("zvumlConvertFrame"))->isVisible());
    const auto buttons = fileRow->findChildren<QAbstractButton*>();
    for (const QAbstractButton* button : buttons) {
        if (!button->isVisible() || button->text().isEmpty())
            continue;
        const QString message = QStringLiteral("%1 \"%2\": %3 px for %4")
                                    .arg(button->objectName(), button->text())
                                    .arg(button->width())
                                    .arg(button->sizeHint().width());
        QVERIFY2(button->sizeHint().width() <= button->width(), qPrintable(message));
    }
}

void TestEditPageWidth::timelineButtonsWrapBesideTheTimeCode_data()
{
    QTest::addColumn<int>("width");
    QTest::newRow("1920") << 1920;
    QTest::newRow("laptop") << kLaptopWidth;
}

// The axis panel's buttons stay inside the panel and cover neither each other nor the time code,
// in as many rows as they need.
void TestEditPageWidth::timelineButtonsWrapBesideTheTimeCode()
{
    QFETCH(int, width);
    MainWindow window;
    window.switchTab(ZORVU::SubtitleEditTab);
    auto* page = window.findChild<SubtitleEditPage*>(QStringLiteral("subtitleEditPage"));
    window.resize(width, kLaptopHeight);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->findChild<QAbstractButton*>(QStringLiteral("axisButton"))->click();
    QApplication::processEvents();
    auto* panel = page->findChild<QWidget*>(QStringLiteral("axisPage"));
    QVERIFY(panel->isVisible());
    auto* row = panel->findChild<QWidget*>(QStringLiteral("axisToolFrame"));
    const auto box = [panel](const QWidget* widget) {
        return QRect(widget->mapTo(panel, QPoint(0, 0)), widget->size());
    };
    const QRect timeCode = box(row->findChild<QWidget*>(QStringLiteral("labelTimeCode")));
    QVERIFY(panel->rect().contains(timeCode));
    QList<QRect> seen;
    for (const QAbstractButton* button : row->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        const QRect place = box(button);
        const QByteArray name = button->objectName().toLatin1();
        QVERIFY2(panel->rect().contains(place), name.constData());
        QVERIFY2(!place.intersects(timeCode), name.constData());
        for (const QRect& other : qAsConst(seen))
            QVERIFY2(!place.intersects(other), name.constData());
        seen << place;
    }
    QVERIFY(seen.size() > 10);
}

void TestEditPageWidth::projectPanelRowsShowWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("1920") << QSize(1920, 1080);
    QTest::newRow("laptop") << QSize(kLaptopWidth, kLaptopHeight);
}

// The project-information panel shows each row whole: its captions, values and buttons inside
// the window and as wide as their texts, the table's headings too; a path keeps room for its
// start and its file name.
void TestEditPageWidth::projectPanelRowsShowWhole()
{
    QFETCH(QSize, size);
    MainWindow window;
    SubtitleEditPage* page = openProject(
        &window, QStringLiteral("/home/subtitler/Projects/Season two/episode 04 final.zvuml"));
    page->findChild<QLabel*>(QStringLiteral("labelInfoVideoPath"))
        ->setText(QStringLiteral("/home/subtitler/Videos/Season two/episode 04 final 1080p.mp4"));
    // The longest language names.
    GlobalSettings::instance()->translationProperty = {619, 620, true, false};
    page->updateLanguageLabels();
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->findChild<QAbstractButton*>(QStringLiteral("projectInfoButton"))->click();
    QApplication::processEvents();
    QCOMPARE(window.width(), size.width());
    auto* panel = page->findChild<QWidget*>(QStringLiteral("basePage"));
    QVERIFY(panel->isVisible());

    QStringList cut;
    for (QWidget* widget : panel->findChildren<QWidget*>(QString(), Qt::FindDirectChildrenOnly)) {
        if (!widget->isVisible())
            continue;
        const QString text = widget->property("text").toString();
        const auto* elided = qobject_cast<ElidedLabel*>(widget);
        const int need = elided ? elided->minimumWidth() : widget->sizeHint().width();
        const QRect shown = widget->visibleRegion().boundingRect();
        if (need > widget->width() || shown != widget->rect())
            cut << QStringLiteral("%1 \"%2\": %3 shown of %4, needs %5")
                       .arg(widget->objectName(), text)
                       .arg(shown.width())
                       .arg(widget->width())
                       .arg(need);
    }
    auto* table = panel->findChild<QTableView*>(QStringLiteral("tableView"));
    QHeaderView* header = table->horizontalHeader();
    for (int column = 0; column < header->count(); ++column) {
        if (header->sectionSize(column) < header->sectionSizeHint(column))
            cut << QStringLiteral("heading %1: %2 of %3")
                       .arg(column)
                       .arg(header->sectionSize(column))
                       .arg(header->sectionSizeHint(column));
    }
    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestEditPageWidth::playerAndTimeRowsShowWhole_data()
{
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("panel");
    QTest::addColumn<bool>("longestLanguages");
    QTest::newRow("1920") << QSize(1920, 1080) << QString() << false;
    QTest::newRow("laptop") << QSize(kLaptopWidth, kLaptopHeight) << QString() << false;
    // The widest panels: they narrow the left rows the most.
    QTest::newRow("laptop, project panel") << QSize(kLaptopWidth, kLaptopHeight)
                                           << QStringLiteral("projectInfoButton") << false;
    QTest::newRow("laptop, project panel, longest languages")
        << QSize(kLaptopWidth, kLaptopHeight) << QStringLiteral("projectInfoButton") << true;
    QTest::newRow("laptop, term bases") << QSize(kLaptopWidth, kLaptopHeight)
                                        << QStringLiteral("smartBaseButton") << false;
}

// A project with a long path beside it leaves the player's buttons, the time code and the time row
// whole: the path is cut, not the rows on the left.
void TestEditPageWidth::playerAndTimeRowsShowWhole()
{
    QFETCH(QSize, size);
    QFETCH(QString, panel);
    QFETCH(bool, longestLanguages);
    MainWindow window;
    SubtitleEditPage* page =
        openProject(&window, QStringLiteral("/home/subtitler/Projects/Season two of the long series/"
                                            "episode 04 final cut with the director's notes.zvuml"));
    GlobalSettings::instance()->translationProperty =
        longestLanguages ? TranslationProperty{619, 620, true, false}
                         : LineFormatFixture::document().languages;
    page->updateLanguageLabels();
    window.resize(size);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    if (!panel.isEmpty())
        page->findChild<QAbstractButton*>(panel)->click();
    QApplication::processEvents();
    QCOMPARE(window.width(), size.width());

    QStringList cut;
    for (const char* row : {"playerControlFrame", "frame_3"}) {
        for (QWidget* widget : page->findChild<QWidget*>(QLatin1String(row))->findChildren<QWidget*>()) {
            const bool showsText = qobject_cast<QAbstractButton*>(widget) || qobject_cast<QLineEdit*>(widget);
            if (!widget->isVisible() || !showsText)
                continue;
            const QString text = widget->property("text").toString();
            const int need = widget->fontMetrics().horizontalAdvance(text);
            const QRect shown = widget->visibleRegion().boundingRect();
            if (shown != widget->rect() || need > widget->contentsRect().width())
                cut << QStringLiteral("%1 \"%2\": %3 of %4 shown, text %5")
                           .arg(widget->objectName(), text)
                           .arg(shown.width())
                           .arg(widget->width())
                           .arg(need);
        }
    }

    QVERIFY2(cut.isEmpty(), qPrintable(cut.join(QStringLiteral("; "))));
}

void TestEditPageWidth::axisLayoutShowsTimelineAndControls_data()
{
    addMaximisedSizes();
}

// In the timeline layout the tool strip shows its timeline, its detection and clearance controls
// and a picture on every tool button, all at once and without scrolling.
void TestEditPageWidth::axisLayoutShowsTimelineAndControls()
{
    QFETCH(QSize, size);
    MainWindow window;
    SubtitleEditPage* page = showProject(&window, size);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->setLayoutMode(1);
    QApplication::processEvents();
    auto* strip = page->findChild<QWidget*>(QStringLiteral("axisProcessWidget"));
    QStringList hidden;
    for (const char* name : {"fadeInOUtEdit", "fastCutEdit", "shotDetectButton", "gapFrameIntervalEdit",
                             "clearanceCheckButton", "eliminateAllButton"}) {
        const auto* widget = strip->findChild<QWidget*>(QLatin1String(name));
        if (widget->visibleRegion().boundingRect() != widget->rect())
            hidden << QLatin1String(name);
    }
    QVERIFY2(hidden.isEmpty(), qPrintable(hidden.join(QStringLiteral(", "))));
    const auto* timeline = strip->findChild<QWidget*>(QStringLiteral("axisContainer"));
    QVERIFY2(timeline->visibleRegion().boundingRect().height() >= 100,
             qPrintable(QString::number(timeline->visibleRegion().boundingRect().height())));
    for (QAbstractButton* button :
         strip->findChild<QWidget*>(QStringLiteral("axisToolFrame"))->findChildren<QAbstractButton*>()) {
        if (!button->isVisible())
            continue;
        const QImage picture = button->grab().toImage();
        QSet<QRgb> colours;
        for (int y = 0; y < picture.height(); ++y) {
            for (int x = 0; x < picture.width(); ++x)
                colours.insert(picture.pixel(x, y));
        }
        QVERIFY2(colours.size() > 2, qPrintable(button->objectName()));
    }
}

void TestEditPageWidth::tableKeepsRowsBesideTheAxisPanel_data()
{
    addMaximisedSizes();
}

// With the axis panel open over the table the table still shows enough lines to work in: the
// panel gives way, not the table.
void TestEditPageWidth::tableKeepsRowsBesideTheAxisPanel()
{
    QFETCH(QSize, size);
    MainWindow window;
    SubtitleEditPage* page = showProject(&window, size);
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    page->findChild<QAbstractButton*>(QStringLiteral("axisButton"))->click();
    settleWindow(&window);
    QCOMPARE(window.size(), size);
    QVERIFY(page->findChild<QWidget*>(QStringLiteral("axisPage"))->isVisible());
    keepReviewShot(window.grab(), QStringLiteral("axis-panel-table-%1x%2.png")
                                      .arg(size.width())
                                      .arg(size.height()));

    auto* table = page->findChild<SubtitleTableView*>(QStringLiteral("subtitleTable"));
    QVERIFY(table->model()->rowCount() > 0);
    const int shown = table->viewport()->visibleRegion().boundingRect().height();
    const int rows = shown / table->rowHeight(0);
    QVERIFY2(rows >= 8, qPrintable(QStringLiteral("%1 rows in %2 px").arg(rows).arg(shown)));
    // The panel scrolls where it has to, its timeline into view.
    const auto* timeline = page->findChild<QWidget*>(QStringLiteral("axisPage"))
                               ->findChild<QWidget*>(QStringLiteral("axisContainer"));
    const int timelineShown = timeline->visibleRegion().boundingRect().height();
    QVERIFY2(timelineShown >= 100, qPrintable(QString::number(timelineShown)));
}

int main(int argc, char** argv)
{
    // The widths are those of the X server's fonts, as the program meets them; the offscreen
    // platform would measure with another default font.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestEditPageWidth test;
    return QTest::qExec(&test, argc, argv);
}
#include "tst_editpagewidth.moc"
