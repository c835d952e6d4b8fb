/*
 * Checks how TextScriptParser turns milliseconds into frame timecodes, and how it reads and writes
 * entries made of a number, two timecodes and a text. Frames mean nothing without a rate, which is
 * static in SubtitleParserBase, so the parsing tests set it before they use a parser. The sample
 * document and the late-line checks come from LineFormatFixture.
 */
#include "formats/textscriptparser.h"

#include "../support/lineformatfixture.h"

#include <QtTest>

class TestTextScriptParser : public QObject
{
    Q_OBJECT

private slots:
    // Runs after each data row; otherwise the static rate of one row would reach the next.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void toTimecode_data();
    void toTimecode();
    void roundTrip_data();
    void roundTrip();
    void readsScript_data();
    void readsScript();
    void lateLinesReadBack_data();
    void lateLinesReadBack();
};

void TestTextScriptParser::toTimecode_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("timecode");

    QTest::newRow("one frame") << 1040 << 25.0 << "00;00;01;01";
    // 999 ms at 25 fps is 24.975 frames, which rounds to 25. A second only has frames 0 to 24, so
    // it carries into the next second.
    QTest::newRow("frame 25 carries at 25 fps") << 1999 << 25.0 << "00;00;02;00";
    QTest::newRow("frame 30 carries at 30 fps") << 1999 << 30.0 << "00;00;02;00";
    QTest::newRow("frame 29 at 30 fps") << 1966 << 30.0 << "00;00;01;29";
    // 999 ms is 23.95 frames, rounded to 24. The carry makes second 60, which in turn has to carry
    // into the minute.
    QTest::newRow("carry into the minute at 23.976") << 59999 << 23.976 << "00;01;00;00";
    QTest::newRow("last frame at 29.97") << 1966 << 29.97 << "00;00;01;29";
    QTest::newRow("carry at 59.94") << 1999 << 59.94 << "00;00;02;00";
    QTest::newRow("carry into the hour") << 3599999 << 25.0 << "01;00;00;00";
    // Hours do not wrap at a day or stop at two digits.
    QTest::newRow("hours above 99") << 360000000 << 25.0 << "100;00;00;00";
}

void TestTextScriptParser::toTimecode()
{
    QFETCH(int, milliseconds);
    QFETCH(double, rate);
    QFETCH(QString, timecode);
    QCOMPARE(TextScriptParser::toTimecode(milliseconds, rate, ";"), timecode);
}

void TestTextScriptParser::roundTrip_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("25") << 25.0;
    QTest::newRow("29.97") << 29.97;
}

void TestTextScriptParser::roundTrip()
{
    QFETCH(double, rate);
    SubtitleParserBase::setFrameRate(rate);
    const SubCtx::SubtitleData original = LineFormatFixture::document();
    TextScriptParser parser;
    parser.setTranslationProperty(original.languages);
    QString out;
    parser.write(original, out, false, false, 0, false, false);
    QVERIFY(!out.contains('\r'));
    SubCtx::SubtitleData read;
    QVERIFY(parser.parse(out, read));
    QCOMPARE(read.format, 18);
    // Times may move by one frame, cut to whole milliseconds, plus one: 41 ms at 25 fps, 34 ms at
    // 29.97.
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, original.primaryPart.dialogs,
                                         static_cast<int>(1000 / rate) + 1));
}

void TestTextScriptParser::readsScript_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("original");

    // Frame 12 at 25 fps is 480 ms, hence 7480. The text runs on over line breaks until the next
    // entry.
    QTest::newRow("text on the next line") << "3 00;00;05;00 00;00;07;12 Hello\nWorld" << 1 << 5000
                                           << 7480 << "Hello\nWorld";
    // The CR LF before the second entry ends the first and is not part of its text.
    QTest::newRow("first entry at zero")
        << "1 00;00;00;00 00;00;01;00 A\r\n2 00;00;02;00 00;00;03;00 B" << 2 << 0 << 1000 << "A";
    QTest::newRow("codes without a space after them are text")
        << "1 00;00;01;00 00;00;02;00 A\n00;00;01;00 00;00;02;00" << 1 << 1000 << 2000
        << "A\n00;00;01;00 00;00;02;00";
    // Frame 25 at 25 fps is a full second, so 1 s becomes 2000 ms and the start meets the end.
    // Colons are read like semicolons.
    QTest::newRow("frames beyond the rate add time") << "1 00:00:01:25 00:00:02:00 x" << 1 << 2000
                                                     << 2000 << "x";
    QTest::newRow("no code") << "just prose" << 0 << 0 << 0 << "";
}

void TestTextScriptParser::readsScript()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, original);
    SubtitleParserBase::setFrameRate(25);
    TextScriptParser parser;
    parser.setTranslationProperty(TranslationProperty{0, -1, true, false});
    SubCtx::SubtitleData document;
    // A text without a timecode line is refused.
    QCOMPARE(parser.parse(text, document), count > 0);
    QCOMPARE(document.primaryPart.dialogs.size(), count);
    // first() must not be called on an empty list.
    if (count == 0)
        return;
    QCOMPARE(document.primaryPart.dialogs.first().start, start);
    QCOMPARE(document.primaryPart.dialogs.first().end, end);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, original);
}

void TestTextScriptParser::lateLinesReadBack_data()
{
    LineFormatFixture::addLateLineRows();
}

void TestTextScriptParser::lateLinesReadBack()
{
    LineFormatFixture::checkLateLinesReadBack<TextScriptParser>();
}

QTEST_GUILESS_MAIN(TestTextScriptParser)
#include "tst_textscriptparser.moc"
