/*
 * Exercises QxtGlobalShortcut against a live X server, with m_user playing a second program that
 * types keys and takes or frees key grabs. A test binds a shortcut, types through m_user and
 * counts the activated signals on a spy. The absence of a signal cannot be waited for, so
 * typeAndFlush types a sentinel shortcut after the keys in question and waits for that one. init()
 * skips each test when the platform is not X11, and main() has to pick that platform before the
 * QApplication is built.
 */
#include "widgets/qxtglobalshortcut.h"

#include "tests/support/otherxclient.h"

#include <QApplication>
#include <QSignalSpy>
#include <QX11Info>
#include <QtTest>

#include <memory>

namespace {

constexpr xcb_keysym_t kControl = 0xffe3;
constexpr xcb_keysym_t kShift = 0xffe1;
constexpr xcb_keysym_t kAlt = 0xffe9;
constexpr xcb_keysym_t kSuper = 0xffeb;
constexpr xcb_keysym_t kCapsLock = 0xffe5;
constexpr xcb_keysym_t kNumLock = 0xff7f;

// X numbers the function keys in sequence, so F1 is 0xffbd + 1 = 0xffbe and F12 is 0xffc9. The
// base is one below F1, which makes number start at 1, not 0.
xcb_keysym_t functionKey(int number)
{
    return 0xffbd + xcb_keysym_t(number);
}

} // namespace

class TestQxtGlobalShortcut : public QObject {
    Q_OBJECT

private slots:
    void init();

    void firesOnKeyPress_data();
    void firesOnKeyPress();
    void disabledStaysQuiet();
    void rebindReleasesOldKey();
    void keyHeldByAnotherProgram();
    void keyHeldByAnotherObject();
    void unregistrableSequences_data();
    void unregistrableSequences();

private:
    // Types `sentinel`'s key and waits for it: every key typed before has then been handled.
    void typeAndFlush(const QList<xcb_keysym_t>& keys);

    OtherClient m_user;
};

void TestQxtGlobalShortcut::init()
{
    if (!QX11Info::isPlatformX11())
        QSKIP("no X server; the offscreen failure is covered with the Common shortcut tests");
}

void TestQxtGlobalShortcut::typeAndFlush(const QList<xcb_keysym_t>& keys)
{
    // The sentinel lives only for this call, so its grab is free again for the next one. A test
    // must not bind Ctrl+Alt+Shift+F1 itself, or the sentinel could not get the key.
    QxtGlobalShortcut sentinel(QKeySequence("Ctrl+Alt+Shift+F1"));
    QSignalSpy sentinelSpy(&sentinel, &QxtGlobalShortcut::activated);
    m_user.type(keys);
    m_user.type({kControl, kAlt, kShift, functionKey(1)});
    QVERIFY(sentinelSpy.wait());
}

void TestQxtGlobalShortcut::firesOnKeyPress_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<QList<xcb_keysym_t>>("lockKeys");
    QTest::addColumn<QList<xcb_keysym_t>>("typed");

    const QList<xcb_keysym_t> none;
    // Ctrl+Alt with a function key is the X server's own console switch; it never arrives.
    QTest::newRow("ctrl shift function key")
        << "Ctrl+Shift+F12" << none << QList<xcb_keysym_t>{kControl, kShift, functionKey(12)};
    QTest::newRow("ctrl shift letter")
        << "Ctrl+Shift+K" << none << QList<xcb_keysym_t>{kControl, kShift, 'k'};
    QTest::newRow("meta") << "Meta+F10" << none << QList<xcb_keysym_t>{kSuper, functionKey(10)};
    // The lock key is typed on its own first and so stays toggled on while the shortcut arrives. X
    // reports the lock as an extra modifier, and the shortcut has to fire in spite of it.
    QTest::newRow("caps lock on") << "Ctrl+Alt+J" << QList<xcb_keysym_t>{kCapsLock}
                                  << QList<xcb_keysym_t>{kControl, kAlt, 'j'};
    QTest::newRow("num lock on") << "Alt+F7" << QList<xcb_keysym_t>{kNumLock}
                                 << QList<xcb_keysym_t>{kAlt, functionKey(7)};
}

void TestQxtGlobalShortcut::firesOnKeyPress()
{
    QFETCH(QString, sequence);
    QFETCH(QList<xcb_keysym_t>, lockKeys);
    QFETCH(QList<xcb_keysym_t>, typed);
    QxtGlobalShortcut shortcut{QKeySequence(sequence)};
    QVERIFY(shortcut.isEnabled());
    QCOMPARE(shortcut.shortcut(), QKeySequence(sequence));
    QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);

    for (xcb_keysym_t lock : lockKeys)
        m_user.type({lock});
    m_user.type(typed);
    // The result is kept rather than verified at once: a failing QVERIFY would return here and
    // leave Caps Lock or Num Lock switched on for the tests that follow.
    const bool fired = spy.wait();
    for (xcb_keysym_t lock : lockKeys)
        m_user.type({lock}); // toggled back off
    QVERIFY(fired);
    QCOMPARE(spy.count(), 1);

    // The key alone, without its modifiers, is not the shortcut.
    typeAndFlush({typed.last()});
    QCOMPARE(spy.count(), 1);
}

void TestQxtGlobalShortcut::disabledStaysQuiet()
{
    QxtGlobalShortcut shortcut(QKeySequence("Shift+Alt+F11"));
    QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
    shortcut.setEnabled(false);
    QVERIFY(!shortcut.isEnabled());
    typeAndFlush({kShift, kAlt, functionKey(11)});
    QCOMPARE(spy.count(), 0);

    shortcut.setEnabled(true);
    typeAndFlush({kShift, kAlt, functionKey(11)});
    QCOMPARE(spy.count(), 1);
}

void TestQxtGlobalShortcut::rebindReleasesOldKey()
{
    QxtGlobalShortcut shortcut(QKeySequence("Ctrl+Shift+F10"));
    QSignalSpy spy(&shortcut, &QxtGlobalShortcut::activated);
    QVERIFY(shortcut.setShortcut(QKeySequence("Ctrl+Shift+F9")));
    typeAndFlush({kControl, kShift, functionKey(10)});
    QCOMPARE(spy.count(), 0);
    typeAndFlush({kControl, kShift, functionKey(9)});
    QCOMPARE(spy.count(), 1);

    // The old key is free for other programs again.
    const xcb_keycode_t f10 = m_user.keycode(functionKey(10));
    const quint16 ctrlShift = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_SHIFT;
    // X refuses a grab that another client holds, so success here shows the old key was released
    // at the server and not merely ignored by the shortcut.
    QVERIFY(m_user.grab(f10, ctrlShift));
    m_user.ungrab(f10, ctrlShift);
}

void TestQxtGlobalShortcut::keyHeldByAnotherProgram()
{
    const xcb_keycode_t f8 = m_user.keycode(functionKey(8));
    const quint16 ctrlAlt = XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1;
    // Holding only the Caps Lock variant is enough to refuse the key.
    QVERIFY(m_user.grab(f8, ctrlAlt | XCB_MOD_MASK_LOCK));
    QxtGlobalShortcut shortcut;
    // The plain Ctrl+Alt+F8 is still free here, so the refusal must come from the Caps Lock
    // variant. The sequence is remembered even though the call returns false.
    QVERIFY(!shortcut.setShortcut(QKeySequence("Ctrl+Alt+F8")));
    QCOMPARE(shortcut.shortcut(), QKeySequence("Ctrl+Alt+F8"));
    // Nothing half-grabbed stays behind.
    QVERIFY(m_user.grab(f8, ctrlAlt));
    m_user.ungrab(f8, ctrlAlt);
    m_user.ungrab(f8, ctrlAlt | XCB_MOD_MASK_LOCK);

    // With both variants freed, the same object can take the key by setting the same sequence
    // again, so a failed attempt is not final.
    QVERIFY(shortcut.setShortcut(QKeySequence("Ctrl+Alt+F8")));
}

void TestQxtGlobalShortcut::keyHeldByAnotherObject()
{
    auto first = std::make_unique<QxtGlobalShortcut>(QKeySequence("Ctrl+Shift+F6"));
    QSignalSpy firstSpy(first.get(), &QxtGlobalShortcut::activated);
    QxtGlobalShortcut second;
    QSignalSpy secondSpy(&second, &QxtGlobalShortcut::activated);
    // Both objects are in one program, where X alone would not refuse a second grab from the same
    // client.
    QVERIFY(!second.setShortcut(QKeySequence("Ctrl+Shift+F6")));
    typeAndFlush({kControl, kShift, functionKey(6)});
    QCOMPARE(firstSpy.count(), 1);
    QCOMPARE(secondSpy.count(), 0);

    // Destroying the first object has to release its key, or second could not take it on the next
    // line.
    first.reset();
    QVERIFY(second.setShortcut(QKeySequence("Ctrl+Shift+F6")));
    typeAndFlush({kControl, kShift, functionKey(6)});
    QCOMPARE(secondSpy.count(), 1);
}

void TestQxtGlobalShortcut::unregistrableSequences_data()
{
    QTest::addColumn<QKeySequence>("sequence");

    QTest::newRow("empty") << QKeySequence();
    QTest::newRow("key without a key code") << QKeySequence(Qt::CTRL + Qt::Key_LaunchG);
}

void TestQxtGlobalShortcut::unregistrableSequences()
{
    QFETCH(QKeySequence, sequence);
    QxtGlobalShortcut shortcut;
    QVERIFY(!shortcut.setShortcut(sequence));
    QCOMPARE(shortcut.shortcut(), sequence);
}

// The platform decides whether there is an X server to grab keys on, so it is chosen before
// the application exists.
int main(int argc, char** argv)
{
    // Without a reachable display the variable is left alone, and init() then skips the tests if
    // the platform turns out not to be X11.
    if (displayReachable())
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestQxtGlobalShortcut test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_qxtglobalshortcut.moc"
