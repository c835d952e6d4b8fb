/*
 * Checks the shortcut helpers of Common: text conversion, window shortcuts, and the registration
 * and release of global ones. The global tests count on a platform where registering a key fails.
 * Each expected log message is announced with ignoreMessage before the call that logs it, and the
 * test fails if the message never comes.
 */
#include "widgets/common_shortcuts.h"
#include "widgets/qxtglobalshortcut.h"

#include <QPointer>
#include <QShortcut>
#include <QWidget>
#include <QtTest>

class TestCommonShortcuts : public QObject {
    Q_OBJECT

private slots:
    void textConversion_data();
    void textConversion();
    void addShortcutFires();
    void globalShortcutWithoutX11();
    void safeDeleteShortcutReleasesOnce();
};

void TestCommonShortcuts::textConversion_data()
{
    QTest::addColumn<QString>("portable");
    QTest::addColumn<QString>("native");

    QTest::newRow("empty") << "" << "";
    // Empty parts keep their place, so the position of a shortcut in the list does not shift.
    QTest::newRow("empty middle part") << "Ctrl+S;;F5" << "Ctrl+S;;F5";
    QTest::newRow("trailing separator") << "Ctrl+T;T;" << "Ctrl+T;T;";
    // The comma joins the steps of one chord; only the semicolon separates shortcuts.
    QTest::newRow("chord") << "Ctrl+K, Ctrl+C;Alt+P" << "Ctrl+K, Ctrl+C;Alt+P";
    QTest::newRow("page keys") << "Ctrl+PgDown;Shift+Del" << "Ctrl+PgDown;Shift+Del";
    // A part that cannot be read turns empty, but its separator stays.
    QTest::newRow("unreadable part") << "Ctrl+Nonsense;F2" << ";F2";
}

void TestCommonShortcuts::textConversion()
{
    QFETCH(QString, portable);
    QFETCH(QString, native);
    QCOMPARE(Common::shortcutPortableToNative(portable), native);
    // Compared with native, not portable, because an unreadable part is already lost after the
    // first conversion.
    QCOMPARE(Common::shortcutNativeToPortable(Common::shortcutPortableToNative(portable)), native);
}

void TestCommonShortcuts::addShortcutFires()
{
    QWidget window;
    window.show();
    QApplication::setActiveWindow(&window);
    // A window shortcut fires only while its window is active, so the keys must wait for that.
    QVERIFY(QTest::qWaitForWindowActive(&window));
    int fired = 0;
    QShortcut* shortcut = Common::addShortcut(&window, "Ctrl+Shift+K", [&fired] { ++fired; });
    QCOMPARE(shortcut->parent(), &window);
    QCOMPARE(shortcut->key(), QKeySequence(Qt::CTRL + Qt::SHIFT + Qt::Key_K));
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier | Qt::ShiftModifier);
    // Without Shift the sequence does not match, and the count stays at 1.
    QTest::keyClick(&window, Qt::Key_K, Qt::ControlModifier);
    QCOMPARE(fired, 1);
}

void TestCommonShortcuts::globalShortcutWithoutX11()
{
    QObject owner;
    QStringList pressed;
    QTest::ignoreMessage(QtWarningMsg, "Error: Failed to set shortcut Ctrl+Alt+F12");
    // A failed registration still returns an object that has its parent and remembers its key.
    QxtGlobalShortcut* shortcut = Common::registerGlobalShortcut(
        QKeySequence("Ctrl+Alt+F12"), &owner,
        [&pressed](const QString& sequence) { pressed << sequence; });
    QVERIFY(shortcut);
    QCOMPARE(shortcut->parent(), &owner);
    QCOMPARE(shortcut->shortcut(), QKeySequence("Ctrl+Alt+F12"));
    QVERIFY(!shortcut->setShortcut(QKeySequence("F11")));

    // Where the key does fire, the action gets the sequence registered at first.
    QTest::ignoreMessage(QtDebugMsg, "Ctrl+Alt+F12 shortcut pressed!");
    // Emitted by hand, as no key was registered. The action still gets Ctrl+Alt+F12 although F11
    // was tried since.
    emit shortcut->activated();
    QCOMPARE(pressed, QStringList{"Ctrl+Alt+F12"});
}

void TestCommonShortcuts::safeDeleteShortcutReleasesOnce()
{
    QObject owner;
    QTest::ignoreMessage(QtWarningMsg, "Error: Failed to set shortcut Alt+F4");
    QxtGlobalShortcut* shortcut =
        Common::registerGlobalShortcut(QKeySequence("Alt+F4"), &owner, {});
    // QPointer turns null once the object is destroyed, so the check below fails if deletion is
    // merely scheduled.
    QPointer<QxtGlobalShortcut> watch(shortcut);

    Common::safeDeleteShortcut(shortcut);
    QVERIFY(!shortcut);
    QVERIFY(watch.isNull());
    QVERIFY(owner.children().isEmpty());

    QTest::ignoreMessage(QtDebugMsg, "Pointer is null.");
    // The first call set the pointer to null, so a second one only logs.
    Common::safeDeleteShortcut(shortcut);
    QVERIFY(!shortcut);
}

QTEST_MAIN(TestCommonShortcuts)
#include "tst_common_shortcuts.moc"
