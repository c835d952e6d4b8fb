// Term bases in memory: the process-wide counters, the order of terms and independent copies.
// The counters are process-wide, so this is an executable of its own and its first slots make
// the run's first bases and terms.

#include "termbase/tbctx_termbase.h"

#include <QMetaType>
#include <QtTest>

// Qt Test runs the private slots in declaration order, and the two counter slots depend on it: ids
// such as 50000000 and 80000000 come out exactly while nothing earlier in the process has built a
// base or added a term without an id. The slots after them use ids they set themselves or read
// back, so they do not care what the counters hold. The edits slot runs once for each row of
// edits_data, with a fresh base each time.
class TestTermBaseRecords : public QObject {
    Q_OBJECT

private slots:
    void theRunsFirstBasesTakeTheBaseCounter();
    void aTermWithoutIdTakesTheTermCounterEachTime();
    void termDefaultsAndMetaTypes();
    void edits_data();
    void edits();
    void termOfAnAbsentIdLeavesTheGivenTermAlone();
    void copiesAreIndependent();
};

// Three default constructions take 50000000, 50000001 and 50000002, while the copy constructed in
// between takes no number. Another default-constructed base before the last counter check would
// shift the expected value.
void TestTermBaseRecords::theRunsFirstBasesTakeTheBaseCounter()
{
    { TBCtx::TermBase temporary; QCOMPARE(temporary.id, qint64(50000000)); }
    TBCtx::TermBase second;
    QCOMPARE(second.id, qint64(50000001));
    second.name = QStringLiteral("kept");

    const TBCtx::TermBase copied(second);
    QCOMPARE(copied.id, second.id);
    QCOMPARE(copied.name, QStringLiteral("kept"));
    // Built empty first so that it uses up a number. The assignment below then overwrites its id
    // with that of the source, and 50000002 is not handed out again, which is why the counter
    // stands at 50000003.
    TBCtx::TermBase assigned;
    QCOMPARE(assigned.id, qint64(50000002));
    assigned = second;
    QCOMPARE(assigned.id, second.id);
    QCOMPARE(TBCtx::TermBase::nextBaseId, qint64(50000003));
    QCOMPARE(assigned.lastModifyTime, qint64(0));
    QCOMPARE(assigned.originalLanguage, -1);
    QCOMPARE(assigned.translationLanguage, -1);
}

void TestTermBaseRecords::aTermWithoutIdTakesTheTermCounterEachTime()
{
    // This base takes a number from the base counter too, so the slot has to run after the one
    // that checks that counter.
    TBCtx::TermBase base;
    TBCtx::Term term;
    term.originalText = QStringLiteral("harbour");
    QCOMPARE(base.addTerm(term), qint64(80000000));
    QCOMPARE(base.addTerm(term), qint64(80000001));
    // The number goes to the stored entry and not back into the caller's term. Because the term
    // still has -1, the second addTerm with the same object makes a second entry instead of
    // replacing the first.
    QCOMPARE(term.id, qint64(-1));
    const QList<TBCtx::Term> stored = base.terms();
    QCOMPARE(stored.size(), 2);
    QCOMPARE(stored.at(0).id, qint64(80000000));
    QCOMPARE(stored.at(1).id, qint64(80000001));
    QCOMPARE(stored.at(1).originalText, QStringLiteral("harbour"));
}

void TestTermBaseRecords::termDefaultsAndMetaTypes()
{
    const TBCtx::Term term;
    QCOMPARE(term.id, qint64(-1));
    QCOMPARE(term.status, 2);
    QVERIFY(term.declension.isEmpty() && term.statusStr.isEmpty() && term.objection.isEmpty());
    // qMetaTypeId compiles only for a type the meta-type system accepts. The names are compared as
    // text, so a changed namespace or spelling shows up here.
    QCOMPARE(QMetaType::typeName(qMetaTypeId<TBCtx::Term>()), "TBCtx::Term");
    QCOMPARE(QMetaType::typeName(qMetaTypeId<QList<TBCtx::Term>>()), "QList<TBCtx::Term>");
}

// Operations, one a text: "add ID TEXT", "update ID TERM-ID TEXT", "remove ID"; each gives a
// result ("-" for update) compared in order.
void TestTermBaseRecords::edits_data()
{
    QTest::addColumn<QStringList>("operations");
    QTest::addColumn<QStringList>("results");
    QTest::addColumn<QStringList>("listed"); // "ID TEXT" in order

    QTest::newRow("a new base") << QStringList{} << QStringList{} << QStringList{};
    // The second add with id 1 drops "1 A" and appends "1 A2", so B comes first. The result is
    // still the id, 1, and no counter is used.
    QTest::newRow("a stored id replaces and moves last")
        << QStringList{"add 1 A", "add 2 B", "add 1 A2"} << QStringList{"1", "2", "1"}
        << QStringList{"2 B", "1 A2"};
    // The first number is the id looked up and the second the id inside the term. As 5 and 6
    // differ, the entry stays as it was, and is neither changed nor renamed to 6.
    QTest::newRow("update by a term of another id")
        << QStringList{"add 5 A", "update 5 6 X"} << QStringList{"5", "-"} << QStringList{"5 A"};
    // An update does not insert, so the base stays empty.
    QTest::newRow("update of an absent id")
        << QStringList{"update 5 5 X"} << QStringList{"-"} << QStringList{};
    // Unlike an add with a stored id, an update leaves the entry where it is, here ahead of B.
    QTest::newRow("update keeps the place")
        << QStringList{"add 5 A", "add 6 B", "update 5 5 A2"} << QStringList{"5", "6", "-"}
        << QStringList{"5 A2", "6 B"};
    // The result of a remove is the number of entries taken out, so an absent id gives 0.
    QTest::newRow("remove of an absent id") << QStringList{"add 1 A", "remove 9"}
                                            << QStringList{"1", "0"} << QStringList{"1 A"};
    QTest::newRow("remove twice") << QStringList{"add 3 A", "remove 3", "remove 3"}
                                  << QStringList{"3", "1", "0"} << QStringList{};
    QTest::newRow("A B C without B")
        << QStringList{"add 1 A", "add 2 B", "add 3 C", "remove 2"}
        << QStringList{"1", "2", "3", "1"} << QStringList{"1 A", "3 C"};
    QTest::newRow("removed and added again goes last")
        << QStringList{"add 1 A", "add 2 B", "remove 1", "add 1 A"}
        << QStringList{"1", "2", "1", "1"} << QStringList{"2 B", "1 A"};
}

void TestTermBaseRecords::edits()
{
    QFETCH(QStringList, operations);
    QFETCH(QStringList, results);
    QFETCH(QStringList, listed);
    TBCtx::TermBase base;
    QStringList got;
    for (const QString& operation : operations) {
        // The split is on single spaces without quoting, so TEXT has to be one word. A first word
        // other than add or update is run as a remove.
        const QStringList words = operation.split(QLatin1Char(' '));
        TBCtx::Term term;
        if (words.at(0) == QLatin1String("add")) {
            term.id = words.at(1).toLongLong();
            term.originalText = words.at(2);
            got << QString::number(base.addTerm(term));
        } else if (words.at(0) == QLatin1String("update")) {
            term.id = words.at(2).toLongLong();
            term.originalText = words.at(3);
            base.updateTerm(words.at(1).toLongLong(), term);
            got << QStringLiteral("-");
        } else {
            got << QString::number(base.removeTerm(words.at(1).toLongLong()));
        }
    }
    QCOMPARE(got, results);
    QStringList terms;
    for (const TBCtx::Term& term : base.terms())
        terms << QStringLiteral("%1 %2").arg(term.id).arg(term.originalText);
    QCOMPARE(terms, listed);
    QCOMPARE(base.termCount(), listed.size());
}

void TestTermBaseRecords::termOfAnAbsentIdLeavesTheGivenTermAlone()
{
    TBCtx::TermBase base;
    TBCtx::Term stored;
    stored.id = 4;
    stored.translateText = QStringLiteral("port");
    base.addTerm(stored);
    TBCtx::Term out;
    out.originalText = QStringLiteral("untouched");
    // A miss returns false and writes nothing to the output. The same object is passed again
    // below, where a hit fills it.
    QVERIFY(!base.term(5, out));
    QCOMPARE(out.originalText, QStringLiteral("untouched"));
    QCOMPARE(out.id, qint64(-1));
    QVERIFY(base.term(4, out));
    QCOMPARE(out.translateText, QStringLiteral("port"));
}

void TestTermBaseRecords::copiesAreIndependent()
{
    TBCtx::TermBase source;
    for (const char* text : {"A", "B"}) {
        TBCtx::Term term;
        term.originalText = QString::fromLatin1(text);
        source.addTerm(term);
    }
    // Read back rather than written as a number, because earlier slots have already moved the term
    // counter.
    const qint64 idOfA = source.terms().first().id;
    auto texts = [](const TBCtx::TermBase& base) {
        QStringList list;
        for (const TBCtx::Term& term : base.terms())
            list << term.originalText;
        return list;
    };

    TBCtx::TermBase assigned;
    assigned = source;
    TBCtx::Term d;
    d.originalText = QStringLiteral("D");
    assigned.addTerm(d);
    // Replacing in the copy moves the copy's own entry; the source keeps its order.
    TBCtx::Term a;
    // Fetching A brings its id along, so the addTerm that follows replaces the entry: A B D
    // becomes B D A. A term without an id would have been added as a fourth.
    assigned.term(idOfA, a);
    assigned.addTerm(a);
    QCOMPARE(texts(assigned), QStringList({"B", "D", "A"}));
    QCOMPARE(texts(source), QStringList({"A", "B"}));

    TBCtx::TermBase constructed(source);
    QCOMPARE(constructed.removeTerm(idOfA), 1);
    QCOMPARE(texts(constructed), QStringList{"B"});
    QCOMPARE(texts(source), QStringList({"A", "B"}));
    // The other direction: emptying the source must not reach the copy made from it.
    source.clearTerms();
    QCOMPARE(texts(constructed), QStringList{"B"});
}

// Runs on a QCoreApplication, so this executable needs no display.
QTEST_GUILESS_MAIN(TestTermBaseRecords)
#include "tst_termbaserecords.moc"
