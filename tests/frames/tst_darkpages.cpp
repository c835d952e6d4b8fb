// Windows with a dark ground keep their texts and arrows readable, with the application's style
// sheets and their own: the listen-and-type window's drop hint, the progress dialog's message,
// the language list, the arrows of the new project dialog's boxes, and the alternate rows of the
// subtitle table and of the edit page's other tables.

#include "Frames/checker/checkerrordialog.h"
#include "Frames/checker/subtitlereversecheckdialog.h"
#include "Frames/edit/subtitleeditpage.h"
#include "Frames/linedialogs/listenrecorddialog.h"
#include "Frames/linedialogs/newprojectdialog.h"
#include "core/common_files.h"
#include "player/bakaplayer.h"
#include "table/subtitletableview.h"
#include "Frames/dubbing/smartdubbing.h"
#include "Frames/timing/listenrecordpage.h"
#include "Frames/timing/manualtimeproofreadwidget.h"
#include "Frames/timing/timeproofreadwrappage.h"
#include "tests/support/contrast.h"
#include "tests/support/reviewshot.h"
#include "tests/support/tablecommandfixture.h"
#include "tests/support/windowwalker.h"
#include "widgets/customprogressdialog.h"
#include "widgets/languagesupportdialog.h"

#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QScrollBar>
#include <QSpinBox>
#include <QStandardItemModel>
#include <QStyle>
#include <QStyleOptionComboBox>
#include <QStyleOptionSpinBox>
#include <QTableView>
#include <QTableWidget>
#include <QtTest>

#include <algorithm>
#include <memory>

namespace {

// Shows real windows, grabs them as images and measures how far text and symbols stand out from
// the ground around them. Text must reach the ratio set here; arrows, icons and other shapes need
// 3.0. initTestCase() gives the whole application its style sheet first, so that it works together
// with the sheets the windows set themselves. The usual path is to make a window, call shown(),
// map a widget's rectangle to window coordinates and read the pixels there. Loops over child
// widgets are followed or backed by a count or a presence check, as they would otherwise pass on
// an empty window.
const double kReadable = 4.5;

// Returns a null image if the window is not exposed in time, so callers check isNull() before they
// read pixels.
QImage shown(QWidget* window)
{
    window->show();
    if (!QTest::qWaitForWindowExposed(window))
        return {};
    // Lets pending layout, polish and paint events run, so the picture shows the finished window.
    QApplication::processEvents();
    return window->grab().toImage();
}

// Any pixel of `area` that stands out from the area's corner clearly enough to be seen.
bool hasInk(const QImage& picture, const QRect& area)
{
    // One pixel in from the corner, which passes over a one-pixel outline. The area must be at
    // least two pixels wide and high and lie inside the picture.
    const QColor ground(picture.pixel(area.topLeft() + QPoint(1, 1)));
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x) {
            // A single pixel is enough. This tells whether something is drawn, not whether its
            // shape is complete.
            if (contrastRatio(QColor(picture.pixel(x, y)), ground) >= 3.0)
                return true;
        }
    }
    return false;
}

// Looks `name` up among the walked windows first, then among the four pages created here. The
// caller owns the new window; an unknown name gives null, which the tests check before use.
QWidget* madeWindow(const QString& name)
{
    for (const WalkedWindow& window : walkedWindows()) {
        if (name == QLatin1String(window.name))
            return window.make();
    }
    if (name == QLatin1String("ListenRecordPage"))
        return new ListenRecordPage;
    if (name == QLatin1String("TimeProofreadWrapPage"))
        return new TimeProofreadWrapPage;
    if (name == QLatin1String("ManualTimeProofreadWidget"))
        return new ManualTimeProofreadWidget;
    if (name == QLatin1String("SmartDubbing"))
        return new SmartDubbing;
    return nullptr;
}

QString contrastMessage(const QWidget* widget, double ratio)
{
    return QStringLiteral("%1 \"%2\": contrast %3")
        .arg(QLatin1String(widget->metaObject()->className()), widget->objectName())
        .arg(ratio);
}

} // namespace

class TestDarkPages : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void listenWindowDropHintReads();
    void progressMessageReads();
    void languageListIsDark();
    void boxesShowTheirArrows_data();
    void boxesShowTheirArrows();
    void scrollBarsAreDark_data();
    void scrollBarsAreDark();
    void boxesThatCannotStepShowArrows_data();
    void boxesThatCannotStepShowArrows();
    void browseButtonsShowTheirFolder_data();
    void browseButtonsShowTheirFolder();
    void alternateRowsRead_data();
    void alternateRowsRead();
    void editPageCaptionsRead_data();
    void editPageCaptionsRead();
    void reverseCheckLinesRead();
};

void TestDarkPages::initTestCase()
{
    // Set before any test creates a window. Sheets that windows set themselves are added to this
    // one and do not replace it.
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
}

void TestDarkPages::cleanupTestCase()
{
    qApp->setStyleSheet(QString());
}

void TestDarkPages::listenWindowDropHintReads()
{
    ListenRecordDialog dialog;
    const QImage picture = shown(&dialog);
    QVERIFY(!picture.isNull());
    QStringList texts;
    for (QLabel* label : dialog.player()->findChildren<QLabel*>()) {
        // Hidden or empty labels have no text in the picture to measure.
        if (!label->isVisible() || label->text().isEmpty())
            continue;
        texts << label->text();
        const double ratio = textContrast(picture, &dialog, label);
        QVERIFY2(ratio >= kReadable, qPrintable(contrastMessage(label, ratio)));
    }
    // The loop alone would pass with no visible label at all, so the hint itself must be among
    // those measured.
    QVERIFY(texts.contains(QStringLiteral("You can drag video here")));
}

void TestDarkPages::progressMessageReads()
{
    CustomProgressDialog dialog(QStringLiteral("Loading, please wait"));
    const QImage picture = shown(&dialog);
    QVERIFY(!picture.isNull());
    auto* label = dialog.findChild<QLabel*>(QStringLiteral("contentLabel"));
    const double ratio = textContrast(picture, &dialog, label);
    QVERIFY2(ratio >= kReadable, qPrintable(contrastMessage(label, ratio)));
}

// The search button's outline rule is made for a dark ground; the grey language cells hold
// light text like the rest of the list.
void TestDarkPages::languageListIsDark()
{
    LanguageSupportDialog dialog{GuideSubLinkType(19)};
    const QImage picture = shown(&dialog);
    QVERIFY(!picture.isNull());
    // Taken near the lower right corner, three pixels in, and used as the dialog's ground for the
    // search button below.
    const QColor ground(picture.pixel(dialog.width() - 3, dialog.height() - 3));
    QVERIFY2(relativeLuminance(ground) < 0.05, qPrintable(ground.name()));

    auto* search = dialog.findChild<QPushButton*>(QStringLiteral("searchButton"));
    // Compares the button's palette colour, not its pixels, with the ground. The window has been
    // shown by now, so the style sheet's colours have been applied.
    const double buttonRatio =
        contrastRatio(search->palette().color(search->foregroundRole()), ground);
    QVERIFY2(buttonRatio >= kReadable, qPrintable(contrastMessage(search, buttonRatio)));

    auto* table = dialog.findChild<QTableView*>(QStringLiteral("tableView"));
    const QColor text = table->palette().color(QPalette::Text);
    const QModelIndex languageCell = table->model()->index(0, 0);
    // The grey comes from the model's background role. A missing brush would give black here, so
    // the exact comparison also proves that the cell has a ground of its own.
    const QColor cellGround = languageCell.data(Qt::BackgroundRole).value<QBrush>().color();
    QCOMPARE(cellGround, QColor(0x63, 0x63, 0x63));
    QVERIFY2(contrastRatio(text, cellGround) >= kReadable, qPrintable(text.name()));
    const QRect accentCell = table->visualRect(table->model()->index(1, 1));
    // visualRect() counts from the viewport, not from the dialog, hence the mapping. The sample is
    // then taken two pixels inside the cell's top right corner to get its ground and not its text.
    const QPoint inTable = table->viewport()->mapTo(&dialog, accentCell.topRight());
    const QColor tableGround(picture.pixel(inTable + QPoint(-2, 2)));
    QVERIFY2(contrastRatio(text, tableGround) >= kReadable, qPrintable(tableGround.name()));
}

// `boxes` is the least number of arrows to be found, not of boxes: a spin box counts twice, for up
// and down, and a combo box once. One spin box and one combo box would already make up the 3 of
// the first row.
void TestDarkPages::boxesShowTheirArrows_data()
{
    QTest::addColumn<QString>("window");
    QTest::addColumn<int>("boxes");
    QTest::newRow("new project") << "NewProjectDialog 1" << 3;
    QTest::newRow("watermark") << "WatermarkDialog" << 4;
    QTest::newRow("watermark removal") << "VideoWatermarkRemovePage" << 4;
}

// Spin and combo boxes keep their arrows on a dark ground, whatever frame their page gives them.
void TestDarkPages::boxesShowTheirArrows()
{
    QFETCH(QString, window);
    QFETCH(int, boxes);
    std::unique_ptr<QWidget> made(madeWindow(window));
    // A name that madeWindow() does not know ends the test here, before the null pointer is used.
    QVERIFY(made);
    QWidget& dialog = *made;
    const QImage picture = shown(&dialog);
    QVERIFY(!picture.isNull());
    int arrows = 0;
    // A disabled box offers no steps, so it may show no arrows.
    for (QSpinBox* spin : dialog.findChildren<QSpinBox*>()) {
        if (!spin->isVisible() || !spin->isEnabled())
            continue;
        // The box's own initStyleOption() is protected, so the fields that affect the layout are
        // copied by hand. They must match the real box, or the style would report the arrow areas
        // in the wrong place.
        QStyleOptionSpinBox option;
        option.initFrom(spin);
        option.subControls = QStyle::SC_All;
        option.frame = spin->hasFrame();
        option.buttonSymbols = spin->buttonSymbols();
        option.stepEnabled = QAbstractSpinBox::StepUpEnabled | QAbstractSpinBox::StepDownEnabled;
        for (QStyle::SubControl part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
            const QRect area = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, part, spin);
            // The style gives the area in the box's own coordinates, while the picture is of the
            // whole dialog.
            QVERIFY2(hasInk(picture, area.translated(spin->mapTo(&dialog, QPoint()))),
                     qPrintable(spin->objectName()));
            ++arrows;
        }
    }
    for (QComboBox* combo : dialog.findChildren<QComboBox*>()) {
        if (!combo->isVisible() || !combo->isEnabled())
            continue;
        QStyleOptionComboBox option;
        option.initFrom(combo);
        option.subControls = QStyle::SC_All;
        option.frame = combo->hasFrame();
        option.editable = combo->isEditable();
        // For a combo box the style reports one area for the arrow, which has to be moved to
        // dialog coordinates in the same way.
        const QRect area = combo->style()->subControlRect(QStyle::CC_ComboBox, &option,
                                                          QStyle::SC_ComboBoxArrow, combo);
        QVERIFY2(hasInk(picture, area.translated(combo->mapTo(&dialog, QPoint()))),
                 qPrintable(combo->objectName()));
        ++arrows;
    }
    // Skipped boxes add nothing to the count, so a window whose boxes are all hidden or disabled
    // fails here and does not pass unmeasured.
    QVERIFY2(arrows >= boxes, qPrintable(QString::number(arrows)));
}

void TestDarkPages::scrollBarsAreDark_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("terms check") << "TermsCheckPage";
    QTest::newRow("video concat") << "VideoConcatDialog";
}

// A scroll bar under a dark table is dark too, its handle lighter than its groove.
void TestDarkPages::scrollBarsAreDark()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> made(madeWindow(window));
    QVERIFY(made);
    const QImage picture = shown(made.get());
    QVERIFY(!picture.isNull());
    int bars = 0;
    for (QScrollBar* bar : made->findChildren<QScrollBar*>()) {
        // Scroll areas keep their bars as hidden children when nothing needs scrolling; those are
        // not in the picture.
        if (!bar->isVisible())
            continue;
        ++bars;
        const QRect area(bar->mapTo(made.get(), QPoint()), bar->size());
        // bottomRight() is the last pixel inside the rectangle, so this samples one pixel further
        // in, at the far end of the bar.
        const QColor groove(picture.pixel(area.bottomRight() - QPoint(1, 1)));
        QVERIFY2(relativeLuminance(groove) < 0.05, qPrintable(bar->objectName() + QLatin1Char(' ') + groove.name()));
    }
    // Without a visible bar the loop would have checked nothing.
    QVERIFY(bars > 0);
}

// The range is 0 to 10: at 10 the box cannot step up, at 0 it cannot step down, and the disabled
// one at 5 can do neither.
void TestDarkPages::boxesThatCannotStepShowArrows_data()
{
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<int>("value");
    QTest::newRow("disabled") << false << 5;
    QTest::newRow("at its top") << true << 10;
    QTest::newRow("at its bottom") << true << 0;
}

// A box that cannot step one way, or at all, still reads as a spin box: both arrows show, dimmed.
void TestDarkPages::boxesThatCannotStepShowArrows()
{
    QFETCH(bool, enabled);
    QFETCH(int, value);
    QWidget page;
    // The rule names QWidget, so it also reaches the spin box inside the page and gives it the
    // same dark ground.
    page.setStyleSheet(QStringLiteral("QWidget { background: #262626; }"));
    auto* spin = new QSpinBox(&page);
    spin->setRange(0, 10);
    spin->setValue(value);
    spin->setEnabled(enabled);
    spin->setGeometry(10, 10, 80, 26);
    const QImage picture = shown(&page);
    QVERIFY(!picture.isNull());
    // The option only serves to find the two arrow areas. What is measured is the box as it
    // painted itself, in its real state, so stepEnabled need not be filled in.
    QStyleOptionSpinBox option;
    option.initFrom(spin);
    option.subControls = QStyle::SC_All;
    option.frame = spin->hasFrame();
    for (QStyle::SubControl part : {QStyle::SC_SpinBoxUp, QStyle::SC_SpinBoxDown}) {
        const QRect area = spin->style()->subControlRect(QStyle::CC_SpinBox, &option, part, spin);
        // The box is a direct child of the page, so its pos() is already in window coordinates.
        // Dimmed arrows still have to reach the 3.0 that hasInk() asks for.
        QVERIFY2(hasInk(picture, area.translated(spin->pos())), part == QStyle::SC_SpinBoxUp ? "up" : "down");
    }
}

void TestDarkPages::browseButtonsShowTheirFolder_data()
{
    QTest::addColumn<QString>("window");
    QTest::newRow("dictation") << "ListenRecordPage";
    QTest::newRow("forced alignment") << "TimeProofreadWrapPage";
    QTest::newRow("manual timing") << "ManualTimeProofreadWidget";
    QTest::newRow("smart dubbing") << "SmartDubbing";
}

// The small browse buttons beside the path boxes draw a folder that stands out from the page.
void TestDarkPages::browseButtonsShowTheirFolder()
{
    QFETCH(QString, window);
    std::unique_ptr<QWidget> page(madeWindow(window));
    QVERIFY(page);
    page->resize(1200, 800);
    const QImage picture = shown(page.get());
    QVERIFY(!picture.isNull());
    // Keeps a picture of the page under the window's name; the test fails if that does not
    // succeed.
    QVERIFY(keepReviewShot(QPixmap::fromImage(picture), window + QStringLiteral("-browse.png")));
    for (const char* name : {"browseVideoButton", "browseSubtitleButton"}) {
        auto* button = page->findChild<QPushButton*>(QLatin1String(name));
        // The null test comes first, so a page without a button of this name fails with that name
        // as the message.
        QVERIFY2(button && button->isVisible(), name);
        const QRect area(button->mapTo(page.get(), QPoint()), button->size());
        // The ground is the page three pixels left of the button, not a pixel of the button, so a
        // button filled with one light colour would count as ink.
        const QColor ground(picture.pixel(area.topLeft() - QPoint(3, 0)));
        int ink = 0;
        for (int y = area.top(); y <= area.bottom(); ++y) {
            for (int x = area.left(); x <= area.right(); ++x)
                ink += contrastRatio(QColor(picture.pixel(x, y)), ground) >= 3.0 ? 1 : 0;
        }
        // At least a fifth of the button must stand out. For a button of 20 by 20 that is 80 of
        // 400 pixels, so a one-pixel frame around it, 76 pixels, would not be enough without a
        // folder inside.
        QVERIFY2(ink >= area.width() * area.height() / 5, qPrintable(QStringLiteral("%1: %2 of %3 pixels")
                                                                      .arg(QLatin1String(name))
                                                                      .arg(ink)
                                                                      .arg(area.width() * area.height())));
    }
}

void TestDarkPages::alternateRowsRead_data()
{
    QTest::addColumn<bool>("subtitleTable");
    QTest::newRow("subtitle table") << true;
    QTest::newRow("edit page table") << false;
}

// Alternating rows with no ground of their own took the palette's light one under light text.
void TestDarkPages::alternateRowsRead()
{
    QFETCH(bool, subtitleTable);
    QWidget window;
    // Set on the parent, so that the table gets its rules by inheritance, under the application's
    // sheet.
    window.setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/subtitle_edit.qss")));
    window.resize(400, 200);
    // Both kinds of table are handled through the base class, and the window owns whichever is
    // made.
    QTableView* table = subtitleTable ? new SubtitleTableView(&window) : new QTableView(&window);
    table->resize(window.size());
    table->setAlternatingRowColors(true);
    // The view does not take ownership of its model. The items put into it belong to the model and
    // go with it.
    QStandardItemModel model(3, 1);
    for (int row = 0; row < 3; ++row)
        model.setItem(row, new QStandardItem(QStringLiteral("line %1").arg(row)));
    table->setModel(&model);
    const QImage picture = shown(&window);
    QVERIFY(!picture.isNull());
    const QColor text = table->palette().color(QPalette::Text);
    // Two rows are enough: row 0 has the normal ground and row 1 the alternate one.
    for (int row = 0; row < 2; ++row) {
        const QRect cell = table->visualRect(model.index(row, 0));
        const QPoint corner = table->viewport()->mapTo(&window, cell.topRight());
        // Two pixels inside the top right corner, away from the short text at the left, so the
        // sample is the row's ground.
        const QColor ground(picture.pixel(corner + QPoint(-2, 2)));
        QVERIFY2(contrastRatio(text, ground) >= kReadable,
                 qPrintable(QStringLiteral("row %1: %2 on %3").arg(row).arg(text.name(), ground.name())));
    }
}

// Object names of the captions. They are looked up as plain QWidget, so a row may name any class
// of widget.
void TestDarkPages::editPageCaptionsRead_data()
{
    QTest::addColumn<QString>("name");
    QTest::newRow("upper edit box title") << "upDialogTitle";
    QTest::newRow("lower edit box title") << "downDialogTitle";
    QTest::newRow("selection translate") << "selTextTransCheck";
}

// Captions with no colour of their own took the palette's dark text onto the page's dark ground.
void TestDarkPages::editPageCaptionsRead()
{
    QFETCH(QString, name);
    SubtitleEditPage page;
    page.resize(1600, 900);
    const QImage picture = shown(&page);
    QVERIFY(!picture.isNull());
    auto* caption = page.findChild<QWidget*>(name);
    // A caption that is missing or hidden fails here, since there would be no text in the picture
    // to measure.
    QVERIFY(caption && caption->isVisible());
    const double ratio = textContrast(picture, &page, caption);
    QVERIFY2(ratio >= kReadable, qPrintable(contrastMessage(caption, ratio)));
}

// The lines the reverse check lists are there to be read, not greyed out like a disabled list.
void TestDarkPages::reverseCheckLinesRead()
{
    TableTesting::Table table;
    GlobalSettings::instance()->translationProperty = TranslationProperty{0, 16, true, false};
    table.load({TableTesting::line(0, 900, QStringLiteral("你好"), QStringLiteral("Hello"))});
    // The checker opens it, over its own sheet.
    CheckErrorDialog checker(nullptr, nullptr);
    // Given the checker as parent, the dialog inherits its style sheet. It is declared after the
    // checker and so destroyed first, which keeps the parent from deleting an object on the stack.
    SubtitleReverseCheckDialog dialog(&table.model, &checker);
    const QImage picture = shown(&dialog);
    QVERIFY(!picture.isNull());
    auto* view = dialog.findChild<QTableWidget*>(QStringLiteral("subtitleTable"));
    // One line was loaded and it must be listed, or item(0, 3) below would be null.
    QCOMPARE(view->rowCount(), 1);
    const QRect cell = view->visualItemRect(view->item(0, 3));
    const QRect area(view->viewport()->mapTo(&dialog, cell.topLeft()), cell.size());
    // The ground is worked out from the whole cell, not from one corner, so a border or a grid
    // line does not decide it.
    const QColor ground = mostShown(picture, area);
    // The strongest contrast in the cell stands for the text colour. Smoothed glyph edges blend
    // into the ground and would pull an average down, while the core of a stroke shows the full
    // colour.
    double ink = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
        for (int x = area.left(); x <= area.right(); ++x)
            ink = std::max(ink, contrastRatio(QColor(picture.pixel(x, y)), ground));
    }
    QVERIFY2(ink >= kReadable, qPrintable(QStringLiteral("%1 on %2").arg(ink).arg(ground.name())));
}

int main(int argc, char** argv)
{
    // The player in the listen-and-type window needs the X server that xvfb-run provides.
    if (qEnvironmentVariableIsSet("DISPLAY"))
        qputenv("QT_QPA_PLATFORM", "xcb");
    // Qt reads QT_QPA_PLATFORM while the application object is being built, so the variable has to
    // be set before this line. Without DISPLAY the platform stays as the environment gives it.
    QApplication app(argc, argv);
    TestDarkPages test;
    return QTest::qExec(&test, argc, argv);
}

#include "tst_darkpages.moc"
