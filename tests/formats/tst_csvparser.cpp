/*
 * Exercises CsvParser from both ends: fixed texts go through its reader, documents go through its
 * writer, and some make the full round and are compared line by line. Two helpers wrap the parser,
 * one turning text into a document and one a document into text, and each builds a fresh parser
 * per call, so no state passes between tests. Qt Test runs the private slots, calling a test once
 * for each row its _data partner adds. The header line gets tests of its own, since its patterns
 * supply the languages and also decide whether a file counts as subtitles.
 */
#include "formats/csvparser.h"

#include "../support/lineformatfixture.h"

#include <QTemporaryDir>
#include <QtTest>

namespace {

// Returns the document even when parse() reports failure, so a test can check what was kept; the
// verdict goes out through ok, which may be left null.
SubCtx::SubtitleData readCsv(const QString& text, bool* ok = nullptr)
{
    CsvParser parser;
    SubCtx::SubtitleData document;
    const bool parsed = parser.parse(text, document);
    if (ok)
        *ok = parsed;
    return document;
}

QString writeCsv(const SubCtx::SubtitleData& document, bool bothTexts = false,
                 bool skipInvalidTimes = false, int speakerMode = 0)
{
    CsvParser parser;
    QString out;
    parser.write(document, out, bothTexts, skipInvalidTimes, speakerMode, false, false);
    return out;
}

} // namespace

class TestCsvParser : public QObject
{
    Q_OBJECT

private slots:
    void headerPatterns_data();
    void headerPatterns();
    void roundTrip_data();
    void roundTrip();
    void longFilesReadBackWhole_data();
    void longFilesReadBackWhole();
    void writesRows();
    void writesCharacterColumns();
    void splitLine_data();
    void splitLine();
    void readsRows_data();
    void readsRows();
    void readsNothingFromEmptyText();
    void unbalancedQuoteLosesOnlyItsRecord();
};

// An expected pattern of 0 leaves the two language columns unread, so those rows carry empty
// strings. In the other rows the languages are the texts between the parentheses of the header.
void TestCsvParser::headerPatterns_data()
{
    QTest::addColumn<QString>("header");
    QTest::addColumn<int>("pattern"); // 1 to 6, 0 for none
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");

    QTest::newRow("bare, short times")
        << "Number,Start time,End time,Original text(en),Translation text(cn)" << 4 << "en" << "cn";
    QTest::newRow("bare, long times, dubbing columns")
        << "Number,Start time (hh:mm:ss,zzz),End time (hh:mm:ss,zzz),Original text(en),"
           "Translation text(cn),Character,Voice Actor"
        << 2 << "en" << "cn";
    QTest::newRow("all quoted, dubbing columns")
        << "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
           "\"Original text(ja)\",\"Translation text(en)\",\"Character\",\"Voice Actor\""
        << 1 << "ja" << "en";
    QTest::newRow("all quoted")
        << "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
           "\"Original text(ja)\",\"Translation text(en)\",\"More\""
        << 3 << "ja" << "en";
    // Empty parentheses are accepted when the two time names are quoted and the others bare.
    // Further down the same emptiness is refused, once with no name quoted and once with each one
    // quoted.
    QTest::newRow("quoted times, empty translation")
        << "Number,\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\",Original text(en),"
           "Translation text()"
        << 6 << "en" << "";
    QTest::newRow("quoted times, empty translation, dubbing columns")
        << "Number,\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\",Original text(en),"
           "Translation text(),Character,Voice Actor"
        << 5 << "en" << "";
    QTest::newRow("bare with an empty translation is no header")
        << "Number,Start time,End time,Original text(en),Translation text()" << 0 << "" << "";
    QTest::newRow("all quoted with an empty translation is no header")
        << "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
           "\"Original text(en)\",\"Translation text()\""
        << 0 << "" << "";
    QTest::newRow("other columns") << "Id,From,To,Text" << 0 << "" << "";
}

// The first pattern that matches names the languages in its groups 1 and 2, and the same
// header decides whether a file is taken as subtitles.
void TestCsvParser::headerPatterns()
{
    QFETCH(QString, header);
    QFETCH(int, pattern);
    QFETCH(QString, original);
    QFETCH(QString, translation);

    const QList<QRegularExpression>& patterns = CsvParser::headerPatterns();
    QCOMPARE(patterns.size(), 6);
    int matched = 0;
    QRegularExpressionMatch match;
    // Stops at the first hit because order matters: the expected number is the position of the
    // first pattern that matches, counted from 1, and the match object keeps that hit for the
    // captures below.
    for (int i = 0; i < patterns.size() && !matched; ++i) {
        match = patterns.at(i).match(header);
        if (match.hasMatch())
            matched = i + 1;
    }
    QCOMPARE(matched, pattern);
    if (matched) {
        QCOMPARE(match.captured(1), original);
        QCOMPARE(match.captured(2), translation);
    }

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath(QStringLiteral("lines.csv")));
    QVERIFY(file.open(QIODevice::WriteOnly));
    // The row under the header is the same for each case, so the answer of isSubtitleCsv() can
    // only change with the header. The file must be closed before that call, which gets just the
    // name; until then the bytes may still sit in the write buffer.
    file.write(header.toUtf8() + "\r\n1,00:00:01,000,00:00:02,000,Hello,你好\r\n");
    file.close();
    QCOMPARE(CsvParser::isSubtitleCsv(file.fileName()), pattern != 0);
}

void TestCsvParser::roundTrip_data()
{
    QTest::addColumn<int>("speakerMode");
    QTest::newRow("five columns") << 0;
    QTest::newRow("with character columns") << 1;
}

// The languages reach the reader only through the header: the writer puts them there as en and cn,
// and the reader has to turn these back into 0 and 16.
void TestCsvParser::roundTrip()
{
    QFETCH(int, speakerMode);
    const SubCtx::SubtitleData original = LineFormatFixture::document();
    bool ok = false;
    const SubCtx::SubtitleData read = readCsv(writeCsv(original, false, false, speakerMode), &ok);
    QVERIFY(ok);
    QCOMPARE(read.format, 5);
    QCOMPARE(read.languages.originalLanguage, 0);
    QCOMPARE(read.languages.translationLanguage, 16);
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, original.primaryPart.dialogs,
                                         0));
}

// Each case has a line break inside a cell, so one record covers several physical lines and the
// reader must join them again. The commas, quotes and times near the breaks could pass for the
// start or end of a record.
void TestCsvParser::longFilesReadBackWhole_data()
{
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");

    QTest::newRow("two-line translation without a comma") << "Hello there" << "first\nsecond";
    QTest::newRow("two-line original with one comma in its first line")
        << "Wait, no\nplease" << "等等";
    QTest::newRow("two-line texts with commas in both lines") << "a, b\nc, d" << "e, f\ng, h";
    QTest::newRow("a quote at the line break") << "say \"hi\n\" again" << "x";
    QTest::newRow("an empty line inside a text") << "one\n\ntwo" << "三\n\n四";
    QTest::newRow("two times on a continuation line")
        << "From\n00:00:01,000 to 00:00:02,000" << "从";
}

// Each line repeats the row's texts with its number in them, so a record read into another
// shows.
void TestCsvParser::longFilesReadBackWhole()
{
    QFETCH(QString, original);
    QFETCH(QString, translation);
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    // The number ends the original and begins the translation, as in "Hello there7" and "7first",
    // so it sits right at the cell borders.
    for (int i = 0; i < 2000; ++i) {
        const QString number = QString::number(i);
        document.primaryPart.dialogs.append(LineFormatFixture::line(
            i * 2000, i * 2000 + 1500, original + number, number + translation));
    }
    bool ok = false;
    const SubCtx::SubtitleData read = readCsv(writeCsv(document), &ok);
    QVERIFY(ok);
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, document.primaryPart.dialogs,
                                         0));
}

// Rows are joined by CR LF with none after the last, and each cell is quoted, empty ones included.
void TestCsvParser::writesRows()
{
    SubCtx::SubtitleData document;
    document.languages = {0, 16, true, false};
    // The second line ends before it starts and is dropped by skipInvalidTimes, but the third
    // keeps its number 3: numbers follow the position in the document, not the count of rows
    // written. 90000000 ms is 25 hours, which the hour field shows as 25 instead of wrapping at a
    // day.
    document.primaryPart.dialogs = {LineFormatFixture::line(1000, 2000, "a", "b"),
                                    LineFormatFixture::line(3000, 2000, "late", ""),
                                    LineFormatFixture::line(90000000, 90000001, "c", "")};
    const QString header = QStringLiteral(
        "\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\","
        "\"Original text(en)\",\"Translation text(cn)\"");
    QCOMPARE(writeCsv(document, false, true),
             header + "\r\n\"1\",\"00:00:01,000\",\"00:00:02,000\",\"a\",\"b\""
                      "\r\n\"3\",\"25:00:00,000\",\"25:00:00,001\",\"c\",\"\"");

    // The first line still holds the translation b, but with -1 as the language its cell is
    // written empty, and so are the parentheses in the header.
    document.languages.translationLanguage = -1;
    const QStringList rows = writeCsv(document).split(QStringLiteral("\r\n"));
    QVERIFY(rows.first().endsWith(QStringLiteral(",\"Translation text()\"")));
    QCOMPARE(rows.at(1), QStringLiteral("\"1\",\"00:00:01,000\",\"00:00:02,000\",\"a\",\"\""));
}

void TestCsvParser::writesCharacterColumns()
{
    const QString out = writeCsv(LineFormatFixture::document(), false, false, 1);
    const QStringList rows = out.split(QStringLiteral("\r\n"));
    QVERIFY(rows.first().endsWith(",\"Character\",\"Voice Actor\""));
    QVERIFY(rows.at(1).endsWith(",\"\",\"\""));
    QVERIFY(out.contains("\"谁在那里？\",\"[Anna]\",\"Maria Rossi\""));
}

void TestCsvParser::splitLine_data()
{
    QTest::addColumn<QString>("line");
    QTest::addColumn<QStringList>("fields");

    QTest::newRow("plain") << "1,a,b" << QStringList{"1", "a", "b"};
    QTest::newRow("quoted with commas and doubled quotes")
        << "\"1\",\"x, \"\"y\"\", z\",\"w\"" << QStringList{"1", "x, \"y\", z", "w"};
    QTest::newRow("quoted text ending in a quote")
        << "\"1\",\"say \"\"hi\"\"\",\"b\"" << QStringList{"1", "say \"hi\"", "b"};
    // The outer two quotes enclose the cell and the inner pair stands for one quote.
    QTest::newRow("four quotes are one quote")
        << "\"1\",\"\"\"\",\"b\"" << QStringList{"1", "\"", "b"};
    QTest::newRow("plain after quoted") << "\"1\",a,\"b\"" << QStringList{"1", "a", "b"};
    // A comma at the end opens one more field, which is empty, so three fields come out.
    QTest::newRow("trailing comma") << "1,a," << QStringList{"1", "a", ""};
}

void TestCsvParser::splitLine()
{
    QFETCH(QString, line);
    QFETCH(QStringList, fields);
    QCOMPARE(CsvParser::splitLine(line), fields);
}

void TestCsvParser::readsRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<int>("start");

    const QString header = "Number,Start time,End time,Original text(en),Translation text(cn)";
    const QString dubbing = header + ",Character,Voice Actor";
    // A bare time holds a comma itself, so a plain split of this record gives seven pieces for
    // five columns. The reader must put 00:00:01 and 500 together again, which makes the start
    // 1500.
    QTest::newRow("bare times split by their commas")
        << header + "\r\n1,00:00:01,500,00:00:02,000,Hi,你好" << 1 << "Hi" << "你好" << 1500;
    QTest::newRow("a time inside a text stays as written")
        << header + "\r\n1,00:00:01,000,00:00:02,000,\"At 12:34:56,789 sharp\",x" << 1
        << "At 12:34:56,789 sharp" << "x" << 1000;
    QTest::newRow("seven columns") << dubbing + "\n1,00:00:01,000,00:00:02,000,a,b,[Anna],Maria"
                                   << 1 << "a" << "b" << 1000;
    QTest::newRow("eight with an empty last")
        << dubbing + "\n1,00:00:01,000,00:00:02,000,a,b,[Anna],Maria," << 1 << "a" << "b" << 1000;
    // A sixth column that holds text costs the row, whereas the empty extra one in the dubbing
    // layout above does no harm.
    QTest::newRow("six with a filled last is skipped")
        << header + "\n1,00:00:01,000,00:00:02,000,a,b,c" << 0 << "" << "" << 0;
    QTest::newRow("a line break in a cell joins with LF")
        << header + "\r\n\"1\",\"00:00:01,000\",\"00:00:02,000\",\"one\r\ntwo\",\"b\""
        << 1 << "one\ntwo" << "b" << 1000;
    // The first line is passed over as the header even when no pattern knows it. The times here
    // have a point before the milliseconds and read the same.
    QTest::newRow("unknown header still is the header")
        << "Id,From,To,Text,More\n1,00:00:01.000,00:00:02.000,a,b" << 1 << "a" << "b" << 1000;
    // The quote before the number never closes. The record is still read, and the two lines after
    // it give no records of their own.
    QTest::newRow("stray quote at the top")
        << header + "\n\"1,00:00:01,000,00:00:02,000,a,b\nmore text\nand more" << 1 << "a" << "b"
        << 1000;
    QTest::newRow("binary garbage") << QString::fromLatin1("\x01\"\xff,\n\",,\x80\"\r\"", 11)
                                    << 0 << "" << "" << 0;
    // A start that is no time does not cost the row: it is kept with start 0.
    QTest::newRow("unparsable time reads as 0")
        << header + "\n1,soon,00:00:02,000,a,b" << 1 << "a" << "b" << 0;
}

void TestCsvParser::readsRows()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(int, start);
    const SubCtx::SubtitleData document = readCsv(text);
    QCOMPARE(document.primaryPart.dialogs.size(), count);
    if (count == 0)
        return;
    const SubCtx::SubtitleDialog& dialog = document.primaryPart.dialogs.first();
    QCOMPARE(dialog.ext.original, original);
    QCOMPARE(dialog.ext.translation, translation);
    QCOMPARE(dialog.start, start);
}

void TestCsvParser::readsNothingFromEmptyText()
{
    // Starts as true so that the false checked below must come from parse().
    bool ok = true;
    QVERIFY(readCsv(QStringLiteral("\r\n\n"), &ok).primaryPart.dialogs.isEmpty());
    QVERIFY(!ok);
    CsvParser parser;
    QList<SubCtx::SubtitleDialog> dialogs;
    QVERIFY(!parser.parseDialogs(QStringLiteral("1,a"), dialogs));
}

// A stray quote swallows no line of the records after it, and the lines before it stay.
void TestCsvParser::unbalancedQuoteLosesOnlyItsRecord()
{
    const QString header = "Number,Start time,End time,Original text(en),Translation text(cn)";
    const QString good = "1,00:00:01,000,00:00:02,000,a,b";
    // The quote before the word open is never closed, and the text runs on to another physical
    // line.
    const QString stray = "\n2,00:00:03,000,00:00:04,000,\"open, x, y\ncontinued";
    bool ok = false;
    SubCtx::SubtitleData document = readCsv(header + "\n" + good + stray, &ok);
    QVERIFY(ok);
    QCOMPARE(document.primaryPart.dialogs.size(), 1);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("a"));

    // With a good record behind the stray one, reading must find its way again: records 1 and 3
    // come out, and record 2 is gone together with its continuation line. The start of 5000 ms
    // shows that the times belong to record 3.
    document = readCsv(header + "\n" + good + stray + "\n3,00:00:05,000,00:00:06,000,c,d", &ok);
    QVERIFY(ok);
    QCOMPARE(document.primaryPart.dialogs.size(), 2);
    QCOMPARE(document.primaryPart.dialogs.at(1).ext.original, QStringLiteral("c"));
    QCOMPARE(document.primaryPart.dialogs.at(1).start, 5000);
}

QTEST_GUILESS_MAIN(TestCsvParser)
#include "tst_csvparser.moc"
