/*
 * Checks that pronouncing dictionaries survive being written to JSON bytes and read back, and pins
 * which malformed input is refused. Reading takes two steps: dictionaryDocumentFromBytes parses
 * the bytes, then dictionariesFromJson builds the map and reports success through its bool
 * argument. The table-driven cases push hand-written input through both steps, while the writing
 * cases compare exact bytes. The last case covers how a new id is chosen and what counts as equal
 * entries.
 */
#include "document/pronouncingdictionaryjson.h"

#include <QDateTime>
#include <QtTest>

using namespace SubCtx;

namespace {

// The map key is given separately at insert. The tests keep it equal to the name, because the JSON
// stores only the name and the key is rebuilt from it.
PronouncingDictionary dictionary(const QString& name, qint64 id, const QList<PronouncingDictionary::Entry>& entries)
{
    PronouncingDictionary d;
    d.name = name;
    d.id = id;
    d.entries = entries;
    return d;
}

} // namespace

// Qt Test pairs slots by name: read_data() fills the table and read() then runs once per row, so a
// renamed slot must be renamed together with its partner.
class TestPronouncingDictionaryJson : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void writesStringsInKeyOrder();
    void read_data();
    void read();
    void bytes_data();
    void bytes();
    void newIdsDiffer();
};

void TestPronouncingDictionaryJson::roundTrip()
{
    PronouncingDictionaries dictionaries;
    // The id does not fit in 32 bits, "WHO" occurs twice with the same type, and one value holds a
    // non-ASCII letter. The list must come back with its order and duplicates intact.
    dictionaries.insert("b", dictionary("b", 1700000000001, {{5, "WHO", "W H O"}, {4, "tomato", "t<ə"}, {5, "WHO", "x"}}));
    dictionaries.insert("a", dictionary("a", 42, {}));
    bool ok = false;
    const PronouncingDictionaries back = dictionariesFromJson(dictionaryDocumentFromBytes(dictionaryFileBytes(dictionaries)), ok);
    QVERIFY(ok);
    QCOMPARE(back.keys(), (QStringList{"a", "b"}));
    QCOMPARE(back["b"].id, 1700000000001);
    QCOMPARE(back["b"].entries, dictionaries["b"].entries);
    QCOMPARE(back["a"].id, 42);
    QVERIFY(back["a"].entries.isEmpty());

    // An empty set is valid: it is written as an empty array and reads back with success, so an
    // empty result alone does not mean failure.
    bool emptyOk = false;
    QCOMPARE(dictionaryFileBytes({}), QByteArray(R"({"dicts":[]})"));
    QVERIFY(dictionariesFromJson(dictionariesToJson({}), emptyOk).isEmpty());
    QVERIFY(emptyOk);
}

void TestPronouncingDictionaryJson::writesStringsInKeyOrder()
{
    PronouncingDictionaries dictionaries;
    dictionaries.insert("n", dictionary("n", 7, {{9, "k", "v"}}));
    // Type and id are written as JSON strings, the members are in alphabetical order and there is
    // no whitespace.
    QCOMPARE(dictionaryFileBytes(dictionaries),
             QByteArray(R"({"dicts":[{"dict":[{"key":"k","type":"9","value":"v"}],"id":"7","name":"n"}]})"));
}

void TestPronouncingDictionaryJson::read_data()
{
    QTest::addColumn<QByteArray>("json");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QStringList>("names");
    QTest::addColumn<qint64>("firstId");
    QTest::addColumn<int>("firstType");

    // One bad dictionary fails the whole read: "a" is complete here, yet it is not returned
    // either.
    QTest::newRow("no name rejects all")
        << QByteArray(R"({"dicts":[{"id":"1","name":"a"},{"id":"2"}]})") << false << QStringList() << qint64(0) << 0;
    QTest::newRow("no id rejects all") << QByteArray(R"({"dicts":[{"name":"a"}]})") << false << QStringList()
                                       << qint64(0) << 0;
    QTest::newRow("entry without value")
        << QByteArray(R"({"dicts":[{"id":"1","name":"a","dict":[{"key":"k","type":"1"}]}]})") << false
        << QStringList() << qint64(0) << 0;
    // A JSON number where a string is expected is not an error; id 5 and type 3 both become 0.
    QTest::newRow("numbers read as zero")
        << QByteArray(R"({"dicts":[{"id":5,"name":"a","dict":[{"key":"k","type":3,"value":"v"}]}]})") << true
        << QStringList{"a"} << qint64(0) << 0;
    QTest::newRow("type outside the range kept")
        << QByteArray(R"({"dicts":[{"id":"9","name":"a","dict":[{"key":"k","type":"9","value":"v"}]}]})") << true
        << QStringList{"a"} << qint64(9) << 9;
    // The second "a" replaces the first completely, so both id and type come from it.
    QTest::newRow("later of two equal names wins")
        << QByteArray(R"({"dicts":[{"id":"1","name":"a","dict":[{"key":"k","type":"1","value":"v"}]},)"
                      R"({"id":"2","name":"a","dict":[{"key":"k","type":"2","value":"v"}]}]})")
        << true << QStringList{"a"} << qint64(2) << 2;
    // A firstType of -1 marks a row whose dictionary must have no entries.
    QTest::newRow("dict not an array gives no entries")
        << QByteArray(R"({"dicts":[{"id":"3","name":"a","dict":"x"}]})") << true << QStringList{"a"} << qint64(3)
        << -1;
    // A "dicts" member of the wrong kind reads as an empty set, whereas a missing one is a
    // failure.
    QTest::newRow("dicts not an array is empty") << QByteArray(R"({"dicts":{}})") << true << QStringList()
                                                 << qint64(0) << 0;
    QTest::newRow("no dicts member") << QByteArray(R"({"other":[]})") << false << QStringList() << qint64(0) << 0;
    QTest::newRow("top-level array") << QByteArray(R"([{"dicts":[]}])") << false << QStringList() << qint64(0) << 0;
    QTest::newRow("not JSON") << QByteArray("dicts: none") << false << QStringList() << qint64(0) << 0;
}

void TestPronouncingDictionaryJson::read()
{
    QFETCH(QByteArray, json);
    QFETCH(bool, ok);
    QFETCH(QStringList, names);
    QFETCH(qint64, firstId);
    QFETCH(int, firstType);

    // Starts as the opposite of the expected result, so the check passes only if the call really
    // sets it.
    bool readOk = !ok;
    const PronouncingDictionaries dictionaries = dictionariesFromJson(dictionaryDocumentFromBytes(json), readOk);
    QCOMPARE(readOk, ok);
    QCOMPARE(dictionaries.keys(), names);
    // first() needs a non-empty map; the id and type in such rows are fillers.
    if (names.isEmpty())
        return;
    QCOMPARE(dictionaries.first().id, firstId);
    if (firstType < 0)
        QVERIFY(dictionaries.first().entries.isEmpty());
    else
        QCOMPARE(dictionaries.first().entries.value(0).type, firstType);
}

void TestPronouncingDictionaryJson::bytes_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<bool>("parses");

    const QByteArray json = QString(R"({"dicts":[{"id":"1","name":"名前"}]})").toUtf8();
    QTest::newRow("plain UTF-8") << json << true;
    // A UTF-8 byte order mark before the JSON must be skipped, not treated as a parse error.
    QTest::newRow("leading BOM") << QByteArray("\xEF\xBB\xBF") + json << true;
    QTest::newRow("empty") << QByteArray() << false;
}

void TestPronouncingDictionaryJson::bytes()
{
    QFETCH(QByteArray, bytes);
    QFETCH(bool, parses);
    bool ok = false;
    const PronouncingDictionaries dictionaries = dictionariesFromJson(dictionaryDocumentFromBytes(bytes), ok);
    QCOMPARE(ok, parses);
    if (parses)
        QCOMPARE(dictionaries.keys(), QStringList{QStringLiteral("名前")});
}

void TestPronouncingDictionaryJson::newIdsDiffer()
{
    PronouncingDictionaries dictionaries;
    const qint64 first = newDictionaryId(dictionaries);
    // The clock is read again after the id was made, so the id may be slightly behind it; one
    // second of slack covers that.
    QVERIFY(first >= QDateTime::currentMSecsSinceEpoch() - 1000);
    dictionaries.insert("a", dictionary("a", first, {}));
    // Must hold even when both calls fall in the same millisecond.
    QVERIFY(newDictionaryId(dictionaries) > first);
    // This id lies about 1000 seconds ahead of the clock, so the next one has to be the highest
    // existing id plus 1, not the current time.
    dictionaries.insert("b", dictionary("b", first + 1000000, {}));
    QCOMPARE(newDictionaryId(dictionaries), first + 1000001);

    // Name and id are ignored; a different type alone makes the entries unequal.
    QVERIFY(sameEntries(dictionary("x", 1, {{5, "k", "v"}}), dictionary("y", 2, {{5, "k", "v"}})));
    QVERIFY(!sameEntries(dictionary("x", 1, {{5, "k", "v"}}), dictionary("x", 1, {{4, "k", "v"}})));
}

QTEST_GUILESS_MAIN(TestPronouncingDictionaryJson)
#include "tst_pronouncingdictionaryjson.moc"
