/*
 * Checks how subtitle text in two languages is sorted into an original and a translation, from
 * choosing a splitter for a language pair up to reading whole files. Most tests are table driven:
 * a slot ending in _data fills rows, and its partner builds a linguist from each row and compares
 * the answer. The expected texts are written out in split_data; the tests of splitEach, splitInto
 * and the parsers instead compare a large read with the same entries handled one at a time, over
 * entries made by bilingualEntries. The two sides travel as a Texts pair whose first member is the
 * translation and whose second is the original, the reverse of the order in which the language
 * numbers are given.
 */
#include "formats/assparser.h"
#include "formats/chandjplinguist.h"
#include "formats/chandnojplinguist.h"
#include "formats/commonlinguist.h"
#include "formats/looplinguist.h"
#include "formats/notranslationlinguist.h"
#include "formats/srtparser.h"
#include "formats/textparser.h"

#include <QFile>
#include <QJsonDocument>
#include <QJsonObject>
#include <QSemaphore>
#include <QThreadPool>
#include <QtTest>

#include <atomic>
#include <memory>

namespace {

using Linguist = std::unique_ptr<SubtitleLinguistBase>;

// The raw pointer from create() goes straight into a unique_ptr, so each test owns its linguist
// and frees it even when a failed check returns early. The rows use -1 for a side without a
// language.
Linguist makeLinguist(int original, int translation, bool lineFirst = true, bool byPosition = false)
{
    return Linguist(SubtitleLinguistBase::create({original, translation, lineFirst, byPosition}));
}

// Tests the dynamic type against one class after another and returns the first match. A null
// pointer or a class outside the list falls through to a null string, which equals none of the
// kinds expected in create_data, so such a case fails the comparison.
QString kindOf(const SubtitleLinguistBase* linguist)
{
    if (dynamic_cast<const NoTranslationLinguist*>(linguist))
        return QStringLiteral("NoTranslation");
    if (dynamic_cast<const LoopLinguist*>(linguist))
        return QStringLiteral("Loop");
    if (dynamic_cast<const CommonLinguist*>(linguist))
        return QStringLiteral("Common");
    if (dynamic_cast<const ChAndJpLinguist*>(linguist))
        return QStringLiteral("ChAndJp");
    if (dynamic_cast<const ChAndNoJpLinguist*>(linguist))
        return QStringLiteral("ChAndNoJp");
    return QString();
}

// Takes the original before the translation, the opposite of a Texts pair. The other members of
// the dialog keep their defaults, since findMismatches is tested on the two texts.
SubCtx::SubtitleDialog line(const QString& original, const QString& translation)
{
    SubCtx::SubtitleDialog dialog;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

// Entries of every shape the splitters tell apart, in the two languages, numbered so that no two
// are alike.
QVector<QStringList> bilingualEntries(const QStringList& originals, const QStringList& translations,
                                      int count)
{
    QVector<QStringList> entries;
    entries.reserve(count);
    // The originals advance with each entry and the translations with every third one, so the
    // pairing shifts as the shapes cycle. With three translations, entry 5 takes original 5 % 3 =
    // 2 and translation 5 / 3 % 3 = 1. Both lists must hold at least one text, or the modulo
    // divides by zero.
    for (int i = 0; i < count; ++i) {
        const QString number = QString::number(i);
        const QString original = originals.at(i % originals.size()) + QLatin1Char(' ') + number;
        const QString translation = translations.at(i / 3 % translations.size());
        // Any nine entries in a row contain each shape once, so a slice of a large read that is
        // handled apart from the rest still meets all of them.
        switch (i % 9) {
        case 0: entries.append({original}); break;
        case 1: entries.append({translation}); break;
        case 2: entries.append({original, translation}); break;
        case 3: entries.append({translation, original}); break;
        case 4: entries.append({QStringLiteral("{\\i1}") + original, translation + QStringLiteral("{\\b1}")}); break;
        // Two speakers in each language, with the second line of each half a bare number: entry 5
        // ends its halves with -5 and -35. Digits belong to neither language, so such a line has
        // to be placed by its half.
        case 5: entries.append({QLatin1Char('-') + original, QLatin1Char('-') + number,
                                QLatin1Char('-') + translation, QStringLiteral("-%1").arg(i * 7)}); break;
        // The empty middle line carries no language and must still end up in one of the two texts,
        // so that no line break is lost.
        case 6: entries.append({original, QString(), translation}); break;
        // Two lines of original against one of translation, so cutting the entry in the middle
        // would not give the right answer.
        case 7: entries.append({original, originals.at((i + 1) % originals.size()), translation}); break;
        // Markup and an empty line: there is no text here to judge by, yet the entry must survive
        // as one dialog.
        default: entries.append({QStringLiteral("{\\pos(1,2)}"), QString()}); break;
        }
    }
    return entries;
}

// The lines are filled in last, so a percent sign in them is not taken for a placeholder. Seconds
// wrap after 60 cues: index 61 gives cue 62 at 00:00:01. An entry with an empty line puts a blank
// line inside its cue, which the parser must not read as the cue's end.
QString srtCue(int index, const QStringList& lines)
{
    return QStringLiteral("%1\n00:00:%2,000 --> 00:00:%2,500\n%3\n\n")
        .arg(index + 1)
        .arg(index % 60, 2, 10, QLatin1Char('0'))
        .arg(lines.join(QLatin1Char('\n')));
}

// The Format line fixes the column order that assEvent writes. Text stands last, so commas in an
// entry's text do not start a new column.
const QString kAssHead = QStringLiteral(
    "[Script Info]\nScriptType: v4.00+\n\n[Events]\n"
    "Format: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, Text\n");

// The lines of an entry are joined with the format's own hard break, since a real line break would
// end the event. All events share one start and end, so a test that looks entries up by index
// depends on the dialogs staying in file order.
QString assEvent(const QStringList& lines)
{
    return QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,%1\n")
        .arg(lines.join(QStringLiteral("\\N")));
}

// Entries [first, last) as a file of the format: SRT and ASS written by hand, the others by
// the format's writer, each entry's lines as one original text.
QString fileText(int format, const QVector<QStringList>& entries, int first, int last)
{
    // The head is written once before the events, and also for an empty range; an SRT file needs
    // none.
    QString text = format == 1 ? kAssHead : QString();
    if (format == 0 || format == 1) {
        for (int i = first; i < last; ++i)
            text += format == 1 ? assEvent(entries.at(i)) : srtCue(i, entries.at(i));
        return text;
    }
    SubCtx::SubtitleData document;
    // Times come from the entry's index in the full list, not from its place in the range. Entry 7
    // therefore runs from 14000 to 15500 both in the whole file and in a file of its own, and the
    // two reads differ in size alone.
    for (int i = first; i < last; ++i) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = i * 2000;
        dialog.end = i * 2000 + 1500;
        // The translation stays empty, so the writer has no knowledge of the two languages and the
        // split has to happen when the text is read back.
        dialog.ext.original = entries.at(i).join(QLatin1Char('\n'));
        document.primaryPart.dialogs.append(dialog);
    }
    std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    // The writer hands the file back through text, which is still empty at this point for these
    // formats.
    writer->save(document, text, false, false, 0, false, false);
    return text;
}

// Reads a text the way a file is opened, with a new parser for each call, so that nothing learned
// from one read can reach the next. The dialogs are returned by value because the document ends
// with the function.
QList<SubCtx::SubtitleDialog> readDialogs(int format, const QString& text,
                                          const TranslationProperty& pair)
{
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    // The layout mode exists on the plain text parser; for a parser of another type the cast gives
    // null and the step is skipped. It has to precede parse(), which reads the text by that
    // layout.
    if (auto* plainText = dynamic_cast<TextParser*>(parser.get()))
        plainText->setLayoutMode(1); // blocks split by the language pair
    // The pair must be known before parse(), because the entries are split during the read.
    parser->setTranslationProperty(pair);
    SubCtx::SubtitleData document;
    parser->parse(text, document);
    return document.primaryPart.dialogs;
}

} // namespace

// Qt Test runs the private slots in the order of declaration and finds a test's rows by its name
// plus _data, so the two must be renamed together. The class has no fields: each test builds what
// it needs, and no test relies on an earlier one. With patternResource first, a missing resource
// is reported before the split tests fail because of it.
class TestLinguist : public QObject
{
    Q_OBJECT

private slots:
    void patternResource();
    void create_data();
    void create();
    void split_data();
    void split();
    void twoVeryLongLines();
    void splitEachEqualsSplit_data();
    void splitEachEqualsSplit();
    void splitEachSpreadsLargeReads();
    void splitEachKeepsSmallReadsOnCaller();
    void splitIntoFillsTheDialogsFromFirst_data();
    void splitIntoFillsTheDialogsFromFirst();
    void largeReadsSplitAsSingleCues_data();
    void largeReadsSplitAsSingleCues();
    void classify_data();
    void classify();
    void detectLanguage_data();
    void detectLanguage();
    void findMismatches_data();
    void findMismatches();
};

void TestLinguist::patternResource()
{
    // An absent resource would leave every pattern empty and split silently wrong.
    QFile file(QStringLiteral(":/regex/languages.re"));
    // A failed check returns from the slot at once, so the parsing below runs on bytes that were
    // really read.
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();
    QVERIFY(!bytes.isEmpty());
    QJsonParseError error;
    const QJsonObject patterns = QJsonDocument::fromJson(bytes, &error).object();
    QCOMPARE(error.error, QJsonParseError::NoError);
    // The exact count catches a language dropped from or added to the resource; whoever changes
    // the set has to change this number too.
    QCOMPARE(patterns.size(), 75);
    // An empty pattern is a valid expression, so languages without a pattern pass here. The key is
    // given as the message, so a failure names the language.
    for (auto it = patterns.constBegin(); it != patterns.constEnd(); ++it)
        QVERIFY2(QRegularExpression(it.value().toString()).isValid(), qPrintable(it.key()));
    // One language with a pattern and one without are checked by value, as validity alone would
    // not notice a pattern stored under another key.
    QCOMPARE(patterns.value("en").toString(), QStringLiteral("[A-Za-z]+"));
    QCOMPARE(patterns.value("tl").toString(), QString());
}

void TestLinguist::create_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("byPosition");
    QTest::addColumn<QString>("kind");

    // A missing translation language decides the kind here although the original is set; with both
    // missing, the row further down expects Common instead.
    QTest::newRow("no translation") << 0 << -1 << false << "NoTranslation";
    QTest::newRow("same language") << 16 << 16 << false << "Loop";
    // The position flag overrides the languages: 5 with 16 would otherwise be a pair with Chinese,
    // yet it expects the same class as two equal languages.
    QTest::newRow("by position") << 5 << 16 << true << "Loop";
    // Two values of -1 are equal but do not count as one language used twice, so the choice must
    // not rest on equality alone.
    QTest::newRow("none and none") << -1 << -1 << false << "Common";
    QTest::newRow("no Chinese") << 0 << 4 << false << "Common";
    QTest::newRow("none with Japanese") << -1 << 8 << false << "Common";
    // Each Chinese variant has a number of its own, here 619 beside 16, and each has to be
    // recognised as Chinese, on either side of the pair.
    QTest::newRow("Japanese with Chinese Hong Kong") << 8 << 619 << false << "ChAndJp";
    QTest::newRow("Chinese with Japanese") << 16 << 8 << false << "ChAndJp";
    QTest::newRow("English with Chinese") << 0 << 16 << false << "ChAndNoJp";
    QTest::newRow("none with Chinese") << -1 << 16 << false << "ChAndNoJp";
    // Without an original language the position flag has no effect: 5 with 16 by position gives
    // Loop, while -1 with 16 by position keeps the Chinese splitter.
    QTest::newRow("none with Chinese, by position") << -1 << 16 << true << "ChAndNoJp";
}

void TestLinguist::create()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, byPosition);
    QFETCH(QString, kind);
    // The temporary linguist lives until the end of the full expression, so the bare pointer from
    // get() is valid while kindOf uses it.
    QCOMPARE(kindOf(makeLinguist(original, translation, true, byPosition).get()), kind);
}

void TestLinguist::split_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("lineFirst");
    QTest::addColumn<QStringList>("lines");
    // The expected texts stand in the order of a Texts pair, translation before original, while
    // the language columns start with the original. The last column is the value split() returns.
    QTest::addColumn<QString>("expectedTranslation");
    QTest::addColumn<QString>("expectedOriginal");
    QTest::addColumn<bool>("translationFirst");

    // In this row and the next the lineFirst flag is the opposite of the expected result: where
    // the characters tell the languages apart, they decide the order and the flag does not.
    QTest::newRow("original first") << 0 << 16 << true << QStringList{"Hello there", "你好"}
                                    << "你好" << "Hello there" << false;
    QTest::newRow("translation first") << 0 << 16 << false << QStringList{"你好", "Hello there"}
                                       << "你好" << "Hello there" << true;
    // With an English translation, Latin letters mark a line as translation even beside Chinese
    // characters. A single line goes to one side whole, and the original stays empty.
    QTest::newRow("one line with Latin letters, Chinese original")
        << 16 << 0 << true << QStringList{"我用iPhone"} << "我用iPhone" << "" << true;
    // Four dash lines are two speakers in each language, so the entry is divided two and two.
    QTest::newRow("dash halves")
        << 0 << 16 << true << QStringList{"- Hi.", "- Bye.", "- 嗨。", "- 再见。"}
        << "- 嗨。\n- 再见。" << "- Hi.\n- Bye." << false;
    // The similarity rows are English rows of a Chinese to English pair: two rows of the
    // original's language are never taken for a text and its translation.
    QTest::newRow("same text but punctuation and case")
        << 16 << 0 << true << QStringList{"Hello!", "hello"} << "Hello!" << "hello" << true;
    // Neither line holds Japanese or Chinese, so the characters cannot divide them; being alike
    // does, and the first line becomes the translation.
    QTest::newRow("same text, Japanese pair")
        << 8 << 16 << true << QStringList{"Hello!", "hello"} << "Hello!" << "hello" << true;
    // Alike rows of the original's language are the original on two rows: only a text and its
    // translation can be split by how alike they read.
    QTest::newRow("alike English rows, English to Chinese")
        << 0 << 16 << true
        << QStringList{"The pilot guards the cargo bay in the dark.",
                       "The pilot reports the cargo bay at last."}
        << "" << "The pilot guards the cargo bay in the dark.\nThe pilot reports the cargo bay at last."
        << false;
    // Each line has one ideograph among many letters. Finding Chinese in both must not turn them
    // into translations, nor may their likeness split them.
    QTest::newRow("alike English rows holding a few Chinese characters")
        << 0 << 16 << true
        << QStringList{"The pilot 王 guards the cargo bay in the dark.",
                       "The pilot 王 reports the cargo bay at last."}
        << "" << "The pilot 王 guards the cargo bay in the dark.\nThe pilot 王 reports the cargo bay at last."
        << false;
    // The same rule with the languages exchanged: two Chinese lines that differ by one character
    // remain one original.
    QTest::newRow("alike Chinese rows, Chinese to English")
        << 16 << 0 << true << QStringList{"飞行员守着货舱。", "飞行员守着货舱了。"} << ""
        << "飞行员守着货舱。\n飞行员守着货舱了。" << false;
    // With no original language, no line can belong to it, so the rule that keeps alike lines
    // together does not apply and likeness divides the two.
    QTest::newRow("alike rows without an original language")
        << -1 << 16 << true << QStringList{"Hello!", "hello"} << "Hello!" << "hello" << true;
    // After lower-casing, abc agrees and the last two characters differ: three of five is 0.6. The
    // row expects a split, so the limit itself counts as similar.
    QTest::newRow("similar at exactly 0.6")
        << 16 << 0 << true << QStringList{"abcde", "ABCXY"} << "abcde" << "ABCXY" << true;
    QTest::newRow("similarity 0.4 is another text")
        << 0 << 16 << true << QStringList{"abcde", "abxyz"} << "" << "abcde\nabxyz" << false;
    // Once the exclamation mark is gone, the lines have 31 and 39 characters and share the 24 of "
    // at the station tomorrow", enough in spite of the different beginnings and the added last
    // word.
    QTest::newRow("similar with inserted words")
        << 16 << 0 << true
        << QStringList{"See you at the station tomorrow!", "We meet at the station tomorrow morning"}
        << "See you at the station tomorrow!" << "We meet at the station tomorrow morning" << true;
    // Normalising for the comparison drops exactly the punctuation categories and joins only
    // runs of ASCII white space; each pair below is similar only through it.
    QTest::newRow("ASCII punctuation dropped")
        << 16 << 0 << true << QStringList{"a!\"#%&'()*,-./:;?@[\\]_{}b", "ab"}
        << "a!\"#%&'()*,-./:;?@[\\]_{}b" << "ab" << true;
    // Unicode files these nine signs under symbols, not punctuation, so they stay in the compared
    // text: 11 characters stand against 2.
    QTest::newRow("ASCII symbols kept")
        << 0 << 16 << true << QStringList{"a$+<=>^`|~b", "ab"} << ""
        << "a$+<=>^`|~b\nab" << false;
    // Each of the three signs takes two code units in a QString. The category has to be looked up
    // for the whole code point; taken one by one, the units are surrogates, and six of them would
    // remain beside ab.
    QTest::newRow("punctuation beyond the basic plane dropped")
        << 16 << 0 << true << QStringList{"ab\U0001039F\U0001039F\U0001039F", "ab"}
        << "ab\U0001039F\U0001039F\U0001039F" << "ab" << true;
    QTest::newRow("runs of ASCII white space as one blank")
        << 16 << 0 << true << QStringList{"a \t\x0b\fb", "a b"} << "a \t\x0b\fb" << "a b"
        << true;
    // The ideographic space is white space too, but its runs are not joined, which leaves six
    // characters against three.
    QTest::newRow("runs of other spaces kept")
        << 0 << 16 << true << QStringList{"a\u3000\u3000\u3000\u3000b", "a b"} << ""
        << "a\u3000\u3000\u3000\u3000b\na b" << false;
    // The comparison and the pattern tests are done by hand; these rows hold the answers of the
    // general string and regular-expression functions for the cases a hand-made path can miss.
    QTest::newRow("numbers only")
        << 0 << 16 << true << QStringList{"12", "34"} << "" << "12\n34" << false;
    // Neither line holds a letter of either language, so likeness alone makes a pair of them; the
    // unlike numbers in the row above stay together as the original.
    QTest::newRow("numbers only, same text")
        << 0 << 16 << true << QStringList{"2024", "2024!"} << "2024" << "2024!" << true;
    // Both lines are in the translation's language and may still be split by likeness; the rule
    // against it concerns two lines of the original's language.
    QTest::newRow("Chinese punctuation dropped")
        << 0 << 16 << true << QStringList{"你好，世界！", "你好世界"} << "你好，世界！" << "你好世界"
        << true;
    // Lower-casing has to reach beyond ASCII here. The full-width letters are outside the English
    // pattern [A-Za-z]+, so these lines do not count as English originals either.
    QTest::newRow("full-width letters lower-cased")
        << 0 << 16 << true << QStringList{"ＡＢＣＤ", "ａｂｃｄ"} << "ＡＢＣＤ" << "ａｂｃｄ" << true;
    QTest::newRow("accented capitals lower-cased")
        << 16 << 0 << true << QStringList{"ÉCOLE ÉTÉ", "école été"} << "ÉCOLE ÉTÉ" << "école été"
        << true;
    // Lower-casing turns this letter into an i followed by a combining dot, so three characters
    // become six. A mapping of one unit to one unit would miss the match.
    QTest::newRow("dotted capital I lower-cased")
        << 0 << 16 << true << QStringList{"İİİ", "i̇i̇i̇"} << "İİİ" << "i̇i̇i̇" << true;
    QTest::newRow("white space and punctuation around the text")
        << 16 << 0 << true << QStringList{"\u3000 -- Hello,  world! \t", "hello world"}
        << "\u3000 -- Hello,  world! \t" << "hello world" << true;
    // Dropping the two dashes leaves three blanks side by side, which must become one. Runs of
    // blanks therefore have to be joined after the punctuation is gone, or as if they were.
    QTest::newRow("punctuation between blanks leaves one run")
        << 16 << 0 << true << QStringList{"ab - - cd", "ab cd"} << "ab - - cd" << "ab cd" << true;
    // The block is removed whole before the comparison. If just its braces and backslash were
    // dropped as punctuation, i1helloi0 would be compared with hello.
    QTest::newRow("override blocks around the same text")
        << 16 << 0 << true << QStringList{"{\\i1}Hello{\\i0}", "hello"} << "{\\i1}Hello{\\i0}"
        << "hello" << true;
    // Without a backslash the braces enclose plain text, so the word must stay in the comparison.
    QTest::newRow("braces without a block are punctuation")
        << 16 << 0 << true << QStringList{"{Hello}", "hello"} << "{Hello}" << "hello" << true;
    // Neither line is a block by itself, but joined by the break they form one. The entry then
    // counts as markup without text and returns true, like the rows that hold complete blocks.
    QTest::newRow("a block formed only across the joined lines")
        << 0 << 16 << true << QStringList{"{\\b1", "}"} << "" << "{\\b1\n}" << true;
    // A pair without Chinese answers false for an entry without text, where the Chinese pair above
    // answers true. The two splitters differ here, and callers see the difference in the order of
    // the dialog.
    QTest::newRow("a block formed only across the joined lines, by detection")
        << 0 << 4 << true << QStringList{"{\\b1", "}"} << "" << "{\\b1\n}" << false;
    // Nothing is left of either line, which makes them the same text.
    QTest::newRow("blocks with blanks around them only")
        << 0 << 16 << true << QStringList{" {\\i1} ", "{\\b1}\t{\\u1}"} << " {\\i1} "
        << "{\\b1}\t{\\u1}" << true;
    // Likeness divides an entry of two lines. With three empty-looking lines there is no such
    // pair, so all of them go to the original.
    QTest::newRow("three lines of blocks and blanks")
        << 0 << 16 << true << QStringList{" {\\i1} ", "\t", "{\\b1} "} << ""
        << " {\\i1} \n\t\n{\\b1} " << true;
    QTest::newRow("dash halves with blocks and blanks")
        << 0 << 16 << true << QStringList{"- {\\i1}Hi. ", "- Bye.", "- {\\i1}嗨。", "- 再见。 "}
        << "- {\\i1}嗨。\n- 再见。 " << "- {\\i1}Hi. \n- Bye." << false;
    // The same lines were divided for the Chinese pair above; for this pair they stay together.
    QTest::newRow("blocks with blanks around them only, by detection")
        << 0 << 4 << true << QStringList{" {\\i1} ", "{\\b1}\t{\\u1}"} << ""
        << " {\\i1} \n{\\b1}\t{\\u1}" << false;
    // The block closes on the line that holds the Chinese text. Each line keeps its own half of
    // the block, since lines are handed out whole.
    QTest::newRow("an open block closed on the next line before text")
        << 0 << 16 << true << QStringList{"{\\b1", "} 你好"} << "} 你好" << "{\\b1" << false;
    // Blanks and blocks are ignored while a line is judged, but the texts come back exactly as
    // given, with the outer blanks in place.
    QTest::newRow("blanks, a block and text on trimmed lines")
        << 0 << 16 << true << QStringList{"  {\\i1}Hello there  ", " {\\i1}你好 "} << " {\\i1}你好 "
        << "  {\\i1}Hello there  " << false;
    QTest::newRow("white space only")
        << 0 << 16 << true << QStringList{" ", "\t", "\u3000"} << "" << " \n\t\n\u3000" << true;
    // This is the one line with Chinese in it, and that is enough to make it the translation,
    // although its five ideographs stand against eight Latin letters.
    QTest::newRow("mixed line with Chinese first")
        << 0 << 16 << true << QStringList{"OK，我们明天见。See you", "See you tomorrow"}
        << "OK，我们明天见。See you" << "See you tomorrow" << true;
    // If this ideograph counted as Chinese, both lines would hold Chinese and the first could no
    // longer be told apart as the original.
    QTest::newRow("ideograph beyond the basic plane is no Chinese of the pattern")
        << 0 << 16 << true << QStringList{"a\U00020000b", "你好"} << "你好" << "a\U00020000b"
        << false;
    // A regular expression does not match in text with an unpaired surrogate, so the Chinese
    // before it goes unseen and the line falls to the original. A search by hand has to give the
    // same answer.
    QTest::newRow("lone surrogate: the pattern finds nothing in the line")
        << 0 << 16 << true << QStringList{QString("你好") + QChar(0xD800), "再见"} << "再见"
        << QString("你好") + QChar(0xD800) << false;
    // Three ideographs stand against four letters, so the line is not taken back as an original.
    // Counted as runs it would be one against one.
    QTest::newRow("second pass counts characters, not runs")
        << 16 << 0 << true << QStringList{"我们去OKAY", "Hello"} << "我们去OKAY\nHello" << ""
        << true;
    QTest::newRow("Korean with Chinese")
        << 9 << 16 << true << QStringList{"안녕하세요", "你好"} << "你好" << "안녕하세요" << false;
    QTest::newRow("same words in another order are another text")
        << 0 << 16 << true << QStringList{"See you at the station", "at the station, see you"} << ""
        << "See you at the station\nat the station, see you" << false;
    QTest::newRow("override blocks only")
        << 0 << 16 << true << QStringList{"{\\b1}", "{\\i1}", "{\\u1}"} << ""
        << "{\\b1}\n{\\i1}\n{\\u1}" << true;
    QTest::newRow("override blocks only, by detection")
        << 0 << 4 << true << QStringList{"{\\b1}", "{\\i1}"} << "" << "{\\b1}\n{\\i1}" << false;
    // A line without text joins the side of the text before it: the blank stays between the
    // English lines and the tab follows the Chinese.
    QTest::newRow("a blank line stays with the text before it")
        << 0 << 16 << true << QStringList{"Hello", " ", "World", "你好", "\t"} << "你好\n\t"
        << "Hello\n \nWorld" << false;
    // The empty line belongs to the Chinese text before it. Joining the two gives one trailing
    // break, which must not be trimmed away or moved to the other side.
    QTest::newRow("a typed trailing break stays with its own text")
        << 0 << 16 << true << QStringList{"你好", "", "Hello"} << "你好\n" << "Hello" << true;
    // With no text before it, the empty line goes to the side of the first line that has some, and
    // that text begins with the break.
    QTest::newRow("blank lines before any text go with the next")
        << 0 << 16 << true << QStringList{"", "你好", "Hello"} << "\n你好" << "Hello" << true;
    // Before any original has been seen, a line of tags goes to the translation. That also makes
    // the translation come first, although Hello precedes the Chinese line.
    QTest::newRow("tags-only line before any original")
        << 0 << 16 << true << QStringList{"{\\an8}", "Hello", "你好"} << "{\\an8}\n你好" << "Hello"
        << true;
    // One pattern is enough: the line that matches the original's Chinese is the original and the
    // other is left for the translation.
    QTest::newRow("translation without pattern")
        << 16 << 32 << true << QStringList{"你好", "Kamusta"} << "Kamusta" << "你好" << false;
    // With nothing to search for, no line can be recognised as original, so the whole entry
    // becomes the translation with its empty line kept.
    QTest::newRow("neither language has a pattern")
        << 618 << 624 << true << QStringList{"abc", "", "xyz"} << "abc\n\nxyz" << "" << true;
    // Every line holds Latin letters; the one with more Chinese characters than letters
    // (counted per character) is the original.
    QTest::newRow("second pass counts characters")
        << 16 << 0 << true << QStringList{"我用iPhone", "我们去北京吧OK"} << "我用iPhone"
        << "我们去北京吧OK" << true;
    // Both lines hold Latin letters, so a first look finds no original. The count then takes back
    // the first line, with six ideographs against two letters.
    QTest::newRow("second pass, original first")
        << 16 << 0 << true << QStringList{"我们去北京吧OK", "Hello world"} << "Hello world"
        << "我们去北京吧OK" << false;
    // Equal languages select the splitter by position, where lineFirst does decide: true puts the
    // translation in the first half. The half is rounded down, 3 / 2 = 1, so the extra line goes
    // to the second part.
    QTest::newRow("position, half, translation first")
        << 0 << 0 << true << QStringList{"a", "b", "c"} << "a" << "b\nc" << true;
    QTest::newRow("position, half, original first")
        << 0 << 0 << false << QStringList{"a", "b", "c", "d"} << "c\nd" << "a\nb" << false;
    // Half of one line rounds down to none, so the translation is empty and the line becomes the
    // original, while the result still says translation first.
    QTest::newRow("position, one line") << 0 << 0 << true << QStringList{"a"} << "" << "a" << true;
    // The Chinese line is not looked at: without a translation language the entry is one original.
    QTest::newRow("no translation") << 0 << -1 << true << QStringList{"a", "你好"} << ""
                                    << "a\n你好" << true;
    QTest::newRow("no lines") << 0 << 16 << true << QStringList{} << "" << "" << true;
    // The detector finds the same language in both lines, and it is the pair's translation
    // language, so nothing is left for the original.
    QTest::newRow("detection, one language not the original")
        << 627 << 0 << true
        << QStringList{"The weather is very nice today in the whole city.",
                       "We should all go for a long walk in the park later."}
        << "The weather is very nice today in the whole city.\n"
           "We should all go for a long walk in the park later."
        << "" << true;
    QTest::newRow("detection, one language the original")
        << 0 << 4 << true
        << QStringList{"The weather is very nice today in the whole city.",
                       "We should all go for a long walk in the park later."}
        << "" << "The weather is very nice today in the whole city.\n"
                 "We should all go for a long walk in the park later."
        << false;
    // The first line is recognised as the original's language and the second as the other, which
    // divides the entry between them.
    QTest::newRow("detection, head and tail")
        << 4 << 0 << false
        << QStringList{"Nous devons absolument partir demain matin avant le lever du soleil.",
                       "We really must leave tomorrow morning before the sun rises."}
        << "We really must leave tomorrow morning before the sun rises."
        << "Nous devons absolument partir demain matin avant le lever du soleil." << false;
}

void TestLinguist::split()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, lineFirst);
    QFETCH(QStringList, lines);
    QFETCH(QString, expectedTranslation);
    QFETCH(QString, expectedOriginal);
    QFETCH(bool, translationFirst);

    // Both texts start with old content, so a split that leaves one side untouched fails, also in
    // the rows that expect an empty text.
    SubtitleLinguistBase::Texts texts{QStringLiteral("stale"), QStringLiteral("stale")};
    // The position flag is left at its default; the rows by position reach that splitter through
    // their equal languages.
    QCOMPARE(makeLinguist(original, translation, lineFirst)->split(lines, &texts), translationFirst);
    QCOMPARE(texts.first, expectedTranslation);
    QCOMPARE(texts.second, expectedOriginal);
}

void TestLinguist::twoVeryLongLines()
{
    // A comparison in time of the product of the lengths would never end here.
    QString first;
    QString second;
    // Each line grows to at least a million characters, so a comparison of every character with
    // every other would take some 10^12 steps.
    for (int i = 0; first.size() < 1000000; ++i)
        first += QStringLiteral("word%1 ").arg(i);
    for (int i = 0; second.size() < 1000000; ++i)
        second += QStringLiteral("mot%1, ").arg(i * 7);
    SubtitleLinguistBase::Texts texts;
    // Both lines consist of Latin letters and the original is English, so they stay one original,
    // which must come back at full length.
    QVERIFY(!makeLinguist(0, 16)->split({first, second}, &texts));
    QCOMPARE(texts.first, QString());
    QCOMPARE(texts.second, first + QLatin1Char('\n') + second);
}

void TestLinguist::splitEachEqualsSplit_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<bool>("byPosition");
    QTest::addColumn<QStringList>("originals");
    QTest::addColumn<QStringList>("translations");

    // The lists may differ in length, because bilingualEntries takes each index modulo the length
    // of its own list.
    const QStringList english{QStringLiteral("Where are you going tonight?"),
                              QStringLiteral("I told you not to open that door."),
                              QStringLiteral("The train leaves at nine, so hurry up.")};
    const QStringList french{QStringLiteral("Où vas-tu ce soir ?"),
                             QStringLiteral("Je t'avais dit de ne pas ouvrir cette porte."),
                             QStringLiteral("Le train part à neuf heures, alors dépêche-toi.")};
    const QStringList german{QStringLiteral("Wohin gehst du heute Abend?"),
                             QStringLiteral("Ich habe dir gesagt, du sollst die Tür nicht öffnen.")};
    const QStringList chinese{QStringLiteral("你今晚要去哪里？"),
                              QStringLiteral("我告诉过你不要开那扇门。"),
                              QStringLiteral("火车九点开，快点。")};
    const QStringList japanese{QStringLiteral("今夜はどこへ行くの？"),
                               QStringLiteral("そのドアを開けるなと言ったでしょう。")};
    // Together the pairs reach each class that kindOf tells apart, so every splitter has its batch
    // path compared with its single one.
    QTest::newRow("English and French") << 0 << 4 << false << english << french;
    QTest::newRow("French and German") << 4 << 5 << false << french << german;
    QTest::newRow("English and Chinese") << 0 << 16 << false << english << chinese;
    QTest::newRow("Chinese and English") << 16 << 0 << false << chinese << english;
    QTest::newRow("Japanese and Chinese") << 8 << 16 << false << japanese << chinese;
    QTest::newRow("Chinese Taiwan and Japanese") << 618 << 8 << false << chinese << japanese;
    QTest::newRow("one language twice") << 0 << 0 << false << english << english;
    QTest::newRow("by position") << 0 << 4 << true << english << french;
    QTest::newRow("no translation") << 0 << -1 << false << english << french;
}

void TestLinguist::splitEachEqualsSplit()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(bool, byPosition);
    QFETCH(QStringList, originals);
    QFETCH(QStringList, translations);

    // One linguist serves both ways of splitting, so the single calls also show that the batch
    // left nothing behind that changes a later answer.
    const Linguist linguist = makeLinguist(original, translation, true, byPosition);
    const QVector<QStringList> entries = bilingualEntries(originals, translations, 6000);
    // The callback can run on several threads at once. It reads the const entries through at(),
    // which does not detach, and writes solely to the list it was handed.
    const QVector<SubtitleLinguistBase::Split> splits = linguist->splitEach(
        entries.size(), [&](int index, QStringList& lines) { lines = entries.at(index); });
    QCOMPARE(splits.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        SubtitleLinguistBase::Texts texts;
        const bool translationFirst = linguist->split(entries.at(i), &texts);
        // These checks run on the test's own thread after splitEach has returned, and the first
        // difference ends the row.
        QCOMPARE(splits.at(i).texts.first, texts.first);
        QCOMPARE(splits.at(i).texts.second, texts.second);
        QCOMPARE(splits.at(i).translationFirst, translationFirst);
    }
}

void TestLinguist::splitEachSpreadsLargeReads()
{
    // With a single thread the callback below would wait out its full limit and the test would
    // fail for no good reason.
    if (QThreadPool::globalInstance()->maxThreadCount() < 2)
        QSKIP("The thread pool has one thread.");
    // The first entry handed out waits until another thread asks for an entry, which on one
    // thread never happens.
    std::atomic<Qt::HANDLE> firstThread{nullptr};
    QSemaphore otherThreadCame;
    std::atomic<bool> waitedInVain{false};
    const Linguist linguist = makeLinguist(0, 4);
    linguist->splitEach(5000, [&](int, QStringList& lines) {
        lines = QStringList{QStringLiteral("Hello there."), QStringLiteral("Bonjour à vous.")};
        // The exchange stores the caller's id if none is stored yet. If it fails, it writes the
        // stored id into expected, so the else branch can tell whether this is the first thread
        // again or another one.
        Qt::HANDLE expected = nullptr;
        const Qt::HANDLE current = QThread::currentThreadId();
        if (firstThread.compare_exchange_strong(expected, current))
            waitedInVain = !otherThreadCame.tryAcquire(1, 20000);
        else if (current != expected)
            otherThreadCame.release();
    });
    // The flag is set when the wait of 20000 milliseconds runs out, so a splitEach that stays on
    // one thread ends in a failure and not in a hang.
    QVERIFY(!waitedInVain);
}

void TestLinguist::splitEachKeepsSmallReadsOnCaller()
{
    const Qt::HANDLE caller = QThread::currentThreadId();
    std::atomic<bool> elsewhere{false};
    const Linguist linguist = makeLinguist(0, 4);
    // 499 entries have to stay on the calling thread and 5000 have to spread. These two tests do
    // not pin down where between them the change happens.
    linguist->splitEach(499, [&](int, QStringList& lines) {
        lines = QStringList{QStringLiteral("Hello there.")};
        elsewhere = elsewhere || QThread::currentThreadId() != caller;
    });
    QVERIFY(!elsewhere);
}

void TestLinguist::splitIntoFillsTheDialogsFromFirst_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("count");
    QTest::newRow("a small read from the start") << 0 << 40;
    QTest::newRow("a small read after other lines") << 3 << 40;
    // The offset has to be added in the part of the read each thread handles, which a small read
    // cannot show.
    QTest::newRow("a read spread over threads after other lines") << 3 << 6000;
}

// Both forms: the lines of each entry given one by one, and all lines in one list with the
// entries' ends; the lines before `first` are left alone.
void TestLinguist::splitIntoFillsTheDialogsFromFirst()
{
    QFETCH(int, first);
    QFETCH(int, count);
    const Linguist linguist = makeLinguist(0, 16);
    const QVector<QStringList> entries = bilingualEntries(
        {QStringLiteral("Where are you going tonight?"), QStringLiteral("Open the door.")},
        {QStringLiteral("你今晚要去哪里？"), QStringLiteral("火车九点开，快点。")}, count);
    QStringList allLines;
    QVector<int> lineEnds;
    for (const QStringList& entry : entries) {
        allLines += entry;
        lineEnds.append(allLines.size());
    }
    // splitInto fills dialogs that exist already, so the list needs first + count of them
    // beforehand. All start with the same text, which shows both an overwritten early dialog and a
    // later one that was missed.
    QList<SubCtx::SubtitleDialog> given;
    for (int i = 0; i < first + count; ++i)
        given.append(line(QStringLiteral("kept"), QString()));
    // The copy shares its data until one list is written to, so filling one form leaves the other
    // as it was.
    QList<SubCtx::SubtitleDialog> listed = given;
    linguist->splitInto(given, first,
                        [&](int index, QStringList& lines) { lines = entries.at(index); });
    linguist->splitInto(listed, first, allLines, lineEnds);
    for (const QList<SubCtx::SubtitleDialog>* dialogs : {&given, &listed}) {
        for (int i = 0; i < first; ++i)
            QCOMPARE(dialogs->at(i).ext.original, QStringLiteral("kept"));
        for (int i = 0; i < count; ++i) {
            SubtitleLinguistBase::Texts texts;
            const bool translationFirst = linguist->split(entries.at(i), &texts);
            const SubCtx::SubtitleDialog& dialog = dialogs->at(first + i);
            QCOMPARE(dialog.ext.translation, texts.first);
            QCOMPARE(dialog.ext.original, texts.second);
            // A dialog stores the order as a number: 1 for translation first, 2 for original
            // first.
            QCOMPARE(dialog.torder, translationFirst ? 1 : 2);
        }
    }
}

void TestLinguist::largeReadsSplitAsSingleCues_data()
{
    // The numbers are those that SubtitleParserBase::create takes. fileText writes 0 and 1 by hand
    // and leaves the rest to the writer of the format, so those rows need a writer and a parser
    // that agree.
    QTest::addColumn<int>("format");
    QTest::newRow("SRT") << 0;
    QTest::newRow("ASS") << 1;
    QTest::newRow("WebVTT") << 2;
    QTest::newRow("TTML") << 3;
    QTest::newRow("plain text blocks") << 4;
    QTest::newRow("Avid captions") << 17;
    QTest::newRow("text script") << 18;
}

void TestLinguist::largeReadsSplitAsSingleCues()
{
    QFETCH(int, format);
    const TranslationProperty pair{0, 4, true, false};
    const QVector<QStringList> entries = bilingualEntries(
        {QStringLiteral("Where are you going tonight?"), QStringLiteral("Open the door.")},
        {QStringLiteral("Où vas-tu ce soir ?"), QStringLiteral("Ouvre la porte, s'il te plaît.")},
        2000);
    const QList<SubCtx::SubtitleDialog> whole =
        readDialogs(format, fileText(format, entries, 0, entries.size()), pair);
    // Equal sizes are needed before comparing by index: one entry dropped, or cut in two at its
    // empty line, would shift all that follow.
    QCOMPARE(whole.size(), entries.size());
    for (int i = 0; i < entries.size(); ++i) {
        // The range of one entry keeps its index, so cue number and times match those in the whole
        // file.
        const QList<SubCtx::SubtitleDialog> single =
            readDialogs(format, fileText(format, entries, i, i + 1), pair);
        // Checked before first() is used, which requires a list that is not empty.
        QCOMPARE(single.size(), 1);
        const SubCtx::SubExtData& expected = single.first().ext;
        QCOMPARE(whole.at(i).ext.translation, expected.translation);
        QCOMPARE(whole.at(i).ext.original, expected.original);
        // An SRT cue in one language takes the order of the read's majority.
        if (format != 0 || (!expected.translation.isEmpty() && !expected.original.isEmpty()))
            QCOMPARE(whole.at(i).torder, single.first().torder);
    }
}

void TestLinguist::classify_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("isTranslation");

    // The block before the text holds a Latin letter as well; this row has letters in the text
    // itself, while the next has them in the tag alone and must come out as Chinese.
    QTest::newRow("Latin in an English translation") << 16 << 0 << "{\\b1}我用iPhone" << true;
    QTest::newRow("override tag letters do not count") << 16 << 0 << "{\\b1}我们" << false;
    // In a pair of Japanese and Chinese, kana decides. Ideographs occur in both languages, so a
    // text without kana goes to the Chinese side, whichever side that is.
    QTest::newRow("kana, Japanese original") << 8 << 16 << "こんにちは" << false;
    QTest::newRow("no kana, Japanese original") << 8 << 16 << "你好" << true;
    QTest::newRow("kana, Japanese translation") << 16 << 8 << "こんにちは" << true;
    QTest::newRow("no kana, Japanese translation") << 16 << 8 << "你好" << false;
}

void TestLinguist::classify()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QString, text);
    QFETCH(bool, isTranslation);

    const SubtitleLinguistBase::Texts texts = makeLinguist(original, translation)->classify(text);
    // The text goes whole to one side, tags included, and the other side must be empty.
    QCOMPARE(texts.first, isTranslation ? text : QString());
    QCOMPARE(texts.second, isTranslation ? QString() : text);
}

void TestLinguist::detectLanguage_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("language");

    // Without a translation language the answer is -1, even for text in the original's language.
    QTest::newRow("no translation") << 0 << -1 << "Hello" << -1;
    // Equal languages leave nothing to detect, so their number is returned whatever the text says.
    QTest::newRow("by position") << 5 << 5 << "Hello" << 5;
    QTest::newRow("kana") << 16 << 8 << "ひらがな" << 8;
    QTest::newRow("no kana") << 16 << 8 << "汉字" << 16;
    // The answer is the pair's own Chinese number, 618, and not the general 16.
    QTest::newRow("Chinese characters, Chinese translation") << 0 << 618 << "漢字" << 618;
    QTest::newRow("other text, Chinese translation") << 0 << 618 << "Hello" << 0;
    // With Chinese in the pair, text without Chinese characters is given the other language of the
    // pair.
    QTest::newRow("other text, Chinese original") << 16 << 4 << "Bonjour" << 4;
    // Neither language can be told by Chinese characters, so the wording itself has to be judged;
    // the row offers a full sentence for that.
    QTest::newRow("detector") << 0 << 4
                              << "The committee met on Tuesday morning to discuss the budget." << 0;
}

void TestLinguist::detectLanguage()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QString, text);
    QFETCH(int, language);
    QCOMPARE(makeLinguist(original, translation)->detectLanguage(text), language);
}

void TestLinguist::findMismatches_data()
{
    QTest::addColumn<int>("original");
    QTest::addColumn<int>("translation");
    QTest::addColumn<QList<SubCtx::SubtitleDialog>>("dialogs");
    QTest::addColumn<QList<int>>("mismatches");

    // For an English original, entry 1 has its sides exchanged, entry 2 lacks Chinese in the
    // translation and entry 4 has Chinese as its original. Entry 3 is in order once its tags are
    // ignored.
    const QList<SubCtx::SubtitleDialog> mixed = {
        line("Hello", "你好"),
        line("你好", "Hello"),
        line("Hi", "Hi there"),
        line("{\\an8}Hi", "{\\an8}好"),
        line("你好", "你好"),
    };
    QTest::newRow("English original") << 0 << 16 << mixed << QList<int>{1, 2, 4};
    // With the pair reversed, entry 1 is the one in order: the others lack Chinese in the original
    // or, like the last, lack English in the translation.
    QTest::newRow("Chinese original") << 16 << 0 << mixed << QList<int>{0, 2, 3, 4};
    // A Chinese line may name things in Latin letters, and SRT tags are markup, not words.
    const QList<SubCtx::SubtitleDialog> named = {
        line("NASA launched it", "NASA发射了它"),
        line("<i>Tom Hanks</i> said so", "<i>Tom Hanks说的</i>"),
        line("Hi", "你好<font color=\"#ff0000\">!</font>"),
        line("We go home now", "你好 we go home"),
        line("Привет", "你好Привет"),
        line("你好NASA", "Hello NASA"),
    };
    // Entry 3 repeats ordinary words of its original beside the Chinese and is reported, while the
    // names in entries 0 and 1 are accepted. Entry 5 has no Chinese in its translation. The
    // letters of the font tag in entry 2 do not count.
    QTest::newRow("names in Chinese translations") << 0 << 16 << named << QList<int>{3, 5};
    // For a Russian original the Latin words of entry 3 are no longer the original's language, but
    // the Cyrillic word in the translation of entry 4 is, so the report moves from 3 to 4.
    QTest::newRow("names in Russian pairs") << 13 << 16 << named << QList<int>{4, 5};
    // Here and for the Japanese pair nothing is reported, although the list holds entries with
    // exchanged sides.
    QTest::newRow("by position") << 0 << 0 << mixed << QList<int>{};
    QTest::newRow("Japanese pair") << 8 << 16 << mixed << QList<int>{};
    // Both languages use Latin letters, so the sentences are long enough to be recognised by their
    // wording; the second entry has them exchanged.
    QTest::newRow("detector")
        << 0 << 4
        << QList<SubCtx::SubtitleDialog>{
               line("The committee met on Tuesday morning to discuss the new budget.",
                    "Le comité s'est réuni mardi matin pour discuter du nouveau budget."),
               line("Le comité s'est réuni mardi matin pour discuter du nouveau budget.",
                    "The committee met on Tuesday morning to discuss the new budget.")}
        << QList<int>{1};
}

void TestLinguist::findMismatches()
{
    QFETCH(int, original);
    QFETCH(int, translation);
    QFETCH(QList<SubCtx::SubtitleDialog>, dialogs);
    QFETCH(QList<int>, mismatches);
    // The indexes are compared as a list, so they must come in ascending order and without
    // repeats.
    QCOMPARE(makeLinguist(original, translation)->findMismatches(dialogs), mismatches);
}

// Runs the tests with a core application and no GUI, so no display is needed. The moc output is
// included below because a Q_OBJECT class defined in a source file needs its generated code in the
// same unit.
QTEST_GUILESS_MAIN(TestLinguist)
#include "tst_linguist.moc"
