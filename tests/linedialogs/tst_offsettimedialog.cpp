/*
 * Checks how the dialogs for shifting and extending subtitle times open, what they return and what
 * they remember. The offset dialog takes its mode and target from the global settings when it is
 * built, so each test stores them first and then creates the dialog. OK takes over the fields and
 * stores the choices, while closing leaves the settings alone. The last offset also carries over
 * to the next dialog, so the tests share state beyond their own objects. Times are whole
 * milliseconds throughout.
 */
#include "Frames/linedialogs/extendtimedialog.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "core/globalsettings.h"
#include "widgets/subtitletimeedit.h"

#include "modalanswer.h"

#include <QPushButton>
#include <QRadioButton>
#include <QtTest>

using Key = GlobalSettings::SettingKey;

class TestOffsetTimeDialog : public QObject {
    Q_OBJECT

    static void setChoices(const QString& mode, const QString& target)
    {
        // Both choices are stored as strings, which lets tests store empty or non-numeric text
        // too. Mode "0" is a new start time and "1" an offset.
        GlobalSettings::instance()->setValue(Key::OffsetTimeMode, mode);
        GlobalSettings::instance()->setValue(Key::OffsetTimeTarget, target);
    }

private slots:
    void firstOpeningStartsFromTheCurrentLine()
    {
        setChoices("0", "0");
        OffsetTimeDialog dialog(62500);
        dialog.show();
        // The getters already give the opening values before OK: the start of the current line,
        // mode 0 and no offset.
        QCOMPARE(dialog.newStartTime(), 62500);
        QCOMPARE(dialog.isOffsetMode(), 0);
        QCOMPARE(dialog.offsetTime(), 0);
        QVERIFY(child<QRadioButton>(&dialog, "offsetCurrentRadio")->isChecked());
        QCOMPARE(child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->value(), 62500);
        // Only the field of the chosen mode is enabled. The sign is shown for the offset, which
        // may be negative, and not for a start time.
        QVERIFY(child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->isEnabled());
        QVERIFY(!child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isEnabled());
        QVERIFY(child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isSignVisible());
        QVERIFY(!child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->isSignVisible());
    }

    // The formats carry times of a day and more; the field must give them back as they came.
    void untouchedOkKeepsTheStartOfALineAfterADay_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<QString>("shown");
        // 90000000 / 3600000 gives 25 hours. A field built on a clock time would wrap at 24 and
        // turn this into 01:00:00,000.
        QTest::newRow("25 hours") << 90000000 << "25:00:00,000";
        QTest::newRow("a day exactly") << 86400000 << "24:00:00,000";
        // One millisecond below 100 hours, the last value with two hour digits. The next row needs
        // three.
        QTest::newRow("just below 100 hours") << 359999999 << "99:59:59,999";
        QTest::newRow("100 hours") << 360000000 << "100:00:00,000";
    }

    void untouchedOkKeepsTheStartOfALineAfterADay()
    {
        QFETCH(int, start);
        QFETCH(QString, shown);
        setChoices("0", "2");
        OffsetTimeDialog dialog(start);
        QCOMPARE(child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->text(), shown);
        // OK without an edit makes the dialog read its own field back, so any loss in showing the
        // time would change the line.
        QTest::mouseClick(child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
        QCOMPARE(dialog.isOffsetMode(), 0);
        QCOMPARE(dialog.newStartTime(), start);
    }

    void storedTargetChecksItsRadio_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<QString>("checked");
        QTest::newRow("following") << "1" << "offsetFollowingRadio";
        QTest::newRow("all") << "2" << "offsetAllRadio";
        QTest::newRow("between tags") << "3" << "offsetBetweenTagsRadio";
        // A number without a radio, an empty string and text that is no number must all fall back
        // to the current line, so that one target is checked whatever the settings hold.
        QTest::newRow("unknown") << "7" << "offsetCurrentRadio";
        QTest::newRow("empty") << "" << "offsetCurrentRadio";
        QTest::newRow("not a number") << "x" << "offsetCurrentRadio";
    }

    void storedTargetChecksItsRadio()
    {
        QFETCH(QString, stored);
        QFETCH(QString, checked);
        setChoices("1", stored);
        OffsetTimeDialog dialog(0);
        QVERIFY(child<QRadioButton>(&dialog, qPrintable(checked))->isChecked());
        QCOMPARE(dialog.isOffsetMode(), 1);
        // Mode "1" turns the enabled fields round: the offset can be edited and the new start
        // cannot.
        QVERIFY(!child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->isEnabled());
        QVERIFY(child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->isEnabled());
    }

    void negativeOffsetIsRememberedForTheNextOpening()
    {
        setChoices("1", "0");
        {
            // The inner scope destroys this dialog before the next one opens, so what the next one
            // shows cannot come from a living object.
            OffsetTimeDialog dialog(5000);
            child<SubtitleTimeEdit>(&dialog, "offsetTimeEdit")->setValue(-1500);
            child<QRadioButton>(&dialog, "offsetAllRadio")->setChecked(true);
            QTest::mouseClick(child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
            QCOMPARE(dialog.result(), int(QDialog::Accepted));
            QCOMPARE(dialog.offsetTime(), -1500);
            QCOMPARE(dialog.offsetTarget(), 2);
        }
        QCOMPARE(GlobalSettings::instance()->value(Key::OffsetTimeTarget), QString("2"));
        OffsetTimeDialog next(0);
        QCOMPARE(next.offsetTime(), -1500);
        // The sign is kept apart from the digits: the value is -1500 while the text reads
        // 00:00:01,500.
        QCOMPARE(child<SubtitleTimeEdit>(&next, "offsetTimeEdit")->text(), QString("00:00:01,500"));
        QVERIFY(child<QRadioButton>(&next, "offsetAllRadio")->isChecked());
        // Accepting 0 resets the remembered offset, so that -1500 does not carry into later tests.
        child<SubtitleTimeEdit>(&next, "offsetTimeEdit")->setValue(0);
        QTest::mouseClick(child<QPushButton>(&next, "OkButton"), Qt::LeftButton);
    }

    void okStoresModeAndNewStart()
    {
        setChoices("1", "3");
        OffsetTimeDialog dialog(1000);
        child<QRadioButton>(&dialog, "newStartRadio")->setChecked(true);
        child<SubtitleTimeEdit>(&dialog, "newTimeEdit")->setValue(4000);
        // Editing the field does not change the result yet. newStartTime stays at 1000 until OK
        // takes over the 4000.
        QCOMPARE(dialog.newStartTime(), 1000);
        QTest::mouseClick(child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
        QCOMPARE(dialog.newStartTime(), 4000);
        QCOMPARE(dialog.offsetTarget(), 3);
        // The dialog opened in mode "1", so "0" here proves that OK stored the newly checked mode.
        QCOMPARE(GlobalSettings::instance()->value(Key::OffsetTimeMode), QString("0"));
    }

    void cancelKeepsTheStoredChoices()
    {
        setChoices("0", "1");
        OffsetTimeDialog dialog(0);
        // Both choices are changed on screen first, so unchanged settings show that closing stores
        // nothing.
        child<QRadioButton>(&dialog, "offsetStartRadio")->setChecked(true);
        child<QRadioButton>(&dialog, "offsetAllRadio")->setChecked(true);
        QTest::mouseClick(child<QPushButton>(&dialog, "closeButton"), Qt::LeftButton);
        QCOMPARE(dialog.result(), int(QDialog::Rejected));
        QCOMPARE(GlobalSettings::instance()->value(Key::OffsetTimeMode), QString("0"));
        QCOMPARE(GlobalSettings::instance()->value(Key::OffsetTimeTarget), QString("1"));
    }

    void extendTimeAlwaysOpensAtZero()
    {
        {
            ExtendTimeDialog dialog(9000);
            // The 9000 passed in does not appear in the field, which opens at zero.
            QCOMPARE(child<SubtitleTimeEdit>(&dialog, "timeEdit")->text(), QString("00:00:00,000"));
            child<SubtitleTimeEdit>(&dialog, "timeEdit")->setValue(2500);
            QTest::mouseClick(child<QPushButton>(&dialog, "OkButton"), Qt::LeftButton);
            QCOMPARE(dialog.extendTime(), 2500);
        }
        // Unlike the offset dialog, this one must not bring back the 2500 accepted just before. An
        // untouched OK therefore extends by 0.
        ExtendTimeDialog again(0);
        again.show();
        QCOMPARE(child<SubtitleTimeEdit>(&again, "timeEdit")->text(), QString("00:00:00,000"));
        QVERIFY(!child<SubtitleTimeEdit>(&again, "timeEdit")->isSignVisible());
        QTest::mouseClick(child<QPushButton>(&again, "OkButton"), Qt::LeftButton);
        QCOMPARE(again.extendTime(), 0);
    }
};

QTEST_MAIN(TestOffsetTimeDialog)
#include "tst_offsettimedialog.moc"
