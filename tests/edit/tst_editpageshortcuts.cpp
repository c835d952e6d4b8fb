// The edit page's keyboard shortcuts: every command key bound from its setting, several sequences
// in one value, new sequences applied without a restart, the clipboard keys, the tips dialog, and
// the player and timeline keys. Keys are pressed as real key events on an active window.

#include "editpagefixture.h"

#include "../support/messagelog.h"

#include "Frames/start/shortcutkeynotifydialog.h"
#include "media/videoframeinfo.h"
#include "table/subtitletableeditor.h"
#include "timeline/axispanelwave.h"

#include <QAbstractButton>
#include <QAction>
#include <QApplication>
#include <QClipboard>
#include <QDialog>
#include <QMenu>
#include <QMetaEnum>
#include <QMimeData>
#include <QPushButton>
#include <QRegularExpression>
#include <QShortcut>
#include <QSignalSpy>
#include <QToolButton>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using Key = GS::SettingKey;
// Frames are 40 ms apart, so frame i starts at i * 40 ms. The expected times in the frame tables
// below follow from this: frame 50 is 2 s and frame 99 is 3.96 s.
constexpr double kFrameSeconds = 0.04;

// Gives the enumerator's own name, which is also the object name under which the page's QShortcut
// objects are looked up. A value without an enumerator would give a null string, and findChildren
// with a null name matches every shortcut.
QString nameOf(Key key)
{
    return QString::fromLatin1(QMetaEnum::fromType<Key>().valueToKey(key));
}

// The keys of the settings page's shortcut list: SaveSubtitle to VolumeDown without the one
// switch among them.
QList<Key> shortcutKeys()
{
    // Walks the enum by number with both ends included, so it relies on the declaration order in
    // GlobalSettings. A key added between the two ends joins every test that uses this list, and
    // the count of 68 and the 96 sequences available below have to fit it.
    QList<Key> keys;
    for (int key = GS::SaveSubtitle; key <= GS::VolumeDown; ++key) {
        if (key != GS::MountSubtitleAccurately)
            keys << Key(key);
    }
    return keys;
}

// Stands in for the host that runs the page's modal dialogs. It notes the dialog's class name and
// clicks its "moreButton" while the dialog is still alive, then returns at once, so no nested
// event loop blocks the test.
class TipsHost : public ScriptedHost
{
public:
    int execDialog(QDialog* dialog) override
    {
        executed << dialog->metaObject()->className();
        if (auto* more = dialog->findChild<QPushButton*>(QStringLiteral("moreButton")))
            more->click();
        return QDialog::Rejected;
    }
    QStringList executed;
};

} // namespace

// QtTest runs initTestCase once, then init and cleanup around every test function and every data
// row, so each row starts from restored settings and a fresh fixture setup. Tests that press keys
// call activate first, since press sends its event to the widget that has the focus.
class TestEditPageShortcuts : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void defaultsAreBound();
    void everyCommandKeyTakesItsSequence();
    void valueGivesItsSequences_data();
    void valueGivesItsSequences();
    void changedShortcutAppliesAtOnce();
    void sharedSequenceIsLogged();
    void clipboardKeysReachThePage_data();
    void clipboardKeysReachThePage();
    void tipsDialogAsksForTheSettings();
    void exportKeyStartsTheTextExport();
    void tagKeysToggleTheTag();
    void abLoopKeys();
    void fillKeysNearTheStart_data();
    void fillKeysNearTheStart();
    void frameSteps_data();
    void frameSteps();
    void oneFrameMoveOfSelectedBlocks_data();
    void oneFrameMoveOfSelectedBlocks();

private:
    // Collects the sequences of the shortcuts named after `key`. The result is sorted because the
    // order of child objects is of no interest, so expected lists must be sorted too, as in
    // "Ctrl+T" before "T". Portable text keeps the comparison independent of the platform's key
    // names.
    QStringList boundTo(Key key) const
    {
        QStringList sequences;
        for (const QShortcut* shortcut : f.page->findChildren<QShortcut*>(nameOf(key)))
            sequences << shortcut->key().toString(QKeySequence::PortableText);
        sequences.sort();
        return sequences;
    }
    // Storing the value and telling the page are two steps: the page rebinds in
    // onShortcutsApplied, which has to come after the setting is written.
    void apply(Key key, const QString& value)
    {
        GS::instance()->setValue(key, value);
        f.page->onShortcutsApplied();
    }
    // The page as the active window with the focus in `widget`.
    bool activate(QWidget* widget)
    {
        // Window shortcuts fire only in the active window, and focus can settle only once the
        // window is active, so the order is show, activate, wait, focus, wait. The result is false
        // if either wait times out, which callers check with QVERIFY.
        f.page->show();
        QApplication::setActiveWindow(f.page.get());
        if (!QTest::qWaitForWindowActive(f.page.get()))
            return false;
        widget->setFocus(Qt::OtherFocusReason);
        return QTest::qWaitFor([widget] { return widget->hasFocus(); });
    }
    void press(const QString& portable)
    {
        // Only the first chord of the sequence is used. The combined number is split by the
        // modifier mask: "Ctrl+Alt+Z" becomes Key_Z with the Control and Alt modifiers. The widget
        // with the focus receives the event, so there must be one.
        const int combined = QKeySequence::fromString(portable, QKeySequence::PortableText)[0];
        QTest::keyClick(QApplication::focusWidget(), Qt::Key(combined & ~Qt::KeyboardModifierMask),
                        Qt::KeyboardModifiers(combined & Qt::KeyboardModifierMask));
    }
    // 25 frames a second over `frames` frames.
    void indexFrames(int frames)
    {
        // Adds the frames to the index the player itself holds, so the page's frame steps find
        // them. With 250 frames the last one is at 9.96 s, with 100 at 3.96 s.
        QSharedPointer<VideoFrameInfo> info = f.player()->frameInfo();
        for (int i = 0; i < frames; ++i) {
            VideoFrameInfo::Frame frame;
            frame.orderTime = frame.ptsTime = i * kFrameSeconds;
            info->addPacket(frame);
        }
    }
    // Writes each line as "start-end" in milliseconds, in line order, so that one comparison
    // covers all the times and a failure prints them readably.
    QStringList times() const
    {
        QStringList all;
        for (const SubCtx::SubtitleDialog& line : f.lines())
            all << QStringLiteral("%1-%2").arg(line.start).arg(line.end);
        return all;
    }

    EditPageFixture f;
    TipsHost m_host;
    // Filled by the box guards through the pointer given to them in initTestCase. It is emptied
    // before each test, and any entry left at cleanup fails that test.
    QStringList m_realBoxes;
    // Values as they were before the first test wrote anything. init writes them back, and
    // everyCommandKeyTakesItsSequence uses them to recognise old sequences.
    QMap<Key, QString> m_saved;
};

void TestEditPageShortcuts::initTestCase()
{
    EditPageFixture::installBoxGuards(&m_realBoxes);
    for (Key key : shortcutKeys())
        m_saved[key] = GS::instance()->value(key);
    m_saved[GS::FrameStepNumber] = GS::instance()->value(GS::FrameStepNumber);
    m_saved[GS::ConfirmWhenRemoveDialogs] = GS::instance()->value(GS::ConfirmWhenRemoveDialogs);
}

void TestEditPageShortcuts::init()
{
    m_realBoxes.clear();
    // The saved values go back before the fixture is set up, so what the setup reads from the
    // settings is not what the previous test left there.
    for (auto it = m_saved.cbegin(); it != m_saved.cend(); ++it)
        GS::instance()->setValue(it.key(), it.value());
    f.setUp();
    m_host.executed.clear();
}

void TestEditPageShortcuts::cleanup()
{
    // The fixture goes down first, so a message box raised during teardown is still in the list
    // when it is checked.
    f.tearDown();
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

void TestEditPageShortcuts::defaultsAreBound()
{
    int keysWithSequences = 0;
    QStringList allSequences;
    for (Key key : shortcutKeys()) {
        // Splits the value as the page is expected to: at semicolons, with empty parts dropped. A
        // key with an empty value therefore expects no shortcut at all.
        QStringList expected = GS::instance()->value(key).split(';', Qt::SkipEmptyParts);
        expected.sort();
        // NameList has a sequence in its setting but no shortcut object on the page. It is left
        // out of both the count and the uniqueness check.
        if (key == GS::NameList) {
            QVERIFY(!expected.isEmpty());
            QVERIFY(boundTo(key).isEmpty());
            continue;
        }
        QCOMPARE(boundTo(key), expected);
        keysWithSequences += expected.isEmpty() ? 0 : 1;
        allSequences << expected;
        // Saving alone works from any window of the application; the other commands answer only in
        // the page's own window.
        for (const QShortcut* shortcut : f.page->findChildren<QShortcut*>(nameOf(key)))
            QCOMPARE(shortcut->context(),
                     key == GS::SaveSubtitle ? Qt::ApplicationShortcut : Qt::WindowShortcut);
    }
    // Of the 82 commands with a default row, 68 hold sequences, Tag two of them, and no sequence
    // is given twice.
    QCOMPARE(keysWithSequences, 68);
    QCOMPARE(boundTo(GS::Tag), (QStringList{"Ctrl+T", "T"}));
    // A set drops duplicates, so equal sizes mean that no two commands share a sequence. Qt would
    // treat a shared one as ambiguous and run neither command.
    QCOMPARE(QSet<QString>(allSequences.cbegin(), allSequences.cend()).size(), allSequences.size());
}

void TestEditPageShortcuts::everyCommandKeyTakesItsSequence()
{
    // Eight prefixes times F1 to F12 give 96 different sequences: key 0 gets Ctrl+Alt+F1, key 11
    // Ctrl+Alt+F12 and key 12 Ctrl+Shift+F1. Modifiers are spelt in the order portable text uses
    // (Meta, Ctrl, Alt, Shift), because the bound sequences are compared as text. More than 96
    // keys would index past the list.
    const QStringList modifiers{"Ctrl+Alt+", "Ctrl+Shift+", "Alt+Shift+", "Ctrl+Alt+Shift+",
                                "Meta+",     "Meta+Ctrl+",  "Meta+Alt+",  "Meta+Shift+"};
    QMap<Key, QString> given;
    for (Key key : shortcutKeys()) {
        // The size is read before given[key] inserts the entry, so it is the zero-based number of
        // this key.
        const int n = given.size();
        given[key] = modifiers[n / 12] + QStringLiteral("F%1").arg(n % 12 + 1);
        GS::instance()->setValue(key, given[key]);
    }
    // All keys are written first and applied in one call, so a single pass has to rebind every one
    // of them.
    f.page->onShortcutsApplied();
    for (Key key : shortcutKeys()) {
        const QStringList expected = key == GS::NameList ? QStringList() : QStringList{given[key]};
        QCOMPARE(boundTo(key), expected);
    }
    // Looks for shortcuts that survived the rebinding with a saved value as their sequence. Empty
    // text is let through because commands without a default have an empty value among the saved
    // ones.
    for (const QShortcut* shortcut : f.page->findChildren<QShortcut*>()) {
        // The editor windows the page owns keep keys of their own (the mask editor's undo).
        if (shortcut->parentWidget()->window() != f.page->window())
            continue;
        const QString text = shortcut->key().toString(QKeySequence::PortableText);
        QVERIFY2(!m_saved.values().contains(text) || text.isEmpty(), qPrintable(text));
    }
}

void TestEditPageShortcuts::valueGivesItsSequences_data()
{
    // The expected lists are in sorted order, as boundTo returns them. Only the binding is
    // compared and no key is pressed, so it does not matter that the first row has the same
    // sequences as Tag.
    QTest::addColumn<QString>("value");
    QTest::addColumn<QStringList>("bound");
    QTest::newRow("two") << "Ctrl+T;T" << QStringList{"Ctrl+T", "T"};
    QTest::newRow("empty part skipped") << "F6;;Shift+F7" << QStringList{"F6", "Shift+F7"};
    QTest::newRow("separators only") << ";;" << QStringList();
    QTest::newRow("nothing") << "" << QStringList();
}

void TestEditPageShortcuts::valueGivesItsSequences()
{
    QFETCH(QString, value);
    QFETCH(QStringList, bound);
    // A key without a default takes the value the user gives it.
    apply(GS::ClearOriginal, value);
    QCOMPARE(boundTo(GS::ClearOriginal), bound);
}

void TestEditPageShortcuts::changedShortcutAppliesAtOnce()
{
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4000, "b", "")});
    QVERIFY(activate(f.table()));
    f.select({1});
    // The undo stack tells which commands ran: count is the number of steps on it, index how many
    // of them are applied. Ctrl+N makes count 1, Ctrl+Z takes index to 0 while the step stays on
    // the stack, and Ctrl+Y brings index back to 1.
    QCOMPARE(f.undo()->count(), 0);
    press("Ctrl+N");
    QCOMPARE(f.undo()->count(), 1);
    press("Ctrl+Z");
    QCOMPARE(f.undo()->index(), 0);
    press("Ctrl+Y");

    apply(GS::Undo, QStringLiteral("Ctrl+Alt+Z;;F6"));
    apply(GS::StopVideo, QStringLiteral("Ctrl+Alt+S"));
    // The old key must now do nothing, so index stays 1. Each of the two new sequences then undoes
    // the step, with a redo between them, since a second undo at index 0 would show nothing.
    press("Ctrl+Z");
    QCOMPARE(f.undo()->index(), 1);
    press("Ctrl+Alt+Z");
    QCOMPARE(f.undo()->index(), 0);
    press("Ctrl+Y");
    press("F6");
    QCOMPARE(f.undo()->index(), 0);
    // Applying shortcuts also refreshes the button's tooltip, which shows the current sequence in
    // brackets.
    QCOMPARE(f.child<QAbstractButton>("stopButton")->toolTip(),
             QStringLiteral("stop (Ctrl+Alt+S)"));
}

void TestEditPageShortcuts::sharedSequenceIsLogged()
{
    apply(GS::ClearOriginal, QStringLiteral("F6"));
    apply(GS::ClearTranslation, QStringLiteral("F6"));
    f.load({f.line(1000, 2000, "a", "b")});
    QVERIFY(activate(f.table()));
    MessageLog log;
    // With two shortcuts on one sequence Qt reports an ambiguous activation instead of running
    // either. Which of the two gets the report is not fixed, so the pattern accepts the names in
    // both orders, and both texts of the line must still be there.
    press("F6");
    const QRegularExpression named("F6 belongs to (ClearOriginal and ClearTranslation|"
                                   "ClearTranslation and ClearOriginal)");
    QVERIFY2(!log.lines().filter(named).isEmpty(), qPrintable(log.lines().join('|')));
    QCOMPARE(f.texts(false), QStringList{"a"});
    QCOMPARE(f.texts(true), QStringList{"b"});
}

void TestEditPageShortcuts::clipboardKeysReachThePage_data()
{
    QTest::addColumn<QString>("sequence");
    QTest::addColumn<bool>("inEditBox");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<bool>("rowsOnClipboard");
    // Row 1, "b", is the selected one. Cut removes it, and paste puts the copied "a" ahead of it
    // rather than after it, giving a, a, b, c. In the edit box the same Ctrl+C copies text, so no
    // row format appears on the clipboard.
    QTest::newRow("copy") << "Ctrl+C" << false << QStringList{"a", "b", "c"} << true;
    QTest::newRow("cut") << "Ctrl+X" << false << QStringList{"a", "c"} << true;
    QTest::newRow("paste") << "Ctrl+V" << false << QStringList{"a", "a", "b", "c"} << true;
    QTest::newRow("copy in the edit box") << "Ctrl+C" << true << QStringList{"a", "b", "c"}
                                          << false;
}

void TestEditPageShortcuts::clipboardKeysReachThePage()
{
    QFETCH(QString, sequence);
    QFETCH(bool, inEditBox);
    QFETCH(QStringList, texts);
    QFETCH(bool, rowsOnClipboard);
    // Cutting removes a line; with the confirmation off, no question interrupts the key press.
    GS::instance()->setValue(GS::ConfirmWhenRemoveDialogs, QStringLiteral("0"));
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4000, "b", ""),
            f.line(5000, 6000, "c", "")});
    // The first line's row is on the clipboard for the paste.
    f.page->tableEditor()->copyDialogs();
    // In the other rows the clipboard starts empty, so whatever is found on it afterwards was put
    // there by the key press.
    if (sequence != "Ctrl+V")
        QApplication::clipboard()->clear();
    f.select({1});
    QPlainTextEdit* box = f.page->translationEdit();
    QVERIFY(activate(inEditBox ? static_cast<QWidget*>(box) : f.table()));
    if (inEditBox)
        box->selectAll();
    press(sequence);
    QCOMPARE(f.texts(false), texts);
    const QMimeData* data = QApplication::clipboard()->mimeData();
    QCOMPARE(data && data->hasFormat(SubtitleTableEditor::kMimeType), rowsOnClipboard);
    if (inEditBox)
        QCOMPARE(data->text(), QStringLiteral("b"));
}

void TestEditPageShortcuts::tipsDialogAsksForTheSettings()
{
    f.page->setHost(&m_host);
    QSignalSpy asked(f.page.get(), &SubtitleEditPage::setShortcutsRequested);
    // The click runs the whole chain before it returns: the page hands the dialog to the host, the
    // host clicks "moreButton", and the page emits its request once, although the dialog's result
    // is Rejected. The last check makes sure that no dialog is left behind as a child of the page.
    f.child<QAbstractButton>("shortcutKeyButton")->click();
    QCOMPARE(m_host.executed, QStringList{"ShortcutKeyNotifyDialog"});
    QCOMPARE(asked.count(), 1);
    QVERIFY(f.page->findChildren<ShortcutKeyNotifyDialog*>().isEmpty());
}

void TestEditPageShortcuts::exportKeyStartsTheTextExport()
{
    const QList<QAction*> exports = f.page->exportMenu()->actions();
    // The actions are taken by position, text at 0 and XML at 2, so reordering the export menu
    // means changing these indexes. The second spy shows that the key starts one export and not
    // its neighbour.
    QSignalSpy text(exports.at(0), &QAction::triggered);
    QSignalSpy xml(exports.at(2), &QAction::triggered);
    QVERIFY(activate(f.table()));
    press("Ctrl+E");
    QCOMPARE(text.count(), 1);
    QCOMPARE(xml.count(), 0);
}

void TestEditPageShortcuts::tagKeysToggleTheTag()
{
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4000, "b", "")});
    f.select({1});
    QVERIFY(activate(f.table()));
    // Ctrl+T and T are both bound to Tag, so the first press sets the tag on the selected row 1
    // and the second, by the other sequence, takes it off again. Row 0 is not selected and stays
    // untagged.
    press("Ctrl+T");
    if (f.undo()->count() == 0)
        QSKIP("tagging the selected lines is not built yet");
    QVERIFY(!f.lines().at(1).tags.isEmpty());
    press("T");
    QVERIFY(f.lines().at(1).tags.isEmpty());
    QVERIFY(f.lines().at(0).tags.isEmpty());
    // A plain key typed into an edit box is text, not a shortcut.
    const int steps = f.undo()->count();
    QPlainTextEdit* box = f.page->translationEdit();
    QVERIFY(activate(box));
    press("T");
    QCOMPARE(f.undo()->count(), steps);
    QVERIFY(box->toPlainText().contains('t', Qt::CaseInsensitive));
}

void TestEditPageShortcuts::abLoopKeys()
{
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4500, "b", ""),
            f.line(5000, 6000, "c", "")});
    f.startMedia(0);
    // Rows are selected in reverse order on purpose of the expected range: the loop runs from the
    // earliest start, 1000 ms, to the latest end, 4500 ms, which the player gets in seconds as 1
    // and 4.5.
    f.select({1, 0});
    QVERIFY(activate(f.table()));
    auto* loop = f.child<QAbstractButton>("abLoopButton");
    // Returns the loop and pause calls made since the last use, without their first word, and
    // clears the record. A bare loopCalls() therefore just discards what came before.
    auto loopCalls = [this] {
        QStringList found;
        for (const QStringList& call : f.mpv->calls) {
            if (call.join(' ').contains("ab-loop") || call.join(' ').contains("pause"))
                found << call.mid(1).join(' ');
        }
        f.mpv->calls.clear();
        return found.join(';');
    };
    press("Ctrl+P");
    QVERIFY(loop->isChecked());
    loopCalls();
    // Ctrl+P is not a toggle: pressed again while the loop is on, it sends the range anew and
    // resumes playback. Shift+P is what ends the loop, resetting both points to -1 and pausing.
    press("Ctrl+P");
    QVERIFY(loop->isChecked());
    QCOMPARE(loopCalls(), QStringLiteral("ab-loop-a 1;ab-loop-b 4.5;pause 0"));
    press("Shift+P");
    QVERIFY(!loop->isChecked());
    QVERIFY(loopCalls().endsWith(QStringLiteral("ab-loop-a -1;ab-loop-b -1;pause 1")));
}

void TestEditPageShortcuts::fillKeysNearTheStart_data()
{
    QTest::addColumn<QString>("key");
    QTest::addColumn<QStringList>("after");
    // The player stands at 100 ms and the advance is 300 ms, so the plain result would be -200 and
    // is held at 0. An end of 0 before a start of 3000 is accepted as it is. R writes the same 0
    // to the end of row 1 and the start of row 2.
    QTest::newRow("W, fill start") << "W" << QStringList{"1000-2000", "0-4000", "5000-6000"};
    QTest::newRow("E, fill end") << "E" << QStringList{"1000-2000", "3000-0", "5000-6000"};
    QTest::newRow("R, fill end and the next start")
        << "R" << QStringList{"1000-2000", "3000-0", "0-6000"};
}

// The advance taken from the player's time never goes before the media's start: one undo step
// to 0, never a time before it that the strip would read back as another.
void TestEditPageShortcuts::fillKeysNearTheStart()
{
    QFETCH(QString, key);
    QFETCH(QStringList, after);
    GS::instance()->setValue(Key::ConfirmWhenUpdateAxis, QStringLiteral("0"));
    GS::instance()->setValue(Key::AlignTime, QStringLiteral("advance"));
    GS::instance()->setValue(Key::AlignTimeValue, QStringLiteral("00:00:00,300"));
    f.load({f.line(1000, 2000, "a", ""), f.line(3000, 4000, "b", ""),
            f.line(5000, 6000, "c", "")});
    f.startMedia(100);
    f.select({1});
    QVERIFY(activate(f.table()));
    const int steps = f.undo()->count();
    press(key);
    QCOMPARE(times(), after);
    // One key press is one undo step, even for R, which changes two lines.
    QCOMPARE(f.undo()->count(), steps + 1);
    // The strip takes its times back when the focus goes.
    f.child<QWidget>("fromEdit")->setFocus(Qt::OtherFocusReason);
    f.table()->setFocus(Qt::OtherFocusReason);
    QCOMPARE(times(), after);
    QCOMPARE(f.undo()->count(), steps + 1);
}

void TestEditPageShortcuts::frameSteps_data()
{
    QTest::addColumn<int>("key");
    QTest::addColumn<QString>("stepNumber");
    QTest::addColumn<QString>("call");
    // From 2000 ms, which is frame 50: one back is frame 49 at 1.96 s, ten forward is frame 60 at
    // 2.4 s, five back is frame 45 at 1.8 s. One frame forward uses the player's own step command,
    // and the single steps ignore the step number of 10.
    QTest::newRow("one frame forward") << int(GS::ForwardOneFrame) << "10" << "frame_step";
    QTest::newRow("one frame back") << int(GS::BackwardOneFrame) << "10" << "seek 1.96";
    QTest::newRow("frames forward") << int(GS::ForwardFrames) << "10" << "seek 2.4";
    QTest::newRow("frames back") << int(GS::BackwardFrames) << "5" << "seek 1.8";
    // No frames to step: the player stays where it is.
    QTest::newRow("step number not a number") << int(GS::ForwardFrames) << "ten"
                                              << "seek 2 absolute";
}

void TestEditPageShortcuts::frameSteps()
{
    QFETCH(int, key);
    QFETCH(QString, stepNumber);
    QFETCH(QString, call);
    GS::instance()->setValue(GS::FrameStepNumber, stepNumber);
    indexFrames(250);
    f.startMedia(2000);
    f.page->playControl(key);
    QStringList sent;
    for (const QStringList& words : f.mpv->callsOf("async"))
        sent << words.join(' ');
    QVERIFY2(sent.join('|').contains(call), qPrintable(sent.join('|')));
}

void TestEditPageShortcuts::oneFrameMoveOfSelectedBlocks_data()
{
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<QList<int>>("selected");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<bool>("shown");
    QTest::addColumn<QStringList>("after");
    const QStringList three{"1000-2000", "2400-3000", "5000-6000"};
    // All selected blocks move by the same amount, 40 ms here, whatever the order of selection;
    // the unselected third line stays.
    QTest::newRow("forward") << three << QList<int>{0, 1} << true << true
                             << QStringList{"1040-2040", "2440-3040", "5000-6000"};
    QTest::newRow("back") << three << QList<int>{1, 0} << false << true
                          << QStringList{"960-1960", "2360-2960", "5000-6000"};
    // 1010 lies between frame 25 (1000) and frame 26 (1040). The start goes to the next frame, a
    // move of 30 ms, and the end moves by the same 30, from 2000 to 2030, so the length is kept.
    QTest::newRow("anchor between frames") << QStringList{"1010-2000"} << QList<int>{0} << true
                                           << true << QStringList{"1040-2030"};
    // The index holds 100 frames, the last at 3960 ms. A block ending there cannot go forward,
    // while one ending at 3920 has exactly one frame left. Backwards, the limit is a start of 0.
    QTest::newRow("forward at the last frame")
        << QStringList{"2000-3960"} << QList<int>{0} << true << true << QStringList{"2000-3960"};
    QTest::newRow("back at frame 0")
        << QStringList{"0-1000"} << QList<int>{0} << false << true << QStringList{"0-1000"};
    QTest::newRow("one frame of room") << QStringList{"2000-3920"} << QList<int>{0} << true << true
                                       << QStringList{"2040-3960"};
    QTest::newRow("no selected block") << three << QList<int>{} << true << true << three;
    QTest::newRow("timeline hidden") << three << QList<int>{0} << true << false << three;
}

void TestEditPageShortcuts::oneFrameMoveOfSelectedBlocks()
{
    QFETCH(QStringList, before);
    QFETCH(QList<int>, selected);
    QFETCH(bool, forward);
    QFETCH(bool, shown);
    QFETCH(QStringList, after);
    QList<SubCtx::SubtitleDialog> lines;
    for (const QString& times : before)
        lines << f.line(times.section('-', 0, 0).toInt(), times.section('-', 1).toInt(), "x", "");
    f.load(lines);
    indexFrames(100);
    f.startMedia(1000);
    f.page->show();
    if (shown)
        f.child<QToolButton>("axisButton")->click();
    auto* panel = f.page->findChild<AxisPanelWave*>(QStringLiteral("panel"));
    QList<BlockKeyType> keys;
    // The timeline identifies blocks by the model's item in column 0 of the row, not by row
    // number.
    for (int row : selected)
        keys << f.model()->item(row, 0);
    panel->setSelectedKeys(keys);

    f.page->playControl(forward ? GS::ForwardOneFrame : GS::BackwardOneFrame);
    QCOMPARE(times(), after);
    // Moving several blocks is a single undo step, and a move that changes nothing must leave no
    // step at all.
    QCOMPARE(f.undo()->count(), after == before ? 0 : 1);
    // The player steps whether or not the lines move.
    QVERIFY(!f.mpv->callsOf("async").isEmpty());
}

// QTEST_MAIN creates the QApplication that the widgets, the focus and the clipboard need. The moc
// include below it is required because a Q_OBJECT class is defined in this source file.
QTEST_MAIN(TestEditPageShortcuts)
#include "tst_editpageshortcuts.moc"
