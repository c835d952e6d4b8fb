// The edit page's terms check window: its progress texts, a second check, closing during a
// check, and Reset with the worker idle and busy.

#include "Frames/termbase/termscheckdatahandler.h"
#include "Frames/termbase/termscheckdialog.h"
#include "Frames/termbase/termscheckwidget.h"
#include "core/common_files.h"
#include "tests/support/contrast.h"
#include "tests/support/scriptedtermmatcher.h"
#include "tests/support/termscheckfixture.h"
#include "widgets/common_boxes.h"

#include <QApplication>
#include <QLabel>
#include <QTextEdit>
#include <QPushButton>
#include <QSignalSpy>
#include <QTableWidget>
#include <QTimer>
#include <QtTest>

using namespace TermsCheckFixture;

// Presses the buttons of a TermsCheckDialog by name and reads its label, result table and signals.
// Tests that need real findings use a RegisteredWorker; those that must hold a check at a certain
// moment make a ScriptedTermMatcher the current worker, which records requests and stops and
// leaves the answers to the test. Either one is in place before makeDialog() builds the window.
// The window draws its input from m_document and m_terms, and message boxes are answered with
// m_answer.
class TestTermsCheckDialog : public QObject {
    Q_OBJECT

private slots:
    void init();
    void cleanup();

    void progressTexts();
    void secondCheckCountsOnlyItsOwnFindings();
    void documentWithoutLinesEndsAtOnce();
    void stopEndsTheCheck();
    void quickStopsAndRestartsEndWithOneCheck();
    void closeWhileChecking_data();
    void closeWhileChecking();
    void resetWhileIdleAsksAtOnce();
    void resetWhileBusyWaitsWithoutBlocking_data();
    void resetWhileBusyWaitsWithoutBlocking();
    void findingsReadUnderTheEditPageStyle();

private:
    void makeDialog();
    QString notifyText() const
    {
        return m_dialog->findChild<QLabel*>("notifyLabel")->text();
    }
    void press(const char* name) { m_dialog->findChild<QPushButton*>(name)->click(); }

    QStringList m_boxes;
    // 0 answers No and 1 answers Yes to the question asked on closing.
    int m_answer = 0;
    // A test sets either this or m_matcher; the other stays null, and deleting it in cleanup()
    // does nothing.
    RegisteredWorker* m_worker = nullptr;
    ScriptedTermMatcher* m_matcher = nullptr;
    TermsCheckDialog* m_dialog = nullptr;
    SubCtx::SubtitleData m_document;
    QList<TBCtx::Term> m_terms;
};

void TestTermsCheckDialog::init()
{
    m_document = {};
    m_terms = {};
    Common::setMessageBoxHandler([this](const Common::MessageBoxRequest& request) {
        m_boxes << request.text;
        return m_answer;
    });
}

void TestTermsCheckDialog::cleanup()
{
    // The window goes before the worker or matcher it talks to. The pointers are set back to null
    // because one test object serves all tests and rows.
    delete m_dialog;
    m_dialog = nullptr;
    delete m_worker;
    m_worker = nullptr;
    delete m_matcher;
    m_matcher = nullptr;
    Common::setMessageBoxHandler({});
    m_boxes.clear();
    m_answer = 0;
}

void TestTermsCheckDialog::makeDialog()
{
    m_dialog = new TermsCheckDialog;
    // The lambdas read the members at each call, so a test may change the input after the window
    // is built. The last two callbacks always say yes.
    m_dialog->setProviders({[this] { return m_document; }, [this] { return m_terms; },
                            [] { return true; }, [] { return true; }});
}

void TestTermsCheckDialog::progressTexts()
{
    m_worker = new RegisteredWorker;
    makeDialog();
    QStringList lines;
    // Lines without sentence marks are checked one by one, so ten lines give ten progress signals.
    for (int i = 0; i < 10; ++i)
        lines << QStringLiteral("line %1").arg(i);
    m_document = document(lines, lines);
    m_terms = {term(1, "absent", "missing")};
    QStringList texts;
    connect(m_dialog->dataHandler(), &TermsCheckDataHandler::updateProgress, this,
            [&] { texts << notifyText(); });
    press("checkButton");
    QVERIFY(m_dialog->widget()->isRunning());
    QTRY_COMPARE(texts.size(), 10);
    // The label names the line now being checked, not the number finished: after the first of ten
    // it says 2/10. After the tenth there is no next line, and the closing text appears instead.
    QCOMPARE(texts.first(), QStringLiteral("Checking 2/10... 0 problematic statement detected"));
    QCOMPARE(texts.last(),
             QStringLiteral("The check is complete, and 0 problematic statement has been detected"));
    QVERIFY(!m_dialog->widget()->isRunning());
}

void TestTermsCheckDialog::secondCheckCountsOnlyItsOwnFindings()
{
    m_worker = new RegisteredWorker;
    makeDialog();
    m_terms = {term(1, "Apple", "Pomme")};
    m_document = document({"Apple", "Apple", "Apple"}, {"x", "y", "z"});
    press("checkButton");
    QTRY_VERIFY(!m_dialog->widget()->isRunning());
    QTableWidget* table = m_dialog->widget()->resultTable();
    QCOMPARE(table->rowCount(), 3);

    m_document = document({"Apple", "pear"}, {"x", "y"});
    press("checkButton");
    // Checked before the event loop turns again, so the old rows were cleared by the button press
    // itself and not by a later answer.
    QCOMPARE(table->rowCount(), 0);
    QTRY_VERIFY(!m_dialog->widget()->isRunning());
    QCOMPARE(table->rowCount(), 1);
    table->selectRow(0);
    // The total is 1, not 4: the three findings of the first check are no longer counted.
    QCOMPARE(notifyText(), QStringLiteral("Select 1/1"));
}

void TestTermsCheckDialog::documentWithoutLinesEndsAtOnce()
{
    m_worker = new RegisteredWorker;
    makeDialog();
    // m_document is still empty here, so no check begins and the label is left without a text.
    press("checkButton");
    QVERIFY(!m_dialog->widget()->isRunning());
    QVERIFY(notifyText().isEmpty());
}

void TestTermsCheckDialog::stopEndsTheCheck()
{
    m_matcher = new ScriptedTermMatcher;
    TermMatchingWorker::setCurrent(m_matcher);
    makeDialog();
    m_document = document({"a", "b"}, {"x", "y"});
    press("checkButton");
    // Only the first line is out. The request for the second waits until the first is answered,
    // and the matcher stays silent.
    QCOMPARE(m_matcher->requests, QList<QList<int>>{{0}});
    // Taken before Stop, so that the answer below carries the number of the stopped check.
    const int operation = m_dialog->dataHandler()->operationCount;
    press("doStopButton");
    QCOMPARE(m_matcher->stops, 1);
    QVERIFY(!m_dialog->widget()->isRunning());
    QCOMPARE(notifyText(), QStringLiteral("Detection terminated"));
    // The answer of the stopped group arrives late and is dropped.
    emit m_matcher->finishedMatchedTermsIncomplete({0}, operation, m_dialog->dataHandler());
    QCOMPARE(m_matcher->requests.size(), 1);
    QCOMPARE(notifyText(), QStringLiteral("Detection terminated"));
}

// Ten quick rounds of Check and Stop on the real worker: only the last Check's findings stay.
void TestTermsCheckDialog::quickStopsAndRestartsEndWithOneCheck()
{
    m_worker = new RegisteredWorker;
    makeDialog();
    QStringList lines;
    for (int i = 0; i < 200; ++i)
        lines << QStringLiteral("the Apple %1").arg(i);
    m_document = document(lines, lines);
    // Each of the 200 lines lacks all 500 translations, so a round left alone would give 100,000
    // findings and Stop comes while much is still to be done.
    for (int i = 0; i < 500; ++i)
        m_terms << term(i, QStringLiteral("Apple"), QStringLiteral("Pomme%1").arg(i));
    for (int round = 0; round < 10; ++round) {
        press("checkButton");
        // Lets answers that are already waiting come in, so that Stop meets a check that is under
        // way.
        QCoreApplication::processEvents();
        press("doStopButton");
    }
    // One term missing from each of 200 translations gives exactly 200 findings. Anything left
    // over from the ten rounds would push the count higher.
    m_terms = {term(1, "Apple", "Pomme")};
    press("checkButton");
    QTRY_VERIFY_WITH_TIMEOUT(!m_dialog->widget()->isRunning(), 20000);
    QCOMPARE(m_dialog->dataHandler()->results.size(), 200);
    QCOMPARE(m_dialog->widget()->resultTable()->rowCount(), 200);
    // Gives stragglers time to arrive before the rows are counted again.
    QTest::qWait(50);
    QCOMPARE(m_dialog->widget()->resultTable()->rowCount(), 200);
}

void TestTermsCheckDialog::closeWhileChecking_data()
{
    QTest::addColumn<int>("answer");
    QTest::newRow("No goes on") << 0;
    QTest::newRow("Yes stops") << 1;
}

void TestTermsCheckDialog::closeWhileChecking()
{
    QFETCH(int, answer);
    m_matcher = new ScriptedTermMatcher;
    TermMatchingWorker::setCurrent(m_matcher);
    makeDialog();
    m_document = document({"a", "b"}, {"x", "y"});
    m_dialog->show();
    press("checkButton");
    m_answer = answer;
    // close() asks its question through the message-box handler, so m_answer has to be set before
    // this line.
    m_dialog->close();
    QCOMPARE(m_boxes, QStringList{"Term matching, do you want to stop?"});
    const bool stopped = answer == 1;
    QCOMPARE(m_dialog->isVisible(), !stopped);
    QCOMPARE(m_dialog->widget()->isRunning(), !stopped);
    QCOMPARE(m_matcher->stops, stopped ? 1 : 0);
    if (stopped)
        QCOMPARE(m_dialog->result(), int(QDialog::Rejected));

    // Closing while idle asks nothing.
    m_boxes.clear();
    // After the answer No the check is still running, so the flag is cleared by hand and both rows
    // go on with an idle window.
    m_dialog->widget()->setRunning(false);
    m_dialog->show();
    m_dialog->close();
    QCOMPARE(m_boxes, QStringList());
    QVERIFY(!m_dialog->isVisible());
}

void TestTermsCheckDialog::resetWhileIdleAsksAtOnce()
{
    m_matcher = new ScriptedTermMatcher;
    TermMatchingWorker::setCurrent(m_matcher);
    makeDialog();
    QSignalSpy asked(m_dialog, &TermsCheckDialog::resetSpellRejectAndIgnore);
    press("resetButton");
    QCOMPARE(asked.size(), 1);
    QCOMPARE(asked.first().at(0).toBool(), true);
    // With the matcher idle there is nothing to stop, and the request goes out within the click.
    QCOMPARE(m_matcher->stops, 0);
    QVERIFY(!m_dialog->widget()->isRunning());
}

void TestTermsCheckDialog::resetWhileBusyWaitsWithoutBlocking_data()
{
    QTest::addColumn<bool>("permitted");
    QTest::newRow("page resets and checks again") << true;
    QTest::newRow("page refuses") << false;
}

void TestTermsCheckDialog::resetWhileBusyWaitsWithoutBlocking()
{
    QFETCH(bool, permitted);
    m_matcher = new ScriptedTermMatcher;
    TermMatchingWorker::setCurrent(m_matcher);
    makeDialog();
    m_document = document({"a", "b"}, {"x", "y"});
    // Stands in for the page: it answers the reset request at once, or stays silent to refuse it.
    connect(m_dialog, &TermsCheckDialog::resetSpellRejectAndIgnore, m_dialog, [&] {
        if (permitted)
            m_dialog->onResetSpellRejectAndIgnoreSucc();
    });
    QSignalSpy asked(m_dialog, &TermsCheckDialog::resetSpellRejectAndIgnore);
    press("checkButton");
    // This flag makes the matcher look busy. Reset waits until it is false again.
    m_matcher->running = true;

    int ticks = 0;
    QTimer ticker;
    connect(&ticker, &QTimer::timeout, this, [&] {
        // The fifth tick ends the busy time. Timers fire only while the event loop turns, so a
        // Reset that blocked would never see the flag change.
        if (++ticks == 5)
            m_matcher->running = false;
    });
    ticker.start(1);
    press("resetButton");
    // Directly after the click the worker has been told to stop, but the page has not been asked
    // yet; that has to wait until the worker is idle.
    QCOMPARE(asked.size(), 0);
    QCOMPARE(m_matcher->stops, 1);
    QTRY_COMPARE(asked.size(), 1);
    QVERIFY(ticks >= 5);

    if (permitted) {
        QVERIFY(m_dialog->widget()->isRunning());
        // The second {0} is the new check starting over from the first line, after the page
        // confirmed the reset.
        QCOMPARE(m_matcher->requests, (QList<QList<int>>{{0}, {0}}));
    } else {
        QVERIFY(!m_dialog->widget()->isRunning());
        QCOMPARE(notifyText(), QStringLiteral("Detection terminated"));
        QCOMPARE(m_matcher->requests.size(), 1);
    }
}

// Inside the edit page, whose sheet the window inherits: a selected finding with its lines.
void TestTermsCheckDialog::findingsReadUnderTheEditPageStyle()
{
    m_worker = new RegisteredWorker;
    // This sheet applies to the whole application and would reach later tests, hence the reset at
    // the end.
    qApp->setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/app.qss")));
    QWidget page;
    page.setObjectName(QStringLiteral("SubtitleEditPage"));
    page.setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/subtitle_edit.qss")));
    // As a child of the page the window takes over its style sheet, which is what the contrast is
    // measured under.
    m_dialog = new TermsCheckDialog(&page);
    m_dialog->setProviders({[this] { return m_document; }, [this] { return m_terms; },
                            [] { return true; }, [] { return true; }});
    m_document = document({"The harbour is quiet", "at night.", "A Harbour light.",
                           "We sail to the harbour", "tomorrow."},
                          {"Der Hafen ist still", "in der Nacht.", "Ein Licht.",
                           "Wir segeln zum", "Ufer morgen."});
    m_terms = {term(1, "harbour", "Hafen"), term(2, "light", "Licht"), term(3, "sail", "segeln")};
    m_dialog->show();
    QVERIFY(QTest::qWaitForWindowExposed(m_dialog));
    press("checkButton");
    QTRY_VERIFY(!m_dialog->widget()->isRunning());
    QTableWidget* table = m_dialog->widget()->resultTable();
    // The five lines form three sentences. The first has "harbour" and "Hafen" and is no finding.
    // The second has "Harbour" in another case without "Hafen", and the third "harbour" without
    // it, which makes two. "light" and "sail" have their translations each time.
    QCOMPARE(table->rowCount(), 2);
    table->selectRow(1);
    m_dialog->widget()->showFindingLines(1);
    // The first number counts the selected rows and is not a position: the second row is selected,
    // and the text still says 1/2.
    QCOMPARE(notifyText(), QStringLiteral("Select 1/2"));
    QApplication::processEvents();

    const QImage picture = m_dialog->grab().toImage();
    const QString shot = qEnvironmentVariable("TERMS_CHECK_SHOT");
    // The picture is written to disk only when the environment variable names a path; the checks
    // below do not need it.
    if (!shot.isEmpty())
        picture.save(shot);
    QList<QWidget*> texts{m_dialog->findChild<QLabel*>("notifyLabel"),
                          m_dialog->findChild<QLabel*>("label_4"),
                          m_dialog->findChild<QLabel*>("originFromLabel")};
    for (QWidget* widget : texts) {
        const double ratio = textContrast(picture, m_dialog, widget);
        QVERIFY2(ratio >= 4.5,
                 qPrintable(QStringLiteral("%1: %2").arg(widget->objectName()).arg(ratio)));
    }
    qApp->setStyleSheet(QString());
    // The page is a local object that owns the window and would delete it on return, leaving
    // m_dialog pointing at nothing for cleanup() to delete again. Deleting it here and clearing
    // the pointer avoids that.
    delete m_dialog;
    m_dialog = nullptr;
}

QTEST_MAIN(TestTermsCheckDialog)
#include "tst_termscheckdialog.moc"
