// The SRT style editor: reading the fourteen options with their fallbacks, writing them back,
// and telling a real change from an untouched map.

#include "Frames/linedialogs/srtstyleeditdialog.h"
#include "modalanswer.h"
#include "widgets/colorbutton.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFontComboBox>
#include <QFontDatabase>
#include <QSignalSpy>
#include <QSpinBox>
#include <QTest>

namespace {

// What the controls show, in the order and the form of the stored map.
QVariantMap shown(SrtStyleEditDialog& dialog)
{
    // HexRgb leaves the alpha out, and the upper case matches the form in which the editor writes
    // colours.
    const auto colour = [&dialog](const char* name) {
        return child<ColorButton>(&dialog, name)->color().name(QColor::HexRgb).toUpper();
    };
    const auto number = [&dialog](const char* name) {
        return child<QSpinBox>(&dialog, name)->value();
    };
    const auto checked = [&dialog](const char* name) {
        return child<QCheckBox>(&dialog, name)->isChecked();
    };
    // Flags come back as booleans and alignments as combo box indexes, whereas the map the editor
    // writes holds "yes"/"no" and words. That is why there are two sets of expected defaults
    // below. The widget names must match the object names exactly, including
    // "vertialAlignComboBox".
    return {{"sub-font", child<QFontComboBox>(&dialog, "fontComboWin")->currentText()},
            {"sub-font-size", number("fontSizeSpin")},
            {"sub-bold", checked("boldCheck")},
            {"sub-italic", checked("italicCheck")},
            {"sub-color", colour("subColorButton")},
            {"sub-border-size", number("outlineSpin")},
            {"sub-border-color", colour("outlineButton")},
            {"sub-shadow-offset", number("shadowSpin")},
            {"sub-shadow-color", colour("shadowButton")},
            {"sub-align-x", child<QComboBox>(&dialog, "horizontalAlignComboBox")->currentIndex()},
            {"sub-align-y", child<QComboBox>(&dialog, "vertialAlignComboBox")->currentIndex()},
            {"sub-spacing", number("letterSpacingSpin")},
            {"sub-margin-x", number("marginLSpin")},
            {"sub-margin-y", number("marginRSpin")}};
}

// What the controls show for an empty map, in the form that shown() returns: alignment 1 is
// "center" and 2 is "bottom" in the written form.
const QVariantMap kDefaultsShown{
    {"sub-font", "Microsoft YaHei"}, {"sub-font-size", 45},       {"sub-bold", false},
    {"sub-italic", false},           {"sub-color", "#FFFFFF"},     {"sub-border-size", 3},
    {"sub-border-color", "#000000"}, {"sub-shadow-offset", 0},     {"sub-shadow-color", "#000000"},
    {"sub-align-x", 1},              {"sub-align-y", 2},           {"sub-spacing", 0},
    {"sub-margin-x", 25},            {"sub-margin-y", 22}};

// The same defaults as the editor writes them. All fourteen keys are present and in their final
// form, so a dialog built from this map has nothing to rewrite; tests that need an unmodified
// start rely on that.
const QVariantMap kDefaultsStored{
    {"sub-font", "Microsoft YaHei"}, {"sub-font-size", 45},       {"sub-bold", "no"},
    {"sub-italic", "no"},            {"sub-color", "#FFFFFF"},     {"sub-border-size", 3},
    {"sub-border-color", "#000000"}, {"sub-shadow-offset", 0},     {"sub-shadow-color", "#000000"},
    {"sub-align-x", "center"},       {"sub-align-y", "bottom"},    {"sub-spacing", 0},
    {"sub-margin-x", 25},            {"sub-margin-y", 22}};

// Compares maps by text, so a number and its string form count as equal. QMap iterates in key
// order, which makes the two lists line up whatever the insertion order was.
QStringList asTexts(const QVariantMap& map)
{
    QStringList texts;
    for (auto it = map.cbegin(); it != map.cend(); ++it)
        texts << it.key() + '=' + it.value().toString();
    return texts;
}

} // namespace

class TestSrtStyleEditDialog : public QObject {
    Q_OBJECT

private slots:
    void emptyMapShowsDefaultsAndOkWritesThem()
    {
        SrtStyleEditDialog dialog({});
        QCOMPARE(dialog.windowTitle(), QStringLiteral("Srt style editor"));
        QCOMPARE(dialog.size(), QSize(506, 460));
        QVERIFY(!dialog.styleSheet().isEmpty());
        QCOMPARE(shown(dialog), kDefaultsShown);
        // The spy is connected after construction, so it would not count signals sent while the
        // controls are filled. The Ok below must add none either.
        QSignalSpy modified(&dialog, &SrtStyleEditDialog::modified);
        child<QPushButton>(&dialog, "okButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Accepted));
        QCOMPARE(modified.size(), 0);
        QCOMPARE(asTexts(dialog.srtMeta()), asTexts(kDefaultsStored));
        // asTexts() hides the value type, so the integer is checked on its own.
        QCOMPARE(dialog.srtMeta().value("sub-font-size").userType(), int(QMetaType::Int));
        // No control was touched, yet the written map has fourteen keys and the given one had
        // none, which counts as a change.
        QVERIFY(dialog.isModified());
    }

    void readsEachValue_data()
    {
        QTest::addColumn<QString>("key");
        QTest::addColumn<QVariant>("stored");
        QTest::addColumn<QVariant>("shownValue");

        QTest::newRow("lower-case colour") << "sub-color" << QVariant("#ffcc00") << QVariant("#FFCC00");
        // A non-empty colour that is not "#" with six digits becomes black, not the white default;
        // the colour name in the next row goes the same way.
        QTest::newRow("colour with alpha") << "sub-color" << QVariant("#80FFCC00") << QVariant("#000000");
        QTest::newRow("colour name") << "sub-color" << QVariant("white") << QVariant("#000000");
        // The three pairs are read separately: "zz" counts as 00 while 80 and 40 survive.
        QTest::newRow("pair not hex") << "sub-border-color" << QVariant("#zz8040") << QVariant("#008040");
        QTest::newRow("empty colour, default") << "sub-color" << QVariant("") << QVariant("#FFFFFF");
        // The font size accepts fractions and cuts them off instead of rounding: 45.7 gives 45,
        // and 30.9 gives 30.
        QTest::newRow("size with fraction") << "sub-font-size" << QVariant("45.7") << QVariant(45);
        QTest::newRow("size as double") << "sub-font-size" << QVariant(30.9) << QVariant(30);
        // Far beyond int, yet it ends at the top of the range, 999, while infinity in the next row
        // gives 0.
        QTest::newRow("huge size") << "sub-font-size" << QVariant("1e20") << QVariant(999);
        QTest::newRow("size not finite") << "sub-font-size" << QVariant("inf") << QVariant(0);
        // A value of an unusable type falls back to the default 45, unlike unreadable text.
        QTest::newRow("size as list") << "sub-font-size" << QVariant(QVariantList{1, 2}) << QVariant(45);
        QTest::newRow("border not a number") << "sub-border-size" << QVariant("thick") << QVariant(0);
        // The border takes whole numbers alone, so "2.5" gives 0 and not 2, in contrast to the
        // font size.
        QTest::newRow("border with fraction") << "sub-border-size" << QVariant("2.5") << QVariant(0);
        QTest::newRow("margin above range") << "sub-margin-x" << QVariant(12000) << QVariant(9999);
        // The number does not fit a 32-bit int; it must still be limited to 9999 and not wrap
        // around or turn into 0.
        QTest::newRow("margin past int") << "sub-margin-y" << QVariant("99999999999") << QVariant(9999);
        QTest::newRow("spacing below range") << "sub-spacing" << QVariant("-50") << QVariant(-20);
        QTest::newRow("bold yes") << "sub-bold" << QVariant("yes") << QVariant(true);
        // Just the exact lower-case "yes" ticks the box; "Yes" and even a boolean true leave it
        // clear.
        QTest::newRow("bold Yes") << "sub-bold" << QVariant("Yes") << QVariant(false);
        QTest::newRow("bold as bool") << "sub-bold" << QVariant(true) << QVariant(false);
        QTest::newRow("italic as map") << "sub-italic" << QVariant(QVariantMap{{"a", 1}}) << QVariant(false);
        // An unmatched horizontal value lands on index 2, not on the default 1, and letter case
        // matters: "left" gives 0.
        QTest::newRow("align Left") << "sub-align-x" << QVariant("Left") << QVariant(2);
        QTest::newRow("align left") << "sub-align-x" << QVariant("left") << QVariant(0);
        QTest::newRow("align top") << "sub-align-y" << QVariant("top") << QVariant(0);
        QTest::newRow("align-y empty") << "sub-align-y" << QVariant("") << QVariant(2);
        QTest::newRow("align-y number") << "sub-align-y" << QVariant(1) << QVariant(2);
    }

    void readsEachValue()
    {
        QFETCH(QString, key);
        QFETCH(QVariant, stored);
        QFETCH(QVariant, shownValue);
        // The map holds a single key, so the other thirteen controls must show their defaults.
        // Comparing the whole set also catches a value that ends up in the wrong control.
        SrtStyleEditDialog dialog({{key, stored}});
        QVariantMap expected = kDefaultsShown;
        expected.insert(key, shownValue);
        QCOMPARE(shown(dialog), expected);
    }

    // The default family is not installed here; an editor that swapped it for an installed one
    // would rewrite every document's font on Ok.
    void untouchedFullMapIsNotModified_data()
    {
        QTest::addColumn<QString>("family");
        QTest::newRow("default family") << "Microsoft YaHei";
        QTest::newRow("unknown family") << "No Such Family 42";
    }

    void untouchedFullMapIsNotModified()
    {
        QFETCH(QString, family);
        // Precondition: with the family installed, the test could not tell a kept name from a
        // substituted one.
        QVERIFY(!QFontDatabase().families().contains(family));
        QVariantMap given = kDefaultsStored;
        given.insert("sub-font", family);
        // These values are already in the written form (upper-case hex, "yes", a lower-case word),
        // so reading and writing them must give the same map.
        given.insert("sub-color", "#FFCC00");
        given.insert("sub-bold", "yes");
        given.insert("sub-align-x", "right");
        SrtStyleEditDialog dialog(given);
        QCOMPARE(child<QFontComboBox>(&dialog, "fontComboWin")->currentText(), family);
        child<QPushButton>(&dialog, "okButton")->click();
        QVERIFY(!dialog.isModified());
        QCOMPARE(dialog.srtMeta().value("sub-font").toString(), family);
        QCOMPARE(asTexts(dialog.srtMeta()), asTexts(given));
    }

    void pickingAnotherFamilyWritesIt()
    {
        SrtStyleEditDialog dialog(kDefaultsStored);
        auto* fonts = child<QFontComboBox>(&dialog, "fontComboWin");
        QSignalSpy modified(&dialog, &SrtStyleEditDialog::modified);
        // Taken from the box itself, so the test does not depend on which fonts the machine has.
        const QString installed = fonts->itemText(0);
        fonts->setCurrentIndex(0);
        QVERIFY(!modified.isEmpty());
        // The map follows the control at once; Ok has not been pressed.
        QCOMPARE(dialog.srtMeta().value("sub-font").toString(), installed);
        QVERIFY(dialog.isModified());
    }

    void lowerCaseColourIsRewrittenUpperCase()
    {
        QVariantMap given = kDefaultsStored;
        given.insert("sub-color", "#ffcc00");
        SrtStyleEditDialog dialog(given);
        child<QPushButton>(&dialog, "okButton")->click();
        QCOMPARE(dialog.srtMeta().value("sub-color").toString(), QStringLiteral("#FFCC00"));
        // The colour is the same, but the comparison goes by the written text, and "#ffcc00"
        // differs from "#FFCC00".
        QVERIFY(dialog.isModified());
    }

    void changeAndChangeBack()
    {
        SrtStyleEditDialog dialog(kDefaultsStored);
        QSignalSpy modified(&dialog, &SrtStyleEditDialog::modified);
        auto* border = child<QSpinBox>(&dialog, "outlineSpin");
        border->setValue(7);
        QCOMPARE(modified.size(), 1);
        QVERIFY(dialog.isModified());
        QCOMPARE(dialog.srtMeta().value("sub-border-size").toInt(), 7);
        // Going back to the given 3 clears the modified state, because it is a comparison with the
        // given map and not a flag that sticks. The signal still fires, since the control did
        // change.
        border->setValue(3);
        QCOMPARE(modified.size(), 2);
        QVERIFY(!dialog.isModified());

        auto* colour = child<ColorButton>(&dialog, "shadowButton");
        // The alpha of 40 is dropped, and 10, 20, 30 become 0A, 14, 1E.
        colour->setColor(QColor(10, 20, 30, 40));
        QCOMPARE(dialog.srtMeta().value("sub-shadow-color").toString(), QStringLiteral("#0A141E"));
        auto* bold = child<QCheckBox>(&dialog, "boldCheck");
        bold->click();
        QCOMPARE(dialog.srtMeta().value("sub-bold").toString(), QStringLiteral("yes"));
        child<QComboBox>(&dialog, "vertialAlignComboBox")->setCurrentIndex(0);
        QCOMPARE(dialog.srtMeta().value("sub-align-y").toString(), QStringLiteral("top"));
        // Two border changes plus one each for colour, bold and alignment: a user action sends the
        // signal exactly once.
        QCOMPARE(modified.size(), 5);
    }

    void otherKeysAreNotCarriedOver()
    {
        QVariantMap given = kDefaultsStored;
        given.insert("sub-blur", "2");
        SrtStyleEditDialog dialog(given);
        // Until something is written, the map is still the given one, extra key included. Ok
        // rebuilds it from the fourteen options, and the loss of "sub-blur" does not count as a
        // change.
        QVERIFY(dialog.srtMeta().contains("sub-blur"));
        child<QPushButton>(&dialog, "okButton")->click();
        QVERIFY(!dialog.srtMeta().contains("sub-blur"));
        QCOMPARE(dialog.srtMeta().size(), 14);
        QVERIFY(!dialog.isModified());
    }

    void closeRejects()
    {
        SrtStyleEditDialog dialog({});
        child<QPushButton>(&dialog, "closeButton")->click();
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        // Pressing Ok on the same empty map does count as a change; closing writes nothing back,
        // so here it does not.
        QVERIFY(!dialog.isModified());
    }
};

QTEST_MAIN(TestSrtStyleEditDialog)
#include "tst_srtstyleeditdialog.moc"
