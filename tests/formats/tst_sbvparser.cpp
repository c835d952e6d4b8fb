/*
 * Tests how SBV text is read and written, both against literal text and by reading back what the
 * writer made. Slots ending in _data fill a table, and Qt Test runs the slot of the same name once
 * per row. SBV keeps one text per cue, so a translation is written above the original and the two
 * come back joined in the original field. The round trips therefore compare with that joined form,
 * not with the input.
 */
#include "formats/sbvparser.h"

#include "document/subctx_lines.h"

#include "../support/lineformatfixture.h"

#include <QtTest>

class TestSbvParser : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void writesBlocks();
    void readsBlocks_data();
    void readsBlocks();
    void emptyTextFails();
    void readsItsOwnFileAlike_data();
    void readsItsOwnFileAlike();
    void reopensEveryText_data();
    void reopensEveryText();
};

namespace {

// The switches are all off here, yet the speaker and both texts are still written, as writesBlocks
// shows.
QString writeSbv(const SubCtx::SubtitleData& document)
{
    SbvParser parser;
    QString out;
    parser.write(document, out, false, false, 0, false, false);
    return out;
}

} // namespace

// Both texts come back as the original, translation first; the speaker keeps its name.
void TestSbvParser::roundTrip()
{
    const SubCtx::SubtitleData original = LineFormatFixture::document();
    SbvParser parser;
    SubCtx::SubtitleData read;
    QVERIFY(parser.parse(writeSbv(original), read));
    QCOMPARE(read.format, 16);
    QList<SubCtx::SubtitleDialog> expected = original.primaryPart.dialogs;
    for (SubCtx::SubtitleDialog& dialog : expected) {
        dialog.ext.original = SubCtx::joinTexts(dialog.ext, true);
        dialog.ext.translation.clear();
    }
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, expected, 0));
    // at(3) needs a fixture of four lines or more, with Anna on the fourth.
    QCOMPARE(read.primaryPart.dialogs.at(3).character, QStringLiteral("Anna"));
}

void TestSbvParser::writesBlocks()
{
    SubCtx::SubtitleData document;
    // The end of 90000000 ms is 25 hours and must be written as 25:00:00.000, not wrapped to the
    // next day. The empty translation adds no row, one blank row parts the blocks, and nothing
    // follows the last text.
    document.primaryPart.dialogs = {LineFormatFixture::line(1000, 2000, "Hi", "Hallo"),
                                    LineFormatFixture::line(3000, 90000000, "Late", "")};
    document.primaryPart.dialogs[0].character = "Anna";
    QCOMPARE(writeSbv(document), QStringLiteral("0:00:01.000,0:00:02.000\n>> Anna: Hallo\nHi\n\n"
                                                "0:00:03.000,25:00:00.000\nLate"));
}

void TestSbvParser::readsBlocks_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("original");

    QTest::newRow("speaker") << "0:00:01.000,0:00:02.000\n>> Anna: Hi" << 1 << "Anna" << "Hi";
    // The name before a colon counts as a speaker after the >> mark; without the mark the row
    // stays text.
    QTest::newRow("colon without a speaker mark")
        << "0:00:01.000,0:00:02.000\nNote: this" << 1 << "" << "Note: this";
    QTest::newRow("time line only") << "0:00:01.000,0:00:02.000" << 1 << "" << "";
    // A lone CR ends a row and two end a block. The last two columns describe the first cue alone,
    // so C shows up just in the count.
    QTest::newRow("CR blocks") << "0:00:01.000,0:00:02.000\rA\rB\r\r0:00:03.000,0:00:04.000\rC" << 2
                               << "" << "A\nB";
    // A block that doesn't open with a time line is dropped whole, and reading goes on with the
    // next one.
    QTest::newRow("bad time line skipped") << "garbage\nmore\n\n0:00:01.000,0:00:02.000\nx" << 1
                                           << "" << "x";
}

void TestSbvParser::readsBlocks()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, character);
    QFETCH(QString, original);
    SbvParser parser;
    SubCtx::SubtitleData document;
    QVERIFY(parser.parse(text, document));
    // A failed QCOMPARE leaves the slot, so first() below isn't reached with an empty list: the
    // expected count is at least 1 in each row.
    QCOMPARE(document.primaryPart.dialogs.size(), count);
    QCOMPARE(document.primaryPart.dialogs.first().character, character);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, original);
    QCOMPARE(document.primaryPart.dialogs.first().start, 1000);
}

void TestSbvParser::emptyTextFails()
{
    SbvParser parser;
    SubCtx::SubtitleData document;
    QVERIFY(!parser.parse(QString(), document));
    QVERIFY(!parser.parse(QStringLiteral("\n\n\n\n"), document));
}

void TestSbvParser::readsItsOwnFileAlike_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("character");
    QTest::addColumn<QString>("original");
    const QString time = QStringLiteral("0:00:01.000,0:00:02.000\n");
    // The row of one blank is dropped, but the indent of b must survive, so rows can't simply be
    // trimmed.
    QTest::newRow("blank first row") << time + " \na\n b" << "" << "a\n b";
    QTest::newRow("blank row before the speaker") << time + " \n>> Anna: Hi" << "Anna" << "Hi";
    QTest::newRow("blank row inside") << time + "a\n  \nb" << "" << "a\nb";
    QTest::newRow("indented rows") << time + "a\n b\n c" << "" << "a\n b\n c";
    QTest::newRow("speaker without text on the first row")
        << time + ">> Anna: \nb\n c" << "Anna" << "b\n c";
}

// What a file gives is what our file of it gives: a text is read one way.
void TestSbvParser::readsItsOwnFileAlike()
{
    QFETCH(QString, text);
    QFETCH(QString, character);
    QFETCH(QString, original);
    SubCtx::SubtitleData first;
    QVERIFY(SbvParser().parse(text, first));
    QCOMPARE(first.primaryPart.dialogs.value(0).character, character);
    QCOMPARE(first.primaryPart.dialogs.value(0).ext.original, original);
    SubCtx::SubtitleData second;
    QVERIFY(SbvParser().parse(writeSbv(first), second));
    QCOMPARE(second.primaryPart.dialogs.value(0).character, character);
    QCOMPARE(describeCues(second.primaryPart.dialogs), describeCues(first.primaryPart.dialogs));
}

void TestSbvParser::reopensEveryText_data()
{
    QTest::addColumn<SubCtx::SubtitleDialog>("line");
    QTest::addColumn<QString>("original");
    // A blank row parts blocks in the file, so written unchanged it would cut Verse two off from
    // its time line.
    QTest::newRow("empty row inside a text")
        << LineFormatFixture::line(1000, 2000, "Verse one\n\nVerse two", "")
        << "Verse one\nVerse two";
    QTest::newRow("translation ending in a line feed")
        << LineFormatFixture::line(1000, 2000, "One", "第一\n") << "第一\nOne";
    QTest::newRow("original ending in line feeds")
        << LineFormatFixture::line(1000, 2000, "One\n\n", "第一") << "第一\nOne";
    QTest::newRow("CR, CR LF and line separators")
        << LineFormatFixture::line(1000, 2000, QString("a\rb\r\nc") + QChar(0x2028) + "d", "")
        << "a\nb\nc\nd";
    // 90000000 ms is 25:00:00.000 and 360001000 ms is 100:00:01.000, so hours with three digits
    // must be read too.
    QTest::newRow("a day and more") << LineFormatFixture::line(90000000, 360001000, "Late", "")
                                    << "Late";
}

// Only lines past a day, or texts with empty rows: nothing may go missing on reopening.
void TestSbvParser::reopensEveryText()
{
    QFETCH(SubCtx::SubtitleDialog, line);
    QFETCH(QString, original);
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {line};
    SbvParser parser;
    SubCtx::SubtitleData read;
    QVERIFY(parser.parse(writeSbv(document), read));
    QCOMPARE(describeCues(read.primaryPart.dialogs),
             describeCues({LineFormatFixture::line(line.start, line.end, original, "")}));
}

QTEST_GUILESS_MAIN(TestSbvParser)
#include "tst_sbvparser.moc"
