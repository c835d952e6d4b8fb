/*
 * Checks how AppWorker looks up glossary terms in subtitle lines, in two forms.
 * doCheckMatchedTermsIncomplete goes through the terms for a group of lines, sends one signal for
 * each term whose original and translation do not agree, and then a closing signal that carries
 * the rows, the operation count and the requesting object. doCheckCurrentMatchedTerms takes a
 * single line and answers once with the list of terms found in it. Further tests cover stopping a
 * check, sharing the worker between requesters across threads, and reusing compiled patterns
 * between calls.
 */
#include "app/appworker.h"
#include "tests/support/workerthread.h"

#include <QSignalSpy>
#include <QtTest>

namespace {

// Builds a term with just the fields the checks are tested on. The id is what most expectations
// compare, so terms meant to be told apart need different ids.
TBCtx::Term term(qint64 id, const QString& original, const QString& translation,
                 const QStringList& declension = {})
{
    TBCtx::Term result;
    result.id = id;
    result.originalText = original;
    result.translateText = translation;
    result.declension = declension;
    return result;
}

// Fills only the two texts; the other fields of the dialog keep their defaults.
SubCtx::SubtitleDialog line(const QString& original, const QString& translation)
{
    SubCtx::SubtitleDialog result;
    result.ext.original = original;
    result.ext.translation = translation;
    return result;
}

// Half of a surrogate pair, which makes any string containing it invalid UTF-16.
// QRegularExpression reports no match for such a subject, so the rows using it make sure that one
// broken character does not hide the terms around it.
const QString kLoneSurrogate(QChar(0xD800));

// Keeps order and duplicates, so comparing the result also checks sorting and that a term is
// listed once.
QList<qint64> ids(const QList<TBCtx::Term>& terms)
{
    QList<qint64> result;
    for (const TBCtx::Term& t : terms)
        result << t.id;
    return result;
}

} // namespace

// Stands for a page that sends groups of lines to the worker and keeps only its own answers.
class Requester : public QObject {
    Q_OBJECT
signals:
    // The arguments match those of the worker's slot, and none of them names the requester. The
    // tests still expect it in the answers, so the request has to arrive through a connected
    // signal when the owner matters.
    void checkMatchedTermsIncomplete(const QList<int>& rows,
                                     const QList<SubCtx::SubtitleDialog>& lines,
                                     const QList<TBCtx::Term>& terms, int operationCount);
    void checkCurrentMatchedTerms(const SubCtx::SubtitleDialog& line,
                                  const QList<TBCtx::Term>& terms);
};

class TestAppWorkerTerms : public QObject {
    Q_OBJECT

private slots:
    void reportsIncompleteTerms_data()
    {
        // The match types are 0 for not found, 1 for found exactly and 2 for found only in another
        // letter case. A term is reported when one side is found and the two sides are not both
        // exact. In rows that expect no report the types are never compared, so their zeros mean
        // nothing, as in "both exact".
        QTest::addColumn<TBCtx::Term>("term");
        QTest::addColumn<QStringList>("originals");
        QTest::addColumn<QStringList>("translations");
        QTest::addColumn<bool>("reported");
        QTest::addColumn<int>("originalType");
        QTest::addColumn<int>("translationType");

        const TBCtx::Term apple = term(1, "Apple", "Pomme");
        QTest::newRow("original differs in case")
            << apple << QStringList{"I like apple"}
            << QStringList{QString::fromUtf8("J’aime la Pomme")} << true << 2 << 1;
        QTest::newRow("both exact") << apple << QStringList{"I like Apple"}
                                    << QStringList{QString::fromUtf8("J’aime la Pomme")} << false
                                    << 0 << 0;
        // The original is exact and the translation absent, giving types 1 and 0. This is the
        // plain case of a term that was left untranslated.
        QTest::newRow("translation missing")
            << apple << QStringList{"I like Apple"} << QStringList{"J’aime la poire"} << true
            << 1 << 0;
        QTest::newRow("original missing") << apple << QStringList{"I like pears"}
                                          << QStringList{"la pomme"} << true << 0 << 2;
        QTest::newRow("nowhere") << apple << QStringList{"Hello"} << QStringList{"Bonjour"}
                                 << false << 0 << 0;
        QTest::newRow("lines joined with a space")
            << term(2, "New York", "") << QStringList{"I love New", "York a lot"}
            << QStringList{"", ""} << true << 1 << 0;
        // The translated line contains "Apple", but only the original text of the term says so.
        // Originals are not looked for in the translation, and an empty term translation matches
        // nothing, so both sides are absent and no report follows.
        QTest::newRow("empty translation, original absent")
            << term(3, "Apple", "") << QStringList{"pears"} << QStringList{"Apple"} << false << 0
            << 0;
        QTest::newRow("override tags removed")
            << apple << QStringList{"I like {\\b1}apple{\\b0}"} << QStringList{"Pom{\\i1}me"}
            << true << 2 << 1;
        QTest::newRow("whole word") << term(4, "cat", "") << QStringList{"concatenate"}
                                    << QStringList{""} << false << 0 << 0;
        // Chinese is written without spaces between words, so the whole-word rule of the row
        // before must not apply here.
        QTest::newRow("Chinese inside a word")
            << term(5, QString::fromUtf8("猫"), "") << QStringList{QString::fromUtf8("小猫")}
            << QStringList{""} << true << 1 << 0;
        QTest::newRow("lone surrogate in the lines")
            << apple << QStringList{"I like apple " + kLoneSurrogate}
            << QStringList{"Pomme " + kLoneSurrogate} << true << 2 << 1;
        // Here the term itself holds the broken character and so does the line. The two are still
        // expected to match exactly, so the search cannot simply drop such terms.
        QTest::newRow("lone surrogate in the term")
            << term(6, "Apple" + kLoneSurrogate, "Pomme")
            << QStringList{"I like Apple" + kLoneSurrogate} << QStringList{"la poire"} << true << 1
            << 0;
    }

    void reportsIncompleteTerms()
    {
        // This local variable hides the helper function of the same name for the rest of the test.
        QFETCH(TBCtx::Term, term);
        QFETCH(QStringList, originals);
        QFETCH(QStringList, translations);
        QFETCH(bool, reported);
        QFETCH(int, originalType);
        QFETCH(int, translationType);

        AppWorker worker;
        Requester requester;
        connect(&requester, &Requester::checkMatchedTermsIncomplete, &worker,
                &AppWorker::doCheckMatchedTermsIncomplete);
        // Spies are attached before the request because the signals are sent while it runs.
        QSignalSpy found(&worker, &AppWorker::findMatchedTermsIncomplete);
        QSignalSpy finished(&worker, &AppWorker::finishedMatchedTermsIncomplete);
        QList<SubCtx::SubtitleDialog> lines;
        for (int i = 0; i < originals.size(); ++i)
            lines << line(originals.at(i), translations.at(i));
        // Two row numbers go with however many lines the data row has. They are handed back
        // unchanged in the answers and are not used to pick lines.
        const QList<int> rows{7, 8};

        // Requester and worker live in the same thread, so the slot runs inside this emit and the
        // spies are complete when it returns.
        emit requester.checkMatchedTermsIncomplete(rows, lines, {term}, 42);

        QCOMPARE(found.count(), reported ? 1 : 0);
        if (reported) {
            const QList<QVariant> answer = found.takeFirst();
            QCOMPARE(answer.at(0).value<QList<int>>(), rows);
            QCOMPARE(answer.at(1).value<TBCtx::Term>().id, term.id);
            QCOMPARE(answer.at(2).toInt(), originalType);
            QCOMPARE(answer.at(3).toInt(), translationType);
            QCOMPARE(answer.at(4).toInt(), 42);
            QCOMPARE(answer.at(5).value<QObject*>(), &requester);
        }
        // The closing signal comes exactly once, even when no term was reported, so a requester
        // can rely on it to know that its check is over.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(finished.first().at(0).value<QList<int>>(), rows);
        QCOMPARE(finished.first().at(1).toInt(), 42);
        QCOMPARE(finished.first().at(2).value<QObject*>(), &requester);
        QVERIFY(!worker.isTermCheckRunning());
    }

    // A stop asked for while the check waits in the queue was meant for an earlier check.
    void stopBeforeACheckDoesNotCancelIt()
    {
        AppWorker worker;
        QSignalSpy finished(&worker, &AppWorker::finishedMatchedTermsIncomplete);
        // This sets a stop request while nothing runs. The check must discard it on starting,
        // otherwise it would end early and the closing signal counted below would be missing.
        worker.stopTermCheck();
        worker.doCheckMatchedTermsIncomplete({0}, {line("Apple", "")}, {term(1, "Apple", "")}, 1);
        QCOMPARE(finished.count(), 1);
    }

    void stopDuringACheckEndsItBeforeTheNextTerm()
    {
        AppWorker worker;
        QSignalSpy found(&worker, &AppWorker::findMatchedTermsIncomplete);
        QSignalSpy finished(&worker, &AppWorker::finishedMatchedTermsIncomplete);
        bool runningWhileFound = false;
        // Worker and lambda share the thread, so the lambda runs in the middle of the check, right
        // after "Apple" is reported and before "pear" is looked at. That is the moment when the
        // running state and the stop can be tested without a second thread.
        connect(&worker, &AppWorker::findMatchedTermsIncomplete, &worker, [&worker, &runningWhileFound] {
            runningWhileFound = worker.isTermCheckRunning();
            worker.stopTermCheck();
        });
        const QList<TBCtx::Term> terms{term(1, "Apple", ""), term(2, "pear", "")};
        worker.doCheckMatchedTermsIncomplete({0}, {line("Apple pear", "")}, terms, 1);
        QVERIFY(runningWhileFound);
        QCOMPARE(found.count(), 1);
        // A stopped check sends no closing signal, but it must still reset its running state.
        // "pear" is in the line too and would have been the second report.
        QCOMPARE(finished.count(), 0);
        QVERIFY(!worker.isTermCheckRunning());
    }

    // Two requesters share the worker on its own thread; each answer names the one that asked.
    void answersCarryTheirOwnerAcrossThreads()
    {
        WorkerThread thread;
        AppWorker* worker = thread.worker();
        thread.start();
        Requester first;
        Requester second;
        // Both requesters are connected to the same slot, so the worker has to tell them apart by
        // who sent the request.
        for (Requester* requester : {&first, &second})
            connect(requester, &Requester::checkMatchedTermsIncomplete, worker,
                    &AppWorker::doCheckMatchedTermsIncomplete);
        // Answers are collected on this thread, as a page receives them.
        QObject receiver;
        QList<QPair<QObject*, int>> found; // owner, original match type
        QList<QPair<QObject*, int>> finished; // owner, operation count
        // With an object of this thread as context, the lambdas are queued here and do not run on
        // the worker's thread. The two lists are therefore touched by one thread only and need no
        // lock.
        connect(worker, &AppWorker::findMatchedTermsIncomplete, &receiver,
                [&found](const QList<int>&, const TBCtx::Term&, int originalType, int, int,
                         QObject* owner) { found << qMakePair(owner, originalType); });
        connect(worker, &AppWorker::finishedMatchedTermsIncomplete, &receiver,
                [&finished](const QList<int>&, int operationCount, QObject* owner) {
                    finished << qMakePair(owner, operationCount);
                });

        emit first.checkMatchedTermsIncomplete({1}, {line("apple", "")}, {term(1, "Apple", "")}, 3);
        emit second.checkMatchedTermsIncomplete({2}, {line("pear", "")}, {term(2, "pear", "")}, 9);
        // Runs the event loop until both closing signals have arrived or the time is up. Queued
        // signals for one receiver keep their order, so by then the reports sent before them are
        // in the list as well.
        QTRY_COMPARE(finished.size(), 2);
        thread.stop();

        using Answer = QPair<QObject*, int>;
        // "apple" against the term "Apple" differs in case and gives 2, while "pear" is exact and
        // gives 1. The order follows the order of the requests.
        QCOMPARE(found, (QList<Answer>{{&first, 2}, {&second, 1}}));
        QCOMPARE(finished, (QList<Answer>{{&first, 3}, {&second, 9}}));
    }

    // The compiled patterns are reused only while the owner, the count and the terms stay.
    void reusedPatternsFollowTheTermList()
    {
        AppWorker worker;
        Requester requester;
        connect(&requester, &Requester::checkMatchedTermsIncomplete, &worker,
                &AppWorker::doCheckMatchedTermsIncomplete);
        QList<qint64> found;
        connect(&worker, &AppWorker::findMatchedTermsIncomplete, this,
                [&found](const QList<int>&, const TBCtx::Term& term) { found << term.id; });
        // The translation is empty and the terms below translate to "x", so each term whose
        // original is in the line counts as incomplete and is reported.
        const QList<SubCtx::SubtitleDialog> lines{line("apple pear", "")};
        emit requester.checkMatchedTermsIncomplete({0}, lines, {term(1, "apple", "x")}, 1);
        // Same owner, same count and again one term, so only the content of the list tells this
        // request from the previous one. With the old pattern for "apple" the worker would wrongly
        // report id 2.
        emit requester.checkMatchedTermsIncomplete({0}, lines, {term(2, "plum", "x")}, 1);
        emit requester.checkMatchedTermsIncomplete({0}, lines, {term(3, "pear", "x")}, 1);
        // The list is unchanged and only the operation count differs, so "pear" must be found a
        // second time.
        emit requester.checkMatchedTermsIncomplete({0}, lines, {term(3, "pear", "x")}, 2);
        Requester other;
        connect(&other, &Requester::checkMatchedTermsIncomplete, &worker,
                &AppWorker::doCheckMatchedTermsIncomplete);
        // A new owner with the count of the previous request. Patterns kept from the other
        // requester would look for "pear" and not for "apple", though the reported id alone would
        // still be 1.
        emit other.checkMatchedTermsIncomplete({0}, lines, {term(1, "apple", "x")}, 2);
        QCOMPARE(found, (QList<qint64>{1, 3, 3, 1}));

        QSignalSpy current(&worker, &AppWorker::finishedCheckMatchedTerms);
        worker.doCheckCurrentMatchedTerms(line("plum", ""), {term(2, "plum", "")});
        // The line stays the same while the list changes from "plum" to "kiwi", both one term
        // long. The expected answer is empty; patterns left from the call before would find "plum"
        // and return id 4.
        worker.doCheckCurrentMatchedTerms(line("plum", ""), {term(4, "kiwi", "")});
        worker.doCheckCurrentMatchedTerms(line("kiwi", ""), {term(4, "kiwi", "")});
        QCOMPARE(current.size(), 3);
        QCOMPARE(ids(current.at(0).first().value<QList<TBCtx::Term>>()), QList<qint64>{2});
        QCOMPARE(ids(current.at(1).first().value<QList<TBCtx::Term>>()), QList<qint64>());
        QCOMPARE(ids(current.at(2).first().value<QList<TBCtx::Term>>()), QList<qint64>{4});
    }

    void findsTheTermsOfTheCurrentLine_data()
    {
        QTest::addColumn<SubCtx::SubtitleDialog>("dialog");
        QTest::addColumn<QList<TBCtx::Term>>("terms");
        QTest::addColumn<QList<qint64>>("expected");

        // Both "mouse" and its declension "mice" are in the line, yet the term may appear only
        // once in the answer.
        QTest::newRow("original and a declension: once")
            << line("mice and a mouse", "")
            << QList<TBCtx::Term>{term(1, "mouse", "souris", {"mice"})} << QList<qint64>{1};
        QTest::newRow("declension alone") << line("two mice", "")
                                          << QList<TBCtx::Term>{term(1, "mouse", "", {"mice"})}
                                          << QList<qint64>{1};
        // Two separate entries share id 1 and both match, so duplicates are recognised by id and
        // not by comparing whole terms.
        QTest::newRow("same id twice")
            << line("cat", "") << QList<TBCtx::Term>{term(1, "cat", ""), term(1, "cat", "chat")}
            << QList<qint64>{1};
        // The order is by character code, with capitals first: "Cat", "bird", "dog", hence 3, 2,
        // 1. Ignoring case would give 2, 3, 1.
        QTest::newRow("sorted by original")
            << line("the dog and the Cat and a bird", "")
            << QList<TBCtx::Term>{term(1, "dog", ""), term(2, "bird", ""), term(3, "Cat", "")}
            << QList<qint64>{3, 2, 1};
        QTest::newRow("letter case ignored")
            << line("APPLE", "") << QList<TBCtx::Term>{term(1, "apple", "")} << QList<qint64>{1};
        // A hit in the translation alone is enough, even with an empty original line.
        QTest::newRow("translation found")
            << line("", "une pomme") << QList<TBCtx::Term>{term(1, "apple", "pomme")}
            << QList<qint64>{1};
        QTest::newRow("empty line translation")
            << line("nothing", "") << QList<TBCtx::Term>{term(1, "apple", "")}
            << QList<qint64>();
        QTest::newRow("whole word") << line("concatenate", "")
                                    << QList<TBCtx::Term>{term(1, "cat", "")} << QList<qint64>();
        QTest::newRow("Chinese inside a word")
            << line(QString::fromUtf8("小猫"), "")
            << QList<TBCtx::Term>{term(1, QString::fromUtf8("猫"), "")} << QList<qint64>{1};
        // An empty search text would match at any position, so empty originals, translations and
        // declensions have to be skipped.
        QTest::newRow("empty term texts never match")
            << line("x", "y") << QList<TBCtx::Term>{term(1, "", "", {""})} << QList<qint64>();
        QTest::newRow("lone surrogate in the line")
            << line("a cat " + kLoneSurrogate, "") << QList<TBCtx::Term>{term(1, "cat", "")}
            << QList<qint64>{1};
        QTest::newRow("lone surrogate in the line translation")
            << line("", "une pomme" + kLoneSurrogate)
            << QList<TBCtx::Term>{term(1, "apple", "pomme")} << QList<qint64>{1};
        // The first declension is broken and the second is fine. The bad one must not keep "mice"
        // from being found.
        QTest::newRow("lone surrogate in one declension")
            << line("two mice", "")
            << QList<TBCtx::Term>{term(1, "mouse", "", {"m" + kLoneSurrogate, "mice"})}
            << QList<qint64>{1};
    }

    void findsTheTermsOfTheCurrentLine()
    {
        QFETCH(SubCtx::SubtitleDialog, dialog);
        QFETCH(QList<TBCtx::Term>, terms);
        QFETCH(QList<qint64>, expected);
        AppWorker worker;
        QSignalSpy finished(&worker, &AppWorker::finishedCheckMatchedTerms);
        worker.doCheckCurrentMatchedTerms(dialog, terms);
        // The answer is sent once even when the list is empty, so the receiver can clear what it
        // showed for the line before.
        QCOMPARE(finished.count(), 1);
        QCOMPARE(ids(finished.first().first().value<QList<TBCtx::Term>>()), expected);
    }
};

// No widgets are used here, so a core application is enough. It still provides the event loop that
// the test with two requesters needs for its queued signals.
QTEST_GUILESS_MAIN(TestAppWorkerTerms)
#include "tst_appworker_terms.moc"
