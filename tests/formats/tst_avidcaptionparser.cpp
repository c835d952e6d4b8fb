/*
 * Writes documents with AvidCaptionParser, reads them back, and checks the exact text and times in
 * between. Times are stored as frame timecodes, so each test that sets up its own document first
 * chooses a rate of 25, one frame being 40 ms. That rate is static state shared by the parsers,
 * and cleanup puts it back after each run. LineFormatFixture supplies sample lines and the checks
 * for late times.
 */
#include "formats/avidcaptionparser.h"

#include "../support/lineformatfixture.h"

#include <QtTest>

class TestAvidCaptionParser : public QObject
{
    Q_OBJECT

private slots:
    // Qt Test calls this after each test function and data row, also when one fails early, so a
    // rate of 25 cannot leak into the next.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void roundTrip();
    void writesCaptions();
    void readsOnlyBetweenMarkers();
    void blankLinesInTextsLoseNoLine();
    void lateLinesReadBack_data();
    void lateLinesReadBack();
};

void TestAvidCaptionParser::roundTrip()
{
    SubtitleParserBase::setFrameRate(25);
    const SubCtx::SubtitleData original = LineFormatFixture::document();
    AvidCaptionParser parser;
    // The parser needs the document's languages to tell original from translation when it reads
    // the block back.
    parser.setTranslationProperty(original.languages);
    QString out;
    parser.write(original, out, false, false, 0, false, false);
    SubCtx::SubtitleData read;
    QVERIFY(parser.parse(out, read));
    QCOMPARE(read.format, 17);
    // 40 ms is one frame at 25 frames per second, the finest step these timecodes can express.
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, original.primaryPart.dialogs,
                                         40));
}

void TestAvidCaptionParser::writesCaptions()
{
    SubtitleParserBase::setFrameRate(25);
    SubCtx::SubtitleData document;
    // The end at 1999 ms is 49.975 frames and rounds to 50, written as 00:00:02:00; cutting off
    // would give 00:00:01:24. The last argument's text is written above the other.
    document.primaryPart.dialogs = {LineFormatFixture::line(1000, 1999, "Hello", "Hallo")};
    AvidCaptionParser parser;
    QString out;
    parser.write(document, out, false, false, 0, false, false);
    QCOMPARE(out, QStringLiteral("@ This file written with the Avid Caption plugin, version 1\n\n"
                                 "<begin subtitles>\n00:00:01:00 00:00:02:00\nHallo\nHello\n\n"
                                 "<end subtitles>"));
}

void TestAvidCaptionParser::readsOnlyBetweenMarkers()
{
    SubtitleParserBase::setFrameRate(25);
    AvidCaptionParser parser;
    parser.setTranslationProperty(TranslationProperty{0, -1, true, false});
    SubCtx::SubtitleData document;
    // Blocks outside the two markers are dropped, and so is the block whose timecode line starts
    // with a space. The input mixes line endings, and no carriage return may remain in the text.
    QVERIFY(parser.parse(QStringLiteral("00:00:00:00 00:00:01:00\nbefore\r\n\r\n"
                                        "<begin subtitles>\r\n00:00:01:00 00:00:02:12\r\nin\r\n\r\n"
                                        " 00:00:03:00 00:00:04:00\r\nindented\r\n\r\n"
                                        "<end subtitles>\r\n\r\n00:00:05:00 00:00:06:00\r\nafter"),
                         document));
    QCOMPARE(document.primaryPart.dialogs.size(), 1);
    QCOMPARE(document.primaryPart.dialogs.first().start, 1000);
    // Frame 12 at 40 ms each adds 480 ms to the 2 seconds.
    QCOMPARE(document.primaryPart.dialogs.first().end, 2480);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("in"));
}

// A blank line ends a block: written inside a text, it would cut off the rest of the text or
// hide the next block's timecodes.
void TestAvidCaptionParser::blankLinesInTextsLoseNoLine()
{
    SubtitleParserBase::setFrameRate(25);
    SubCtx::SubtitleData document;
    // The texts place a break in the middle, at the end and at the start, and one line has no text
    // at all. The third line joins both texts in one block.
    document.primaryPart.dialogs = {LineFormatFixture::line(1000, 2000, "one\n\ntwo", ""),
                                    LineFormatFixture::line(3000, 4000, "ends in a break\n", ""),
                                    LineFormatFixture::line(5000, 6000, "last", "\nfirst"),
                                    LineFormatFixture::line(7000, 8000, "", ""),
                                    LineFormatFixture::line(9000, 9500, "after", "")};
    AvidCaptionParser parser;
    parser.setTranslationProperty(TranslationProperty{0, -1, true, false});
    // Without this the fourth line, which has no text, could be skipped, and five lines are
    // expected back.
    parser.setKeepEmptyLines(true);
    QString written;
    parser.write(document, written, false, false, 0, false, false);
    SubCtx::SubtitleData read;
    QVERIFY(parser.parse(written, read));
    QCOMPARE(read.primaryPart.dialogs.size(), 5);
    QCOMPARE(read.primaryPart.dialogs.at(0).ext.original, QStringLiteral("one\ntwo"));
    QCOMPARE(read.primaryPart.dialogs.at(1).ext.original, QStringLiteral("ends in a break"));
    QCOMPARE(read.primaryPart.dialogs.at(2).ext.original, QStringLiteral("first\nlast"));
    // The start shows that the trailing break of the line before did not swallow this block's
    // timecodes.
    QCOMPARE(read.primaryPart.dialogs.at(2).start, 5000);
    QCOMPARE(read.primaryPart.dialogs.at(3).ext.original, QString());
    QCOMPARE(read.primaryPart.dialogs.at(4).ext.original, QStringLiteral("after"));
    QCOMPARE(read.primaryPart.dialogs.at(4).start, 9000);
}

void TestAvidCaptionParser::lateLinesReadBack_data()
{
    // Rows and check both come from the fixture, so the columns added here have to match what
    // checkLateLinesReadBack fetches.
    LineFormatFixture::addLateLineRows();
}

void TestAvidCaptionParser::lateLinesReadBack()
{
    LineFormatFixture::checkLateLinesReadBack<AvidCaptionParser>();
}

QTEST_GUILESS_MAIN(TestAvidCaptionParser)
#include "tst_avidcaptionparser.moc"
