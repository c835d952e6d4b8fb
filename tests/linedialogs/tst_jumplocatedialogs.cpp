/*
 * Operates two small navigation dialogs through their buttons. One turns a typed time into a
 * signal in milliseconds; the other reports a row number and may stay open for the next one. The
 * later tests cover what the second keeps: its close option in GlobalSettings, and its position,
 * which is taken on cancel and used by showAtLastPosition if it still lies on a screen.
 */
#include "Frames/linedialogs/jumptimedialog.h"
#include "Frames/linedialogs/locatelinedialog.h"
#include "core/globalsettings.h"
#include "widgets/subtitletimeedit.h"

#include "modalanswer.h"

#include <QCheckBox>
#include <QGuiApplication>
#include <QPushButton>
#include <QSpinBox>
#include <QtTest>

using Key = GlobalSettings::SettingKey;

class TestJumpLocateDialogs : public QObject {
    Q_OBJECT

private slots:
    void jumpEmitsTheTypedTime()
    {
        JumpTimeDialog dialog;
        dialog.show();
        QCOMPARE(child<SubtitleTimeEdit>(&dialog, "timeEdit")->text(), QString("00:00:00,000"));
        QSignalSpy jumped(&dialog, &JumpTimeDialog::jumpTime);
        child<SubtitleTimeEdit>(&dialog, "timeEdit")->setText("00:01:02,500");
        QTest::mouseClick(child<QPushButton>(&dialog, "okButton"), Qt::LeftButton);
        QCOMPARE(jumped.count(), 1);
        // One minute, two seconds and a half: 60000 + 2000 + 500 = 62500 ms.
        QCOMPARE(jumped.first().first().toInt(), 62500);
        QVERIFY(!dialog.isVisible());
        dialog.show();
        QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Closing only hides the dialog, so the typed time is still there after it is reopened and
        // cancelled.
        QCOMPARE(child<SubtitleTimeEdit>(&dialog, "timeEdit")->text(), QString("00:01:02,500"));
    }

    void serialNumberStaysInRange()
    {
        LocateLineDialog dialog;
        auto* spin = child<QSpinBox>(&dialog, "spinboxSerialNumber");
        QCOMPARE(spin->value(), 1);
        // One above the maximum: the spin box limits the value to 100000 instead of refusing it.
        spin->setValue(100001);
        QCOMPARE(spin->value(), 100000);
    }

    void keptOpenDialogStaysAfterLocates_data()
    {
        QTest::addColumn<bool>("keepOpen");
        QTest::newRow("kept open") << true;
        QTest::newRow("closes") << false;
    }

    void keptOpenDialogStaysAfterLocates()
    {
        QFETCH(bool, keepOpen);
        // Must be written before the dialog is built, as the check box takes its state from it.
        // Setting both cases explicitly also keeps them independent of what an earlier test
        // stored.
        GlobalSettings::instance()->setValue(Key::LocateRowNoCloseWindow, keepOpen ? "1" : "0");
        LocateLineDialog dialog;
        QCOMPARE(child<QCheckBox>(&dialog, "checkboxCloseWindow")->isChecked(), keepOpen);
        QList<int> located;
        // Plays the part of the receiver, which calls hideUnlessKeptOpen itself after handling the
        // row.
        connect(&dialog, &LocateLineDialog::locateRow, &dialog, [&](int row) {
            located << row;
            dialog.hideUnlessKeptOpen();
        });
        dialog.showAtLastPosition();
        child<QSpinBox>(&dialog, "spinboxSerialNumber")->setValue(42);
        QTest::mouseClick(child<QPushButton>(&dialog, "locateButton"), Qt::LeftButton);
        // The second click is possible only while the dialog is visible. It shows that the same
        // number is sent again although it has not changed.
        if (keepOpen)
            QTest::mouseClick(child<QPushButton>(&dialog, "locateButton"), Qt::LeftButton);
        QCOMPARE(located, (keepOpen ? QList<int>{42, 42} : QList<int>{42}));
        QCOMPARE(dialog.isVisible(), keepOpen);
    }

    void toggleIsStored()
    {
        // Starting from 0 makes the first setChecked a real change; setting a check box to the
        // state it already has emits no toggled signal.
        GlobalSettings::instance()->setValue(Key::LocateRowNoCloseWindow, "0");
        LocateLineDialog dialog;
        child<QCheckBox>(&dialog, "checkboxCloseWindow")->setChecked(true);
        QCOMPARE(GlobalSettings::instance()->value(Key::LocateRowNoCloseWindow), QString("1"));
        child<QCheckBox>(&dialog, "checkboxCloseWindow")->setChecked(false);
        QCOMPARE(GlobalSettings::instance()->value(Key::LocateRowNoCloseWindow), QString("0"));
    }

    void cancelRemembersTheMovedPosition()
    {
        LocateLineDialog dialog;
        dialog.showAtLastPosition();
        const QPoint moved = dialog.pos() + QPoint(37, 21);
        dialog.move(moved);
        QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
        QVERIFY(!dialog.isVisible());
        // Moves the hidden window away, so that coming back to the moved point can only be due to
        // the position remembered on cancel.
        dialog.move(0, 0);
        dialog.showAtLastPosition();
        QCOMPARE(dialog.pos(), moved);
    }

    void positionOffEveryScreenGivesTheDefaultPlacement_data()
    {
        QTest::addColumn<QPoint>("saved");
        QTest::addColumn<QPoint>("between"); // where the hidden dialog is meanwhile
        QTest::newRow("far right and down") << QPoint(5799, 5599) << QPoint(5799, 5599);
        // Here the hidden dialog waits at another point than the saved one, so the default
        // placement must be set anew; leaving the window where it is would fail.
        QTest::newRow("far up and left") << QPoint(-100000, -100000) << QPoint(10, 10);
    }

    void positionOffEveryScreenGivesTheDefaultPlacement()
    {
        QFETCH(QPoint, saved);
        QFETCH(QPoint, between);
        LocateLineDialog dialog;
        dialog.showAtLastPosition();
        const QPoint placed = dialog.pos();
        // The first placement is the reference for the final comparison, so it has to be on a
        // screen itself.
        QVERIFY(QGuiApplication::screenAt(placed));
        dialog.move(saved);
        QTest::mouseClick(child<QPushButton>(&dialog, "cancelButton"), Qt::LeftButton);
        dialog.move(between);
        dialog.showAtLastPosition();
        QCOMPARE(dialog.pos(), placed);
    }
};

QTEST_MAIN(TestJumpLocateDialogs)
#include "tst_jumplocatedialogs.moc"
