/*
 * Checks StlParser in both directions on rows of the form start,end,text, whose times end in
 * hundredths of a second and whose text has | between its lines. The helpers writeStl and readStl
 * each make a new parser, so no setting passes from one test to the next. A round trip, fixed
 * strings and a comparison with ffmpeg cover the rows themselves. A long bilingual read is held
 * against reads of its single rows, and the probe is tried on texts that differ in their commas.
 */
#include "formats/srtparser.h"
#include "formats/stlparser.h"

#include "../support/ffmpegsrt.h"
#include "../support/lineformatfixture.h"

#include <QTemporaryDir>
#include <QtTest>

// QtTest runs the private slots in the order declared here. A slot named like a test with _data
// added is called before it and fills the rows the test fetches.
class TestStlParser : public QObject
{
    Q_OBJECT

private slots:
    void roundTrip();
    void writesRows();
    void readsRows_data();
    void readsRows();
    void largeReadSplitsAsSingleLines_data();
    void largeReadSplitsAsSingleLines();
    void probe_data();
    void probe();
    void ffmpegReadsOurFile();
};

namespace {

QString writeStl(const SubCtx::SubtitleData& document, bool bothTexts = false)
{
    StlParser parser;
    QString out;
    parser.write(document, out, bothTexts, false, 0, false, false);
    return out;
}

// The default pair is English and Chinese, by the numbers the data rows below use, with the split
// by position turned off. A text such as "Hello, world|你好" is thus divided by language.
SubCtx::SubtitleData readStl(const QString& text,
                             const TranslationProperty& pair = {0, 16, true, false})
{
    StlParser parser;
    parser.setTranslationProperty(pair);
    SubCtx::SubtitleData document;
    // The call stays outside Q_ASSERT because the macro does not evaluate its argument in builds
    // without assertions, and nothing would be read there.
    const bool ok = parser.parse(text, document);
    Q_ASSERT(ok);
    return document;
}

// Rows of the shapes a splitter tells apart, numbered so that no two are alike.
QStringList bilingualRows(const QString& original, const QString& translation, int count)
{
    QStringList rows;
    for (int i = 0; i < count; ++i) {
        const QString own = original + QLatin1Char(' ') + QString::number(i);
        const QStringList shapes = {own,
                                    translation,
                                    own + QLatin1Char('|') + translation,
                                    translation + QLatin1Char('|') + own,
                                    QLatin1Char('-') + own + QStringLiteral("|-") + translation
                                        + QStringLiteral("|-") + own + QStringLiteral("|-")
                                        + translation,
                                    own + QStringLiteral("|{\\i1}") + own + QLatin1Char('|')
                                        + translation};
        // One arg call fills both places of %1, so each row lasts half a second. For i = 62 the
        // times are 00:00:02:00 and 00:00:02:50, and 62 % 6 = 2 picks the shape
        // original|translation. Starts begin again at 0 after 60 rows, so the rows are not in time
        // order.
        rows << QStringLiteral("00:00:%1:00,00:00:%1:50,%2")
                    .arg(i % 60, 2, 10, QLatin1Char('0'))
                    .arg(shapes.at(i % shapes.size()));
    }
    return rows;
}

} // namespace

void TestStlParser::roundTrip()
{
    const SubCtx::SubtitleData original = LineFormatFixture::document();
    const SubCtx::SubtitleData read = readStl(writeStl(original));
    QCOMPARE(read.format, 7);
    // Hundredths drop the last digit of the milliseconds, so a time may come back up to 9 ms
    // early: 1509 is written as 01:50 and read as 1500.
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, original.primaryPart.dialogs,
                                         9));
}

void TestStlParser::writesRows()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {LineFormatFixture::line(1509, 3000, "a\nb", "x"),
                                    LineFormatFixture::line(0, 90000000, "c", "")};
    // 1509 ms is cut to 01:50, not rounded to 01:51, and 90000000 ms shows that hours run on past
    // 24. The line break becomes |, rows keep the order of the list, and no line break follows the
    // last row.
    QCOMPARE(writeStl(document), QStringLiteral("00:00:01:50,00:00:03:00,a|b\r\n00:00:00:00,25:00:00:00,c"));
    document.primaryPart.dialogs[0].torder = 2;
    // With both texts asked for, the translation follows the original after the same | that joins
    // the lines of one text: "a\nb" and "x" give a|b|x.
    QVERIFY(writeStl(document, true).startsWith("00:00:01:50,00:00:03:00,a|b|x\r\n"));
}

void TestStlParser::readsRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");

    // The first two commas end the times and later ones belong to the text. The 50 hundredths read
    // as 500 ms, which makes the start 1500.
    QTest::newRow("commas in the text")
        << "00:00:01:50,00:00:03:00,Hello, world|你好" << 1 << 1500 << 3000 << "Hello, world"
        << "你好";
    // Lines that are not rows are passed over without failing the read, and a lone \r at the end
    // does not stay in the text.
    QTest::newRow("header and blank lines") << "Title\r\n\r\n00:00:01:00,00:00:02:00,x\r" << 1
                                            << 1000 << 2000 << "x" << "";
    QTest::newRow("unreadable times, no text") << "a,b," << 0 << 0 << 0 << "" << "";
    QTest::newRow("binary") << QString::fromLatin1("\x01\xff,\x80", 4) << 0 << 0 << 0 << ""
                            << "";
    // Rows of other bytes read as times of 0 with a text: no row of the file.
    QTest::newRow("text without times") << "a,b,text\r\n\xe4,,x|y" << 0 << 0 << 0 << "" << "";
    // A start of 0 does not drop a row when its end is readable. The row above is dropped because
    // neither time can be read.
    QTest::newRow("a start at zero") << "00:00:00:00,00:00:01:00,x" << 1 << 0 << 1000 << "x" << "";
}

void TestStlParser::readsRows()
{
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    const SubCtx::SubtitleData document = readStl(text);
    QCOMPARE(document.primaryPart.dialogs.size(), count);
    // The remaining columns are fillers when no row is expected, and first() must not be called on
    // an empty list.
    if (count == 0)
        return;
    const SubCtx::SubtitleDialog& dialog = document.primaryPart.dialogs.first();
    QCOMPARE(dialog.start, start);
    QCOMPARE(dialog.end, end);
    QCOMPARE(dialog.ext.original, original);
    QCOMPARE(dialog.ext.translation, translation);
}

void TestStlParser::largeReadSplitsAsSingleLines_data()
{
    QTest::addColumn<int>("originalLanguage");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<bool>("byPosition");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::newRow("English and French")
        << 0 << 4 << false << "Where are you going tonight?" << "Où vas-tu ce soir ?";
    QTest::newRow("English and Chinese")
        << 0 << 16 << false << "Open the door." << "把门打开。";
    QTest::newRow("Japanese and Chinese") << 8 << 16 << false << "そのドアを開けて。"
                                          << "把门打开。";
    // The same languages as the first row, with the last field of the pair set, so the split by
    // position is covered as well.
    QTest::newRow("by position") << 0 << 4 << true << "Open the door." << "Ouvre la porte.";
}

// A read long enough to be split on several threads gives each line what a read of that line
// alone gives.
void TestStlParser::largeReadSplitsAsSingleLines()
{
    QFETCH(int, originalLanguage);
    QFETCH(int, translationLanguage);
    QFETCH(bool, byPosition);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    const TranslationProperty pair{originalLanguage, translationLanguage, true, byPosition};
    const QStringList rows = bilingualRows(original, translation, 2000);
    const QList<SubCtx::SubtitleDialog> whole =
        readStl(rows.join(QStringLiteral("\r\n")), pair).primaryPart.dialogs;
    // A failed QCOMPARE leaves the test, so at(i) below stays within the list.
    QCOMPARE(whole.size(), rows.size());
    for (int i = 0; i < rows.size(); ++i) {
        const QList<SubCtx::SubtitleDialog> single = readStl(rows.at(i), pair).primaryPart.dialogs;
        QCOMPARE(single.size(), 1);
        QCOMPARE(whole.at(i).ext.translation, single.first().ext.translation);
        QCOMPARE(whole.at(i).ext.original, single.first().ext.original);
        QCOMPARE(whole.at(i).torder, single.first().torder);
        QCOMPARE(whole.at(i).start, single.first().start);
    }
}

void TestStlParser::probe_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("spruce");
    QTest::newRow("empty") << "" << true;
    // Two commas in the first line make it a match. The second line has just one, which does not
    // change the answer.
    QTest::newRow("three fields") << "00:00:01:50,00:00:03:00,Hello\r\nx,y" << true;
    // The comma inside the text is the third of the line, so probe says no, although parse reads a
    // row like this one.
    QTest::newRow("four fields") << "00:00:01:50,00:00:03:00,Hello, world|Hallo" << false;
    QTest::newRow("no comma") << "Title" << false;
}

void TestStlParser::probe()
{
    QFETCH(QString, text);
    QFETCH(bool, spruce);
    QCOMPARE(StlParser::probe(text), spruce);
}

// ffmpeg reads the hundredths as written, so its times are ours exactly.
void TestStlParser::ffmpegReadsOurFile()
{
    if (!FfmpegSrt::available())
        QSKIP("ffmpeg is not installed");
    SubCtx::SubtitleData document = LineFormatFixture::document();
    document.languages.translationLanguage = -1;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.stl"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeStl(document).toUtf8());
    // Closing flushes what QFile still buffers, so ffmpeg finds the whole text on disk.
    file.close();

    const QString srt = FfmpegSrt::convert({"-f", "stl"}, path);
    QVERIFY(!srt.isEmpty());
    QList<SubCtx::SubtitleDialog> theirs;
    SrtParser srtParser;
    srtParser.parseDialogs(srt, theirs);
    // Our side is read back from the written text and not taken from the fixture, so both sides
    // have lost the same milliseconds and can be compared exactly.
    const SubCtx::SubtitleData ours = readStl(writeStl(document));
    QCOMPARE(theirs.size(), ours.primaryPart.dialogs.size());
    for (int i = 0; i < theirs.size(); ++i) {
        const SubCtx::SubtitleDialog& mine = ours.primaryPart.dialogs.at(i);
        QCOMPARE(theirs.at(i).start, mine.start);
        QCOMPARE(theirs.at(i).end, mine.end);
        // The copy is needed because replace changes the string in place and at() gives a const
        // line. Our reader joins lines with \n, so \r\n is reduced to that first.
        QCOMPARE(QString(theirs.at(i).ext.original).replace("\r\n", "\n"), mine.ext.original);
    }
}

QTEST_GUILESS_MAIN(TestStlParser)
#include "tst_stlparser.moc"
