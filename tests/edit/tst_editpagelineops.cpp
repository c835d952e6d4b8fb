// Line operations of the edit page: each one's checks and messages, the lines it leaves, and its
// undo and redo compared as whole documents.

#include "editpagefixture.h"

#include "document/projectdata.h"
#include "table/subtitletableeditor.h"

#include <QApplication>
#include <QClipboard>
#include <QDataStream>
#include <QLabel>
#include <QLineEdit>
#include <QMimeData>
#include <QTemporaryDir>
#include <QtTest>

namespace {
using Line = SubCtx::SubtitleDialog;

// Makes one answer of the split dialog as the tests feed it through splitAnswer; whatever else the
// struct holds stays at its default.
SubCtx::SubExtData piece(const QString& translation, const QString& original)
{
    SubCtx::SubExtData made;
    made.translation = translation;
    made.original = original;
    return made;
}

// Writes each line as "start-end" in milliseconds, so a whole timing layout compares as one list.
// A negative start shows as a leading minus, as in "-500-0", and alignToThePlayer relies on that
// to recognise the refused row.
QStringList spans(const QList<Line>& lines)
{
    QStringList all;
    for (const Line& held : lines)
        all << QStringLiteral("%1-%2").arg(held.start).arg(held.end);
    return all;
}

// Puts bytes on the clipboard under the table editor's own MIME type, with plain text beside them
// only if text is given. The clipboard takes ownership of the data object, so it is not deleted
// here.
void putMime(const QByteArray& bytes, const QString& text = {})
{
    auto* data = new QMimeData;
    data->setData(QLatin1String(SubtitleTableEditor::kMimeType), bytes);
    if (!text.isEmpty())
        data->setText(text);
    QApplication::clipboard()->setMimeData(data);
}

// Writes the own-format layout, a count followed by the lines. The count is a separate argument so
// that a test can make it disagree with the number of lines that really follow.
QByteArray mimeLines(qint32 count, const QList<Line>& lines)
{
    QByteArray bytes;
    QDataStream out(&bytes, QIODevice::WriteOnly);
    out << count;
    for (const Line& held : lines)
        out << held;
    return bytes;
}
} // namespace

// QTest::addColumn and QFETCH handle a column by its metatype, so the list type must be declared
// at global scope before the first data function that uses it.
Q_DECLARE_METATYPE(QList<SubCtx::SubExtData>)

class TestEditPageLineOps : public QObject {
    Q_OBJECT

private slots:
    // Runs once, before the first test. The guards get the address of m_realBoxes, so that member
    // has to stay in place for the whole run and is emptied between tests, not replaced.
    void initTestCase() { EditPageFixture::installBoxGuards(&m_realBoxes); }
    void init();
    void cleanup();

    void splitTimesPiecesByTheirWeight_data();
    void splitTimesPiecesByTheirWeight();
    void splitNeedsALoadedLineAndAnAnswer();
    void rowsRemovedWhileADialogIsOpen();
    void swapsAndClearsUnderTheContentLock_data();
    void swapsAndClearsUnderTheContentLock();
    void clearingAsksFirst();
    void swapShowOrder();
    void extendStopsBeforeTheNextLine();
    void extendUnderTheTimeLockAsksNothing();
    void addContent_data();
    void addContent();
    void changeCase_data();
    void changeCase();
    void sentenceCaseRunsOnOnlyIntoTheNextRow_data();
    void sentenceCaseRunsOnOnlyIntoTheNextRow();
    void removingEveryLineEmptiesTheStrip_data();
    void removingEveryLineEmptiesTheStrip();
    void changeCaseOfTheSelectedText();
    void changeCaseWithNothingChosenSaysSo_data();
    void changeCaseWithNothingChosenSaysSo();
    void pasteOwnFormat_data();
    void pasteOwnFormat();
    void pasteText_data();
    void pasteText();
    void pasteIntoAnEmptyPageAsksForAProject();
    void pasteUnderTheContentLock();
    void alignToThePlayer_data();
    void alignToThePlayer();
    void alignNeedsAPlayingOrPausedMedia();
    void removeFromADubbingDialog_data();
    void removeFromADubbingDialog();
    void removeFromADubbingDialogKeepsALineOfAnOnlineTask();
    void linesChangedOnAnotherPage();
    void linesChangedOnAnotherPageAcrossParts();
    void forwardsToTheTableEditor();

private:
    EditPageFixture f;
    // Collects the text of message boxes that do not go through the fixture's host. A test that
    // expects such a box must take its entry out, or cleanup fails.
    QStringList m_realBoxes;
};

// Runs before every data row. The clipboard belongs to the application and not to the fixture, so
// it is cleared here to keep one paste test's content out of the next.
void TestEditPageLineOps::init()
{
    m_realBoxes.clear();
    f.setUp();
    QApplication::clipboard()->clear();
}

void TestEditPageLineOps::cleanup()
{
    // Tear down before checking: a failing QVERIFY2 returns from the function at once, and
    // anything after it would be skipped.
    f.tearDown();
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

void TestEditPageLineOps::splitTimesPiecesByTheirWeight_data()
{
    QTest::addColumn<QList<SubCtx::SubExtData>>("pieces");
    QTest::addColumn<QStringList>("expected");
    // The second piece has 10 and 9 characters but weighs 20, one more for having both texts. The
    // first then gets 3000 * 10 / 30 = 1000 ms; with a weight of 19 it would end near 1034.
    QTest::newRow("10 and 20") << QList<SubCtx::SubExtData>{piece("aaaaaaaaaa", ""), piece("bbbbbbbbbb", "ccccccccc")}
                               << QStringList{"0-1000", "1001-3000"};
    // Each piece starts 1 ms after the end of the one before and gets a share of 1000 ms, while
    // the last is pinned to the line's own end: 2002 to 3000, not 3002.
    QTest::newRow("three equal") << QList<SubCtx::SubExtData>{piece("a", ""), piece("b", ""), piece("c", "")}
                                 << QStringList{"0-1000", "1001-2001", "2002-3000"};
    // The weights add up to zero, so there is no ratio to divide by; the expected result is equal
    // shares, 3000 / 2 = 1500.
    QTest::newRow("no text weighs nothing") << QList<SubCtx::SubExtData>{piece("", ""), piece("", "")}
                                            << QStringList{"0-1500", "1501-3000"};
}

// Splits the first of two lines and checks what the pieces inherit. No row is selected explicitly:
// after load the page already works on row 0.
void TestEditPageLineOps::splitTimesPiecesByTheirWeight()
{
    QFETCH(QList<SubCtx::SubExtData>, pieces);
    QFETCH(QStringList, expected);
    Line first = f.line(0, 3000, "whole", "text");
    // The tag and the file id are there to show that they stay with the first piece and are not
    // copied to the second.
    first.tags = {{"默认标记", "默认标记"}};
    first.id = QStringLiteral("file-1");
    f.load({first, f.line(4000, 5000, "next", "")});
    const QStringList before = f.document();
    f.host->splitAnswer = pieces;
    f.page->on_splitButton_clicked();
    QList<Line> lines = f.lines();
    // Only the pieces are compared here; the check after it makes sure the following line is still
    // last, so the new pieces went in before it.
    QCOMPARE(spans(lines.mid(0, pieces.size())), expected);
    QCOMPARE(lines.last().ext.translation, QStringLiteral("next"));
    QCOMPARE(lines.first().id, QStringLiteral("file-1"));
    QCOMPARE(lines.first().tags.size(), 1);
    // An id names one line of the file, and linesChangedOnAnotherPageAcrossParts looks lines up by
    // it, so a new piece must start without one.
    QVERIFY(lines.at(1).id.isEmpty());
    QVERIFY(lines.at(1).tags.isEmpty());
    QCOMPARE(lines.at(1).ext.translation, pieces.at(1).translation);
    // However many pieces there are, the split is one undo step; roundTrips then compares the
    // whole document after undo and after redo.
    QCOMPARE(f.undo()->count(), 1);
    QVERIFY(f.roundTrips(before, f.document()));
}

// Covers two ways for a split to end without a change: no line to split, and a dialog that returns
// no answer because splitAnswer was never set.
void TestEditPageLineOps::splitNeedsALoadedLineAndAnAnswer()
{
    f.page->on_splitButton_clicked();
    QCOMPARE(f.host->boxes, QStringList{"Subtitle file not loaded!"});
    f.load({f.line(0, 3000, "a", "b")});
    f.page->on_splitButton_clicked();
    // The list holds the questions of both clicks, so a single "split" also proves that the first
    // click stopped at its message without opening the dialog.
    QCOMPARE(f.host->asked, QStringList{"split"});
    QCOMPARE(f.undo()->count(), 0);
}

// A dialog lets other events run, so the row it was opened for may be gone when it closes. The
// answer must then be dropped, and not applied to the row that took its place or to a neighbour.
void TestEditPageLineOps::rowsRemovedWhileADialogIsOpen()
{
    f.load({f.line(0, 3000, "a", ""), f.line(4000, 5000, "b", "")});
    f.select({1});
    // Runs while the host's dialog is open and deletes the very row being edited. It goes straight
    // to the model, so it adds no undo command and the count of 0 speaks for the page alone.
    f.host->duringDialog = [this] { f.model()->removeRowList({1}); };
    f.host->splitAnswer = QList<SubCtx::SubExtData>{piece("b1", ""), piece("b2", "")};
    f.page->on_splitButton_clicked();
    QCOMPARE(f.texts(false), QStringList{"a"});
    QCOMPARE(f.undo()->count(), 0);

    // The same for adding content. The hook is still set and removes row 1 again; had the answer
    // landed on the remaining row, its text would read "[a]".
    f.load({f.line(0, 3000, "a", ""), f.line(4000, 5000, "b", "")});
    f.select({1});
    f.host->addContentAnswer = EditPageHost::AddContent{0, "[", "]", "", ""};
    f.page->on_addContentButton_clicked();
    QCOMPARE(f.texts(false), QStringList{"a"});
    QCOMPARE(f.undo()->count(), 0);
}

// With the content locked, whatever touches the originals is refused, the swap included as it
// writes both texts. Clearing translations stays allowed and changes the selected rows 0 and 2 but
// not row 1.
void TestEditPageLineOps::swapsAndClearsUnderTheContentLock_data()
{
    QTest::addColumn<QString>("operation");
    QTest::addColumn<bool>("allowed");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QStringList>("originals");
    QTest::newRow("swap") << "swapLines" << false << QStringList{"t1", "t2", "t3"} << QStringList{"o1", "o2", "o3"};
    QTest::newRow("clear originals") << "clearOriginal" << false << QStringList{"t1", "t2", "t3"} << QStringList{"o1", "o2", "o3"};
    QTest::newRow("clear translations") << "clearTranslation" << true << QStringList{"", "t2", ""} << QStringList{"o1", "o2", "o3"};
}

void TestEditPageLineOps::swapsAndClearsUnderTheContentLock()
{
    QFETCH(QString, operation);
    QFETCH(bool, allowed);
    QFETCH(QStringList, translations);
    QFETCH(QStringList, originals);
    f.load({f.line(0, 1, "t1", "o1"), f.line(2, 3, "t2", "o2"), f.line(4, 5, "t3", "o3")});
    // The first flag locks the times, the second the content.
    f.lock(false, true);
    // Picked out of order and with a gap, so that an operation working on a range instead of the
    // selected rows would be caught by "t2".
    f.select({2, 0});
    f.host->answers = {1};
    const QStringList before = f.document();
    // Builds the slot name from the data, for example on_swapLinesButton_clicked. A name that does
    // not resolve only makes invokeMethod return false, but the row still fails: either the
    // expected toast or the expected undo step is missing.
    QMetaObject::invokeMethod(f.page.get(), qPrintable("on_" + operation + "Button_clicked"));
    QCOMPARE(f.texts(false), translations);
    QCOMPARE(f.texts(true), originals);
    QCOMPARE(f.host->toasts.contains("Operation failed. The caption is locked."), !allowed);
    QCOMPARE(f.undo()->count(), allowed ? 1 : 0);
    if (allowed)
        QVERIFY(f.roundTrips(before, f.document()));
}

// Answer 0 is a no and must leave the undo stack untouched; answer 1 is a yes. The swap afterwards
// runs on the same selection and moves the translations into the originals just emptied.
void TestEditPageLineOps::clearingAsksFirst()
{
    f.load({f.line(0, 1, "t1", "o1"), f.line(2, 3, "t2", "o2")});
    f.select({1, 0});
    f.host->answers = {0};
    f.page->on_clearOriginalButton_clicked();
    QCOMPARE(f.host->boxes, QStringList{"Are you sure to clear originals?"});
    QCOMPARE(f.undo()->count(), 0);
    f.host->answers = {1};
    f.page->on_clearOriginalButton_clicked();
    QCOMPARE(f.texts(true), (QStringList{"", ""}));
    f.page->on_swapLinesButton_clicked();
    QCOMPARE(f.texts(true), (QStringList{"t1", "t2"}));
    QCOMPARE(f.texts(false), (QStringList{"", ""}));
}

// Swaps the torder values of two selected lines while the lines keep their rows. The first line is
// not given a value, so the check for 1 on the second relies on the fixture's default.
void TestEditPageLineOps::swapShowOrder()
{
    Line second = f.line(2, 3, "b", "b");
    second.torder = 2;
    f.load({f.line(0, 1, "a", "a"), second});
    const QStringList before = f.document();
    f.select({0, 1});
    f.page->on_swapShowOrderButton_clicked();
    QCOMPARE(f.lines().at(0).torder, 2);
    QCOMPARE(f.lines().at(1).torder, 1);
    QVERIFY(f.roundTrips(before, f.document()));
}

// Extending by 800 ms moves each end but never onto the next line: 1000 + 800 = 1800 would pass
// the start at 1500, so it stops at 1499. The second reaches 2800 freely, and the last has no
// neighbour to stop it.
void TestEditPageLineOps::extendStopsBeforeTheNextLine()
{
    f.load({f.line(0, 1000, "a", ""), f.line(1500, 2000, "b", ""), f.line(5000, 6000, "c", "")});
    // Row 2 is picked first, and the question names its start, 5000, not that of the topmost
    // selected row. The limit is still taken from the next row in the table, whatever the order of
    // selection.
    f.select({2, 0, 1});
    f.host->extendAnswer = 800;
    const QStringList before = f.document();
    f.page->on_extendTimeButton_clicked();
    QCOMPARE(f.host->asked, QStringList{"extend from 5000"});
    QCOMPARE(spans(f.lines()), (QStringList{"0-1499", "1500-2800", "5000-6800"}));
    QVERIFY(f.roundTrips(before, f.document()));
}

// The lock has to be checked before the dialog opens. An answer is prepared so that a dialog shown
// by mistake would also move the end of the line.
void TestEditPageLineOps::extendUnderTheTimeLockAsksNothing()
{
    f.load({f.line(0, 1000, "a", "")});
    f.lock(true, false);
    f.host->extendAnswer = 800;
    f.page->on_extendTimeButton_clicked();
    QVERIFY(f.host->asked.isEmpty());
    QCOMPARE(f.host->toasts, QStringList{"Operation failed. The caption is locked."});
    QCOMPARE(spans(f.lines()), QStringList{"0-1000"});
}

// Mode 0 adds the typed texts, mode 1 copies the original's leading code to the translation, mode
// 2 the other way round. Typed text goes in front of an existing code, a copied code in front of
// the line's own.
void TestEditPageLineOps::addContent_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("originalPrepend");
    QTest::addColumn<bool>("locked");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::newRow("texts") << 0 << "<" << false << "[{\\b1}t]" << "<{\\i1}o";
    QTest::newRow("translation only under the lock") << 0 << "" << true << "[{\\b1}t]" << "{\\i1}o";
    // One part of the request touches the locked original, so the whole request is refused and the
    // translation does not get its brackets either.
    QTest::newRow("texts touching the original under the lock") << 0 << "<" << true << "{\\b1}t" << "{\\i1}o";
    QTest::newRow("copy the original's code") << 1 << "" << false << "{\\i1}{\\b1}t" << "{\\i1}o";
    // Refused under the lock although only the translation would change.
    QTest::newRow("copy the original's code under the lock") << 1 << "" << true << "{\\b1}t" << "{\\i1}o";
    QTest::newRow("copy the translation's code") << 2 << "" << false << "{\\b1}t" << "{\\b1}{\\i1}o";
}

void TestEditPageLineOps::addContent()
{
    QFETCH(int, mode);
    QFETCH(QString, originalPrepend);
    QFETCH(bool, locked);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    f.load({f.line(0, 1, "{\\b1}t", "{\\i1}o")});
    f.lock(false, locked);
    EditPageHost::AddContent choice;
    choice.mode = mode;
    // The brackets are set in every mode. The rows for modes 1 and 2 expect none in the result,
    // which shows that typed text is ignored when a code is copied.
    choice.translationPrepend = QStringLiteral("[");
    choice.translationAppend = QStringLiteral("]");
    choice.originalPrepend = originalPrepend;
    f.host->addContentAnswer = choice;
    f.page->on_addContentButton_clicked();
    QCOMPARE(f.texts(false), QStringList{translation});
    QCOMPARE(f.texts(true), QStringList{original});
}

// The modes are 0 lower, 1 upper, 2 toggle, 3 sentence and 4 capitalize; the scopes are 0
// original, 1 translation and 2 both. Scope 3, the selected text, has its own test.
void TestEditPageLineOps::changeCase_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("newTranslation");
    QTest::addColumn<QString>("newOriginal");
    QTest::newRow("lower, original") << 0 << 0 << "AB" << "Hello World" << "AB" << "hello world";
    QTest::newRow("upper, translation") << 1 << 1 << "ab" << "cd" << "AB" << "cd";
    QTest::newRow("toggle, both") << 2 << 2 << "aB c" << "Hello" << "Ab C" << "hELLO";
    // The whole text is expected back as it was, the other letters included, not just the one
    // character. Upper-casing a sharp s gives two letters, so the result would not match the text
    // character by character.
    QTest::newRow("toggle leaves a sharp s") << 2 << 0 << "" << "Straße" << "" << "Straße";
    QTest::newRow("sentence") << 3 << 0 << "" << "hELLO world. how ARE you?" << "" << "Hello world. How are you?";
    // A letter after a digit counts as the start of a word, giving "3Rd", while a letter after an
    // apostrophe does not, giving "O'neil".
    QTest::newRow("capitalize") << 4 << 0 << "" << "the 3rd, o'neil" << "" << "The 3Rd, O'neil";
    QTest::newRow("no letters") << 1 << 0 << "" << "123 ..." << "" << "123 ...";
}

void TestEditPageLineOps::changeCase()
{
    QFETCH(int, mode);
    QFETCH(int, scope);
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, newTranslation);
    QFETCH(QString, newOriginal);
    // The second line is there to show that rows outside the selection keep their text; load
    // leaves just the first row chosen.
    f.load({f.line(0, 1, translation, original), f.line(2, 3, "keep", "keep")});
    const QStringList before = f.document();
    f.host->caseAnswer = qMakePair(mode, scope);
    f.page->on_changeCaseButton_clicked();
    QCOMPARE(f.texts(false), (QStringList{newTranslation, "keep"}));
    QCOMPARE(f.texts(true), (QStringList{newOriginal, "keep"}));
    // A conversion that gives back the same text must not leave an empty step on the undo stack,
    // as with "123 ...".
    const bool changed = newTranslation != translation || newOriginal != original;
    QCOMPARE(f.undo()->count(), changed ? 1 : 0);
    if (changed)
        QVERIFY(f.roundTrips(before, f.document()));
}

// A sentence left open by one row goes on in the next, so "and" stays small after "it began". This
// holds only when the row handled before is the one directly above: with 0, 2, 1 the row before
// row 1 is row 2, so it starts afresh.
void TestEditPageLineOps::sentenceCaseRunsOnOnlyIntoTheNextRow_data()
{
    QTest::addColumn<QList<int>>("rows");
    QTest::addColumn<QString>("secondRow");
    QTest::newRow("adjacent") << QList<int>{0, 1} << "and then. It ended";
    QTest::newRow("not adjacent") << QList<int>{0, 2, 1} << "And then. It ended";
    QTest::newRow("reversed") << QList<int>{1, 0} << "And then. It ended";
}

void TestEditPageLineOps::sentenceCaseRunsOnOnlyIntoTheNextRow()
{
    QFETCH(QList<int>, rows);
    QFETCH(QString, secondRow);
    f.load({f.line(0, 1, "", "it began"), f.line(2, 3, "", "and then. it ended"),
            f.line(4, 5, "", "closing words.")});
    f.select(rows);
    f.host->caseAnswer = qMakePair(3, 0);
    f.page->on_changeCaseButton_clicked();
    QCOMPARE(f.texts(true).at(1), secondRow);
    // In the reversed case row 1 is handled first and ends without a full stop. Row 0 must still
    // begin with a capital, because it does not follow row 1 in the table.
    QCOMPARE(f.texts(true).at(0), QStringLiteral("It began"));
}

// Scope 3 works on the text marked in an edit box. Positions 4 to 9 of "say hello world" cover
// "hello", the end being exclusive, and the mark must still cover the same word after the
// replacement.
void TestEditPageLineOps::changeCaseOfTheSelectedText()
{
    f.load({f.line(0, 1, "", "")});
    QPlainTextEdit* box = f.child<QPlainTextEdit>("downDialogEdit");
    box->setPlainText(QStringLiteral("say hello world"));
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(4);
    cursor.setPosition(9, QTextCursor::KeepAnchor);
    // textCursor() returns a copy, so the selection takes effect only once the cursor is handed
    // back to the box.
    box->setTextCursor(cursor);
    f.host->caseAnswer = qMakePair(1, 3);
    f.page->on_changeCaseButton_clicked();
    QCOMPARE(box->toPlainText(), QStringLiteral("say HELLO world"));
    QCOMPARE(box->textCursor().selectedText(), QStringLiteral("HELLO"));
}

// The message depends on the scope: rows are missing for the line scopes, marked text for scope 3.
void TestEditPageLineOps::changeCaseWithNothingChosenSaysSo_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<QString>("told");
    QTest::newRow("lines") << 0 << "Please select rows needed converted!";
    QTest::newRow("both texts of lines") << 2 << "Please select rows needed converted!";
    QTest::newRow("selected text") << 3 << "Please select texts!";
}

void TestEditPageLineOps::changeCaseWithNothingChosenSaysSo()
{
    QFETCH(int, scope);
    QFETCH(QString, told);
    f.load({f.line(0, 1, "ab", "cd")});
    f.select({});
    // Drops whatever loading and selecting may have announced, so that the comparison sees only
    // the message of the click.
    f.host->toasts.clear();
    f.host->caseAnswer = qMakePair(1, scope);
    f.page->on_changeCaseButton_clicked();
    QCOMPARE(f.host->toasts, QStringList{told});
    QCOMPARE(f.texts(false), QStringList{"ab"});
    QCOMPARE(f.undo()->count(), 0);
}

void TestEditPageLineOps::pasteOwnFormat_data()
{
    QTest::addColumn<QByteArray>("payload");
    QTest::addColumn<QStringList>("pasted");
    // Qt Test calls a data function before init, so the fixture is not set up for this test yet;
    // only helpers that work without setUp, like line(), may be used here.
    const QList<Line> two = {f.line(100, 200, "p1", "q1"), f.line(300, 400, "p2", "q2")};
    QTest::newRow("two lines") << mimeLines(2, two) << QStringList{"p1", "p2"};
    // The count is not to be believed: reading ends with the data, and the two complete lines are
    // still pasted.
    QTest::newRow("count beyond the lines") << mimeLines(1000000, two) << QStringList{"p1", "p2"};
    QTest::newRow("count of zero") << mimeLines(0, two) << QStringList();
    QTest::newRow("negative count") << mimeLines(-5, two) << QStringList();
    QByteArray damaged = mimeLines(2, two);
    // Cuts into the last line. Unlike a count that is too high, this discards everything, the
    // intact first line included.
    damaged.chop(3);
    QTest::newRow("damaged") << damaged << QStringList();
    // The size is passed explicitly because the literal starts with zero bytes, and a length taken
    // from the terminator would be 0.
    QTest::newRow("another program's bytes") << QByteArray("\x00\x00\x00\x02garbage!", 12) << QStringList();
}

// Pastes at the selected row 1, so the new lines belong between "a" and "b". Nothing readable in
// the payload means no change and no undo step.
void TestEditPageLineOps::pasteOwnFormat()
{
    QFETCH(QByteArray, payload);
    QFETCH(QStringList, pasted);
    f.load({f.line(0, 50, "a", ""), f.line(500, 600, "b", "")});
    f.select({1});
    // The valid SRT text beside the payload is bait: when the own format is present but unusable,
    // the paste must not fall back to the text.
    putMime(payload, QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\ntext\n"));
    const QStringList before = f.document();
    f.page->pasteDialogs();
    QCOMPARE(f.texts(false), QStringList{"a"} + pasted + QStringList{"b"});
    QCOMPARE(f.undo()->count(), pasted.isEmpty() ? 0 : 1);
    if (!pasted.isEmpty())
        QVERIFY(f.roundTrips(before, f.document()));
}

// Each expected entry is "start|text". An empty start, as for plain text, means that the time is
// not checked.
void TestEditPageLineOps::pasteText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("pasted");
    QTest::newRow("SRT") << "1\n00:00:01,000 --> 00:00:02,000\nhello\n\n2\n00:00:03,000 --> 00:00:04,000\nworld\n"
                         << QStringList{"00:00:01,000|hello", "00:00:03,000|world"};
    QTest::newRow("ASS") << "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,hello"
                         << QStringList{"00:00:01,000|hello"};
    QTest::newRow("plain text") << "just words" << QStringList{"|just words"};
    QTest::newRow("nothing") << "" << QStringList();
}

void TestEditPageLineOps::pasteText()
{
    QFETCH(QString, text);
    QFETCH(QStringList, pasted);
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
    f.load({f.line(0, 50, "", "a")});
    QApplication::clipboard()->setText(text);
    f.page->pasteDialogs();
    // The pasted lines go in front of the loaded one, so they are found from row 0 on.
    QCOMPARE(f.model()->rowCount(), 1 + pasted.size());
    for (int i = 0; i < pasted.size(); ++i) {
        const Line held = f.model()->dialogAt(i);
        // The two texts are joined so that the check does not depend on which of them the paste
        // filled.
        const QString both = held.ext.original + held.ext.translation;
        QVERIFY2(both.contains(pasted.at(i).section('|', 1)), qPrintable(both));
        const QString start = pasted.at(i).section('|', 0, 0);
        if (!start.isEmpty())
            QCOMPARE(held.start, QTime(0, 0).msecsTo(QTime::fromString(start, "hh:mm:ss,zzz")));
    }
    QCOMPARE(f.undo()->count(), pasted.isEmpty() ? 0 : 1);
}

// Without a project the paste first asks for one. With no answer it leaves the page empty; the
// second try, from the same clipboard, gets an answer and pastes its line.
void TestEditPageLineOps::pasteIntoAnEmptyPageAsksForAProject()
{
    QApplication::clipboard()->setText(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nhi\n"));
    f.page->pasteDialogs();
    QCOMPARE(f.host->asked, QStringList{"new project"});
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(f.undo()->count(), 0);

    // The folder is deleted when this object goes out of scope, so it must live until the paste
    // into the new project is done.
    QTemporaryDir folder;
    NewProjectInfo info;
    info.projectPath = folder.filePath(QStringLiteral("pasted.zvuml"));
    info.subType = 0;
    info.originalLanguage = 0;
    info.translationLanguage = -1;
    f.host->newProjectAnswer = info;
    f.page->pasteDialogs();
    QCOMPARE(f.host->asked.size(), 2);
    QCOMPARE(f.model()->rowCount(), 1);
    QVERIFY(f.model()->dialogAt(0).ext.original.contains("hi")
            || f.model()->dialogAt(0).ext.translation.contains("hi"));
}

void TestEditPageLineOps::pasteUnderTheContentLock()
{
    f.load({f.line(0, 50, "a", "")});
    f.lock(false, true);
    putMime(mimeLines(1, {f.line(1, 2, "p", "q")}));
    f.page->pasteDialogs();
    QCOMPARE(f.model()->rowCount(), 1);
    QCOMPARE(f.host->toasts, QStringList{"Operation failed. The caption is locked."});
}

// The shift is the player's time minus the start of a chosen row, and is applied to all rows
// concerned. For "selected" that row is 2, the first one picked: 2500 - 3000 = -500, so row 0
// moves from 1000 to 500 and rows 1 and 3 stay.
void TestEditPageLineOps::alignToThePlayer_data()
{
    QTest::addColumn<QString>("slot");
    QTest::addColumn<QList<int>>("selection");
    QTest::addColumn<QStringList>("expected");
    // Lines start at 1000, 2000, 3000, 4000; the player stands at 2500.
    QTest::newRow("selected") << "onAlterCurTriggered" << QList<int>{2, 0}
                              << QStringList{"500-1000", "2000-2500", "2500-3000", "4000-4500"};
    // Row 1 moves from 2000 to 2500, and the same +500 goes to the rows after it; row 0 stays.
    QTest::newRow("following") << "onAlterFollowingTriggered" << QList<int>{1}
                               << QStringList{"1000-1500", "2500-3000", "3500-4000", "4500-5000"};
    // Row 3 gives 2500 - 4000 = -1500, which would put the first line at -500.
    QTest::newRow("all") << "onAlterAllTriggered" << QList<int>{3}
                         << QStringList{"-500-0", "500-1000", "1500-2000", "2500-3000"};
    // Rows 1 and 3 carry tags, and both move along with row 2 by -500; only row 0, outside the
    // tagged stretch, stays.
    QTest::newRow("between tags") << "onAlterBetweenTagsTriggered" << QList<int>{2}
                                  << QStringList{"1000-1500", "1500-2000", "2500-3000", "3500-4000"};
}

void TestEditPageLineOps::alignToThePlayer()
{
    QFETCH(QString, slot);
    QFETCH(QList<int>, selection);
    QFETCH(QStringList, expected);
    QList<Line> lines;
    for (int i = 1; i <= 4; ++i)
        lines << f.line(i * 1000, i * 1000 + 500, QString::number(i), "");
    lines[1].tags = {{"默认标记", "默认标记"}};
    lines[3].tags = {{"默认标记", "默认标记"}};
    f.load(lines);
    f.select(selection);
    f.startMedia(2500);
    QCOMPARE(f.player()->currentTime(), 2500);
    const QStringList before = f.document();
    // Aligning every line moves the first before zero: the table editor asks, and is refused.
    QMetaObject::invokeMethod(f.page.get(), qPrintable(slot));
    if (expected.first().startsWith('-')) {
        QCOMPARE(m_realBoxes.size(), 1);
        // Taking the entry out tells cleanup that this box was expected.
        QVERIFY(m_realBoxes.takeFirst().contains("negative"));
        QCOMPARE(f.undo()->count(), 0);
        return;
    }
    QCOMPARE(spans(f.lines()), expected);
    QCOMPARE(f.undo()->count(), 1);
    QVERIFY(f.roundTrips(before, f.document()));
}

// Tried first with no media at all, then with a media that was started and put to Stopped. In both
// cases the times stay as they are and no undo step appears.
void TestEditPageLineOps::alignNeedsAPlayingOrPausedMedia()
{
    f.load({f.line(1000, 2000, "a", "")});
    f.page->onAlterAllTriggered();
    f.startMedia(2500);
    f.player()->player()->mpvWidget()->setPlayState(Mpv::Stopped);
    f.page->onAlterCurTriggered();
    f.page->onAlterAllTriggered();
    QCOMPARE(spans(f.lines()), QStringList{"1000-2000"});
    QCOMPARE(f.undo()->count(), 0);
}

// The setting "0" means remove without asking; the answer -1 fills the column where no question is
// due. Ticking the box stores "0" even when the answer is no, so the rows stay this time but the
// next removal will not ask.
void TestEditPageLineOps::removeFromADubbingDialog_data()
{
    QTest::addColumn<QString>("confirm");
    QTest::addColumn<int>("answer");
    QTest::addColumn<bool>("tick");
    QTest::addColumn<int>("rowsLeft");
    QTest::addColumn<QString>("confirmAfter");
    QTest::newRow("no question") << "0" << -1 << false << 1 << "0";
    QTest::newRow("yes") << "1" << 1 << false << 1 << "1";
    QTest::newRow("no") << "1" << 0 << false << 3 << "1";
    QTest::newRow("no, never again") << "1" << 0 << true << 3 << "0";
}

void TestEditPageLineOps::removeFromADubbingDialog()
{
    QFETCH(QString, confirm);
    QFETCH(int, answer);
    QFETCH(bool, tick);
    QFETCH(int, rowsLeft);
    QFETCH(QString, confirmAfter);
    GlobalSettings* settings = GlobalSettings::instance();
    // The settings object outlives a data row, so each row sets its starting value instead of
    // relying on what the last one left.
    settings->setValue(GlobalSettings::ConfirmWhenRemoveDialogs, confirm);
    f.load({f.line(0, 1, "a", ""), f.line(2, 3, "b", ""), f.line(4, 5, "c", "")});
    f.host->answers = {answer};
    f.host->tickCheckBox = tick;
    const QStringList before = f.document();
    f.page->onRemoveDialogs(f.table(), {2, 0});
    QCOMPARE(f.model()->rowCount(), rowsLeft);
    QCOMPARE(settings->value(GlobalSettings::ConfirmWhenRemoveDialogs), confirmAfter);
    if (rowsLeft == 1) {
        QCOMPARE(f.texts(false), QStringList{"b"});
        QVERIFY(f.roundTrips(before, f.document()));
    }
}

// Removing both rows would leave the Part without a line, so the whole request is refused and not
// even one row goes.
void TestEditPageLineOps::removeFromADubbingDialogKeepsALineOfAnOnlineTask()
{
    f.load({f.line(0, 1, "a", ""), f.line(2, 3, "b", "")});
    f.page->projectData().localProjectId = 77;
    // Needed after changing the project data directly, so that the page does not go on with the
    // state it worked out before the id was set.
    f.page->invalidateProjectState();
    f.table()->selectAll();
    f.page->onRemoveDialogs(f.table(), {0, 1});
    QCOMPARE(f.host->boxes,
             QStringList{"Delete failed! Online tasks should have at least one line of subtitles per Part."});
    QCOMPARE(f.model()->rowCount(), 2);
}

// Lines edited elsewhere are matched by key. An unknown line is ignored and must not mark the page
// as modified, alone or next to a known one; the change that is taken over adds no undo step here.
void TestEditPageLineOps::linesChangedOnAnotherPage()
{
    f.load({f.line(0, 1, "a", "x"), f.line(2, 3, "b", "y")});
    QVERIFY(!f.page->isModified());
    Line changed = f.model()->dialogAt(1);
    changed.ext.translation = QStringLiteral("changed");
    Line stranger = f.line(0, 1, "unknown", "");
    stranger.key = QStringLiteral("not-in-the-table");
    f.page->onModifyMainModelData({stranger});
    QVERIFY(!f.page->isModified());
    f.page->onModifyMainModelData({changed, stranger});
    QCOMPARE(f.texts(false), (QStringList{"a", "changed"}));
    QVERIFY(f.page->isModified());
    QCOMPARE(f.undo()->count(), 0);
}

void TestEditPageLineOps::linesChangedOnAnotherPageAcrossParts()
{
    auto withId = [](Line held, const QString& id) {
        held.id = id;
        // A fresh key makes sure that a match in this test can come only from the file id.
        held.key = SubCtx::newLineKey();
        return held;
    };
    const QList<Line> shown = {withId(f.line(0, 1, "a", ""), "a1"), withId(f.line(2, 3, "b", ""), "a2")};
    f.load(shown);
    ProjectData& project = f.page->projectData();
    project.localProjectId = 77;
    f.page->invalidateProjectState();
    ProjectPart first;
    first.id = 1;
    // The first part holds the lines the table shows, the second holds lines that exist only in
    // the project data.
    first.data.primaryPart.dialogs = f.lines();
    ProjectPart second;
    second.id = 2;
    second.data.primaryPart.dialogs = {withId(f.line(9, 10, "c", ""), "b1"),
                                       withId(f.line(11, 12, "d", ""), "b2")};
    project.appendParts({first, second});

    // In the table by file id, whatever the run-time key.
    Line fromTable = withId(f.line(2, 3, "b changed", ""), "a2");
    f.page->onModifyMainModelData({fromTable});
    QCOMPARE(f.texts(false), (QStringList{"a", "b changed"}));

    // Not in the table: stored into the part that holds it.
    f.page->setModified(false, false);
    Line elsewhere = withId(f.line(11, 12, "d changed", ""), "b2");
    f.page->onModifyMainModelData({elsewhere});
    QCOMPARE(project.partList().at(1).data.primaryPart.dialogs.at(1).ext.translation,
             QStringLiteral("d changed"));
    QCOMPARE(f.texts(false), (QStringList{"a", "b changed"}));
    QVERIFY(f.page->isModified());
    QCOMPARE(f.undo()->count(), 0);
}

// Merging gives one line from the first start to the last end, 0 to 3000, and the removal then
// empties the table. Each action is one undo step, hence 2 at the end.
void TestEditPageLineOps::forwardsToTheTableEditor()
{
    // Turns the question off, so the removal below goes through without an answer.
    GlobalSettings::instance()->setValue(GlobalSettings::ConfirmWhenRemoveDialogs, "0");
    f.load({f.line(0, 1000, "a", ""), f.line(2000, 3000, "b", "")});
    f.select({0, 1});
    f.page->on_mergeSingleButton_clicked();
    QCOMPARE(f.model()->rowCount(), 1);
    QCOMPARE(spans(f.lines()), QStringList{"0-3000"});
    f.select({0});
    f.page->on_removeLinesButton_clicked();
    QCOMPARE(f.model()->rowCount(), 0);
    QCOMPARE(f.undo()->count(), 2);
}

void TestEditPageLineOps::removingEveryLineEmptiesTheStrip_data()
{
    QTest::addColumn<int>("count");
    QTest::newRow("one line") << 1;
    QTest::newRow("many lines") << 300;
}

// Once the last line is gone, the edit strip must not keep showing it or accept input for it. Undo
// then brings all the lines back.
void TestEditPageLineOps::removingEveryLineEmptiesTheStrip()
{
    QFETCH(int, count);
    GlobalSettings::instance()->setValue(GlobalSettings::ConfirmWhenRemoveDialogs, "0");
    QList<Line> all;
    for (int i = 0; i < count; ++i)
        all << f.line(i * 1000, i * 1000 + 900, "t", QStringLiteral("line %1").arg(i));
    f.load(all);
    // Fills the strip from row 0. Checking its text first matters: fields that were empty all
    // along would pass the checks after the removal.
    f.page->onCurDialogChanged(0);
    QCOMPARE(f.page->originalEdit()->toPlainText(), QStringLiteral("line 0"));
    f.table()->selectAll();
    f.page->on_removeLinesButton_clicked();
    QCOMPARE(f.model()->rowCount(), 0);

    const QList<QLineEdit*> fields{f.child<QLineEdit>("fromEdit"), f.child<QLineEdit>("toEdit"),
                                   f.child<QLineEdit>("subTitleDuration")};
    for (QPlainTextEdit* box : {f.page->originalEdit(), f.page->translationEdit()}) {
        QVERIFY(box->toPlainText().isEmpty());
        QVERIFY(box->isReadOnly());
    }
    for (QLineEdit* field : fields) {
        QVERIFY2(field->text().isEmpty(), qPrintable(field->objectName() + ": " + field->text()));
        QVERIFY(field->isReadOnly());
    }

    // The status row counts the rows the table shows selected.
    f.undo()->undo();
    QCOMPARE(f.model()->rowCount(), count);
    // Which rows are selected after the undo is not fixed here; the label only has to agree with
    // the table. The singular wording is used for exactly 1, so 0 takes the plural.
    const int selected = f.table()->selectionModel()->selectedRows().size();
    QCOMPARE(f.child<QLabel>("selectionCountLabel")->text(),
             selected == 1 ? QStringLiteral("1 subtitle has been selected")
                           : QStringLiteral("%1 subtitles have been selected").arg(selected));
}

// Supplies main() with an application object, which the widgets and the clipboard need. The moc
// include after it is required because the Q_OBJECT class is defined in a source file.
QTEST_MAIN(TestEditPageLineOps)
#include "tst_editpagelineops.moc"
