/*
 * Types into one field of a unit conversion dialog and checks what the fields tied to it then
 * show. Widgets are looked up by object name, so renaming one in the dialog breaks the lookup here
 * and not the build. Input goes through simulated key presses, because the dialog converts on
 * typing and not on text set by code. The table-driven tests pair a _data method, which fills the
 * rows, with a method of the same name that runs once per row with a new dialog, so no typed value
 * carries over. The number formatter is called directly, without a dialog.
 */
#include "Frames/video/unitconversiondialog.h"
#include "widgets/asstimeedit.h"
#include "widgets/conversionmanager.h"
#include "widgets/subtitletimeedit.h"

#include <QLineEdit>
#include <QTabWidget>
#include <QTimeEdit>
#include <QtTest>

using Expected = QMap<QString, QString>;
// Lets the map be used as a test column. The alias is needed because the comma in the template
// arguments would split the macro's argument.
Q_DECLARE_METATYPE(Expected)

class TestUnitConversionDialog : public QObject
{
    Q_OBJECT

private slots:
    void tabsInOrder();
    void typingConverts_data();
    void typingConverts();
    void formatNumber_data();
    void formatNumber();
    void programmaticTextDoesNotCascade();
    void totalSeconds_data();
    void totalSeconds();
    void negativeSrtTimeLeavesTheClock();

private:
    // Returns null when the dialog has no line edit of that name, so a wrong name in a test
    // crashes at the first use unless the caller checks it.
    QLineEdit* field(UnitConversionDialog& dialog, const QString& name)
    {
        return dialog.findChild<QLineEdit*>(name);
    }
    // Sends real key events after emptying the field, so the field's validator sees each character
    // and the edited signal fires after each accepted one. The dialog therefore converts "1e3" in
    // steps, and the tests look at the state after the last key.
    void type(QLineEdit* edit, const QString& text)
    {
        edit->clear();
        QTest::keyClicks(edit, text);
    }
};

void TestUnitConversionDialog::tabsInOrder()
{
    UnitConversionDialog dialog;
    auto* tabs = dialog.findChild<QTabWidget*>("unitTab");
    QVERIFY(tabs);
    QStringList titles;
    for (int i = 0; i < tabs->count(); ++i)
        titles << tabs->tabText(i);
    QCOMPARE(titles, (QStringList{"Length", "Weight", "Force", "Area", "Volume", "Fluids volume", "Temperature",
                                  "Time"}));
    QCOMPARE(tabs->currentIndex(), 0);
    QCOMPARE(dialog.windowTitle(), QStringLiteral("Unit conversion"));
}

void TestUnitConversionDialog::typingConverts_data()
{
    QTest::addColumn<QString>("source");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<Expected>("expected");

    // 1 mile is 1609.344 m. Divided by 0.3048 m that gives 5280 feet, and by 0.9144 m it gives
    // 1760 yards.
    QTest::newRow("1 mile") << "mileEdit" << "1"
                            << Expected{{"metreEdit", "1609.344"}, {"cmEdit", "160934.4"}, {"kmEdit", "1.609344"},
                                        {"feetEdit", "5280"},      {"inchEdit", "63360"},  {"yardEdit", "1760"},
                                        {"furlongEdit", "8"}};
    // Results are cut to eight decimals: 1000 g / 28.349523125 g is 35.27396195 ounces.
    QTest::newRow("1 kg") << "kgEdit" << "1"
                          << Expected{{"gramEdit", "1000"},      {"ounceEdit", "35.27396195"},
                                      {"jinEdit", "2"},          {"poundEdit", "2.20462262"},
                                      {"stoneEdit", "0.15747304"}, {"tonEdit", "0.001"}};
    QTest::newRow("1 newton") << "newtonEdit" << "1"
                              << Expected{{"lbfEdit", "0.22480894"}, {"tonForceEdit", "0.00010197"},
                                          {"kiloNewtonEdit", "0.001"}};
    QTest::newRow("1 hectare") << "hectareEdit" << "1" << Expected{{"chineseMuEdit", "15"}, {"acreEdit", "2.47105381"}};
    QTest::newRow("1 square yard") << "sqYardEdit" << "1" << Expected{{"sqFeetEdit", "9"}, {"sqInchEdit", "1296"}};
    QTest::newRow("1 cubic yard") << "cbYardEdit" << "1" << Expected{{"cbFeetEdit", "27"}, {"cbInchEdit", "46656"}};
    // These are imperial measures: 160 fluid ounces and 4546.09 ml to the gallon. The US gallon
    // would give 128 ounces.
    QTest::newRow("1 gallon") << "gallonEdit" << "1"
                              << Expected{{"pintEdit", "8"}, {"liquidOunceEdit", "160"}, {"milliliterEdit", "4546.09"}};
    QTest::newRow("0 celsius") << "celsiusEdit" << "0" << Expected{{"fahrenheitEdit", "32"}};
    QTest::newRow("100 celsius") << "celsiusEdit" << "100" << Expected{{"fahrenheitEdit", "212"}};
    QTest::newRow("-40 celsius") << "celsiusEdit" << "-40" << Expected{{"fahrenheitEdit", "-40"}};
    QTest::newRow("212 fahrenheit") << "fahrenheitEdit" << "212" << Expected{{"celsiusEdit", "100"}};
    // A half-typed number counts as 0 instead of blanking the other field, so a minus sign alone
    // shows 0 °C as 32 °F.
    QTest::newRow("lone minus is 0") << "celsiusEdit" << "-" << Expected{{"fahrenheitEdit", "32"}};
    QTest::newRow("1 cm in km") << "cmEdit" << "1" << Expected{{"kmEdit", "0.00001"}};
    // The true value is about 0.00000000004, far below the eighth decimal, so it shows as a plain
    // 0.
    QTest::newRow("1 square cm in square miles") << "sqCmEdit" << "1" << Expected{{"sqMileEdit", "0"}};
    // 1e999 is beyond the range of a double. The other field must show 0 and not "inf".
    QTest::newRow("overflow is 0") << "metreEdit" << "1e999" << Expected{{"kmEdit", "0"}};
    QTest::newRow("1e is 0") << "metreEdit" << "1e" << Expected{{"cmEdit", "0"}};
    QTest::newRow("exponent") << "metreEdit" << "1e3" << Expected{{"kmEdit", "1"}};
    // The field drops the x as it is typed, which leaves 2 m, or 200 cm.
    QTest::newRow("letters refused") << "metreEdit" << "2x" << Expected{{"cmEdit", "200"}};
}

void TestUnitConversionDialog::typingConverts()
{
    QFETCH(QString, source);
    QFETCH(QString, typed);
    QFETCH(Expected, expected);
    UnitConversionDialog dialog;
    QLineEdit* edit = field(dialog, source);
    QVERIFY(edit);
    type(edit, typed);
    // remove() changes the local copy of the typed text. That is harmless because nothing reads it
    // afterwards, and rows without an x are compared unchanged.
    QCOMPARE(edit->text(), typed.remove('x'));
    for (auto it = expected.cbegin(); it != expected.cend(); ++it) {
        QLineEdit* other = field(dialog, it.key());
        // Names the missing field in the failure message, since one row can check up to seven of
        // them.
        QVERIFY2(other, qPrintable(it.key()));
        QCOMPARE(other->text(), it.value());
    }
}

void TestUnitConversionDialog::formatNumber_data()
{
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("text");
    QTest::newRow("whole") << 5280.0 << "5280";
    QTest::newRow("trailing zeros") << 0.00001 << "0.00001";
    QTest::newRow("below the last decimal") << 0.000000004 << "0";
    // The sign must go together with the digits: a value that rounds to zero reads "0" and not
    // "-0".
    QTest::newRow("negative below the last decimal") << -0.000000004 << "0";
    QTest::newRow("rounded") << 1.0 / 3.0 << "0.33333333";
    QTest::newRow("negative") << -2.5 << "-2.5";
}

void TestUnitConversionDialog::formatNumber()
{
    QFETCH(double, value);
    QFETCH(QString, text);
    QCOMPARE(ConversionManager::formatNumber(value), text);
}

// Text set by code must not start a conversion. Otherwise each result written into a field would
// set off conversions of its own.
void TestUnitConversionDialog::programmaticTextDoesNotCascade()
{
    UnitConversionDialog dialog;
    field(dialog, "metreEdit")->setText("5");
    QVERIFY(field(dialog, "kmEdit")->text().isEmpty());
    // Fields of other tabs never change.
    type(field(dialog, "kgEdit"), "1");
    QVERIFY(field(dialog, "cmEdit")->text().isEmpty());
}

void TestUnitConversionDialog::totalSeconds_data()
{
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("clock");
    QTest::addColumn<int>("signedMs");
    QTest::addColumn<QString>("srt");
    QTest::addColumn<QString>("ass");

    // 3723.456 s is 3600 + 120 + 3.456, hence 01:02:03. The ASS time has only centiseconds and
    // drops the last digit, so .456 becomes .45.
    QTest::newRow("3723.456") << "3723.456" << "3723456" << "01:02:03" << 3723456 << "01:02:03,456" << "1:02:03.45";
    // The double nearest to 1.005 lies slightly below it, so times 1000 it is 1004.999... and
    // cutting the fraction gives 1004.
    QTest::newRow("1.005 truncates") << "1.005" << "1004" << "00:00:01" << 1004 << "00:00:01,004" << "0:00:01.00";
    // The clock keeps the time of "9999", typed just before.
    QTest::newRow("past a day") << "99999" << "0" << "02:46:39" << 99999000 << QString() << QString();
}

void TestUnitConversionDialog::totalSeconds()
{
    QFETCH(QString, typed);
    QFETCH(QString, ms);
    QFETCH(QString, clock);
    QFETCH(int, signedMs);
    QFETCH(QString, srt);
    QFETCH(QString, ass);
    UnitConversionDialog dialog;
    QLineEdit* seconds = field(dialog, "totalSecsEdit");
    type(seconds, typed);
    QCOMPARE(seconds->text(), typed);
    QCOMPARE(field(dialog, "totalMsecsEdit")->text(), ms);
    QCOMPARE(dialog.findChild<QTimeEdit*>("hmsEdit")->time().toString("HH:mm:ss"), clock);
    auto* srtEdit = dialog.findChild<SubtitleTimeEdit*>("srtTimeEdit");
    auto* assEdit = dialog.findChild<AssTimeEdit*>("assTimeEdit");
    QCOMPARE(srtEdit->value(), signedMs);
    if (!srt.isEmpty()) {
        QCOMPARE(srtEdit->text(), srt);
        QCOMPARE(assEdit->text(), ass);
    }
}

// A negative time passes between the two subtitle fields with its sign, but the totals show 0 and
// the clock keeps its last valid time.
void TestUnitConversionDialog::negativeSrtTimeLeavesTheClock()
{
    UnitConversionDialog dialog;
    // Gives the clock a known non-zero time first. Without it, a clock that was reset to zero
    // could not be told from one left alone.
    type(field(dialog, "totalMsecsEdit"), "5000");
    QCOMPARE(field(dialog, "totalSecsEdit")->text(), QStringLiteral("5"));
    auto* srtEdit = dialog.findChild<SubtitleTimeEdit*>("srtTimeEdit");
    // Unlike the line edits, the subtitle time field passes on a value set by code, so no key
    // presses are needed here.
    srtEdit->setValue(-1000);
    QCOMPARE(dialog.findChild<AssTimeEdit*>("assTimeEdit")->value(), -1000);
    QCOMPARE(field(dialog, "totalSecsEdit")->text(), QStringLiteral("0"));
    QCOMPARE(field(dialog, "totalMsecsEdit")->text(), QStringLiteral("0"));
    QCOMPARE(dialog.findChild<QTimeEdit*>("hmsEdit")->time(), QTime(0, 0, 5));
}

QTEST_MAIN(TestUnitConversionDialog)
#include "tst_unitconversiondialog.moc"
