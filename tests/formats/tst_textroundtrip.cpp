// Every text format the program writes, with one language and with two: what the first write
// keeps of a text comes back whole, and from then on reading and writing the file again moves
// nothing (times, texts, line breaks, order, count). The frame-based formats take a different
// export rate in each row, so each format meets every rate.

#include "formats/subtitleparserbase.h"
#include "formats/ttmlparser.h"

#include "../support/lineformatfixture.h"

#include <QtTest>

#include <memory>

class TestTextRoundTrip : public QObject
{
    Q_OBJECT

private slots:
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void textsAndTimesHold_data();
    void textsAndTimesHold();
};

namespace {

constexpr int kRounds = 4;
const double kFrameRates[] = {23.976, 24, 25, 29.97, 30, 50, 59.94, 60};

struct Format {
    int number;
    const char* name;
    bool frameBased;
    int tolerance; // how far the first write may move a time, in ms, besides the frame
};

const Format kFormats[] = {
    {0, "SubRip", false, 0},      {1, "ASS", false, 10},       {2, "WebVTT", false, 0},
    {3, "TTML", false, 0},        {5, "CSV", false, 0},        {6, "project", false, 0},
    {7, "Spruce STL", false, 10}, {8, "MicroDVD", true, 0},    {11, "XMEML", true, 0},
    {13, "EBU-TT-D", false, 0},   {15, "FCPXML", true, 0},     {16, "SBV", false, 0},
    {17, "Avid captions", true, 0}, {18, "text script", true, 0},
};

// SBV has one text per cue: both texts are written, translation first, and read as the original.
constexpr int kOneTextFormat = 16;
// The project file keeps every text as it was typed.
constexpr int kProjectFormat = 6;

struct Case {
    const char* name;
    QString original;
    QString translation; // Chinese, so the two-language split keeps it apart from the original
    int start;
    int end;
};

QList<Case> cases()
{
    const QChar separator(0x2028);
    return {
        {"markup characters", QStringLiteral("If 1 < 2 > 0 then x<y & y>z"),
         QStringLiteral("如果一<二>零，那么甲<乙&乙>丙"), 1626, 3211},
        {"empty row", QStringLiteral("Verse one\n\nVerse two"), QStringLiteral("第一段\n\n第二段"),
         4000, 5000},
        {"trailing break", QStringLiteral("Ends with Enter\n"), QStringLiteral("按回车结束\n"), 5500,
         6000},
        {"carriage return", QStringLiteral("Line one\rline two\r\nline three"),
         QStringLiteral("第一行\r第二行\r\n第三行"), 6500, 7000},
        {"line separator", QStringLiteral("Line one") + separator + QStringLiteral("line two"),
         QStringLiteral("第一行") + separator + QStringLiteral("第二行"), 7500, 8000},
        {"past a day", QStringLiteral("Late"), QStringLiteral("晚了"), 90000000, 90002000},
        {"long text", QString(10000, QLatin1Char('x')), QString(10000, QChar(0x5B57)), 9000, 9500},
    };
}

// A text read back, with its empty rows and the breaks at its end left out; a break at the
// start stays, as it would have come from the other text.
QString readBack(const QString& text)
{
    const QString rows = text.split(QLatin1Char('\n'), Qt::SkipEmptyParts).join(QLatin1Char('\n'));
    return text.startsWith(QLatin1Char('\n')) ? QLatin1Char('\n') + rows : rows;
}

// What a written text reads back as: CR, CR LF and U+2028 are line breaks.
QString foldedBreaks(QString text)
{
    text.replace(QLatin1String("\r\n"), QLatin1String("\n"));
    text.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    text.replace(QChar(0x2028), QLatin1Char('\n'));
    return readBack(text);
}

QString linesOf(const SubCtx::SubtitleData& document)
{
    QStringList lines;
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        lines << QStringLiteral("%1-%2 [%3] [%4]")
                     .arg(line.start)
                     .arg(line.end)
                     .arg(line.ext.original.left(80), line.ext.translation.left(80))
              << QString::number(qHash(line.ext.original + line.ext.translation));
    return lines.join('\n');
}

SubCtx::SubtitleData documentOf(const Case& testCase, bool twoLanguages)
{
    SubCtx::SubtitleData document;
    document.languages = {0, twoLanguages ? 16 : -1, true, false};
    document.primaryPart.dialogs = {
        LineFormatFixture::line(0, 1000, QStringLiteral("Before"), twoLanguages ? "之前" : ""),
        LineFormatFixture::line(testCase.start, testCase.end, testCase.original,
                                twoLanguages ? testCase.translation : QString()),
        LineFormatFixture::line(testCase.end + 1000, testCase.end + 2000, QStringLiteral("After"),
                                twoLanguages ? "之后" : "")};
    return document;
}

SubCtx::SubtitleData writtenAndRead(int format, const SubCtx::SubtitleData& document)
{
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    parser->setTranslationProperty(document.languages);
    QString text;
    if (format == 13)
        static_cast<TtmlParser*>(parser.get())->writeEbuTtD(document, text, false);
    else
        parser->save(document, text, false, false, 0, false, false);
    SubCtx::SubtitleData read;
    if (!parser->parse(text, read))
        qWarning().noquote() << "the written file is refused:" << text.left(400);
    read.languages = document.languages;
    return read;
}

// What the first write loses of the document, or what moves in later rounds; empty when
// nothing does. One answer, so a row with an open fault fails in one known place.
QString whatMoves(int format, const SubCtx::SubtitleData& original, int tolerance)
{
    const SubCtx::SubtitleData first = writtenAndRead(format, original);
    const QList<SubCtx::SubtitleDialog>& read = first.primaryPart.dialogs;
    const QList<SubCtx::SubtitleDialog>& written = original.primaryPart.dialogs;
    if (read.size() != written.size())
        return QStringLiteral("%1 lines read back of %2:\n%3")
            .arg(read.size())
            .arg(written.size())
            .arg(linesOf(first));
    for (int i = 0; i < written.size(); ++i) {
        const bool timesHold = qAbs(read.at(i).start - written.at(i).start) <= tolerance
                               && qAbs(read.at(i).end - written.at(i).end) <= tolerance;
        SubCtx::SubExtData texts = written.at(i).ext;
        if (format == kOneTextFormat && !texts.translation.isEmpty()) {
            texts.original = texts.translation + QLatin1Char('\n') + texts.original;
            texts.translation.clear();
        }
        const bool textsHold =
            format == kProjectFormat
                ? read.at(i).ext.original == texts.original
                      && read.at(i).ext.translation == texts.translation
                : readBack(read.at(i).ext.original) == foldedBreaks(texts.original)
                      && readBack(read.at(i).ext.translation) == foldedBreaks(texts.translation);
        if (!timesHold || !textsHold)
            return QStringLiteral("line %1 read back as\n%2").arg(i + 1).arg(linesOf(first));
    }
    SubCtx::SubtitleData again = first;
    for (int round = 2; round <= kRounds; ++round) {
        again = writtenAndRead(format, again);
        if (linesOf(again) != linesOf(first))
            return QStringLiteral("round %1 moved\n%2\nto\n%3")
                .arg(round)
                .arg(linesOf(first), linesOf(again));
    }
    return QString();
}

} // namespace

void TestTextRoundTrip::textsAndTimesHold_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<double>("rate");
    QTest::addColumn<int>("tolerance");
    QTest::addColumn<int>("caseIndex");
    QTest::addColumn<bool>("twoLanguages");
    const QList<Case> all = cases();
    for (const Format& format : kFormats) {
        for (int i = 0; i < all.size(); ++i) {
            const double rate = format.frameBased ? kFrameRates[i % 8] : 25.0;
            const int tolerance = format.tolerance + (format.frameBased ? int(1000 / rate) + 1 : 0);
            for (const bool twoLanguages : {false, true}) {
                QTest::addRow("%s, %s, %s%s", format.name, all.at(i).name,
                              twoLanguages ? "two languages" : "one language",
                              format.frameBased ? qPrintable(QStringLiteral(", %1 fps").arg(rate))
                                                : "")
                    << format.number << rate << tolerance << i << twoLanguages;
            }
        }
    }
}

void TestTextRoundTrip::textsAndTimesHold()
{
    QFETCH(int, format);
    QFETCH(double, rate);
    QFETCH(int, tolerance);
    QFETCH(int, caseIndex);
    QFETCH(bool, twoLanguages);
    const Case testCase = cases().at(caseIndex);
    SubtitleParserBase::setFrameRate(rate);
    const SubCtx::SubtitleData original = documentOf(testCase, twoLanguages);
    const QString moved = whatMoves(format, original, tolerance);
    QVERIFY2(moved.isEmpty(), qPrintable(moved));
}

QTEST_MAIN(TestTextRoundTrip)
#include "tst_textroundtrip.moc"
