/*
 * Checks that plain text with timecodes turns into subtitle lines with texts and millisecond
 * times, and that writing gives the texts back without times. A function ending in _data supplies
 * rows to the test it is named after, and the reading test builds a fresh parser for each row. The
 * helpers that pick a frame rate, recognise milliseconds and split lines are also checked
 * directly, as is the route through TextParser.
 */
#include "formats/textparser.h"
#include "formats/timecodetxtparser.h"

#include <QtTest>

using Times = QList<int>;

class TestTimecodeTxtParser : public QObject
{
    Q_OBJECT

private slots:
    void readsLines_data();
    void readsLines();
    void standardFrameRate_data();
    void standardFrameRate();
    void hasMillisecondTimecodes();
    void splitLines();
    void textParserReadsTimecodedLayout();
    void writesTextsOnly();
};

void TestTimecodeTxtParser::readsLines_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("milliseconds");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<Times>("times"); // start, end of each line

    // Frame 12 tells the first two rows apart: at 25 frames a second it is 12 / 25 = 480 ms, so
    // 1480; a rate of 0 makes the parser infer one, and 12 / 24 = 500 ms gives 1500.
    const QString bracketed =
        "[00:00:01:12] [00:00:03:00]\nHello\n[00:00:04:00] [00:00:05:00]\nWorld";
    QTest::newRow("text after the pairs, given rate")
        << bracketed << 25.0 << false << QStringList{"Hello", "World"}
        << Times{1480, 3000, 4000, 5000};
    QTest::newRow("text after the pairs, rate inferred")
        << bracketed << 0.0 << false << QStringList{"Hello", "World"}
        << Times{1500, 3000, 4000, 5000};
    // Text on the same line as its codes keeps the space after the second code, while the counter
    // in front is dropped.
    QTest::newRow("counters before the codes")
        << "1 00:00:01:00 00:00:02:00 Hello\n2 00:00:03:00 00:00:04:00 World\n"
           "3 00:00:05:00 00:00:06:00 Bye"
        << 25.0 << false << QStringList{" Hello", " World", " Bye"}
        << Times{1000, 2000, 3000, 4000, 5000, 6000};
    QTest::newRow("text between the codes")
        << "00:00:01:00 Hello 00:00:02:00\r\n00:00:03:00 World 00:00:04:00" << 25.0 << false
        << QStringList{"Hello", "World"} << Times{1000, 2000, 3000, 4000};
    // The digits after the comma are a decimal fraction, so 5 means 500 ms and the last end is
    // 5500.
    QTest::newRow("SRT-like cues with milliseconds")
        << "00:00:01,500 --> 00:00:03,000\nHi\n\n00:00:04,000 --> 00:00:05,5\nYo" << 0.0 << true
        << QStringList{"Hi", "Yo"} << Times{1500, 3000, 4000, 5500};
    QTest::newRow("comments before the first code")
        << "# title\n[00:00:01:00] [00:00:02:00]\nA\n# not a comment" << 25.0 << false
        << QStringList{"A\n# not a comment"} << Times{1000, 2000};
    // Five codes cannot pair up for three lines, so the texts survive without times. parseDialogs
    // still returns true, as it does for text without a code.
    QTest::newRow("an odd code leaves every time at 0")
        << "00:00:01:00 00:00:02:00 A\n00:00:03:00 00:00:04:00 B\n00:00:05:00 C" << 25.0 << false
        << QStringList{" A", " B", " C"} << Times{0, 0, 0, 0, 0, 0};
    QTest::newRow("no code") << "just words\nmore" << 25.0 << false << QStringList{} << Times{};
    QTest::newRow("empty") << "" << 25.0 << false << QStringList{} << Times{};
}

void TestTimecodeTxtParser::readsLines()
{
    QFETCH(QString, text);
    QFETCH(double, rate);
    QFETCH(bool, milliseconds);
    QFETCH(QStringList, texts);
    QFETCH(Times, times);
    TimecodeTxtParser parser(rate, milliseconds);
    parser.setTranslationProperty(TranslationProperty{0, -1, true, false});
    QList<SubCtx::SubtitleDialog> dialogs;
    QVERIFY(parser.parseDialogs(text, dialogs));
    // Times are flattened to start, end, start, end, so a lost or extra line also shows up as a
    // different list length.
    QStringList read;
    Times readTimes;
    for (const SubCtx::SubtitleDialog& dialog : dialogs) {
        read.append(dialog.ext.original);
        readTimes << dialog.start << dialog.end;
    }
    QCOMPARE(read, texts);
    QCOMPARE(readTimes, times);
}

void TestTimecodeTxtParser::standardFrameRate_data()
{
    QTest::addColumn<int>("bound");
    QTest::addColumn<int>("rate");
    // A bound of 13 is raised to 24; the other rows, 76 included, come back unchanged.
    QTest::newRow("13") << 13 << 24;
    QTest::newRow("25") << 25 << 25;
    QTest::newRow("30") << 30 << 30;
    QTest::newRow("50") << 50 << 50;
    QTest::newRow("76") << 76 << 76;
}

void TestTimecodeTxtParser::standardFrameRate()
{
    QFETCH(int, bound);
    QFETCH(int, rate);
    QCOMPARE(TimecodeTxtParser::standardFrameRate(bound), rate);
}

void TestTimecodeTxtParser::hasMillisecondTimecodes()
{
    QVERIFY(TimecodeTxtParser::hasMillisecondTimecodes("00:00:01,500 --> 00:00:03,000\nx"));
    // With a text line in front, the millisecond codes on the second line do not count.
    QVERIFY(!TimecodeTxtParser::hasMillisecondTimecodes("x\n00:00:01,500 --> 00:00:03,000"));
    QVERIFY(!TimecodeTxtParser::hasMillisecondTimecodes("00:00:01:12 00:00:03:00"));
}

void TestTimecodeTxtParser::splitLines()
{
    // Where \r\n occurs, a lone \n stays inside its line, and the empty line is dropped. In the
    // second case, called with true, a lone \r ends a line; in the third, which has no \r\n, \n
    // does.
    QCOMPARE(TimecodeTxtParser::splitLines("a\r\nb\nc\r\n\r\nd", false),
             (QStringList{"a", "b\nc", "d"}));
    QCOMPARE(TimecodeTxtParser::splitLines("a\rb\r\rc", true), (QStringList{"a", "b", "c"}));
    QCOMPARE(TimecodeTxtParser::splitLines("a\nb", false), (QStringList{"a", "b"}));
}

void TestTimecodeTxtParser::textParserReadsTimecodedLayout()
{
    TextParser parser;
    // In mode 4 the general parser must take the bracketed codes as times. Both codes are at frame
    // 0, so the rate has no influence on the expected end.
    parser.setLayoutMode(4);
    parser.setTimecodeFrameRate(25);
    parser.setTranslationProperty(TranslationProperty{0, -1, true, false});
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse("[00:00:01:00] [00:00:02:00]\nHello", document));
    QCOMPARE(document.primaryPart.dialogs.size(), 1);
    QCOMPARE(document.primaryPart.dialogs.first().end, 2000);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("Hello"));
}

void TestTimecodeTxtParser::writesTextsOnly()
{
    SubCtx::SubtitleData document;
    document.languages.translationLanguage = 16;
    SubCtx::SubtitleDialog dialog;
    dialog.ext.original = "a\nb";
    dialog.ext.translation = "c";
    document.primaryPart.dialogs = {dialog};
    TimecodeTxtParser parser(25, false);
    QString out;
    parser.write(document, out, false, false, 0, false, false);
    // The translation stands above the original, each \n is widened to \r\n, and an empty line
    // closes the entry.
    QCOMPARE(out, QStringLiteral("c\r\na\r\nb\r\n\r\n"));
}

// Runs under QCoreApplication, so the parser has to work without a GUI. The moc include below is
// needed because the Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestTimecodeTxtParser)
#include "tst_timecodetxtparser.moc"
