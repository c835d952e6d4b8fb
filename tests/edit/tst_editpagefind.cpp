// Find, filter and replace on the edit page: the search inside one line, the cycle over the
// table with its counters and messages, the filter, and the undoable replacements.

#include "editpagefixture.h"

#include <QtTest>

namespace {
using Context = SubtitleEditPage::FindReplaceContext;

// Fields not set here keep their defaults; a test that needs whole words, a loop or a line index
// sets them on the returned value.
Context context(const QString& text, quint32 scope = Context::Translation | Context::Original)
{
    Context made;
    made.scope = scope;
    made.findText = text;
    return made;
}

// The first pair's search text doubles as findText, which is what the search for the next match
// uses after a replacement. The check for an empty list is needed because first() must not be
// called on one.
Context replacing(const QList<QPair<QString, QString>>& pairs,
                  quint32 scope = Context::Translation | Context::Original)
{
    Context made = context(pairs.isEmpty() ? QString() : pairs.first().first, scope);
    made.pairs = pairs;
    return made;
}
} // namespace

// The tests call the page's find and replace methods directly with a hand-made context, without
// typing into the find dialog. A search starts from the current row, the box focused last and its
// cursor, so most tests load lines, place the cursor and then search. Results are read from the
// table's current row, the selections in the two edit boxes, the boxes and toasts kept by the
// host, and the undo stack.
class TestEditPageFind : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { EditPageFixture::installBoxGuards(&m_realBoxes); }
    void init();
    void cleanup();

    void searchInOneLine_data();
    void searchInOneLine();
    void findNextFromTheTranslationStartVisitsEachRowOnce();
    void findNextFromTheOriginalComesBackToTheTranslation();
    void findNextTellsTheCycleIsDoneThenStartsAgain();
    void findNextFindsTheOriginalBeforeTheNextRow();
    void findPreviousMovesToThePreviousOriginal();
    void loopNeverStopsAtTheCycle();
    void nothingToFindOrNowhereToStart();
    void filterShowsOnlyMatchingRows();
    void replaceInAllChainsPairsAsOneCommand();
    void replaceInSelectedRowsKeepsTheOthers();
    void outcomesStandBesideTheFindDialog();
    void replaceWithoutMatchStillReports();
    void replaceUnderContentLock_data();
    void replaceUnderContentLock();
    void replaceWholeWordsOnly();
    void replaceSelectedTextSelectsTheNextMatch();
    void replaceSelectedTextUnderLockLeavesTheLine();
    void replaceSelectedMatchNeedsTheExactSelection();

private:
    void fillBoxesOnRowChange();
    void placeCursor(QPlainTextEdit* box, int start, int end = -1);

    EditPageFixture f;
    // Filled through the pointer given to the box guards in initTestCase(), so it has to stay a
    // member that lives for the whole run. init() empties it and cleanup() expects it to be still
    // empty.
    QStringList m_realBoxes;
};

void TestEditPageFind::init()
{
    m_realBoxes.clear();
    f.setUp();
    // Comes after setUp() because the connection needs the page, its table and its model to exist.
    fillBoxesOnRowChange();
}

void TestEditPageFind::cleanup()
{
    // Torn down before the check, so that a box raised while the page goes away also fails the
    // test.
    f.tearDown();
    QVERIFY2(m_realBoxes.isEmpty(), qPrintable(m_realBoxes.join('|')));
}

// Stands in for the current-line strip: the boxes show the current row's texts.
void TestEditPageFind::fillBoxesOnRowChange()
{
    SubtitleEditPage* page = f.page.get();
    SubtitleModelBase* model = f.model();
    // The page is the context object, so the connection ends with it and the captured pointers are
    // not used afterwards. Setting the plain text also puts the cursor back to 0 and drops the
    // selection, so a test has to change rows before it places the cursor.
    connect(f.table(), &SubtitleTableView::curDialogChanged, page, [page, model](int row) {
        const SubCtx::SubtitleDialog line = model->dialogAt(row);
        page->translationEdit()->setPlainText(line.ext.translation);
        page->originalEdit()->setPlainText(line.ext.original);
    });
}

// With the default end of -1 the cursor stands at start with nothing selected. Otherwise start
// becomes the anchor and end the position: 2 and 5 in "a cat" select "cat". textCursor() hands out
// a copy, so the change takes effect with setTextCursor().
void TestEditPageFind::placeCursor(QPlainTextEdit* box, int start, int end)
{
    QTextCursor cursor = box->textCursor();
    cursor.setPosition(start);
    cursor.setPosition(end < 0 ? start : end, QTextCursor::KeepAnchor);
    box->setTextCursor(cursor);
    box->setFocus();
    // The page notes the last focused box from its focus events.
    QFocusEvent focus(QEvent::FocusIn);
    // Sent by hand because setFocus() delivers no focus event while the window is not active, as
    // can happen in a test run. sendEvent() returns after the event is handled, so the page knows
    // the box before the search starts.
    QCoreApplication::sendEvent(box, &focus);
}

// Sides are 1 for the translation and 2 for the original. Positions count characters from the
// start of the whole text, and the end is one past the match: "cat" in "a cat" is 2 to 5.
// lineIndex matters for the rows whose scope includes ByLine.
void TestEditPageFind::searchInOneLine_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("find");
    QTest::addColumn<int>("flags"); // 1 whole word, 2 case sensitive, 4 regular expression
    QTest::addColumn<int>("scope");
    QTest::addColumn<int>("lineIndex");
    QTest::addColumn<bool>("forward");
    QTest::addColumn<int>("side");
    QTest::addColumn<int>("from");
    QTest::addColumn<QList<int>>("expected"); // side, start, end; empty: no match

    const int both = Context::Translation | Context::Original;
    const int byLine = both | Context::ByLine;
    QTest::newRow("translation first") << "a cat" << "cat" << "cat" << 0 << both << 0 << true << 1 << 0 << QList<int>{1, 2, 5};
    // From position 3 just "at" is left of the translation, so the search goes on at the start of
    // the original and finds 4 to 7.
    QTest::newRow("past the translation into the original") << "a cat" << "the cat" << "cat" << 0 << both << 0 << true << 1 << 3 << QList<int>{2, 4, 7};
    // Forward means translation, then original. A search that starts in the original does not turn
    // back to the translation of the same line, although "cat" stands there.
    QTest::newRow("forward in the original stays there") << "cat" << "dog" << "cat" << 0 << both << 0 << true << 2 << 0 << QList<int>();
    QTest::newRow("translation out of scope") << "cat" << "a cat" << "cat" << 0 << int(Context::Original) << 0 << true << 1 << 0 << QList<int>{2, 2, 5};
    // Backward reverses the order: the original has no match, so the translation is searched from
    // its end and the later "cat" at 4 wins over the one at 0.
    QTest::newRow("backward original then translation") << "cat cat" << "dog" << "cat" << 0 << both << 0 << false << 2 << -1 << QList<int>{1, 4, 7};
    // The second "cat" covers 4 to 7 and lies behind the cursor, so the match has to be the one
    // that ends at 3.
    QTest::newRow("backward before the cursor") << "cat cat" << "" << "cat" << 0 << both << 0 << false << 1 << 4 << QList<int>{1, 0, 3};
    QTest::newRow("backward from the start finds nothing") << "cat" << "" << "cat" << 0 << both << 0 << false << 1 << 0 << QList<int>();
    QTest::newRow("case ignored") << "A CAT" << "" << "cat" << 0 << both << 0 << true << 1 << 0 << QList<int>{1, 2, 5};
    QTest::newRow("case sensitive") << "A CAT" << "" << "cat" << 2 << both << 0 << true << 1 << 0 << QList<int>();
    QTest::newRow("whole word not inside a word") << "concatenate" << "" << "cat" << 1 << both << 0 << true << 1 << 0 << QList<int>();
    // The "cat" inside "concatenate" at 3 is passed over; the one at 13 has a space before it and
    // a full stop after it.
    QTest::newRow("whole word alone") << "concatenate, cat." << "" << "cat" << 1 << both << 0 << true << 1 << 0 << QList<int>{1, 13, 16};
    // The neighbours are letters too, but Chinese puts no spaces between words, so a boundary test
    // would hide almost every match.
    QTest::newRow("whole word has no effect on Chinese") << "小猫咪" << "" << "猫" << 1 << both << 0 << true << 1 << 0 << QList<int>{1, 1, 2};
    QTest::newRow("regular expression") << "take 42 steps" << "" << "\\d+" << 4 << both << 0 << true << 1 << 0 << QList<int>{1, 5, 7};
    // A pattern that does not compile counts as no match.
    QTest::newRow("invalid regular expression") << "a (b" << "" << "(b" << 4 << both << 0 << true << 1 << 0 << QList<int>();
    // Lines are numbered through both texts. The translation takes 0 and 1, so index 2 is the
    // first line of the original.
    QTest::newRow("one line: the original's line") << "cat one\ncat two" << "the cat" << "cat" << 0 << byLine << 2 << true << 1 << 0 << QList<int>{2, 4, 7};
    QTest::newRow("one line: second translation line") << "cat one\ncat two" << "x" << "cat" << 0 << byLine << 1 << true << 1 << 0 << QList<int>{1, 8, 11};
    QTest::newRow("one line: outside the lines") << "cat" << "cat" << "cat" << 0 << byLine << 5 << true << 1 << 0 << QList<int>();
}

void TestEditPageFind::searchInOneLine()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(QString, find);
    QFETCH(int, flags);
    QFETCH(int, scope);
    QFETCH(int, lineIndex);
    QFETCH(bool, forward);
    QFETCH(int, side);
    QFETCH(int, from);
    QFETCH(QList<int>, expected);
    // The ByLine rows number the translation's lines before the original's, so the setting is
    // fixed here and not left to its stored value.
    GlobalSettings::instance()->translationProperty.translationLineFirst = true;
    Context request = context(find, scope);
    request.wholeWord = flags & 1;
    request.caseSensitive = flags & 2;
    request.regExp = flags & 4;
    request.lineIndex = lineIndex;
    SubCtx::SubExtData texts;
    texts.translation = translation;
    texts.original = original;
    int foundSide = 0;
    int start = 0;
    int end = 0;
    // Side, start and end come back through the references and are compared just when a match is
    // reported.
    const bool found = f.page->findInLineTexts(texts, request, forward, side, from, foundSide,
                                               start, end);
    QCOMPARE(found, !expected.isEmpty());
    if (found)
        QCOMPARE((QList<int>{foundSide, start, end}), expected);
}

void TestEditPageFind::findNextFromTheTranslationStartVisitsEachRowOnce()
{
    f.load({f.line(0, 1, "x", "y"), f.line(2, 3, "x", "y"), f.line(4, 5, "x", "y")});
    placeCursor(f.page->translationEdit(), 0);
    // Starting at position 0 of the translation, row 0 is searched completely on the first visit,
    // so rows 0, 1 and 2 make up the full cycle.
    f.page->doFindNext(context("cat"));
    QCOMPARE(f.host->boxes, QStringList{"Don't find content!"});
    // The whole document was searched in n rows: the next request starts with the message.
    f.page->doFindNext(context("cat"));
    QCOMPARE(f.host->boxes.last(), QStringLiteral("Finished searching the document!"));
    QCOMPARE(f.table()->currentRow(), 0);
}

void TestEditPageFind::findNextFromTheOriginalComesBackToTheTranslation()
{
    f.load({f.line(0, 1, "a cat", "y"), f.line(2, 3, "x", "y"), f.line(4, 5, "x", "y")});
    // Starting in the original skips the translation of row 0. The search therefore has to pass
    // rows 1 and 2 and visit row 0 once more before it may give up; that second visit finds the
    // match.
    placeCursor(f.page->originalEdit(), 0);
    f.page->doFindNext(context("cat"));
    QVERIFY(f.host->boxes.isEmpty());
    QCOMPARE(f.table()->currentRow(), 0);
    QCOMPARE(f.page->translationEdit()->textCursor().selectedText(), QStringLiteral("cat"));
    QVERIFY(!f.page->originalEdit()->textCursor().hasSelection());
}

void TestEditPageFind::findNextTellsTheCycleIsDoneThenStartsAgain()
{
    f.load({f.line(0, 1, "x", "y"), f.line(2, 3, "x", "y"), f.line(4, 5, "a cat", "y"),
            f.line(6, 7, "x", "y")});
    placeCursor(f.page->translationEdit(), 0);
    const Context request = context("cat");
    f.page->doFindNext(request);
    QCOMPARE(f.table()->currentRow(), 2);
    QCOMPARE(f.page->translationEdit()->textCursor().selectedText(), QStringLiteral("cat"));
    // The one match is in row 2. This request passes rows 3, 0 and 1 and gets back to where the
    // cycle began, so it shows the message. The request after it starts a new cycle and selects
    // the same match at 2 without a second box.
    f.page->doFindNext(request);
    QCOMPARE(f.host->boxes, QStringList{"Finished searching the document!"});
    f.page->doFindNext(request);
    QCOMPARE(f.host->boxes.size(), 1);
    QCOMPARE(f.table()->currentRow(), 2);
    QCOMPARE(f.page->translationEdit()->textCursor().selectionStart(), 2);
}

void TestEditPageFind::findNextFindsTheOriginalBeforeTheNextRow()
{
    f.load({f.line(0, 1, "x", "the cat"), f.line(2, 3, "cat", "y")});
    placeCursor(f.page->translationEdit(), 0);
    // Both rows contain "cat". The original of row 0 comes before the translation of row 1, so the
    // current row must not change.
    f.page->doFindNext(context("cat"));
    QCOMPARE(f.table()->currentRow(), 0);
    QCOMPARE(f.page->originalEdit()->textCursor().selectionStart(), 4);
    QVERIFY(!f.page->translationEdit()->textCursor().hasSelection());
}

void TestEditPageFind::findPreviousMovesToThePreviousOriginal()
{
    f.load({f.line(0, 1, "cat", "a cat"), f.line(2, 3, "x cat", "y")});
    // The row is changed first because that refills the boxes and would undo the cursor position
    // set next.
    f.select({1});
    placeCursor(f.page->translationEdit(), 2);
    // Before position 2 the translation of row 1 holds just "x ". The search moves up to row 0 and
    // takes the original first, since backward runs from original to translation; the "cat" in
    // that row's translation has to wait.
    f.page->doFindPrevious(context("cat"));
    QCOMPARE(f.table()->currentRow(), 0);
    QCOMPARE(f.page->originalEdit()->textCursor().selectionStart(), 2);
    QVERIFY(f.host->boxes.isEmpty());
}

void TestEditPageFind::loopNeverStopsAtTheCycle()
{
    f.load({f.line(0, 1, "x", "y"), f.line(2, 3, "a cat", "y")});
    placeCursor(f.page->translationEdit(), 0);
    Context request = context("cat");
    request.loop = true;
    // With a single match, each request after the first runs through the table back to row 1.
    // Without loop the second one would end in the message instead.
    for (int i = 0; i < 4; ++i) {
        f.page->doFindNext(request);
        QCOMPARE(f.table()->currentRow(), 1);
    }
    QVERIFY(f.host->boxes.isEmpty());
}

void TestEditPageFind::nothingToFindOrNowhereToStart()
{
    // Nothing is loaded yet, so these two calls meet an empty table. The calls after load() have a
    // row but an empty search text or no pairs. In both cases the page has to stay silent and
    // leave the undo stack alone.
    f.page->doFindNext(context("cat"));
    f.page->doFilter(context("cat"));
    f.load({f.line(0, 1, "cat", "y")});
    f.page->doFindNext(context(QString()));
    f.page->doFindPrevious(context(QString()));
    f.page->doReplaceInAll(replacing({}));
    f.page->doReplaceSelectedText(replacing({}));
    QVERIFY(f.host->boxes.isEmpty());
    QCOMPARE(f.undo()->count(), 0);
}

void TestEditPageFind::filterShowsOnlyMatchingRows()
{
    f.load({f.line(0, 1, "cat", "y"), f.line(2, 3, "x", "y"), f.line(4, 5, "x", "a cat"),
            f.line(6, 7, "x", "y")});
    f.page->doFilter(context("cat"));
    QList<bool> hidden;
    for (int row = 0; row < 4; ++row)
        hidden << f.table()->isRowHidden(row);
    QCOMPARE(hidden, (QList<bool>{false, true, false, true}));
    // The second filter is applied to all rows, not to those the first one left: row 1 was hidden
    // for "cat" and is shown again for "x". Hiding rows is no edit, so no undo command may appear.
    f.page->doFilter(context("x"));
    hidden.clear();
    for (int row = 0; row < 4; ++row)
        hidden << f.table()->isRowHidden(row);
    QCOMPARE(hidden, (QList<bool>{true, false, false, false}));
    QCOMPARE(f.undo()->count(), 0);
}

void TestEditPageFind::replaceInAllChainsPairsAsOneCommand()
{
    f.load({f.line(0, 1, "one", "one"), f.line(2, 3, "none", "x"), f.line(4, 5, "y", "z")});
    const QStringList before = f.document();
    // Each pair works on the result of the one before: "one" becomes "two" and then "three", and
    // "none" ends as "nthree". The pair with an empty search text is skipped. Three texts change,
    // but the message counts rows, hence 2.
    f.page->doReplaceInAll(replacing({{"one", "two"}, {"", "never"}, {"two", "three"}}));
    QCOMPARE(f.texts(false), (QStringList{"three", "nthree", "y"}));
    QCOMPARE(f.texts(true), (QStringList{"three", "x", "z"}));
    QCOMPARE(f.host->boxes, QStringList{"Complete 2 replacements."});
    QCOMPARE(f.undo()->count(), 1);
    QVERIFY(f.roundTrips(before, f.document()));
}

// The find dialog stays open for the next request: the box with an outcome leaves it in view.
void TestEditPageFind::outcomesStandBesideTheFindDialog()
{
    f.load({f.line(0, 1, "x", "y"), f.line(2, 3, "x", "y")});
    placeCursor(f.page->translationEdit(), 0);
    f.page->doFindNext(context("cat"));
    f.page->doFindNext(context("cat"));
    f.page->doReplaceInAll(replacing({{"x", "z"}}));
    // The host keeps one window for each box, so the three messages must come with three entries,
    // each being the find dialog.
    QCOMPARE(f.host->boxes, (QStringList{"Don't find content!", "Finished searching the document!",
                                         "Complete 2 replacements."}));
    QWidget* dialog = f.page->findReplaceDialog();
    QVERIFY(dialog);
    QCOMPARE(f.host->besideWindows, (QList<QWidget*>{dialog, dialog, dialog}));
}

void TestEditPageFind::replaceInSelectedRowsKeepsTheOthers()
{
    f.load({f.line(0, 1, "cat", "cat"), f.line(2, 3, "cat", "cat"), f.line(4, 5, "cat", "cat")});
    f.select({2, 0});
    // Rows 0 and 2 change while row 1 keeps its text. The scope names just the translation, so the
    // originals of the selected rows stay as well.
    f.page->doReplaceInSelectedRows(replacing({{"cat", "dog"}}, Context::Translation));
    QCOMPARE(f.texts(false), (QStringList{"dog", "cat", "dog"}));
    QCOMPARE(f.texts(true), (QStringList{"cat", "cat", "cat"}));
    f.table()->clearSelection();
    // With no row selected this does nothing, and the count stays at the one command from before.
    f.page->doReplaceInSelectedRows(replacing({{"cat", "dog"}}));
    QCOMPARE(f.undo()->count(), 1);
}

void TestEditPageFind::replaceWithoutMatchStillReports()
{
    f.load({f.line(0, 1, "x", "y")});
    f.page->doReplaceInAll(replacing({{"cat", "dog"}}));
    QCOMPARE(f.host->boxes, QStringList{"Complete 0 replacements."});
    // The report comes even for zero rows, but an empty command would give the user an undo step
    // without effect.
    QCOMPARE(f.undo()->count(), 0);
}

void TestEditPageFind::replaceUnderContentLock_data()
{
    QTest::addColumn<int>("scope");
    QTest::addColumn<bool>("applied");
    QTest::newRow("translation only") << int(Context::Translation) << true;
    QTest::newRow("original") << int(Context::Original) << false;
    // A scope that includes the locked original is refused as a whole: the translation is not
    // replaced either, and the toast tells why.
    QTest::newRow("both") << int(Context::Translation | Context::Original) << false;
}

void TestEditPageFind::replaceUnderContentLock()
{
    QFETCH(int, scope);
    QFETCH(bool, applied);
    f.load({f.line(0, 1, "cat", "cat")});
    f.lock(false, true);
    f.page->doReplaceInAll(replacing({{"cat", "dog"}}, quint32(scope)));
    QCOMPARE(f.undo()->count(), applied ? 1 : 0);
    QCOMPARE(f.host->toasts.contains("Operation failed. The caption is locked."), !applied);
    QCOMPARE(f.texts(true), QStringList{"cat"});
}

void TestEditPageFind::replaceWholeWordsOnly()
{
    f.load({f.line(0, 1, "cat concatenate cat", "")});
    Context request = replacing({{"cat", "dog"}}, Context::Translation);
    request.wholeWord = true;
    f.page->doReplaceInAll(request);
    QCOMPARE(f.texts(false), QStringList{"dog concatenate dog"});
}

void TestEditPageFind::replaceSelectedTextSelectsTheNextMatch()
{
    f.load({f.line(0, 1, "a cat", "y"), f.line(2, 3, "x", "cat")});
    placeCursor(f.page->translationEdit(), 2, 5);
    // The selection is exactly "cat", so it is replaced, and the search goes on for the first
    // pair's text. The next match is the original of row 1; moving there refills the boxes, which
    // is why the translation box then shows "x".
    f.page->doReplaceSelectedText(replacing({{"cat", "tiger"}, {"a", "b"}}));
    // The box holds the replacement; committing it is the edit strip's work.
    QCOMPARE(f.page->translationEdit()->toPlainText(), QStringLiteral("x"));
    QCOMPARE(f.table()->currentRow(), 1);
    QCOMPARE(f.page->originalEdit()->textCursor().selectedText(), QStringLiteral("cat"));
}

void TestEditPageFind::replaceSelectedTextUnderLockLeavesTheLine()
{
    f.load({f.line(0, 1, "x", "a cat"), f.line(2, 3, "cat", "y")});
    f.lock(false, true);
    placeCursor(f.page->originalEdit(), 2, 5);
    // The lock blocks the replacement but not the search: the original keeps "a cat", no command
    // is pushed, and the next match in row 1 is still selected.
    f.page->doReplaceSelectedText(replacing({{"cat", "dog"}}));
    QCOMPARE(f.texts(true), (QStringList{"a cat", "y"}));
    QCOMPARE(f.undo()->count(), 0);
    QCOMPARE(f.table()->currentRow(), 1);
    QCOMPARE(f.page->translationEdit()->textCursor().selectedText(), QStringLiteral("cat"));
}

// Refused are a selection of 2 to 4, which covers just "ca", and side 2, which is outside the
// scope. For 12 to 15 the second "cat" alone is replaced. start and end then cover the new text:
// "lion" has four letters, so 12 to 16.
void TestEditPageFind::replaceSelectedMatchNeedsTheExactSelection()
{
    SubCtx::SubExtData texts;
    texts.translation = QStringLiteral("a cat and a cat");
    SubCtx::SubExtData result;
    int start = 0;
    int end = 0;
    const Context request = replacing({{"cat", "lion"}}, Context::Translation);
    QVERIFY(!f.page->replaceSelectedMatch(texts, request, 1, 2, 4, result, start, end));
    QVERIFY(!f.page->replaceSelectedMatch(texts, request, 2, 2, 5, result, start, end));
    QVERIFY(f.page->replaceSelectedMatch(texts, request, 1, 12, 15, result, start, end));
    QCOMPARE(result.translation, QStringLiteral("a cat and a lion"));
    QCOMPARE((QList<int>{start, end}), (QList<int>{12, 16}));
}

// Creates the QApplication that the page's widgets need, then runs the private slots in the order
// of their declaration.
QTEST_MAIN(TestEditPageFind)
#include "tst_editpagefind.moc"
