// The line editor's window: form, opening and browsing rows, frame requests, playback, the
// slider, the panels, the editors and the style dialog.
#include "asseditortesting.h"

#include "Frames/asseditor/assshowdialog.h"
#include "Frames/asseditor/customassstyleexttextedit.h"
#include "ass/assstyleeditdialog.h"
#include "ass/glwidget.h"
#include "widgets/common_dialogs.h"
#include "widgets/dialogtextedit.h"
#include "widgets/subtitletimeedit.h"

#include <QAbstractButton>
#include <QApplication>
#include <QClipboard>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QFrame>
#include <QLabel>
#include <QMimeData>
#include <QSlider>
#include <QSpinBox>
#include <QStackedWidget>
#include <QTextBlock>
#include <QtTest>

using namespace asseditortesting;

// Drives a real line editor window through its child widgets, public calls and signals, and checks
// what it shows and what it asks of the page around it. Tests that need subtitle lines build an
// EditorFixture, act on widgets found by object name, then read back the widgets, the working
// line, the model or a signal spy. Frame requests are merged and delivered later, so several tests
// wait for earlier ones to drain before they start counting. Each _data slot feeds its namesake
// one table row at a time.
class TestAssShowDialog : public QObject {
    Q_OBJECT
private slots:
    void init();
    void cleanup();
    void formDefaults_data();
    void formDefaults();
    void fourSectionsCollapsedAtStart();
    void openingSeeksBeforeItsScreenshotRequest();
    void burstGivesOneRequestWithTheLastFlags();
    void outOfRangeRowsOnlyStopPlayback();
    void browsingToastsAtBothEnds();
    void lineDataUpdates_data();
    void lineDataUpdates();
    void playbackStopsPastTheEnd();
    void hidingStopsPlayback();
    void sliderJumpsToTheClick();
    void wheelRatioHidesAndShowsThePanels();
    void enterLeavesALineBreakTag();
    void formattedPasteArrivesAsPlainText();
    void fileStyleEdit_data();
    void fileStyleEdit();
    void editorVisibility();
    void sliderBurstGivesOneRender();
};

void TestAssShowDialog::init()
{
    setLanguages(16, true);
}

void TestAssShowDialog::cleanup()
{
    // The handler set in fileStyleEdit captures that test's locals by reference. It has to be
    // dropped after the test, or a dialog opened later would call into variables that are gone.
    Common::setDialogHandler({});
}

void TestAssShowDialog::formDefaults_data()
{
    QTest::addColumn<QString>("object");
    QTest::addColumn<QString>("property");
    QTest::addColumn<QVariant>("value");

    // Names each row after its object and property, such as "crossButton.checked", so a failure
    // tells which default moved. The value travels as a QVariant because the table mixes strings,
    // integers, doubles and booleans.
    const auto row = [](const char* object, const char* property, const QVariant& value) {
        QTest::newRow(qPrintable(QStringLiteral("%1.%2").arg(object, property)))
            << object << property << value;
    };
    row("AssShowDialog", "windowTitle", "AssShowDialog");
    row("AssShowDialog", "minimumHeight", 720);
    row("crossButton", "checked", true);
    row("crossButton", "toolTip", "double click to locate");
    row("dragButton", "toolTip", "drag rect to locate");
    row("rotatezButton", "toolTip", "rotate by z axis");
    row("rotatexyButton", "toolTip", "rotate by xy panel");
    row("scaleButton", "toolTip", "scale x and y axis");
    row("moveButton", "toolTip", "move from (x1, y1) to position (x2, y2)");
    row("subTrackButton", "toolTip",
        "Track subtitles. Please make the timeline frame to frame before tracking");
    row("playPauseAssButton", "checkable", true);
    row("playPauseAssButton", "toolTip", "Play/Pause");
    row("prevButton", "toolTip", "Prev Dialog");
    row("nextButton", "toolTip", "Next Dialog");
    row("screenShotButton", "toolTip", "ScreenShot As Background");
    row("startTimeEdit", "readOnly", true);
    row("endTimeEdit", "readOnly", true);
    row("curTimeEdit", "readOnly", true);
    row("frame_11", "minimumWidth", 593);
    row("frame_11", "minimumHeight", 419);
    row("txtOptionsPushButton", "checked", true);
    row("txtOptionsPushButton", "text", "Text options");
    row("assAttributeButtonGroupStack", "currentIndex", 0);
    row("addRubyPushButton", "enabled", false);
    row("fscxSpin", "minimum", 1.0);
    row("fscxSpin", "maximum", 1000.0);
    row("fscxSpin", "decimals", 1);
    row("fscySpin", "suffix", " %");
    row("frzSpin", "minimum", -1000.0);
    row("frzSpin", "suffix", "°");
    row("fontSizeSpin", "maximum", 1000.0);
    row("fontSpacingSpin", "minimum", -99);
    row("marginLSpinBox", "maximum", 4096);
    row("marginVSpinBox", "value", 10);
    row("layerSpinBox", "maximum", 100000);
    row("layerSpinBox", "value", 0);
    row("bordSpinBox", "value", 2);
    row("shadSpinBox", "value", 2);
    row("blurSpinBox", "value", 0);
    row("bordSpinBox", "maximum", 99);
    row("boldButton", "toolTip", "bold font");
    row("strikeoutButton", "toolTip", "strikeout font");
    row("primaryButton", "toolTip", "PrimaryColour");
    row("fourColorButton", "toolTip", "BackColour");
    row("lockScaleButton", "toolTip", "Lock font scaling");
    row("effectEdit", "placeholderText", " You can enter the special effect code of ass here  ");
    row("verticalCheckBox", "text", "Vertical text");
    row("splitter", "handleWidth", 1);
    row("splitter", "childrenCollapsible", false);
}

void TestAssShowDialog::formDefaults()
{
    QFETCH(QString, object);
    QFETCH(QString, property);
    QFETCH(QVariant, value);
    AssShowDialog editor;
    // findChild searches descendants and leaves out the object it is called on, so the rows about
    // the window itself are matched by its object name first. A renamed widget gives null and
    // stops at the check below.
    QObject* found = object == editor.objectName() ? &editor : editor.findChild<QObject*>(object);
    QVERIFY(found);
    // The lookup goes through the property system, so a property name that does not exist gives an
    // invalid QVariant and the comparison fails.
    QCOMPARE(found->property(qPrintable(property)), value);
}

void TestAssShowDialog::fourSectionsCollapsedAtStart()
{
    AssShowDialog editor;
    // The other five pages in the loop must start open. The window is not shown in this test, so
    // isVisible() would be false for all of them; isHidden() reports the explicit hiding of a page
    // even then.
    const QStringList collapsed{"posPage", "alignmentPage", "effectPage", "layerPage"};
    for (const char* page : {"posPage", "useStylePage", "textStylePage", "marginPage",
                             "borderPage", "shadowPage", "alignmentPage", "effectPage",
                             "layerPage"})
        QCOMPARE(editor.findChild<QWidget*>(page)->isHidden(), collapsed.contains(page));
    // The title toggles its section.
    QTest::mouseClick(editor.findChild<QLabel*>("posTitle"), Qt::LeftButton);
    // One click opens a section that started collapsed, and below one click collapses a section
    // that started open, so both directions of the toggle are covered.
    QVERIFY(!editor.findChild<QWidget*>("posPage")->isHidden());
    QTest::mouseClick(editor.findChild<QLabel*>("marginTitle"), Qt::LeftButton);
    QVERIFY(editor.findChild<QWidget*>("marginPage")->isHidden());
    auto* modes = editor.findChild<QComboBox*>("renderModeCombo");
    QCOMPARE(modes->count(), 2);
    QCOMPARE(modes->itemText(1), QStringLiteral("Avisynth"));
    QCOMPARE(modes->itemData(1).toInt(), int(CsriWrapper::VsFilterMod));
}

void TestAssShowDialog::openingSeeksBeforeItsScreenshotRequest()
{
    EditorFixture fixture({line(0, 900, "a", "b"), line(1000, 2500, "c", "d")});
    fixture.editor->show();
    QTRY_VERIFY(!fixture.editor->frameRequests().isEmpty());
    // Showing the window asks for a frame by itself. The wait lets anything still pending go out
    // before the recorders are connected, so the list holds only what opening row 1 causes.
    QTest::qWait(150);
    QStringList events;
    // Both signals write into one list, which keeps their relative order; two separate spies would
    // lose it. The slot also asks for a frame without a screenshot, and that request competes with
    // the editor's own.
    QObject::connect(fixture.editor.get(), &AssShowDialog::trySeek, fixture.editor.get(),
                     [&](int t) {
                         events << QStringLiteral("seek %1").arg(t);
                         // What the page does on a seek.
                         fixture.editor->requestFrameLater(true, false);
                     });
    QObject::connect(fixture.editor.get(), &AssShowDialog::requestFrame, fixture.editor.get(),
                     [&](CsriWrapper::RenderMode, int t, QSize, bool refresh, bool screenShot) {
                         events << QStringLiteral("frame %1 %2 %3").arg(t).arg(refresh).arg(screenShot);
                     });
    fixture.editor->setCurrentRow(1);
    QCOMPARE(fixture.child<DialogTextEdit>("textEditUp")->toPlainText(), QStringLiteral("c"));
    QCOMPARE(fixture.child<SubtitleTimeEdit>("startTimeEdit")->value(), 1000);
    QCOMPARE(fixture.child<QSlider>("horizontalSlider")->maximum(), 2500);
    // Two events are expected although frames are asked for more than once, because the requests
    // merge. The extra wait then gives a late third event time to appear before the lists are
    // compared.
    QTRY_COMPARE(events.size(), 2);
    QTest::qWait(150);
    // The final 1 is the screenshot flag. The slot above asked with that flag off and the last
    // flags win, so a 1 here means the editor's own request came after the seek. With the order
    // reversed the text would end in "1 0".
    QCOMPARE(events, (QStringList{"seek 1000", "frame 1000 1 1"}));
}

void TestAssShowDialog::burstGivesOneRequestWithTheLastFlags()
{
    EditorFixture fixture({line(0, 900, "a", "b")});
    QTest::qWait(150);
    QSignalSpy frames(fixture.editor.get(), &AssShowDialog::requestFrame);
    // Three calls with different flags: the last pair is (false, true), so neither the first pair
    // nor an OR of all three, which would give (true, true), can pass the checks at the end.
    fixture.editor->requestFrameLater(true, true);
    fixture.editor->requestFrameLater(true, false);
    fixture.editor->requestFrameLater(false, true);
    // Nothing may be emitted inside the calls themselves. The request goes out once control is
    // back in the event loop, which is what allows a burst to merge.
    QCOMPARE(frames.count(), 0);
    QTRY_COMPARE(frames.count(), 1);
    QTest::qWait(150);
    QCOMPARE(frames.count(), 1);
    // Arguments 3 and 4 of requestFrame are the refresh and screenshot flags, after the render
    // mode, the time and the size.
    QCOMPARE(frames.at(0).at(3).toBool(), false);
    QCOMPARE(frames.at(0).at(4).toBool(), true);
}

void TestAssShowDialog::outOfRangeRowsOnlyStopPlayback()
{
    EditorFixture fixture({line(0, 900, "a", "b"), line(1000, 2000, "c", "d")});
    fixture.open(1);
    QSignalSpy seeks(fixture.editor.get(), &AssShowDialog::trySeek);
    // With two lines the valid rows are 0 and 1, so this tries one below, one past the end and one
    // far beyond. Row 1 must stay current and no seek may go out.
    for (int row : {-1, 2, 50000})
        fixture.editor->setCurrentRow(row);
    QCOMPARE(fixture.editor->currentRow(), 1);
    QCOMPARE(seeks.count(), 0);
    // The model emptied while a row is shown: edits only ask for a frame.
    fixture.model.load(document({}));
    // The editor still remembers row 1, which the emptied model no longer has. Changing the border
    // and layer boxes must therefore not emit modifyCurrentRow for it.
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    fixture.child<QSpinBox>("bordSpinBox")->setValue(7);
    fixture.child<QSpinBox>("layerSpinBox")->setValue(3);
    QCOMPARE(rows.count(), 0);
}

static QStringList toastTexts(QWidget* window)
{
    QStringList texts;
    // findChildren also descends into child windows, so the labels of the editor's own panels turn
    // up here too. They are sorted out because their parent is either the editor or a plain widget
    // that is not a window.
    for (QLabel* label : window->findChildren<QLabel*>())
        // A toast is a window of its own over the editor.
        if (label->parentWidget() != window && label->parentWidget()->isWindow())
            texts << label->text();
    return texts;
}

void TestAssShowDialog::browsingToastsAtBothEnds()
{
    EditorFixture fixture({line(0, 900, "a", "b"), line(1000, 2000, "c", "d")});
    fixture.open(0);
    fixture.child<QAbstractButton>("prevButton")->click();
    QCOMPARE(fixture.editor->currentRow(), 0);
    QCOMPARE(toastTexts(fixture.editor.get()), QStringList{"Current is the first dialog."});
    fixture.child<QAbstractButton>("nextButton")->click();
    QCOMPARE(fixture.editor->currentRow(), 1);
    fixture.child<QAbstractButton>("nextButton")->click();
    QCOMPARE(fixture.editor->currentRow(), 1);
    // The toast from the first click may still be up at this point, so the list is searched for
    // the new text instead of being compared as a whole.
    QVERIFY(toastTexts(fixture.editor.get()).contains("Current is the last dialog."));
}

void TestAssShowDialog::lineDataUpdates_data()
{
    QTest::addColumn<int>("row");
    QTest::addColumn<bool>("visible");
    QTest::addColumn<QString>("newTranslation");
    QTest::addColumn<QString>("shownTranslation");
    QTest::addColumn<QString>("workingLayer");

    // The editor shows row 0 with translation "a" and layer 0, and each update sets layer 5. An
    // update to another row or to a hidden window changes nothing. With equal texts the working
    // line takes layer 5 while the layer box stays at 0; a new text reloads the widgets, so the
    // box shows 5 as well.
    QTest::newRow("another row") << 1 << true << "x" << "a" << "0";
    QTest::newRow("hidden window") << 0 << false << "x" << "a" << "0";
    QTest::newRow("same texts: the working line only") << 0 << true << "a" << "a" << "5";
    QTest::newRow("new text reloads") << 0 << true << "x" << "x" << "5";
}

void TestAssShowDialog::lineDataUpdates()
{
    QFETCH(int, row);
    QFETCH(bool, visible);
    QFETCH(QString, newTranslation);
    QFETCH(QString, shownTranslation);
    QFETCH(QString, workingLayer);

    EditorFixture fixture({line(0, 900, "a", "b"), line(1000, 2000, "c", "d")});
    fixture.open(0);
    if (!visible)
        fixture.editor->hide();
    SubCtx::SubtitleDialog changed = fixture.model.dialogAt(row);
    // Row 1 gets a different text whatever the table says, so its update is a real change that the
    // editor has to ignore.
    changed.ext.translation = row == 0 ? newTranslation : QStringLiteral("x");
    changed.assFields.insert(QStringLiteral("Layer"), QStringLiteral("5"));
    QSignalSpy rows(fixture.editor.get(), &AssShowDialog::modifyCurrentRow);
    fixture.model.updateDialog(row, changed);
    QCOMPARE(fixture.child<DialogTextEdit>("textEditUp")->toPlainText(), shownTranslation);
    QCOMPARE(fixture.editor->workingLine().assFields.value("Layer").toString(), workingLayer);
    // The layer box shows the new layer only after a reload.
    QCOMPARE(fixture.child<QSpinBox>("layerSpinBox")->value(),
             shownTranslation == "x" ? 5 : 0);
    // Taking over data from the model must not be reported as an edit by the user, so
    // modifyCurrentRow stays silent even when the box values are reloaded.
    QCOMPARE(rows.count(), 0);
}

void TestAssShowDialog::playbackStopsPastTheEnd()
{
    EditorFixture fixture({line(1000, 1200, "a", "b")});
    fixture.open(0);
    QSignalSpy frames(fixture.editor.get(), &AssShowDialog::requestFrame);
    auto* play = fixture.child<QAbstractButton>("playPauseAssButton");
    play->click();
    QVERIFY(play->isChecked());
    // The line lasts 200 ms, so the button has to release itself well within the limit. Nothing in
    // the test stops playback.
    QTRY_VERIFY_WITH_TIMEOUT(!play->isChecked(), 3000);
    // After the stop the time display is back at the start of the line, not left at its end.
    QCOMPARE(fixture.child<SubtitleTimeEdit>("curTimeEdit")->value(), 1000);
    QTRY_VERIFY(frames.count() >= 1);
    // Frames may run up to 40 ms past the end at 1200, since playback notices the end only after
    // passing it, but none may lie before the start.
    for (const QList<QVariant>& frame : frames)
        QVERIFY(frame.at(1).toInt() >= 1000 && frame.at(1).toInt() <= 1240);
}

void TestAssShowDialog::hidingStopsPlayback()
{
    // The line runs for 59 seconds, far longer than the test, so the end of the line cannot be
    // what stops playback here.
    EditorFixture fixture({line(1000, 60000, "a", "b")});
    fixture.open(0);
    auto* play = fixture.child<QAbstractButton>("playPauseAssButton");
    play->click();
    QTest::qWait(100);
    fixture.editor->hide();
    QVERIFY(!play->isChecked());
    // A request made just before hiding may still be on its way. It is given time to leave before
    // the spy starts, so that any frame counted afterwards would mean playback is still running.
    QTest::qWait(150);
    QSignalSpy frames(fixture.editor.get(), &AssShowDialog::requestFrame);
    QTest::qWait(250);
    QCOMPARE(frames.count(), 0);
}

void TestAssShowDialog::sliderJumpsToTheClick()
{
    EditorFixture fixture({line(1000, 3000, "a", "b")});
    fixture.open(0);
    auto* slider = fixture.child<QSlider>("horizontalSlider");
    QSignalSpy seeks(fixture.editor.get(), &AssShowDialog::trySeek);
    const int x = slider->width() / 2;
    QTest::mousePress(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
    QCOMPARE(seeks.count(), 1);
    // The pressed position maps linearly onto the line's 1000 to 3000 range. For example, with a
    // width of 401 and x at 200 the time is 1000 + 200 * 2000 / 401 = 1997.5, which rounds to
    // 1998. The signal, the slider and the time display must agree on it.
    const int expected = qRound(1000 + double(x) * 2000 / slider->width());
    QCOMPARE(seeks.at(0).at(0).toInt(), expected);
    QCOMPARE(slider->value(), expected);
    QCOMPARE(fixture.child<SubtitleTimeEdit>("curTimeEdit")->value(), expected);
    QTest::mouseRelease(slider, Qt::LeftButton, {}, QPoint(x, slider->height() / 2));
    // Releasing at the same place must not seek a second time.
    QCOMPARE(seeks.count(), 1);
}

static void wheel(QWidget* widget, int steps)
{
    // Sends a wheel event by hand, with 120 angle units for each step as Qt counts one notch of a
    // common mouse. Positive steps turn away from the user.
    QWheelEvent event(QPointF(5, 5), QPointF(widget->mapToGlobal(QPoint(5, 5))), QPoint(),
                      QPoint(0, steps * 120), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QCoreApplication::sendEvent(widget, &event);
}

void TestAssShowDialog::wheelRatioHidesAndShowsThePanels()
{
    EditorFixture fixture({line(0, 900, "a", "b")});
    fixture.open(0);
    GLWidget* preview = fixture.child<GLWidget>("openGLWidget");
    auto* side = fixture.child<QFrame>("frame_6");
    auto* editors = fixture.child<QFrame>("frame_10");
    wheel(preview, 3);
    QVERIFY(side->isVisible() && editors->isVisible());
    wheel(preview, 1);
    QVERIFY(!side->isVisible() && !editors->isVisible());
    // Turning further while the panels are already hidden must not store up extra zoom: a single
    // step back is enough to bring them out again.
    wheel(preview, 7);
    wheel(preview, -1);
    QVERIFY(side->isVisible() && editors->isVisible());
    // The same holds at the other end. After a long turn back, 3 steps and then 1 hide the panels
    // just as they did from the starting ratio.
    wheel(preview, -20);
    wheel(preview, 3);
    QVERIFY(side->isVisible());
    wheel(preview, 1);
    QVERIFY(!side->isVisible());
}

void TestAssShowDialog::enterLeavesALineBreakTag()
{
    EditorFixture fixture({line(0, 900, "ab", "cd")});
    // The last check reads the model, so the fixture has to apply the editor's changes to it in
    // place of the page.
    fixture.applyLikePage();
    fixture.open(0);
    auto* editor = fixture.child<DialogTextEdit>("textEditUp");
    editor->setFocus();
    QTextCursor cursor = editor->textCursor();
    cursor.setPosition(1);
    editor->setTextCursor(cursor);
    QTest::keyClick(editor, Qt::Key_Return);
    QCOMPARE(editor->toPlainText(), QStringLiteral("a\\Nb"));
    // The tag is two characters long, so the caret moves from 1 to 3 and typing goes on behind it.
    QCOMPARE(editor->textCursor().position(), 3);
    // The model holds a real newline where the text box shows the \N tag, so the text is converted
    // on its way out.
    QCOMPARE(fixture.model.dialogAt(0).ext.translation, QStringLiteral("a\nb"));
}

void TestAssShowDialog::formattedPasteArrivesAsPlainText()
{
    AssShowDialog editor;
    auto* box = editor.findChild<CustomAssStyleExtTextEdit*>("rubyTextEdit");
    QVERIFY(box);
    box->setPlainText(QStringLiteral("ab"));
    // The block's user state is set to a marker value that the paste must leave alone. Replacing
    // the whole text instead of inserting at the caret could lose it.
    box->textCursor().block().setUserState(7);
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(1);
    box->setTextCursor(cursor);
    auto* mime = new QMimeData;
    // The clipboard offers both a formatted and a plain version. A stock rich text box would
    // prefer the HTML and insert a bold red X.
    mime->setHtml(QStringLiteral("<b style=\"color:red\">X</b>"));
    mime->setText(QStringLiteral("X"));
    QApplication::clipboard()->setMimeData(mime);
    box->paste();
    QCOMPARE(box->toPlainText(), QStringLiteral("aXb"));
    QTextCursor inserted(box->document());
    // charFormat() describes the character before the cursor, so position 2 in "aXb" looks at the
    // pasted X.
    inserted.setPosition(2);
    QVERIFY(inserted.charFormat().fontWeight() != QFont::Bold);
    QCOMPARE(box->document()->firstBlock().userState(), 7);
}

void TestAssShowDialog::fileStyleEdit_data()
{
    QTest::addColumn<QString>("button");
    QTest::addColumn<int>("result");
    QTest::addColumn<double>("fontSize");
    QTest::addColumn<bool>("emitted");

    // The fixture's style has font size 48. Accepting with 60 is a change, accepting with 48
    // leaves the style equal and must stay silent, and a rejected dialog must stay silent even
    // though its box was set to 60.
    QTest::newRow("changed") << "stylePushButton" << int(QDialog::Accepted) << 60.0 << true;
    QTest::newRow("unchanged") << "stylePushButton" << int(QDialog::Accepted) << 48.0 << false;
    QTest::newRow("rejected") << "stylePushButton" << int(QDialog::Rejected) << 60.0 << false;
    QTest::newRow("original style changed") << "originalStylePushButton" << int(QDialog::Accepted)
                                            << 60.0 << true;
}

void TestAssShowDialog::fileStyleEdit()
{
    QFETCH(QString, button);
    QFETCH(int, result);
    QFETCH(double, fontSize);
    QFETCH(bool, emitted);

    EditorFixture fixture({line(0, 900, "t", "{\\rTop}o")});
    // Document styles in the complete form the style dialog gives back.
    SubCtx::SubtitleData data = document({line(0, 900, "t", "{\\rTop}o")});
    // Each style goes once through the dialog and back before the test starts. Otherwise fields
    // that the dialog fills in or writes differently could make the "unchanged" row look like an
    // edit.
    for (SubCtx::SubtitleStyle& each : data.styles)
        each = AssStyleEditDialog(each, QSize(1920, 1080), {}, false).formStyle();
    fixture.model.load(data);
    fixture.editor->refillStyleLists();
    fixture.open(0);
    fixture.child<QComboBox>("styleAttrCombo")->setCurrentIndex(1);
    QStringList names;
    // Takes the place of the user for dialogs the editor opens: it notes the style's name, changes
    // the size and returns the result. Other kinds of dialog are rejected without being noted.
    Common::setDialogHandler([&](QDialog* dialog) {
        auto* styleDialog = qobject_cast<AssStyleEditDialog*>(dialog);
        if (!styleDialog)
            return int(QDialog::Rejected);
        names << styleDialog->formStyle().value("Name").toString();
        // The font size box is found by its value, not by its name, so the test relies on 48
        // belonging to the font size alone.
        for (auto* spin : styleDialog->findChildren<QDoubleSpinBox*>())
            if (spin->value() == 48.0)
                spin->setValue(fontSize);
        if (result == QDialog::Accepted)
            styleDialog->findChild<QAbstractButton*>("okButton")->click();
        return result;
    });
    QSignalSpy styles(fixture.editor.get(), &AssShowDialog::modifyFileStyle);
    fixture.editor->findChild<QAbstractButton*>(button)->click();
    // Exactly one style dialog must have opened, and on the style Top for either button.
    QCOMPARE(names, QStringList{"Top"});
    QCOMPARE(styles.count(), emitted ? 1 : 0);
    if (emitted) {
        QCOMPARE(styles.at(0).at(0).toString(), QStringLiteral("Top"));
        // The signal carries the style before and after the edit, and the old version must still
        // hold 48 after the dialog has changed its own copy.
        const auto before = styles.at(0).at(1).value<SubCtx::SubtitleStyle>();
        const auto after = styles.at(0).at(2).value<SubCtx::SubtitleStyle>();
        QCOMPARE(before.value("Fontsize").toDouble(), 48.0);
        QCOMPARE(after.value("Fontsize").toDouble(), 60.0);
    }
}

void TestAssShowDialog::editorVisibility()
{
    EditorFixture fixture({line(0, 900, "a", "b")});
    fixture.open(0);
    auto* translation = fixture.child<DialogTextEdit>("textEditUp");
    // Hiding the text editors also swaps in the ruby button and disables the translation style
    // list. Showing them again has to undo all three.
    fixture.editor->setEditorVisible(false);
    QVERIFY(!translation->isVisible());
    QVERIFY(fixture.child<QAbstractButton>("rubyPushButton")->isVisible());
    QVERIFY(!fixture.child<QComboBox>("transStyleCombo")->isEnabled());
    fixture.editor->showRubyPage();
    QVERIFY(fixture.editor->isRubyPageShown());
    fixture.editor->setEditorVisible(true);
    QVERIFY(translation->isVisible());
    QVERIFY(!fixture.child<QAbstractButton>("rubyPushButton")->isVisible());
    QVERIFY(fixture.child<QComboBox>("transStyleCombo")->isEnabled());
    // The ruby page was open when the editors came back, so the stack must return to page 0 and
    // the text options button must be checked to match it.
    QCOMPARE(fixture.child<QStackedWidget>("assAttributeButtonGroupStack")->currentIndex(), 0);
    QVERIFY(fixture.child<QAbstractButton>("txtOptionsPushButton")->isChecked());
}

// 500 slider moves within one interval ask the page for one render.
void TestAssShowDialog::sliderBurstGivesOneRender()
{
    EditorFixture fixture({line(0, 100000, "a", "b")});
    fixture.open(0);
    // Opening the row asks for a frame of its own, which must be gone before the spy starts or it
    // would be counted with the slider's.
    QTest::qWait(150);
    QSignalSpy frames(fixture.editor.get(), &AssShowDialog::requestFrame);
    auto* slider = fixture.child<QSlider>("horizontalSlider");
    for (int i = 1; i <= 500; ++i)
        slider->setValue(i * 100);
    QTRY_COMPARE(frames.count(), 1);
    // The last step sets 500 * 100 = 50000, inside the line's range of 0 to 100000. The merged
    // request must carry this final time, not that of the first move.
    QCOMPARE(frames.at(0).at(1).toInt(), 50000);
}

QTEST_MAIN(TestAssShowDialog)
#include "tst_assshowdialog.moc"
