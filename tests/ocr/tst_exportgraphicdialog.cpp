// The picture export dialog itself: the document it renders, the per-line style choices, the
// frame range and lookup it hands the PGS encoder, and the frame-rate text.

#include "exportgraphicfixture.h"

#include "ass/assstyleeditdialog.h"
#include "widgets/common_dialogs.h"

#include "tests/support/namedchild.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDoubleSpinBox>
#include <QLabel>
#include <QPushButton>
#include <QSpinBox>
#include <QTableWidget>
#include <QtTest>

using namespace ExportFixture;

// Opens the picture export dialog on a small in-memory document, drives its widgets by object name
// and checks what it would export: the scaled document, the style changes, the frame range and the
// rendered frames. Each function ending in _data supplies the rows for the test that shares its
// name. No encoder runs here; a signal spy catches the PGS request, and the tests then ask the
// dialog for frames themselves. Answers is built before the dialog in each test, so a box or file
// chooser is answered in code instead of blocking the run.
class TestExportGraphicDialog : public QObject
{
    Q_OBJECT

private slots:
    void renderDocumentRules_data();
    void renderDocumentRules();
    void styleCombosFollowTheSelection_data();
    void styleCombosFollowTheSelection();
    void pickedStyleChangesSelectedLines_data();
    void pickedStyleChangesSelectedLines();
    void styleEditReplacesTheExportCopyOnly();
    void previewRendersOnlyOnRowChange();
    void frameRangeOfOneLine();
    void exactRates_data();
    void exactRates();
    void lookupKeysAndRenderCount_data();
    void lookupKeysAndRenderCount();
    void frameRateText_data();
    void frameRateText();
    void exportWithoutLinesFails();
    void mergedPartsAreExported();
};

namespace {

// Rows 0 and 2 use Default and row 1 uses Alt, so selecting rows 0 and 1 gives a mixed selection.
// One-second gaps keep the lines from overlapping.
SubCtx::SubtitleData threeLines()
{
    return document({line(1000, 2000, QStringLiteral("one")),
                     line(3000, 4000, QStringLiteral("two"), QStringLiteral("Alt")),
                     line(5000, 6000, QStringLiteral("three"))});
}

// Adds whole rows one by one through the selection model, because the Select flag extends the
// selection where a plain row pick could replace it. Clearing first drops whatever the dialog
// selected by itself, and an empty list therefore leaves nothing selected.
void selectRows(ExportGraphicDialog& dialog, const QList<int>& rows)
{
    auto* table = child<QTableWidget>(&dialog, "tableWidget");
    table->clearSelection();
    for (int row : rows)
        table->selectionModel()->select(table->model()->index(row, 0),
                                        QItemSelectionModel::Select | QItemSelectionModel::Rows);
}

// Returns the arguments of the first exportPgs signal, or an empty list when none was sent. The
// callers rely on this order: rate numerator at 1, denominator at 2, first frame at 3, frame count
// at 4, then width and height. Reading them with value() turns a missing signal into a failed
// comparison instead of an out-of-range access.
QList<QVariant> pgsArguments(ExportGraphicDialog& dialog, const QString& rateText)
{
    // The spy has to exist before the start, since it records only signals sent after its
    // construction.
    QSignalSpy spy(&dialog, &ExportGraphicDialog::exportPgs);
    dialog.startPgsExport(QStringLiteral("/nowhere.sup"), rateText);
    return spy.isEmpty() ? QList<QVariant>() : spy.first();
}

} // namespace

// The styles were written for a PlayResY of 720, so the expected factor is the new height divided
// by 720. The width takes no part in it.
void TestExportGraphicDialog::renderDocumentRules_data()
{
    QTest::addColumn<int>("playResX");
    QTest::addColumn<int>("playResY");
    QTest::addColumn<bool>("scaled");
    QTest::addColumn<bool>("hasPlayRes");
    // Default style after scaling: font size, outline, shadow, spacing, MarginV.
    QTest::addColumn<QList<double>>("sizes");
    QTest::addColumn<QString>("scaledText");

    QTest::newRow("as the document") << 1280 << 720 << true << true
                                     << QList<double>{40, 2, 1, 1, 15} << "yes";
    // The factor is 1440 / 720 = 2, so 40 becomes 80 and the margin 15 becomes 30. This row also
    // covers the unticked box, which must be written as "no".
    QTest::newRow("double height") << 1280 << 1440 << false << true
                                   << QList<double>{80, 4, 2, 2, 30} << "no";
    // The factor is 1.5. The margin 15 * 1.5 = 22.5 must come out as the whole number 23, while
    // outline, shadow and spacing keep their fraction.
    QTest::newRow("margin rounded") << 1280 << 1080 << true << true
                                    << QList<double>{60, 3, 1.5, 1.5, 23} << "yes";
    // One zero is enough to drop both keys. The height is still 720, so the factor stays 1 and the
    // sizes do not move.
    QTest::newRow("width 0 drops both keys") << 0 << 720 << true << false
                                             << QList<double>{40, 2, 1, 1, 15} << "yes";
    // With no height the factor is 288 / 720 = 0.4, which gives 40 * 0.4 = 16 for the font and 15
    // * 0.4 = 6 for the margin.
    QTest::newRow("height 0 scales to 288") << 1280 << 0 << true << false
                                            << QList<double>{16, 0.8, 0.4, 0.4, 6} << "yes";
}

void TestExportGraphicDialog::renderDocumentRules()
{
    QFETCH(int, playResX);
    QFETCH(int, playResY);
    QFETCH(bool, scaled);
    QFETCH(bool, hasPlayRes);
    QFETCH(QList<double>, sizes);
    QFETCH(QString, scaledText);
    Answers answers;
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    // The controls must start from the document's own script info, 1280 and "yes", before the
    // row's values replace them.
    QCOMPARE(child<QSpinBox>(&dialog, "filePlayResXSpin")->value(), 1280);
    QVERIFY(child<QCheckBox>(&dialog, "borderShadowScaledCheck")->isChecked());
    child<QSpinBox>(&dialog, "filePlayResXSpin")->setValue(playResX);
    child<QSpinBox>(&dialog, "filePlayResYSpin")->setValue(playResY);
    child<QCheckBox>(&dialog, "borderShadowScaledCheck")->setChecked(scaled);

    const SubCtx::SubtitleData rendered = dialog.renderDocument();
    QCOMPARE(rendered.scriptInfo.contains("PlayResX"), hasPlayRes);
    QCOMPARE(rendered.scriptInfo.contains("PlayResY"), hasPlayRes);
    // With the keys dropped, the lookup would read as 0 and fail against the 720 of the zero-width
    // row, so the height is compared only when it should be there.
    if (hasPlayRes)
        QCOMPARE(rendered.scriptInfo.value("PlayResY").toInt(), playResY);
    QCOMPARE(rendered.scriptInfo.value("ScaledBorderAndShadow").toString(), scaledText);
    const SubCtx::SubtitleStyle& style = rendered.styles.first();
    const QStringList keys = {"Fontsize", "Outline", "Shadow", "Spacing", "MarginV"};
    // Products such as 2 * 0.4 are not exact in binary, so the sizes are compared within a small
    // tolerance. The message names the key and value that missed.
    for (int i = 0; i < keys.size(); ++i)
        QVERIFY2(qAbs(style.value(keys.at(i)).toDouble() - sizes.at(i)) < 1e-5,
                 qPrintable(keys.at(i) + QLatin1Char('=') + style.value(keys.at(i)).toString()));
    // The dialog's copy itself is never scaled.
    QCOMPARE(dialog.exportDocument().styles.first().value("Fontsize").toInt(), 40);
}

// Rows index the six lines built in the test: three plain ones, two whose translation starts with
// a tag for Alt, and one whose style is not in the document.
void TestExportGraphicDialog::styleCombosFollowTheSelection_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("styleText");
    QTest::addColumn<QString>("translationText");
    QTest::addColumn<int>("translationCount");

    // Two styles, then extra items: "(Clear)" always, an added name or "(No modify)".
    QTest::newRow("nothing selected") << QList<int>{} << "Default" << "Default" << 3;
    // The line has no reset tag, so its empty style name is added as an item: two styles, the
    // empty name and "(Clear)" make 4.
    QTest::newRow("one line") << QList<int>{0} << "Default" << "" << 4;
    QTest::newRow("different styles") << QList<int>{0, 1} << "(No modify)" << "" << 4;
    // Both lines share the Default style field and the Alt tag. Alt is already in the list, so
    // nothing is added and the count stays 3.
    QTest::newRow("same reset tag") << QList<int>{3, 4} << "Default" << "Alt" << 3;
    // Ghost is not among the document's styles, so the style combo falls back to Default instead
    // of showing the line's own name.
    QTest::newRow("unknown style offered nowhere") << QList<int>{5} << "Default" << "" << 4;
}

void TestExportGraphicDialog::styleCombosFollowTheSelection()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, styleText);
    QFETCH(QString, translationText);
    QFETCH(int, translationCount);
    Answers answers;
    SubCtx::SubtitleData source = threeLines();
    source.languages = {0, 16, true, false};
    SubCtx::SubtitleDialog tagged = line(7000, 8000, QStringLiteral("four"));
    tagged.ext.translation = QStringLiteral("{\\rAlt}vier");
    // The tagged line goes in twice, as rows 3 and 4, to give a selection of two lines with the
    // same tag. The unknown style becomes row 5.
    source.primaryPart.dialogs << tagged << tagged
                               << line(9000, 9500, QStringLiteral("ghost"), QStringLiteral("Ghost"));
    // Row 3 moves to 8000-8500, next to its copy at 7000-8000, so the pair no longer shares one
    // time span.
    source.primaryPart.dialogs[3].start = 8000;
    source.primaryPart.dialogs[3].end = 8500;
    OpenDocument open(source);
    ExportGraphicDialog dialog(&open.project, &open.model);
    selectRows(dialog, rows);
    auto* styleCombo = child<QComboBox>(&dialog, "styleAttrCombo");
    auto* translationCombo = child<QComboBox>(&dialog, "transStyleCombo");
    QCOMPARE(styleCombo->currentText(), styleText);
    QCOMPARE(translationCombo->currentText(), translationText);
    QCOMPARE(translationCombo->count(), translationCount);
    QCOMPARE(translationCombo->itemText(translationCount - 1), QStringLiteral("(Clear)"));
    // A line must have some style field, so clearing is offered for the tags in the text but not
    // here. findText gives -1 for a missing item.
    QVERIFY(styleCombo->findText("(Clear)") < 0);
}

void TestExportGraphicDialog::pickedStyleChangesSelectedLines_data()
{
    QTest::addColumn<QString>("combo");
    QTest::addColumn<QString>("picked");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");

    // Only the style field changes; the tag inside the translation is a separate setting and
    // stays.
    QTest::newRow("style field") << "styleAttrCombo" << "Alt" << "Alt" << "{\\rAlt}eins" << "one";
    // An existing tag is replaced, not joined by a second one.
    QTest::newRow("translation renamed")
        << "transStyleCombo" << "Default" << "Default" << "{\\rDefault}eins" << "one";
    QTest::newRow("translation cleared")
        << "transStyleCombo" << "(Clear)" << "Default" << "eins" << "one";
    // The original had no tag, so one is put in front of its text. The style field keeps Default.
    QTest::newRow("original tagged")
        << "originalStyleCombo" << "Alt" << "Default" << "{\\rAlt}eins" << "{\\rAlt}one";
    QTest::newRow("no modify changes nothing")
        << "styleAttrCombo" << "(No modify)" << "Default" << "{\\rAlt}eins" << "one";
}

void TestExportGraphicDialog::pickedStyleChangesSelectedLines()
{
    QFETCH(QString, combo);
    QFETCH(QString, picked);
    QFETCH(QString, style);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    Answers answers;
    SubCtx::SubtitleData source = threeLines();
    source.languages = {0, 16, true, false};
    source.primaryPart.dialogs[0].ext.translation = QStringLiteral("{\\rAlt}eins");
    source.primaryPart.dialogs[2].ext.translation = QStringLiteral("{\\rAlt}eins");
    OpenDocument open(source);
    ExportGraphicDialog dialog(&open.project, &open.model);
    // Rows 0 and 1 differ in style, so "(No modify)" is offered.
    selectRows(dialog, {0, 1});
    auto* box = dialog.findChild<QComboBox*>(combo);
    const int index = box->findText(picked);
    // Stops here when the text is not offered, since setCurrentIndex(-1) would empty the combo and
    // test something else.
    QVERIFY2(index >= 0, qPrintable(picked));
    box->setCurrentIndex(index);

    const SubCtx::SubtitleDialog& changed = dialog.exportDocument().primaryPart.dialogs.at(0);
    QCOMPARE(changed.assFields.value("Style").toString(), style);
    QCOMPARE(changed.ext.translation, translation);
    QCOMPARE(changed.ext.original, original);
    // Unselected lines and the open document stay as they were.
    QCOMPARE(dialog.exportDocument().primaryPart.dialogs.at(2).ext.translation,
             QStringLiteral("{\\rAlt}eins"));
    QCOMPARE(open.model.lines().at(0).assFields.value("Style").toString(), QStringLiteral("Default"));
}

// Two edits in a row show where an edit begins and where it ends up. Each must start from the open
// document's 40, so the sizes are 40 + 11 = 51 and then 40 + 22 = 62. An edit that began from the
// first result would find 51 and be rejected by the handler.
void TestExportGraphicDialog::styleEditReplacesTheExportCopyOnly()
{
    Answers answers;
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    int edits = 0;
    // Installed before the clicks so the style editor is answered in code. It holds a reference to
    // the local counter, which is why it is removed again before the test ends.
    Common::setDialogHandler([&edits](QDialog* opened) {
        auto* editor = qobject_cast<AssStyleEditDialog*>(opened);
        if (!editor)
            return int(QDialog::Rejected);
        ++edits;
        // Every edit starts from the open document's style.
        auto* size = child<QDoubleSpinBox>(editor, "fontSizeSpin");
        if (size->value() != 40)
            return int(QDialog::Rejected);
        size->setValue(size->value() + 11 * edits);
        // Calls the editor's slot by name, as a press of its OK button would, so that result()
        // holds the outcome when it is handed back.
        QMetaObject::invokeMethod(editor, "on_okButton_clicked");
        return editor->result();
    });
    selectRows(dialog, {0});
    QTest::mouseClick(child<QPushButton>(&dialog, "stylePushButton"), Qt::LeftButton);
    QTest::mouseClick(child<QPushButton>(&dialog, "stylePushButton"), Qt::LeftButton);
    Common::setDialogHandler({});

    QCOMPARE(edits, 2);
    QCOMPARE(dialog.exportDocument().styles.at(0).value("Fontsize").toDouble(), 62.0);
    QCOMPARE(dialog.exportDocument().styles.at(1).value("Fontsize").toInt(), 30);
    QCOMPARE(open.model.documentInfo().styles.at(0).value("Fontsize").toInt(), 40);
}

// The label's autoFillBackground flag serves as the marker for a render: the dialog turns it on
// when it puts a picture into the label's palette. The test switches it off by hand and watches
// whether it comes back.
void TestExportGraphicDialog::previewRendersOnlyOnRowChange()
{
    Answers answers;
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    dialog.resize(870, 920);
    dialog.show();
    // The label needs its final size first, because the picture is compared with that size below.
    QVERIFY(QTest::qWaitForWindowExposed(&dialog));
    auto* label = child<QLabel>(&dialog, "previewLabel");
    QVERIFY(!label->autoFillBackground());
    child<QTableWidget>(&dialog, "tableWidget")->setCurrentCell(0, 1);
    QVERIFY(label->autoFillBackground());
    const QImage shown = label->palette().brush(QPalette::Window).texture().toImage();
    QCOMPARE(shown.size(), label->size());
    // The red safety line lies 10 of 720 video lines below the top.
    QCOMPARE(shown.pixelColor(shown.width() / 2, int(10.0 / 720 * shown.height())),
             QColor(Qt::red));
    // The same row again renders nothing new; another row does.
    label->setAutoFillBackground(false);
    // Only the column changes here, so the current cell moves but the row does not.
    child<QTableWidget>(&dialog, "tableWidget")->setCurrentCell(0, 2);
    QVERIFY(!label->autoFillBackground());
    child<QTableWidget>(&dialog, "tableWidget")->setCurrentCell(1, 2);
    QVERIFY(label->autoFillBackground());
}

// No worker is connected, so the dialog stays in its exporting state and the test plays the
// encoder: it takes the request, reads frames and then reports the end.
void TestExportGraphicDialog::frameRangeOfOneLine()
{
    Answers answers;
    OpenDocument open(document({line(1000, 2000, QStringLiteral("one"))}));
    ExportGraphicDialog dialog(&open.project, &open.model);
    child<QSpinBox>(&dialog, "videoWSpin")->setValue(320);
    child<QSpinBox>(&dialog, "videoHSpin")->setValue(180);
    const QList<QVariant> arguments = pgsArguments(dialog, QStringLiteral("25"));
    // At 25 fps the line runs from 1.0 * 25 = frame 25 to 2.0 * 25 = frame 50, and 25 to 50 with
    // both ends is 26 frames.
    QCOMPARE(arguments.mid(1, 6), (QList<QVariant>{25, 1, 25, 26, 320, 180}));
    QCOMPARE(dialog.timeOffset(), 1.0);
    QVERIFY(!child<QPushButton>(&dialog, "exportButton")->isEnabled());

    QImage image;
    // readFrame returns 1 when it filled in a picture and 0 when nothing is shown.
    QCOMPARE(dialog.readFrame(320, 180, 25, true, image), 1);
    QCOMPARE(image.size(), QSize(320, 180));
    QVERIFY(!drawnBox(image).isNull());
    // Frame 50 lies at exactly 2.0 s, the line's end, which no longer counts as shown. Frame 24 at
    // 0.96 s is before its start.
    QCOMPARE(dialog.readFrame(320, 180, 50, false, image), 0);
    QCOMPARE(dialog.readFrame(320, 180, 24, true, image), 0);

    // The result -1 stands for a cancelled export; it must show the box and release the export
    // button.
    dialog.onExportPgsFinished(-1);
    QCOMPARE(answers.boxes, QStringList{"Export cancel!"});
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());
}

void TestExportGraphicDialog::exactRates_data()
{
    QTest::addColumn<QString>("rateText");
    QTest::addColumn<int>("numerator");
    QTest::addColumn<int>("denominator");
    QTest::addColumn<int>("firstFrame");

    QTest::newRow("23.976") << "23.976" << 24000 << 1001 << 23;
    QTest::newRow("29.97") << "29.97" << 30000 << 1001 << 29;
    // The exact 1001 fractions belong to the texts "23.976" and "29.97". The same value typed as
    // "29.970" becomes 29970 / 1000 instead.
    QTest::newRow("typed 29.970") << "29.970" << 29970 << 1000 << 29;
    QTest::newRow("typed 23.98") << "23.98" << 23980 << 1000 << 23;
    // Text that is no number, or a rate above 1000, falls back to 25000 / 1000.
    QTest::newRow("not a number") << "abc" << 25000 << 1000 << 25;
    QTest::newRow("too high") << "1001" << 25000 << 1000 << 25;
}

// The text goes straight to startPgsExport and so skips the check on the combo, which lets the
// refused texts reach the conversion.
void TestExportGraphicDialog::exactRates()
{
    QFETCH(QString, rateText);
    QFETCH(int, numerator);
    QFETCH(int, denominator);
    QFETCH(int, firstFrame);
    Answers answers;
    OpenDocument open(document({line(1000, 2000, QStringLiteral("one"))}));
    ExportGraphicDialog dialog(&open.project, &open.model);
    const QList<QVariant> arguments = pgsArguments(dialog, rateText);
    QCOMPARE(arguments.value(1).toInt(), numerator);
    QCOMPARE(arguments.value(2).toInt(), denominator);
    QCOMPARE(arguments.value(3).toInt(), firstFrame);
}

// The key joins the indexes of the lines shown at a frame. A new picture is rendered when the key
// differs from that of the frame before.
void TestExportGraphicDialog::lookupKeysAndRenderCount_data()
{
    QTest::addColumn<QList<int>>("times"); // start, end pairs
    QTest::addColumn<int>("frame");
    QTest::addColumn<QString>("key");
    QTest::addColumn<int>("renders");

    // Frame 60 is 2.4 s, where both lines show. The keys run 0, 0_1, 1, which makes 3 renders.
    QTest::newRow("overlapping") << QList<int>{1000, 3000, 2000, 4000} << 60 << "0_1" << 3;
    QTest::newRow("touching") << QList<int>{1000, 2000, 2000, 3000} << 50 << "1" << 2;
    // The keys run 0, 0_1, 0. The second 0 is rendered anew, because only the latest picture is
    // kept.
    QTest::newRow("inside another") << QList<int>{1000, 5000, 2000, 3000} << 100 << "0" << 3;
    QTest::newRow("zero length never shows") << QList<int>{1000, 1000, 2000, 3000} << 50 << "1" << 1;
}

void TestExportGraphicDialog::lookupKeysAndRenderCount()
{
    QFETCH(QList<int>, times);
    QFETCH(int, frame);
    QFETCH(QString, key);
    QFETCH(int, renders);
    Answers answers;
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < times.size(); i += 2)
        lines << line(times.at(i), times.at(i + 1), QStringLiteral("line %1").arg(i / 2));
    OpenDocument open(document(lines));
    ExportGraphicDialog dialog(&open.project, &open.model);
    const QList<QVariant> arguments = pgsArguments(dialog, QStringLiteral("25"));
    const int first = arguments.value(3).toInt();
    const int count = arguments.value(4).toInt();
    QImage image;
    QStringList keys;
    // Reads the frames in order from the first, as an encoder would, since the render count
    // depends on that order. The key is noted only at the row's frame, so the list ends up with
    // one entry, or none if nothing was shown there.
    for (int f = first; f <= first + count; ++f) {
        if (dialog.readFrame(64, 36, f, f == first, image) == 1 && f == frame)
            keys << dialog.frameCacheKey();
    }
    QCOMPARE(keys, QStringList{key});
    QCOMPARE(dialog.imageCounter(), renders);
}

// The bounds 1 and 1000 are accepted, and 0 and 1001 are just outside.
void TestExportGraphicDialog::frameRateText_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<bool>("refused");
    QTest::newRow("0") << "0" << true;
    QTest::newRow("1001") << "1001" << true;
    QTest::newRow("abc") << "abc" << true;
    QTest::newRow("empty") << "" << true;
    QTest::newRow("1") << "1" << false;
    QTest::newRow("1000") << "1000" << false;
    QTest::newRow("23.98") << "23.98" << false;
}

void TestExportGraphicDialog::frameRateText()
{
    QFETCH(QString, typed);
    QFETCH(bool, refused);
    Answers answers;
    OpenDocument open(threeLines());
    ExportGraphicDialog dialog(&open.project, &open.model);
    auto* combo = child<QComboBox>(&dialog, "exportFrameRateCombo");
    QCOMPARE(combo->currentText(), QStringLiteral("25"));
    // The check runs inside this call, so the box and the restored text can be compared at once.
    // An accepted text must stay exactly as typed.
    combo->setEditText(typed);
    QCOMPARE(answers.boxes, refused ? QStringList{"Frame rate range is (0,1000)"} : QStringList());
    QCOMPARE(combo->currentText(), refused ? QStringLiteral("25") : typed);
}

void TestExportGraphicDialog::exportWithoutLinesFails()
{
    Answers answers;
    OpenDocument open(document({}));
    ExportGraphicDialog dialog(&open.project, &open.model);
    QSignalSpy requests(&dialog, &ExportGraphicDialog::exportPgs);
    for (int format : {0, 1}) {
        child<QComboBox>(&dialog, "exportFormatCombo")->setCurrentIndex(format);
        // The chooser needs a file name to return, because an empty answer counts as a cancelled
        // choice and the export would end before it could fail.
        answers.chosen = QDir::temp().filePath(QStringLiteral("empty"));
        QTest::mouseClick(child<QPushButton>(&dialog, "exportButton"), Qt::LeftButton);
    }
    // The failure comes before a request is sent, for VobSub as well as for PGS.
    QCOMPARE(requests.count(), 0);
    QCOMPARE(answers.boxes, (QStringList{"Export fail!", "Export fail!"}));
    QCOMPARE(answers.filters, (QStringList{"VobSub (*.sub)", "Blu-ray (*.sup)"}));
    QVERIFY(child<QPushButton>(&dialog, "exportButton")->isEnabled());
}

// The second part holds the earlier line. Its start gives 0.5 * 25 = 12.5, cut to frame 12, where
// the first part alone would give 25.
void TestExportGraphicDialog::mergedPartsAreExported()
{
    Answers answers;
    SubCtx::SubtitleData first = document({line(1000, 2000, QStringLiteral("one"))});
    SubCtx::SubtitlePart second;
    second.id = QStringLiteral("2");
    second.dialogs = {line(500, 900, QStringLiteral("two"))};
    first.primaryPart.id = QStringLiteral("1");
    first.parts = {second};
    OpenDocument open(first);
    // Confirms that the project really holds several parts; with one part the checks below would
    // prove nothing about merging.
    QVERIFY(open.project.partCount() > 1);
    ExportGraphicDialog dialog(&open.project, &open.model);
    QCOMPARE(dialog.exportDocument().primaryPart.dialogs.size(), 2);
    // The frame range covers every part.
    QCOMPARE(pgsArguments(dialog, QStringLiteral("25")).value(3).toInt(), 12);
}

// Supplies a main function with a QApplication, which widgets need. The moc output is included
// below because the Q_OBJECT class is declared in a source file.
QTEST_MAIN(TestExportGraphicDialog)
#include "tst_exportgraphicdialog.moc"
