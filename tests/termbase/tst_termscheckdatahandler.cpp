// The terms check engine with a real worker on its own thread: which pairs are findings, the
// sentence groups, progress, ignores, stopping, late answers, and edits from the widget.

#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckwidget.h"
#include "tests/support/termscheckfixture.h"

#include <QLabel>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTextEdit>
#include <QtTest>

using namespace TermsCheckFixture;

// Feeds documents and terms to a TermsCheckDataHandler through its two provider callbacks, lets
// the registered worker answer, and reads back the handler's results and signals. Most tests go
// through check(), which stores the input, clears the last run and spins the event loop until the
// handler reports the end. Others call the handler's slots directly, or attach a TermsCheckWidget
// to follow findings into its table and edits back out. Handler and worker are built anew for
// every data row. The type declared here is the column type of the sentence groups.
Q_DECLARE_METATYPE(QList<QList<int>>)

class TestTermsCheckDataHandler : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void matchTypes_data();
    void matchTypes();
    void sentenceGroups_data();
    void sentenceGroups();
    void progressCountsEveryLine();
    void documentWithoutLinesSendsNothing();
    void ignoreHoldsForTheGroupStartingThere();
    void ignoreOnALaterLineOfTheGroupDoesNotCount();
    void stopMidGroupDropsTheRest();
    void operationCountWraps();
    void lateAnswersAreDropped_data();
    void lateAnswersAreDropped();
    void editUpdatesEveryRowOfTheGroup();
    void awkwardInputFinishes();

private:
    // Runs a whole check of the document against the terms.
    void check(const SubCtx::SubtitleData& document, const QList<TBCtx::Term>& terms);

    RegisteredWorker* m_worker = nullptr;
    TermsCheckDataHandler* m_handler = nullptr;
    // The providers read these two members when they are called, so a test changes the input of
    // the next check by assigning them.
    SubCtx::SubtitleData m_document;
    QList<TBCtx::Term> m_terms;
};

void TestTermsCheckDataHandler::init()
{
    m_document = {};
    m_terms = {};
    m_worker = new RegisteredWorker;
    m_handler = new TermsCheckDataHandler;
    m_handler->documentProvider = [this] { return m_document; };
    m_handler->termsProvider = [this] { return m_terms; };
}

void TestTermsCheckDataHandler::cleanup()
{
    // The handler goes first, so the worker still exists while the handler is being destroyed.
    delete m_handler;
    delete m_worker;
}

// Only for documents with lines, because startCheck() returns false for an empty one. A failed
// QVERIFY in here leaves this helper, not the calling test, which runs on although it is already
// marked as failed.
void TestTermsCheckDataHandler::check(const SubCtx::SubtitleData& document,
                                      const QList<TBCtx::Term>& terms)
{
    m_document = document;
    m_terms = terms;
    // Findings and progress of an earlier check are cleared first; a test that checks twice would
    // otherwise count both runs.
    m_handler->results.clear();
    m_handler->resetProgress();
    QVERIFY(m_handler->startCheck());
    // The worker answers from another thread, so the event loop has to turn for its answers to
    // reach the handler. This macro keeps it turning for up to 20 seconds.
    QTRY_VERIFY_WITH_TIMEOUT(m_handler->isFinished(), 20000);
}

void TestTermsCheckDataHandler::matchTypes_data()
{
    QTest::addColumn<TBCtx::Term>("term");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QList<int>>("types"); // empty: no finding

    // The row names give the match type of the original, then of the translation: 0 is not found,
    // 1 found with the same case, 2 found with another case. "an apple" with "la Pomme" is
    // therefore 2 1. Only 0 0 and 1 1 are no finding; 2 2 is one, although both sides contain the
    // word.
    const TBCtx::Term apple = term(1, "Apple", "Pomme");
    QTest::newRow("0 0") << apple << "a pear" << "une poire" << QList<int>{};
    QTest::newRow("0 1") << apple << "a pear" << "la Pomme" << QList<int>{0, 1};
    QTest::newRow("0 2") << apple << "a pear" << "la pomme" << QList<int>{0, 2};
    QTest::newRow("1 0") << apple << "an Apple" << "une poire" << QList<int>{1, 0};
    QTest::newRow("1 1") << apple << "an Apple" << "la Pomme" << QList<int>{};
    QTest::newRow("1 2") << apple << "an Apple" << "la POMME" << QList<int>{1, 2};
    QTest::newRow("2 0") << apple << "an apple" << "une poire" << QList<int>{2, 0};
    QTest::newRow("2 1") << apple << "an apple" << "la Pomme" << QList<int>{2, 1};
    QTest::newRow("2 2") << apple << "an APPLE" << "la pomme" << QList<int>{2, 2};
    // "an Apple" with "x" would be 1 0 for a complete term. A term with an empty side is not
    // reported at all.
    QTest::newRow("empty translation side") << term(2, "Apple", "") << "an Apple" << "x"
                                            << QList<int>{};
    QTest::newRow("space-only original side") << term(3, "  ", "Pomme") << "an Apple"
                                              << "x" << QList<int>{};
    // Read as a pattern, a.b would match "axb" and give 1 0, since "x" lacks the "c". No finding
    // means the dot was compared as a dot.
    QTest::newRow("dot taken literally") << term(4, "a.b", "c") << "axb" << "x" << QList<int>{};
    // The word stands directly between two override blocks, with \N after them, and still has to
    // count as a match of type 1.
    QTest::newRow("override block and line break")
        << apple << "an {\\i1}Apple{\\i0}\\Nhere" << "une poire" << QList<int>{1, 0};
}

void TestTermsCheckDataHandler::matchTypes()
{
    // Within this function the fetched value hides the term() helper that the data rows use.
    QFETCH(TBCtx::Term, term);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QList<int>, types);

    check(document({original}, {translation}), {term});
    // The pairs are laid end to end, so one finding gives two numbers. A second finding would give
    // four and fail the row, which makes the count part of the comparison.
    QList<int> found;
    for (const TermsCheckResult& result : m_handler->results)
        found << result.originMatchType << result.transMatchType;
    QCOMPARE(found, types);
    if (!types.isEmpty()) {
        QCOMPARE(m_handler->results.first().rows, QList<int>{0});
        QCOMPARE(m_handler->results.first().term.id, term.id);
    }
}

void TestTermsCheckDataHandler::sentenceGroups_data()
{
    QTest::addColumn<QStringList>("originals");
    QTest::addColumn<QStringList>("translations");
    QTest::addColumn<int>("originalLanguage");
    QTest::addColumn<QList<QList<int>>>("groups");

    // A group closes where both sides have ended. Row 2 ends in the original, but "Es geht" has no
    // mark, so the group runs on to "weiter." and becomes {2, 3}.
    QTest::newRow("sides ending apart")
        << QStringList{"One.", "Two!", "It ends.", "Next?", "Last;"}
        << QStringList{"Eins.", "Zwei!", "Es geht", "weiter.", "Letzte."} << 0
        << QList<QList<int>>{{0}, {1}, {2, 3}, {4}};
    // No translation line carries a mark, so that side does not hold a group open: "Hello" waits
    // for "world." and gives {0, 1}, then "Bye." stands alone.
    QTest::newRow("translation without marks is not grouped")
        << QStringList{"Hello", "world.", "Bye."} << QStringList{"Hallo", "Welt", "Tschüss"}
        << 0 << QList<QList<int>>{{0, 1}, {2}};
    // The empty translation of row 0 counts as ended, but "Hello" does not, so the group still
    // takes in row 1.
    QTest::newRow("an empty side ends at once")
        << QStringList{"Hello", "there."} << QStringList{"", "da."} << 0
        << QList<QList<int>>{{0, 1}};
    // With no mark on either side, waiting for an end would put the whole document into one group;
    // each line is sent by itself instead.
    QTest::newRow("no marks: line by line")
        << QStringList{"a", "b", "c"} << QStringList{"x", "y", "z"} << 0
        << QList<QList<int>>{{0}, {1}, {2}};
    // With language 0, "b." would close a group {0, 1}. With 16 the mark is not used, and every
    // line stands alone.
    QTest::newRow("language outside the list: line by line")
        << QStringList{"a", "b.", "c"} << QStringList{"x", "y", "z"} << 16
        << QList<QList<int>>{{0}, {1}, {2}};
    // After "a." no further mark comes, so the end of the document closes the group {1, 2}.
    QTest::newRow("last sentence left open") << QStringList{"a.", "b", "c"}
                                             << QStringList{"x", "y", "z"} << 0
                                             << QList<QList<int>>{{0}, {1, 2}};
}

void TestTermsCheckDataHandler::sentenceGroups()
{
    QFETCH(QStringList, originals);
    QFETCH(QStringList, translations);
    QFETCH(int, originalLanguage);
    QFETCH(QList<QList<int>>, groups);

    // The spy must exist before the check starts, or requests sent from within startCheck() would
    // be missed.
    QSignalSpy sent(m_handler, &TermsCheckDataHandler::checkMatchedTermsIncomplete);
    check(document(originals, translations, originalLanguage), {term(1, "a", "b")});
    QList<QList<int>> rows;
    for (const QList<QVariant>& request : sent) {
        rows << request.at(0).value<QList<int>>();
        // Argument 0 holds the row numbers and argument 1 the lines themselves, one for each row.
        QCOMPARE(request.at(1).value<QList<SubCtx::SubtitleDialog>>().size(), rows.last().size());
    }
    QCOMPARE(rows, groups);
}

void TestTermsCheckDataHandler::progressCountsEveryLine()
{
    QSignalSpy progress(m_handler, &TermsCheckDataHandler::updateProgress);
    // Without sentence marks these are four groups of one line, so the count rises by one from 1/4
    // to 4/4.
    check(document({"a", "b", "c", "d"}, {"w", "x", "y", "z"}), {term(1, "a", "b")});
    QList<QPair<int, int>> reported;
    for (const QList<QVariant>& signal : progress)
        reported << qMakePair(signal.at(0).toInt(), signal.at(1).toInt());
    QCOMPARE(reported, (QList<QPair<int, int>>{{1, 4}, {2, 4}, {3, 4}, {4, 4}}));
}

void TestTermsCheckDataHandler::documentWithoutLinesSendsNothing()
{
    QSignalSpy sent(m_handler, &TermsCheckDataHandler::checkMatchedTermsIncomplete);
    QVERIFY(!m_handler->startCheck());
    m_document = document(QStringList{}, QStringList{});
    QVERIFY(!m_handler->startCheck());
    // `started` is true even though startCheck() returned false and nothing was sent, so it does
    // not tell whether a check is running.
    QVERIFY(m_handler->started);
    QCOMPARE(sent.size(), 0);
}

void TestTermsCheckDataHandler::ignoreHoldsForTheGroupStartingThere()
{
    TermsCheckWidget widget;
    // The widget is attached before the check, so findings reach its table as they arrive.
    widget.setDataHandler(m_handler);
    const QList<TBCtx::Term> terms{term(1, "Apple", "Pomme")};
    check(document({"Apple", "Apple", "Apple"}, {"x", "y", "z"}), terms);
    QCOMPARE(m_handler->results.size(), 3);

    QSignalSpy ignored(&widget, &TermsCheckWidget::ignoreDialogTerm);
    // Column 4 of a finding holds the ignore button. The click sends out the row number and the
    // line with the term already added to its ignored words.
    widget.resultTable()->cellWidget(0, 4)->findChild<QPushButton*>()->click();
    QCOMPARE(ignored.size(), 1);
    QCOMPARE(ignored.first().at(0).toInt(), 0);
    const auto stored = ignored.first().at(1).value<SubCtx::SubtitleDialog>();
    QCOMPARE(stored.ext.originalSpelling,
             (QList<SubCtx::SpellWord>{SubCtx::SpellWord{0, 0, 3, "Apple"}}));
    // The handler's own copy of the line is updated as well, before the host has confirmed
    // anything.
    QCOMPARE(m_handler->document.primaryPart.dialogs.first().ext.originalSpelling,
             stored.ext.originalSpelling);

    // The host stores the line and confirms.
    widget.onIgnoreDialogTermSucc(0);
    // Confirming hides the row and clears the finding's `visible` flag but does not remove the
    // finding, so row numbers stay valid. The count in the label drops from 3 to 2.
    QVERIFY(widget.resultTable()->isRowHidden(0));
    QVERIFY(!m_handler->results.first().visible);
    QCOMPARE(widget.findChild<QLabel*>("notifyLabel")->text(),
             QStringLiteral("The check is complete, and 2 problematic statement has been detected"));

    SubCtx::SubtitleData next = m_document;
    // m_document still holds the line without the ignore, so the stored line is put in by hand, as
    // a host would save it.
    next.primaryPart.dialogs[0] = stored;
    check(next, terms);
    QList<int> firstRows;
    for (const TermsCheckResult& result : m_handler->results)
        firstRows << result.rows.first();
    QCOMPARE(firstRows, (QList<int>{1, 2}));
}

// Both lines form the sentence {0, 1}. The ignore sits on row 1, while only the line that starts
// the group is asked for ignores, so "Apple" is still reported.
void TestTermsCheckDataHandler::ignoreOnALaterLineOfTheGroupDoesNotCount()
{
    SubCtx::SubtitleData grouped = document({"The Apple", "is red."}, {"Der", "ist rot."});
    grouped.primaryPart.dialogs[1].ext.originalSpelling << SubCtx::SpellWord{0, 0, 3, "Apple"};
    check(grouped, {term(1, "Apple", "Apfel")});
    QCOMPARE(m_handler->results.size(), 1);
    QCOMPARE(m_handler->results.first().rows, (QList<int>{0, 1}));
}

void TestTermsCheckDataHandler::stopMidGroupDropsTheRest()
{
    QList<TBCtx::Term> terms;
    // All 20,000 terms fall on the 50 words of a single line and none has its translation there,
    // so a full run would give 20,000 findings. That leaves time to stop in the middle of the
    // group.
    for (int i = 0; i < 20000; ++i)
        terms << term(i, QStringLiteral("w%1").arg(i % 50), QStringLiteral("t%1").arg(i));
    QStringList words;
    for (int i = 0; i < 50; ++i)
        words << QStringLiteral("w%1").arg(i);
    m_document = document({words.join(' ')}, {"nothing"});
    m_terms = terms;
    QSignalSpy progress(m_handler, &TermsCheckDataHandler::updateProgress);
    QVERIFY(m_handler->startCheck());
    const int stoppedOperation = m_handler->operationCount;
    // The first finding shows that the worker is inside the group when the stop comes.
    QTRY_VERIFY(!m_handler->results.isEmpty());
    // The operation moves on before the worker is told to stop, so answers already waiting in the
    // event queue carry an old number and are dropped.
    m_handler->nextOperation();
    m_worker->worker()->stopTermCheck();
    QTRY_VERIFY(!m_worker->worker()->isTermCheckRunning());
    // The worker may have queued answers before it went idle. They are delivered here, so that
    // `kept` is taken after them.
    QCoreApplication::processEvents();
    const int kept = m_handler->results.size();
    QVERIFY(kept < terms.size());
    QTest::qWait(50);
    QCOMPARE(m_handler->results.size(), kept);
    // The only group was cut short, so no line may be reported as done.
    QCOMPARE(progress.size(), 0);

    // The next Check is an operation of its own and runs to the end.
    m_handler->results.clear();
    m_handler->resetProgress();
    // These ten terms ask for w0 to w9, which all occur in the line, hence ten findings.
    m_terms = terms.mid(0, 10);
    QVERIFY(m_handler->startCheck());
    QVERIFY(m_handler->operationCount != stoppedOperation);
    QTRY_VERIFY(m_handler->isFinished());
    QCOMPARE(m_handler->results.size(), 10);
}

void TestTermsCheckDataHandler::operationCountWraps()
{
    // 0x7ffffffd steps to 0x7ffffffe, and the next step gives 0, so the counter starts over
    // without overflowing a signed int.
    m_handler->operationCount = 0x7ffffffd;
    m_handler->nextOperation();
    QCOMPARE(m_handler->operationCount, 0x7ffffffe);
    m_handler->nextOperation();
    QCOMPARE(m_handler->operationCount, 0);
}

void TestTermsCheckDataHandler::lateAnswersAreDropped_data()
{
    QTest::addColumn<int>("operationOffset");
    QTest::addColumn<bool>("ownAnswer");
    QTest::addColumn<int>("firstRow");
    QTest::addColumn<bool>("taken");

    QTest::newRow("current") << 0 << true << 0 << true;
    QTest::newRow("superseded operation") << -1 << true << 0 << false;
    QTest::newRow("another handler's") << 0 << false << 0 << false;
    // The document has one line, so row 5 lies outside it, as it would for an answer about a
    // longer document.
    QTest::newRow("row no longer in the document") << 0 << true << 5 << false;
}

void TestTermsCheckDataHandler::lateAnswersAreDropped()
{
    QFETCH(int, operationOffset);
    QFETCH(bool, ownAnswer);
    QFETCH(int, firstRow);
    QFETCH(bool, taken);

    // The term matches nothing. The check leaves an empty result list, a one-line document and a
    // current operation number to offset from.
    check(document({"a"}, {"b"}), {term(1, "zzz", "yyy")});
    QSignalSpy progress(m_handler, &TermsCheckDataHandler::updateProgress);
    QObject stranger;
    QObject* owner = ownAnswer ? static_cast<QObject*>(m_handler) : &stranger;
    const int operation = m_handler->operationCount + operationOffset;
    // The worker's slot is called by hand with match types 1 and 0. Operation and owner must both
    // fit and the row must exist for the finding to be kept.
    m_handler->onFindMatchedTermsIncomplete({firstRow}, term(2, "a", "c"), 1, 0, operation, owner);
    QCOMPARE(m_handler->results.size(), taken ? 1 : 0);
    m_handler->onFinishedMatchedTermsIncomplete({firstRow}, operation, owner);
    // Progress depends on the operation and the owner alone: the answer for row 5 yields no
    // finding but still counts as a finished group.
    QCOMPARE(progress.size(), ownAnswer && operationOffset == 0 ? 1 : 0);
    // An answer with no rows has to be survived as well.
    m_handler->onFinishedMatchedTermsIncomplete({}, m_handler->operationCount, m_handler);
}

void TestTermsCheckDataHandler::editUpdatesEveryRowOfTheGroup()
{
    TermsCheckWidget widget;
    widget.setDataHandler(m_handler);
    SubCtx::SubtitleData grouped =
        document({"Apple and", "Pear."}, {"Apfel und", "Birne."});
    // The second line gets a translation piece, so that its absence after the edit can be checked.
    grouped.primaryPart.dialogs[1].ext.translationPieces << SubCtx::AssPiece{"t", "d", {}};
    // Each term gives one finding, and both findings cover the same group of two lines, hence two
    // table rows with the same text.
    check(grouped, {term(1, "Apple", "Pomme"), term(2, "Pear", "Poire")});
    QTableWidget* table = widget.resultTable();
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(0, 2)->text(), QStringLiteral("Apfel und\r\nBirne."));

    QSignalSpy modified(&widget, &TermsCheckWidget::modifyProjectData);
    table->setCurrentCell(0, 0);
    widget.showFindingLines(0);
    // The lines of the finding have a table of their own, so cell (1, 0) is the editor of the
    // group's second line.
    auto* box = qobject_cast<QTextEdit*>(
        widget.findChild<QTableWidget*>("transDlgTableWidget")->cellWidget(1, 0));
    QVERIFY(box);
    QCOMPARE(box->toPlainText(), QStringLiteral("Birne."));
    // Setting the text from code raises the same change signal as typing, so this counts as an
    // edit.
    box->setPlainText(QStringLiteral("Poire"));

    QCOMPARE(modified.size(), 1);
    const auto lines = modified.first().at(0).value<QList<SubCtx::SubtitleDialog>>();
    // Only the changed line is sent out, not the whole group.
    QCOMPARE(lines.size(), 1);
    QCOMPARE(lines.first().ext.translation, QStringLiteral("Poire"));
    QVERIFY(lines.first().ext.translationPieces.isEmpty());
    // The edit was made under finding 0, but finding 1 shares the lines and must follow. Both edit
    // flags are set, although only the translation changed.
    for (int row = 0; row < 2; ++row) {
        QCOMPARE(table->item(row, 2)->text(), QStringLiteral("Apfel und\r\nPoire"));
        QCOMPARE(table->item(row, 1)->data(TermsCheckWidget::EditFlagRole).toInt(), 1);
        QCOMPARE(table->item(row, 2)->data(TermsCheckWidget::EditFlagRole).toInt(), 1);
        QCOMPARE(m_handler->results.at(row).transEditFlag, 1);
        QCOMPARE(m_handler->results.at(row).originEditFlag, 1);
    }
    QCOMPARE(m_handler->document.primaryPart.dialogs.at(1).ext.translation, QStringLiteral("Poire"));

    // Switching the widget away and back replays the results with their edit flags.
    widget.setDataHandler(nullptr);
    // Detaching empties the table only; the findings stay in the handler, from which attaching it
    // again fills the rows.
    QCOMPARE(table->rowCount(), 0);
    widget.setDataHandler(m_handler);
    QCOMPARE(table->rowCount(), 2);
    QCOMPARE(table->item(1, 2)->data(TermsCheckWidget::EditFlagRole).toInt(), 1);
}

// One sentence over 5,000 lines with override blocks, against terms of every awkward kind.
void TestTermsCheckDataHandler::awkwardInputFinishes()
{
    QStringList originals;
    QStringList translations;
    for (int i = 0; i < 5000; ++i) {
        originals << QStringLiteral("{\\b1}C++ a(x) b %1{\\b0}\\Nline 猫").arg(i);
        translations << QStringLiteral("Zeile %1").arg(i);
    }
    // This one mark makes the 5,000 lines a single sentence. With no mark at all they would be
    // checked line by line, and the long group would never arise.
    originals.last() += QLatin1Char('.');
    QList<TBCtx::Term> terms{term(1, "C++", "C++"), term(2, "a.b", "x"), term(3, "(x)", "(y)"),
                             term(4, "b", "b"),     term(5, "猫", "Katze"), term(6, "", "x"),
                             term(7, " ", " ")};
    for (int i = 0; i < 1000; ++i)
        terms << term(100 + i, QStringLiteral("line"), QStringLiteral("Zeile%1").arg(i));
    QSignalSpy sent(m_handler, &TermsCheckDataHandler::checkMatchedTermsIncomplete);
    check(document(originals, translations), terms);
    QCOMPARE(sent.size(), 1);
    QCOMPARE(sent.first().at(0).value<QList<int>>().size(), 5000);
    // The terms with an empty and with a blank original are left out before the request is sent:
    // 1,007 terms become 1,005.
    QCOMPARE(sent.first().at(2).value<QList<TBCtx::Term>>().size(), terms.size() - 2);
    QVERIFY(!m_handler->results.isEmpty());
}

QTEST_MAIN(TestTermsCheckDataHandler)
#include "tst_termscheckdatahandler.moc"
