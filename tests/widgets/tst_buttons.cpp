// The colour button, the help button and the ribbon's button group.

#include "widgets/common_dialogs.h"
#include "widgets/colorbutton.h"
#include "widgets/questionbutton.h"
#include "widgets/ribbonbuttongroup.h"

#include <QApplication>
#include <QColorDialog>
#include <QFrame>
#include <QLabel>
#include <QSignalSpy>
#include <QTest>
#include <QToolButton>
#include <QToolTip>

#include <functional>

namespace {

// Answers the colour dialog through the dialog seam, without a modal loop.
void answerColorDialog(const std::function<void(QColorDialog*)>& answer)
{
    // The handler runs in place of the dialog's modal loop and keeps its own copy of the answer,
    // since it outlives this call. accept() or reject() inside the answer sets the result returned
    // here. It stays installed until a test resets it.
    Common::setDialogHandler([answer](QDialog* dialog) {
        if (auto* colors = qobject_cast<QColorDialog*>(dialog))
            answer(colors);
        return dialog->result();
    });
}

} // namespace

// Covers three small widgets, each by what a user or caller can observe: signals and grabbed
// pixels for the colour button, the tooltip for the help button, and the child widgets with their
// layout for the ribbon group. Colour picking is answered through the dialog handler, so no test
// waits for input.
class TestButtons : public QObject {
    Q_OBJECT

private slots:
    void colorButtonStartsBlack();
    void colorButtonReportsChangesOnly();
    void colorButtonPaintsItsColour_data();
    void colorButtonPaintsItsColour();
    void colorButtonPicksOnClick_data();
    void colorButtonPicksOnClick();
    void colorButtonWithoutPickingOpensNothing();
    void questionButtonShowsItsTip();
    void questionButtonWithoutTipShowsNothing();
    void ribbonGroupBuildsItsButtons();
};

void TestButtons::colorButtonStartsBlack()
{
    ColorButton button;
    QCOMPARE(button.color(), QColor(0, 0, 0, 255));
}

void TestButtons::colorButtonReportsChangesOnly()
{
    ColorButton button;
    QSignalSpy changed(&button, &ColorButton::colorChanged);

    // A new button is already opaque black, so setting black is no change and must stay silent.
    button.setColor(QColor(0, 0, 0));
    QCOMPARE(changed.count(), 0);

    button.setColor(QColor(0x55, 0xff, 0xff));
    QCOMPARE(changed.count(), 1);
    // The signal carries the old colour first, then the new one.
    QCOMPARE(changed.at(0).at(0).value<QColor>(), QColor(0, 0, 0));
    QCOMPARE(changed.at(0).at(1).value<QColor>(), QColor(0x55, 0xff, 0xff));
    QCOMPARE(button.color(), QColor(0x55, 0xff, 0xff));

    // Just the alpha differs here, which still counts as a change.
    button.setColor(QColor(0x55, 0xff, 0xff, 128));
    QCOMPARE(changed.count(), 2);
}

void TestButtons::colorButtonPaintsItsColour_data()
{
    QTest::addColumn<QSize>("size");
    QTest::newRow("40x24") << QSize(40, 24);
    // The colour is painted inside a border of 3 pixels on each side, so 6 by 6 leaves nothing for
    // it. This row and the next just have to get through painting.
    QTest::newRow("6x6, no room for the swatch") << QSize(6, 6);
    QTest::newRow("zero") << QSize(0, 0);
}

void TestButtons::colorButtonPaintsItsColour()
{
    QFETCH(QSize, size);
    QWidget window;
    // A child widget keeps the size it is given, while the window system may enlarge a small
    // top-level window.
    auto* button = new ColorButton(&window, false);
    button->setColor(QColor(0xff, 0x80, 0x00));
    button->setGeometry(QRect(QPoint(0, 0), size));
    window.show();

    const QImage drawn = button->grab().toImage();

    if (size.width() > 6 && size.height() > 6) {
        // At 40 by 24 the checked corners of the swatch are (3, 3) and (36, 20); (1, 1) lies in
        // the border.
        QCOMPARE(drawn.pixelColor(3, 3), QColor(0xff, 0x80, 0x00));
        QCOMPARE(drawn.pixelColor(size.width() - 4, size.height() - 4), QColor(0xff, 0x80, 0x00));
        QVERIFY(drawn.pixelColor(1, 1) != QColor(0xff, 0x80, 0x00));
    }
}

void TestButtons::colorButtonPicksOnClick_data()
{
    QTest::addColumn<bool>("accept");
    QTest::addColumn<QColor>("expected");
    QTest::newRow("chosen") << true << QColor(10, 20, 30, 40);
    QTest::newRow("cancelled") << false << QColor(0, 0, 0);
}

void TestButtons::colorButtonPicksOnClick()
{
    QFETCH(bool, accept);
    QFETCH(QColor, expected);
    ColorButton button;
    button.show();
    QSignalSpy changed(&button, &ColorButton::colorChanged);
    bool alphaOffered = false;
    // Runs during the mouse click below. The captured flag also proves that a colour dialog came
    // up at all, since it starts as false.
    answerColorDialog([&](QColorDialog* dialog) {
        alphaOffered = dialog->testOption(QColorDialog::ShowAlphaChannel);
        QCOMPARE(dialog->currentColor(), QColor(0, 0, 0));
        // Set in both rows, so the cancelled one shows that a picked colour is thrown away on
        // reject.
        dialog->setCurrentColor(QColor(10, 20, 30, 40));
        accept ? dialog->accept() : dialog->reject();
    });

    QTest::mouseClick(&button, Qt::LeftButton);
    // The handler refers to local variables of this function and must be removed before they go
    // out of scope.
    Common::setDialogHandler({});

    QVERIFY(alphaOffered);
    QCOMPARE(button.color(), expected);
    QCOMPARE(changed.count(), accept ? 1 : 0);
}

void TestButtons::colorButtonWithoutPickingOpensNothing()
{
    // The second argument turns picking off. The click is still reported, so the owner can react
    // in its own way.
    ColorButton button(nullptr, false);
    button.show();
    QSignalSpy clicked(&button, &QPushButton::clicked);
    QTest::mouseClick(&button, Qt::LeftButton);
    QCOMPARE(clicked.count(), 1);
    QVERIFY(!QApplication::activeModalWidget());
}

void TestButtons::questionButtonShowsItsTip()
{
    QuestionButton button;
    button.resize(20, 20);
    button.show();
    QVERIFY(button.styleSheet().contains(QStringLiteral("QuestionButton")));
    button.setTip(QStringLiteral("Lines shorter than this are merged."));
    // The tip stays for 300 ms, and the checks follow the click at once, before it can expire.
    button.setDisplayTime(300);
    QCOMPARE(button.tip(), QStringLiteral("Lines shorter than this are merged."));

    QTest::mouseClick(&button, Qt::LeftButton);

    QVERIFY(QToolTip::isVisible());
    QCOMPARE(QToolTip::text(), QStringLiteral("Lines shorter than this are merged."));
}

void TestButtons::questionButtonWithoutTipShowsNothing()
{
    QuestionButton button;
    button.show();
    QTest::mouseClick(&button, Qt::LeftButton);
    // Leaves time for a tip that would come up with a delay.
    QTest::qWait(50);
    QVERIFY(!QToolTip::isVisible());
}

void TestButtons::ribbonGroupBuildsItsButtons()
{
    RibbonButtonGroup group(nullptr, QStringLiteral("Timing"));
    QPixmap picture(24, 20);
    picture.fill(Qt::green);

    QToolButton* button = group.addButton(QStringLiteral("Offset"), picture);
    group.addSeparator();
    // An empty picture still gives a button, as the count of 2 below confirms.
    group.addButton(QStringLiteral("Snap"), QPixmap());
    // Showing the group makes its layout place the children; the positions compared below depend
    // on that.
    group.show();

    QCOMPARE(button->parentWidget(), &group);
    QCOMPARE(button->text(), QStringLiteral("Offset"));
    QCOMPARE(button->height(), 48);
    // The icon takes the size of the picture handed in, 24 by 20, and is not scaled to a fixed
    // one.
    QCOMPARE(button->iconSize(), QSize(24, 20));
    QCOMPARE(button->toolButtonStyle(), Qt::ToolButtonTextUnderIcon);
    QCOMPARE(button->sizePolicy().horizontalPolicy(), QSizePolicy::Maximum);
    QCOMPARE(button->focusPolicy(), Qt::StrongFocus);
    auto* separator = group.findChild<QFrame*>(QStringLiteral("_ribbon_splitter"));
    QVERIFY(separator);
    QCOMPARE(separator->width(), 1);
    QVERIFY(separator->x() > button->x());
    QCOMPARE(group.findChildren<QToolButton*>().size(), 2);

    auto* title = group.findChild<QLabel*>();
    QVERIFY(title);
    QCOMPARE(title->text(), QStringLiteral("Timing"));
    // The title label is hidden but keeps its text up to date, so setTitle has to reach it even
    // while nothing is shown.
    QVERIFY(title->isHidden());
    group.setTitle(QStringLiteral("Lines"));
    QCOMPARE(title->text(), QStringLiteral("Lines"));
}

QTEST_MAIN(TestButtons)
#include "tst_buttons.moc"
