// The findings' rows and find and replace over the lines of the selected finding: the lines a
// row names, the search cycle, the two-sided messages, Replace, and Replace in all with one
// change signal.

#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckwidget.h"
#include "tests/support/termscheckfixture.h"
#include "widgets/common_boxes.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace TermsCheckFixture;

namespace {
using Range = QPair<int, int>;
} // namespace

// Drives a TermsCheckWidget over an in-memory document: the tests type into its fields and click
// its buttons by object name, then read the outcome from the line boxes, the findings table, the
// handler's document and the modifyProjectData signal. Find and Replace work on the lines of the
// selected finding, so most tests start with showGroup(). lineTextOperations() calls the static
// functions underneath on plain texts instead. Message boxes are caught in m_boxes, so a click
// returns without waiting for a user.
class TestTermsCheckFind : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void indexNamesTheLines_data();
    void indexNamesTheLines();
    void findCyclesThroughTheLines();
    void onlyTheFilledSideSearches();
    void messagesNeedBothSides_data();
    void messagesNeedBothSides();
    void replaceNeedsTheExactSelection_data();
    void replaceNeedsTheExactSelection();
    void replaceWithEmptyFromDoesNothing();
    void replaceInAll_data();
    void replaceInAll();
    void lineTextOperations();

private:
    void showGroup(const QStringList& originals, const QStringList& translations);
    QTextEdit* box(const char* table, int row) const;
    // findChild() gives null when no child has this name and type, and callers use the result
    // unchecked, so renaming a field in the widget means renaming it here.
    QLineEdit* edit(const char* name) const { return m_widget->findChild<QLineEdit*>(name); }
    void press(const char* name) { m_widget->findChild<QPushButton*>(name)->click(); }
    // Positions count characters from 0 with the end exclusive, whichever way the selection was
    // made. Without a selection both numbers are the cursor position.
    QPair<int, int> selection(QTextEdit* box) const
    {
        return {box->textCursor().selectionStart(), box->textCursor().selectionEnd()};
    }

    QStringList m_boxes;
    TermsCheckDataHandler* m_handler = nullptr;
    TermsCheckWidget* m_widget = nullptr;
};

void TestTermsCheckFind::init()
{
    // The lambda captures this, so cleanup() has to take the handler off again. 0 is the answer
    // given to any box.
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return 0;
    });
    m_handler = new TermsCheckDataHandler;
    m_widget = new TermsCheckWidget;
    m_widget->setDataHandler(m_handler);
}

void TestTermsCheckFind::cleanup()
{
    // The widget was given the handler in init(), so it goes first and cannot reach a deleted one.
    delete m_widget;
    delete m_handler;
    Common::setMessageBoxHandler({});
    // QtTest runs all test functions and data rows on one object, so texts left here would show up
    // in the next comparison.
    m_boxes.clear();
}

// Reports one finding that spans the whole document, one row per original: three originals give
// the rows 0, 1 and 2. It then selects that finding and fills the line tables directly, so the
// boxes exist when the caller asks for them.
void TestTermsCheckFind::showGroup(const QStringList& originals, const QStringList& translations)
{
    m_handler->document = document(originals, translations);
    QList<int> rows;
    for (int i = 0; i < originals.size(); ++i)
        rows << i;
    m_widget->onAppendCheckResult(rows, true, "term", 1, 0, "Term", 0, 0);
    m_widget->resultTable()->setCurrentCell(0, 0);
    m_widget->showFindingLines(0);
}

// The line text sits in an editor placed in column 0 as a cell widget, not in a table item, hence
// cellWidget(). The cast gives null if the cell holds another kind of widget.
QTextEdit* TestTermsCheckFind::box(const char* table, int row) const
{
    return qobject_cast<QTextEdit*>(m_widget->findChild<QTableWidget*>(table)->cellWidget(row, 0));
}

void TestTermsCheckFind::indexNamesTheLines_data()
{
    QTest::addColumn<QList<QList<int>>>("groups");
    QTest::addColumn<QStringList>("shown");
    // Rows count from 0 and the shown lines from 1, so row 4 reads "5". In the next case the rows
    // 2, 3 and 4 become the range "3-5".
    QTest::newRow("single lines") << QList<QList<int>>{{4}, {0}} << QStringList{"5", "1"};
    QTest::newRow("a sentence over three lines") << QList<QList<int>>{{1}, {2, 3, 4}}
                                                 << QStringList{"2", "3-5"};
}

// The index column names the subtitle lines of each finding, not the finding's own number.
void TestTermsCheckFind::indexNamesTheLines()
{
    QFETCH(QList<QList<int>>, groups);
    QFETCH(QStringList, shown);
    m_handler->document = document({"a", "b", "c", "d", "e"}, {"1", "2", "3", "4", "5"});
    for (const QList<int>& rows : groups)
        m_widget->onAppendCheckResult(rows, true, "term", 1, 0, "Term", 0, 0);
    QStringList texts;
    for (int row = 0; row < m_widget->resultTable()->rowCount(); ++row)
        texts << m_widget->resultTable()->item(row, 0)->text();
    // Comparing the whole list also checks that there is one table row per finding, in the order
    // they were reported.
    QCOMPARE(texts, shown);
}

void TestTermsCheckFind::findCyclesThroughTheLines()
{
    showGroup({"a", "b", "c"}, {"the cat", "no", "none"});
    edit("transFromEdit")->setText("cat");
    QTextEdit* first = box("transDlgTableWidget", 0);
    QVERIFY(first->textCursor().atStart());

    press("findButton");
    // "the " takes four characters, so "cat" covers 4 up to 7, the end not included.
    QCOMPARE(selection(first), qMakePair(4, 7));
    // Lines 1 and 2 pass, the limit is reached: the cycle ends without a message, since the
    // original side never finishes.
    press("findButton");
    QCOMPARE(selection(first), qMakePair(4, 7));
    QCOMPARE(m_boxes, QStringList());
    press("findButton");
    QCOMPARE(selection(first), qMakePair(4, 7));
    QCOMPARE(m_widget->findChild<QTableWidget*>("transDlgTableWidget")->currentRow(), 0);
    QCOMPARE(m_boxes, QStringList());
}

// Both texts contain "cat", but the search text is filled in for the translation alone. A
// selection in the original box would mean that one side's text had leaked into the other.
void TestTermsCheckFind::onlyTheFilledSideSearches()
{
    showGroup({"cat here"}, {"cat there"});
    edit("transFromEdit")->setText("cat");
    press("findButton");
    QVERIFY(box("transDlgTableWidget", 0)->textCursor().hasSelection());
    QVERIFY(!box("originDlgTableWidget", 0)->textCursor().hasSelection());
}

void TestTermsCheckFind::messagesNeedBothSides_data()
{
    QTest::addColumn<QString>("originFrom");
    QTest::addColumn<QString>("transFrom");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<QStringList>("boxes");

    QTest::newRow("neither side finds") << "dog" << "Hund" << false
                                        << QStringList{"Don't find content!"};
    QTest::newRow("one side finds") << "cat" << "Hund" << false << QStringList{};
    // Both patterns are incomplete regular expressions. They have to end like a search without a
    // match, with the same single message.
    QTest::newRow("invalid expression finds nothing")
        << "(" << "[" << true << QStringList{"Don't find content!"};
}

void TestTermsCheckFind::messagesNeedBothSides()
{
    QFETCH(QString, originFrom);
    QFETCH(QString, transFrom);
    QFETCH(bool, regular);
    QFETCH(QStringList, boxes);

    showGroup({"a cat", "x"}, {"eine Katze", "y"});
    edit("originFromEdit")->setText(originFrom);
    edit("transFromEdit")->setText(transFrom);
    m_widget->findChild<QCheckBox*>("originRegularCheck")->setChecked(regular);
    m_widget->findChild<QCheckBox*>("transRegularCheck")->setChecked(regular);
    press("findButton");
    QCOMPARE(m_boxes, boxes);
}

void TestTermsCheckFind::replaceNeedsTheExactSelection_data()
{
    QTest::addColumn<Range>("selected"); // in line 0, before the first Replace
    QTest::newRow("nothing selected yet") << qMakePair(0, 0);
    // "cat" in "one cat" covers 4 to 7, the state a Find would leave. Both starting states must
    // lead to the same result.
    QTest::newRow("the match selected") << qMakePair(4, 7);
}

// The first Replace replaces the first match even when Find was not pressed before it.
void TestTermsCheckFind::replaceNeedsTheExactSelection()
{
    QFETCH(Range, selected);
    // The spy is set up before the lines are shown, so the count of 1 below also proves that
    // filling the widget emits nothing.
    QSignalSpy modified(m_widget, &TermsCheckWidget::modifyProjectData);
    showGroup({"a", "b"}, {"one cat", "two cats"});
    edit("transFromEdit")->setText("cat");
    edit("transToEdit")->setText("dog");
    TermsCheckWidget::selectTextRange(box("transDlgTableWidget", 0), selected.first, selected.second);

    press("replaceButton");
    QCOMPARE(box("transDlgTableWidget", 0)->toPlainText(), QStringLiteral("one dog"));
    QCOMPARE(modified.size(), 1);
    // The edit has to reach the handler's document as well as the box on screen.
    QCOMPARE(m_handler->document.primaryPart.dialogs.at(0).ext.translation,
             QStringLiteral("one dog"));
    // The next match, in line 1, is selected.
    QCOMPARE(selection(box("transDlgTableWidget", 1)), qMakePair(4, 7));
    // The match is already selected by the previous step, so this press replaces it at once; the
    // "s" behind it stays and gives "two dogs".
    press("replaceButton");
    QCOMPARE(box("transDlgTableWidget", 1)->toPlainText(), QStringLiteral("two dogs"));
    QCOMPARE(modified.size(), 2);
    QCOMPARE(m_boxes, QStringList());
}

// An empty pattern matches at any position, so if it were searched for, "inserted" would end up in
// the line.
void TestTermsCheckFind::replaceWithEmptyFromDoesNothing()
{
    QSignalSpy modified(m_widget, &TermsCheckWidget::modifyProjectData);
    showGroup({"a"}, {"text"});
    edit("transToEdit")->setText("inserted");
    press("replaceButton");
    QCOMPARE(box("transDlgTableWidget", 0)->toPlainText(), QStringLiteral("text"));
    QCOMPARE(modified.size(), 0);
}

void TestTermsCheckFind::replaceInAll_data()
{
    QTest::addColumn<QString>("from");
    QTest::addColumn<QString>("to");
    QTest::addColumn<bool>("regular");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<QString>("message");

    // The message counts changed lines, not matches: the first line holds two, the third one, and
    // the result is 2. "Cat" is matched too, since case is ignored.
    QTest::newRow("two of three lines") << "cat" << "dog" << false
                                        << QStringList{"a dog, a dog", "none", "dog"}
                                        << "Complete 2 replacements.";
    QTest::newRow("empty from") << "" << "dog" << false
                                << QStringList{"a cat, a cat", "none", "Cat"}
                                << "Complete 0 replacements.";
    // The pattern receives \1 at run time. The captured letter keeps its case, so "Cat" becomes
    // "Cow" while "cat" becomes "cow".
    QTest::newRow("capture group") << "(c)at" << "\\1ow" << true
                                   << QStringList{"a cow, a cow", "none", "Cow"}
                                   << "Complete 2 replacements.";
    // As a regular expression "a." would match the "at" in "cat"; taken literally it occurs in
    // none of the lines.
    QTest::newRow("literal text with regex characters")
        << "a." << "X" << false << QStringList{"a cat, a cat", "none", "Cat"}
        << "Complete 0 replacements.";
}

void TestTermsCheckFind::replaceInAll()
{
    QFETCH(QString, from);
    QFETCH(QString, to);
    QFETCH(bool, regular);
    QFETCH(QStringList, translations);
    QFETCH(QString, message);

    QSignalSpy modified(m_widget, &TermsCheckWidget::modifyProjectData);
    showGroup({"x", "y", "z"}, {"a cat, a cat", "none", "Cat"});
    edit("transFromEdit")->setText(from);
    edit("transToEdit")->setText(to);
    m_widget->findChild<QCheckBox*>("transRegularCheck")->setChecked(regular);
    press("replaceAllButton");

    QCOMPARE(m_boxes, QStringList{message});
    QStringList shown;
    for (int row = 0; row < 3; ++row)
        shown << box("transDlgTableWidget", row)->toPlainText();
    QCOMPARE(shown, translations);
    const bool changed = message != QLatin1String("Complete 0 replacements.");
    QCOMPARE(modified.size(), changed ? 1 : 0);
    if (changed) {
        const auto lines = modified.first().at(0).value<QList<SubCtx::SubtitleDialog>>();
        QCOMPARE(lines.size(), 2);
        QCOMPARE(lines.at(0).ext.translation, translations.at(0));
        QCOMPARE(lines.at(1).ext.translation, translations.at(2));
        // Column 2 of the finding shows the translations of its whole group joined by line breaks,
        // the untouched "none" included, and must follow the edit.
        QCOMPARE(m_widget->resultTable()->item(0, 2)->text(),
                 translations.join(QStringLiteral("\r\n")));
    }
}

void TestTermsCheckFind::lineTextOperations()
{
    SubCtx::SubExtData texts;
    texts.original = QStringLiteral("Orig cat");
    texts.translation = QStringLiteral("Trans dog");
    TermsCheckWidget::FindReplaceContext request;
    request.findText = QStringLiteral("CAT");
    request.scope = TermsCheckWidget::FindReplaceContext::Translation
        | TermsCheckWidget::FindReplaceContext::Original;
    // Type 1 falls back to the original when the translation has no match.
    const TermsCheckWidget::TextMatch match =
        TermsCheckWidget::findInLineTexts(texts, request, 1, 0);
    QVERIFY(match.found);
    // The field names the side that matched: 2 is the original, although type 1 was asked for.
    QCOMPARE(match.text, 2);
    QCOMPARE(qMakePair(match.start, match.end), qMakePair(5, 8));
    request.scope = TermsCheckWidget::FindReplaceContext::Translation;
    QVERIFY(!TermsCheckWidget::findInLineTexts(texts, request, 1, 0).found);

    request.pairs = {{QStringLiteral("dog"), QStringLiteral("bird")}};
    // Positions 6 to 8 cover just "do". A range that is not exactly the match leaves the text
    // alone.
    QVERIFY(!TermsCheckWidget::replaceMatchAt(texts, request, 1, 6, 8).changed);
    const TermsCheckWidget::Replacement replaced =
        TermsCheckWidget::replaceMatchAt(texts, request, 1, 6, 9);
    QVERIFY(replaced.changed);
    QCOMPARE(replaced.texts.translation, QStringLiteral("Trans bird"));
    // The returned selection covers the new text, so it grows with it: "bird" has four letters and
    // ends at 10, where "dog" ended at 9.
    QCOMPARE(qMakePair(replaced.selectionStart, replaced.selectionEnd), qMakePair(6, 10));
}

QTEST_MAIN(TestTermsCheckFind)
#include "tst_termscheckfind.moc"
