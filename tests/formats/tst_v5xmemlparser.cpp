/*
 * Checks a parser that writes subtitles as an xmeml video sequence and reads such sequences back,
 * including clips with Premiere source text and clips that only point at a file. Writing tests
 * build cues, write them with a fixed uuid and compare the text with fragments, a golden file or
 * the cues read back. Reading tests build small sequences from strings and compare the cues. The
 * frame rate and the uuid source are static and shared by all parsers, so a test sets them before
 * it writes and cleanup() puts them back afterwards. The streaming tests hold the stream output
 * equal to the text that save() makes.
 */
#include "core/common_files.h"
#include "formats/common_encodedtext.h"
#include "formats/v5xmemlparser.h"
#include "tests/support/cues.h"
#include "tests/support/minidom.h"

#include <QTemporaryDir>
#include <QTextStream>
#include <QtTest>

#include <cmath>

namespace {

const TranslationProperty kEnglishChinese{0, 16, true, false};
const TranslationProperty kEnglishOnly{0, -1, true, false};

// The rate must be set before write(), because the parser takes it from the static setting and not
// from an argument. That setting outlives the call, so a read straight afterwards works at the
// same rate. The initial "untouched" lets a caller see whether write() assigned anything.
QString written(const QList<SubCtx::SubtitleDialog>& lines, double rate)
{
    SubtitleParserBase::setFrameRate(rate);
    V5XmemlParser parser;
    parser.setVideoWidth(1920);
    parser.setVideoHeight(1080);
    parser.setOutputPath(QStringLiteral("/out/My Film.v2.xml"));
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    QString out = QStringLiteral("untouched");
    parser.write(document, out, false, false, 0, false, false);
    return out;
}

// Returns the cues whether or not the text is accepted, so a refusal can be checked for leftovers.
QList<SubCtx::SubtitleDialog> readLines(const QString& text, bool* accepted = nullptr,
                                        const TranslationProperty& pair = kEnglishOnly)
{
    V5XmemlParser parser;
    parser.setTranslationProperty(pair);
    SubCtx::SubtitleData document;
    const bool ok = parser.parse(text, document);
    if (accepted)
        *accepted = ok;
    return document.primaryPart.dialogs;
}

// A Premiere source-text value: an 8-byte head, then the JSON in UTF-16 little-endian.
QString premiereValue(const QString& json, const QByteArray& head = QByteArray(8, '\x01'))
{
    QByteArray bytes = head;
    // Low byte first, then high byte, for each UTF-16 unit; 中, which is U+4E2D, becomes 2D 4E.
    for (QChar c : json) {
        bytes.append(static_cast<char>(c.unicode() & 0xff));
        bytes.append(static_cast<char>(c.unicode() >> 8));
    }
    return QString::fromLatin1(bytes.toBase64());
}

QString premiereSequence(const QString& value)
{
    // At the clip's 25 frames a second, frames 25 and 50 are 1000 and 2000 ms, the times expected
    // for each value put in here.
    return QStringLiteral(
               "<xmeml version=\"4\"><sequence><media><video><track><clipitem>"
               "<rate><ntsc>FALSE</ntsc><timebase>25</timebase></rate>"
               "<start>25</start><end>50</end><filter><effect>"
               "<parameter authoringApp=\"PremierePro\"><parameterid>1</parameterid>"
               "<name>Source Text</name><value>%1</value></parameter>"
               "</effect></filter></clipitem></track></video></media></sequence></xmeml>")
        .arg(value);
}

// Only the first clip has room for a rate. The second never carries one, which lets the tests see
// what a clip without a rate falls back on.
QString fileClips(const QString& rate)
{
    return QStringLiteral("<xmeml version=\"4\"><sequence><media><video><track>"
                          "<clipitem>%1<start>50</start><end>75</end>"
                          "<file><pathurl>titles/0001.etl</pathurl></file></clipitem>"
                          "<clipitem><start>100</start><end>125</end>"
                          "<file><pathurl>images/0002.png</pathurl></file></clipitem>"
                          "</track></video></media></sequence></xmeml>")
        .arg(rate);
}

} // namespace

class TestV5XmemlParser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after every test function and every data row, also after a failed one, so
    // a failure cannot pass its rate or uuid on to later tests.
    void cleanup()
    {
        SubtitleParserBase::setFrameRate(23.976);
        V5XmemlParser::setUuidSource({});
    }

    void theFactoryMakesIt()
    {
        // The caller owns what create() returns, so the scoped pointer deletes it even when a
        // check below leaves the function early.
        const QScopedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(11));
        QVERIFY(dynamic_cast<V5XmemlParser*>(parser.data()));
        QCOMPARE(parser->format(), 11);
    }

    void xmemlRate_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("ntsc");
        QTest::addColumn<int>("timebase");
        QTest::newRow("23.976") << 23.976 << "TRUE" << 24;
        QTest::newRow("25") << 25.0 << "FALSE" << 25;
        QTest::newRow("29.97") << 29.97 << "TRUE" << 30;
        QTest::newRow("59.94") << 59.94 << "TRUE" << 60;
        // Only whole timebases can be written, so 12.5 becomes 12 without the NTSC flag and the
        // half frame is lost. That is why xmemlRate() leaves this row out when it converts back.
        QTest::newRow("12.5") << 12.5 << "FALSE" << 12;
    }

    void xmemlRate()
    {
        QFETCH(double, rate);
        QFETCH(QString, ntsc);
        QFETCH(int, timebase);
        QCOMPARE(V5XmemlParser::xmemlRate(rate), V5XmemlParser::XmemlRate(ntsc, timebase));
        // The way back has to give the rounded rate in use here: TRUE with 24 must yield 23.976,
        // as 24000 / 1001 = 23.976024 differs by more than the comparison of doubles allows.
        if (rate != 12.5)
            QCOMPARE(V5XmemlParser::xmemlFrameRate(ntsc, timebase), rate);
    }

    void writesTheSequence()
    {
        V5XmemlParser::setUuidSource([] { return QStringLiteral("1234-uuid"); });
        const QString out = written({cue(1, 1000, QStringLiteral("Hello\n\"you\" & <me>"),
                                          QStringLiteral("你好")),
                                     cue(40000000, 40001000, QStringLiteral("Late"))},
                                    25);
        // The name and id stop at the first dot of the output path, so "My Film.v2.xml" gives "My
        // Film". The duration is the last line's end in frames: 40001000 ms * 25 / 1000 = 1000025.
        QVERIFY(out.startsWith(
            "<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<xmeml version=\"5\">\n"
            "    <sequence id=\"My Film\">\n        <uuid>1234-uuid</uuid>\n"
            "        <updatebehavior>add</updatebehavior>\n        <name>My Film</name>\n"
            "        <duration>1000025</duration>\n        <rate>\n"
            "            <ntsc>FALSE</ntsc>\n            <timebase>25</timebase>\n"
            "        </rate>\n"));
        QVERIFY(out.contains("<generatoritem id=\"Outline Text2\">"));
        // Frames are rounded up: 1 ms is 0.025 of a frame at 25 a second and becomes frame 1, not
        // 0. The 24 blanks pin the indentation between the two elements.
        QVERIFY(out.contains("<start>1</start>\n" + QByteArray(24, ' ') + "<end>25</end>"));
        QVERIFY(out.contains("<start>1000000</start>"));
        // The translation comes first, and a carriage return separates the two texts as well as
        // the lines within one.
        QVERIFY(out.contains("<value>你好\rHello\r&quot;you&quot; &amp; &lt;me&gt;</value>"));
        // Two lines are written with 25 parameters each. The item ids count up, but both items
        // share the first one's master clip id.
        QCOMPARE(out.count("<parameter>"), 50);
        QCOMPARE(out.count("<masterclipid>Outline Text1</masterclipid>"), 2);
        QVERIFY(!out.contains('\t'));
        QVERIFY(minidomReads(out.toUtf8()));
        // With no lines write() leaves the output string alone, so a caller would keep whatever it
        // held before.
        QCOMPARE(written({}, 25), QStringLiteral("untouched"));
    }

    void matchesTheGolden()
    {
        V5XmemlParser::setUuidSource([] { return QStringLiteral("0f1e2d3c-uuid"); });
        const QString out = written({cue(0, 1500, QStringLiteral("Hello\n\"you\" & <me>"),
                                          QStringLiteral("你好")),
                                     cue(2000, 4000, QStringLiteral("'Tab\there'"))},
                                    23.976);
        QCOMPARE(out, QString::fromUtf8(testDataFile(QStringLiteral("xmeml/outline_texts.xml"))));
        QVERIFY(minidomReads(out.toUtf8()));
    }

    // A long sequence goes to its file as it is made; the file is the one the whole text makes.
    void streamedFileMatchesTheText_data()
    {
        QTest::addColumn<QString>("codec");
        QTest::newRow("UTF-8") << "UTF-8";
        QTest::newRow("UTF-16LE") << "UTF-16LE";
        QTest::newRow("GB18030") << "GB18030";
    }

    void streamedFileMatchesTheText()
    {
        QFETCH(QString, codec);
        V5XmemlParser::setUuidSource([] { return QStringLiteral("0f1e2d3c-uuid"); });
        // This test does not go through written(), so it has to repeat the rate, size, path, uuid
        // and lines of matchesTheGolden(), or the golden file would not match at the end.
        SubtitleParserBase::setFrameRate(23.976);
        SubCtx::SubtitleData document;
        document.primaryPart.dialogs = {cue(0, 1500, QStringLiteral("Hello\n\"you\" & <me>"),
                                             QStringLiteral("你好")),
                                        cue(2000, 4000, QStringLiteral("'Tab\there'"))};
        V5XmemlParser parser;
        parser.setVideoWidth(1920);
        parser.setVideoHeight(1080);
        parser.setOutputPath(QStringLiteral("/out/My Film.v2.xml"));
        const QTemporaryDir folder;
        const QString streamed = folder.filePath(QStringLiteral("streamed.xml"));
        // A failed QVERIFY inside the lambda leaves only the lambda. The failure is still
        // recorded, but the test goes on to the lines below.
        QVERIFY(Common::writeEncodedTextStream(streamed, codec, [&](QTextStream& out) {
            QVERIFY(parser.writeStream(document, out));
        }));
        QString text;
        parser.save(document, text, false, false, 0, false, false);
        const QString whole = folder.filePath(QStringLiteral("whole.xml"));
        QVERIFY(Common::writeEncodedTextFile(whole, text, codec));
        QCOMPARE(Common::readFile(streamed), Common::readFile(whole));
        // The encoded file starts with a byte order mark, which the golden file lacks, so the mark
        // is put in front before comparing.
        if (codec == QLatin1String("UTF-8"))
            QCOMPARE(Common::readFile(streamed),
                     "\xEF\xBB\xBF" + testDataFile(QStringLiteral("xmeml/outline_texts.xml")));
    }

    void streamTakesTheReplaceSpaceRules()
    {
        // A fixed uuid keeps the streamed and the saved text comparable, as both carry one.
        V5XmemlParser::setUuidSource([] { return QStringLiteral("0f1e2d3c-uuid"); });
        SubCtx::SubtitleData document;
        document.replaceSpace.enable = true;
        // The tail check takes the full stop off the end of the original, so "Said." is written as
        // "Said". Comparing with save() alone would not show that the rule was applied at all; the
        // check of the value does.
        document.replaceSpace.orig.tailCheck = true;
        document.primaryPart.dialogs = {cue(0, 1000, QStringLiteral("Said."))};
        V5XmemlParser parser;
        QString text;
        parser.save(document, text, false, false, 0, false, false);
        QString streamed;
        QTextStream out(&streamed);
        QVERIFY(parser.writeStream(document, out));
        out.flush();
        QCOMPARE(streamed, text);
        QVERIFY(streamed.contains("<value>Said</value>"));
        // A document without lines is reported as false here, while write() on one only leaves its
        // output unchanged.
        QVERIFY(!parser.writeStream(SubCtx::SubtitleData(), out));
    }

    // A control character copied into the file would leave it unreadable as XML.
    void dropsWhatXmlCannotHold()
    {
        // Two control characters, half of a surrogate pair and a noncharacter, none of which XML
        // 1.0 allows. All four vanish and the letters around them stay. The carriage return is
        // legal and comes back as a line feed.
        const QString text = QStringLiteral("A") + QChar(0x01) + "B" + QChar(0x1F) + "C"
                             + QChar(0xD800) + "D" + QChar(0xFFFE) + "E\rF";
        const QString out = written({cue(0, 1000, text)}, 25);
        QVERIFY(minidomReads(out.toUtf8()));
        const QList<SubCtx::SubtitleDialog> back = readLines(out);
        QCOMPARE(back.size(), 1);
        QCOMPARE(back.first().ext.original, QStringLiteral("ABCDE\nF"));
    }

    // Frames are counted at the rate itself, so every line reads back where it started.
    void readsItsOwnSequenceBack_data()
    {
        QTest::addColumn<double>("rate");
        QTest::newRow("23.976") << 23.976;
        QTest::newRow("29.97") << 29.97;
        QTest::newRow("59.94") << 59.94;
    }

    void readsItsOwnSequenceBack()
    {
        QFETCH(double, rate);
        // The late lines make a wrong rate show. One hour at 23.976 is 86313.6 frames, written as
        // 86314; counting at the timebase of 24 would give 86400 and read back 3.6 seconds late,
        // far outside the one frame allowed below.
        const QList<SubCtx::SubtitleDialog> lines{
            cue(0, 1500, QStringLiteral("Hello"), QStringLiteral("你好")),
            cue(3600000, 3602000, QStringLiteral("At the hour")),
            cue(36000000, 36000500, QStringLiteral("Ten hours"))};
        bool accepted = false;
        const QList<SubCtx::SubtitleDialog> back =
            readLines(written(lines, rate), &accepted, kEnglishChinese);
        QVERIFY(accepted);
        QCOMPARE(back.size(), lines.size());
        // The length of one frame in whole milliseconds, rounded up: 1000 / 23.976 = 41.7 gives
        // 42. Since frames are rounded up when written, a time may come back later by up to this
        // much but never earlier.
        const int frame = static_cast<int>(std::ceil(1000 / rate));
        for (int i = 0; i < lines.size(); ++i) {
            QVERIFY2(back.at(i).start >= lines.at(i).start
                         && back.at(i).start <= lines.at(i).start + frame,
                     qPrintable(QString::number(back.at(i).start)));
            QVERIFY(back.at(i).end >= lines.at(i).end && back.at(i).end <= lines.at(i).end + frame);
            QCOMPARE(back.at(i).ext.original, lines.at(i).ext.original);
            QCOMPARE(back.at(i).ext.translation, lines.at(i).ext.translation);
        }
    }

    void readsPremiereSourceText_data()
    {
        QTest::addColumn<QString>("value");
        QTest::addColumn<QString>("text");
        QTest::newRow("CJK and accents")
            << premiereValue(QStringLiteral(
                   "{\"mTextParam\":{\"mStyleSheet\":{\"mText\":\"中文é\"}}}"))
            << "中文é";
        // The length is given because the data holds zero bytes. No JSON follows the eight-byte
        // head, so the plain text behind the last zero byte is taken.
        QTest::newRow("JSON that does not read gives the text after the last zero byte")
            << QString::fromLatin1(QByteArray("\x01\x02\x00\x00\x00\x00\x00\x00tail!", 13).toBase64())
            << "tail!";
        // The literal is split because a and b are hex digits and would otherwise be read as part
        // of the escape before them. Four bytes are fewer than the usual head, and the text is
        // still found.
        QTest::newRow("a few bytes") << QString::fromLatin1(QByteArray("\x01\x00" "ab", 4).toBase64())
                                     << "ab";
        // A value that cannot be decoded does not drop the clip: the cue keeps its times and has
        // empty text.
        QTest::newRow("not Base64") << QStringLiteral("@@@###") << "";
    }

    void readsPremiereSourceText()
    {
        QFETCH(QString, value);
        QFETCH(QString, text);
        bool accepted = false;
        const QList<SubCtx::SubtitleDialog> back = readLines(premiereSequence(value), &accepted);
        QVERIFY(accepted);
        QCOMPARE(describeCues(back), QStringList{QStringLiteral("1000|2000|1|%1|").arg(text)});
    }

    void readsFileClips_data()
    {
        QTest::addColumn<QString>("rate");
        QTest::addColumn<double>("processRate");
        QTest::addColumn<QStringList>("cues");
        // The second clip has no rate, yet its frame 100 becomes 4000 ms. It follows the 25 of the
        // clip before it and not the process-wide 23.976, which would give about 4171.
        QTest::newRow("clip rate")
            << "<rate><ntsc>FALSE</ntsc><timebase>25</timebase></rate>" << 23.976
            << QStringList{"2000|3000|1|titles/0001.etl|ETL",
                           "4000|5000|1|images/0002.png|XML IMAGE"};
        QTest::newRow("no rate: the process-wide one") << "" << 50.0
                                                        << QStringList{"1000|1500|1|titles/0001.etl|ETL",
                                                                       "2000|2500|1|images/0002.png|XML IMAGE"};
        // A process-wide rate of 0 cannot divide anything, so frame 50 is read at 25 a second and
        // gives 2000 ms.
        QTest::newRow("no rate at all: 25") << "" << 0.0
                                             << QStringList{"2000|3000|1|titles/0001.etl|ETL",
                                                            "4000|5000|1|images/0002.png|XML IMAGE"};
    }

    void readsFileClips()
    {
        QFETCH(QString, rate);
        QFETCH(double, processRate);
        QFETCH(QStringList, cues);
        SubtitleParserBase::setFrameRate(processRate);
        QCOMPARE(describeCues(readLines(fileClips(rate))), cues);
    }

    void refusesWhatIsNotASequence_data()
    {
        QTest::addColumn<QString>("text");
        QTest::newRow("empty") << QString();
        QTest::newRow("not XML") << "xmeml <sequence>";
        QTest::newRow("another root") << "<fcpxml version=\"1.9\"/>";
        QTest::newRow("no element") << "<!-- xmeml -->";
        QString deep = QStringLiteral("<xmeml version=\"5\">");
        // The tags are never closed, so the reader meets the depth before it can meet the end of
        // the text.
        for (int i = 0; i < 1000001; ++i)
            deep += QLatin1String("<a>");
        QTest::newRow("nested 1,000,001 deep") << deep;
    }

    void refusesWhatIsNotASequence()
    {
        QFETCH(QString, text);
        // Starts as true so that the false checked below must come from the parser.
        bool accepted = true;
        QVERIFY(readLines(text, &accepted).isEmpty());
        QVERIFY(!accepted);
    }
};

QTEST_GUILESS_MAIN(TestV5XmemlParser)
#include "tst_v5xmemlparser.moc"
