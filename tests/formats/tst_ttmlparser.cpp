/*
 * Checks a TTML parser from both sides: small documents built from strings go in and their cues
 * are compared, and documents built from cues go out and their text is compared. Reading tests
 * wrap a fragment in a root element, parse it and flatten the cues to strings, which the
 * expectations spell out as start, end, order, original and translation with bars between them.
 * Writing tests go through two writers, plain TTML and EBU-TT-D, and look either at the paragraph
 * elements or at a whole fixture. The last test joins both directions. Each helper makes its own
 * parser, so no test leaves state behind for the next.
 */
#include "formats/ttmlparser.h"
#include "tests/support/cues.h"

#include <QtTest>

namespace {

// The 16 is the number that roundTrip() sets as the document's translation language. With this
// pair a two-language paragraph splits into original and translation; with the -1 of the next pair
// the expected cues keep their translation field empty.
const TranslationProperty kEnglishChinese{0, 16, true, false};
const TranslationProperty kEnglishOnly{0, -1, true, false};

// The %1 takes extra root attributes. It must be filled even when there are none, because a
// literal %1 inside the tag would make the text malformed XML. The ttp prefix is declared here so
// that rows can set ttp:frameRate or ttp:tickRate without declaring it themselves.
const QString kRoot = QStringLiteral("<tt xmlns=\"http://www.w3.org/ns/ttml\" "
                                     "xmlns:ttp=\"http://www.w3.org/ns/ttml#parameter\" %1>");

QByteArray fixture(const QString& name)
{
    return testDataFile(QStringLiteral("ttml/") + name);
}

// A document whose division holds the given content.
QString withDivision(const QString& content, const QString& rootAttributes = QString())
{
    // Only the root template goes through arg(); the content is appended afterwards, so a percent
    // sign in it would stay as it is.
    return kRoot.arg(rootAttributes) + QStringLiteral("<body><div>") + content
        + QStringLiteral("</div></body></tt>");
}

// Returns the cues even when the parser refuses the text, so a caller can check that a refusal
// left none behind. A test that cares about the verdict must pass accepted, since the return value
// alone does not tell a refused text from an empty division.
QStringList read(const QString& text, bool* accepted = nullptr,
                 const TranslationProperty& pair = kEnglishOnly)
{
    TtmlParser parser;
    parser.setTranslationProperty(pair);
    SubCtx::SubtitleData document;
    const bool ok = parser.parse(text, document);
    if (accepted)
        *accepted = ok;
    return describeCues(document.primaryPart.dialogs);
}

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

SubCtx::SubtitleData documentOf(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = dialogs;
    return document;
}

// The output starts as "stale" to show that save() replaces the string: leftovers would break the
// byte comparison with the fixture. Empty lines are a setting of the parser, while both texts and
// skipping invalid times are arguments of the call.
QString writeTtml(const SubCtx::SubtitleData& document, bool bothTexts = false,
                  bool skipInvalid = false, bool keepEmpty = false)
{
    TtmlParser parser;
    parser.setKeepEmptyLines(keepEmpty);
    QString out = QStringLiteral("stale");
    parser.save(document, out, bothTexts, skipInvalid, 1, true, true);
    return out;
}

// There is no skipInvalid here because writeEbuTtD() takes no such argument; the rows of
// paragraphs_data() show it leaving out lines that end before they start in every case.
QString writeEbuTtD(const SubCtx::SubtitleData& document, bool bothTexts = false,
                    bool keepEmpty = false)
{
    TtmlParser parser;
    parser.setKeepEmptyLines(keepEmpty);
    QString out = QStringLiteral("stale");
    parser.writeEbuTtD(document, out, bothTexts);
    return out;
}

// The paragraph elements of a written document, as written.
QStringList paragraphsOf(const QString& text)
{
    // A match runs to the end of the source line, so this relies on the writers putting one
    // paragraph on a line. The blank after the p keeps longer element names that begin with p from
    // matching, and the optional prefix lets one pattern serve both writers.
    static const QRegularExpression paragraph(QStringLiteral("<(tt:)?p [^\n]*"));
    QStringList found;
    auto matches = paragraph.globalMatch(text);
    while (matches.hasNext())
        found << matches.next().captured().trimmed();
    return found;
}

} // namespace

// Qt Test runs the private slots in the order declared here and feeds each function once per row
// of the slot with the same name plus _data. A new test must be declared as a private slot to be
// run at all.
class TestTtmlParser : public QObject
{
    Q_OBJECT

private slots:
    void times_data();
    void times();
    void endAndDuration_data();
    void endAndDuration();
    void text_data();
    void text();
    void structure_data();
    void structure();
    void deepNesting();
    void ebuTtDReadAndWrittenAsTtml();
    void ebuTtDWritten();
    void paragraphs_data();
    void paragraphs();
    void roundTrip();
};

void TestTtmlParser::times_data()
{
    QTest::addColumn<QString>("rootAttributes");
    QTest::addColumn<QString>("head");
    QTest::addColumn<QString>("begin");
    QTest::addColumn<int>("milliseconds");

    // An EBU metadata block that names a frame rate in the head instead of on the root. The rows
    // below place it between the default rate and the root's own attribute: it beats the default,
    // and ttp:frameRate beats it.
    const QString authored25 = QStringLiteral(
        "<head><metadata xmlns:ebuttm=\"urn:ebu:tt:metadata\"><ebuttm:documentMetadata>"
        "<ebuttm:authoredFrameRate>25</ebuttm:authoredFrameRate></ebuttm:documentMetadata>"
        "</metadata></head>");
    QTest::newRow("frames at the root's rate")
        << "ttp:frameRate=\"25\"" << "" << "00:00:01:05" << 1200;
    // The default is 24 frames a second: 5 frames are 5 * 1000 / 24 = 208.3 ms, cut to 208, which
    // gives 1208. At 25 the same value gives 1000 + 5 * 40 = 1200, so the two results tell which
    // rate was used.
    QTest::newRow("frames at the default rate") << "" << "" << "00:00:01:05" << 1208;
    QTest::newRow("frames at the authored rate") << "" << authored25 << "00:00:01:05" << 1200;
    QTest::newRow("root rate before the authored one")
        << "ttp:frameRate=\"30\"" << authored25 << "00:00:01:06" << 1200;
    QTest::newRow("frame rate 0 falls back")
        << "ttp:frameRate=\"0\"" << "" << "00:00:01:05" << 1208;
    QTest::newRow("negative frame rate falls back")
        << "ttp:frameRate=\"-25\"" << "" << "00:00:01:05" << 1208;
    // Frame numbers run from 0 to the rate less one, so frame 25 at 25 frames a second is not a
    // time. An unreadable begin counts as 0 and does not make the document fail, as times() also
    // checks acceptance.
    QTest::newRow("frames past the rate") << "ttp:frameRate=\"25\"" << "" << "00:00:01:25" << 0;
    QTest::newRow("unprefixed frame rate is not the parameter")
        << "frameRate=\"25\"" << "" << "00:00:01:05" << 1208;
    QTest::newRow("one fraction digit is tenths") << "" << "" << "00:00:01.5" << 1500;
    QTest::newRow("two fraction digits") << "" << "" << "00:00:01.05" << 1050;
    QTest::newRow("three fraction digits") << "" << "" << "00:00:01.500" << 1500;
    // Digits past the third are dropped, not rounded: .4567 gives 456 ms. With 3723 whole seconds
    // in 01:02:03 the result is 3723456.
    QTest::newRow("more fraction digits are cut") << "" << "" << "01:02:03.4567" << 3723456;
    QTest::newRow("blanks around the value") << "" << "" << " 00:00:02.000 " << 2000;
    QTest::newRow("no fraction") << "" << "" << "00:00:01" << 1000;
    QTest::newRow("empty fraction") << "" << "" << "00:00:01." << 0;
    QTest::newRow("signed fraction") << "" << "" << "00:00:01.-5" << 0;
    QTest::newRow("hours past a day") << "" << "" << "24:00:00.000" << 86400000;
    QTest::newRow("three hour digits") << "" << "" << "100:00:00.1" << 360000100;
    QTest::newRow("frames past a day") << "ttp:frameRate=\"25\"" << "" << "25:00:00:05" << 90000200;
    // Times are held in an int of milliseconds, whose largest value is 2147483647. 597 hours are
    // 2149200000 ms and do not fit, so the value reads as 0 instead of wrapping; 596 hours would
    // still fit.
    QTest::newRow("hours past a line time") << "" << "" << "597:00:00.000" << 0;
    QTest::newRow("60 minutes") << "" << "" << "00:60:00.000" << 0;
    QTest::newRow("letters in a field") << "" << "" << "0a:00:01.000" << 0;
    QTest::newRow("offset seconds") << "" << "" << "1.5s" << 1500;
    QTest::newRow("offset milliseconds") << "" << "" << "500ms" << 500;
    QTest::newRow("offset minutes") << "" << "" << "2m" << 120000;
    QTest::newRow("offset hours") << "" << "" << "0.5h" << 1800000;
    QTest::newRow("offset frames") << "ttp:frameRate=\"25\"" << "" << "30f" << 1200;
    QTest::newRow("offset past a line time") << "" << "" << "9999999h" << 0;
    QTest::newRow("offset without unit") << "" << "" << "15" << 0;
    QTest::newRow("negative offset") << "" << "" << "-1s" << 0;
    // Without ttp:tickRate a second has 10,000,000 ticks, so 15,000,000 ticks are 1500 ms. The
    // next row reads the same number at 1000 ticks a second, where one tick is one millisecond.
    QTest::newRow("ticks at the default rate") << "" << "" << "15000000t" << 1500;
    QTest::newRow("ticks at a rate of 1000")
        << "ttp:tickRate=\"1000\"" << "" << "15000000t" << 15000000;
    QTest::newRow("an hour of ticks is exact") << "" << "" << "36000000000t" << 3600000;
    QTest::newRow("tick rate 0 falls back") << "ttp:tickRate=\"0\"" << "" << "15000000t" << 1500;
    // The count itself fits in 64 bits, but it comes to 10,000,000,000 seconds, far past the int
    // range. The row after it has a count that does not even fit in 64 bits; both read as 0.
    QTest::newRow("ticks past a line time") << "" << "" << "100000000000000000t" << 0;
    QTest::newRow("ticks past 64 bits") << "" << "" << "99999999999999999999999999t" << 0;
    // 2147483647000 ticks at 2147483647 a second are exactly 1000 seconds. Both numbers are near
    // the top of the 32-bit range or above it, so the division has to be done in a wider type.
    QTest::newRow("ticks at a huge rate")
        << "ttp:tickRate=\"2147483647\"" << "" << "2147483647000t" << 1000000;
    QTest::newRow("upper-case tick marker") << "" << "" << "15000000T" << 0;
    QTest::newRow("no ticks") << "" << "" << "t" << 0;
    QTest::newRow("empty") << "" << "" << "" << 0;
}

void TestTtmlParser::times()
{
    QFETCH(QString, rootAttributes);
    QFETCH(QString, head);
    QFETCH(QString, begin);
    QFETCH(int, milliseconds);
    // The arg() call binds to the body literal only, so the root attributes and the head are
    // already in place and untouched by it. The end is fixed at nine seconds to let the begin
    // alone decide each row.
    const QString text = kRoot.arg(rootAttributes) + head
        + QStringLiteral("<body><div><p begin=\"%1\" end=\"00:00:09.000\">x</p></div></body></tt>")
              .arg(begin);
    bool accepted = false;
    QCOMPARE(read(text, &accepted),
             QStringList{QStringLiteral("%1|9000|1|x|").arg(milliseconds)});
    QVERIFY(accepted);
}

void TestTtmlParser::endAndDuration_data()
{
    QTest::addColumn<QString>("timing");
    QTest::addColumn<QString>("cue");

    QTest::newRow("begin and duration") << "begin=\"6s\" dur=\"1s\"" << "6000|7000|1|x|";
    // The test puts 24 frames a second on the root, so 2 seconds and 12 frames are 2500 ms, and
    // the end is 1000 + 2500 = 3500.
    QTest::newRow("clock begin, frame duration")
        << "begin=\"00:00:01.000\" dur=\"00:00:02:12\"" << "1000|3500|1|x|";
    QTest::newRow("duration without begin") << "dur=\"2.5s\"" << "0|2500|1|x|";
    // With both attributes given, the earlier of end and begin plus duration wins. Here that is
    // the end at 2000, not 1000 + 5000; in the next row the duration gives 6000 and beats the end
    // at 9000.
    QTest::newRow("end before the duration ends")
        << "begin=\"1s\" end=\"2s\" dur=\"5s\"" << "1000|2000|1|x|";
    QTest::newRow("duration ends before the end")
        << "begin=\"1s\" end=\"9s\" dur=\"5s\"" << "1000|6000|1|x|";
    // An unreadable duration counts as a length of zero, so the cue ends where it begins. This
    // differs from no duration at all, where the end stays 0 even though the begin is later.
    QTest::newRow("unreadable duration") << "begin=\"1s\" dur=\"soon\"" << "1000|1000|1|x|";
    QTest::newRow("no end, no duration") << "begin=\"1s\"" << "1000|0|1|x|";
    // 596 hours are 2145600000 ms and fit, but begin and duration add up to 4291200000. The sum is
    // held at the largest int, so the end cannot wrap to a negative time.
    QTest::newRow("duration past a line time")
        << "begin=\"596h\" dur=\"596h\"" << "2145600000|2147483647|1|x|";
}

void TestTtmlParser::endAndDuration()
{
    QFETCH(QString, timing);
    QFETCH(QString, cue);
    QCOMPARE(read(withDivision(QStringLiteral("<p %1>x</p>").arg(timing), "ttp:frameRate=\"24\"")),
             QStringList{cue});
}

void TestTtmlParser::text_data()
{
    QTest::addColumn<QString>("paragraph");
    QTest::addColumn<QString>("original");

    QTest::newRow("line break") << "<p>one<br/>two</p>" << "one/two";
    QTest::newRow("line break in a span") << "<p><span>one<br/>two</span></p>" << "one/two";
    QTest::newRow("prefixed line break")
        << "<p xmlns:tt=\"http://www.w3.org/ns/ttml\">one<tt:br/>two</p>" << "one/two";
    // A br counts by its namespace, not by its name or prefix. The foreign one adds neither a
    // break nor a blank, so its neighbours join.
    QTest::newRow("line break of another namespace")
        << "<p xmlns:h=\"http://www.w3.org/1999/xhtml\">one<h:br/>two</p>" << "onetwo";
    QTest::newRow("content of a line break adds nothing")
        << "<p>one<br>lost</br>two</p>" << "one/two";
    QTest::newRow("styled spans keep their text")
        << "<p><span tts:fontStyle=\"italic\" xmlns:tts=\"http://www.w3.org/ns/ttml#styling\">"
           "It</span>'s <span>me</span></p>"
        << "It's me";
    QTest::newRow("entities and character data")
        << "<p>a &amp; b &lt;c&gt; &#x4E2D;<![CDATA[<i>]]></p>" << "a & b <c> 中<i>";
    QTest::newRow("white space between spans is a blank")
        << "<p><span>a</span> <span>b</span></p>" << "a b";
    QTest::newRow("white space at a span's start is a blank") << "<p>a<span> b</span></p>"
                                                              << "a b";
    QTest::newRow("source line breaks and indentation collapse")
        << "<p>\n        It seems a paradox,\n        does it not?\n      </p>"
        << "It seems a paradox, does it not?";
    // The expected strings show a cue's line break as a slash. Source line feeds turn into blanks,
    // and blanks next to a br or at the paragraph's edges are dropped, so only the br is left as a
    // break.
    QTest::newRow("only a br breaks the line")
        << "<p>\n  that the image formed on<br/>\n  the Retina\n</p>"
        << "that the image formed on/the Retina";
    QTest::newRow("a blank before a br goes")
        << "<p><span>Two- <br/>line Subtitle.</span></p>" << "Two-/line Subtitle.";
    QTest::newRow("runs of tabs and blanks") << "<p>a\t\t  \r\n b</p>" << "a b";
    // The XML reader resolves the reference before white space is handled, so it cannot be told
    // from a typed blank.
    QTest::newRow("a character reference of a blank collapses too") << "<p>a&#32;&#32;b</p>"
                                                                    << "a b";
    // With preserve, the source line feed stays a line break and the blank before the br stays
    // too, which gives two breaks here against one by default.
    QTest::newRow("preserved white space stays")
        << "<p xml:space=\"preserve\">a  b\nc <br/>d</p>" << "a  b/c /d";
    // The first span takes preserve from the paragraph and keeps its leading blank. The second
    // sets default again, so its double blank collapses to one.
    QTest::newRow("preserved white space inherited by a span")
        << "<p xml:space=\"preserve\"><span> a</span><span xml:space=\"default\"> b  c</span></p>"
        << " a b c";
    QTest::newRow("empty paragraph") << "<p/>" << "";
}

void TestTtmlParser::text()
{
    QFETCH(QString, paragraph);
    QFETCH(QString, original);
    QString element = paragraph;
    // Position 2 is just behind "<p", which suits <p>, <p/> and a p with attributes alike. Every
    // paragraph in the rows must therefore start with exactly those two characters.
    element.insert(2, QStringLiteral(" begin=\"00:00:01.000\" end=\"00:00:02.000\""));
    QCOMPARE(read(withDivision(element)),
             QStringList{QStringLiteral("1000|2000|1|%1|").arg(original)});
}

void TestTtmlParser::structure_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QStringList>("lines");

    const QString p1 = QStringLiteral("<p begin=\"00:00:01.000\" end=\"00:00:02.000\">A</p>");
    const QString p2 = QStringLiteral("<p begin=\"00:00:03.000\" end=\"00:00:04.000\">B</p>");
    const QStringList both{"1000|2000|1|A|", "3000|4000|1|B|"};
    QTest::newRow("paragraphs in order") << withDivision(p1 + p2) << true << both;
    QTest::newRow("only paragraphs become lines")
        << withDivision("<!-- note -->" + p1 + "<span>x</span><metadata/>" + p2) << true << both;
    QTest::newRow("paragraph without times")
        << withDivision("<p>A</p>") << true << QStringList{"0|0|1|A|"};
    QTest::newRow("a paragraph of another namespace is not a line")
        << withDivision("<x:p xmlns:x=\"urn:other\">A</x:p>" + p2) << true
        << QStringList{"3000|4000|1|B|"};
    // The inner p makes no cue of its own; its text joins the outer one, as a span's would.
    QTest::newRow("nested paragraphs are text")
        << withDivision("<p begin=\"00:00:01.000\">A<p>B</p></p>") << true
        << QStringList{"1000|0|1|AB|"};
    QTest::newRow("only the first division")
        << kRoot.arg("") + "<body><div>" + p1 + "</div><div>" + p2 + "</div></body></tt>" << true
        << QStringList{"1000|2000|1|A|"};
    // The body opens with an element, so the document is accepted, but paragraphs outside a div
    // give no cues. The rows below are refused because the body opens with something else, is
    // empty or is not where it should be.
    QTest::newRow("paragraphs straight in the body are not read")
        << kRoot.arg("") + "<body>" + p1 + p2 + "</body></tt>" << true << QStringList();
    QTest::newRow("empty division") << withDivision("") << true << QStringList();
    QTest::newRow("body opening with a comment")
        << kRoot.arg("") + "<body><!-- c --><div>" + p1 + "</div></body></tt>" << false
        << QStringList();
    QTest::newRow("body opening with text")
        << kRoot.arg("") + "<body>text<div>" + p1 + "</div></body></tt>" << false << QStringList();
    QTest::newRow("empty body") << kRoot.arg("") + "<body/></tt>" << false << QStringList();
    QTest::newRow("no body") << kRoot.arg("") + "<head/></tt>" << false << QStringList();
    QTest::newRow("body below the root's child")
        << kRoot.arg("") + "<head><body><div>" + p1 + "</div></body></head></tt>" << false
        << QStringList();
    // The cut falls inside the start tag of the first paragraph.
    QTest::newRow("truncated") << withDivision(p1 + p2).left(140) << false << QStringList();
    // Both paragraphs have been passed when the wrong end tag turns up, yet no cues are expected:
    // a document is taken whole or not at all.
    QTest::newRow("broken after the paragraphs")
        << withDivision(p1 + p2).replace("</tt>", "</tx>") << false << QStringList();
    QTest::newRow("empty") << "" << false << QStringList();
    QTest::newRow("not XML") << "1\n00:00:01,000 --> 00:00:02,000\nA\n" << false << QStringList();
    // The explicit length of 20 is needed because the data holds zero bytes, which would otherwise
    // end the string early.
    QTest::newRow("binary")
        << QString::fromLatin1("\x89PNG\r\n\x1a\n\0\0\0\rIHDR<tt>", 20) << false << QStringList();
    QTest::newRow("undeclared entity")
        << withDivision("<p>&nbsp;</p>") << false << QStringList();
    // The first entity holds 40 characters and each of the six after it repeats the one before ten
    // times, so &g; would grow to 40 * 10^6 = 40,000,000 characters from a few hundred bytes. The
    // text has to be refused.
    QString entities = QStringLiteral("<!ENTITY a \"%1\">").arg(QString(40, QLatin1Char('a')));
    for (char name = 'b'; name <= 'g'; ++name) {
        const QString previous = QStringLiteral("&%1;").arg(QLatin1Char(name - 1));
        entities += QStringLiteral("<!ENTITY %1 \"%2\">")
                        .arg(QLatin1Char(name))
                        .arg(previous.repeated(10));
    }
    QTest::newRow("entity expansion bomb")
        << "<!DOCTYPE tt [" + entities + "]>" + withDivision("<p>&g;</p>") << false
        << QStringList();
}

void TestTtmlParser::structure()
{
    QFETCH(QString, text);
    QFETCH(bool, accepted);
    QFETCH(QStringList, lines);
    TtmlParser parser;
    parser.setTranslationProperty(kEnglishOnly);
    SubCtx::SubtitleData document;
    // Starting from 0 shows that parse() sets the format to 3 itself, and the rows with a refused
    // text show that it does so on failure as well.
    document.format = 0;
    QCOMPARE(parser.parse(text, document), accepted);
    QCOMPARE(document.format, 3);
    QCOMPARE(describeCues(document.primaryPart.dialogs), lines);
    // Unlike parse(), this call is expected to return true for every row, including the texts just
    // refused, so its result says nothing about whether the text was readable.
    QVERIFY(parser.parseDialogs(text, document.primaryPart.dialogs));
}

void TestTtmlParser::deepNesting()
{
    // A reader that called itself for each level would risk running out of stack at this depth.
    // The second half leaves every span open, so the same depth is also met on the way to a
    // refusal.
    const int depth = 200000;
    const QString spans = QStringLiteral("<span>").repeated(depth) + QStringLiteral("deep")
        + QStringLiteral("</span>").repeated(depth);
    QCOMPARE(read(withDivision("<p begin=\"00:00:01.000\">" + spans + "</p>")),
             QStringList{"1000|0|1|deep|"});
    bool accepted = true;
    QCOMPARE(read(withDivision("<p>" + QStringLiteral("<span>").repeated(depth)), &accepted),
             QStringList());
    QVERIFY(!accepted);
}

void TestTtmlParser::ebuTtDReadAndWrittenAsTtml()
{
    TtmlParser reader;
    reader.setTranslationProperty(kEnglishChinese);
    SubCtx::SubtitleData document;
    QVERIFY(reader.parse(QString::fromUtf8(fixture("ebu_ttd.ttml")), document));
    QCOMPARE(document.format, 3);
    QCOMPARE(describeCues(document.primaryPart.dialogs),
             QStringList({"1000|3500|2|Where are you going?|你要去哪里？",
                          "4000|6250|2|To the market & back.|去市场再回来。",
                          "7000|8000|1|Good night.|"}));

    // The added line goes in between the parsed ones, out of time order, and ends at 90000000 ms,
    // which is 25 hours, so the fixture also covers hours past a day.
    document.primaryPart.dialogs.insert(1, line(3600000, 90000000, "After a day", "一天后"));
    // Byte for byte, so the attribute order does not change from one run to the next.
    QCOMPARE(writeTtml(document, true).toUtf8(), fixture("ebu_ttd_as_ttml.ttml"));
}

void TestTtmlParser::ebuTtDWritten()
{
    // The second line ends before it starts and the third has no text. The rows of
    // paragraphs_data() show this writer leaving out both kinds when empty lines are not kept.
    const SubCtx::SubtitleData document = documentOf(
        {line(1000, 2000, "One", "一", 1), line(5000, 4000, "Backwards"), line(3000, 3500, ""),
         line(6000, 7000, "Two\nlines", "两行", 2)});
    QCOMPARE(writeEbuTtD(document, true).toUtf8(), fixture("written_ebu_ttd.ttml"));
}

void TestTtmlParser::paragraphs_data()
{
    QTest::addColumn<QList<SubCtx::SubtitleDialog>>("dialogs");
    QTest::addColumn<bool>("bothTexts");
    QTest::addColumn<bool>("skipInvalid");
    QTest::addColumn<bool>("keepEmpty");
    QTest::addColumn<QStringList>("ttml");
    QTest::addColumn<QStringList>("ebuTtD");

    // One line for each case: two texts, an end before the start, no text, and a start past a day
    // with a negative end.
    const QList<SubCtx::SubtitleDialog> mixed{
        line(1000, 2000, "A", "甲", 2), line(3000, 2500, "Back"), line(4000, 4500, ""),
        line(90000000, -1, "Late")};
    // Ids follow a line's place in the list, not the count of paragraphs written: the empty third
    // line is left out and "Late" is still p4. Its end of -1 is written as zero. Since both "Back"
    // and "Late" end before they start, only "A" is left in EBU-TT-D.
    QTest::newRow("originals")
        << mixed << false << false << false
        << QStringList{"<p end=\"00:00:02.000\" begin=\"00:00:01.000\" xml:id=\"p1\">A</p>",
                       "<p end=\"00:00:02.500\" begin=\"00:00:03.000\" xml:id=\"p2\">Back</p>",
                       "<p end=\"00:00:00.000\" begin=\"25:00:00.000\" xml:id=\"p4\">Late</p>"}
        << QStringList{"<tt:p end=\"00:00:02.000\" begin=\"00:00:01.000\" xml:id=\"p1\">A</tt:p>"};
    QTest::newRow("both texts, invalid times skipped, empty lines kept")
        << mixed << true << true << true
        << QStringList{"<p end=\"00:00:02.000\" begin=\"00:00:01.000\" xml:id=\"p1\">A<br/>甲</p>",
                       "<p end=\"00:00:04.500\" begin=\"00:00:04.000\" xml:id=\"p3\"></p>"}
        << QStringList{"<tt:p end=\"00:00:02.000\" begin=\"00:00:01.000\" xml:id=\"p1\">"
                       "A<tt:br/>甲</tt:p>",
                       "<tt:p end=\"00:00:04.500\" begin=\"00:00:04.000\" xml:id=\"p3\"></tt:p>"};
    // The control character, which XML 1.0 cannot hold, is dropped, while the empty line between
    // the two line feeds survives as a second break.
    QTest::newRow("markup and control characters")
        << QList<SubCtx::SubtitleDialog>{line(0, 1, "<q>&\"\x01\n\nx")} << false << false << false
        << QStringList{"<p end=\"00:00:00.001\" begin=\"00:00:00.000\" xml:id=\"p1\">"
                       "&lt;q&gt;&amp;&quot;<br/><br/>x</p>"}
        << QStringList{"<tt:p end=\"00:00:00.001\" begin=\"00:00:00.000\" xml:id=\"p1\">"
                       "&lt;q&gt;&amp;&quot;<tt:br/><tt:br/>x</tt:p>"};
}

void TestTtmlParser::paragraphs()
{
    QFETCH(QList<SubCtx::SubtitleDialog>, dialogs);
    QFETCH(bool, bothTexts);
    QFETCH(bool, skipInvalid);
    QFETCH(bool, keepEmpty);
    QFETCH(QStringList, ttml);
    QFETCH(QStringList, ebuTtD);
    const SubCtx::SubtitleData document = documentOf(dialogs);
    QCOMPARE(paragraphsOf(writeTtml(document, bothTexts, skipInvalid, keepEmpty)), ttml);
    QCOMPARE(paragraphsOf(writeEbuTtD(document, bothTexts, keepEmpty)), ebuTtD);
}

void TestTtmlParser::roundTrip()
{
    // Broadcast times start at ten hours; joined programmes run past a day.
    SubCtx::SubtitleData document = documentOf(
        {line(1000, 2000, "Where?\n<Here> & now", "哪里？", 1), line(3000, 4000, "Plain"),
         line(36000000, 36001500, "Ten hours"), line(86399999, 90061001, "Past a day")});
    // Neither writer call below asks for both texts, so the translation comes back only because a
    // translation language is set here. In the "originals" row, which sets none, the translation
    // is not written.
    document.languages.translationLanguage = 16;
    const QStringList expected{"1000|2000|1|Where?/<Here> & now|哪里？", "3000|4000|1|Plain|",
                               "36000000|36001500|1|Ten hours|",
                               "86399999|90061001|1|Past a day|"};
    bool accepted = false;
    QCOMPARE(read(writeTtml(document), &accepted, kEnglishChinese), expected);
    QVERIFY(accepted);
    QCOMPARE(read(writeEbuTtD(document), &accepted, kEnglishChinese), expected);
    QVERIFY(accepted);
}

QTEST_GUILESS_MAIN(TestTtmlParser)
#include "tst_ttmlparser.moc"
