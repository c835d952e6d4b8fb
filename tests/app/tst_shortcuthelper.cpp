/*
 * Checks that ShortcutHelper turns a setting of semicolon-separated key sequences into QShortcuts
 * on a page and keeps them in step with that setting. BoundPage does the shared work: it stores
 * the setting, shows an active window, binds the key and counts how often the action runs. The
 * tests then change the setting through GS::instance(), press keys on the page and compare both
 * the count and the number of shortcuts. That settings object outlives each page, so a test writes
 * its own starting value before binding.
 */
#include "core/globalsettings.h"
#include "widgets/shortcuthelper.h"

#include <QShortcut>
#include <QWidget>
#include <QtTest>

#include <memory>

namespace {

using GS = GlobalSettings;

// QKeySequence packs a chord into one int with the modifier flags in the high bits, so Ctrl+T is
// split by the mask into Key_T and ControlModifier. Only the first chord of the sequence is
// pressed.
void press(QWidget* page, const QKeySequence& sequence)
{
    const int key = sequence[0];
    QTest::keyClick(page, Qt::Key(key & ~Qt::KeyboardModifierMask),
                    Qt::KeyboardModifiers(key & Qt::KeyboardModifierMask));
}

int shortcutCount(const QWidget* page)
{
    return page->findChildren<QShortcut*>().size();
}

// A shown, active page whose helper has bound `key`, set to `setting` first, to counting `fired`.
struct BoundPage {
    BoundPage(GS::SettingKey key, const QString& setting, bool withAction = true)
    {
        // The setting goes in before bindShortcut, which decides from its current value whether
        // the key gets bound.
        GS::instance()->setValue(key, setting);
        window->resize(200, 100);
        window->show();
        QApplication::setActiveWindow(page);
        // Qt shortcuts fire only in an active window, so the outcome is kept for each test to
        // verify before it presses keys.
        active = QTest::qWaitForWindowActive(page);
        helper = new ShortcutHelper(page);
        std::function<void()> action;
        if (withAction)
            action = [this] { ++fired; };
        helper->bindShortcut(key, action);
    }

    std::unique_ptr<QWidget> window = std::make_unique<QWidget>();
    QWidget* page = window.get();
    bool active = false;
    ShortcutHelper* helper = nullptr;
    int fired = 0;
};

} // namespace

class TestShortcutHelper : public QObject {
    Q_OBJECT

private slots:
    void everyPartFiresOnce_data();
    void everyPartFiresOnce();
    void followsSettingChanges();
    void unboundWhenEmptyAtBinding_data();
    void unboundWhenEmptyAtBinding();
    void otherKeysLeaveShortcuts();
    void shortcutsGoWithHelper();
};

void TestShortcutHelper::everyPartFiresOnce_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QStringList>("sequences");

    QTest::newRow("tag default") << "Ctrl+T;T" << QStringList{"Ctrl+T", "T"};
    QTest::newRow("trailing separator") << "Ctrl+S;" << QStringList{"Ctrl+S"};
    // The two semicolons enclose an empty part that must give no shortcut: two are expected, not
    // three.
    QTest::newRow("empty middle part")
        << "Ctrl+Shift+A;;F6" << QStringList{"Ctrl+Shift+A", "F6"};
    QTest::newRow("single") << "Alt+P" << QStringList{"Alt+P"};
}

void TestShortcutHelper::everyPartFiresOnce()
{
    QFETCH(QString, setting);
    QFETCH(QStringList, sequences);
    BoundPage bound(GS::Tag, setting);
    QVERIFY(bound.active);
    QCOMPARE(shortcutCount(bound.page), sequences.size());

    for (int i = 0; i < sequences.size(); ++i) {
        press(bound.page, QKeySequence(sequences.at(i)));
        QCOMPARE(bound.fired, i + 1);
    }
}

void TestShortcutHelper::followsSettingChanges()
{
    BoundPage bound(GS::Find, "Ctrl+P");
    QVERIFY(bound.active);

    GS::instance()->setValue(GS::Find, "F5");
    press(bound.page, QKeySequence("Ctrl+P"));
    QCOMPARE(bound.fired, 0);
    press(bound.page, QKeySequence("F5"));
    QCOMPARE(bound.fired, 1);
    QCOMPARE(shortcutCount(bound.page), 1);

    // Cleared, the key keeps its binding and gets shortcuts back with the next sequence.
    GS::instance()->setValue(GS::Find, "");
    // No event loop has run since the change, so the old shortcuts must be deleted at once and not
    // through deleteLater().
    QCOMPARE(shortcutCount(bound.page), 0);
    press(bound.page, QKeySequence("F5"));
    QCOMPARE(bound.fired, 1);
    GS::instance()->setValue(GS::Find, "F6;Ctrl+F6");
    QCOMPARE(shortcutCount(bound.page), 2);
    press(bound.page, QKeySequence("F6"));
    press(bound.page, QKeySequence("Ctrl+F6"));
    QCOMPARE(bound.fired, 3);
}

void TestShortcutHelper::unboundWhenEmptyAtBinding_data()
{
    QTest::addColumn<QString>("setting");
    QTest::addColumn<bool>("withAction");

    QTest::newRow("empty setting") << "" << true;
    QTest::newRow("empty action") << "F7" << false;
}

void TestShortcutHelper::unboundWhenEmptyAtBinding()
{
    QFETCH(QString, setting);
    QFETCH(bool, withAction);
    BoundPage bound(GS::Replace, setting, withAction);
    QVERIFY(bound.active);
    QCOMPARE(shortcutCount(bound.page), 0);

    // A key that had nothing to bind at the start stays unbound even when a sequence arrives
    // later, unlike a bound key that is cleared and set again.
    GS::instance()->setValue(GS::Replace, "F8");
    QCOMPARE(shortcutCount(bound.page), 0);
    press(bound.page, QKeySequence("F8"));
    QCOMPARE(bound.fired, 0);
}

void TestShortcutHelper::otherKeysLeaveShortcuts()
{
    BoundPage bound(GS::Undo, "Ctrl+Z");
    QVERIFY(bound.active);
    const QList<QShortcut*> before = bound.page->findChildren<QShortcut*>();

    GS::instance()->setValue(GS::Redo, "Ctrl+Y");
    // The pointers are compared, so Undo's shortcuts must be the very same objects and not equal
    // replacements.
    QCOMPARE(bound.page->findChildren<QShortcut*>(), before);
    press(bound.page, QKeySequence("Ctrl+Y"));
    press(bound.page, QKeySequence("Ctrl+Z"));
    QCOMPARE(bound.fired, 1);
}

void TestShortcutHelper::shortcutsGoWithHelper()
{
    BoundPage bound(GS::Delete, "Del;Ctrl+D");
    QVERIFY(bound.active);
    QCOMPARE(shortcutCount(bound.page), 2);

    delete bound.helper;
    QCOMPARE(shortcutCount(bound.page), 0);
    press(bound.page, QKeySequence("Ctrl+D"));
    GS::instance()->setValue(GS::Delete, "F9");
    press(bound.page, QKeySequence("F9"));
    QCOMPARE(bound.fired, 0);
    QCOMPARE(shortcutCount(bound.page), 0);

    // The page may also delete the shortcuts before the helper goes.
    auto* second = new ShortcutHelper(bound.page);
    second->bindShortcut(GS::Delete, [] {});
    qDeleteAll(bound.page->findChildren<QShortcut*>());
    // The shortcuts are already destroyed here; the helper must not delete them a second time.
    delete second;
}

QTEST_MAIN(TestShortcutHelper)
#include "tst_shortcuthelper.moc"
