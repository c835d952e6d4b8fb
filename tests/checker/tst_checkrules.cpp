/*
 * Tests the checking rules without any window. CheckSettings holds a switch, a number and a text
 * list for each rule id; a CheckRules object built from it answers for one row with reports(), or
 * runs one rule over lists of rows with collect(), which gets its rows through a callback. Further
 * tests turn settings into template JSON and back, with damaged input too. The language pair in
 * GlobalSettings influences some rules and is shared by all tests, so it is reset around each of
 * them.
 */
#include "core/globalsettings.h"
#include "formats/checkrules.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QtTest>

namespace {

using SubCtx::SubtitleDialog;

// The translation comes before the original. Table rows that concern the original therefore pass
// {} first.
SubtitleDialog line(int start, int end, const QString& translation = {},
                    const QString& original = {})
{
    SubtitleDialog d;
    d.start = start;
    d.end = end;
    d.ext.translation = translation;
    d.ext.original = original;
    return d;
}

// Changes the global pair directly; rules read it when they test a row, so existing CheckRules
// objects are affected at once.
void setPair(int original, int translation)
{
    TranslationProperty& pair = GlobalSettings::instance()->translationProperty;
    pair.originalLanguage = original;
    pair.translationLanguage = translation;
}

QString u(const char* utf8)
{
    return QString::fromUtf8(utf8);
}

} // namespace

class TestCheckRules : public QObject {
    Q_OBJECT
private slots:
    // Tests may change the pair or fail halfway, so it is set both before and after each one.
    void init() { setPair(0, 16); }
    void cleanup() { setPair(0, 16); }

    void ruleReports_data();
    void ruleReports();
    void catalogueShape();
    void runOfExactly_data();
    void runOfExactly();
    void listTests();
    void emptyEntryMatchesEveryText();
    void upperCase_data();
    void upperCase();
    void jsonArrayKeepsTheOrder();
    void neighboursFollowTheRowList();
    void partsAreCheckedApart();
    void rowsMissingFromThePartAreSkipped();
    void templateHoldsEveryRule();
    void singleMemberTemplateChangesOneRule();
    void templateNumbersClampAndDefault();
    void badTemplatesChangeNothing();
    void patternFollowsParameterChanges();
    void awkwardLinesGetAnAnswer();
};

void TestCheckRules::ruleReports_data()
{
    QTest::addColumn<int>("id");
    QTest::addColumn<SubtitleDialog>("row");
    QTest::addColumn<SubtitleDialog>("other");
    QTest::addColumn<int>("value"); // -1: the rule's default
    QTest::addColumn<QStringList>("contents");
    QTest::addColumn<int>("originalLanguage");
    QTest::addColumn<bool>("reported");

    // An empty neighbour, passed where a row needs the later arguments but no second line.
    const SubtitleDialog none;
    // Puts the expected answer ahead of the optional arguments, so that simple rows stay short.
    // The id goes in front of the tag, because tags such as "zero duration" occur for several
    // rules and the data row names should differ.
    auto row = [&](const char* tag, int id, const SubtitleDialog& r, bool reported,
                   int value = -1, const SubtitleDialog& other = {}, QStringList contents = {},
                   int originalLanguage = 0) {
        QTest::newRow(qPrintable(QStringLiteral("%1 %2").arg(id).arg(QLatin1String(tag))))
            << id << r << other << value << contents << originalLanguage << reported;
    };

    // Rule 0 needs start greater than end. Equal times belong to rule 2, so the two never report
    // the same row.
    row("start after end", 0, line(2000, 1000), true);
    row("zero duration", 0, line(1000, 1000), false);
    // `other` is the previous row here: a start of 1500 lies before its end of 2000, while a start
    // of exactly 2000 only touches it.
    row("overlaps previous", 1, line(1500, 3000), true, -1, line(0, 2000));
    row("touches previous", 1, line(2000, 3000), false, -1, line(0, 2000));
    row("start equals end", 2, line(1000, 1000), true);
    row("1 ms", 2, line(1000, 1001), false);
    // The limit itself is allowed: 5001 is above the default 5000, 5000 is not.
    row("5001 ms", 3, line(0, 5001), true);
    row("5000 ms", 3, line(0, 5000), false);
    row("zero duration", 3, line(7, 7), false);
    row("499 ms", 4, line(0, 499), true);
    // A zero duration is also reported as too short, in addition to rule 2.
    row("zero duration", 4, line(7, 7), true);
    row("500 ms", 4, line(0, 500), false);
    // The gap is the next row's start minus this row's end: 1099 - 1000 = 99 is below 100, and
    // 1100 - 1000 = 100 is enough.
    row("gap 99", 5, line(0, 1000), true, -1, line(1099, 2000));
    row("gap 100", 5, line(0, 1000), false, -1, line(1100, 2000));
    // Small overlaps count as too little spacing: 1 - 1000 = -999 is reported, but at -1000 the
    // rule already stays quiet.
    row("gap -999", 5, line(0, 1000), true, -1, line(1, 2000));
    row("gap -1000", 5, line(0, 1000), false, -1, line(0, 2000));
    // The true gap is about -4.29 billion and must not be reported. Computed in 32 bits, INT_MIN -
    // INT_MAX would wrap round to 1, which looks like a gap below 100.
    row("times near int limits", 5, line(INT_MIN, INT_MAX), false, -1, line(INT_MIN, INT_MAX));
    // Lines of both texts are added up: 1 + 2 = 3 is above the default limit of 2.
    row("one plus two lines", 6, line(0, 1, "a", "b\nc"), true);
    row("both empty", 6, line(0, 1), false, 1);
    row("three lines", 7, line(0, 1, "a\nb\nc"), true);
    row("two lines", 7, line(0, 1, "a\nb"), false);
    row("three lines", 8, line(0, 1, {}, "a\nb\nc"), true);
    row("two lines", 8, line(0, 1, {}, "a\nb"), false);
    // The text has four characters but counts as more than 2 and not more than 3, so Latin letters
    // weigh less than Chinese ones here.
    row("chinese counting over", 9, line(0, 1, u("你好ab")), true, 2);
    row("chinese counting at", 9, line(0, 1, u("你好ab")), false, 3);
    // The five characters of "{\i1}" must not count; only the two Chinese ones do, which is not
    // over 2.
    row("override blocks left out", 9, line(0, 1, u("{\\i1}你好")), false, 2);
    // In this count each letter is a full character: "abcde" is 5, over 4 but not over 5.
    row("english over", 10, line(0, 1, {}, "abcde"), true, 4);
    row("english at", 10, line(0, 1, {}, "abcde"), false, 5);
    // Rules 11 and 12 need two things at once: more than one line and a short text. The same two
    // characters on one line are fine.
    row("short two lines", 11, line(0, 1, u("你\n好")), true);
    row("short one line", 11, line(0, 1, u("你好")), false);
    row("short two lines", 12, line(0, 1, {}, "ab\ncd"), true);
    row("long enough", 12, line(0, 1, {}, "ab\ncd"), false, 4);
    // Each line is measured by itself, so the empty line in the middle is too short even though
    // its neighbours are not.
    row("empty middle line", 13, line(0, 1, u("你好\n\n你好")), true);
    // An empty text counts as one empty line and is reported.
    row("empty text", 13, line(0, 1), true);
    row("every line long enough", 13, line(0, 1, u("你好\n你好")), false, 2);
    // Only the longest line decides: the second has 3 characters, over 2 but not over 3.
    row("longest over", 14, line(0, 1, u("你好\n你好你")), true, 2);
    row("longest at", 14, line(0, 1, u("你好\n你好你")), false, 3);
    row("empty last line", 15, line(0, 1, {}, "ab\n"), true);
    row("long enough", 15, line(0, 1, {}, "abc"), false, 3);
    row("longest over", 16, line(0, 1, {}, "abcd\nab"), true, 3);
    row("longest at", 16, line(0, 1, {}, "abcd\nab"), false, 4);
    // Five characters in 2 seconds are too slow for a limit of 3, but not for a limit of 2.
    row("speed 2 under 3", 17, line(0, 2000, u("你好你好你")), true, 3);
    row("speed 2 at 2", 17, line(0, 2000, u("你好你好你")), false, 2);
    // Without a positive duration there is no speed, so neither the "too slow" nor the "too fast"
    // rules report such a row, whatever the limit. This also keeps the division by zero out.
    row("zero duration", 17, line(5, 5, u("你好你好你")), false, 3);
    row("speed 5 over 4", 18, line(0, 1000, u("你好你好你")), true, 4);
    row("speed 5 at 5", 18, line(0, 1000, u("你好你好你")), false, 5);
    row("zero duration", 18, line(5, 5, u("你好你好你")), false, 1);
    row("speed 2 under 3", 19, line(0, 2000, {}, "abcde"), true, 3);
    row("speed 2 at 2", 19, line(0, 2000, {}, "abcde"), false, 2);
    row("negative duration", 19, line(9, 5, {}, "abcde"), false, 3);
    row("speed 5 over 4", 20, line(0, 1000, {}, "abcde"), true, 4);
    row("speed 5 at 5", 20, line(0, 1000, {}, "abcde"), false, 5);
    // The languages come from the global pair. The row is reported when each text looks like the
    // language of the other side.
    row("texts swapped", 21, line(0, 1, "How are you today", u("今天你好吗")), true);
    row("texts in place", 21, line(0, 1, u("今天你好吗"), "How are you today"), false);
    // From here on the rules come in pairs: the even id looks at the translation and the odd id
    // after it at the original.
    row("leading space", 22, line(0, 1, u(" 你好")), true);
    row("inner space", 22, line(0, 1, u("你 好")), false);
    row("trailing space", 23, line(0, 1, {}, "hello "), true);
    row("no edge space", 23, line(0, 1, {}, "hello"), false);
    row("two spaces between dashes", 24, line(0, 1, "-Hi  -Hello"), true);
    row("one space between dashes", 24, line(0, 1, "-Hi -Hello"), false);
    row("two spaces between dashes", 25, line(0, 1, {}, "-Hi  -Hello"), true);
    row("one space between dashes", 25, line(0, 1, {}, "-Hi -Hello"), false);
    row("two spaces", 26, line(0, 1, "a  b"), true);
    row("one space", 26, line(0, 1, "a b"), false);
    // The line feed counts as white space, so together with the space after it there are two in a
    // row.
    row("line feed and space", 27, line(0, 1, {}, "a\n b"), true);
    row("one space", 27, line(0, 1, {}, "a b"), false);
    row("word twice", 28, line(0, 1, "the the end"), true);
    // The repeated word must be a whole word; "the" at the start of "then" is no repetition.
    row("word then longer word", 28, line(0, 1, "the then"), false);
    row("word twice", 29, line(0, 1, {}, "go go"), true);
    row("word then longer word", 29, line(0, 1, {}, "go good"), false);
    // The value is the longest run still allowed: with 1, two equal characters in a row are
    // reported.
    row("doubled han", 30, line(0, 1, u("好好")), true, 1);
    row("single han", 30, line(0, 1, u("你好")), false, 1);
    // What counts as a repeated character depends on the language. With original language 0 even
    // "aaaa" is fine; with 8, three katakana exceed a limit of 2, while three Han characters are
    // not reported.
    row("english never", 31, line(0, 1, {}, "aaaa"), false, 1);
    row("katakana thrice", 31, line(0, 1, {}, u("カカカ")), true, 2, none, {}, 8);
    row("han in japanese", 31, line(0, 1, {}, u("漢漢漢")), false, 2, none, {}, 8);
    row("two leading capitals", 32, line(0, 1, "HEllo"), true);
    row("one leading capital", 32, line(0, 1, "Hello"), false);
    row("two leading capitals", 33, line(0, 1, {}, "OK then"), true);
    row("capitals not leading", 33, line(0, 1, {}, "x OK"), false);
    row("empty", 34, line(0, 1), true);
    // Texts that show nothing count as empty, and so do the placeholder words below. Those must
    // match in full: one space after the placeholder word is enough to make it ordinary text.
    row("override blocks only", 34, line(0, 1, "{\\i1}{\\b1}"), true);
    row("placeholder word", 34, line(0, 1, u("字幕")), true);
    row("timeline word with digits", 34, line(0, 1, u("时间轴12")), true);
    row("placeholder and space", 34, line(0, 1, u("字幕 ")), false);
    // The translation "x" does not help; only the original is looked at.
    row("empty", 35, line(0, 1, "x"), true);
    row("text", 35, line(0, 1, {}, "x"), false);
    row("capitals and digits", 36, line(0, 1, "ABC 123"), true);
    row("one small letter", 36, line(0, 1, "ABC d"), false);
    // Without a single ASCII letter there is nothing in capitals, so digits alone are not
    // reported.
    row("digits only", 36, line(0, 1, "123"), false);
    row("capitals and han", 37, line(0, 1, {}, u("ABC你")), true);
    row("mixed case", 37, line(0, 1, {}, "AbC"), false);
    row("chinese comma", 38, line(0, 1, u("你好，")), true);
    row("no punctuation", 38, line(0, 1, u("你好")), false);
    row("chinese full stop", 39, line(0, 1, {}, u("好。")), true);
    row("latin comma", 39, line(0, 1, {}, "a,"), false);
    row("latin comma", 40, line(0, 1, "hi,"), true);
    // Override blocks are removed before the search. The backslash inside one is ignored here,
    // while the bare backslash in the next row is reported.
    row("only inside override block", 40, line(0, 1, u("{\\i1}你好")), false);
    row("backslash", 41, line(0, 1, {}, "a\\b"), true);
    row("chinese comma", 41, line(0, 1, {}, u("a，")), false);
    // The count must match exactly: with the default of 2, a run of three is not reported.
    row("two ideographic spaces", 42, line(0, 1, u("a\u3000\u3000b")), true);
    row("three ideographic spaces", 42, line(0, 1, u("a\u3000\u3000\u3000b")), false);
    row("one ideographic space", 43, line(0, 1, {}, u("\u3000b")), true, 1);
    row("two ideographic spaces", 43, line(0, 1, {}, u("\u3000\u3000")), false, 1);
    row("two spaces", 44, line(0, 1, "a  b"), true);
    row("three spaces", 44, line(0, 1, "a   b"), false);
    row("two spaces at end", 45, line(0, 1, {}, "a  "), true);
    row("three spaces", 45, line(0, 1, {}, "a   b"), false);
    // Two entries, with the match in the second or the first, so that every entry has to be tried.
    const QStringList foo{QStringLiteral("bar"), QStringLiteral("foo")};
    row("contains", 46, line(0, 1, "xfoox"), true, -1, none, foo);
    row("case differs", 46, line(0, 1, "xFOOx"), false, -1, none, foo);
    // An empty entry is found in each text, while an empty list finds nothing.
    row("empty entry", 46, line(0, 1, "x"), true, -1, none, {QString()});
    row("empty list", 46, line(0, 1, "foo"), false);
    row("contains", 47, line(0, 1, {}, "foo"), true, -1, none, foo);
    row("does not contain", 47, line(0, 1, {}, "fo"), false, -1, none, foo);
    row("starts with", 48, line(0, 1, "foox"), true, -1, none, foo);
    row("only contains", 48, line(0, 1, "xfoo"), false, -1, none, foo);
    // The block is stripped first, so the visible text starts with "bar" although the stored text
    // does not.
    row("starts after override block", 49, line(0, 1, {}, "{\\i1}bar"), true, -1, none, foo);
    row("only contains", 49, line(0, 1, {}, "xbarx"), false, -1, none, foo);
    row("ends with", 50, line(0, 1, "xfoo"), true, -1, none, foo);
    row("only starts with", 50, line(0, 1, "foox"), false, -1, none, foo);
    row("ends with", 51, line(0, 1, {}, "xbar"), true, -1, none, foo);
    row("only starts with", 51, line(0, 1, {}, "barx"), false, -1, none, foo);
}

void TestCheckRules::ruleReports()
{
    QFETCH(int, id);
    QFETCH(SubtitleDialog, row);
    QFETCH(SubtitleDialog, other);
    QFETCH(int, value);
    QFETCH(QStringList, contents);
    QFETCH(int, originalLanguage);
    QFETCH(bool, reported);

    // Must be set before reports() runs, since the rule looks the pair up at that moment.
    setPair(originalLanguage, 16);
    CheckSettings settings = CheckRules::defaultSettings();
    if (value >= 0)
        settings.values[id] = value;
    // Set for whichever rule is tested; for the rows without a list it just writes an empty one.
    settings.contents[id] = contents;
    const CheckRules rules(settings);
    QCOMPARE(rules.reports(id, row, other), reported);
}

void TestCheckRules::catalogueShape()
{
    const auto& rules = CheckRules::rules();
    QCOMPARE(rules.size(), CheckRules::RuleCount);
    // Settings are indexed by rule id and the catalogue by position, so both must be the same
    // number. A rule inserted in the middle would shift the meaning of every later index.
    for (int i = 0; i < rules.size(); ++i)
        QCOMPARE(rules.at(i).id, i);
    // Names and texts are pinned exactly as written, odd spelling and double space included.
    QCOMPARE(QLatin1String(rules.at(12).name), QLatin1String("OriginalLessButnHasMultilines"));
    QCOMPARE(QLatin1String(rules.at(16).name), QLatin1String("OriginalLongestLineExceed"));
    QCOMPARE(QLatin1String(rules.at(23).text),
             QLatin1String("Original  has extra spaces at the beginning/end of a sentence"));
    QCOMPARE(rules.at(5).color, QColor("#81d3f8"));
    // The kind decides which neighbour a rule is compared with: the overlap rule needs the row
    // before, the spacing rule the row after.
    QCOMPARE(rules.at(1).kind, CheckRules::WithPrevious);
    QCOMPARE(rules.at(5).kind, CheckRules::WithNext);
    const CheckSettings defaults = CheckRules::defaultSettings();
    QCOMPARE(defaults.values.at(3), 5000);
    QCOMPARE(defaults.values.at(4), 500);
    QCOMPARE(defaults.values.at(5), 100);
    QCOMPARE(defaults.values.at(16), 90);
    QCOMPARE(defaults.values.at(30), 1);
    QCOMPARE(defaults.values.at(45), 2);
    // A fresh configuration checks nothing until rules are switched on.
    QVERIFY(!defaults.enabled.contains(true));
}

void TestCheckRules::runOfExactly_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::addColumn<int>("n");
    QTest::addColumn<bool>("found");
    QTest::newRow("whole text") << "aa" << "a" << 2 << true;
    // "aaa" does contain "aa", but the run must be exactly n long, with a different character or
    // the text's edge on both sides.
    QTest::newRow("longer run") << "aaa" << "a" << 2 << false;
    // A run that is too long must not end the search, as an exact one may follow.
    QTest::newRow("second run exact") << "aaa b aa" << "a" << 2 << true;
    // The character is taken literally; as an unescaped pattern, "." would match any character.
    QTest::newRow("pattern character escaped") << "x..y" << "." << 2 << true;
    QTest::newRow("escaped, longer run") << "x...y" << "." << 2 << false;
    QTest::newRow("empty text") << "" << " " << 1 << false;
    QTest::newRow("two spaces between letters") << "a  b" << " " << 2 << true;
    QTest::newRow("three spaces between letters") << "a   b" << " " << 2 << false;
    QTest::newRow("two spaces at the start") << "  a" << " " << 2 << true;
    QTest::newRow("two ideographic spaces") << u("好\u3000\u3000的") << u("\u3000") << 2 << true;
}

void TestCheckRules::runOfExactly()
{
    QFETCH(QString, text);
    QFETCH(QString, character);
    QFETCH(int, n);
    QFETCH(bool, found);
    QCOMPARE(containsRunOf(text, character.at(0), n), found);
}

void TestCheckRules::listTests()
{
    const QStringList list{QStringLiteral("ab"), QStringLiteral("cd")};
    QVERIFY(containsAny(QStringLiteral("xcdx"), list));
    QVERIFY(!containsAny(QStringLiteral("xCDx"), list));
    QVERIFY(startsWithAny(QStringLiteral("cdx"), list));
    QVERIFY(!startsWithAny(QStringLiteral("xcd"), list));
    QVERIFY(endsWithAny(QStringLiteral("xab"), list));
    QVERIFY(!endsWithAny(QStringLiteral("abx"), list));
    // With an empty list nothing matches, not even an empty text. An empty entry in the list
    // behaves the other way round, as the next test shows.
    QVERIFY(!containsAny(QStringLiteral("ab"), {}));
    QVERIFY(!startsWithAny(QString(), {}));
    QVERIFY(!endsWithAny(QString(), {}));
    // Only the ASCII letter A decides. In the next line there is no ASCII letter at all, so the
    // answer is no.
    QVERIFY(isAllUpperCase(u("É A")));
    QVERIFY(!isAllUpperCase(u("ÉÀ")));
}

// Every string contains, starts with and ends with the empty string. One blank entry in a custom
// list therefore makes its rule report each row.
void TestCheckRules::emptyEntryMatchesEveryText()
{
    const QStringList list{QStringLiteral("zz"), QString()};
    for (const QString& text : {QString(), QStringLiteral("abc")}) {
        QVERIFY(containsAny(text, list));
        QVERIFY(startsWithAny(text, list));
        QVERIFY(endsWithAny(text, list));
    }
}

void TestCheckRules::upperCase_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("upper");
    // Letters outside ASCII are skipped in both directions: they neither make a text upper case
    // nor, as with the small é below, prevent it.
    QTest::newRow("accented capital ignored") << u("ÀBC") << true;
    QTest::newRow("one lowercase letter") << "Abc" << false;
    QTest::newRow("no ASCII letter") << u("ÀÉ 12") << false;
    QTest::newRow("non-ASCII lowercase ignored") << u("éAB") << true;
    QTest::newRow("empty") << "" << false;
}

void TestCheckRules::upperCase()
{
    QFETCH(QString, text);
    QFETCH(bool, upper);
    QCOMPARE(isAllUpperCase(text), upper);
}

void TestCheckRules::jsonArrayKeepsTheOrder()
{
    // The doubled "b" and the empty entry must survive; the array is a plain copy of the list and
    // not a set.
    const QStringList list{QStringLiteral("b"), QStringLiteral("a"), QString(),
                           QStringLiteral("b")};
    const QJsonArray array = stringListToJsonArray(list);
    QCOMPARE(array.size(), 4);
    for (int i = 0; i < list.size(); ++i)
        QCOMPARE(array.at(i).toString(), list.at(i));
}

void TestCheckRules::neighboursFollowTheRowList()
{
    // Rows 1, 3 and 4 are out of range: each row in range is compared with the one before it
    // in the list, never with the rows between.
    const QList<SubtitleDialog> lines{line(0, 5000),    line(0, 100000), line(4000, 6000),
                                      line(0, 100000), line(0, 100000), line(5500, 7000)};
    // Returns false for a row that does not exist, in which case `out` stays untouched. The part
    // number is ignored because there is only one part.
    const CheckLineSource source = [&](int, int row, SubtitleDialog& out) {
        if (row < 0 || row >= lines.size())
            return false;
        out = lines.at(row);
        return true;
    };
    CheckSettings settings = CheckRules::defaultSettings();
    const CheckRules rules(settings);
    // Row 2 starts at 4000, before row 0 ends at 5000, and row 5 starts at 5500, before row 2 ends
    // at 6000. Row 0 has no row before it and is not tested.
    const CheckHits overlaps = rules.collect(1, {{0, 2, 5}}, source);
    QCOMPARE(overlaps.size(), 1);
    QCOMPARE(overlaps.at(0).size(), 2);
    QCOMPARE(overlaps.at(0).at(0).first, 2);
    QCOMPARE(overlaps.at(0).at(1).first, 5);
    QCOMPARE(overlaps.at(0).at(1).second, lines.at(5));

    // From row 2 to row 5 the gap is 5500 - 6000 = -500, which is reported. From row 0 to row 2 it
    // is 4000 - 5000 = -1000, just outside the range. Measured against row 3, row 2 would have a
    // gap of -6000 and be missed.
    const CheckHits spacing = rules.collect(5, {{0, 2, 5}}, source);
    QCOMPARE(spacing.at(0).size(), 1);
    QCOMPARE(spacing.at(0).at(0).first, 2); // 5 is last: never reported

    // A single row has no neighbour, so rules that need one find nothing.
    for (const int id : {1, 5})
        QVERIFY(rules.collect(id, {{3}}, source).at(0).isEmpty());
    // A part without rows still gets its own, empty, entry in the result; at(0) relies on that.
    QVERIFY(rules.collect(0, {{}}, source).at(0).isEmpty());
}

void TestCheckRules::partsAreCheckedApart()
{
    // Part 1 starts before part 0 ends: no comparison crosses parts; rows follow table order.
    const QList<QList<SubtitleDialog>> parts{{line(0, 1000), line(500, 2000)},
                                             {line(100, 200), line(3000, 4000), line(50, 60)}};
    const CheckLineSource source = [&](int part, int row, SubtitleDialog& out) {
        if (row < 0 || row >= parts.at(part).size())
            return false;
        out = parts.at(part).at(row);
        return true;
    };
    const CheckRules rules(CheckRules::defaultSettings());
    // In part 0, row 1 starts at 500, before 1000. In part 1, row 2 starts at 50, before row 1
    // ends at 4000. Row 0 of part 1 starts at 100, before part 0 ends at 2000, but is not reported
    // because each part begins without a previous row.
    const CheckHits hits = rules.collect(1, {{0, 1}, {0, 1, 2}}, source);
    QCOMPARE(hits.size(), 2);
    QCOMPARE(hits.at(0).size(), 1);
    QCOMPARE(hits.at(0).at(0).first, 1);
    QCOMPARE(hits.at(1).size(), 1);
    QCOMPARE(hits.at(1).at(0).first, 2);
}

void TestCheckRules::rowsMissingFromThePartAreSkipped()
{
    const QList<SubtitleDialog> lines{line(0, 1000), line(500, 2000)};
    const CheckLineSource source = [&](int, int row, SubtitleDialog& out) {
        if (row < 0 || row >= lines.size())
            return false;
        out = lines.at(row);
        return true;
    };
    const CheckRules rules(CheckRules::defaultSettings());
    // Rows 2 and 7 were removed after the range was chosen.
    const CheckHits zero = rules.collect(2, {{0, 1, 2, 7}}, source);
    QVERIFY(zero.at(0).isEmpty());
    // Row 7 is missing and drops out as a neighbour too: row 1 is compared with row 0 and overlaps
    // it, 500 against 1000.
    const CheckHits overlaps = rules.collect(1, {{0, 7, 1}}, source);
    QCOMPARE(overlaps.at(0).size(), 1);
    QCOMPARE(overlaps.at(0).at(0).first, 1);
}

void TestCheckRules::templateHoldsEveryRule()
{
    CheckSettings settings = CheckRules::defaultSettings();
    settings.enabled[3] = true;
    settings.contents[47] = QStringList{QStringLiteral("x"), QStringLiteral("y")};
    const QJsonObject json = CheckRules::templateJson(settings);
    QCOMPARE(json.size(), 52);
    // Each rule becomes an object with "enabled" and, if it has a stored parameter, one more
    // member. Its name depends on the rule: time, spacing, limit, count or contents.
    QCOMPARE(json.value("DurationGreater").toObject(),
             (QJsonObject{{"enabled", true}, {"time", 5000}}));
    QCOMPARE(json.value("RowSpacingLess").toObject().value("spacing").toInt(), 100);
    QCOMPARE(json.value("LinesExceed").toObject().value("limit").toInt(), 2);
    QCOMPARE(json.value("OriginalContainLatinSpace").toObject().value("count").toInt(), 2);
    QCOMPARE(json.value("OriginalContainsCustomizedContents").toObject().value("contents"),
             QJsonValue(QJsonArray{"x", "y"}));
    // These have nothing but the switch. The duplicate-character rules do use a number, but it is
    // not written to the template.
    for (const char* name : {"TransHasDuplicateCharacters", "OrigHasDuplicateCharacters",
                             "StartTimeLater", "TextMisplaced"})
        QCOMPARE(json.value(name).toObject(), (QJsonObject{{"enabled", false}}));

    // Round trip through the compact text, as the setting keeps it.
    CheckSettings back = CheckRules::defaultSettings();
    back.values[30] = 7; // not part of the rule object: it stays as it is
    CheckRules::applyTemplateJson(QJsonDocument::fromJson(QJsonDocument(json).toJson(
                                      QJsonDocument::Compact)),
                                  back);
    QCOMPARE(back.enabled, settings.enabled);
    QCOMPARE(back.contents, settings.contents);
    QCOMPARE(back.values.at(30), 7);
}

void TestCheckRules::singleMemberTemplateChangesOneRule()
{
    CheckSettings settings = CheckRules::defaultSettings();
    // Rule 7 is moved away from its defaults, so that resetting rules the template does not
    // mention would be noticed.
    settings.enabled[7] = true;
    settings.values[7] = 5;
    const CheckSettings before = settings;
    CheckRules::applyTemplateJson(
        QJsonDocument::fromJson(R"({"StartTimeLater": {"enabled": true}, "Unknown": 3})"),
        settings);
    QVERIFY(settings.enabled.at(0));
    // Takes back the one expected change; after that everything must equal the state before.
    settings.enabled[0] = false;
    QCOMPARE(settings.enabled, before.enabled);
    QCOMPARE(settings.values, before.values);
}

void TestCheckRules::templateNumbersClampAndDefault()
{
    CheckSettings settings = CheckRules::defaultSettings();
    settings.contents[46] = QStringList{QStringLiteral("old")};
    // Each member has a different kind of damage. A rule that is named but lacks a usable number
    // gets 0 moved into its range, not its default and not its former value.
    CheckRules::applyTemplateJson(QJsonDocument::fromJson(R"({
        "DurationGreater": {"enabled": true},
        "DurationLess": {"time": -1e12},
        "RowSpacingLess": {"spacing": "50"},
        "LinesExceed": {"limit": 0},
        "TranslationExceed": {"limit": 5000},
        "OriginalContainChSpace": {"count": 1e300},
        "TranslationContainsCustomizedContents": {"contents": ["a", 3, true, null, {}]},
        "OriginalContainsCustomizedContents": {"enabled": true, "contents": "no list"},
        "TranslationEmpty": [1, 2]
    })"),
                                  settings);
    QVERIFY(settings.enabled.at(3));
    // The rule is present without "time", so the 5000 is replaced by 0.
    QCOMPARE(settings.values.at(3), 0);
    // Numbers beyond the int range are clamped before they are stored: -1e12 ends at INT_MIN, and
    // 1e300 for rule 43 at that rule's maximum of 99.
    QCOMPARE(settings.values.at(4), INT_MIN);
    QCOMPARE(settings.values.at(5), 0);
    // 0 is below this rule's minimum and is raised to 1; likewise 5000 for rule 9 is cut to 999.
    QCOMPARE(settings.values.at(6), 1);
    QCOMPARE(settings.values.at(9), 999);
    QCOMPARE(settings.values.at(43), 99);
    // Entries are turned into text one by one. Null and the object become empty strings instead of
    // being dropped, so the list keeps its length of five.
    QCOMPARE(settings.contents.at(46),
             (QStringList{"a", "3", "true", QString(), QString()}));
    // Something other than an array gives an empty list, even when the rule itself is switched on.
    QVERIFY(settings.contents.at(47).isEmpty());
    QVERIFY(!settings.enabled.at(34));
}

void TestCheckRules::badTemplatesChangeNothing()
{
    CheckSettings settings = CheckRules::defaultSettings();
    settings.enabled[2] = true;
    const CheckSettings before = settings;
    // Text that cannot be parsed gives a null document and the third one an array. Neither holds
    // an object, so no rule may be touched, not even reset.
    for (const QByteArray& text :
         {QByteArray(), QByteArray("not json"), QByteArray(R"([{"StartTimeLater": {}}])"),
          QByteArray(R"({"ZeroDuration")")}) {
        CheckRules::applyTemplateJson(QJsonDocument::fromJson(text), settings);
        QCOMPARE(settings.enabled, before.enabled);
        QCOMPARE(settings.values, before.values);
    }
}

void TestCheckRules::patternFollowsParameterChanges()
{
    CheckSettings settings = CheckRules::defaultSettings();
    CheckRules rules(settings);
    const SubtitleDialog twoSpaces = line(0, 1, "a  b");
    QVERIFY(rules.reports(44, twoSpaces));
    settings.values[44] = 3;
    // setSettings() must renew whatever was prepared for the old count of 2. Otherwise the two
    // spaces would still be reported and the three below would not.
    rules.setSettings(settings);
    QVERIFY(!rules.reports(44, twoSpaces));
    QVERIFY(rules.reports(44, line(0, 1, "a   b")));

    const SubtitleDialog doubled = line(0, 1, u("好好"));
    QVERIFY(rules.reports(30, doubled));
    settings.values[30] = 2;
    rules.setSettings(settings);
    QVERIFY(!rules.reports(30, doubled));
    setPair(0, 8); // the pair is read at every test
    // No setSettings() since the pair changed, so the new language must be picked up by the rule
    // itself. With the limit of 2, two katakana pass and three do not.
    QVERIFY(!rules.reports(30, line(0, 1, u("カカ"))));
    QVERIFY(rules.reports(30, line(0, 1, u("カカカ"))));
}

void TestCheckRules::awkwardLinesGetAnAnswer()
{
    const QString long10k = QString(9999, QLatin1Char('a')) + QLatin1Char(' ');
    // Rows chosen for their extremes: no text, override blocks only, line feeds only, times in
    // reverse at the int limits, and the longest possible duration with 10000 equal characters per
    // text.
    const QList<SubtitleDialog> lines{
        line(0, 0),
        line(0, 1, "{\\i1}{\\b1}", "{\\pos(1,2)}"),
        line(0, 1, "\n\n", "\n"),
        line(INT_MAX, INT_MIN, long10k, long10k),
        line(INT_MIN, INT_MAX, u("好").repeated(10000), QString(10000, QChar(0x3000))),
    };
    CheckSettings settings = CheckRules::defaultSettings();
    // These are the rules with text lists. The empty entry matches each text, and "a" has to be
    // searched for in the long ones.
    for (int id = 46; id <= 51; ++id)
        settings.contents[id] = QStringList{QString(), QStringLiteral("a")};
    const CheckRules rules(settings);
    // Every rule answers for every pair of these lines; the answers of a few are pinned.
    int answers = 0;
    for (int id = 0; id < CheckRules::RuleCount; ++id)
        for (const SubtitleDialog& row : lines)
            for (const SubtitleDialog& other : lines) {
                rules.reports(id, row, other);
                ++answers;
            }
    // 52 rules times 5 rows times 5 neighbours; it shows that the loops ran to the end.
    QCOMPARE(answers, 52 * 25);
    QVERIFY(rules.reports(0, lines.at(3)));
    // The duration INT_MAX - INT_MIN is about 4.29 billion. In 32 bits it would wrap round to -1
    // and not be above 5000.
    QVERIFY(rules.reports(3, lines.at(4)));
    QVERIFY(!rules.reports(17, lines.at(3))); // negative duration
    QVERIFY(rules.reports(34, lines.at(1)));
    // Ids just outside 0 to 51 are answered with false instead of being used as an index.
    QVERIFY(!rules.reports(-1, lines.at(0)));
    QVERIFY(!rules.reports(CheckRules::RuleCount, lines.at(0)));
}

QTEST_MAIN(TestCheckRules)
#include "tst_checkrules.moc"
