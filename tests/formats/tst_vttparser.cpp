/*
 * Checks how VttParser turns WebVTT text into dialogs and dialogs back into WebVTT. The reading
 * tests pass whole texts to parse() or parseDialogs() and compare the result as strings from
 * describeCues(), one a cue: start|end|torder|original|translation, with times in milliseconds and
 * line breaks shown as a slash. The writing tests compare the output of save() with exact text,
 * and the round trips read the written text again and expect the same cues. Each _data function
 * supplies the rows for the test of the same name, so its column names and types must agree with
 * that test's QFETCH calls.
 */
#include "formats/vttparser.h"

#include "core/common_paths.h"
#include "tests/support/cues.h"

#include <QFile>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The first two values are language codes, 0 for English and 16 for Chinese. With both set, the
// reader sorts the lines of a cue into original and translation.
const TranslationProperty kEnglishChinese{0, 16, true, false};
// A translation language of -1 means there is none, so all text lines of a cue land in the
// original.
const TranslationProperty kEnglishOnly{0, -1, true, false};

QByteArray fixture(const QString& name)
{
    return testDataFile(QStringLiteral("vtt/") + name);
}

// Builds a dialog with the fields these tests look at. An order of 1 puts the translation above
// the original when both are written, 2 puts it below.
SubCtx::SubtitleDialog line(int start, int end, const QString& original,
                            const QString& translation = QString(), int order = 1)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.torder = order;
    dialog.ext.original = original;
    dialog.ext.translation = translation;
    return dialog;
}

} // namespace

class TestVttParser : public QObject
{
    Q_OBJECT

private slots:
    void readsTheFixture();
    void read_data();
    void read();
    void headerRefused_data();
    void headerRefused();
    void badInputNeverFails_data();
    void badInputNeverFails();
    void write_data();
    void write();
    void roundTrip();
    void saveAndReopenKeepsEveryLine_data();
    void saveAndReopenKeepsEveryLine();
    void ffmpegReadsWhatIsWritten();
};

// Also covers parse() as a whole, since the other reading tests mostly call parseDialogs(), which
// takes no document.
void TestVttParser::readsTheFixture()
{
    VttParser parser;
    parser.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    // Starts from another value, so that the 2 checked below can only come from parse().
    document.format = 0;
    QVERIFY(parser.parse(QString::fromUtf8(fixture("bilingual.vtt")), document));
    QCOMPARE(document.format, 2);
    QCOMPARE(describeCues(document.primaryPart.dialogs),
             QStringList({"1000|3500|2|Where are you going?|你要去哪里？",
                          "4000|6250|2|To the market & back.|去市场再回来。",
                          "3600000|3601000|1|Good night.|",
                          "3602000|3604000|2|OK|好的"}));
}

// Each row holds a whole file text and the cues expected from it. kEnglishOnly is used for
// reading, so the last field of each expected cue stays empty.
void TestVttParser::read_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("cues");

    const QStringList twoCues{"1000|2000|1|A|", "3000|4000|1|B|"};
    QTest::newRow("cue identifiers")
        << "WEBVTT\n\none\n00:00:01.000 --> 00:00:02.000\nA\n\n"
           "two\n00:00:03.000 --> 00:00:04.000\nB\n"
        << twoCues;
    QTest::newRow("no identifiers")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n\n00:00:03.000 --> 00:00:04.000\nB\n"
        << twoCues;
    // A timing line ends the cue before it even without a blank line, and the last text needs no
    // line break after it.
    QTest::newRow("no blank line between cues")
        << "WEBVTT\n00:00:01.000 --> 00:00:02.000\nA\n00:00:03.000 --> 00:00:04.000\nB" << twoCues;
    QTest::newRow("times without hours")
        << "WEBVTT\r\n\r\n00:01.000 --> 00:02.000\r\nA\r\n\r\n00:03.000 --> 00:04.000\r\nB\r\n"
        << twoCues;
    QTest::newRow("lone CR line ends")
        << "WEBVTT\r\r00:00:01.000 --> 00:00:02.000\rA\r\r00:00:03.000 --> 00:00:04.000\rB\r"
        << twoCues;
    QTest::newRow("cue settings after the end time")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000 align:start position:10%\nA\n\n"
           "00:00:03.000 --> 00:00:04.000\tline:0\nB\n"
        << twoCues;
    QTest::newRow("header with a title, note and style blocks")
        << "WEBVTT\tFilm\n\nNOTE a note\nover two lines\n\nSTYLE\n::cue { color: red }\n\n"
           "00:00:01.000 --> 00:00:02.000\nA\n\n00:00:03.000 --> 00:00:04.000\nB\n"
        << twoCues;
    // Markup is taken out without leaving a gap. The blanks in the result stood outside the tags
    // or, before "again", between two of them.
    QTest::newRow("voice, class, bold and timestamp tags")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n<v.loud Ann>Hello <b>big</b> "
           "<c.x>world</c><00:00:01.500> again</v>\n"
        << QStringList{"1000|2000|1|Hello big world again|"};
    // A '<' with no '>' behind it on its line is kept, and so is the empty pair '<>'.
    QTest::newRow("a lone angle bracket is text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n3 < 4\nx <> y\n"
        << QStringList{"1000|2000|1|3 < 4/x <> y|"};
    // The search for the closing '>' stops at the line end. Otherwise the text from "<b" to "c>"
    // would vanish together with the line break.
    QTest::newRow("a tag does not span lines")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\na <b\nc> d\n"
        << QStringList{"1000|2000|1|a <b/c> d|"};
    // 99 h, 59 min and 59.999 s give 356400000 + 3540000 + 59999 = 359999999 ms. A cue whose start
    // equals its end is kept.
    QTest::newRow("two hours digits past a day")
        << "WEBVTT\n\n99:59:59.999 --> 99:59:59.999\nLate\n"
        << QStringList{"359999999|359999999|1|Late|"};
    QTest::newRow("tabs around the arrow")
        << "WEBVTT\n\n\t00:00:01.000\t\t-->\t00:00:02.000\t\nA\n\n00:00:03.000 \t--> 00:00:04.000\nB\n"
        << twoCues;
    // A form feed counts as a blank around the arrow, just like a space or a tab.
    QTest::newRow("form feeds around the arrow")
        << "WEBVTT\n\n\f00:00:01.000\f\f-->\f00:00:02.000\f\nA\n00:00:03.000\f-->\f00:00:04.000\nB\n"
        << twoCues;
    // The arrow needs blanks around it to make a timing line. No cue is started here, so the "A"
    // below belongs to nothing and the list stays empty.
    QTest::newRow("arrow glued to a time is no timing line")
        << "WEBVTT\n\n00:00:01.000-->00:00:02.000\nA\n" << QStringList();
    // The hours may have more than two digits: 100 * 3600000 = 360000000 ms.
    QTest::newRow("three hour digits")
        << "WEBVTT\n\n100:00:00.000 --> 100:00:01.000\nA\n"
        << QStringList{"360000000|360001000|1|A|"};
    // One field out of range makes the whole time 0, not just that field. The second cue then ends
    // before it starts (2000 to 0) and is still kept.
    QTest::newRow("minutes or seconds of 60 read as 0")
        << "WEBVTT\n\n00:60:00.000 --> 00:00:01.000\nA\n\n00:00:02.000 --> 00:60.000\nB\n"
        << QStringList{"0|1000|1|A|", "2000|0|1|B|"};
    // Lines are judged after their tags are gone: "<i></i>" leaves nothing and "<b> </b>" only a
    // blank, so both are dropped. The blanks around "again" are trimmed as well.
    QTest::newRow("a line of markup alone is dropped")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n<i></i>\nHello\n<b> </b>\n  <i>again</i> \n"
        << QStringList{"1000|2000|1|Hello/again|"};
    // The arrow with blanks around it is enough to start a cue, whatever stands in place of the
    // times.
    QTest::newRow("unreadable times read as 0")
        << "WEBVTT\n\nsoon --> later\nA\n" << QStringList{"0|0|1|A|"};
    // The arrow is looked for in the raw line, tags included, so the first cue keeps just "x". The
    // cues stay in file order and are not sorted by time: 5000 comes before 3000.
    QTest::newRow("an arrow in markup ends the text, lines up to the next timing line are skipped")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nx\nA <b>--></b> B\nlost\n"
           "00:00:05.000 --> 00:00:06.000\nkept\n\n00:00:03.000 --> 00:00:04.000\nB\n"
        << QStringList{"1000|2000|1|x|", "5000|6000|1|kept|", "3000|4000|1|B|"};
    QTest::newRow("arrows in cue texts end them, every timing line starts a cue")
        << QString::fromUtf8(fixture("arrows_in_texts.vtt"))
        << QStringList{"1000|2000|1|One|", "3000|4000|1|Two|", "5000|6000|1|Three|",
                       "7000|8000|1|Four|", "9000|10000|1|Five|", "11000|12000|1|Six|"};
    // "x-->y" is no timing line, yet it closes the text of the cue. "lost" is then skipped because
    // no cue is open.
    QTest::newRow("an arrow without blanks ends the text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\nx-->y\nlost\n\n"
           "00:00:03.000 --> 00:00:04.000\nB\n"
        << twoCues;
    // The counterpart of the row with an arrow in markup: the raw line holds no "-->", it only
    // appears once the tags are removed, and by then it is plain text.
    QTest::newRow("an arrow left by removed markup is text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA -<b></b>-> B\n"
        << QStringList{"1000|2000|1|A --> B|"};
    // Named, decimal and hexadecimal references are decoded, so &#65; gives A and &#x42; gives B.
    // An unknown name and the null character &#0; stay as written.
    QTest::newRow("character references decoded")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nIf 1 &lt; 2 &gt; 0 &amp;&#65;&#x42; &bogus; &#0;\n"
        << QStringList{"1000|2000|1|If 1 < 2 > 0 &AB &bogus; &#0;|"};
    QTest::newRow("header only") << "WEBVTT" << QStringList();
    // The text ends right after the timing line, and the cue is still added, with an empty text.
    QTest::newRow("timing line never closed")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000" << QStringList{"1000|2000|1||"};
}

void TestVttParser::read()
{
    QFETCH(QString, text);
    QFETCH(QStringList, cues);
    VttParser parser;
    parser.setTranslationProperty(kEnglishOnly);
    // The list starts with an entry of its own, which shows that a successful read replaces the
    // content instead of adding to it.
    QList<SubCtx::SubtitleDialog> dialogs{line(5, 6, "stale")};
    QVERIFY(parser.parseDialogs(text, dialogs));
    QCOMPARE(describeCues(dialogs), cues);
}

// The text must begin with exactly "WEBVTT", followed by its end, a blank or a line break. In some
// rows a valid cue follows, so the header alone decides.
void TestVttParser::headerRefused_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("empty") << QString();
    QTest::newRow("lower case") << "webvtt\n\n00:00:01.000 --> 00:00:02.000\nA\n";
    QTest::newRow("leading blank") << " WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nA\n";
    QTest::newRow("text glued on") << "WEBVTTX\n\n00:00:01.000 --> 00:00:02.000\nA\n";
    QTest::newRow("SRT") << "1\n00:00:01,000 --> 00:00:02,000\nA\n";
    // The length is given because the bytes contain nulls, where a plain C string would end.
    QTest::newRow("binary") << QString::fromLatin1("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
}

void TestVttParser::headerRefused()
{
    QFETCH(QString, text);
    VttParser parser;
    // Unlike a successful read, a refused one must leave the caller's list as it was.
    QList<SubCtx::SubtitleDialog> dialogs{line(5, 6, "kept")};
    QVERIFY(!parser.parseDialogs(text, dialogs));
    QCOMPARE(describeCues(dialogs), QStringList{"5|6|1|kept|"});
}

// Past a good header, nothing in the text makes the reader refuse it. Only the number of cues is
// checked, not their times or texts.
void TestVttParser::badInputNeverFails_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("cues");
    const QString cue = QStringLiteral("WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n");
    QTest::newRow("binary after the header")
        << cue + QString::fromLatin1("\0\x01\xff<\x7f>\x1b[0m", 10) << 1;
    // These numbers do not fit into an int and partly not into 64 bits as milliseconds, so the
    // reader has to cope with overflow.
    QTest::newRow("huge time fields")
        << "WEBVTT\n\n99999999999999:00:00.000 --> 1:99999999999999999.000\nA\n" << 1;
    // No '>' ever follows. A reader that searched the rest of the line again from each '<' would
    // need about 300000 * 300000 / 2 steps, or 45 billion.
    QTest::newRow("a long run of angle brackets") << cue + QString(300000, QLatin1Char('<')) << 1;
    // Each line is a timing line that closes the cue before it, so 50000 cues with empty texts
    // come out.
    QTest::newRow("many timing lines")
        << "WEBVTT\n" + QString("0 --> 0\n").repeated(50000) << 50000;
}

void TestVttParser::badInputNeverFails()
{
    QFETCH(QString, text);
    QFETCH(int, cues);
    VttParser parser;
    parser.setTranslationProperty(kEnglishChinese);
    QList<SubCtx::SubtitleDialog> dialogs;
    QVERIFY(parser.parseDialogs(text, dialogs));
    QCOMPARE(dialogs.size(), cues);
}

// Columns four and five go to setKeepEmptyLines() and to the skipInvalid argument of save(). Lines
// end in CR LF, and each cue is followed by one blank line.
void TestVttParser::write_data()
{
    QTest::addColumn<QList<SubCtx::SubtitleDialog>>("dialogs");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("bothTexts");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<bool>("skipInvalid");
    QTest::addColumn<QString>("expected");

    const SubCtx::SubtitleDialog first = line(1000, 2500, "Hello.\nAgain.", "你好。", 1);
    const SubCtx::SubtitleDialog second = line(3600000, 3601001, "Bye.", "再见。", 2);
    const SubCtx::SubtitleDialog empty = line(4000000, 4000500, QString());
    const SubCtx::SubtitleDialog backwards = line(5000, 4000, "Back.");

    QTest::newRow("original only")
        << QList<SubCtx::SubtitleDialog>{first, second} << -1 << false << false << false
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.500\r\nHello.\r\nAgain.\r\n\r\n"
           "01:00:00.000 --> 01:00:01.001\r\nBye.\r\n\r\n";
    // The order is taken from each dialog: the first has torder 1 and gets its translation on top,
    // the second has torder 2 and gets it below.
    QTest::newRow("both texts asked for, each line in its own order")
        << QList<SubCtx::SubtitleDialog>{first, second} << -1 << true << false << false
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.500\r\n你好。\r\nHello.\r\nAgain.\r\n\r\n"
           "01:00:00.000 --> 01:00:01.001\r\nBye.\r\n再见。\r\n\r\n";
    // A translation language in the document has the same effect as bothTexts, which is false
    // here.
    QTest::newRow("a document with a translation writes both")
        << QList<SubCtx::SubtitleDialog>{second} << 16 << false << false << false
        << "WEBVTT\r\n\r\n01:00:00.000 --> 01:00:01.001\r\nBye.\r\n再见。\r\n\r\n";
    QTest::newRow("empty lines left out")
        << QList<SubCtx::SubtitleDialog>{empty} << -1 << false << false << false
        << "WEBVTT\r\n\r\n";
    // 4000000 ms is 01:06:40.000. The empty text still gets its own line end, so two line breaks
    // follow the one of the timing line.
    QTest::newRow("empty lines kept")
        << QList<SubCtx::SubtitleDialog>{empty} << -1 << false << true << false
        << "WEBVTT\r\n\r\n01:06:40.000 --> 01:06:40.500\r\n\r\n\r\n";
    QTest::newRow("invalid times kept")
        << QList<SubCtx::SubtitleDialog>{backwards} << -1 << false << false << false
        << "WEBVTT\r\n\r\n00:00:05.000 --> 00:00:04.000\r\nBack.\r\n\r\n";
    QTest::newRow("invalid times skipped")
        << QList<SubCtx::SubtitleDialog>{backwards} << -1 << false << false << true
        << "WEBVTT\r\n\r\n";
    QTest::newRow("no lines")
        << QList<SubCtx::SubtitleDialog>() << -1 << false << false << false << "WEBVTT\r\n\r\n";
    // A reader takes a blank line as the end of the cue and would lose "B". The line with a single
    // space counts as blank too.
    QTest::newRow("blank lines inside a text left out")
        << QList<SubCtx::SubtitleDialog>{line(1000, 2000, "\nA\n \n\nB\n")} << -1 << false << false
        << false << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nA\r\nB\r\n\r\n";
    // A raw "-->" inside a text would end the cue when the file is read, so its '>' is escaped.
    QTest::newRow("arrows in a text escaped")
        << QList<SubCtx::SubtitleDialog>{line(1000, 2000, "A --> B\n--->")} << -1 << false
        << false << false
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nA --&gt; B\r\n---&gt;\r\n\r\n";
    QTest::newRow("angle brackets and ampersands escaped")
        << QList<SubCtx::SubtitleDialog>{line(1000, 2000, "If 1 < 2 > 0 then\nx<y & y>z")}
        << -1 << false << false << false
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\nIf 1 &lt; 2 &gt; 0 then\r\n"
           "x&lt;y &amp; y&gt;z\r\n\r\n";
    // A tag open across a line break is closed at the line end and opened again on the next line,
    // because a WebVTT reader handles tags line by line. The unknown <x> is treated as text and
    // escaped.
    QTest::newRow("SRT tags as WebVTT tags on each line, colours dropped")
        << QList<SubCtx::SubtitleDialog>{line(1000, 2000,
                                              "<i>a\nb</i> <font color=\"red\">c</font> <x>")}
        << -1 << false << false << false
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\n<i>a</i>\r\n<i>b</i> c &lt;x&gt;"
           "\r\n\r\n";
    // U+2028 and U+2029 are the Unicode line and paragraph separators. Both end up as CR LF, the
    // same as CR and CR LF.
    QTest::newRow("CR, CR LF and line separators break lines")
        << QList<SubCtx::SubtitleDialog>{line(1000, 2000, QString("a\rb\r\nc") + QChar(0x2028)
                                                              + "d" + QChar(0x2029) + "e")}
        << -1 << false << false << false
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\na\r\nb\r\nc\r\nd\r\ne\r\n\r\n";
}

void TestVttParser::write()
{
    QFETCH(QList<SubCtx::SubtitleDialog>, dialogs);
    QFETCH(int, translationLanguage);
    QFETCH(bool, bothTexts);
    QFETCH(bool, keepEmpty);
    QFETCH(bool, skipInvalid);
    QFETCH(QString, expected);
    VttParser parser;
    parser.setKeepEmptyLines(keepEmpty);
    SubCtx::SubtitleData document;
    document.languages.translationLanguage = translationLanguage;
    document.primaryPart.dialogs = dialogs;
    // Text already in the output must be replaced, not added to.
    QString out = QStringLiteral("stale");
    // Speaker names and dubbing times are not part of this format.
    parser.save(document, out, bothTexts, skipInvalid, 1, true, true);
    QCOMPARE(out, expected);
}

void TestVttParser::roundTrip()
{
    VttParser reader;
    reader.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    QVERIFY(reader.parse(QString::fromUtf8(fixture("bilingual.vtt")), document));

    VttParser writer;
    QString text;
    // bothTexts is on, so the translations get into the text and can be compared after reading.
    writer.save(document, text, true, false, 0, false, false);
    SubCtx::SubtitleData again;
    QVERIFY(reader.parse(text, again));
    QCOMPARE(describeCues(again.primaryPart.dialogs), describeCues(document.primaryPart.dialogs));
}

// Texts whose markup, once removed, leaves an empty line or an arrow. Those are the two things
// that would cut a cue short when the written file is read again.
void TestVttParser::saveAndReopenKeepsEveryLine_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("markup line before the text")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\n<i></i>\nHello\n你好\n\n"
           "00:00:03.000 --> 00:00:04.000\n<c.x> </c>\n再见\nBye\n";
    // The middle line vanishes with its tags. If it were kept as an empty line, the Chinese text
    // would fall outside the cue on the second read.
    QTest::newRow("markup line between the languages")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nHello\n<v Ann></v>\n你好\n";
    QTest::newRow("an arrow in markup")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nx\nA <b>--></b> B\n";
    // Read as "Hello --> you" and "-->". Both need escaping on the way out, or the second read
    // would stop at them.
    QTest::newRow("an arrow left by removed markup")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nHello -<b>-</b>> you\n你好\n\n"
           "00:00:03.000 --> 00:00:04.000\n--<i></i>>\n";
    QTest::newRow("escaped angle brackets and ampersands")
        << "WEBVTT\n\n00:00:01.000 --> 00:00:02.000\nIf 1 &lt; 2 &gt; 0 then\n\n"
           "00:00:03.000 --> 00:00:04.000\nx&lt;y and y&gt;z &amp;&amp; --&gt;\n";
}

// No empty line may reach a written cue: the reader would end the cue there.
void TestVttParser::saveAndReopenKeepsEveryLine()
{
    QFETCH(QString, text);
    VttParser reader;
    reader.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    QVERIFY(reader.parse(text, document));
    QString written;
    VttParser().save(document, written, true, false, 0, false, false);
    // A text ends with CR LF and one blank line adds a second. Three in a row would mean an empty
    // line inside a cue.
    QVERIFY(!written.contains(QStringLiteral("\r\n\r\n\r\n")));
    SubCtx::SubtitleData again;
    QVERIFY(reader.parse(written, again));
    QCOMPARE(describeCues(again.primaryPart.dialogs), describeCues(document.primaryPart.dialogs));
}

void TestVttParser::ffmpegReadsWhatIsWritten()
{
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    // Without the tool the test counts as skipped, not failed.
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed as the independent reader");
    VttParser reader;
    reader.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    QVERIFY(reader.parse(QString::fromUtf8(fixture("bilingual.vtt")), document));
    // Adds a cue with a tag and an ampersand, so that escaped and styled text also passes through
    // the other reader.
    document.primaryPart.dialogs.append(line(3605000, 3606000, "<i>Styled</i> & plain"));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    const QString written = folder.filePath(QStringLiteral("written.vtt"));
    QFile out(written);
    QVERIFY(out.open(QIODevice::WriteOnly));
    QString text;
    VttParser().save(document, text, true, false, 0, false, false);
    out.write(text.toUtf8());
    // Closing flushes the data, so that ffmpeg sees the whole file.
    out.close();

    const QString converted = folder.filePath(QStringLiteral("converted.srt"));
    // Stays -1 unless the process reports a code, and then the check for 0 fails.
    int exitCode = -1;
    Common::runProcess(ffmpeg, {"-v", "error", "-i", written, "-y", converted}, 60000, &exitCode);
    QCOMPARE(exitCode, 0);
    QFile result(converted);
    QVERIFY(result.open(QIODevice::ReadOnly));
    const QByteArray srt = result.readAll();
    // The converted file has one arrow in each timing line and the texts hold none, so the count
    // equals the number of cues.
    QCOMPARE(srt.count("-->"), document.primaryPart.dialogs.size());
    // The last fixture cue runs from 3602000 to 3604000 ms. It shows that hours survive the
    // conversion.
    QVERIFY(srt.contains("01:00:02,000 --> 01:00:04,000"));
}

// Runs with a QCoreApplication, so no display is needed. The .moc include below is required
// because the Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestVttParser)
#include "tst_vttparser.moc"
