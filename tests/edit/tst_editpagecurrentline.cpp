// The current line in the edit page's two boxes and time fields: which box holds which text, that
// each committed change is one undoable command, the document locks, the "\N" line break, term
// insertion, and texts edited in the table. Every box goes through a recording host.

#include "Frames/termbase/matchedtermdialog.h"
#include "core/globalsettings.h"
#include "document/common_dialogtext.h"
#include "net/inputlockpassworddialog.h"
#include "table/subtitletableeditor.h"
#include "tests/support/editpagetesting.h"
#include "widgets/dialogtextedit.h"
#include "widgets/subtitletimeedit.h"

#include <QAction>
#include <QClipboard>
#include <QDataStream>
#include <QLabel>
#include <QScrollBar>
#include <QTextBlock>
#include <QTextDocument>
#include <QUndoStack>
#include <QUuid>
#include <QtTest>

namespace {

using GS = GlobalSettings;
using SubCtx::SubtitleDialog;

// Gives every line a fresh key, so two lines built from the same arguments still differ in that
// field.
SubtitleDialog line(int start, int end, const QString& original, const QString& translation)
{
    SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    dialog.key = QUuid::createUuid().toString();
    return dialog;
}

// Turns a line into bytes so that one comparison covers many fields. The piece counts, hasRuby and
// torder are added after the line's own stream output. Pieces are added by number, not by content.
// The flip test compares two lines with different keys and expects equal bytes, so the key has to
// stay out of this.
QByteArray bytesOf(const SubtitleDialog& dialog)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << dialog << dialog.ext.originalPieces.size() << dialog.ext.translationPieces.size()
        << dialog.hasRuby << dialog.torder;
    return bytes;
}

const QString kLocked = QStringLiteral("Operation failed. The caption is locked.");

} // namespace

// A test loads a small document, makes a row current and then types into the boxes or sets the
// time fields. It reads the result from the model and counts commands on the undo stack. A change
// can be in a field before it is in the model: the time fields wait for a commit, while typing
// into a box commits as it goes.
class TestEditPageCurrentLine : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void cleanup();

    void boxesFollowTheSettingAndTheFlip();
    void stripShowsTheLineWhole();
    void typingIntoOneBoxIsOneUndoStep();
    void typingStepEnds_data();
    void typingStepEnds();
    void assLineBreakBecomesLineFeed();
    void locks_data();
    void locks();
    void durationMovesTheEndWithoutCommitting();
    void timeFieldEditCommitsOnFocusOut();
    void movingToAnotherLineKeepsWhatWasTyped();
    void changesBehindTheStripAreKept();
    void ctrlDigitInsertsMatchedTerm_data();
    void ctrlDigitInsertsMatchedTerm();
    void tableCellCommit_data();
    void tableCellCommit();
    void rightToLeftFlagFollowsTheLanguages_data();
    void rightToLeftFlagFollowsTheLanguages();
    void lockActions_data();
    void lockActions();
    void lockActionsWantADocument();
    void longLineIsShownWholeWithItsCursor_data();
    void longLineIsShownWholeWithItsCursor();
    void boxesShowTheCurrentLineAfterMergeUndoAndQuickMoves();
    void textTooLongToLayOutIsCutInItsBoxOnly_data();
    void textTooLongToLayOutIsCutInItsBoxOnly();
    void pastingTextTooLongToLayOutIsRefused();

private:
    SubtitleModelBase* model() const { return subtitleTable(*m_page)->subtitleModel(); }
    DialogTextEdit* box(const char* name) const
    {
        return m_page->findChild<DialogTextEdit*>(QLatin1String(name));
    }
    SubtitleTimeEdit* timeField(const char* name) const
    {
        return m_page->findChild<SubtitleTimeEdit*>(QLatin1String(name));
    }
    // Replaces the page's document with these lines and takes the languages from the settings as
    // they are at that moment, so a test that needs other languages sets them before calling this.
    void load(const QList<SubtitleDialog>& lines);
    void setCurrentLine(int row) { selectLine(*m_page, row); }
    // Puts the lock straight into the model, without a password, a dialog or the lock actions. The
    // tests of those actions go through updateLockButtons instead.
    void setLock(bool time, bool content);

    // The page holds a pointer to this member, so init assigns a fresh value into the same object
    // instead of creating another one.
    RecordingEditPageHost m_host;
    SubtitleEditPage* m_page = nullptr;
    std::unique_ptr<RealBoxGuard> m_realBoxes;
};

void TestEditPageCurrentLine::initTestCase()
{
    GS::instance()->init();
}

void TestEditPageCurrentLine::init()
{
    GS* settings = GS::instance();
    // The first two values are the original and the translation language, 0 and 16. They live in
    // the singleton and some tests change them, as the flip button changes the setting below, so
    // both are put back before every test and before the page is built.
    settings->translationProperty = TranslationProperty{0, 16, true, false};
    settings->setValue(GS::TranslationEditUp, QStringLiteral("0"));
    m_realBoxes = std::make_unique<RealBoxGuard>();
    m_host = RecordingEditPageHost();
    m_page = new SubtitleEditPage;
    m_page->setHost(&m_host);
}

void TestEditPageCurrentLine::cleanup()
{
    // The page is destroyed while the guard still listens, so a real message box raised during
    // destruction is caught by the check below as well.
    delete m_page;
    m_page = nullptr;
    QVERIFY2(m_realBoxes->texts.isEmpty(), qPrintable(m_realBoxes->texts.join('|')));
}

void TestEditPageCurrentLine::load(const QList<SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    // Some expectations depend on this being set before the document goes in, since the languages
    // on the next line are copied and a later change in the settings does not alter this copy.
    document.format = 6;
    document.languages = GS::instance()->translationProperty;
    document.primaryPart.id = QStringLiteral("1");
    document.primaryPart.dialogs = lines;
    putDocument(*m_page, document, QStringLiteral("/nowhere/story.zvuml"));
}

void TestEditPageCurrentLine::setLock(bool time, bool content)
{
    SubCtx::SubtitleLock lock;
    lock.lockTime = time;
    lock.lockContent = content;
    model()->setSubtitleLock(lock);
}

void TestEditPageCurrentLine::boxesFollowTheSettingAndTheFlip()
{
    load({line(1000, 2000, "Hello", "Hallo Welt")});
    setCurrentLine(0);
    // With the setting at "0" the original is in the upper box and the translation in the lower
    // one. The flip button writes "1" to the setting and swaps both the texts and their titles.
    QCOMPARE(box("upDialogEdit")->toPlainText(), QStringLiteral("Hello"));
    QCOMPARE(box("downDialogEdit")->toPlainText(), QStringLiteral("Hallo Welt"));
    // Counted in the translation's language.
    const QString translationTitle =
        QStringLiteral("Translation text %1").arg(Common::displayLength("Hallo Welt", 16));
    QCOMPARE(m_page->findChild<QLabel*>("upDialogTitle")->text(), QStringLiteral("Original text 5"));
    QCOMPARE(m_page->findChild<QLabel*>("downDialogTitle")->text(),
             translationTitle);
    QCOMPARE(timeField("fromEdit")->value(), 1000);
    // The duration is worked out from the end and the start: 2000 - 1000 gives 1000.
    QCOMPARE(timeField("subTitleDuration")->value(), 1000);

    m_page->findChild<QPushButton*>("dialogFlipButton")->click();
    QCOMPARE(GS::instance()->value(GS::TranslationEditUp), QStringLiteral("1"));
    QCOMPARE(box("upDialogEdit")->toPlainText(), QStringLiteral("Hallo Welt"));
    QCOMPARE(box("downDialogEdit")->toPlainText(), QStringLiteral("Hello"));
    QCOMPARE(m_page->findChild<QLabel*>("upDialogTitle")->text(),
             translationTitle);
    QCOMPARE(m_page->findChild<QLabel*>("downDialogTitle")->text(),
             QStringLiteral("Original text 5"));
    // Refilling the boxes is no edit.
    QCOMPARE(m_page->undoStack()->count(), 0);
    QVERIFY(!m_page->isModified());
    QCOMPARE(bytesOf(model()->dialogAt(0)), bytesOf(line(1000, 2000, "Hello", "Hallo Welt")));
}

// After a strip without a line, a line at 0 shows its start, and a caption's count of two
// digits shows both.
void TestEditPageCurrentLine::stripShowsTheLineWhole()
{
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    load({line(0, 1500, "Hello", QString(64, QLatin1Char('a')))});
    // Taking the current row away and refilling leaves the start field blank. This is the state in
    // which a start of 0 could be mistaken for no value, so the next line loaded has to turn the
    // blank into a full time.
    subtitleTable(*m_page)->setCurrentIndex(QModelIndex());
    m_page->loadCurrentLineToEditors();
    QCOMPARE(timeField("fromEdit")->text(), QString());
    setCurrentLine(0);
    QCOMPARE(timeField("fromEdit")->text(), QStringLiteral("00:00:00,000"));
    QCOMPARE(timeField("subTitleDuration")->text(), QStringLiteral("00:00:01,500"));
    auto* caption = m_page->findChild<QLabel*>("downDialogTitle");
    const int count = Common::displayLength(QString(64, QLatin1Char('a')), 16);
    // Guards the test itself: a count below 10 would have one digit and would not show whether the
    // caption grows for the second.
    QVERIFY(count >= 10);
    QCOMPARE(caption->text(), QStringLiteral("Translation text %1").arg(count));
    // The layout gives the caption its new width through posted events, so the widths below mean
    // nothing until these have run. A wide enough caption could still stick out of its parent,
    // hence the second geometry check.
    QApplication::processEvents();
    QVERIFY2(caption->width() >= caption->sizeHint().width(),
             qPrintable(QStringLiteral("%1 < %2").arg(caption->width()).arg(caption->sizeHint().width())));
    QVERIFY(caption->parentWidget()->rect().contains(caption->geometry()));
}

void TestEditPageCurrentLine::typingIntoOneBoxIsOneUndoStep()
{
    SubtitleDialog first = line(0, 1500, "Good", "Gut");
    // Adds a piece that belongs to the old text. It lets the test see that typing drops it, and
    // that undo brings it back, because bytesOf includes the number of pieces.
    first.ext.originalPieces.append(SubCtx::AssPiece());
    load({first, line(2000, 3000, "Bye", "Tschüss")});
    setCurrentLine(0);
    const QByteArray before = bytesOf(model()->dialogAt(0));

    // Four key presses make one command. The text is already in the model after them, with no
    // explicit commit.
    QTest::keyClicks(box("upDialogEdit"), "ness");
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("Goodness"));
    // The parsed pieces of the old text would be drawn instead of the new one.
    QVERIFY(model()->dialogAt(0).ext.originalPieces.isEmpty());
    QVERIFY(m_page->isModified());

    // Ctrl+Z pressed inside the box has to reach the page's undo stack. If the text box used its
    // own history, the model would keep "Goodness" and the bytes would differ.
    QTest::keyClick(box("upDialogEdit"), Qt::Key_Z, Qt::ControlModifier);
    QCOMPARE(bytesOf(model()->dialogAt(0)), before);
    QCOMPARE(box("upDialogEdit")->toPlainText(), QStringLiteral("Good"));
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("Bye"));
    QTest::keyClick(box("upDialogEdit"), Qt::Key_Y, Qt::ControlModifier);
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("Goodness"));
    QCOMPARE(box("upDialogEdit")->toPlainText(), QStringLiteral("Goodness"));
}

// With nothing in between, "ab" and "cd" share one command and a single undo gives "Good". In the
// other rows something ends the first step, so undo takes back just "cd". The time change adds a
// command of its own, which makes three. After an undo the count is 1, because typing "cd"
// discards the undone step.
void TestEditPageCurrentLine::typingStepEnds_data()
{
    QTest::addColumn<QString>("between");
    QTest::addColumn<int>("commands");
    QTest::addColumn<QString>("afterOneUndo");
    QTest::newRow("nothing") << "" << 1 << "Good";
    QTest::newRow("a pause") << "pause" << 2 << "Goodab";
    QTest::newRow("another box") << "box" << 2 << "Goodab";
    QTest::newRow("another line") << "line" << 2 << "Goodab";
    QTest::newRow("another command") << "command" << 3 << "Goodab";
    QTest::newRow("an undo") << "undo" << 1 << "Good";
    QTest::newRow("a save") << "save" << 2 << "Goodab";
}

// "ab" is typed into the original of the first line, then "cd" after something else happened.
void TestEditPageCurrentLine::typingStepEnds()
{
    QFETCH(QString, between);
    QFETCH(int, commands);
    QFETCH(QString, afterOneUndo);
    load({line(0, 1500, "Good", "Gut"), line(2000, 3000, "Bye", "Tschüss")});
    setCurrentLine(0);
    QTest::keyClicks(box("upDialogEdit"), "ab");
    DialogTextEdit* target = box("upDialogEdit");
    if (between == "pause") {
        // The wait has to be longer than the time within which key presses are joined, so that
        // time must stay below 1.1 seconds for this row to hold.
        QTest::qWait(1100);
    } else if (between == "box") {
        target = box("downDialogEdit");
    } else if (between == "line") {
        setCurrentLine(1);
    } else if (between == "command") {
        // Setting the field does not commit by itself, so the commit is asked for on the next
        // line.
        timeField("fromEdit")->setValue(300);
        m_page->tryCommitDialogEdit();
    } else if (between == "undo") {
        QTest::keyClick(target, Qt::Key_Z, Qt::ControlModifier);
    } else if (between == "save") {
        // Stands in for a save. Typing afterwards has to start a new command, or undo could not
        // stop at the saved text.
        m_page->setModified(false, false);
    }
    QTest::keyClicks(target, "cd");
    QCOMPARE(m_page->undoStack()->count(), commands);

    // Both lines are taken together, since "cd" goes into the second one when the row was changed.
    // Redo must then give back exactly these bytes, wherever the text went.
    const QByteArray typed = bytesOf(model()->dialogAt(0)) + bytesOf(model()->dialogAt(1));
    m_page->undoStack()->undo();
    QCOMPARE(model()->dialogAt(0).ext.original, afterOneUndo);
    m_page->undoStack()->redo();
    QCOMPARE(bytesOf(model()->dialogAt(0)) + bytesOf(model()->dialogAt(1)), typed);
}

void TestEditPageCurrentLine::assLineBreakBecomesLineFeed()
{
    load({line(0, 1000, "", "")});
    setCurrentLine(0);
    DialogTextEdit* original = box("upDialogEdit");
    // The keys arrive one at a time, so the backslash is plain text until the capital N follows,
    // and then both become one line feed. That leaves 3 + 1 + 3 characters, which puts the cursor
    // at 7.
    QTest::keyClicks(original, "one\\Ntwo");
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("one\ntwo"));
    QCOMPARE(original->toPlainText(), QStringLiteral("one\ntwo"));
    // Typing goes on where it left off, after the break.
    QCOMPARE(original->textCursor().position(), 7);
    // A lone backslash or a small n is text.
    QTest::keyClicks(original, "\\n");
    QCOMPARE(model()->dialogAt(0).ext.original, QStringLiteral("one\ntwo\\n"));
}

// The content lock covers the original text and leaves the translation and the times open. The
// time lock covers the times and leaves the text open. A commit is taken or refused as a whole: a
// changed translation is dropped along with a locked original, and a changed original along with a
// locked time.
void TestEditPageCurrentLine::locks_data()
{
    QTest::addColumn<bool>("timeLock");
    QTest::addColumn<bool>("contentLock");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<int>("start");
    QTest::addColumn<bool>("committed");

    QTest::newRow("content lock, translation") << false << true << "A" << "b2" << 0 << true;
    QTest::newRow("content lock, original") << false << true << "A2" << "b" << 0 << false;
    QTest::newRow("content lock, both") << false << true << "A2" << "b2" << 0 << false;
    QTest::newRow("content lock, times") << false << true << "A" << "b" << 500 << true;
    QTest::newRow("time lock, times") << true << false << "A" << "b" << 500 << false;
    QTest::newRow("time lock, times and text") << true << false << "A2" << "b" << 500 << false;
    QTest::newRow("time lock, original") << true << false << "A2" << "b" << 0 << true;
}

void TestEditPageCurrentLine::locks()
{
    QFETCH(bool, timeLock);
    QFETCH(bool, contentLock);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(int, start);
    QFETCH(bool, committed);

    const SubtitleDialog held = line(0, 1000, "A", "b");
    load({held});
    setLock(timeLock, contentLock);
    setCurrentLine(0);
    {
        // Everything changes at once, then one commit decides.
        const QSignalBlocker up(box("upDialogEdit"));
        // With the signals blocked, setting the fields commits nothing on the way, so the changes
        // meet the lock together. The blockers end with this block, before the commit, so that the
        // page can refill its fields in the normal way.
        const QSignalBlocker down(box("downDialogEdit"));
        const QSignalBlocker from(timeField("fromEdit"));
        box("upDialogEdit")->setPlainText(original);
        box("downDialogEdit")->setPlainText(translation);
        timeField("fromEdit")->setValue(start);
    }
    m_page->tryCommitDialogEdit();

    const SubtitleDialog now = model()->dialogAt(0);
    QCOMPARE(m_page->undoStack()->count(), committed ? 1 : 0);
    QCOMPARE(m_host.toasts, committed ? QStringList() : QStringList{kLocked});
    QCOMPARE(now.ext.original, committed ? original : held.ext.original);
    QCOMPARE(now.ext.translation, committed ? translation : held.ext.translation);
    QCOMPARE(now.start, committed ? start : held.start);
    // After a refusal the field that the lock protects shows the model's value again, so the
    // rejected value is not offered to the next commit.
    if (!committed && timeLock && start != held.start)
        QCOMPARE(timeField("fromEdit")->value(), held.start);
    if (!committed && contentLock)
        QCOMPARE(box("upDialogEdit")->toPlainText(), held.ext.original);
}

void TestEditPageCurrentLine::durationMovesTheEndWithoutCommitting()
{
    load({line(1000, 800, "x", "y")});
    setCurrentLine(0);
    // An end before the start shows no negative duration.
    QCOMPARE(timeField("subTitleDuration")->value(), 0);
    // The duration moves the end and not the start: 1000 + 2500 gives 3500. Moving the start
    // afterwards keeps the end and recomputes the duration, 3500 - 2000 = 1500.
    timeField("subTitleDuration")->setValue(2500);
    QCOMPARE(timeField("toEdit")->value(), 3500);
    QCOMPARE(m_page->undoStack()->count(), 0);
    m_page->tryCommitDialogEdit();
    QCOMPARE(model()->dialogAt(0).end, 3500);
    timeField("fromEdit")->setValue(2000);
    QCOMPARE(timeField("subTitleDuration")->value(), 1500);
}

void TestEditPageCurrentLine::timeFieldEditCommitsOnFocusOut()
{
    load({line(0, 1000, "x", "y")});
    m_page->show();
    // Focus changes reach the widgets only in an active window, so without this wait the focus-out
    // that triggers the commit might not come.
    QVERIFY(QTest::qWaitForWindowActive(m_page));
    setCurrentLine(0);
    timeField("toEdit")->setFocus();
    // A value set while the field has the focus stays uncommitted, as the next check shows. Moving
    // the focus to a text box is what pushes the command.
    timeField("toEdit")->setValue(4000);
    QCOMPARE(m_page->undoStack()->count(), 0);
    box("upDialogEdit")->setFocus();
    QTRY_COMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(model()->dialogAt(0).end, 4000);
}

void TestEditPageCurrentLine::movingToAnotherLineKeepsWhatWasTyped()
{
    load({line(0, 1000, "first", "1"), line(2000, 3000, "second", "2")});
    setCurrentLine(0);
    timeField("fromEdit")->setValue(300);
    // Changing the row has to commit the pending start to the line being left. Written after the
    // switch, the 300 would land in the second line, which the following checks rule out.
    setCurrentLine(1);
    QCOMPARE(model()->dialogAt(0).start, 300);
    QCOMPARE(model()->dialogAt(1).start, 2000);
    QCOMPARE(model()->dialogAt(1).ext.original, QStringLiteral("second"));
    QCOMPARE(box("upDialogEdit")->toPlainText(), QStringLiteral("second"));
    QCOMPARE(timeField("fromEdit")->value(), 2000);
}

void TestEditPageCurrentLine::changesBehindTheStripAreKept()
{
    load({line(0, 1000, "typed here", "old")});
    setCurrentLine(0);
    // A table edit is a command: the strip shows its result at once.
    QVERIFY(m_page->onDialogTextCommitted(0, "from the table"));
    QCOMPARE(box("upDialogEdit")->toPlainText(), QStringLiteral("from the table"));

    // A change that is no command, such as a server's times, is not undone by the next commit.
    SubtitleDialog changed = model()->dialogAt(0);
    // The start and translation are changed through the model directly, so the undo stack knows
    // nothing of them. The commit caused by typing "!" may take just the typed text. If it wrote
    // back the strip's older values, both changes would be lost.
    changed.start = 250;
    changed.ext.translation = QStringLiteral("from the server");
    model()->updateDialog(0, changed);
    // Refilling the box does not promise where the cursor is, so it is put at the end for "!" to
    // follow the text.
    box("upDialogEdit")->moveCursor(QTextCursor::End);
    QTest::keyClicks(box("upDialogEdit"), "!");
    const SubtitleDialog now = model()->dialogAt(0);
    QCOMPARE(now.ext.original, QStringLiteral("from the table!"));
    QCOMPARE(now.ext.translation, QStringLiteral("from the server"));
    QCOMPARE(now.start, 250);
}

// The term goes in at the cursor, which ends up behind it: 3 + 5 letters gives 8. A selection is
// replaced, so positions 1 to 4 lose "bcd" and the cursor stops at 1 + 5 = 6. In the translation
// box the same digit inserts the term's translation.
void TestEditPageCurrentLine::ctrlDigitInsertsMatchedTerm_data()
{
    QTest::addColumn<bool>("translationUp");
    QTest::addColumn<int>("selectFrom");
    QTest::addColumn<int>("selectTo");
    QTest::addColumn<QString>("expected");
    QTest::addColumn<int>("cursor");

    // The upper box holds the original: the term's original column is inserted.
    QTest::newRow("cursor") << false << 3 << 3 << "abcappledef" << 8;
    QTest::newRow("selection") << false << 1 << 4 << "aappleef" << 6;
    QTest::newRow("translation box") << true << 0 << 0 << "Apfelxyz" << 5;
}

void TestEditPageCurrentLine::ctrlDigitInsertsMatchedTerm()
{
    QFETCH(bool, translationUp);
    QFETCH(int, selectFrom);
    QFETCH(int, selectTo);
    QFETCH(QString, expected);
    QFETCH(int, cursor);

    // The setting is changed before the document is loaded, so the boxes are filled in the wanted
    // order from the start.
    GS::instance()->setValue(GS::TranslationEditUp, translationUp ? "1" : "0");
    load({line(0, 1000, "abcdef", "xyz")});
    m_page->show();
    setCurrentLine(0);
    QList<TBCtx::Term> terms;
    for (const auto& [original, translation] : {std::pair{"pear", "Birne"}, {"apple", "Apfel"}}) {
        TBCtx::Term term;
        term.originalText = QString::fromUtf8(original);
        term.translateText = QString::fromUtf8(translation);
        terms << term;
    }
    // The digit counts the panel's terms from 1, so Ctrl+2 picks the second one, "apple". The
    // first term is there to show that the digit is really used. The shortcut works while the
    // panel is visible, which is why it is hidden for the last check.
    MatchedTermDialog* panel = m_page->matchedTermDialog();
    panel->setMatchedTerms(terms);
    panel->show();

    DialogTextEdit* upper = box("upDialogEdit");
    QTextCursor selection = upper->textCursor();
    selection.setPosition(selectFrom);
    selection.setPosition(selectTo, QTextCursor::KeepAnchor);
    upper->setTextCursor(selection);
    QTest::keyClick(upper, Qt::Key_2, Qt::ControlModifier);
    QCOMPARE(upper->toPlainText(), expected);
    QCOMPARE(upper->textCursor().position(), cursor);
    const SubtitleDialog now = model()->dialogAt(0);
    QCOMPARE(translationUp ? now.ext.translation : now.ext.original, expected);

    // Without the panel nothing is inserted.
    panel->hide();
    QTest::keyClick(upper, Qt::Key_1, Qt::ControlModifier);
    QCOMPARE(upper->toPlainText(), expected);
}

// With a translation language set, a text without a break is all original and the translation is
// emptied. With -1 there is no second part, so the breaks stay in the original and the old
// translation is left alone. A content lock refuses the edit, and the call returns false.
void TestEditPageCurrentLine::tableCellCommit_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("contentLock");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("committed");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");

    QTest::newRow("one line clears the translation") << 16 << false << "Only" << true << "Only" << "";
    QTest::newRow("no translation keeps the breaks")
        << -1 << false << "One\nTwo" << true << "One\nTwo" << "old translation";
    QTest::newRow("content lock") << 16 << true << "Other" << false << "old" << "old translation";
}

void TestEditPageCurrentLine::tableCellCommit()
{
    QFETCH(int, translationLanguage);
    QFETCH(bool, contentLock);
    QFETCH(QString, text);
    QFETCH(bool, committed);
    QFETCH(QString, original);
    QFETCH(QString, translation);

    // Has to come before load, which copies the languages into the document.
    GS::instance()->translationProperty.translationLanguage = translationLanguage;
    load({line(0, 1000, "old", "old translation")});
    setLock(false, contentLock);
    QCOMPARE(m_page->onDialogTextCommitted(0, text), committed);
    QCOMPARE(m_page->undoStack()->count(), committed ? 1 : 0);
    QCOMPARE(model()->dialogAt(0).ext.original, original);
    QCOMPARE(model()->dialogAt(0).ext.translation, translation);
    // Both kinds of accepted table edit leave torder at 2, whichever way the text was split.
    if (committed)
        QCOMPARE(model()->dialogAt(0).torder, 2);
}

void TestEditPageCurrentLine::rightToLeftFlagFollowsTheLanguages_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<int>("flag");

    // One right-to-left language is enough to set the flag on both boxes, whichever of the two it
    // is. In the rows here 54 and 6 are right-to-left, while 0 and 16 are not.
    QTest::newRow("right-to-left original") << 54 << 16 << 1;
    QTest::newRow("right-to-left translation") << 0 << 6 << 1;
    QTest::newRow("left to right") << 0 << 16 << 0;
}

void TestEditPageCurrentLine::rightToLeftFlagFollowsTheLanguages()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(int, flag);

    TranslationProperty& pair = GS::instance()->translationProperty;
    // Moves the original language to a value that no row uses, so the second update sees a change
    // even in the row whose languages equal those set by init. The reference writes straight into
    // the settings, and init restores them.
    pair.originalLanguage = 77;
    m_page->updateEditBoxLanguages();
    pair.originalLanguage = original;
    pair.translationLanguage = translation;
    m_page->updateEditBoxLanguages();
    for (const char* name : {"upDialogEdit", "downDialogEdit"})
        QCOMPARE(box(name)->rtlWrap(), flag);
    QCOMPARE(box("upDialogEdit")->language(), original);
    QCOMPARE(box("downDialogEdit")->language(), translation);
}

// Locking for the first time asks for a new password, and unlocking asks for the existing one. An
// empty typed text stands for a cancelled dialog, which has to leave the lock as it was.
void TestEditPageCurrentLine::lockActions_data()
{
    QTest::addColumn<bool>("passwordSet");
    QTest::addColumn<bool>("timeAction");
    QTest::addColumn<QString>("typed");
    QTest::addColumn<QString>("dialog");
    QTest::addColumn<bool>("lockedAfter");

    QTest::newRow("time lock with a new password")
        << false << true << "secret" << "SetupLockPasswordDialog" << true;
    QTest::newRow("set-up cancelled") << false << false << QString() << "SetupLockPasswordDialog" << false;
    QTest::newRow("unlock cancelled") << true << true << QString() << "InputLockPasswordDialog" << true;
    QTest::newRow("unlock with the password")
        << true << false << "secret" << "InputLockPasswordDialog" << false;
}

void TestEditPageCurrentLine::lockActions()
{
    QFETCH(bool, passwordSet);
    QFETCH(bool, timeAction);
    QFETCH(QString, typed);
    QFETCH(QString, dialog);
    QFETCH(bool, lockedAfter);

    load({line(0, 1000, "x", "y")});
    SubCtx::SubtitleLock lock;
    if (passwordSet) {
        lock.t = QStringLiteral("1700000000000");
        // The stored text is derived from the password and from lock.t together, so both are put
        // into the lock before the page sees it. In these rows the lock is already on.
        lock.pwd = InputLockPasswordDialog::lockPasswordCipherText("secret", lock.t);
        (timeAction ? lock.lockTime : lock.lockContent) = true;
    }
    // Brings the actions in line with the lock first. The toggle below then means unlocking where
    // a lock is set and locking where there is none.
    m_page->updateLockButtons(lock);
    setCurrentLine(0);
    // The translation is open to edits under either lock.
    QTest::keyClicks(box("downDialogEdit"), "z");
    QCOMPARE(m_page->undoStack()->count(), 1);

    QAction* action = timeAction ? m_page->timeLockAction() : m_page->contentLockAction();
    QSignalSpy announced(m_page, timeAction ? &SubtitleEditPage::setTimeLock
                                            : &SubtitleEditPage::setContentLock);
    // The host gives this as the answer to the password dialog, so it has to be in place before
    // the action is toggled, which opens the dialog.
    m_host.password = typed;
    action->toggle();

    QCOMPARE(m_host.dialogs, QStringList{dialog});
    const SubCtx::SubtitleLock now = model()->subtitleLock();
    QCOMPARE(timeAction ? now.lockTime : now.lockContent, lockedAfter);
    // A cancelled dialog has to turn the action back, since toggling had already flipped its check
    // mark.
    QCOMPARE(action->isChecked(), lockedAfter);
    // A password is set in exactly the rows that begin locked, so this expects one signal when the
    // lock changed and none after a cancel.
    QCOMPARE(announced.count(), passwordSet != lockedAfter ? 1 : 0);
    // The password is kept only as the check reads it.
    QVERIFY(!now.pwd.contains("secret"));
    // The stored text is empty just when setting up was cancelled. Unlocking keeps it, so a
    // password outlives the lock it was made for.
    QCOMPARE(now.pwd.isEmpty(), !passwordSet && !lockedAfter);
    // Locking forgets the edits that undo would bring back past the lock.
    QCOMPARE(m_page->undoStack()->count(), !passwordSet && lockedAfter ? 0 : 1);
}

void TestEditPageCurrentLine::lockActionsWantADocument()
{
    // No document has been loaded in this test. The action is turned back and the message comes
    // before a password is asked for.
    m_page->timeLockAction()->toggle();
    QCOMPARE(m_host.boxes, QStringList{"Subtitle file not loaded!"});
    QVERIFY(!m_page->timeLockAction()->isChecked());
    QVERIFY(m_host.dialogs.isEmpty());
}

// The total length is not what decides alone. The third text has 800 + 12000 + 800 = 13600
// characters and is cut for its unbroken word, while 20000 ideographs stay whole. Short words are
// cut here at 240000 characters, yet the long-line test expects 159999 to be shown in full.
void TestEditPageCurrentLine::textTooLongToLayOutIsCutInItsBoxOnly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("cut");
    const QString words = QStringLiteral("tonight ").repeated(100);
    QTest::newRow("a megabyte of letters") << QString(1 << 20, QLatin1Char('a')) << true;
    QTest::newRow("short words past any box")
        << QStringLiteral("tonight ").repeated(30000) << true;
    QTest::newRow("one long word among short ones")
        << words + QString(12000, QLatin1Char('w')) + words << true;
    // Each of these characters is a place to break the line.
    QTest::newRow("ideographs without spaces") << QString(20000, QChar(0x4E2D)) << false;
}

// The line itself keeps its text, whatever the box shows, and a cut box takes no typing.
void TestEditPageCurrentLine::textTooLongToLayOutIsCutInItsBoxOnly()
{
    QFETCH(QString, text);
    QFETCH(bool, cut);
    load({line(0, 1000, text, "t"), line(1000, 2000, "next", "n")});
    setCurrentLine(0);
    DialogTextEdit* original = box("upDialogEdit");
    // Long text reaches the box a little later, so the test waits for its beginning. The first
    // 1000 characters are the same in the box whether the text is cut or not.
    QTRY_VERIFY(original->toPlainText().startsWith(text.left(1000)));
    QCOMPARE(original->isReadOnly(), cut);
    // The title counts the line's full text, not the shortened one in the box.
    QCOMPARE(m_page->findChild<QLabel*>("upDialogTitle")->text(),
             QStringLiteral("Original text %1").arg(Common::displayLength(text, 0)));
    if (cut) {
        QVERIFY(original->toPlainText().size() < 11000);
        // The last block of a cut box is a notice with the real length, 240000 for the short
        // words, and it is not part of the caption.
        QVERIFY(original->document()->lastBlock().text().contains(
            QStringLiteral("has %1 characters").arg(text.size())));
    } else {
        QCOMPARE(original->toPlainText(), text);
    }

    original->moveCursor(QTextCursor::End);
    QTest::keyClicks(original, "!");
    // Editing the translation commits the line while the other box shows a cut text. That commit
    // must not take the cut text and its notice for the original, which is what the check on kept
    // proves.
    box("downDialogEdit")->moveCursor(QTextCursor::End);
    QTest::keyClicks(box("downDialogEdit"), "ok");
    const QString kept = cut ? text : text + QLatin1Char('!');
    QCOMPARE(model()->dialogAt(0).ext.original, kept);
    QCOMPARE(model()->dialogAt(0).ext.translation, QStringLiteral("tok"));
    QCOMPARE(m_host.toasts.contains(QStringLiteral("This line is too long to edit here.")), cut);
    // Leaving the line and coming back runs the commit on leaving and a second fill, and neither
    // may replace the stored text with what the box showed.
    setCurrentLine(1);
    setCurrentLine(0);
    QTRY_VERIFY(original->toPlainText().startsWith(text.left(1000)));
    QCOMPARE(model()->dialogAt(0).ext.original, kept);
}

void TestEditPageCurrentLine::pastingTextTooLongToLayOutIsRefused()
{
    load({line(0, 1000, "Hello", "Hallo")});
    setCurrentLine(0);
    DialogTextEdit* translation = box("downDialogEdit");
    translation->moveCursor(QTextCursor::End);
    QGuiApplication::clipboard()->setText(QString(1 << 20, QLatin1Char('a')));
    // The paste is refused as a whole instead of being cut to fit: the box keeps its text, a toast
    // explains it, and nothing reaches the undo stack. The small paste afterwards shows that the
    // box still takes edits and that the cursor has stayed at the end.
    translation->paste();
    QCOMPARE(translation->toPlainText(), QStringLiteral("Hallo"));
    QCOMPARE(m_host.toasts, QStringList{QStringLiteral("This line is too long to edit here.")});
    QCOMPARE(m_page->undoStack()->count(), 0);

    QGuiApplication::clipboard()->setText(QStringLiteral(" Welt"));
    translation->paste();
    QCOMPARE(model()->dialogAt(0).ext.translation, QStringLiteral("Hallo Welt"));
}

// The class with Q_OBJECT is declared in this source file, so its moc output has to be included
// here or the build fails at the link. The member functions defined below it are declared in the
// class, so they may follow.
QTEST_MAIN(TestEditPageCurrentLine)
#include "tst_editpagecurrentline.moc"

void TestEditPageCurrentLine::longLineIsShownWholeWithItsCursor_data()
{
    QTest::addColumn<int>("words");
    QTest::addColumn<bool>("barShown");
    QTest::newRow("short") << 3 << false;
    QTest::newRow("longer than the box") << 200 << true;
    QTest::newRow("a merged series") << 20000 << true;
}

// The line before is long, so the bar goes as well as comes.
void TestEditPageCurrentLine::longLineIsShownWholeWithItsCursor()
{
    QFETCH(int, words);
    QFETCH(bool, barShown);
    // Trimming takes the last space off, so 20000 words make 20000 * 8 - 1 = 159999 characters.
    const QString text = QStringLiteral("tonight ").repeated(words).trimmed();
    const QString before = QStringLiteral("before ").repeated(2000);
    load({line(0, 1000, before, "b"), line(1000, 2000, text, "t")});
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    setCurrentLine(0);
    setCurrentLine(1);

    DialogTextEdit* original = box("upDialogEdit");
    // The whole text has to arrive, not just its beginning, so the largest row also sets a size
    // that must not be cut.
    QTRY_COMPARE(original->toPlainText(), text);
    QCoreApplication::processEvents();
    // The bar has to depend on need alone. With a policy that forces it on or off, its visibility
    // below would say nothing about the text.
    QCOMPARE(original->verticalScrollBarPolicy(), Qt::ScrollBarAsNeeded);
    QCOMPARE(original->verticalScrollBar()->isVisible(), barShown);
    // The cursor stands behind the last character and the view is scrolled to it, so typing
    // continues the line where the user can see it.
    QCOMPARE(original->textCursor().position(), text.size());
    QVERIFY(original->viewport()->rect().contains(original->cursorRect()));
}

// A long line reaches the boxes a turn of the event loop later; meanwhile nothing the boxes still
// hold is taken for the new line, and the last line chosen is the one shown.
void TestEditPageCurrentLine::boxesShowTheCurrentLineAfterMergeUndoAndQuickMoves()
{
    // Six lines with thousands of characters on each side are filled in late, and the short
    // seventh one at row 6 gives a contrast. The row number in the words tells whose text a box
    // holds.
    QList<SubtitleDialog> lines;
    for (int i = 0; i < 6; ++i)
        lines << line(i * 1000, i * 1000 + 900, QStringLiteral("said %1 ").arg(i).repeated(600),
                      QStringLiteral("heard %1 ").arg(i).repeated(600));
    lines << line(9000, 9500, "short", "brief");
    load(lines);
    m_page->resize(1280, 800);
    m_page->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_page));
    DialogTextEdit* original = box("upDialogEdit");
    DialogTextEdit* translation = box("downDialogEdit");
    // Compares both boxes with the model as it is at the time of the call, so it can be used again
    // after the merge has changed the rows.
    const auto showsRow = [&](int row) {
        const SubtitleDialog shown = model()->dialogAt(row);
        return original->toPlainText() == shown.ext.original
            && translation->toPlainText() == shown.ext.translation;
    };

    setCurrentLine(6);
    QTRY_VERIFY(showsRow(6));
    subtitleTable(*m_page)->selectAll();
    m_page->tableEditor()->mergeSelectedDialogs();
    QCOMPARE(model()->rowCount(), 1);
    QTRY_VERIFY(showsRow(0));
    QVERIFY(original->toPlainText().startsWith(QLatin1String("said 0")));
    // The merge is the one command. When it happened, the boxes still held the short line, and
    // taking that for an edit of the merged line would have added a second.
    QCOMPARE(m_page->undoStack()->count(), 1);

    m_page->undoStack()->undo();
    QCOMPARE(model()->rowCount(), 7);
    // The test does not fix which row is current after the undo. Whichever it is, the boxes have
    // to show it.
    QTRY_VERIFY(showsRow(subtitleTable(*m_page)->currentRow()));

    setCurrentLine(6);
    QTRY_VERIFY(showsRow(6));
    // Three moves follow without a wait, so the fill for row 2 may still be due when row 3 is
    // chosen. It must not arrive late and overwrite row 3, which is why events are processed once
    // more and the boxes compared again.
    setCurrentLine(2);
    setCurrentLine(6);
    setCurrentLine(3);
    QTRY_VERIFY(showsRow(3));
    QCoreApplication::processEvents();
    QVERIFY(showsRow(3));
    // Rows 2 and 6 were passed while the boxes could hold another line's text. Their own text is
    // unchanged, so leaving them committed nothing foreign.
    QCOMPARE(model()->dialogAt(2).ext.original, lines[2].ext.original);
    QCOMPARE(model()->dialogAt(6).ext.original, QStringLiteral("short"));
    // QUndoStack still counts the undone merge, so the figure stays at 1 after the undo and the
    // moves.
    QCOMPARE(m_page->undoStack()->count(), 1);
    QCOMPARE(original->textCursor().position(), lines[3].ext.original.size());
}
