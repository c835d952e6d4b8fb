/*
 * Tests which values the dialog for inserting several lines starts with and what its getters
 * return once OK is clicked. Each case writes BlankTimeValue to the shared GlobalSettings before
 * it builds the dialog, because the initial duration comes from there. The controls are then found
 * by object name and operated directly.
 */
#include "Frames/linedialogs/insertmultilinesdialog.h"
#include "core/globalsettings.h"
#include "widgets/subtitletimeedit.h"

#include "modalanswer.h"

#include <QCheckBox>
#include <QPushButton>
#include <QRadioButton>
#include <QSpinBox>
#include <QtTest>

using Key = GlobalSettings::SettingKey;

class TestInsertMultiLinesDialog : public QObject {
    Q_OBJECT

private slots:
    void durationComesFromBlankTimeValue_data()
    {
        QTest::addColumn<QString>("stored");
        QTest::addColumn<int>("duration");
        // The edit's value is in milliseconds: 2 * 1000 + 500 = 2500.
        QTest::newRow("two and a half seconds") << "00:00:02,500" << 2500;
        QTest::newRow("empty") << "" << 1000;
    }

    void durationComesFromBlankTimeValue()
    {
        QFETCH(QString, stored);
        QFETCH(int, duration);
        GlobalSettings::instance()->setValue(Key::BlankTimeValue, stored);
        InsertMultiLinesDialog dialog;
        auto* edit = child<SubtitleTimeEdit>(&dialog, "durationEdit");
        QCOMPARE(edit->value(), duration);
        QVERIFY(edit->isEnabled());
        QVERIFY(dialog.isInsertBehind());
        QVERIFY(dialog.isOrderFill());
        QCOMPARE(child<QSpinBox>(&dialog, "lineCountEdit")->value(), 3);
        QCOMPARE(child<QSpinBox>(&dialog, "lineCountEdit")->maximum(), 100000);
    }

    void clearedDurationStillReturnsItsText()
    {
        GlobalSettings::instance()->setValue(Key::BlankTimeValue, "00:00:01,000");
        InsertMultiLinesDialog dialog;
        child<QCheckBox>(&dialog, "setDurationCheck")->setChecked(false);
        QVERIFY(!child<SubtitleTimeEdit>(&dialog, "durationEdit")->isEnabled());
        child<QRadioButton>(&dialog, "beforeButton")->setChecked(true);
        child<QRadioButton>(&dialog, "blankButton")->setChecked(true);
        child<QSpinBox>(&dialog, "lineCountEdit")->setValue(7);
        // The before button is already checked, yet the getter still gives the old answer: the
        // choices are taken over only when OK is clicked. The same getter returns false further
        // down.
        QVERIFY(dialog.isInsertBehind());
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(dialog.lineCount(), 7);
        QVERIFY(!dialog.isDurationSet());
        // Clearing the check box disables the edit but keeps its text, so callers have to ask
        // isDurationSet before they use the duration.
        QCOMPARE(dialog.durationText(), QString("00:00:01,000"));
        QVERIFY(!dialog.isInsertBehind());
        QVERIFY(!dialog.isOrderFill());
    }
};

QTEST_MAIN(TestInsertMultiLinesDialog)
#include "tst_insertmultilinesdialog.moc"
