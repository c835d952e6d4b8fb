/*
 * Covers the text operations on subtitle lines: joining translation and original, numbering the
 * joined lines, clearing a text block, tidying punctuation, guessing languages and merging
 * document parts. Small builders create lines and parts, with the start time doubling as a marker
 * that shows which line ended up where. Punctuation tidying is tested at three levels, from a
 * single text through a list of lines to a whole document, where the general switch and the
 * separate rules for translation and original come into play.
 */
#include "document/subctx_lines.h"

#include "core/languagehelper.h"

#include <QtTest>

using SubCtx::SubtitleDialog;
using SubCtx::SubtitlePart;

namespace {

// 0 is a real language id, so "no language" has to be -1.
constexpr int kEnglish = 0;
constexpr int kChinese = 16;

// The trailing space keeps words apart when the sentence is repeated or joined.
const QString kEnglishSentence =
    QStringLiteral("The weather is lovely today and we are going for a long walk in the park. ");
const QString kChineseSentence = QStringLiteral("今天天气很好，我们要去公园散步很长时间。");
const QString kGermanSentence = QStringLiteral(
    "Das Wetter ist heute wunderschön und wir gehen lange im Park spazieren. ");

SubtitleDialog line(const QString& translation, const QString& original, int start = 0)
{
    SubtitleDialog dialog;
    dialog.ext.translation = translation;
    dialog.ext.original = original;
    dialog.start = start;
    return dialog;
}

QList<SubtitleDialog> lines(int count, const QString& translation, const QString& original)
{
    QList<SubtitleDialog> result;
    for (int i = 0; i < count; ++i)
        result << line(translation, original);
    return result;
}

// A QSet has no fixed order, so its values are sorted before comparing.
QList<int> sorted(const QSet<int>& set)
{
    QList<int> list = set.values();
    std::sort(list.begin(), list.end());
    return list;
}

QList<int> startsOf(const QList<SubtitleDialog>& dialogs)
{
    QList<int> starts;
    for (const SubtitleDialog& dialog : dialogs)
        starts << dialog.start;
    return starts;
}

SubtitlePart part(const QList<int>& starts, const QDateTime& modified, const QString& rangeStart,
                  const QString& rangeEnd)
{
    SubtitlePart result;
    for (int start : starts)
        result.dialogs << line("t", "o", start);
    result.lastModifyTime = modified;
    result.rangeStart = rangeStart;
    result.rangeEnd = rangeEnd;
    return result;
}

} // namespace

class TestSubCtxLines : public QObject
{
    Q_OBJECT

private slots:
    void joinTexts_data();
    void joinTexts();
    void textLineIndexes_data();
    void textLineIndexes();
    void clearTextBlock();
    void applyReplaceSpaceRule_data();
    void applyReplaceSpaceRule();
    void replaceSpaceOfLines();
    void replaceSpaceOfDocument();
    void detectLanguages_data();
    void detectLanguages();
    void mergePartsWithoutParts();
    void mergeParts();
};

// The line break appears only between two non-empty texts; a missing one leaves no blank line,
// whichever comes first.
void TestSubCtxLines::joinTexts_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QString>("expected");

    QTest::newRow("translation first") << "Hello" << "Bonjour" << true << "Hello\nBonjour";
    QTest::newRow("original first") << "Hello" << "Bonjour" << false << "Bonjour\nHello";
    QTest::newRow("no original") << "Hello" << "" << false << "Hello";
    QTest::newRow("no translation") << "" << "A\nB" << true << "A\nB";
    QTest::newRow("both empty") << "" << "" << true << "";
}

void TestSubCtxLines::joinTexts()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(bool, translationFirst);
    QFETCH(QString, expected);
    QCOMPARE(SubCtx::joinTexts(line(translation, original).ext, translationFirst), expected);
}

void TestSubCtxLines::textLineIndexes_data()
{
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("original");
    QTest::addColumn<bool>("translationFirst");
    QTest::addColumn<QList<int>>("first");
    QTest::addColumn<QList<int>>("second");

    QTest::newRow("both") << "A\nB" << "C" << true << QList<int>{0, 1} << QList<int>{2};
    QTest::newRow("no translation") << "" << "C" << true << QList<int>{} << QList<int>{0};
    // A trailing break opens another, empty line, so "A\n" counts as two: 0 and 1.
    QTest::newRow("no original") << "A\n" << "" << true << QList<int>{0, 1} << QList<int>{};
    QTest::newRow("both empty") << "" << "" << true << QList<int>{} << QList<int>{};
    // The original stands first in the joined text, whatever the line counts.
    QTest::newRow("original first") << "A\nB" << "C" << false << QList<int>{1, 2} << QList<int>{0};
    // With no original in front, the translation starts at 0 even though it comes second.
    QTest::newRow("original first, no original")
        << "A" << "" << false << QList<int>{0} << QList<int>{};
}

void TestSubCtxLines::textLineIndexes()
{
    QFETCH(QString, translation);
    QFETCH(QString, original);
    QFETCH(bool, translationFirst);
    QFETCH(QList<int>, first);
    QFETCH(QList<int>, second);
    // Stale values prove that the call clears both sets instead of adding to them.
    QSet<int> firstSet{99};
    QSet<int> secondSet{99};
    SubCtx::textLineIndexes(line(translation, original).ext, translationFirst, firstSet, secondSet);
    QCOMPARE(sorted(firstSet), first);
    QCOMPARE(sorted(secondSet), second);
}

// Puts something into every kind of member of the text block, then expects it to equal the block
// of a new line.
void TestSubCtxLines::clearTextBlock()
{
    SubtitleDialog dialog = line("T", "O");
    SubCtx::SubExtData& ext = dialog.ext;
    ext.originalSpelling << SubCtx::SpellWord{0, 1, 1, "O"};
    ext.translationSpelling << SubCtx::SpellWord{0, 1, 1, "T"};
    ext.vertAttr.insert("key", 1);
    ext.ruby.setItems({{1, SubExtRubyItem()}});
    ext.translationPieces << SubCtx::AssPiece{"\\b1", "T", {}};
    ext.originalPieces << SubCtx::AssPiece{"\\b1", "O", {}};

    ext.clear();
    QCOMPARE(ext, SubtitleDialog().ext);
    // Equality can't tell null from empty, so the texts are checked for null separately.
    QVERIFY(!ext.translation.isNull());
    QVERIFY(!ext.original.isNull());
}

void TestSubCtxLines::applyReplaceSpaceRule_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("tailCheck");
    QTest::addColumn<QString>("tailChars");
    QTest::addColumn<bool>("middleCheck");
    QTest::addColumn<QString>("middleChars");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("expected");

    const QString tail = QStringLiteral("。？！.?!");
    const QString middle = QStringLiteral("、，；,;");
    QTest::newRow("tail full stop and space") << "Hello. " << true << tail << false << middle << 1
                                              << "Hello";
    // Spaces between tail characters belong to the run, so "。 ！" goes in one piece.
    QTest::newRow("tail run with spaces") << "好的。 ！" << true << tail << false << middle << 1
                                          << "好的";
    QTest::newRow("tail inside kept") << "a.b" << true << tail << false << middle << 1 << "a.b";
    // A run of characters becomes one replacement: ",;" gives one space, not two. The count sets
    // how many spaces that replacement has.
    QTest::newRow("middle one space") << "a,;b" << false << tail << true << middle << 1 << "a b";
    QTest::newRow("middle two spaces") << "a、，b" << false << tail << true << middle << 2
                                       << "a  b";
    // The commas at both ends turn into spaces first and are then trimmed away.
    QTest::newRow("middle at the ends trimmed") << ",a,b," << false << tail << true << middle << 1
                                                << "a b";
    // The comma becomes a space and the space already there stays, which makes two; the tail rule
    // removes the full stop.
    QTest::newRow("both rules") << "a, b." << true << tail << true << middle << 1 << "a  b";
    // Trimming does not depend on either check being on.
    QTest::newRow("both off still trims") << "  a. \n" << false << tail << false << middle << 1
                                          << "a.";
    // Characters that mean something in a regular expression must be taken literally: "]" here,
    // "." in the next row, then a backslash, "^" and "-".
    QTest::newRow("bracket literal") << "a].b]" << true << "]" << false << middle << 1 << "a].b";
    QTest::newRow("dot literal") << "ab x" << true << "." << false << middle << 1 << "ab x";
    QTest::newRow("class characters literal")
        << "a^-\\b" << false << tail << true << "\\^-" << 1 << "a b";
    // With no characters to look for, the middle rule changes nothing and just the trimming
    // remains.
    QTest::newRow("no middle characters") << " a,b " << false << tail << true << "" << 1 << "a,b";
    // The lone surrogate stops the tail run, so ". " after it goes and the full stop before it
    // stays.
    const QString lone = QString(QChar(0xDC00));
    QTest::newRow("lone surrogate") << "a,b." + lone + ". " << true << tail << true << middle << 1
                                    << "a b." + lone;
    QTest::newRow("empty text") << "" << true << tail << true << middle << 1 << "";
}

void TestSubCtxLines::applyReplaceSpaceRule()
{
    QFETCH(QString, text);
    SubCtx::SubPunctProcessRule rule;
    QFETCH(bool, tailCheck);
    QFETCH(QString, tailChars);
    QFETCH(bool, middleCheck);
    QFETCH(QString, middleChars);
    QFETCH(int, count);
    QFETCH(QString, expected);
    rule.tailCheck = tailCheck;
    rule.tailReplaceChars = tailChars;
    rule.middleCheck = middleCheck;
    rule.middleReplaceChars = middleChars;
    rule.middleReplaceCount = count;
    // The text is changed in place, so it is compared directly afterwards.
    SubCtx::applyReplaceSpace(text, rule);
    QCOMPARE(text, expected);
}

void TestSubCtxLines::replaceSpaceOfLines()
{
    SubCtx::SubPunctProcessInfo info;
    info.trans.tailCheck = true;
    info.orig.middleCheck = true;
    QList<SubtitleDialog> dialogs{line(" a,b. ", " a,b. ")};

    // While the general switch is off, nothing happens, not even trimming, although both lines
    // have a rule turned on.
    SubCtx::applyReplaceSpaceToDialogs(dialogs, info);
    QCOMPARE(dialogs[0].ext.translation, QString(" a,b. "));
    QCOMPARE(dialogs[0].ext.original, QString(" a,b. "));

    info.enable = true;
    SubCtx::applyReplaceSpaceToDialogs(dialogs, info);
    // Each text follows its own rule: the translation loses its full stop and keeps the comma, the
    // original does the reverse.
    QCOMPARE(dialogs[0].ext.translation, QString("a,b"));
    QCOMPARE(dialogs[0].ext.original, QString("a b."));
}

void TestSubCtxLines::replaceSpaceOfDocument()
{
    SubCtx::SubtitleData document;
    document.replaceSpace.enable = true;
    document.replaceSpace.trans.tailCheck = true;
    document.primaryPart.dialogs << line("one.", "");
    // The first part stays empty, so the loop has to get past a part without lines.
    document.parts << SubtitlePart() << SubtitlePart();
    document.parts[1].dialogs << line("two!", "");

    document.applyReplaceSpace();
    QCOMPARE(document.primaryPart.dialogs[0].ext.translation, QString("one"));
    QCOMPARE(document.parts[1].dialogs[0].ext.translation, QString("two"));
}

void TestSubCtxLines::detectLanguages_data()
{
    QTest::addColumn<QList<SubtitleDialog>>("dialogs");
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");

    // With nothing to judge, the original language is reported as 0, not as -1.
    QTest::newRow("empty list") << QList<SubtitleDialog>{} << 0 << -1;
    QTest::newRow("bilingual") << lines(3, kChineseSentence, kEnglishSentence) << kEnglish
                               << kChinese;
    // The later forty lines would point to other languages; the result must come from the first
    // twenty.
    QTest::newRow("first twenty bilingual lines")
        << lines(20, kChineseSentence, kEnglishSentence) + lines(40, kEnglishSentence,
                                                                 kGermanSentence)
        << kEnglish << kChinese;
    // Tag blocks could outweigh the words; they are not text.
    QTest::newRow("tags ignored")
        << lines(3, "{\\fn" + kEnglishSentence + "}" + kChineseSentence,
                 "{\\fn" + kChineseSentence + kChineseSentence + "}" + kEnglishSentence)
        << kEnglish << kChinese;
    // Two bilingual lines are too few to judge the sides separately; three are enough above. All
    // the text is then judged together, and the expected value is computed because the result for
    // mixed text isn't obvious.
    QTest::newRow("two bilingual lines") << lines(2, kChineseSentence, kEnglishSentence)
                                         << LanguageHelper::detectLanguage(
                                                kChineseSentence + kEnglishSentence
                                                + kChineseSentence + kEnglishSentence)
                                         << -1;
    QTest::newRow("originals only") << lines(2, "", kEnglishSentence) << kEnglish << -1;
    // Twenty German lines would outweigh five English ones if they were part of the sample.
    QTest::newRow("five originals sampled")
        << lines(5, "", kEnglishSentence) + lines(20, "", kGermanSentence) << kEnglish << -1;
    // When one side has more texts, its language is reported as the original, even if those texts
    // are translations.
    QTest::newRow("translations outnumber")
        << lines(1, "", kEnglishSentence) + lines(2, kChineseSentence, "") << kChinese << -1;
}

void TestSubCtxLines::detectLanguages()
{
    QFETCH(QList<SubtitleDialog>, dialogs);
    QFETCH(int, original);
    QFETCH(int, translation);
    // 99 is no expected result, so an output left unwritten fails.
    int originalLanguage = 99;
    int translationLanguage = 99;
    SubCtx::detectLanguages(dialogs, originalLanguage, translationLanguage);
    QCOMPARE(originalLanguage, original);
    QCOMPARE(translationLanguage, translation);
}

// With no parts to merge, the primary part keeps its lines, time and range.
void TestSubCtxLines::mergePartsWithoutParts()
{
    SubCtx::SubtitleData document;
    document.primaryPart = part({1, 2}, QDateTime::fromMSecsSinceEpoch(5), "b", "c");
    document.mergeParts();
    QCOMPARE(startsOf(document.primaryPart.dialogs), (QList<int>{1, 2}));
    QCOMPARE(document.primaryPart.lastModifyTime, QDateTime::fromMSecsSinceEpoch(5));
    QCOMPARE(document.primaryPart.rangeStart, QString("b"));
    QCOMPARE(document.primaryPart.rangeEnd, QString("c"));
}

void TestSubCtxLines::mergeParts()
{
    const QDateTime early = QDateTime::fromMSecsSinceEpoch(1000);
    const QDateTime late = QDateTime::fromMSecsSinceEpoch(9000);
    SubCtx::SubtitleData document;
    document.primaryPart = part({1, 2}, early, "m", "m");
    document.primaryPart.id = "7";
    // One part has no time and the last has no lines, so both gaps are covered in a single merge.
    document.parts << part({3}, late, "a", "k") << part({4, 5}, QDateTime(), "x", "z")
                   << part({}, early, "n", "n");

    document.mergeParts();
    const SubtitlePart& primary = document.primaryPart;
    QVERIFY(document.parts.isEmpty());
    // Lines of the parts are appended behind the primary ones in list order.
    QCOMPARE(startsOf(primary.dialogs), (QList<int>{1, 2, 3, 4, 5}));
    QCOMPARE(primary.id, QString("7"));
    // The latest valid time wins, and a part without one is passed over.
    QCOMPARE(primary.lastModifyTime, late);
    // The range grows to cover everything: the smallest start of m, a, x, n is "a", and the
    // largest end of m, k, z, n is "z".
    QCOMPARE(primary.rangeStart, QString("a"));
    QCOMPARE(primary.rangeEnd, QString("z"));

    // A part that knows its time gives it to a primary part that does not.
    document.primaryPart.lastModifyTime = QDateTime();
    // A part without lines still contributes its time.
    document.parts << part({}, early, "", "");
    document.mergeParts();
    QCOMPARE(document.primaryPart.lastModifyTime, early);
}

QTEST_GUILESS_MAIN(TestSubCtxLines)
#include "tst_subctx_lines.moc"
