/*
 * Checks SrtParser in both directions: what cues it makes of a text, and what bytes it writes for
 * a document. readCues and saveText wrap the two calls, and describe flattens cues into strings,
 * so a table row can state a whole result in one line. A cue number above 10000 stands for a
 * tagged line, and several tests follow that number through writing and reading. Other tests
 * reopen the written text, or hand it to ffmpeg as a second reader. The dub timing test changes a
 * global setting, which it puts back before it compares.
 */
#include "formats/srtparser.h"

#include "core/constants.h"
#include "core/globalsettings.h"

#include "core/common_paths.h"
#include "tests/support/cues.h"
#include "tests/support/ffmpegsrt.h"

#include <QFile>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The second value is the translation language. With 16 the rows of a cue are shared out between
// original and translation; with -1 they stay together in the original.
const TranslationProperty kEnglishChinese{0, 16, true, false};
const TranslationProperty kEnglishOnly{0, -1, true, false};

// One cue as "start|end|index|tags|original|translation"; line feeds in texts shown as "/".
QStringList describe(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    QStringList cues;
    for (const SubCtx::SubtitleDialog& dialog : dialogs) {
        // Exactly one default pair counts as tag; anything else in the list shows as other, so an
        // extra or foreign tag fails the comparison.
        const bool tagged =
            dialog.tags == QList<QPair<QString, QString>>{{kDefaultTagName, kDefaultTagName}};
        // The two texts go into one arg call: given one after the other, a %6 inside the original
        // would be replaced by the translation.
        cues << QStringLiteral("%1|%2|%3|%4|%5|%6")
                    .arg(dialog.start)
                    .arg(dialog.end)
                    .arg(dialog.index)
                    .arg(tagged ? "tag" : dialog.tags.isEmpty() ? "-" : "other")
                    .arg(QString(dialog.ext.original).replace('\n', '/'),
                         QString(dialog.ext.translation).replace('\n', '/'));
    }
    return cues;
}

QList<SubCtx::SubtitleDialog> readCues(const QString& text, const TranslationProperty& pair)
{
    SrtParser parser;
    parser.setTranslationProperty(pair);
    // The list starts with a leftover cue, so a parser that appended instead of replacing would be
    // off by one in each result.
    QList<SubCtx::SubtitleDialog> dialogs{SubCtx::SubtitleDialog()};
    // QVERIFY returns without a value, which this function can't; the lambda takes that return.
    // After a failure the cues are still handed back.
    [&] { QVERIFY(parser.parseDialogs(text, dialogs)); }();
    return dialogs;
}

QString saveText(const SubCtx::SubtitleData& document, bool bothTexts = false, bool keepEmpty = false,
              bool skipInvalid = false, int speakerMode = 0, bool dubTiming = false,
              bool cloneDub = false)
{
    SrtParser parser;
    parser.setKeepEmptyLines(keepEmpty);
    // Stale text shows whether save replaces its output; write relies on this when it expects an
    // empty string for an empty document.
    QString out = QStringLiteral("stale");
    parser.save(document, out, bothTexts, skipInvalid, speakerMode, dubTiming, cloneDub);
    return out;
}

SubCtx::DubData dubRecord(double scale, int duration, int linespace, int offset)
{
    SubCtx::DubData record;
    record.videoScale = scale;
    record.duration = duration;
    record.scaleLinespace = linespace;
    record.scaleOffset = offset;
    return record;
}

} // namespace

class TestSrtParser : public QObject
{
    Q_OBJECT

private slots:
    void bilingualRoundTripIsByteIdentical();
    void parseMarksTheDocument();
    void read_data();
    void read();
    void majorityOrderForOneLanguageCues();
    void saveAndReopenKeepsTheCues_data();
    void saveAndReopenKeepsTheCues();
    void writeLeavesOutBlankLines();
    void badInputNeverFails_data();
    void badInputNeverFails();
    void write_data();
    void write();
    void writeGivenRowNumbers();
    void taggedLineRoundTrip();
    void speakerPrefix_data();
    void speakerPrefix();
    void dubTiming_data();
    void dubTiming();
    void translationThenOriginal();
    void ffmpegReadsWhatIsWritten();
    void timeLinesInTextStayText_data();
    void timeLinesInTextStayText();
};

void TestSrtParser::bilingualRoundTripIsByteIdentical()
{
    QFile file(QStringLiteral(ZORVUE_TEST_DATA_DIR "/srt/bilingual_en_zh_crlf.srt"));
    QVERIFY(file.open(QIODevice::ReadOnly));
    const QByteArray bytes = file.readAll();

    SrtParser reader;
    reader.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    QVERIFY(reader.parse(QString::fromUtf8(bytes), document));
    // Number 10002 is cue 2 with a tag. The sixth cue crosses the hour, 3599999 ms being
    // 00:59:59,999, and has no translation.
    QCOMPARE(describe(document.primaryPart.dialogs),
             QStringList({"1000|3500|1|-|Hello there.|你好。",
                          "4000|6250|10002|tag|Where are you going?|你要去哪里？",
                          "7000|9000|3|-|I'm going to the market/to buy some fish.|我要去市场买鱼。",
                          "10000|12000|4|-|- Hi./- Bye.|- 嗨。/- 再见。",
                          "13000|14000|5|-|{\\i1}Really?{\\i0}|{\\i1}真的吗？{\\i0}",
                          "3599999|3601000|6|-|Good night.|",
                          "3602000|3604000|7|-|OK|好的"}));

    SrtParser writer;
    QString text;
    writer.save(document, text, true, false, 0, false, false);
    // The writer numbers cues itself and adds 10000 for a tag, so the bytes match because the
    // fixture counts from 1 without gaps.
    QCOMPARE(text.toUtf8(), bytes);
}

void TestSrtParser::parseMarksTheDocument()
{
    SubCtx::SubtitleData document;
    // Both start with other values, so the zeros below must come from parse.
    document.format = 5;
    document.subType = 1;
    SrtParser parser;
    QVERIFY(parser.parse(QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nA\n"), document));
    QCOMPARE(document.format, 0);
    QCOMPARE(document.subType, 0);
    QCOMPARE(document.primaryPart.dialogs.size(), 1);
}

void TestSrtParser::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cues");

    const QStringList twoCues{"1000|2000|1|-|A|", "3000|4000|2|-|B|"};
    QTest::newRow("one blank line between cues")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n2\n00:00:03,000 --> 00:00:04,000\nB\n" << twoCues;
    QTest::newRow("two blank lines, CR LF")
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\n\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nB"
        << twoCues;
    QTest::newRow("no blank line")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n" << twoCues;
    QTest::newRow("old Mac line ends")
        << "1\r00:00:01,000 --> 00:00:02,000\rA\r\r2\r00:00:03,000 --> 00:00:04,000\rB\r" << twoCues;
    // Of two number rows, the one directly before the time line is the number; 42 stays text.
    QTest::newRow("a number as text before the next cue")
        << "1\n00:00:01,000 --> 00:00:02,000\n42\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|1|-|42|", "3000|4000|2|-|B|"};
    // A gets 0 as no number came before it. C takes over 10005 and with it the tag; the row of one
    // blank ends B.
    QTest::newRow("unnumbered cues keep the number before")
        << "00:00:01,000 --> 00:00:02,000\nA\n\n10005\n00:00:03,000 --> 00:00:04,000\nB\n \n"
           "00:00:05,000 --> 00:00:06,000\nC\n"
        << QStringList{"1000|2000|0|-|A|", "3000|4000|10005|tag|B|", "5000|6000|10005|tag|C|"};
    QTest::newRow("10001 tags, 10000 does not")
        << "10001\n00:00:01,000 --> 00:00:02,000\nA\n\n10000\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|10001|tag|A|", "3000|4000|10000|-|B|"};
    QTest::newRow("text before the first cue and stray numbers")
        << "Title\n7\n\n3\n00:00:01,000 --> 00:00:02,000\nA\n" << QStringList{"1000|2000|3|-|A|"};
    // Outside a cue an arrow needs its blanks, so no cue opens and A is dropped with the rest;
    // inside a cue such a row is text, as the next table row shows.
    QTest::newRow("arrow without blanks outside a cue")
        << "1\n00:00:01,000-->00:00:02,000\nA\n" << QStringList{};
    QTest::newRow("arrow without blanks inside a cue")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n00:00:03,000-->00:00:04,000\n"
        << QStringList{"1000|2000|1|-|A/00:00:03,000-->00:00:04,000|"};
    // Runs of line breaks are one separator, so only a line of blanks or a time line ends a cue.
    QTest::newRow("unnumbered time line after text starts a cue")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|1|-|A|", "3000|4000|1|-|B|"};
    QTest::newRow("no numbers, no blank lines")
        << "00:00:00,000 --> 00:00:01,000\nA\n  0:00:02,00 --> 0:00:03,00\n  B\nC\n"
           "00:00:04,000 --> 00:00:05,000\nD"
        << QStringList{"0|1000|0|-|A|", "2000|3000|0|-|B/C|", "4000|5000|0|-|D|"};
    // A number before a time line can't be told from text, so 7 becomes the second cue's number
    // and leaves the first cue's text.
    QTest::newRow("number-only text before an unnumbered time line")
        << "1\n00:00:01,000 --> 00:00:02,000\nA\n7\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|1|-|A|", "3000|4000|7|-|B|"};
    // The fraction is a decimal part: ,5 is 500 ms, which gives 1500, not 1005. A dot serves as
    // well as a comma.
    QTest::newRow("short fractions and fields")
        << "1\n00:00:01,5 --> 0:0:1.500\nA\n" << QStringList{"1500|1500|1|-|A|"};
    QTest::newRow("colon before the fraction reads as 0")
        << "1\n00:00:01:500 --> 00:00:02,000\nA\n" << QStringList{"0|2000|1|-|A|"};
    QTest::newRow("three-digit hours")
        << "1\n100:00:01,000 --> 100:00:02,000\nA\n" << QStringList{"360001000|360002000|1|-|A|"};
    // A field above its range makes the whole time 0; it isn't carried over to 60000.
    QTest::newRow("seconds above 59 read as 0")
        << "1\n00:00:60,000 --> 00:00:02,000\nA\n" << QStringList{"0|2000|1|-|A|"};
    QTest::newRow("minutes above 59 read as 0")
        << "1\n00:60:00,000 --> 99:59:59,999\nA\n" << QStringList{"0|359999999|1|-|A|"};
    QTest::newRow("written times with a dot")
        << "1\n01:02:03.456 --> 01:02:04.000\nA\n" << QStringList{"3723456|3724000|1|-|A|"};
    // With two characters per field, -1 is read as a number: -1 second, so -1000.
    QTest::newRow("a signed field in a time of the written width")
        << "1\n00:00:-1,000 --> 00:00:02,000\nA\n" << QStringList{"-1000|2000|1|-|A|"};
    QTest::newRow("tabs, form feeds and letters past U+8000 inside lines")
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nA\tB\fC\r\n가나다라마바사\r\n\r\n"
           "2\r\n00:00:03,000 --> 00:00:04,000\r\n한국어\r\n"
        << QStringList{"1000|2000|1|-|A\tB\fC/가나다라마바사|", "3000|4000|2|-|한국어|"};
    // The number is held at INT_MAX, 2147483647 for a 32-bit int, which is above 10000 and so tags
    // the cue. Wrapping around could lose the tag or turn the number negative.
    QTest::newRow("cue number beyond the int range tags the line")
        << "123456789012345678901234567890\n00:00:01,000 --> 00:00:02,000\nA\n"
        << QStringList{QStringLiteral("1000|2000|%1|tag|A|").arg(INT_MAX)};
    // The value decides, not the count of digits: 0010001 is 10001, and a long row of zeros before
    // 10000 still gives 10000.
    QTest::newRow("leading zeros before 10001 tag, before 10000 not")
        << "0010001\n00:00:01,000 --> 00:00:02,000\nA\n\n"
           "00000000000000000010000\n00:00:03,000 --> 00:00:04,000\nB\n"
        << QStringList{"1000|2000|10001|tag|A|", "3000|4000|10000|-|B|"};
    QTest::newRow("position text after the end time")
        << "1\n00:00:01,000 --> 00:00:02,000  X1:100 X2:600 Y1:20 Y2:80\nA\n"
        << QStringList{"1000|2000|1|-|A|"};
    // Unlike the -1000 above, a time of exactly -1 opens no cue, and its text is lost with it.
    QTest::newRow("a time of -1 ms is no time line")
        << "1\n00:00:00,-001 --> 00:00:02,000\nA\n" << QStringList{};
    // The row of blanks and tabs ends the cue. B then belongs to none and is dropped, and the
    // blanks around A are trimmed.
    QTest::newRow("blanks and tabs close a cue")
        << "1\n00:00:01,000 --> 00:00:02,000\n  A  \n \t \nB\n" << QStringList{"1000|2000|1|-|A|"};
    // The 2 belongs to the next time line, so the first cue is kept with an empty text.
    QTest::newRow("cue without text")
        << "1\n00:00:01,000 --> 00:00:02,000\n\n2\n00:00:03,000 --> 00:00:04,000\nB"
        << QStringList{"1000|2000|1|-||", "3000|4000|2|-|B|"};
}

void TestSrtParser::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cues);
    QCOMPARE(describe(readCues(text, kEnglishOnly)), cues);
}

void TestSrtParser::majorityOrderForOneLanguageCues()
{
    // torder 2 means original first, 1 translation first. Cues 1 and 3 vote for 2, cue 4 for 1, so
    // cue 2, with Chinese alone, gets 2 by majority.
    const QString cues = QStringLiteral(
        "1\n00:00:01,000 --> 00:00:02,000\nHello\n你好\n\n"
        "2\n00:00:03,000 --> 00:00:04,000\n谢谢\n\n"
        "3\n00:00:05,000 --> 00:00:06,000\nBye\n再见\n\n"
        "4\n00:00:07,000 --> 00:00:08,000\n我很好\nFine\n\n");
    QList<int> orders;
    for (const SubCtx::SubtitleDialog& dialog : readCues(cues, kEnglishChinese))
        orders << dialog.torder;
    QCOMPARE(orders, QList<int>({2, 2, 2, 1}));

    // A tie gives translation first.
    orders.clear();
    // No row but cue 3's number ends in 3, so the cut keeps cues 1 and 2. Cue 4 added again makes
    // the vote one to one.
    const QString tie = cues.left(cues.indexOf(QStringLiteral("3\n")))
        + QStringLiteral("4\n00:00:07,000 --> 00:00:08,000\n我很好\nFine\n");
    for (const SubCtx::SubtitleDialog& dialog : readCues(tie, kEnglishChinese))
        orders << dialog.torder;
    QCOMPARE(orders, QList<int>({2, 1, 1}));
}

void TestSrtParser::saveAndReopenKeepsTheCues_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("unnumbered time line among two-language lines")
        << "1\n00:00:01,000 --> 00:00:02,000\n7\n你好\n00:00:03,000 --> 00:00:04,000\nBye\n再见\n";
    // The 3 stays text as a 2 follows it before the time line. The 4 becomes the third cue's
    // number, which leaves the second cue empty.
    QTest::newRow("number-only lines in text")
        << "1\n00:00:01,000 --> 00:00:02,000\nHello\n2\n你好\n3\n\n"
           "2\n00:00:03,000 --> 00:00:04,000\n4\n00:00:05,000 --> 00:00:06,000\n5\n";
    QTest::newRow("tagged and untagged, no blank lines")
        << "10001\n00:00:01,000 --> 00:00:02,000\nA\n2\n00:00:03,000 --> 00:00:04,000\nB\n"
           "00:00:05,000 --> 00:00:06,000\nC\n";
}

// The writer renumbers the cues, so everything but the numbers must come back; empty cues are
// kept for the comparison.
void TestSrtParser::saveAndReopenKeepsTheCues()
{
    QFETCH(QString, text);
    const auto withoutNumbers = [](QStringList cues) {
        // Field 2, the number, is cut out: 1000|2000|1|-|A| becomes 1000|2000-|A|. The list is
        // taken by value, so the caller's stays whole.
        for (QString& cue : cues)
            cue = cue.section(QLatin1Char('|'), 0, 1) + cue.section(QLatin1Char('|'), 3);
        return cues;
    };
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = readCues(text, kEnglishChinese);
    const QStringList reopened =
        describe(readCues(saveText(document, true, true), kEnglishChinese));
    QCOMPARE(withoutNumbers(reopened), withoutNumbers(describe(document.primaryPart.dialogs)));
}

// A line of blanks would end the cue and lose every line after it.
void TestSrtParser::writeLeavesOutBlankLines()
{
    SubCtx::SubtitleData document;
    // Empty rows at the start, middle and end go, and so does the row of one blank. CR LF inside
    // the text counts as one break.
    document.primaryPart.dialogs = {cue(1000, 2000, "\nA\n \n\nB\r\nC\n")};
    const QString text = saveText(document);
    QCOMPARE(text, QStringLiteral("1\r\n00:00:01,000 --> 00:00:02,000\r\nA\r\nB\r\nC\r\n\r\n"));
    QCOMPARE(describe(readCues(text, kEnglishOnly)), QStringList({"1000|2000|1|-|A/B/C|"}));
}

void TestSrtParser::badInputNeverFails_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<int>("cueCount");

    QByteArray binary(1 << 16, Qt::Uninitialized);
    // A fixed seed gives the same 65536 bytes on each run, so the expected 0 cues hold steady.
    QRandomGenerator generator(4711);
    for (char& byte : binary)
        byte = static_cast<char>(generator.bounded(256));
    QTest::newRow("empty") << QByteArray() << 0;
    QTest::newRow("binary") << binary << 0;
    QTest::newRow("not a subtitle") << QByteArray("[Script Info]\nTitle: x\n\n[Events]\n") << 0;
    QTest::newRow("huge cue number")
        << QByteArray("123456789012345678901234567890\n00:00:01,000 --> 00:00:02,000\nA\n") << 1;
    QTest::newRow("times out of range")
        << QByteArray("1\n99:99:99,999 --> -99:-99:-99,-999\nA\n") << 1;
    // An arrow with blanks opens a cue even when its times can't be read, hence two cues; the last
    // arrow has no blanks and opens none.
    QTest::newRow("arrows without times") << QByteArray("x --> y\n --> --> x\n-->\n") << 2;
    QTest::newRow("many empty cues")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\n").repeated(20000) << 20000;
}

void TestSrtParser::badInputNeverFails()
{
    QFETCH(QByteArray, bytes);
    QFETCH(int, cueCount);
    const QList<SubCtx::SubtitleDialog> dialogs = readCues(QString::fromUtf8(bytes), kEnglishChinese);
    QCOMPARE(dialogs.size(), cueCount);
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = dialogs;
    saveText(document, true, true); // must not crash either
}

void TestSrtParser::write_data()
{
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("bothTexts");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<bool>("skipInvalid");
    QTest::addColumn<QString>("expected");

    // The empty third cue is left out, but the last keeps its number 4: numbers count lines of the
    // document, not cues written.
    QTest::newRow("originals only")
        << -1 << false << false << false
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\nworld\r\n\r\n"
           "2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n\r\n"
           "4\r\n00:00:06,000 --> 00:00:05,000\r\nLate\r\n\r\n";
    // The first cue puts the translation on top; the second has torder 2 and starts with the
    // original. Late has no translation and adds no row.
    QTest::newRow("both texts by option")
        << -1 << true << false << false
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\n你好\r\n世界\r\nHello\r\nworld\r\n\r\n"
           "2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n再见\r\n\r\n"
           "4\r\n00:00:06,000 --> 00:00:05,000\r\nLate\r\n\r\n";
    // A translation language in the document brings both texts without the option. skipInvalid
    // drops Late, which ends before it starts.
    QTest::newRow("both texts by the document's pair")
        << 16 << false << false << true
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\n你好\r\n世界\r\nHello\r\nworld\r\n\r\n"
           "2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n再见\r\n\r\n";
    QTest::newRow("empty line kept")
        << -1 << false << true << false
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\nHello\r\nworld\r\n\r\n"
           "2\r\n00:00:03,000 --> 00:00:04,000\r\nBye\r\n\r\n"
           "3\r\n00:00:05,000 --> 00:00:06,000\r\n\r\n\r\n"
           "4\r\n00:00:06,000 --> 00:00:05,000\r\nLate\r\n\r\n";
}

void TestSrtParser::write()
{
    QFETCH(int, translationLanguage);
    QFETCH(bool, bothTexts);
    QFETCH(bool, keepEmpty);
    QFETCH(bool, skipInvalid);
    QFETCH(QString, expected);

    SubCtx::SubtitleData document;
    document.languages.translationLanguage = translationLanguage;
    document.primaryPart.dialogs = {cue(1000, 2000, "Hello\nworld", "你好\n世界"),
                                    cue(3000, 4000, "Bye", "再见"), cue(5000, 6000, ""),
                                    cue(6000, 5000, "Late")};
    document.primaryPart.dialogs[1].torder = 2;
    QCOMPARE(saveText(document, bothTexts, keepEmpty, skipInvalid), expected);
    QCOMPARE(saveText(SubCtx::SubtitleData(), bothTexts, keepEmpty, skipInvalid), QString());
}

void TestSrtParser::writeGivenRowNumbers()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(0, 1000, "A"), cue(1000, 2000, "B")};
    SrtParser parser;
    QString out;
    parser.writeDialogs(document, out, false, false, 0, false, false, {7, 9});
    QCOMPARE(out, QStringLiteral("7\r\n00:00:00,000 --> 00:00:01,000\r\nA\r\n\r\n"
                                 "9\r\n00:00:01,000 --> 00:00:02,000\r\nB\r\n\r\n"));
    // A list that does not fit the lines is ignored.
    parser.writeDialogs(document, out, false, false, 0, false, false, {7});
    // out still held text starting with 7 before the second call, so this also shows that
    // writeDialogs replaces it.
    QVERIFY(out.startsWith(QStringLiteral("1\r\n")));
}

void TestSrtParser::taggedLineRoundTrip()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(0, 1000, "A"), cue(1000, 2000, "B")};
    // A tag other than the default is also written as 10000 plus the row number, here 10001. The
    // file doesn't hold its name, so reading gives the default tag instead of group and name.
    document.primaryPart.dialogs[0].tags = {{QStringLiteral("group"), QStringLiteral("name")}};
    const QString text = saveText(document);
    QVERIFY(text.startsWith(QStringLiteral("10001\r\n")));
    QCOMPARE(describe(readCues(text, kEnglishOnly)),
             QStringList({"0|1000|10001|tag|A|", "1000|2000|2|-|B|"}));
}

void TestSrtParser::speakerPrefix_data()
{
    QTest::addColumn<int>("speakerMode");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("textLine");

    QTest::newRow("none") << 0 << "A" << "Hi";
    QTest::newRow("character") << 1 << "A" << "A:Hi";
    QTest::newRow("voice actor") << 2 << "A" << "Tom:Hi";
    QTest::newRow("both") << 3 << "A" << "[A]Tom:Hi";
    // B isn't in the table of characters, so the actor's name is empty but the colon stays.
    // Without a character, mode 3 writes no prefix.
    QTest::newRow("unknown character") << 3 << "B" << "[B]:Hi";
    QTest::newRow("no character") << 3 << "" << "Hi";
}

void TestSrtParser::speakerPrefix()
{
    QFETCH(int, speakerMode);
    QFETCH(QString, character);
    QFETCH(QString, textLine);

    SubCtx::SubtitleData document;
    document.characters[QStringLiteral("A")].actor.voiceActor = QStringLiteral("Tom");
    document.primaryPart.dialogs = {cue(0, 1000, "Hi")};
    document.primaryPart.dialogs[0].character = character;
    const QString text = saveText(document, false, false, false, speakerMode);
    // A cue's rows are number, time line, text, so the text is at index 2.
    QCOMPARE(text.split(SrtParser::kLineBreak).value(2), textLine);
}

void TestSrtParser::dubTiming_data()
{
    QTest::addColumn<bool>("targetIsTranslation");
    QTest::addColumn<bool>("cloneDub");
    QTest::addColumn<QStringList>("timeLines");

    // Scaled: A ends at 1000 + 1000 + 200 = 2200, its duration of 999 unused, and B moves by 200
    // to 3200 and ends 300 later. Plain: A ends at 1000 + 400 = 1400, its offset of 777 is ignored
    // at scale 1, and B stays at 3000.
    const QStringList scaledFirst{"00:00:01,000 --> 00:00:02,200", "00:00:03,200 --> 00:00:03,500"};
    const QStringList plain{"00:00:01,000 --> 00:00:01,400", "00:00:03,000 --> 00:00:03,300"};
    QTest::newRow("synthetic translation") << true << false << scaledFirst;
    QTest::newRow("cloned translation") << true << true << plain;
    QTest::newRow("synthetic original") << false << false << plain;
    QTest::newRow("cloned original") << false << true << scaledFirst;
}

void TestSrtParser::dubTiming()
{
    QFETCH(bool, targetIsTranslation);
    QFETCH(bool, cloneDub);
    QFETCH(QStringList, timeLines);

    // A rescaled record ends after its line space and offset and moves every later line by the
    // offset; a record at scale 1 ends after its duration.
    const SubCtx::DubData scaled = dubRecord(0.8, 999, 1000, 200);
    const SubCtx::DubData first = dubRecord(1.0, 400, 0, 777);
    const SubCtx::DubData second = dubRecord(1.0, 300, 0, 0);
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(1000, 2000, "A"), cue(3000, 4000, "B")};
    SubCtx::SubtitleDialog& a = document.primaryPart.dialogs[0];
    // The two flags choose one of four records. The scaled one sits under dubTrans and
    // cloneOrigin, so flipping either flag must change the times.
    a.dubTrans = scaled;
    a.cloneTrans = first;
    a.dubOrigin = first;
    a.cloneOrigin = scaled;
    for (SubCtx::DubData* record : {&document.primaryPart.dialogs[1].dubTrans,
                                    &document.primaryPart.dialogs[1].cloneTrans,
                                    &document.primaryPart.dialogs[1].dubOrigin,
                                    &document.primaryPart.dialogs[1].cloneOrigin})
        *record = second;

    // The setting is shared by the whole program. It's put back before QCOMPARE, as a failed
    // comparison leaves the slot and later tests would run with the wrong target.
    GlobalSettings::instance()->dubTargetIsTranslation = targetIsTranslation;
    const QStringList lines = saveText(document, false, false, false, 0, true, cloneDub)
                                  .split(SrtParser::kLineBreak);
    GlobalSettings::instance()->dubTargetIsTranslation = true;
    // Each cue takes four rows, so the second time line is at index 4 + 1 = 5.
    QCOMPARE(QStringList({lines.value(1), lines.value(5)}), timeLines);
}

void TestSrtParser::translationThenOriginal()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(0, 1000, "O1", "T1"), cue(1000, 2000, "O2"),
                                    cue(2000, 3000, "O3", "T3")};
    document.primaryPart.dialogs[2].tags = {{kDefaultTagName, kDefaultTagName}};
    SrtParser parser;
    QString out;
    parser.writeTranslationThenOriginal(document, out);
    // Numbers count through both passes over three lines: O1 is 3 + 1 = 4. The empty translation
    // of O2 is skipped but uses up number 2, and the tagged line gets 10003 and 10006.
    QCOMPARE(out, QStringLiteral("1\r\n00:00:00,000 --> 00:00:01,000\r\nT1\r\n\r\n"
                                 "10003\r\n00:00:02,000 --> 00:00:03,000\r\nT3\r\n\r\n"
                                 "4\r\n00:00:00,000 --> 00:00:01,000\r\nO1\r\n\r\n"
                                 "5\r\n00:00:01,000 --> 00:00:02,000\r\nO2\r\n\r\n"
                                 "10006\r\n00:00:02,000 --> 00:00:03,000\r\nO3\r\n\r\n"));
    // The originals after a tagged last translation do not read back as tagged.
    QVERIFY(readCues(out, kEnglishOnly).at(2).tags.isEmpty());

    parser.setKeepEmptyLines(true);
    parser.writeTranslationThenOriginal(document, out);
    QVERIFY(out.contains(QStringLiteral("2\r\n00:00:01,000 --> 00:00:02,000\r\n\r\n\r\n")));
    QVERIFY(out.contains(QStringLiteral("\r\n4\r\n00:00:00,000 --> 00:00:01,000\r\nO1")));
}

// An independent reader must find every cue the writer produced, two-language cues included.
void TestSrtParser::ffmpegReadsWhatIsWritten()
{
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed as the independent reader");
    QFile fixture(QStringLiteral(ZORVUE_TEST_DATA_DIR "/srt/bilingual_en_zh_crlf.srt"));
    QVERIFY(fixture.open(QIODevice::ReadOnly));
    SrtParser reader;
    reader.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    QVERIFY(reader.parse(QString::fromUtf8(fixture.readAll()), document));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString written = folder.filePath(QStringLiteral("written.srt"));
    QFile out(written);
    QVERIFY(out.open(QIODevice::WriteOnly));
    out.write(saveText(document, true).toUtf8());
    out.close();

    const QString converted = folder.filePath(QStringLiteral("converted.srt"));
    int exitCode = -1;
    Common::runProcess(ffmpeg, {"-v", "error", "-i", written, "-y", converted}, 60000, &exitCode);
    QCOMPARE(exitCode, 0);
    QFile result(converted);
    QVERIFY(result.open(QIODevice::ReadOnly));
    // ffmpeg writes one arrow per cue and no text in the fixture holds one, so the arrows count
    // the cues.
    QCOMPARE(result.readAll().count("-->"), document.primaryPart.dialogs.size());
}

void TestSrtParser::timeLinesInTextStayText_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("a cue-like pair of rows") << "Hello\n5\n00:00:01,000 --> 00:00:02,000";
    QTest::newRow("a time row first") << "00:00:01,000 --> 00:00:02,000\nWorld";
    // Words around an arrow are enough to open a cue in our reader, even without times.
    QTest::newRow("an arrow in a sentence") << "A --> B";
    QTest::newRow("an arrow without blanks") << "5\n00:00:01,000-->00:00:02,000";
}

// Our reader and ffmpeg's both take every row with a time arrow for the start of a cue.
void TestSrtParser::timeLinesInTextStayText()
{
    QFETCH(QString, text);
    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog first;
    first.start = 500;
    first.end = 3000;
    first.ext.original = text;
    SubCtx::SubtitleDialog next = first;
    next.start = 4000;
    next.end = 5000;
    next.ext.original = QStringLiteral("Next");
    document.primaryPart.dialogs = {first, next};
    const QString written = saveText(document);
    const QList<SubCtx::SubtitleDialog> read = readCues(written, kEnglishOnly);
    QCOMPARE(read.size(), 2);
    // The writer puts U+2060, a word joiner without width, between -- and >. The arrow is broken
    // for readers, and the character stays in the text after reopening.
    QCOMPARE(read.first().ext.original, QString(text).replace("-->", QStringLiteral("--\u2060>")));
    QCOMPARE(read.first().start, 500);
    QCOMPARE(read.last().ext.original, QStringLiteral("Next"));
    // The same text written again is the same file.
    SubCtx::SubtitleData again = document;
    again.primaryPart.dialogs = read;
    // A text already broken up holds no arrow any more, so saving it again must not add a second
    // joiner.
    QCOMPARE(saveText(again), written);

    if (!FfmpegSrt::available())
        QSKIP("ffmpeg is not installed");
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("arrows.srt"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(written.toUtf8());
    file.close();
    // Two cues were written, so a third arrow would be a piece of text taken for a time line or
    // left unbroken.
    QCOMPARE(FfmpegSrt::convert({}, path).count(QStringLiteral("-->")), 2);
}

QTEST_GUILESS_MAIN(TestSrtParser)
#include "tst_srtparser.moc"
