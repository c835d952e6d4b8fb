// Term bases in memory and the factory of their file parsers.

#include "net/termbaseparserbase.h"

#include <QSet>
#include <QtTest>

class TestTermBase : public QObject {
    Q_OBJECT

private slots:
    // Runs after each test, even one that failed part way. The factory is process-wide, and the
    // one registered below captures a local list by reference, so it must not outlive its test.
    void cleanup() { TermBaseParserBase::setFactory({}); }

    void idsComeFromTheProcessCounters();
    void termsKeepTheirIdsAndChange();
    void typeOfFile_data();
    void typeOfFile();
    void withoutFactoryEveryParserRefuses();
    void aRegisteredFactoryMakesTheParsers();
};

// Compares ids relative to each other, not to fixed numbers, because the counters belong to the
// process and may already have advanced.
void TestTermBase::idsComeFromTheProcessCounters()
{
    const qint64 first = TBCtx::TermBase::nextLocalId();
    const qint64 second = TBCtx::TermBase::nextLocalId();
    QVERIFY(first >= TBCtx::TermBase::FirstLocalBaseId);
    QCOMPARE(second, first + 1);

    TBCtx::TermBase a;
    TBCtx::TermBase b;
    // A default-built term brings no id of its own, so addTerm draws one from the counter and
    // returns it.
    const qint64 inA = a.addTerm(TBCtx::Term());
    const qint64 inB = b.addTerm(TBCtx::Term());
    QVERIFY(inA >= TBCtx::TermBase::FirstLocalTermId);
    QVERIFY2(inB > inA, "the term counter is shared by every base");
}

// Follows one term with a preset id through add, update and removal. A preset id such as 42 is
// kept and returned unchanged by addTerm.
void TestTermBase::termsKeepTheirIdsAndChange()
{
    TBCtx::TermBase base;
    TBCtx::Term cloud;
    cloud.id = 42;
    cloud.originalText = QStringLiteral("harbour");
    QCOMPARE(base.addTerm(cloud), qint64(42));

    TBCtx::Term changed = cloud;
    changed.id = 7; // the id given to updateTerm wins
    changed.translateText = QStringLiteral("port");
    base.updateTerm(42, changed);
    TBCtx::Term read;
    QVERIFY(base.term(42, read));
    QCOMPARE(read.id, qint64(42));
    QCOMPARE(read.translateText, QStringLiteral("port"));
    // The 7 carried inside the changed term must not become a second key.
    QVERIFY(!base.term(7, read));

    // Updating an unknown id inserts nothing: the count stays at 1.
    base.updateTerm(99, changed);
    QCOMPARE(base.termCount(), 1);
    QVERIFY(base.removeTerm(42));
    // The second removal finds nothing and reports false.
    QVERIFY(!base.removeTerm(42));
    base.addTerm(TBCtx::Term());
    base.clearTerms();
    QVERIFY(base.terms().isEmpty());
}

void TestTermBase::typeOfFile_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("type");
    // The column is declared as int, and Qt Test expects the exact column type, hence the casts
    // from the enum.
    QTest::newRow("tbx") << "/a/b.tbx" << int(TermBaseParserBase::Tbx);
    QTest::newRow("upper case") << "/a/B.XLSX" << int(TermBaseParserBase::Xlsx);
    QTest::newRow("text") << "terms.txt" << int(TermBaseParserBase::Text);
    // The last suffix decides, so this is text although the name also contains .tbx.
    QTest::newRow("two suffixes") << "/a/b.tbx.txt" << int(TermBaseParserBase::Text);
    QTest::newRow("other") << "/a/b.csv" << int(TermBaseParserBase::Unknown);
    QTest::newRow("no suffix") << "/a/tbx" << int(TermBaseParserBase::Unknown);
}

void TestTermBase::typeOfFile()
{
    QFETCH(QString, path);
    QFETCH(int, type);
    QCOMPARE(TermBaseParserBase::typeOfFile(path), type);
}

// Without a factory, create still returns an object for the three known types. Its read and write
// report false, so callers get a failed call instead of a null pointer; Unknown alone yields null.
void TestTermBase::withoutFactoryEveryParserRefuses()
{
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("base.tbx"));
    for (int type : {int(TermBaseParserBase::Tbx), int(TermBaseParserBase::Xlsx),
                     int(TermBaseParserBase::Text)}) {
        std::unique_ptr<TermBaseParserBase> parser = TermBaseParserBase::create(type);
        QVERIFY(parser);
        TBCtx::TermBase base;
        QVERIFY(!parser->write(base, path));
        // A refused write must not leave even an empty file behind.
        QVERIFY(!QFile::exists(path));
        QVERIFY(!parser->read(path, base));
    }
    QVERIFY(!TermBaseParserBase::create(TermBaseParserBase::Unknown));
}

// Its read adds one term whose text is the type number, which shows in the base which parser was
// made.
class CountingParser : public TermBaseParserBase {
public:
    explicit CountingParser(int type) : type(type) {}
    bool read(const QString&, TBCtx::TermBase& base) override
    {
        TBCtx::Term term;
        term.originalText = QString::number(type);
        base.addTerm(term);
        return true;
    }
    bool write(const TBCtx::TermBase&, const QString&) override { return true; }
    void setColumnMapping(const ColumnMapping& mapping) override { columns = mapping; }
    int type;
    ColumnMapping columns;
};

void TestTermBase::aRegisteredFactoryMakesTheParsers()
{
    // Records the types the factory is asked for, in order.
    QList<int> asked;
    TermBaseParserBase::setFactory([&asked](int type) -> std::unique_ptr<TermBaseParserBase> {
        asked << type;
        if (type == TermBaseParserBase::Text)
            return nullptr; // a factory that knows no text parser leaves the refusing one
        return std::make_unique<CountingParser>(type);
    });
    TBCtx::TermBase base;
    QVERIFY(TermBaseParserBase::create(TermBaseParserBase::Xlsx)->read(QString(), base));
    // Xlsx has the value 1, which CountingParser wrote as the term's text.
    QCOMPARE(base.terms().first().originalText, QStringLiteral("1"));
    QVERIFY(!TermBaseParserBase::create(TermBaseParserBase::Text)->read(QString(), base));
    QVERIFY(!TermBaseParserBase::create(TermBaseParserBase::Unknown));
    // Xlsx and Text reached the factory; Unknown was turned away before it.
    QCOMPARE(asked, QList<int>({1, 2}));

    // An empty function unregisters the factory, and the refusing parser is back.
    TermBaseParserBase::setFactory({});
    QVERIFY(!TermBaseParserBase::create(TermBaseParserBase::Tbx)->read(QString(), base));
}

QTEST_GUILESS_MAIN(TestTermBase)
#include "tst_termbase.moc"
