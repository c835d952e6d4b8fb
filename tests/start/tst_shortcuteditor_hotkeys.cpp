#include "Frames/start/shortcuteditor.h"

#include "tests/support/otherxclient.h"
#include "widgets/qxtglobalshortcut.h"

#include <QApplication>
#include <QComboBox>
#include <QFocusEvent>
#include <QLineEdit>
#include <QTreeWidget>
#include <QX11Info>
#include <QtTest>

namespace {

constexpr xcb_keysym_t kAlt = 0xffe9;
constexpr xcb_keysym_t kF4 = 0xffc1;

// True when this process can take Alt+F4 for itself, that is when nobody holds it.
bool altF4Free()
{
    QxtGlobalShortcut probe;
    return probe.setShortcut(QKeySequence("Alt+F4"));
}

} // namespace

class TestShortcutEditorHotKeys : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void altF4IsCapturedWhileTheBoxHasTheFocus();

private:
    OtherClient m_user;
};

void TestShortcutEditorHotKeys::initTestCase()
{
    if (!QX11Info::isPlatformX11())
        QSKIP("no X server; the grab needs one");
}

void TestShortcutEditorHotKeys::altF4IsCapturedWhileTheBoxHasTheFocus()
{
    // Without a window manager the window may never become active, so the box is told of its
    // focus changes directly.
    QWidget window;
    auto* editor = new ShortcutEditor(&window);
    editor->resize(600, 450);
    window.resize(600, 500);
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    auto* tree = editor->findChild<QTreeWidget*>("shortcutsTree");
    tree->setCurrentItem(tree->topLevelItem(2)->child(0));
    auto* list = editor->findChild<QComboBox*>("keyboardList");
    QVERIFY(altF4Free());

    QFocusEvent focusIn(QEvent::FocusIn);
    QApplication::sendEvent(list, &focusIn);
    QVERIFY(!altF4Free());
    m_user.type({kAlt, kF4});
    QTRY_COMPARE(list->lineEdit()->text(), "Alt+F4");
    QVERIFY(window.isVisible());

    QFocusEvent focusOut(QEvent::FocusOut);
    QApplication::sendEvent(list, &focusOut);
    QVERIFY(altF4Free());
}

// The platform decides whether there is an X server to grab keys on, so it is chosen before
// the application exists.
int main(int argc, char** argv)
{
    if (displayReachable())
        qputenv("QT_QPA_PLATFORM", "xcb");
    QApplication app(argc, argv);
    TestShortcutEditorHotKeys test;
    QTEST_SET_MAIN_SOURCE_PATH
    return QTest::qExec(&test, argc, argv);
}

#include "tst_shortcuteditor_hotkeys.moc"
