/*
 * Checks the MicroDVD reader and writer against each other, against literal rows and against
 * ffmpeg. Documents hold times in milliseconds while the format counts frames, so tests that
 * convert times first set the frame rate. That rate is static state of SubtitleParserBase, shared
 * by every parser created here, and cleanup() puts it back. Writing and reading each use a fresh
 * parser, so only the text and the shared rate pass from one to the other. Methods ending in _data
 * supply the rows that the method of the same name fetches.
 */
#include "formats/microdvdparser.h"
#include "formats/srtparser.h"

#include "../support/ffmpegsrt.h"
#include "../support/lineformatfixture.h"

#include <QTemporaryDir>
#include <QtTest>

class TestMicroDVDParser : public QObject
{
    Q_OBJECT

private slots:
    // QtTest calls this after every test function and every data row, failed ones included, so a
    // rate set for one row does not reach the next.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void roundTrip_data();
    void roundTrip();
    void writesFrames_data();
    void writesFrames();
    void writesTheLinesTextOrder_data();
    void writesTheLinesTextOrder();
    void readsLines_data();
    void readsLines();
    void probe_data();
    void probe();
    void ffmpegReadsOurFile_data();
    void ffmpegReadsOurFile();
};

namespace {

// The rate set last decides both the frame numbers and the rate named in the first line. Whether
// the translation is written depends on the document's translationLanguage: with -1 the row holds
// the original only.
QString writeMicroDvd(const SubCtx::SubtitleData& document, bool bothTexts = false)
{
    MicroDVDParser parser;
    QString out;
    parser.write(document, out, bothTexts, false, 0, false, false);
    return out;
}

// The text must hold at least one cue: parse() returns false without one, and the assertion then
// stops a debug build. The 16 is the same translation language that the two-language tests put
// into their documents.
SubCtx::SubtitleData readMicroDvd(const QString& text)
{
    MicroDVDParser parser;
    SubCtx::SubtitleData document;
    parser.setTranslationProperty(TranslationProperty{0, 16, true, false});
    const bool ok = parser.parse(text, document);
    Q_ASSERT(ok);
    return document;
}

} // namespace

void TestMicroDVDParser::roundTrip_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("25") << 25.0;
    QTest::newRow("23.976") << 23.976;
}

void TestMicroDVDParser::roundTrip()
{
    QFETCH(double, rate);
    SubtitleParserBase::setFrameRate(rate);
    const SubCtx::SubtitleData original = LineFormatFixture::document();
    const SubCtx::SubtitleData read = readMicroDvd(writeMicroDvd(original));
    QCOMPARE(read.format, 8);
    // A time can move by up to a frame when it is turned into a frame number, so the tolerance is
    // one frame plus a millisecond: 41 ms at 25 fps, 42 ms at 23.976.
    QVERIFY(LineFormatFixture::sameLines(read.primaryPart.dialogs, original.primaryPart.dialogs,
                                         static_cast<int>(1000 / rate) + 1));
}

// The line ends at 2500 ms. At 25 fps that is frame 62.5, written as 63; at 23.976 it is 59.94,
// written as 60. The first row carries a translation "x" that must not show up, as its language is
// -1.
void TestMicroDVDParser::writesFrames_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("original");
    QTest::addColumn<QString>("translation");
    QTest::addColumn<QString>("row");

    // The first line names the rate, as players expect it.
    QTest::newRow("25 fps, rounded up") << 25.0 << -1 << "Hello" << "x"
                                        << "{1}{1}25\r\n{25}{63}Hello";
    QTest::newRow("23.976 fps") << 23.976 << -1 << "Hello" << ""
                                << "{1}{1}23.976\r\n{24}{60}Hello";
    // A text of its own makes no empty row.
    QTest::newRow("empty original of two languages") << 25.0 << 16 << "" << "Hallo"
                                                     << "{1}{1}25\r\n{25}{63}Hallo";
    QTest::newRow("empty translation of two languages") << 25.0 << 16 << "Hello" << ""
                                                        << "{1}{1}25\r\n{25}{63}Hello";
    // CRLF and LF each become a single "|", so no carriage return is left inside the row.
    QTest::newRow("line breaks") << 25.0 << -1 << "a\r\nb\nc" << ""
                                 << "{1}{1}25\r\n{25}{63}a|b|c";
    // The fallback has to show in both places: the first line says 25, and 1000 ms becomes frame
    // 25 instead of 0.
    QTest::newRow("rate 0 counts as 25") << 0.0 << -1 << "Hello" << ""
                                         << "{1}{1}25\r\n{25}{63}Hello";
    QTest::newRow("negative rate counts as 25") << -3.0 << -1 << "Hello" << ""
                                                << "{1}{1}25\r\n{25}{63}Hello";
}

void TestMicroDVDParser::writesFrames()
{
    QFETCH(double, rate);
    QFETCH(int, translationLanguage);
    QFETCH(QString, original);
    QFETCH(QString, translation);
    QFETCH(QString, row);
    SubtitleParserBase::setFrameRate(rate);
    SubCtx::SubtitleData document;
    document.languages.translationLanguage = translationLanguage;
    // 1001 ms at 23.976 fps is 23.99998 frames, so frame 24. The exact comparison of doubles holds
    // because the rate comes from the same literal in the data row.
    document.primaryPart.dialogs = {LineFormatFixture::line(rate == 23.976 ? 1001 : 1000, 2500,
                                                            original, translation)};
    // Comparing the whole text also pins the CRLF after the rate line and the absence of a line
    // end after the last row.
    QCOMPARE(writeMicroDvd(document), row);
}

void TestMicroDVDParser::writesTheLinesTextOrder_data()
{
    // 1 puts the translation before the "|", 2 the original.
    QTest::addColumn<int>("textOrder");
    QTest::addColumn<QString>("row");
    QTest::newRow("translation first") << 1 << "{25}{63}你好|Hello";
    QTest::newRow("original first") << 2 << "{25}{63}Hello|你好";
}

// As SRT, ASS, WebVTT and TTML put them, and as the reader takes them back.
void TestMicroDVDParser::writesTheLinesTextOrder()
{
    QFETCH(int, textOrder);
    QFETCH(QString, row);
    SubtitleParserBase::setFrameRate(25);
    SubCtx::SubtitleData document;
    document.languages.translationLanguage = 16;
    SubCtx::SubtitleDialog line = LineFormatFixture::line(1000, 2500, "Hello", "你好");
    line.torder = textOrder;
    document.primaryPart.dialogs = {line};
    const QString written = writeMicroDvd(document);
    QCOMPARE(written, "{1}{1}25\r\n" + row);
    // value(0) returns a copy, which outlives the temporary document, and gives a default line if
    // nothing was read, so an empty result fails the comparison below instead of asserting.
    const SubCtx::SubtitleDialog read = readMicroDvd(written).primaryPart.dialogs.value(0);
    // The written row has no field for the order; the reader has to find it from the two texts
    // themselves.
    QCOMPARE(read.torder, textOrder);
    QCOMPARE(read.ext.original + "|" + read.ext.translation, QStringLiteral("Hello|你好"));
}

// Expected times are frame * 1000 / rate: frame 63 at 25 fps is 2520 ms, frame 48 at 23.976 is
// 2002 ms. Only the first cue's times and text are listed; count covers the others.
void TestMicroDVDParser::readsLines_data()
{
    QTest::addColumn<double>("rate");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("count");
    QTest::addColumn<int>("start");
    QTest::addColumn<int>("end");
    QTest::addColumn<QString>("original");

    QTest::newRow("25 fps") << 25.0 << "{25}{63}Hello" << 1 << 1000 << 2520 << "Hello";
    QTest::newRow("23.976 fps") << 23.976 << "{24}{48}Hello" << 1 << 1001 << 2002 << "Hello";
    QTest::newRow("style code dropped") << 25.0 << "{10}{20}{y:i}Hello" << 1 << 400 << 800
                                        << "Hello";
    QTest::newRow("mixed line ends") << 25.0 << "{1}{2}a\r{3}{4}b\n{5}{6}c\r\n{7}{8}d" << 4 << 40
                                     << 80 << "a";
    // 99999999999 does not fit an int, whose maximum is 2147483647. The cue survives with start 0,
    // and its end is still read from frame 25.
    QTest::newRow("frame beyond int counts as 0") << 25.0 << "{99999999999}{25}x" << 1 << 0
                                                  << 1000 << "x";
    // Here the frame fits an int but its time does not: 2147483647 * 40 ms is about 85.9 billion.
    // The cue is dropped, and the next one becomes the first.
    QTest::newRow("time beyond int is skipped") << 25.0 << "{2147483647}{2147483647}x\n{1}{2}y"
                                                << 1 << 40 << 80 << "y";
    QTest::newRow("rate 0 reads at 25") << 0.0 << "{25}{50}x" << 1 << 1000 << 2000 << "x";
    // The rate in the text overrides the one set before: frame 30 at 30 fps is 1000 ms, where
    // 23.976 would give 1251. The rate line itself is not counted as a cue.
    QTest::newRow("rate of the first line") << 23.976 << "{1}{1}30\r\n{30}{60}x" << 1 << 1000
                                            << 2000 << "x";
    QTest::newRow("fractional rate of the first line") << 25.0 << "{1}{1}29.97\n{2997}{5994}x"
                                                       << 1 << 100000 << 200000 << "x";
    // The same frames as a rate line, but "x" is not a number, so the row stays a cue from 40 to
    // 40 ms.
    QTest::newRow("a one-frame cue is no rate") << 25.0 << "{1}{1}x\n{25}{50}y" << 2 << 40 << 40
                                                << "x";
    // Nothing that is a cue: refused.
    QTest::newRow("VobSub bytes") << 25.0 << QString::fromLatin1("\x00\x00\x01\xBA\x44\x00{", 7)
                                  << 0 << 0 << 0 << "";
    QTest::newRow("empty text") << 25.0 << "" << 0 << 0 << 0 << "";
    QTest::newRow("rate line alone") << 25.0 << "{1}{1}25" << 0 << 0 << 0 << "";
}

void TestMicroDVDParser::readsLines()
{
    QFETCH(double, rate);
    QFETCH(QString, text);
    QFETCH(int, count);
    QFETCH(int, start);
    QFETCH(int, end);
    QFETCH(QString, original);
    SubtitleParserBase::setFrameRate(rate);
    MicroDVDParser parser;
    SubCtx::SubtitleData document;
    QCOMPARE(parser.parse(text, document), count > 0);
    QCOMPARE(document.primaryPart.dialogs.size(), count);
    // Refused texts leave no dialog, and first() needs a list that is not empty.
    if (count == 0)
        return;
    const SubCtx::SubtitleDialog& dialog = document.primaryPart.dialogs.first();
    QCOMPARE(dialog.start, start);
    QCOMPARE(dialog.end, end);
    QCOMPARE(dialog.ext.original, original);
}

void TestMicroDVDParser::probe_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("microDvd");
    // The two frame numbers must stand at the very start of the text; words after them are not
    // required.
    QTest::newRow("frames only") << "{0}{1}" << true;
    QTest::newRow("leading space") << " {0}{1}x" << false;
    QTest::newRow("leading empty line") << "\n{0}{1}x" << false;
    QTest::newRow("one frame") << "{0}x" << false;
}

void TestMicroDVDParser::probe()
{
    QFETCH(QString, text);
    QFETCH(bool, microDvd);
    QCOMPARE(MicroDVDParser::probe(text), microDvd);
}

void TestMicroDVDParser::ffmpegReadsOurFile_data()
{
    QTest::addColumn<double>("rate");
    QTest::newRow("25") << 25.0;
    QTest::newRow("23.976") << 23.976;
    QTest::newRow("29.97") << 29.97;
}

// ffmpeg's demuxer takes the rate from our first line (its own default is 23.976), reads our
// frames back to the same times (to its own millisecond rounding) and our "|" as line breaks.
void TestMicroDVDParser::ffmpegReadsOurFile()
{
    if (!FfmpegSrt::available())
        QSKIP("ffmpeg is not installed");
    QFETCH(double, rate);
    SubtitleParserBase::setFrameRate(rate);
    SubCtx::SubtitleData document = LineFormatFixture::document();
    // Without a translation, "|" in the file can only stand for a line break, which is how ffmpeg
    // reads it.
    document.languages.translationLanguage = -1;
    QTemporaryDir folder;
    const QString path = folder.filePath(QStringLiteral("out.sub"));
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(writeMicroDvd(document).toUtf8());
    // Closing writes out what QFile still buffers; ffmpeg opens the file by its path right after
    // this.
    file.close();

    const QString srt = FfmpegSrt::convert(
        {"-f", "microdvd"}, path);
    QVERIFY(!srt.isEmpty());
    SrtParser srtParser;
    QList<SubCtx::SubtitleDialog> theirs;
    srtParser.parseDialogs(srt, theirs);
    // The comparison is with our own reading of the same file, not with the fixture. Both sides
    // then start from frames already rounded, so 1 ms of slack is enough where the fixture would
    // need a whole frame.
    const SubCtx::SubtitleData ours = readMicroDvd(writeMicroDvd(document));
    QCOMPARE(theirs.size(), ours.primaryPart.dialogs.size());
    for (int i = 0; i < theirs.size(); ++i) {
        const SubCtx::SubtitleDialog& mine = ours.primaryPart.dialogs.at(i);
        QVERIFY2(qAbs(theirs.at(i).start - mine.start) <= 1, qPrintable(srt));
        QVERIFY2(qAbs(theirs.at(i).end - mine.end) <= 1, qPrintable(srt));
        // Line breaks are brought to LF on ffmpeg's side, so that only their places count and not
        // their form.
        QCOMPARE(QString(theirs.at(i).ext.original).replace("\r\n", "\n"),
                 QString(mine.ext.original));
    }
}

QTEST_GUILESS_MAIN(TestMicroDVDParser)
#include "tst_microdvdparser.moc"
