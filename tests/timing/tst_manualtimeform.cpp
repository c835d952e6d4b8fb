// The manual timing page's form as it is built offscreen: every object with its class, text,
// tool tip and size, and what the page sets up after the form.

#include "../support/manualtimetesting.h"
#include "table/subtitletablemodel.h"
#include "table/subtitletableview.h"
#include "timeline/axiscontainer.h"
#include "timeline/axispanelwave.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QLabel>
#include <QPushButton>
#include <QSplitter>
#include <QtTest>

// Compares the widgets of a freshly built page, found by object name, with tables of expected
// properties and start states. One page is built in initTestCase(), shared by the tests and
// deleted in cleanupTestCase(); it is not shown and no project is opened on it. Qt Test runs the
// slots in the order they are declared, and the layout round trip, which resizes the shared page
// and moves its splitter, comes last, so the tests before it see the page as it was built.
class TestManualTimeForm : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void cleanupTestCase();
    void formObjects_data();
    void formObjects();
    void afterSetup_data();
    void afterSetup();
    void shownColumns();
    void generateFrameAndPanel();
    void layoutStateRoundTrip();

private:
    ManualTimeProofreadWidget* m_page = nullptr;
};

void TestManualTimeForm::initTestCase()
{
    initManualTimeTests();
    m_page = new ManualTimeProofreadWidget;
}

void TestManualTimeForm::cleanupTestCase()
{
    delete m_page;
}

void TestManualTimeForm::formObjects_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("className");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("toolTip");
    QTest::addColumn<QSize>("fixedSize"); // empty: not fixed

    // The defaults carry meaning: an empty text or tool tip is compared as such, so a button
    // gaining one fails, while the default QSize is invalid and skips the size check.
    const auto row = [](const char* name, const char* cls, const QString& text = {},
                        const QString& tip = {}, QSize size = {}) {
        QTest::newRow(name) << QString::fromLatin1(name) << QString::fromLatin1(cls) << text << tip
                            << size;
    };
    // The class is compared by exact name, so replacing one of these by a subclass with its own
    // Q_OBJECT fails its row.
    for (const char* frame : {"rootFrame", "bodyFrame", "leftFrame", "rightFrame", "leftBottomFrame",
                              "frame_7", "axisToolFrame", "axisFrame", "frame_8"})
        row(frame, "QFrame");
    row("mainSplitter", "QSplitter");
    row("leftSplitter", "QSplitter");
    row("playerWrapWidget", "VideoPlayerWrapWidget");
    row("scrollArea", "QScrollArea");
    row("shortcutWidget", "DisplayShortcut");
    row("videoPathLabel", "ClickableLabel", "video");
    row("subtitlePathLabel", "ClickableLabel", "subtitle");
    row("videoPathEdit", "QLineEdit");
    row("subtitlePathEdit", "QLineEdit");
    row("browseVideoButton", "QPushButton", {}, {}, QSize(28, 26));
    row("browseSubtitleButton", "QPushButton", {}, {}, QSize(28, 26));
    const QList<QPair<const char*, QString>> fileBar = {{"saveButton", "Save"},
                                                        {"exportButton", "Export"},
                                                        {"editSubtitleButton", "Translation"},
                                                        {"setShortcutButton", "Set shortcut"},
                                                        {"closeButton", "Close"}};
    for (const auto& button : fileBar)
        row(button.first, "QPushButton", button.second, {}, QSize(90, 28));
    // Name and tool tip. These buttons are expected to have no text, which leaves the tool tip as
    // their wording.
    const QList<QPair<const char*, QString>> tools = {
        {"axisPrevDialogButton", "Previous dialog"},
        {"axisNextDialogButton", "Next dialog"},
        {"playRangeButton", "Play range"},
        {"stopPlayRangeButton", "Stop play range"},
        {"playBeforeLeftBarButton", "Play front 500ms"},
        {"playAfterRightBarButton", "Play back 500ms"},
        {"playAfterLeftBarButton", "Play head 500ms"},
        {"playBeforeRightBarButton", "Play tail 500ms"},
        {"playFromLeftBarToEndButton", "Play from range"},
        {"advanceLeftBarButton", "Advance range left"},
        {"delayRightBarButton", "Delay range right"},
        {"locateAxisFlagButton", "Locate axis flag"},
        {"submitCurDlgBlockButton", "Submit modification"},
        {"addDialogForSelectedWaves", "Add dialog for waves"},
        {"switchWavesOrSpectrumButton", "Spectrum mode"},
        {"absorbButton", "Absorb switch"},
        {"hideDialogSettingButton", "Hide long duration dialogs"},
        {"clearOverlapButton", "Eliminate subtitle overlap"},
        {"splitModeButton", "Split subtitle"},
        {"axisAlignAfterButton", "drag align after"},
        {"enlargeButton", "Axis enlarge"},
        {"narrowButton", "Axis narrow"}};
    for (const auto& tool : tools)
        row(tool.first, "QPushButton", {}, tool.second, QSize(30, 30));
    // The text is there although the label starts hidden; its state is checked by afterSetup().
    row("wavesLabel", "QLabel", "Generating waves...");
    row("labelTimeCode", "QLabel");
    row("axisContainer", "AxisContainer");
    row("axisHScaleSlider", "QSlider", {}, "Axis horizontal scale");
    row("axisVScaleSlider", "QSlider", {}, "Axis vertical scale");
    row("subtitleTable", "SubtitleTableView");
}

void TestManualTimeForm::formObjects()
{
    QFETCH(QString, name);
    QFETCH(QString, className);
    QFETCH(QString, text);
    QFETCH(QString, toolTip);
    QFETCH(QSize, fixedSize);
    auto* widget = m_page->findChild<QWidget*>(name);
    QVERIFY2(widget, qPrintable(name));
    QCOMPARE(QString::fromLatin1(widget->metaObject()->className()), className);
    // Text is compared for buttons and labels alone. For line edits, sliders, frames and other
    // classes the text column is ignored, so an expected text given there would check nothing.
    if (auto* button = qobject_cast<QAbstractButton*>(widget))
        QCOMPARE(button->text(), text);
    else if (auto* label = qobject_cast<QLabel*>(widget))
        QCOMPARE(label->text(), text);
    QCOMPARE(widget->toolTip(), toolTip);
    // A fixed size is one whose minimum and maximum are the same; checking just one of them would
    // let the widget grow or shrink.
    if (fixedSize.isValid()) {
        QCOMPARE(widget->minimumSize(), fixedSize);
        QCOMPARE(widget->maximumSize(), fixedSize);
    }
}

void TestManualTimeForm::afterSetup_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("hidden");
    QTest::addColumn<bool>("enabled");

    // Hidden but enabled: showing these later is enough to make them usable.
    for (const char* name : {"locateAxisFlagButton", "submitCurDlgBlockButton",
                             "addDialogForSelectedWaves", "hideDialogSettingButton", "wavesLabel",
                             "axisHScaleSlider", "axisVScaleSlider"})
        QTest::newRow(name) << QString::fromLatin1(name) << true << true;
    // No project has been opened on this page, so the buttons that act on one start disabled.
    for (const char* name : {"saveButton", "exportButton", "editSubtitleButton", "closeButton"})
        QTest::newRow(name) << QString::fromLatin1(name) << false << false;
    for (const char* name : {"setShortcutButton", "browseVideoButton", "playRangeButton"})
        QTest::newRow(name) << QString::fromLatin1(name) << false << true;
}

void TestManualTimeForm::afterSetup()
{
    QFETCH(QString, name);
    QFETCH(bool, hidden);
    QFETCH(bool, enabled);
    auto* widget = m_page->findChild<QWidget*>(name);
    QVERIFY(widget);
    // isHidden() reports an explicit hide. isVisible() would be false for every widget here,
    // because the page itself is not shown.
    QCOMPARE(widget->isHidden(), hidden);
    QCOMPARE(widget->isEnabled(), enabled);
}

void TestManualTimeForm::shownColumns()
{
    auto* table = m_page->findChild<SubtitleTableView*>("subtitleTable");
    using Model = SubtitleTableModel;
    const QList<int> shown{Model::IndexColumn,     Model::FromColumn,      Model::ToColumn,
                           Model::DialogColumn,    Model::CharCountColumn, Model::WordSpeedColumn,
                           Model::DurationColumn};
    // Walks every column of the model, so a column added later has to be hidden or listed above.
    for (int column = 0; column < table->model()->columnCount(); ++column)
        QCOMPARE(!table->isColumnHidden(column), shown.contains(column));
}

void TestManualTimeForm::generateFrameAndPanel()
{
    QCOMPARE(m_page->findChild<QFrame*>("axisFrame")->maximumHeight(), 250);
    QCOMPARE(m_page->findChild<QFrame*>("axisFrame")->minimumHeight(), 250);
    QVERIFY(m_page->findChild<QPushButton*>("absorbButton")->isChecked());
    auto* container = m_page->findChild<AxisContainer*>("axisContainer");
    // The cast gives null for a panel of another class, which the check below turns into a
    // failure.
    auto* panel = qobject_cast<AxisPanelWave*>(container->axisPanel());
    QVERIFY(panel);
    QCOMPARE(panel->objectName(), QStringLiteral("panel"));
    auto* generate = m_page->findChild<QPushButton*>("generateWavesButton");
    QVERIFY(generate);
    QCOMPARE(generate->text(), QStringLiteral("Generate waves"));
    QCOMPARE(generate->minimumSize(), QSize(100, 30));
    QCOMPARE(generate->maximumSize(), QSize(100, 30));
    QWidget* frame = generate->parentWidget();
    QCOMPARE(frame->minimumSize(), QSize(250, 30));
    // One widget lies between the frame and the container, so the frame's grandparent is compared;
    // a change in the nesting breaks this line.
    QCOMPARE(frame->parentWidget()->parentWidget(), container);
    QVERIFY(frame->findChild<QComboBox*>());
}

void TestManualTimeForm::layoutStateRoundTrip()
{
    auto* splitter = m_page->findChild<QSplitter*>("mainSplitter");
    // Both pages get the same size, since a splitter fits its sizes to the width it has: 300 and
    // 1100 fill the 1400 here. Restoring at another width could give other sizes.
    m_page->resize(1400, 800);
    splitter->setSizes({300, 1100});
    const QByteArray state = m_page->saveLayoutState();
    ManualTimeProofreadWidget other;
    other.resize(1400, 800);
    other.restoreLayoutState(state);
    // The saved states are compared rather than the numbers 300 and 1100, because handle width and
    // minimum sizes may shift what the splitter really uses.
    QCOMPARE(other.findChild<QSplitter*>("mainSplitter")->saveState(), splitter->saveState());
}

QTEST_MAIN(TestManualTimeForm)
#include "tst_manualtimeform.moc"
