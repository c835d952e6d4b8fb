/*
 * Checks that the dialog shows the shortcuts held in the shared GlobalSettings object, and that
 * its "more" button closes it and emits one signal. The stored values are not reset between tests,
 * so each data row sets both settings it depends on.
 */
#include "Frames/start/shortcutkeynotifydialog.h"

#include "core/globalsettings.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QtTest>

class TestShortcutKeyNotifyDialog : public QObject {
    Q_OBJECT

private slots:
    void showsCurrentShortcuts_data();
    void showsCurrentShortcuts();
    void moreClosesAndSignals();
};

void TestShortcutKeyNotifyDialog::showsCurrentShortcuts_data()
{
    QTest::addColumn<QString>("next");
    QTest::addColumn<QString>("previous");
    QTest::addColumn<QString>("nextShown");
    QTest::addColumn<QString>("previousShown");
    QTest::newRow("defaults") << "Ctrl+Return" << "Alt+Return" << "Ctrl+Return" << "Alt+Return";
    // A list is shown as stored, with its ";" separator, and an operation without a shortcut gives
    // an empty label.
    QTest::newRow("several and none") << "Ctrl+Return;F8" << "" << "Ctrl+Return;F8" << "";
}

void TestShortcutKeyNotifyDialog::showsCurrentShortcuts()
{
    QFETCH(QString, next);
    QFETCH(QString, previous);
    QFETCH(QString, nextShown);
    QFETCH(QString, previousShown);
    // Both values are stored before the dialog is built, so it has them from the start.
    GlobalSettings::instance()->setValue(GlobalSettings::NextDialog, next);
    GlobalSettings::instance()->setValue(GlobalSettings::PrevDialog, previous);
    ShortcutKeyNotifyDialog dialog;
    QCOMPARE(dialog.findChild<QLabel*>("nextDialogCmdLabel")->text(), nextShown);
    QCOMPARE(dialog.findChild<QLabel*>("previousDialogCmdLabel")->text(), previousShown);
    // Expected to be the same in both rows, as neither changes it.
    QCOMPARE(dialog.findChild<QLabel*>("focusToSubtitleCmdLabel")->text(), "Esc");
}

void TestShortcutKeyNotifyDialog::moreClosesAndSignals()
{
    ShortcutKeyNotifyDialog dialog;
    QSignalSpy more(&dialog, &ShortcutKeyNotifyDialog::moreShortcutKeySetting);
    dialog.show();
    QVERIFY(dialog.isVisible());
    QTest::mouseClick(dialog.findChild<QPushButton*>("moreButton"), Qt::LeftButton);
    QCOMPARE(more.count(), 1);
    QVERIFY(!dialog.isVisible());
}

QTEST_MAIN(TestShortcutKeyNotifyDialog)
#include "tst_shortcutkeynotifydialog.moc"
