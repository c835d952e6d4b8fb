/*
 * Checks the text helpers in Common: how long a subtitle line counts, how many words it holds, how
 * alike two lines are, how direction marks are stripped or added, and how dialog text is cleaned.
 * Except for one comparison over random texts, a test is a pair: a _data slot fills a table of
 * inputs and expected results, and its partner runs once per row, fetches the columns by name and
 * calls the helper. The helpers are mostly functions of their arguments alone, but the display
 * length also depends on a value in the global settings, which its test writes before the call.
 * Several rows only make sense beside a neighbour that differs in one detail.
 */
#include "core/common_text.h"

#include "core/globalsettings.h"
#include "document/common_dialogtext.h"
#include "document/subctx.h"

#include <QtTest>

namespace {

// U+202B opens a right-to-left embedding and U+202C closes it. Both are themselves among the marks
// that removeBidiControls strips, which is why wrapping a text twice need not nest them.
const QChar kEmbedRtl(0x202B);
const QChar kPopDirection(0x202C);

// Builds the expected form of one wrapped run, so that the invisible characters do not have to be
// typed into the rows of wrapRtlSegments.
QString embedded(const QString& run)
{
    return kEmbedRtl + run + kPopDirection;
}

} // namespace

// Qt Test runs the private slots as tests, in the order declared. A slot whose name ends in _data
// is not a test but supplies the rows for the slot with the same name before the ending, so the
// two must be renamed together.
class TestCommonText : public QObject
{
    Q_OBJECT

private slots:
    void displayLength_data();
    void displayLength();
    void isWideChar_data();
    void isWideChar();
    void countWords_data();
    void countWords();
    void maxLineLength_data();
    void maxLineLength();
    void editDistance_data();
    void editDistance();
    void textSimilarity_data();
    void textSimilarity();
    void boundedEditDistance_data();
    void boundedEditDistance();
    void boundedEditDistanceAgreesWithTheFullOne();
    void isSimilarAtLeast_data();
    void isSimilarAtLeast();
    void removeBidiControls_data();
    void removeBidiControls();
    void wrapRtlSegments_data();
    void wrapRtlSegments();
    void isBlank_data();
    void isBlank();
    void processedDialogText_data();
    void processedDialogText();
    void hasPlaceholderText_data();
    void hasPlaceholderText();
};

// The language is a numeric id. The rows give 8, 9, 16 and 618 the East-Asian count, in which a
// wide unit counts as one and several narrow units share one; 0 and 53 count every remaining unit
// as one.
void TestCommonText::displayLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<QString>("narrowPerUnit");
    QTest::addColumn<int>("length");

    // Both the blocks and the CR LF pair go before counting, which leaves "abc".
    QTest::newRow("tags and line break removed")
        << QStringLiteral("{\\i1}ab{\\i0}\r\nc") << 0 << "2" << 3;
    // Braces are removed only as an override block, which starts with a backslash. "{note}" has
    // none, so its 6 units count along with the "a".
    QTest::newRow("brace comment counts") << QStringLiteral("{note}a") << 0 << "2" << 7;
    QTest::newRow("direction and zero-width marks removed")
        << QStringLiteral("a\u200Eb\u202Bc\u202C\u200Bd\u2066\u061C\u200D") << 0 << "2" << 4;
    QTest::newRow("Japanese ideographs") << QStringLiteral("日本語") << 8 << "2" << 3;
    // A started group of narrow units counts in full: 3 units at 2 per group give 1.5, rounded up
    // to 2.
    QTest::newRow("Latin in Japanese rounds up") << QStringLiteral("abc") << 8 << "2" << 2;
    // 2 wide units, plus 4 narrow ones (the space is one of them) at 2 per group, make 2 + 2 = 4.
    QTest::newRow("wide then narrow in Chinese") << QStringLiteral("中文ab c") << 16 << "2" << 4;
    QTest::newRow("Taiwan and Hong Kong count as Chinese")
        << QStringLiteral("中ab") << 618 << "2" << 2;
    QTest::newRow("Hangul Jamo is wide in Korean")
        << QStringLiteral("\u1100\u11FFab") << 9 << "2" << 3;
    // The count works on UTF-16 units. A character outside the basic plane is a surrogate pair,
    // and each half is taken as wide, so one emoji gives 2.
    QTest::newRow("supplementary character is two wide units")
        << QStringLiteral("\U0001F600") << 16 << "2" << 2;
    QTest::newRow("outside the set every unit counts") << QStringLiteral("日本語ab") << 0 << "2" << 5;
    QTest::newRow("Thai is not counted the East-Asian way")
        << QStringLiteral("abc") << 53 << "2" << 3;
    // 4 narrow units at 3 per group need a second group for the last unit, hence 2.
    QTest::newRow("three narrow make one") << QStringLiteral("abcd") << 16 << "3" << 2;
    // The divisor must never be zero or negative. This row and the next ones expect a fallback to
    // 2 for a value that is no usable count: 4 units give 2, and 5 units give 3.
    QTest::newRow("setting 0 counts as 2") << QStringLiteral("abcd") << 16 << "0" << 2;
    QTest::newRow("negative setting counts as 2") << QStringLiteral("abcde") << 16 << "-1" << 3;
    QTest::newRow("setting not a number counts as 2") << QStringLiteral("abc") << 8 << "x" << 2;
    QTest::newRow("empty setting counts as 2") << QStringLiteral("abc") << 8 << "" << 2;
    // With the setting applied, 4 units at 3 per group would give 2. The expected 4 shows that
    // language 0 does not use it.
    QTest::newRow("setting ignored outside the set") << QStringLiteral("abcd") << 0 << "3" << 4;
    // Half a surrogate pair is not valid text, yet the block in front must still be found and the
    // stray unit still counts: 1 + 1 = 2.
    QTest::newRow("tag before a lone surrogate")
        << QStringLiteral("{\\b1}") + QChar(0xD800) + QStringLiteral("a") << 0 << "2" << 2;
    QTest::newRow("empty") << QString() << 16 << "2" << 0;
}

void TestCommonText::displayLength()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(QString, narrowPerUnit);
    QFETCH(int, length);

    // displayLength takes no such argument, so the value has to be in the global settings before
    // the call. The settings outlive the row, which is why each row writes its own value instead
    // of relying on the one before.
    GlobalSettings::instance()->setValue(GlobalSettings::NoEastAsiaCharCountAsOne, narrowPerUnit);
    QCOMPARE(Common::displayLength(text, language), length);
}

// The rows sit on both sides of the range borders: 0x1100 to 0x11FF is wide, 0x1200 is not, and
// wide units start again at 0x2E80. A border moved by one fails here.
void TestCommonText::isWideChar_data()
{
    QTest::addColumn<int>("unit");
    QTest::addColumn<bool>("wide");

    QTest::newRow("below Jamo") << 0x10FF << false;
    QTest::newRow("first Jamo") << 0x1100 << true;
    QTest::newRow("last Jamo") << 0x11FF << true;
    QTest::newRow("after Jamo") << 0x1200 << false;
    QTest::newRow("below CJK radicals") << 0x2E7F << false;
    QTest::newRow("first CJK radical") << 0x2E80 << true;
    // displayLength relies on this answer for characters outside the basic plane, as both halves
    // of a pair have to count as wide.
    QTest::newRow("surrogate half") << 0xD800 << true;
    QTest::newRow("full-width form") << 0xFF01 << true;
    QTest::newRow("Latin") << int('a') << false;
}

void TestCommonText::isWideChar()
{
    QFETCH(int, unit);
    QFETCH(bool, wide);

    QCOMPARE(Common::isWideChar(QChar(unit)), wide);
}

// Two ways of counting are covered. For ids 16, 619, 53 and 105 each UTF-16 unit left after the
// blocks are removed is a word; for 0 and 9 the words are the stretches between separators.
void TestCommonText::countWords_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");
    QTest::addColumn<int>("words");

    // The block vanishes without acting as a separator itself. Here the exclamation mark still
    // parts "two" from "three", so the result is 3.
    QTest::newRow("punctuation and a block before a word")
        << QStringLiteral("one, two!{\\b1}three") << 0 << 3;
    QTest::newRow("Chinese counts units, space included") << QStringLiteral("中 文") << 16 << 3;
    QTest::newRow("Chinese line break counts") << QStringLiteral("中\n文") << 619 << 3;
    // Vowel signs are units of their own, so this word of 6 units counts 6 and not the smaller
    // number of letters a reader sees.
    QTest::newRow("Thai counts units") << QStringLiteral("สวัสดี") << 53 << 6;
    QTest::newRow("Tibetan counts units") << QStringLiteral("བོད") << 105 << 3;
    // Korean gets the East-Asian rule in displayLength but not here: it is written with spaces, so
    // these 5 syllables are 2 words.
    QTest::newRow("Korean counts words") << QStringLiteral("안녕 하세요") << 9 << 2;
    QTest::newRow("block alone in a counted language") << QStringLiteral("{\\b1}") << 16 << 0;
    // Six different separators stand between seven letters. Dropping one of them from the set
    // would join two letters and give 6.
    QTest::newRow("every separator") << QStringLiteral("a\tb\nc:d;e?f.g") << 0 << 7;
    QTest::newRow("separators only") << QStringLiteral(" ,.?! ") << 0 << 0;
    QTest::newRow("apostrophe and hyphen stay in the word")
        << QStringLiteral("don't well-known") << 0 << 2;
    // The stray surrogate half is no separator, so standing between two spaces it is a word of its
    // own.
    QTest::newRow("lone surrogate") << QStringLiteral("a ") + QChar(0xDC00) + QStringLiteral(" b")
                                    << 0 << 3;
    QTest::newRow("empty") << QString() << 0 << 0;
}

void TestCommonText::countWords()
{
    QFETCH(QString, text);
    QFETCH(int, language);
    QFETCH(int, words);

    QCOMPARE(Common::countWords(text, language), words);
}

void TestCommonText::maxLineLength_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("length");

    // A CR LF pair, a lone LF and a lone CR all end a line, and the breaks are not part of the
    // length. The longest line here is "abcd", 4 units.
    QTest::newRow("blank lines and final break") << QStringLiteral("ab\r\n\r\nabcd\n") << 4;
    // If a lone CR were not a break, this would be one line of 8 units.
    QTest::newRow("longest first, lone CR") << QStringLiteral("abcde\rab") << 5;
    QTest::newRow("one line") << QStringLiteral("abc") << 3;
    QTest::newRow("breaks only") << QStringLiteral("\r\n\n") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestCommonText::maxLineLength()
{
    QFETCH(QString, text);
    QFETCH(int, length);

    QCOMPARE(Common::maxLineLength(text), length);
}

// Distances count single-unit insertions, deletions and replacements. For "kitten" and "sitting"
// those are k to s, e to i, and an added g: 3.
void TestCommonText::editDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("distance");

    QTest::newRow("kitten and sitting") << "kitten" << "sitting" << 3;
    QTest::newRow("both empty") << "" << "" << 0;
    QTest::newRow("one empty") << "abc" << "" << 3;
    QTest::newRow("case counts") << "Abc" << "abc" << 1;
    // Swapping neighbours is no operation of its own, so it costs two edits.
    QTest::newRow("transposition is two edits") << "ab" << "ba" << 2;
    QTest::newRow("insertion and deletion") << "flaw" << "lawn" << 2;
    QTest::newRow("nothing in common") << "abc" << "xyz" << 3;
    QTest::newRow("identical") << "the same line" << "the same line" << 0;
    // The two emoji share the first half of their surrogate pairs and differ in the second, which
    // makes one edit.
    QTest::newRow("code units, not characters")
        << QStringLiteral("\U0001F600") << QStringLiteral("\U0001F601") << 1;
    // One character is dropped after the first and one is added before the last, so the distance
    // is 2.
    QTest::newRow("Chinese") << QStringLiteral("我们明天见") << QStringLiteral("我明天再见") << 2;
}

void TestCommonText::editDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, distance);

    QCOMPARE(Common::editDistance(a, b), distance);
    // The distance must not depend on the order of the arguments, which guards an implementation
    // that swaps them to keep the shorter text on one side.
    QCOMPARE(Common::editDistance(b, a), distance);
}

// Similarity is 1 minus the edit distance divided by the longer length. Two empty texts would
// divide zero by zero, so they are defined as fully alike.
void TestCommonText::textSimilarity_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<float>("similarity");

    QTest::newRow("both empty") << "" << "" << 1.0f;
    QTest::newRow("one empty") << "abc" << "" << 0.0f;
    QTest::newRow("identical") << "abc" << "abc" << 1.0f;
    QTest::newRow("nothing in common") << "abc" << "xyz" << 0.0f;
    QTest::newRow("kitten and sitting") << "kitten" << "sitting" << 1.0f - 3.0f / 7.0f;
    // 2 edits over 5 units give 0.6. The same pair returns in isSimilarAtLeast as the case that
    // lies exactly on the threshold.
    QTest::newRow("over the longer length") << "abcde" << "abcxy" << 1.0f - 2.0f / 5.0f;
}

void TestCommonText::textSimilarity()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(float, similarity);

    QCOMPARE(Common::textSimilarity(a, b), similarity);
    QCOMPARE(Common::textSimilarity(b, a), similarity);
}

// The result is exact up to the limit, and limit + 1 stands for anything greater. Callers can
// therefore test for "more than limit" but must not read limit + 1 as the true distance.
void TestCommonText::boundedEditDistance_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("distance");

    QTest::newRow("within the limit") << "kitten" << "sitting" << 3 << 3;
    QTest::newRow("past the limit") << "kitten" << "sitting" << 2 << 3;
    QTest::newRow("limit 0, identical") << "abc" << "abc" << 0 << 0;
    QTest::newRow("limit 0, different") << "abc" << "abd" << 0 << 1;
    // -5 is treated as 0, so a differing pair gives 0 + 1 = 1.
    QTest::newRow("negative limit counts as 0") << "abc" << "abd" << -5 << 1;
    // The true distance is 5. The lengths alone differ by 5, more than the limit of 3, so the
    // answer is 3 + 1 = 4.
    QTest::newRow("lengths further apart than the limit") << "a" << "abcdef" << 3 << 4;
    QTest::newRow("one empty, within") << "" << "abc" << 3 << 3;
    QTest::newRow("one empty, past") << "" << "abc" << 2 << 3;
    QTest::newRow("both empty") << "" << "" << 0 << 0;
    QTest::newRow("a limit past both lengths") << "flaw" << "lawn" << 100 << 2;
    // Dropping the first letter and adding one at the end are the 2 edits. In between, every
    // letter is matched one place off the diagonal, so a band that is too narrow would miss this
    // path.
    QTest::newRow("shift along the whole text")
        << "abcdefghij" << "bcdefghijk" << 2 << 2;
}

void TestCommonText::boundedEditDistance()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(int, limit);
    QFETCH(int, distance);

    QCOMPARE(Common::boundedEditDistance(a, b, limit), distance);
    QCOMPARE(Common::boundedEditDistance(b, a, limit), distance);
}

// Uses the unbounded editDistance as the reference for the bounded one. The seed is fixed, so a
// failing pair comes up again on the next run.
void TestCommonText::boundedEditDistanceAgreesWithTheFullOne()
{
    // Short texts over a three-letter alphabet meet every shape of band and early exit.
    QRandomGenerator random(20261227);
    const auto randomText = [&random]() {
        QString text;
        // bounded(12) yields 0 to 11, so empty texts occur, and the highest limit tried below
        // exceeds any distance possible here.
        const int length = random.bounded(12);
        for (int i = 0; i < length; ++i)
            text += QLatin1Char(static_cast<char>('a' + random.bounded(3)));
        return text;
    };
    for (int round = 0; round < 2000; ++round) {
        const QString a = randomText();
        const QString b = randomText();
        const int full = Common::editDistance(a, b);
        for (int limit = 0; limit <= 12; ++limit) {
            // The whole contract in one expression: with a full distance of 5, limit 3 must give
            // min(5, 4) = 4 and limit 8 must give 5. On failure the message shows both texts and
            // the limit.
            QVERIFY2(Common::boundedEditDistance(a, b, limit) == std::min(full, limit + 1),
                     qPrintable(a + QLatin1Char('|') + b + QLatin1Char('|')
                                + QString::number(limit)));
        }
    }
}

void TestCommonText::isSimilarAtLeast_data()
{
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::addColumn<float>("threshold");
    QTest::addColumn<bool>("similar");

    QTest::newRow("both empty") << "" << "" << 1.0f << true;
    QTest::newRow("one empty") << "abc" << "" << 0.0f << true;
    // The threshold is inclusive. 1 - 2/5 has to compare as not less than 0.6f, so a shortcut that
    // turns the threshold into a number of edits must round just as the float comparison does.
    QTest::newRow("at exactly 0.6") << "abcde" << "abcxy" << 0.6f << true;
    QTest::newRow("just below 0.6") << "abcde" << "abxyz" << 0.6f << false;
    QTest::newRow("kitten and sitting") << "kitten" << "sitting" << 0.6f << false;
    // No similarity exceeds 1, so even identical texts fail a threshold of 1.5.
    QTest::newRow("a threshold above 1") << "abc" << "abc" << 1.5f << false;
    QTest::newRow("a threshold of 0") << "abc" << "xyz" << 0.0f << true;
    QTest::newRow("a negative threshold") << "abc" << "xyz" << -1.0f << true;
    // 100 replacements over 300 units give about 0.67. The row below has 121, which gives about
    // 0.597, while 120 would land on 0.6.
    QTest::newRow("long, similar")
        << QString(300, QLatin1Char('a')) << QString(200, QLatin1Char('a')) + QString(100, QLatin1Char('b'))
        << 0.6f << true;
    QTest::newRow("long, one edit too many")
        << QString(300, QLatin1Char('a')) << QString(179, QLatin1Char('a')) + QString(121, QLatin1Char('b'))
        << 0.6f << false;
}

void TestCommonText::isSimilarAtLeast()
{
    QFETCH(QString, a);
    QFETCH(QString, b);
    QFETCH(float, threshold);
    QFETCH(bool, similar);

    // Checks the table against the plain calculation first, so the two calls below are held to the
    // same answer as textSimilarity.
    QCOMPARE(Common::textSimilarity(a, b) >= threshold, similar);
    QCOMPARE(Common::isSimilarAtLeast(a, b, threshold), similar);
    QCOMPARE(Common::isSimilarAtLeast(b, a, threshold), similar);
}

void TestCommonText::removeBidiControls_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    QTest::newRow("mark and zero-width space")
        << QStringLiteral("a\u200Fb\u200Bc") << QStringLiteral("abc");
    QTest::newRow("every control")
        << QStringLiteral("\u202A\u202B\u202C\u202D\u202E\u2066\u2067\u2068\u2069"
                          "\u200E\u200F\u061C\u200B\u200C\u200Dx")
        << QStringLiteral("x");
    // Characters that lie next to the removed ranges, such as U+200A before U+200B and U+2065
    // before U+2066. They show that the ranges do not reach too far.
    const QString neighbours = QStringLiteral("\u200A\u2060\u2065\u061B\u00A0a");
    QTest::newRow("neighbours stay") << neighbours << neighbours;
    QTest::newRow("beside a lone surrogate")
        << QChar(0xD800) + QStringLiteral("\u200Ea") << QChar(0xD800) + QStringLiteral("a");
    QTest::newRow("empty") << QString() << QString();
}

void TestCommonText::removeBidiControls()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    QCOMPARE(Common::removeBidiControls(text), expected);
}

void TestCommonText::wrapRtlSegments_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // Old marks are stripped even when nothing gets wrapped, so the text can change without
    // containing any right-to-left letter.
    QTest::newRow("no right-to-left letter only loses marks")
        << QStringLiteral("a\u200Fb{\\i1}c\u202B") << QStringLiteral("ab{\\i1}c");
    QTest::newRow("bold Arabic word, then Latin")
        << QStringLiteral("{\\b1}مرحبا{\\b0} hello")
        << QStringLiteral("{\\b1}") + embedded(QStringLiteral("مرحبا"))
            + QStringLiteral("{\\b0} hello");
    QTest::newRow("Hebrew word before a block")
        << QStringLiteral("שלום{\\i1}")
        << embedded(QStringLiteral("שלום")) + QStringLiteral("{\\i1}");
    QTest::newRow("blocks in a row stay in front")
        << QStringLiteral("{\\b1}{\\i1}שלום")
        << QStringLiteral("{\\b1}{\\i1}") + embedded(QStringLiteral("שלום"));
    // Blocks split the text, and each piece is judged alone: "abc" has no right-to-left letter and
    // stays bare between two wrapped pieces.
    QTest::newRow("each run between blocks on its own")
        << QStringLiteral("שלום{\\i1}abc{\\i0}עוד")
        << embedded(QStringLiteral("שלום")) + QStringLiteral("{\\i1}abc{\\i0}")
            + embedded(QStringLiteral("עוד"));
    QTest::newRow("mixed run embedded whole")
        << QStringLiteral("abc שלום def") << embedded(QStringLiteral("abc שלום def"));
    QTest::newRow("Syriac") << QStringLiteral("ܫܠܡ") << embedded(QStringLiteral("ܫܠܡ"));
    // The old marks go first and a fresh pair is put around the run, so embeddings do not pile up.
    QTest::newRow("existing embedding replaced")
        << QStringLiteral("\u202Bمرحبا\u202C\u200F") << embedded(QStringLiteral("مرحبا"));
    // Without a backslash the braces belong to the text, so they end up inside the embedding
    // instead of splitting the run.
    QTest::newRow("brace comment is text")
        << QStringLiteral("{note}שלום") << embedded(QStringLiteral("{note}שלום"));
    QTest::newRow("beside a lone surrogate")
        << QChar(0xDC00) + QStringLiteral("שלום")
        << embedded(QChar(0xDC00) + QStringLiteral("שלום"));
    QTest::newRow("empty") << QString() << QString();
}

void TestCommonText::wrapRtlSegments()
{
    QFETCH(QString, text);
    QFETCH(QString, expected);

    const QString once = Common::wrapRtlSegments(text);
    QCOMPARE(once, expected);
    // Wrapping has to be repeatable: a second pass over its own output changes nothing.
    QCOMPARE(Common::wrapRtlSegments(once), once);
}

void TestCommonText::isBlank_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("blank");

    QTest::newRow("space, tab, CR, LF") << QStringLiteral(" \t\r\n") << true;
    QTest::newRow("empty") << QString() << true;
    // Only the four ASCII characters of the first row count as blank. A general whitespace test
    // would also accept U+3000 and U+00A0 and fail these rows.
    QTest::newRow("ideographic space is content") << QStringLiteral("\u3000") << false;
    QTest::newRow("no-break space is content") << QStringLiteral("\u00A0") << false;
    QTest::newRow("text between spaces") << QStringLiteral(" a ") << false;
}

void TestCommonText::isBlank()
{
    QFETCH(QString, text);
    QFETCH(bool, blank);

    QCOMPARE(Common::isBlank(text), blank);
}

// By the row names, format 0 is SRT, 1 is ASS and 6 a project whose subType tells which of the two
// it holds. Mode 0 applies no rule, 2 the translation rule, and other modes the original rule.
void TestCommonText::processedDialogText_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("ruleEnabled");
    QTest::addColumn<int>("mode");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("expected");

    // One text with something for each step to act on: spaces at both ends, a block, a mark in the
    // middle and a mark at the end. What is left of it shows which steps ran.
    const QString tagged = QStringLiteral("  a{\\i1}，b。 ");
    QTest::newRow("SRT, rule off: untouched") << 0 << 0 << false << 1 << tagged << tagged;
    QTest::newRow("SRT, mode 0: untouched") << 0 << 0 << true << 0 << tagged << tagged;
    QTest::newRow("SRT, translation rule")
        << 0 << 0 << true << 2 << tagged << QStringLiteral("a{\\i1}，b");
    QTest::newRow("SRT, original rule")
        << 0 << 0 << true << 1 << tagged << QStringLiteral("a{\\i1} b。");
    QTest::newRow("other modes take the original rule")
        << 0 << 0 << true << 3 << tagged << QStringLiteral("a{\\i1} b。");
    QTest::newRow("ASS, rule off: blocks removed, trimmed")
        << 1 << 0 << false << 1 << tagged << QStringLiteral("a，b。");
    QTest::newRow("ASS, mode 0: no rule")
        << 1 << 0 << true << 0 << tagged << QStringLiteral("a，b。");
    QTest::newRow("ASS, translation rule")
        << 1 << 0 << true << 2 << tagged << QStringLiteral("a，b");
    QTest::newRow("project holding ASS")
        << 6 << 1 << false << 2 << tagged << QStringLiteral("a，b。");
    QTest::newRow("project holding SRT keeps blocks") << 6 << 0 << false << 2 << tagged << tagged;
}

void TestCommonText::processedDialogText()
{
    QFETCH(int, format);
    QFETCH(int, subType);
    QFETCH(bool, ruleEnabled);
    QFETCH(int, mode);
    QFETCH(QString, text);
    QFETCH(QString, expected);

    SubCtx::SubtitleData document;
    document.format = format;
    document.subType = subType;
    document.replaceSpace.enable = ruleEnabled;
    // Each rule gets a different check, so the output tells them apart: the translation rule drops
    // the final mark, and the original rule turns the middle one into a space.
    document.replaceSpace.trans.tailCheck = true;
    document.replaceSpace.orig.middleCheck = true;
    QCOMPARE(Common::processedDialogText(document, text, mode), expected);
}

// The whole text has to be a placeholder, apart from one final line break. A trailing space or
// further letters make it real content.
void TestCommonText::hasPlaceholderText_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("placeholder");

    QTest::newRow("subtitle") << QStringLiteral("字幕") << true;
    QTest::newRow("timeline with number") << QStringLiteral("时间轴12") << true;
    QTest::newRow("timeline alone") << QStringLiteral("时间轴") << true;
    QTest::newRow("final line break") << QStringLiteral("时间轴12\n") << true;
    QTest::newRow("blank axis with number") << QStringLiteral("空白轴3") << true;
    // The place of the number matters: it goes before this wording but after the other two, as the
    // row with "空白时间轴3" shows.
    QTest::newRow("number before blank timeline") << QStringLiteral("3空白时间轴") << true;
    QTest::newRow("trailing space") << QStringLiteral("时间轴12 ") << false;
    QTest::newRow("more text") << QStringLiteral("字幕abc") << false;
    QTest::newRow("number after blank timeline") << QStringLiteral("空白时间轴3") << false;
    QTest::newRow("empty") << QString() << false;
}

void TestCommonText::hasPlaceholderText()
{
    QFETCH(QString, text);
    QFETCH(bool, placeholder);

    QCOMPARE(Common::hasPlaceholderText(text), placeholder);
}

// These helpers need no widgets, so the main function creates a core application only and the test
// runs without a display. The moc include has to follow because the Q_OBJECT class is defined in
// this source file.
QTEST_GUILESS_MAIN(TestCommonText)
#include "tst_common_text.moc"
