// The dictation page's record editor offscreen: find and replace, tags through replacements,
// the volume popup, the context menu, the focus keys and the configurable keys.

#include "Frames/timing/listenrecordpage.h"
#include "core/globalsettings.h"
#include "widgets/common_boxes.h"
#include "widgets/common_dialogs.h"
#include "player/mpvapi.h"
#include "player/mpvwidget.h"
#include "widgets/commonfindreplacedialog.h"
#include "widgets/displayshortcut.h"
#include "widgets/sidebaredit.h"
#include "widgets/volumewidget.h"
#include "../player/recordingmpvapi.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QComboBox>
#include <QDialog>
#include <QLabel>
#include <QMenu>
#include <QPushButton>
#include <QShortcut>
#include <QSlider>
#include <QTest>
#include <QTextBlock>
#include <QTextCursor>
#include <QTimer>
#include <QWheelEvent>

#include <functional>
#include <memory>

using Context = CommonFindReplaceDialog::FindReplaceContext;

namespace {

// Sets the find fields alone; the replace fields keep the defaults of the context type.
Context findContext(const QString& text, bool wholeWord, bool caseSensitive)
{
    Context context;
    context.findText = text;
    context.wholeWord = wholeWord;
    context.caseSensitive = caseSensitive;
    return context;
}

Context replaceContext(const QString& from, const QString& to)
{
    Context context;
    context.textToReplace = from;
    context.replacement = to;
    return context;
}

bool taggedAt(QTextDocument* document, int position)
{
    QTextCursor cursor(document);
    // charFormat() describes the character before the cursor, hence the + 1. Just after a line
    // break the cursor stands at the start of a block, where Qt gives the format of the character
    // that follows, so a break is marked like the first character of the next line.
    cursor.setPosition(position + 1);
    return cursor.charFormat().background().color() == ListenRecordPage::tagColor();
}

QString taggedChars(QTextDocument* document)
{
    QString marks;
    // characterCount() includes the final paragraph separator, which is not part of the text. An
    // empty document counts 1 and gives an empty string.
    for (int i = 0; i < document->characterCount() - 1; ++i)
        marks += taggedAt(document, i) ? QLatin1Char('T') : QLatin1Char('.');
    return marks;
}

void wheelOver(QWidget* widget, int notches)
{
    // Qt counts 120 units of angle delta per wheel notch, so a positive number of notches scrolls
    // up. sendEvent() delivers at once, and the caller can check the result on its next line.
    QWheelEvent event(QPointF(5, 5), widget->mapToGlobal(QPoint(5, 5)), QPoint(),
                      QPoint(0, 120 * notches), Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase,
                      false);
    QApplication::sendEvent(widget, &event);
}

} // namespace

// Every test gets a fresh page from init(), with a recording player behind it, and loses it in
// cleanup(). The tests set text and selection through the quiet helpers, call the page's commands
// or send events, then read back the editor, the popup or the recorded player calls. The helpers
// block the editor's signals because an edit without a project would make the page ask for one.
class TestListenRecordEditor : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<ListenRecordPage> page;
    // Not owned. init() gives the object away through the factory's unique_ptr and keeps this
    // pointer for inspection, so it may be used only while the page of the same init() is alive.
    RecordingMpvApi* api = nullptr;

    template <typename T>
    T* child(const char* name) const
    {
        T* found = page->findChild<T*>(QLatin1String(name));
        Q_ASSERT(found);
        return found;
    }
    SidebarEdit* edit() const { return child<SidebarEdit>("recordEdit"); }
    // Looked up by type, not by object name as in child().
    VolumeWidget* popup() const { return page->findChild<VolumeWidget*>(); }

    // Text without a project: the first keystroke would ask for one, so the text is set quietly.
    void setRecord(const QString& text)
    {
        // Blocks only the editor's own signals; the document still changes. setPlainText() also
        // drops the undo history and the old selection.
        const QSignalBlocker blocker(edit());
        edit()->setPlainText(text);
    }
    void select(int anchor, int position)
    {
        // textCursor() returns a copy, so the change takes effect only through setTextCursor().
        // Equal arguments leave a bare caret and no selection.
        QTextCursor cursor = edit()->textCursor();
        cursor.setPosition(anchor);
        cursor.setPosition(position, QTextCursor::KeepAnchor);
        edit()->setTextCursor(cursor);
    }
    QPair<int, int> selection() const
    {
        const QTextCursor cursor = edit()->textCursor();
        // Start and end are ordered whichever way the selection was made, so the anchor's side is
        // not checked.
        return {cursor.selectionStart(), cursor.selectionEnd()};
    }
    void tag(int start, int end)
    {
        // The blocker lives to the end of the function and so covers the format change made by
        // cmdTag(). The range stays selected afterwards, so tests that need another caret must set
        // it again.
        const QSignalBlocker blocker(edit());
        select(start, end);
        page->cmdTag();
    }

private slots:
    void initTestCase()
    {
        // Edits without a project ask for one; the question is declined.
        Common::setDialogHandler([](QDialog*) { return int(QDialog::Rejected); });
        Common::setMessageBoxHandler([](const Common::MessageBoxRequest&) { return -1; });
    }

    void init()
    {
        // The factory has to be in place before the page is constructed, so that the page's player
        // is the recording one. It is cleared right after, since the lambda holds a pointer to
        // this test object.
        MpvApi::setFactory([this] {
            auto recording = std::make_unique<RecordingMpvApi>();
            // The raw pointer is taken before the return moves the unique_ptr out of this
            // function.
            api = recording.get();
            return recording;
        });
        page = std::make_unique<ListenRecordPage>();
        MpvApi::setFactory({});
        page->resize(1113, 747);
    }

    // QtTest runs this after a failed test as well, so a page left half used never reaches the
    // next test.
    void cleanup() { page.reset(); }

    // Each row gives the text, the selection before the search, the options, and the selection
    // expected after it.
    void find_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("findText");
        QTest::addColumn<bool>("wholeWord");
        QTest::addColumn<bool>("caseSensitive");
        QTest::addColumn<bool>("backwards");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // The caret is at the end, position 7, so nothing lies ahead and the search goes round to
        // 0..3.
        QTest::newRow("wraps to the start") << "foo bar" << 7 << 7 << "foo" << false << false << false << 0 << 3;
        // The search starts behind the selection 0..2, so it moves on to 3..5 and does not find
        // the same match again.
        QTest::newRow("after the selection") << "ab ab ab" << 0 << 2 << "ab" << false << false << false << 3 << 5;
        QTest::newRow("nothing at position 0") << "hello" << 0 << 0 << "zzz" << false << false << false << 0 << 0;
        // A failed search leaves the selection 1..3 as it was; it does not collapse it.
        QTest::newRow("nothing after a selection") << "hello" << 1 << 3 << "zzz" << false << false << false << 1 << 3;
        QTest::newRow("whole word") << "concat cat" << 0 << 0 << "cat" << true << false << false << 7 << 10;
        QTest::newRow("part of a word") << "concat cat" << 0 << 0 << "cat" << false << false << false << 3 << 6;
        // The first "well-known" sits inside "swell-known" at 1 and is rejected because of the "s"
        // before it. The second starts at 12 and is 10 characters long, so it ends at 22.
        QTest::newRow("dashed words framed") << "swell-known well-known" << 0 << 0 << "well-known" << true << false << false << 12 << 22;
        QTest::newRow("spaced words framed") << "ab cdx ab cd" << 0 << 0 << "ab cd" << true << false << false << 7 << 12;
        // With a space at the end of the search text the word check no longer applies, so the tail
        // of "concat " at 3..7 matches although whole word is on.
        QTest::newRow("trailing space unframed") << "concat cat " << 0 << 0 << "cat " << true << false << false << 3 << 7;
        // Two separators in a row also switch the word check off: 1..5 matches with a letter on
        // either side.
        QTest::newRow("two separators unframed") << "xa--by" << 0 << 0 << "a--b" << true << false << false << 1 << 5;
        // Read as a pattern, "a.c" would already match "abc" at 0; the result 4..7 shows that the
        // dot is literal.
        QTest::newRow("literal dot") << "abc a.c" << 0 << 0 << "a.c" << false << false << false << 4 << 7;
        // As a character class, "[x]" would match the lone "x" at 0. Taken literally it is found
        // at 2..5.
        QTest::newRow("literal brackets") << "x [x]" << 0 << 0 << "[x]" << false << false << false << 2 << 5;
        QTest::newRow("invalid pattern taken literally") << "f(x" << 0 << 0 << "(" << false << false << false << 1 << 2;
        QTest::newRow("case-insensitive") << "Foo foo" << 0 << 0 << "foo" << false << false << false << 0 << 3;
        QTest::newRow("case-sensitive") << "Foo foo" << 0 << 0 << "foo" << false << true << false << 4 << 7;
        QTest::newRow("previous before the selection") << "ab ab ab" << 3 << 5 << "ab" << false << false << true << 0 << 2;
        // Nothing precedes the selection at 0, so the backward search goes on from the end and
        // takes the last "ab", 6..8.
        QTest::newRow("previous wraps to the end") << "ab cd ab x" << 0 << 2 << "ab" << false << false << true << 6 << 8;
        QTest::newRow("previous from 0 covers the text") << "xx ab" << 0 << 0 << "ab" << false << false << true << 3 << 5;
        // No "b" lies before the caret at 1. After wrapping, the search must include the very end
        // of the text to reach 2..3.
        QTest::newRow("previous match at the last character") << "a b" << 1 << 1 << "b" << false << false << true << 2 << 3;
    }

    void find()
    {
        QFETCH(QString, text);
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, findText);
        QFETCH(bool, wholeWord);
        QFETCH(bool, caseSensitive);
        QFETCH(bool, backwards);
        QFETCH(int, start);
        QFETCH(int, end);
        setRecord(text);
        select(anchor, position);
        const Context context = findContext(findText, wholeWord, caseSensitive);
        if (backwards)
            page->doFindPrevious(context);
        else
            page->doFindNext(context);
        QCOMPARE(selection(), qMakePair(start, end));
        // Searching may move the selection but must never alter the text.
        QCOMPARE(edit()->toPlainText(), text);
    }

    void findNextUsesTheFindTab()
    {
        setRecord("one two one");
        auto* dialog = page->findChild<CommonFindReplaceDialog*>();
        dialog->setFindText("one");
        // With the caret at 1 the first "one" is already passed, so the second, 8..11, is
        // expected. The dialog supplies the search text while staying hidden.
        select(1, 1);
        page->cmdFindNext();
        QCOMPARE(selection(), qMakePair(8, 11));
        QVERIFY(dialog->isHidden());
    }

    void replaceSelected_data()
    {
        QTest::addColumn<int>("anchor");
        QTest::addColumn<int>("position");
        QTest::addColumn<QString>("text");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        // "ab ab ab", "ab" becomes "xyz".
        QTest::newRow("exact selection") << 3 << 5 << "ab xyz ab" << 7 << 9;
        // Text is replaced only if the selection is exactly the search text. Here it is " ab", so
        // nothing changes and the search continues from 5 to 6..8. In the first row the
        // replacement ends at 6, and the next "ab" is selected at 7..9.
        QTest::newRow("longer selection") << 2 << 5 << "ab ab ab" << 6 << 8;
        QTest::newRow("shorter selection") << 3 << 4 << "ab ab ab" << 6 << 8;
        // With a bare caret the call acts as a plain search: the match starting at the caret,
        // 3..5, is selected but not replaced.
        QTest::newRow("no selection") << 3 << 3 << "ab ab ab" << 3 << 5;
    }

    void replaceSelected()
    {
        QFETCH(int, anchor);
        QFETCH(int, position);
        QFETCH(QString, text);
        QFETCH(int, start);
        QFETCH(int, end);
        setRecord("ab ab ab");
        select(anchor, position);
        page->doReplaceSelectedText(replaceContext("ab", "xyz"));
        QCOMPARE(edit()->toPlainText(), text);
        QCOMPARE(selection(), qMakePair(start, end));
    }

    void replaceAllKeepsTagsAndUndoesInOneStep()
    {
        setRecord("cat dog\ncat bird cat");
        tag(4, 7);   // "dog"
        tag(12, 16); // "bird"
        tag(17, 20); // the last "cat"
        // Tagging is undoable as well. Clearing its steps leaves the replacement as the only
        // entry, so a single undo must empty the stack.
        edit()->document()->clearUndoRedoStacks();
        const QString before = taggedChars(edit()->document());

        page->doReplaceInAll(replaceContext("cat", "lion"));
        QCOMPARE(edit()->toPlainText(), QStringLiteral("lion dog\nlion bird lion"));
        // Tags outside the replaced text stay; the replacement takes the format of what it replaced.
        QCOMPARE(taggedChars(edit()->document()), QStringLiteral(".....TTT......TTTT.TTTT"));
        QVERIFY(!edit()->textCursor().hasSelection());

        QVERIFY(edit()->document()->isUndoAvailable());
        edit()->undo();
        QCOMPARE(edit()->toPlainText(), QStringLiteral("cat dog\ncat bird cat"));
        QCOMPARE(taggedChars(edit()->document()), before);
        QVERIFY(!edit()->document()->isUndoAvailable());
    }

    void replaceSelectedKeepsTagsAndUndoes()
    {
        setRecord("ab cd ef");
        tag(0, 2);
        tag(3, 5);
        edit()->document()->clearUndoRedoStacks();
        select(3, 5);
        page->doReplaceSelectedText(replaceContext("cd", "x"));
        QCOMPARE(edit()->toPlainText(), QStringLiteral("ab x ef"));
        // The two tagged characters of "cd" shrink to one tagged "x" at 3, and the tag on "ab" is
        // untouched.
        QCOMPARE(taggedChars(edit()->document()), QStringLiteral("TT.T..."));
        edit()->undo();
        QCOMPARE(edit()->toPlainText(), QStringLiteral("ab cd ef"));
        QVERIFY(!edit()->document()->isUndoAvailable());
    }

    void replaceAllWithoutMatchChangesNothing()
    {
        setRecord("abc");
        edit()->document()->clearUndoRedoStacks();
        page->doReplaceInAll(replaceContext("zz", "y"));
        // An empty search text matches at every position in most searches; here it must count as
        // no match, or "y" would be inserted throughout.
        page->doReplaceInAll(replaceContext("", "y"));
        QCOMPARE(edit()->toPlainText(), QStringLiteral("abc"));
        QVERIFY(!edit()->document()->isUndoAvailable());
    }

    void tagAndUntagNeedASelection()
    {
        setRecord("abcd");
        select(2, 2);
        // No blocker is needed for this call, because without a selection nothing is edited.
        page->cmdTag();
        QCOMPARE(taggedChars(edit()->document()), QStringLiteral("...."));
        tag(1, 3);
        QCOMPARE(taggedChars(edit()->document()), QStringLiteral(".TT."));
        {
            // The scope ends the blocking before the checks. Untagging 2..4 overlaps the tag 1..3
            // by one character: position 1 keeps its tag, 2 loses it, and 3 never had one.
            const QSignalBlocker blocker(edit());
            select(2, 4);
            page->cmdUntag();
        }
        QCOMPARE(taggedChars(edit()->document()), QStringLiteral(".T.."));
        QTextCursor cursor(edit()->document());
        // Position 3 reads the character at 2, the one just untagged. It must carry an explicit,
        // fully transparent background; a default brush would report opaque black.
        cursor.setPosition(3);
        QCOMPARE(cursor.charFormat().background().color(), QColor(0, 0, 0, 0));
    }

    void volumeClampsAndMutes_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<bool>("up");
        QTest::addColumn<int>("volume");
        QTest::addColumn<bool>("mute");
        QTest::newRow("up at 300") << 300 << true << 300 << false;
        // The volume can go past 100 up to a ceiling of 300, in steps of 1. Reaching 0 sets the
        // button's mute property, and the first step up from 0 clears it.
        QTest::newRow("up above the slider") << 100 << true << 101 << false;
        QTest::newRow("down at 0") << 0 << false << 0 << true;
        QTest::newRow("down to 0") << 1 << false << 0 << true;
        QTest::newRow("up from 0") << 0 << true << 1 << false;
    }

    void volumeClampsAndMutes()
    {
        QFETCH(int, start);
        QFETCH(bool, up);
        QFETCH(int, volume);
        QFETCH(bool, mute);
        // The commands count from the popup's current volume, so the starting value is set there
        // first.
        popup()->applyVolume(start);
        if (up)
            page->cmdVolumeUp();
        else
            page->cmdVolumeDown();
        QCOMPARE(popup()->volume(), volume);
        QCOMPARE(child<QPushButton>("volumeButton")->property("mute").toBool(), mute);
    }

    void wheelOnlyWhileThePopupIsShown()
    {
        page->show();
        auto* button = child<QPushButton>("volumeButton");
        popup()->applyVolume(50);
        // The popup is still hidden, so the wheel over the button must leave 50 unchanged. The
        // same event is repeated below once the popup is open.
        wheelOver(button, 1);
        QCOMPARE(popup()->volume(), 50);
        button->click();
        QVERIFY(popup()->isVisible());
        const QRect over = popup()->geometry();
        const QPoint corner = button->mapToGlobal(QPoint(0, 0));
        // QRect::bottom() is the last row inside the rectangle, so + 1 gives the first row below
        // it. The popup therefore ends 5 pixels above the button's top edge.
        QCOMPARE(over.bottom() + 1, corner.y() - 5);
        // Centred over the button. For a popup wider than the button the difference is negative
        // and the left edge lies further left than the button's.
        QCOMPARE(over.left(), corner.x() + (button->width() - over.width()) / 2);
        wheelOver(button, 1);
        QVERIFY(popup()->volume() > 50);
        button->click();
        QVERIFY(popup()->isHidden());
    }

    void contextMenu_data()
    {
        QTest::addColumn<bool>("selected");
        QTest::newRow("nothing selected") << false;
        QTest::newRow("a selection") << true;
    }

    void contextMenu()
    {
        QFETCH(bool, selected);
        page->show();
        setRecord("some text");
        select(0, selected ? 4 : 0);
        QStringList texts;
        QList<bool> enabled;
        // The menu runs its own event loop and holds up sendEvent() below until it closes, so it
        // can be read only from a timer that fires inside that loop. The captured lists stay valid
        // because this function is still waiting. If no menu is open the lists stay empty and the
        // size check fails.
        QTimer::singleShot(0, this, [&] {
            QWidget* shown = QApplication::activePopupWidget();
            auto* menu = qobject_cast<QMenu*>(shown);
            if (!menu)
                return;
            for (QAction* action : menu->actions()) {
                texts << action->text();
                enabled << action->isEnabled();
            }
            menu->close();
        });
        QWidget* viewport = edit()->viewport();
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(5, 5), viewport->mapToGlobal(QPoint(5, 5)));
        // Sent to the viewport, since a scroll area receives its context menu events there.
        QApplication::sendEvent(viewport, &event);
        QVERIFY(texts.size() > 2);
        // Tag and CancelTag come last, after the editor's standard actions, which is why more than
        // two entries are required. Both are enabled only with a selection.
        QCOMPARE(texts.mid(texts.size() - 2), (QStringList{"Tag", "CancelTag"}));
        QCOMPARE(enabled.mid(enabled.size() - 2), (QList<bool>{selected, selected}));
        // The ampersand marks a mnemonic and could split the phrase, so it is removed before the
        // comparison.
        for (const QString& text : texts)
            QVERIFY(!QString(text).remove('&').contains("Unicode control character"));
    }

    void focusKeys()
    {
        page->show();
        page->activateWindow();
        // Keyboard focus is reported only for the active window, so the key tests have to wait for
        // activation.
        QVERIFY(QTest::qWaitForWindowActive(page.get()));
        // Enabled as after the first video.
        child<QPushButton>("playPauseButton")->setEnabled(true);
        edit()->setFocus();
        // Escape leaves the editor for the play button and Down, pressed on that button, leads
        // back.
        QTest::keyClick(edit(), Qt::Key_Escape);
        QCOMPARE(QApplication::focusWidget(), child<QPushButton>("playPauseButton"));
        QTest::keyClick(QApplication::focusWidget(), Qt::Key_Down);
        QCOMPARE(QApplication::focusWidget(), static_cast<QWidget*>(edit()));
        // Inside the editor Down moves the cursor.
        setRecord("a\nb");
        select(0, 0);
        QTest::keyClick(edit(), Qt::Key_Down);
        // The caret moves from block 0 to block 1, so the key bound to the return jump is not
        // taken away from the editor itself.
        QCOMPARE(edit()->textCursor().blockNumber(), 1);
    }

    void configurableKeys_data()
    {
        QTest::addColumn<int>("key");
        QTest::addColumn<QString>("label");
        // A word of the player call the action leads to, or empty for the editor's keys.
        QTest::addColumn<QString>("call");
        // The label is both the row name and the text expected in the shortcut panel, so it must
        // match that text exactly.
        const QList<std::tuple<int, const char*, const char*>> rows{
            {GlobalSettings::PlayPause, "Play/Pause", "pause"},
            {GlobalSettings::StopVideo, "StopVideo", "stop"},
            {GlobalSettings::ForwardOneSecond, "ForwardOneSecond", "seek"},
            {GlobalSettings::ForwardThreeSecond, "ForwardThreeSecond", "seek"},
            {GlobalSettings::BackwardOneSecond, "BackwardOneSecond", "seek"},
            {GlobalSettings::BackwardThreeSecond, "BackwardThreeSecond", "seek"},
            {GlobalSettings::PlayerDoubleSpeed, "PlayerDoubleSpeed", "speed"},
            {GlobalSettings::PlayerHalveSpeed, "PlayerHalveSpeed", "speed"},
            {GlobalSettings::PlayerNormalSpeed, "PlayerNormalSpeed", "speed"},
            {GlobalSettings::VolumeUp, "VolumeUp", "volume"},
            {GlobalSettings::VolumeDown, "VolumeDown", "volume"},
            {GlobalSettings::Undo, "Undo", ""},
            {GlobalSettings::Redo, "Redo", ""},
            {GlobalSettings::SaveSubtitle, "SaveSubtitle", ""},
            {GlobalSettings::Find, "Find", ""},
            {GlobalSettings::Replace, "Replace", ""},
            {GlobalSettings::FindNext, "FindNext", ""}};
        for (const auto& [key, label, call] : rows)
            QTest::newRow(label) << key << QString(label) << QString(call);
    }

    void configurableKeys()
    {
        QFETCH(int, key);
        QFETCH(QString, label);
        QFETCH(QString, call);
        const QString setting = GlobalSettings::instance()->value(GlobalSettings::SettingKey(key));
        QVERIFY(!setting.isEmpty());
        // A setting may list several sequences separated by semicolons; the first is the one
        // looked up. The portable form is parsed, not the platform's native spelling.
        const QKeySequence sequence =
            QKeySequence::fromString(setting.split(';').first(), QKeySequence::PortableText);
        auto* panel = child<DisplayShortcut>("shortcutPanel");
        QShortcut* bound = nullptr;
        // The loop runs to the end, so with two shortcuts on the same keys the later one would be
        // used.
        for (QShortcut* shortcut : panel->findChildren<QShortcut*>()) {
            if (shortcut->key() == sequence)
                bound = shortcut;
        }
        QVERIFY2(bound, qPrintable(label));
        bool labelled = false;
        for (QLabel* text : panel->findChildren<QLabel*>())
            labelled = labelled || text->text() == label;
        QVERIFY(labelled);

        auto* dialog = page->findChild<CommonFindReplaceDialog*>();
        // Prepared for the FindNext row: with the text "ab" and the caret at 0, "b" must end up
        // selected at 1..2.
        dialog->setFindText("b");
        setRecord("ab");
        {
            // One undoable step for Undo and Redo to act on.
            const QSignalBlocker blocker(edit());
            edit()->document()->clearUndoRedoStacks();
            QTextCursor cursor(edit()->document());
            cursor.movePosition(QTextCursor::End);
            // Inserted through a document cursor, this makes one undo step that turns "ab" into
            // "abc". Undo must give "ab" again.
            cursor.insertText("c");
        }
        // Redo has something to act on only after an undo, so the step is taken back here and the
        // shortcut must bring "abc" back.
        if (key == GlobalSettings::Redo) {
            const QSignalBlocker blocker(edit());
            edit()->undo();
        }
        select(0, 0);
        // A file stands started in the player, so its commands reach mpv.
        api->pushFileLoaded(60);
        // The queued event is handled by hand, without waiting for the event loop. The record is
        // cleared only afterwards, so that calls made while loading are not taken for calls made
        // by the shortcut.
        page->findChild<MpvWidget*>()->on_mpv_events();
        api->calls.clear();
        {
            const QSignalBlocker blocker(edit());
            // The signal is emitted directly, which tests the link from shortcut to action without
            // needing focus or a visible window. The blocker keeps the text change made by Undo or
            // Redo from asking for a project.
            emit bound->activated();
        }

        if (!call.isEmpty()) {
            bool called = false;
            // The words of a call are joined, so the expected one may stand anywhere in it. On a
            // miss the recorded calls are printed before the check fails.
            for (const QStringList& words : qAsConst(api->calls))
                called = called || words.join(' ').contains(call);
            if (!called)
                qWarning() << api->calls;
            QVERIFY2(called, qPrintable(QStringLiteral("%1 sent nothing with \"%2\"").arg(label, call)));
        } else if (key == GlobalSettings::Undo) {
            QCOMPARE(edit()->toPlainText(), QStringLiteral("ab"));
        } else if (key == GlobalSettings::Redo) {
            QCOMPARE(edit()->toPlainText(), QStringLiteral("abc"));
        } else if (key == GlobalSettings::Find || key == GlobalSettings::Replace) {
            QVERIFY(dialog->isVisible());
        } else if (key == GlobalSettings::FindNext) {
            QCOMPARE(selection(), qMakePair(1, 2));
        } else {
            // Saving without a project writes nothing and asks nothing.
            QCOMPARE(page->projectFile(), QString());
        }
    }

    // The speed box shows the speed the keys set.
    void speedBoxFollowsTheKeys()
    {
        // Finds the panel's shortcut by the first sequence of its setting, as configurableKeys()
        // does, and returns null if none has it. The caller checks that before emitting.
        const auto shortcutOf = [this](GlobalSettings::SettingKey key) -> QShortcut* {
            const QKeySequence sequence = QKeySequence::fromString(
                GlobalSettings::instance()->value(key).split(';').first(), QKeySequence::PortableText);
            for (QShortcut* shortcut : child<DisplayShortcut>("shortcutPanel")->findChildren<QShortcut*>()) {
                if (shortcut->key() == sequence)
                    return shortcut;
            }
            return nullptr;
        };
        api->properties["duration"] = 60.0;
        // The started state is set directly here, without the file-loaded event that
        // configurableKeys() goes through.
        page->findChild<MpvWidget*>()->setPlayState(Mpv::Started);
        auto* box = child<QComboBox>("speedComboBox");
        QStringList shown;
        for (GlobalSettings::SettingKey key : {GlobalSettings::PlayerHalveSpeed, GlobalSettings::PlayerHalveSpeed,
                                               GlobalSettings::PlayerNormalSpeed}) {
            QShortcut* shortcut = shortcutOf(key);
            QVERIFY(shortcut);
            emit shortcut->activated();
            // Read after every key, so the steps in between are checked too: halving gives 0.5 and
            // then 0.25, and the normal speed returns to 1.0 in one step.
            shown << box->currentText();
        }
        QCOMPARE(shown, (QStringList{"0.5", "0.25", "1.0"}));
    }
};

int main(int argc, char** argv)
{
    // Created before the test object, and so destroyed after it, because widgets need a living
    // application.
    QApplication app(argc, argv);
    TestListenRecordEditor test;
    // qExec() returns 0 only if all tests pass, so the exit code tells the test runner the
    // outcome.
    return QTest::qExec(&test, argc, argv);
}

#include "tst_listenrecordeditor.moc"
