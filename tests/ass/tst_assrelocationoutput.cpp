#include "formats/assrelocationoutput.h"
#include "formats/zvuparser.h"

#include <QtTest>

using Cache = QMap<int, AssLayoutCacheEntry>;

namespace {

Cache& cache()
{
    // Handed out by reference, so the tests can insert, move and clear the entries the parser
    // works with.
    return AssRelocationOutput::layoutCache();
}

SubCtx::SubtitleDialog rubyLine()
{
    SubCtx::SubtitleDialog line;
    line.start = 4000;
    line.end = 6000;
    line.hasRuby = true;
    line.ext.original = QStringLiteral("東京へ行く");
    line.ext.ruby.setItems({{1, {1, QStringLiteral("とうきょう"), {}}}});
    line.ext.originalPieces = {{QStringLiteral("\\fs40"), QStringLiteral("東京"),
                                {{QStringLiteral("東京"), 1, false}}}};
    // An ASS field with a value of its own, so the reader test can find it again and the writer
    // test can change it to 99.
    line.assFields.insert(QStringLiteral("MarginV"), 30);
    return line;
}

SubCtx::SubtitleDialog verticalLine()
{
    SubCtx::SubtitleDialog line;
    line.start = 7000;
    line.end = 9000;
    line.vertical = true;
    // Original, translation and an attribute are all set, so comparing ext after a round trip
    // covers more than one member.
    line.ext.original = QStringLiteral("縦書き");
    line.ext.translation = QStringLiteral("vertical");
    line.ext.vertAttr.insert(QStringLiteral("spacing"), QStringLiteral("2"));
    return line;
}

SubCtx::SubtitleDialog plainLine()
{
    // Neither ruby nor vertical, and no test gives it a layout of its own.
    SubCtx::SubtitleDialog line;
    line.end = 1000;
    line.ext.original = QStringLiteral("plain");
    return line;
}

AssLayoutCacheEntry layoutOf(const SubCtx::SubtitleDialog& line, const QString& text,
                             double parFactor = 1.333333333)
{
    // The entry copies the line's state beside the layout text. The writer later holds that copy
    // against the line to decide whether the text still belongs to it.
    AssLayoutCacheEntry entry;
    entry.hasRuby = line.hasRuby;
    entry.vertical = line.vertical;
    entry.parFactor = parFactor;
    entry.assFields = line.assFields;
    entry.ext = line.ext;
    entry.text = text;
    return entry;
}

// An ASS project: a ruby line and a plain one in the first part, a vertical line in the second.
// The lines carry the indices the project reader gives them, 1 to 3 over the whole file.
SubCtx::SubtitleData project(const QList<SubCtx::SubtitleDialog>& first,
                             const QList<SubCtx::SubtitleDialog>& second)
{
    SubCtx::SubtitleData document;
    document.format = 6;
    document.subType = 1;
    document.initDefaultAssHeader();
    document.languages.translationLanguage = 16;
    document.primaryPart.id = QStringLiteral("1");
    document.primaryPart.dialogs = first;
    SubCtx::SubtitlePart part;
    part.id = QStringLiteral("2");
    part.dialogs = second;
    document.parts << part;
    int index = 0;
    for (SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        line.index = ++index;
    for (SubCtx::SubtitleDialog& line : document.parts.first().dialogs)
        line.index = ++index;
    return document;
}

SubCtx::SubtitleData standardProject()
{
    // Built anew on each call, so a test can edit its copy without touching another's.
    return project({rubyLine(), plainLine()}, {verticalLine()});
}

QString writeProject(const SubCtx::SubtitleData& document)
{
    ZvuParser parser;
    QString text;
    parser.save(document, text, false, false, 0, false, false);
    return text;
}

SubCtx::SubtitleData readProject(const QString& text)
{
    ZvuParser parser;
    SubCtx::SubtitleData document;
    // QVERIFY leaves its function with a plain return, which does not compile in a function that
    // returns a value. Inside the lambda a failure is recorded and the document is still returned.
    [&] { QVERIFY(parser.parse(text, document)); }();
    return document;
}

// The two layout texts differ from each other and from the lines' own text, so finding one in a
// saved project shows that this very layout was written.
const QString kRubyLayout =
    QStringLiteral("Dialogue: 0,0:00:04.00,0:00:06.00,Default_ruby,,0,0,0,,{\\pos(640,600)}とうきょう");
const QString kVerticalLayout =
    QStringLiteral("Dialogue: 0,0:00:07.00,0:00:09.00,Default_vertical,,0,0,0,,{\\pos(1200,80)}縦");

// A project file that carries both layouts, read back with an empty cache.
QString projectWithLayouts()
{
    // Keys 1 and 3 are the indices that project() gives the ruby and the vertical line.
    cache().insert(1, layoutOf(rubyLine(), kRubyLayout));
    cache().insert(3, layoutOf(verticalLine(), kVerticalLayout));
    const QString text = writeProject(standardProject());
    // Cleared after the save, not before, since the writer takes the layouts from the cache. What
    // a test finds there later must have come from the text.
    cache().clear();
    return text;
}

} // namespace

class TestAssRelocationOutput : public QObject
{
    Q_OBJECT

private slots:
    void init();
    void cleanupTestCase();
    void projectReaderStoresLayouts();
    void projectWriterFindsMatchingLayouts_data();
    void projectWriterFindsMatchingLayouts();
    void layoutsOutliveSavesAndWriters();
    void laterProjectReplacesLayoutsByIndex();
};

void TestAssRelocationOutput::init()
{
    cache().clear();
}

void TestAssRelocationOutput::cleanupTestCase()
{
    cache().clear();
}

void TestAssRelocationOutput::projectReaderStoresLayouts()
{
    const QString text = projectWithLayouts();
    // The trailing space limits the count to opening tags with attributes. The plain line adds
    // none.
    QCOMPARE(text.count(QStringLiteral("<assCache ")), 2);
    const SubCtx::SubtitleData document = readProject(text);

    QCOMPARE(cache().keys(), QList<int>({1, 3}));
    const AssLayoutCacheEntry ruby = cache().value(1);
    QVERIFY(ruby.hasRuby && !ruby.vertical && !ruby.singleLanguage);
    // layoutOf put in 1.333333333, so the file keeps six significant digits of the factor.
    QCOMPARE(ruby.parFactor, 1.33333);
    QCOMPARE(ruby.text, kRubyLayout);
    // Compared with the line as the reader built it, so entry and line have to agree after the
    // same round trip.
    QCOMPARE(ruby.ext, document.primaryPart.dialogs.at(0).ext);
    QCOMPARE(ruby.assFields, document.primaryPart.dialogs.at(0).assFields);
    QCOMPARE(ruby.assFields.value(QStringLiteral("MarginV")).toInt(), 30);

    // Indices run over the whole file, so the second part's line is the third.
    const AssLayoutCacheEntry vertical = cache().value(3);
    QCOMPARE(document.parts.first().dialogs.first().index, 3);
    QVERIFY(vertical.vertical && !vertical.hasRuby);
    QCOMPARE(vertical.text, kVerticalLayout);
    QCOMPARE(vertical.ext, document.parts.first().dialogs.first().ext);
}

void TestAssRelocationOutput::projectWriterFindsMatchingLayouts_data()
{
    QTest::addColumn<int>("change");
    QTest::addColumn<bool>("written");

    QTest::newRow("unchanged line") << 0 << true;
    // The entry stores the ASS fields too, but a difference in them does not keep the layout from
    // being written.
    QTest::newRow("only its ASS fields changed") << 1 << true;
    QTest::newRow("text edited") << 2 << false;
    QTest::newRow("ruby item edited") << 3 << false;
    QTest::newRow("spelling finding added") << 4 << false;
    QTest::newRow("switched to vertical") << 5 << false;
    QTest::newRow("layout with no text") << 6 << false;
    QTest::newRow("layout of another index") << 7 << false;
}

void TestAssRelocationOutput::projectWriterFindsMatchingLayouts()
{
    QFETCH(int, change);
    QFETCH(bool, written);

    // Called for its effect on the cache, which now holds entries 1 and 3; the document it returns
    // is not needed.
    readProject(projectWithLayouts());
    SubCtx::SubtitleData document = standardProject();
    SubCtx::SubtitleDialog& line = document.primaryPart.dialogs[0];
    // Changes 1 to 5 alter the line and leave the cache alone, 6 and 7 alter the cache and leave
    // the line alone. Change 0 matches no case and serves as the control.
    switch (change) {
    case 1:
        line.assFields.insert(QStringLiteral("MarginV"), 99);
        break;
    case 2:
        line.ext.original += QStringLiteral("!");
        break;
    case 3:
        // The reading loses its last character, while the text it belongs to stays the same.
        line.ext.ruby.setItems({{1, {1, QStringLiteral("とうきょ"), {}}}});
        break;
    case 4:
        // The finding lies inside ext, so it breaks the match although the visible text is
        // unchanged.
        line.ext.originalSpelling = {{0, 2, 0, QStringLiteral("東京")}};
        break;
    case 5:
        line.vertical = true;
        break;
    case 6:
        cache()[1].text.clear();
        break;
    case 7:
        cache().insert(2, cache().take(1));
        break;
    }
    const QString text = writeProject(document);
    QCOMPARE(text.contains(kRubyLayout), written);
    // The other line's layout does not depend on this one.
    QVERIFY(text.contains(kVerticalLayout));
}

void TestAssRelocationOutput::layoutsOutliveSavesAndWriters()
{
    readProject(projectWithLayouts());
    const Cache before = cache();
    {
        // Writers come and go; the cache belongs to the process.
        AssRelocationOutput writer;
    }
    const QString first = writeProject(standardProject());
    const QString second = writeProject(standardProject());
    // A save must not use up or alter the entries, or the second text would lack something the
    // first has.
    QCOMPARE(second, first);
    QVERIFY(first.contains(kRubyLayout));
    QCOMPARE(cache().keys(), before.keys());
    QCOMPARE(cache().value(1).text, before.value(1).text);

    // A line that no longer matches only leaves its layout out; the entry stays for an undo.
    SubCtx::SubtitleData edited = standardProject();
    edited.primaryPart.dialogs[0].ext.original = QStringLiteral("edited");
    QVERIFY(!writeProject(edited).contains(kRubyLayout));
    QCOMPARE(cache().value(1).text, kRubyLayout);
    QVERIFY(writeProject(standardProject()).contains(kRubyLayout));
}

void TestAssRelocationOutput::laterProjectReplacesLayoutsByIndex()
{
    readProject(projectWithLayouts());

    // Another project whose first line is a ruby line with a layout of its own.
    SubCtx::SubtitleDialog other = rubyLine();
    other.ext.original = QStringLiteral("大阪へ行く");
    const QString otherLayout = QStringLiteral("Dialogue: 0,0:00:04.00,0:00:06.00,Default_ruby,,0,0,0,,おおさか");
    // A copy of the cache is kept because entry 1 is overwritten just to write the other project.
    // Putting it back means the replacement checked below comes from reading.
    const Cache first = cache();
    cache().insert(1, layoutOf(other, otherLayout, 1.0));
    const QString otherText = writeProject(project({other}, {}));
    cache() = first;

    readProject(otherText);
    QCOMPARE(cache().keys(), QList<int>({1, 3}));
    QCOMPARE(cache().value(1).text, otherLayout);
    // The first project's factor was read as 1.33333, so 1.0 shows that the whole entry was
    // replaced, not just its text.
    QCOMPARE(cache().value(1).parFactor, 1.0);
    // The first project's vertical line is shadowed, not lost: it still matches its own line.
    QCOMPARE(cache().value(3).text, kVerticalLayout);
    // Entry 1 now describes the other project's line, so the first project is saved without its
    // ruby layout.
    const QString rewritten = writeProject(standardProject());
    QVERIFY(!rewritten.contains(kRubyLayout));
    QVERIFY(rewritten.contains(kVerticalLayout));

    // A project without layouts leaves the cache as it is.
    readProject(writeProject(project({plainLine()}, {})));
    QCOMPARE(cache().keys(), QList<int>({1, 3}));
}

QTEST_GUILESS_MAIN(TestAssRelocationOutput)
#include "tst_assrelocationoutput.moc"
