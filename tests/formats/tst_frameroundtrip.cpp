// Frame-based formats: once a time is written as a frame, reading and writing the file again
// never moves it, at every frame rate the export offers.

#include "formats/ebu3264parser.h"
#include "formats/subtitleparserbase.h"

#include "../support/lineformatfixture.h"

#include <QtTest>

#include <memory>

// Sends a small document through write and read four times per data row and requires the times and
// texts to stay as the first pass left them. That first pass may move times onto the frame grid,
// so its result, not the source document, is the reference. The line formats take their rate from
// a static setting of SubtitleParserBase, set before the first pass and put back after each row;
// EBU STL takes the number of a standard in its options.
class TestFrameRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    // QtTest runs this after each data row, even a failed one. The rate is static, so without the
    // reset it would carry over into the next row.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void lineFormatsHoldTheirFrames_data();
    void lineFormatsHoldTheirFrames();
    void ebuStlHoldsItsFrames_data();
    void ebuStlHoldsItsFrames();
};

namespace {

// Counts the first pass too: the loops start at round 2, so three later passes are compared.
constexpr int kRounds = 4;

// Times off every frame grid, round seconds, minutes and hours, and an end before its start.
SubCtx::SubtitleData timedDocument(bool twoLanguages)
{
    SubCtx::SubtitleData document;
    document.languages = {0, twoLanguages ? 16 : -1, true, false};
    const auto line = [twoLanguages](int start, int end, const QString& original) {
        return LineFormatFixture::line(start, end, original,
                                       twoLanguages ? QStringLiteral("译文") : QString());
    };
    // At 25 frames a second a frame lasts 40 ms, so 41 lies 1 ms past a frame. 59999 and 3599999
    // lie 1 ms short of a minute and an hour, where rounding up has to carry.
    document.primaryPart.dialogs = {line(0, 41, "first"),       line(1626, 3211, "odd"),
                                    line(59999, 61001, "minute"), line(1000, 84, "backwards"),
                                    line(3599999, 3600041, "hour"), line(7265430, 7269999, "late")};
    return document;
}

QString timesOf(const SubCtx::SubtitleData& document)
{
    // One text line per cue, such as "0-41 first|", lets a single QCOMPARE cover times and both
    // texts.
    QStringList times;
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        times << QStringLiteral("%1-%2 %3|%4")
                     .arg(line.start)
                     .arg(line.end)
                     .arg(line.ext.original, line.ext.translation);
    return times.join('\n');
}

SubCtx::SubtitleData throughLineFormat(int format, const SubCtx::SubtitleData& document)
{
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    parser->setTranslationProperty(document.languages);
    QString text;
    parser->save(document, text, false, false, 0, false, false);
    SubCtx::SubtitleData read;
    // QCOMPARE returns without a value and so cannot stand in this function. A refusal only prints
    // the text here; failing the test is left to the caller's comparisons.
    if (!parser->parse(text, read))
        qWarning().noquote() << "refused its own file:\n" << text;
    // The next pass sets up its parser from these languages, so they come from the source and not
    // from the reader.
    read.languages = document.languages;
    return read;
}

SubCtx::SubtitleData throughEbuStl(int tvStandard, const SubCtx::SubtitleData& document)
{
    Ebu3264Options options;
    options.tvStandard = tvStandard;
    Ebu3264Parser parser;
    parser.setOptions(options);
    QByteArray bytes;
    parser.write(document, bytes, 0);
    SubCtx::SubtitleData read;
    parser.read(bytes, read);
    read.languages = document.languages;
    return read;
}

} // namespace

void TestFrameRoundTrip::lineFormatsHoldTheirFrames_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("rate");
    QTest::addColumn<bool>("twoLanguages");
    const QList<QPair<int, const char*>> formats = {
        {7, "Spruce STL"}, {8, "MicroDVD"},           {11, "XMEML"},
        {15, "FCPXML"},    {17, "Avid captions"},     {18, "text script"}};
    for (const auto& format : formats) {
        // Six formats, eight rates and two language settings give 96 rows.
        for (const double rate : {23.976, 24.0, 25.0, 29.97, 30.0, 50.0, 59.94, 60.0}) {
            for (const bool twoLanguages : {false, true}) {
                QTest::addRow("%s at %g, %s", format.second, rate,
                              twoLanguages ? "two languages" : "one language")
                    << format.first << rate << twoLanguages;
            }
        }
    }
}

void TestFrameRoundTrip::lineFormatsHoldTheirFrames()
{
    QFETCH(int, format);
    QFETCH(double, rate);
    QFETCH(bool, twoLanguages);
    SubtitleParserBase::setFrameRate(rate);
    const SubCtx::SubtitleData first = throughLineFormat(format, timedDocument(twoLanguages));
    // Without this check, a first pass that lost every cue would equal later empty passes and the
    // row would pass.
    QCOMPARE(first.primaryPart.dialogs.size(), timedDocument(twoLanguages).primaryPart.dialogs.size());
    SubCtx::SubtitleData again = first;
    for (int round = 2; round <= kRounds; ++round) {
        again = throughLineFormat(format, again);
        QCOMPARE(timesOf(again), timesOf(first));
    }
}

void TestFrameRoundTrip::ebuStlHoldsItsFrames_data()
{
    QTest::addColumn<int>("tvStandard");
    QTest::addColumn<bool>("twoLanguages");
    for (int tvStandard = 0; tvStandard <= 5; ++tvStandard) {
        for (const bool twoLanguages : {false, true}) {
            QTest::addRow("standard %d, %s", tvStandard,
                          twoLanguages ? "two languages" : "one language")
                << tvStandard << twoLanguages;
        }
    }
}

void TestFrameRoundTrip::ebuStlHoldsItsFrames()
{
    QFETCH(int, tvStandard);
    QFETCH(bool, twoLanguages);
    const SubCtx::SubtitleData first = throughEbuStl(tvStandard, timedDocument(twoLanguages));
    QCOMPARE(first.primaryPart.dialogs.size(), timedDocument(twoLanguages).primaryPart.dialogs.size());
    SubCtx::SubtitleData again = first;
    for (int round = 2; round <= kRounds; ++round) {
        // Each pass starts from the previous result, so a small drift would add up over the
        // rounds.
        again = throughEbuStl(tvStandard, again);
        QCOMPARE(timesOf(again), timesOf(first));
    }
}

QTEST_MAIN(TestFrameRoundTrip)
#include "tst_frameroundtrip.moc"
