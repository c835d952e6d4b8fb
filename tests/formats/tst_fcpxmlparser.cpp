/*
 * Checks that FcpxmlParser writes subtitle cues and image sequences as FCPXML and reads such files
 * back. Times are written as fractions of a second in whole frames and lie one hour into the
 * timeline, and the reader takes that hour off again through the start of the enclosing gap. The
 * helpers at the top build a parser for every call and turn cues into short strings that tables
 * can compare. The cue writer takes its frame rate from a static setting shared by the parsers, so
 * that setting is restored after each test, while the image writer gets its rate as an argument.
 */
#include "formats/fcpxmlparser.h"
#include "tests/support/cues.h"
#include "tests/support/minidom.h"

#include <QtTest>

namespace {

// For the round trip, where a cue carries both an original text and a translation; the other
// checks use the setting below.
const TranslationProperty kEnglishChinese{0, 16, true, false};
const TranslationProperty kEnglishOnly{0, -1, true, false};

// Sets the shared frame rate before writing and does not put it back; cleanup() does that. The
// result is still "untouched" if the writer refuses and leaves its output alone.
QString written(const QList<SubCtx::SubtitleDialog>& lines, double rate,
                const TranslationProperty& pair = kEnglishOnly)
{
    SubtitleParserBase::setFrameRate(rate);
    FcpxmlParser parser;
    parser.setTranslationProperty(pair);
    parser.setVideoWidth(1920);
    parser.setVideoHeight(1080);
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    QString out = QStringLiteral("untouched");
    parser.write(document, out, false, false, 0, false, false);
    return out;
}

// Returns whatever cues the document holds even if parse() fails, so a test can check that refused
// input left none behind. The accepted pointer may be null.
QList<SubCtx::SubtitleDialog> readLines(const QString& text, bool* accepted = nullptr,
                                        const TranslationProperty& pair = kEnglishOnly)
{
    FcpxmlParser parser;
    parser.setTranslationProperty(pair);
    SubCtx::SubtitleData document;
    const bool ok = parser.parse(text, document);
    if (accepted)
        *accepted = ok;
    return document.primaryPart.dialogs;
}

QStringList read(const QString& text, bool* accepted = nullptr)
{
    return describeCues(readLines(text, accepted));
}

// The gap starts at 3600s and its children count from there, so an offset of 3601s inside it means
// 1000 ms.
const QString kGapOpen = QStringLiteral(
    "<fcpxml version=\"1.9\"><library><event><project><sequence><spine><gap start=\"3600s\">");
const QString kGapClose =
    QStringLiteral("</gap></spine></sequence></project></event></library></fcpxml>");

} // namespace

class TestFcpxmlParser : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every table row, also after a failed one, so
    // a rate set by written() cannot leak into the next.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }

    void theFactoryMakesIt()
    {
        const QScopedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(15));
        // Checked first because QVERIFY leaves the function on failure, so a null parser is not
        // used on the next line.
        QVERIFY(dynamic_cast<FcpxmlParser*>(parser.data()));
        QCOMPARE(parser->format(), 15);
    }

    void writesTheGoldenFile()
    {
        // Covers font, size, bold, italic and colour tags, an ampersand that XML needs escaped,
        // and a tab. The whole output is compared, so any change in layout or attribute order
        // shows up too.
        const QString out = written(
            {cue(1000, 2500,
                  QStringLiteral("{\\fnArial\\fs40\\b1\\i1\\c&H0080FF&}Hello & welcome")),
             cue(3000, 4000, QStringLiteral("Second\tline"))},
            25);
        QCOMPARE(out, QString::fromUtf8(testDataFile(QStringLiteral("fcpxml/two_lines.fcpxml"))));
        QVERIFY(minidomReads(out.toUtf8()));
    }

    // A control character copied into the file would leave it unreadable as XML.
    void dropsWhatXmlCannotHold()
    {
        // Holds two control characters, a lone surrogate and U+FFFE, none of which XML 1.0 allows,
        // even as character references. They must vanish without taking the letters around them
        // along.
        const QString text = QStringLiteral("A") + QChar(0x01) + "B" + QChar(0x1F) + "C"
                             + QChar(0xD800) + "D" + QChar(0xFFFE) + "E";
        // The stray character inside the font name ends up in an attribute, which has to be
        // filtered just like the text.
        const QString out = written(
            {cue(0, 1000, QStringLiteral("{\\fnAr") + QChar(0x02) + "ial}" + text)}, 25);
        QVERIFY(minidomReads(out.toUtf8()));
        QVERIFY(out.contains("font=\"Arial\""));
        QCOMPARE(read(out), QStringList{"0|1000|1|ABCDE|"});
    }

    // Offset and duration each rounded up would put the end up to two frames late.
    void endIsRoundedOnce_data()
    {
        QTest::addColumn<double>("rate");
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<QString>("offset");
        QTest::addColumn<QString>("duration");
        // At 40 ms a frame, 3 ms rounds up to frame 1 and 46 ms to frame 2, so the duration is one
        // frame. Rounding the 43 ms length by itself gives two frames and an end at 120 ms, 74 ms
        // late.
        QTest::newRow("25 fps, 74 ms late before") << 25.0 << 3 << 46 << "90001000/25000s"
                                                  << "1000/25000s";
        // 1000 ms is frame 25, and 2500 ms is frame 62.5, rounded up to 63. The difference is 38
        // frames of 1000 units each.
        QTest::newRow("25 fps, on frames") << 25.0 << 1000 << 2500 << "90025000/25000s"
                                          << "38000/25000s";
        // A frame is 1001 units of 1/24000 s here. The start falls on frame 86315 and the end on
        // 86340, both counted with the hour, so the duration is 25 * 1001 = 25025.
        QTest::newRow("23.976 fps") << 23.976 << 30 << 1080 << "86401315/24000s"
                                    << "25025/24000s";
    }

    void endIsRoundedOnce()
    {
        QFETCH(double, rate);
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(QString, offset);
        QFETCH(QString, duration);
        const QString out = written({cue(start, end, QStringLiteral("a"))}, rate);
        QVERIFY2(out.contains(QStringLiteral("<caption lane=\"1\" offset=\"%1\" duration=\"%2\"")
                                  .arg(offset, duration)),
                 qPrintable(out));
        // Image sequences take a duration instead of an end, yet must give the same two time texts
        // as the captions. The first image has the id r3 because r1 and r2 are taken by the
        // formats.
        const QByteArray images = FcpxmlParser::writeImageSequence(
            {"a.png"}, {"a"}, {start}, {end - start}, "png", "1920", "1080", rate);
        QVERIFY2(images.contains(QStringLiteral("offset=\"%1\" ref=\"r3\" duration=\"%2\"")
                                     .arg(offset, duration)
                                     .toUtf8()),
                 images.constData());
    }

    // The seconds are turned into frames, rounded up, and multiplied by the units in a frame:
    // 1.234 s at 25 fps is 30.85 frames, so 31, written as 31000/25000s.
    void timeText_data()
    {
        QTest::addColumn<double>("seconds");
        QTest::addColumn<double>("rate");
        QTest::addColumn<QString>("text");
        QTest::newRow("25 fps") << 1.234 << 25.0 << "31000/25000s";
        // The exact rate is 24000/1001, so an hour is 86313.69 frames, rounded up to 86314, and
        // 86314 * 1001 = 86400314.
        QTest::newRow("23.976 at the hour") << 3600.0 << 23.976 << "86400314/24000s";
        QTest::newRow("1.5 s up to 38 frames") << 1.5 << 25.0 << "38000/25000s";
        // 21 h at 59.94 fps counts past 32 bits.
        QTest::newRow("59.94 past 32 bits") << 75600.0 << 59.94 << "4536000469/60000s";
    }

    void timeText()
    {
        QFETCH(double, seconds);
        QFETCH(double, rate);
        QFETCH(QString, text);
        // The 59.94 row also depends on the exact rate of 60000/1001: 75600 s is 4531468.53
        // frames, rounded up to 4531469. Multiplying by 59.94 itself would give 4531464.
        QCOMPARE(FcpxmlParser::timeText(seconds, rate), text);
    }

    void refusesRatesOutsideTheTable()
    {
        QVERIFY(FcpxmlParser::isSupportedFrameRate(29.97));
        QVERIFY(!FcpxmlParser::isSupportedFrameRate(29.0));
        // 29.0 is not moved to a neighbouring rate. The cue writer leaves its output alone, and
        // the image writer below returns an empty array for 12.5.
        QCOMPARE(written({cue(0, 1000, QStringLiteral("a"))}, 29.0), QStringLiteral("untouched"));
        QVERIFY(FcpxmlParser::writeImageSequence({"a.png"}, {"a"}, {0}, {1000}, "png", "1920",
                                                 "1080", 12.5)
                    .isEmpty());
    }

    void readsItsOwnFileBack_data()
    {
        QTest::addColumn<double>("rate");
        QTest::newRow("23.976") << 23.976;
        QTest::newRow("25") << 25.0;
        QTest::newRow("59.94") << 59.94;
    }

    void readsItsOwnFileBack()
    {
        QFETCH(double, rate);
        // The last cue is almost 20 hours in. With the hour added, its time at 59.94 fps is about
        // 4.5 billion units, too many for 32 bits.
        const QList<SubCtx::SubtitleDialog> lines{
            cue(0, 1234, QStringLiteral("{\\b1}Hello"), QStringLiteral("你好")),
            cue(3001, 5999, QStringLiteral("Bye")),
            cue(71999000, 72002000, QStringLiteral("Late"))};
        bool accepted = false;
        const QList<SubCtx::SubtitleDialog> back =
            readLines(written(lines, rate, kEnglishChinese), &accepted, kEnglishChinese);
        QVERIFY(accepted);
        QCOMPARE(back.size(), lines.size());
        // One frame in milliseconds, rounded up: 42, 40 and 17 for the three rates.
        const int frame = static_cast<int>(std::ceil(1000 / rate));
        for (int i = 0; i < lines.size(); ++i) {
            // Starts are rounded up to a frame, so they may come back up to a frame late; the 1 ms
            // below allows for converting the fraction back to milliseconds.
            QVERIFY2(back.at(i).start >= lines.at(i).start - 1
                         && back.at(i).start <= lines.at(i).start + frame,
                     qPrintable(QString::number(back.at(i).start)));
            const int length = back.at(i).end - back.at(i).start;
            QVERIFY(qAbs(length - (lines.at(i).end - lines.at(i).start)) <= 2 * frame);
        }
        // The bold tag must not come back as part of the text.
        QCOMPARE(back.at(0).ext.original, QStringLiteral("Hello"));
        QCOMPARE(back.at(0).ext.translation, QStringLiteral("你好"));
        QCOMPARE(back.at(0).torder, 1);
        QCOMPARE(back.at(1).ext.original, QStringLiteral("Bye"));
    }

    void readerCases_data()
    {
        QTest::addColumn<QString>("text");
        QTest::addColumn<bool>("accepted");
        QTest::addColumn<QStringList>("cues");
        // Only the first run is kept. The title's own start does not shift the cue: 3601s less the
        // 3600s of the gap is 1000 ms.
        QTest::newRow("two text-style runs")
            << kGapOpen
                   + "<title offset=\"3601s\" duration=\"2s\" start=\"3600s\"><text>"
                     "<text-style ref=\"a\">First</text-style>"
                     "<text-style ref=\"b\">Second</text-style></text></title>"
                   + kGapClose
            << true << QStringList{"1000|3000|1|First|"};
        // The video placed directly in the spine gives no cue; the one in the gap takes its text
        // from the asset that its ref names. mid(6) drops the leading "</gap>", since the gap is
        // already closed here.
        QTest::newRow("video in a gap and in the spine")
            << QStringLiteral("<fcpxml version=\"1.8\"><resources>"
                              "<asset id=\"r3\" src=\"a.png\"/><asset id=\"r4\" src=\"b.png\"/>"
                              "</resources><library><event><project><sequence><spine>"
                              "<video ref=\"r4\" offset=\"3605s\" duration=\"1s\" start=\"3600s\"/>"
                              "<gap start=\"3600s\"><video ref=\"r3\" offset=\"3601s\" "
                              "duration=\"1/2s\"/></gap>")
                   + kGapClose.mid(6)
            << true << QStringList{"1000|1500|1|a.png|XML IMAGE"};
        // A root named fcpxml must have version as its first attribute; having it further on is
        // not enough.
        QTest::newRow("first attribute not version")
            << QStringLiteral("<fcpxml id=\"x\" version=\"1.9\"/>") << false << QStringList();
        QTest::newRow("root without attributes") << QStringLiteral("<fcpxml/>") << false
                                                 << QStringList();
        QTest::newRow("no element") << QStringLiteral("<!-- nothing -->") << false
                                    << QStringList();
        QTest::newRow("not XML") << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nHi")
                                 << false << QStringList();
        // The attribute check applies to the name fcpxml only, so this root passes without any. A
        // caption directly in the spine has no gap start to subtract, so 2s stays 2000 ms.
        QTest::newRow("root of another name is walked")
            << QStringLiteral("<other><spine><caption offset=\"2s\" duration=\"1s\">"
                              "<text-style>Hi</text-style></caption></spine></other>")
            << true << QStringList{"2000|3000|1|Hi|"};
        // Start and end are clamped separately. The first caption runs from 0s to 3601s, which
        // becomes 0 to 1000 ms; the second ends at 15s, also before 3600s, so both of its times
        // become 0.
        QTest::newRow("caption before its container's start is clamped to it")
            << kGapOpen
                   + "<caption offset=\"0s\" duration=\"3601s\" start=\"3600s\">"
                     "<text-style>Early</text-style></caption>"
                     "<caption offset=\"10s\" duration=\"5s\" start=\"3600s\">"
                     "<text-style>Before</text-style></caption>"
                   + kGapClose
            << true << QStringList{"0|1000|1|Early|", "0|0|1|Before|"};
        // The caption with unusable times gives no cue and does not stop the reading, so the one
        // after it is still found.
        QTest::newRow("time texts of three pieces and zero divisors are ignored")
            << QStringLiteral("<fcpxml version=\"1.9\"><spine>"
                              "<caption offset=\"1/2/3s\" duration=\"1/0s\">"
                              "<text-style>Lost</text-style></caption>"
                              "<caption offset=\"4s\" duration=\"1s\">"
                              "<text-style>Kept</text-style></caption></spine></fcpxml>")
            << true << QStringList{"4000|5000|1|Kept|"};
    }

    void readerCases()
    {
        QFETCH(QString, text);
        QFETCH(bool, accepted);
        QFETCH(QStringList, cues);
        // Starts as the opposite of what is expected, so the final check passes only if read() has
        // set it.
        bool ok = !accepted;
        QCOMPARE(read(text, &ok), cues);
        QCOMPARE(ok, accepted);
    }

    // A reader that called itself once per level could exhaust the stack on a million open
    // elements. The input has to end in an ordinary refusal with no cues.
    void refusesDeepNestingWithoutCrashing()
    {
        const int depth = 1000001;
        QString text = QStringLiteral("<fcpxml version=\"1.9\">");
        text.reserve(depth * 7 + 64);
        for (int i = 0; i < depth; ++i)
            text += QLatin1String("<a>");
        bool ok = true;
        QCOMPARE(read(text, &ok), QStringList());
        QVERIFY(!ok);
    }

    void writesAnImageSequence()
    {
        // The four lists run in parallel: file, name, start and duration, the times in
        // milliseconds.
        const QByteArray out = FcpxmlParser::writeImageSequence(
            {"images/1.png", "images/2.png"}, {"1", "2"}, {1000, 3000}, {1500, 1500}, "png",
            "1920", "1080", 25);
        QVERIFY(out.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE fcpxml>\n"
                               "<fcpxml version=\"1.8\">\n\t<resources>\n\t\t<format id=\"r1\" "
                               "frameDuration=\"1/25s\""));
        QVERIFY(out.contains("\t\t<format id=\"r2\" name=\"FFVideoFormatRateUndefined\" "
                             "width=\"1920\" height=\"1080\"/>"));
        QVERIFY(out.contains("<asset id=\"r4\" name=\"2\" src=\"images/2.png\" start=\"0s\" "
                             "duration=\"0s\" hasVideo=\"1\" format=\"r2\"/>"));
        // The sequence lasts until the end of the last image: 4500 ms is frame 112.5, rounded up
        // to 113, plus 90000 frames for the hour.
        QVERIFY(out.contains("duration=\"90113000/25000s\" tcStart=\"0s\""));
        QVERIFY(out.contains("<video name=\"1\" lane=\"1\" offset=\"90025000/25000s\" ref=\"r3\" "
                             "duration=\"38000/25000s\" start=\"3600s\"/>"));
        QVERIFY(out.contains("offset=\"90075000/25000s\" ref=\"r4\""));
        QVERIFY(minidomReads(out));
        // The ends come back as 2520 and 4520 rather than 2500 and 4500, because each image lasts
        // 38 whole frames of 40 ms.
        QCOMPARE(read(QString::fromUtf8(out)),
                 (QStringList{"1000|2520|1|images/1.png|XML IMAGE",
                              "3000|4520|1|images/2.png|XML IMAGE"}));
    }

    void writesAnEmptyImageSequence()
    {
        const QByteArray out =
            FcpxmlParser::writeImageSequence({}, {}, {}, {}, "png", "1920", "1080", 25);
        // Without images the gap still covers the leading hour, 90000 frames at 25 fps, so the
        // file stays readable.
        QVERIFY(out.contains("<gap name=\"gap\" offset=\"0s\" start=\"3600s\" "
                             "duration=\"90000000/25000s\"/>"));
        QVERIFY(minidomReads(out));
    }
};

QTEST_GUILESS_MAIN(TestFcpxmlParser)
#include "tst_fcpxmlparser.moc"
