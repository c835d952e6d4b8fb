/*
 * Checks that the checker window's rules survive a restart through one setting holding JSON text.
 * The first test loads three rules from the setting, changes the form, destroys the window and
 * expects the next window to show the same state. The second feeds texts that are no usable
 * template and expects the default switches. Both share the GlobalSettings singleton, so the
 * setting must be written before a window is built.
 */
#include "Frames/checker/checkerrordialog.h"
#include "core/globalsettings.h"
#include "widgets/colorbutton.h"

#include <QCheckBox>
#include <QSpinBox>

#include <QJsonDocument>
#include <QJsonObject>
#include <QtTest>

#include <memory>

class TestCheckerState : public QObject {
    Q_OBJECT
private slots:
    void stateComesBackAfterARestart();
    void unusableSettingGivesDefaults_data();
    void unusableSettingGivesDefaults();
};

void TestCheckerState::stateComesBackAfterARestart()
{
    GlobalSettings* settings = GlobalSettings::instance();
    settings->setValue(GlobalSettings::CheckErrorSetting,
                       R"({"ZeroDuration": {"enabled": true},
                           "DurationLess": {"enabled": true, "time": 700},
                           "OriginalEndsWithCustomizedContents": {"contents": ["?", " x"]}})");
    auto checker = std::make_unique<CheckErrorDialog>();
    // What the user changes in the form travels too, except the colours.
    checker->findChild<QCheckBox*>("spacingCheck")->setChecked(true);
    checker->findChild<QSpinBox*>("transExceedSpin")->setValue(33);
    // The colour is changed only to show that it is not kept: the last check wants rule 2's
    // catalogue colour back.
    checker->findChild<ColorButton*>("zeroDurationButton")->setColor(Qt::black);
    // Taken while the window lives; the saved text must equal it exactly.
    const QString compact = checker->templateText();
    QVERIFY(checker->ruleSettings().enabled.at(2));
    QCOMPARE(checker->ruleSettings().values.at(4), 700);
    QCOMPARE(checker->ruleSettings().contents.at(51), (QStringList{"?", " x"}));
    checker.reset();

    const QString saved = settings->value(GlobalSettings::CheckErrorSetting);
    QCOMPARE(saved, compact);
    QVERIFY(!saved.contains(QLatin1Char('\n')));
    // The input named three rules, yet all 52 are written.
    QCOMPARE(QJsonDocument::fromJson(saved.toUtf8()).object().size(), 52);

    CheckErrorDialog restarted;
    QVERIFY(restarted.ruleSettings().enabled.at(2));
    QVERIFY(restarted.ruleSettings().enabled.at(4));
    QVERIFY(!restarted.ruleSettings().enabled.at(0));
    QCOMPARE(restarted.ruleSettings().values.at(4), 700);
    QCOMPARE(restarted.ruleSettings().values.at(3), 5000);
    QCOMPARE(restarted.ruleSettings().contents.at(51), (QStringList{"?", " x"}));
    QVERIFY(restarted.findChild<QCheckBox*>("spacingCheck")->isChecked());
    QCOMPARE(restarted.findChild<QSpinBox*>("transExceedSpin")->value(), 33);
    QCOMPARE(restarted.findChild<ColorButton*>("zeroDurationButton")->color(),
             CheckRules::rules().at(2).color);
}

void TestCheckerState::unusableSettingGivesDefaults_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("not json") << QStringLiteral("{enabled");
    // The rule inside is valid, but a template must be an object at the top.
    QTest::newRow("array") << QStringLiteral(R"([{"ZeroDuration": {"enabled": true}}])");
    QTest::newRow("members of wrong types")
        << QStringLiteral(R"({"ZeroDuration": 5, "DurationGreater": {"time": "x"}})");
}

void TestCheckerState::unusableSettingGivesDefaults()
{
    QFETCH(QString, text);
    GlobalSettings::instance()->setValue(GlobalSettings::CheckErrorSetting, text);
    CheckErrorDialog checker;
    const CheckSettings defaults = CheckRules::defaultSettings();
    QCOMPARE(checker.ruleSettings().enabled, defaults.enabled);
    // A time of the wrong type reads as 0; a rule the text does not name keeps its 5000.
    const int durationGreater = text.contains(QLatin1String("DurationGreater")) ? 0 : 5000;
    QCOMPARE(checker.ruleSettings().values.at(3), durationGreater);
}

QTEST_MAIN(TestCheckerState)
#include "tst_checkerstate.moc"
