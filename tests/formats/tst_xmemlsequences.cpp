/*
 * Checks the xmeml sequences that V5XmemlParser writes for images, title files and Premiere texts.
 * Two kinds are compared byte by byte with golden files, parsed by minidomReads() as a second XML
 * reader, and turned back into dialogs through readLines(). Lists of differing lengths must give
 * no output at all. readTitleDocumentText(), which takes the text out of a title document, is
 * tested on its own. Clip times are frame numbers passed as byte strings, and the rate turns them
 * into milliseconds.
 */
#include "formats/premieretextparamwriter.h"
#include "formats/v5xmemlparser.h"
#include "tests/support/cues.h"
#include "tests/support/minidom.h"

#include <QtTest>

namespace {

using Writer = QByteArray (*)(const QByteArrayList&, const QByteArray&, const QByteArrayList&,
                              const QByteArrayList&, const QByteArrayList&, const QByteArray&,
                              const QByteArray&, double);

// Fits writePremiereTextXmeml() to the Writer pointer type by fixing its last argument, the list
// of positions, to an empty list. The table of writers can then call all three kinds alike.
QByteArray premiereTexts(const QByteArrayList& texts, const QByteArray& name,
                         const QByteArrayList& starts, const QByteArrayList& ends,
                         const QByteArrayList& durations, const QByteArray& width,
                         const QByteArray& height, double rate)
{
    return V5XmemlParser::writePremiereTextXmeml(texts, name, starts, ends, durations, width,
                                                 height, rate, {});
}

// A refused document gives an empty list, so the comparison in the calling test fails with a
// readable difference.
QList<SubCtx::SubtitleDialog> readLines(const QByteArray& xml)
{
    V5XmemlParser parser;
    parser.setTranslationProperty({0, -1, true, false});
    SubCtx::SubtitleData document;
    if (!parser.parse(QString::fromUtf8(xml), document))
        return {};
    return document.primaryPart.dialogs;
}

// Produces the encoded parameter that a Premiere text clip carries. Font, size and rectangle are
// just plausible values, as the tests look only at the text that comes back.
QString encodedText(const QString& text)
{
    PremiereTextParamWriter writer;
    writer.text = text;
    writer.fontFamily = QStringLiteral("Microsoft YaHei");
    writer.fontSize = 45;
    writer.rect = QRectF(128, 600, 400, 50);
    return writer.write();
}

// The three clips are described by parallel lists: entry n of each list belongs to the same clip.
const QByteArrayList kTitlePaths{"My Film.v2-etl/My0001.etl", "My Film.v2-etl/My0002.etl",
                                 "My Film.v2-etl/My0003.etl"};
// At 29.97 frames a second, frame 107892 is exactly one hour, since 29.97 * 3600 = 107892.
const QByteArrayList kTitleStarts{"30", "90", "107892"};
const QByteArrayList kTitleEnds{"75", "120", "107952"};
// Both end frames are counted: 75 - 30 + 1 = 46, 120 - 90 + 1 = 31 and 107952 - 107892 + 1 = 61.
const QByteArrayList kTitleDurations{"46", "31", "61"};

} // namespace

class TestXmemlSequences : public QObject
{
    Q_OBJECT

private slots:
    void titleFileSequenceMatchesTheGolden();
    void premiereTextSequenceMatchesTheGolden();
    void imageClipsAreMasterClipsOfTheirOwn();
    void inconsistentListsGiveNothing_data();
    void inconsistentListsGiveNothing();
    void sequencesReadBack();
    void premiereTextsReadBack_data();
    void premiereTextsReadBack();
    void titleDocumentText_data();
    void titleDocumentText();
};

// Any change in the written bytes, even of white space, fails here and needs a matching change of
// the golden file.
void TestXmemlSequences::titleFileSequenceMatchesTheGolden()
{
    const QByteArray xml = V5XmemlParser::writeTitleFileXmeml(
        kTitlePaths, "My Film.v2", kTitleStarts, kTitleEnds, kTitleDurations, "1920", "1080", 29.97);
    QCOMPARE(QString::fromUtf8(xml),
             QString::fromUtf8(testDataFile(QStringLiteral("xmeml/title_files.xml"))));
    QVERIFY(minidomReads(xml));
}

void TestXmemlSequences::premiereTextSequenceMatchesTheGolden()
{
    // The first text has '+' and '/', the second has angle brackets that must be escaped. The
    // second clip ends before it starts, with a duration of 50 - 75 + 1 = -24, and is written all
    // the same. One position is given for two texts, so that list may be shorter than the others.
    const QByteArray xml = V5XmemlParser::writePremiereTextXmeml(
        {"AAAA+text/1==", "BBBB<2>"}, "Clip", {"25", "75"}, {"63", "50"}, {"39", "-24"}, "1280",
        "720", 25, {QPointF(0.25, 5.0 / 6)});
    QCOMPARE(QString::fromUtf8(xml),
             QString::fromUtf8(testDataFile(QStringLiteral("xmeml/premiere_texts.xml"))));
    QVERIFY(minidomReads(xml));
}

// Each image needs its own master clip id. Path and clip number together form it, so two clips
// that use the same image would still differ.
void TestXmemlSequences::imageClipsAreMasterClipsOfTheirOwn()
{
    const QByteArray xml = V5XmemlParser::writeImageXmeml(
        {"Film-images/0001.png", "Film-images/0002.png"}, "Film", {"25", "75"}, {"63", "113"},
        {"39", "39"}, "1920", "1080", 25);
    QVERIFY(minidomReads(xml));
    QVERIFY(xml.contains("<masterclipid>Film-images/0001.png1</masterclipid>"));
    QVERIFY(xml.contains("<masterclipid>Film-images/0002.png2</masterclipid>"));
    QVERIFY(xml.contains("<file id=\"0002\">"));
    QVERIFY(xml.contains("<pathurl>Film-images/0002.png</pathurl>"));
    QVERIFY(xml.startsWith("<?xml version=\"1.0\" encoding=\"utf-8\"?>\n<!DOCTYPE xmeml[]>\n"));
}

// Each writer gets one row with empty lists and three rows where one list has two entries instead
// of three. The position list is not among them, as premiereTexts() leaves it empty.
void TestXmemlSequences::inconsistentListsGiveNothing_data()
{
    QTest::addColumn<int>("writer");
    QTest::addColumn<QByteArrayList>("references");
    QTest::addColumn<QByteArrayList>("starts");
    QTest::addColumn<QByteArrayList>("ends");
    QTest::addColumn<QByteArrayList>("durations");
    const QByteArrayList three{"a.png", "b.png", "c.png"};
    const QByteArrayList frames{"1", "2", "3"};
    const QByteArrayList two{"1", "2"};
    const char* names[] = {"images", "title files", "Premiere texts"};
    for (int writer = 0; writer < 3; ++writer) {
        QTest::addRow("%s: empty", names[writer])
            << writer << QByteArrayList() << QByteArrayList() << QByteArrayList() << QByteArrayList();
        QTest::addRow("%s: two durations", names[writer]) << writer << three << frames << frames << two;
        QTest::addRow("%s: two starts", names[writer]) << writer << three << two << frames << frames;
        QTest::addRow("%s: two ends", names[writer]) << writer << three << frames << two << frames;
    }
}

void TestXmemlSequences::inconsistentListsGiveNothing()
{
    QFETCH(int, writer);
    QFETCH(QByteArrayList, references);
    QFETCH(QByteArrayList, starts);
    QFETCH(QByteArrayList, ends);
    QFETCH(QByteArrayList, durations);
    // The order must match the names in the data function, where the row stores its writer as an
    // index from 0 to 2.
    const Writer writers[] = {&V5XmemlParser::writeImageXmeml, &V5XmemlParser::writeTitleFileXmeml,
                              &premiereTexts};
    QCOMPARE(writers[writer](references, "Film", starts, ends, durations, "1920", "1080", 25),
             QByteArray());
}

void TestXmemlSequences::sequencesReadBack()
{
    // Milliseconds are frame / rate * 1000, cut to whole numbers: 75 / 29.97 gives 2502.5 and
    // reads as 2502. The path comes back as the original text, with a marker for the kind of clip
    // in place of the translation.
    QCOMPARE(describeCues(readLines(V5XmemlParser::writeTitleFileXmeml(
                 kTitlePaths, "My Film.v2", kTitleStarts, kTitleEnds, kTitleDurations, "1920",
                 "1080", 29.97))),
             (QStringList{"1001|2502|1|My Film.v2-etl/My0001.etl|ETL",
                          "3003|4004|1|My Film.v2-etl/My0002.etl|ETL",
                          "3600000|3602002|1|My Film.v2-etl/My0003.etl|ETL"}));
    // At 25 frames a second, frame 63 is 2520 ms.
    QCOMPARE(describeCues(readLines(V5XmemlParser::writeImageXmeml(
                 {"Film-images/0001.png"}, "Film", {"25"}, {"63"}, {"39"}, "1920", "1080", 25))),
             QStringList{"1000|2520|1|Film-images/0001.png|XML IMAGE"});
}

void TestXmemlSequences::premiereTextsReadBack_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("CJK") << QStringLiteral("中文字幕é");
    QTest::newRow("quotes and markup") << QStringLiteral("\"<b>\" & 'x'");
    // U+1F600 takes two UTF-16 units, so an encoder working unit by unit has to keep the pair
    // together.
    QTest::newRow("outside the BMP") << QStringLiteral("笑\U0001F600");
}

void TestXmemlSequences::premiereTextsReadBack()
{
    QFETCH(QString, text);
    // toLatin1() is lossless only because the encoded form has no characters beyond Latin-1, even
    // for Chinese text. Frames 25 to 50 at 25 a second give 1000 to 2000 ms.
    const QByteArray xml = V5XmemlParser::writePremiereTextXmeml(
        {encodedText(QStringLiteral("First")).toLatin1(), encodedText(text).toLatin1()}, "Clip",
        {"25", "75"}, {"50", "100"}, {"26", "26"}, "1920", "1080", 25, {});
    QCOMPARE(describeCues(readLines(xml)),
             (QStringList{"1000|2000|1|First|", QStringLiteral("3000|4000|1|%1|").arg(text)}));
}

// The result says whether the content is a title document at all, not whether a text was found. A
// title document without a reachable text is accepted and leaves the output alone.
void TestXmemlSequences::titleDocumentText_data()
{
    QTest::addColumn<QString>("content");
    QTest::addColumn<bool>("accepted");
    QTest::addColumn<QString>("text");
    const QString unchanged = QStringLiteral("unchanged");
    QTest::newRow("title") << "<TitleDocument><m_TitleObList><CCtsTextObject><CCtsTitleObject>"
                              "<m_sText>Two\nlines &amp; more</m_sText><m_sFontName>A</m_sFontName>"
                              "</CCtsTitleObject></CCtsTextObject></m_TitleObList></TitleDocument>"
                           << true << "Two\nlines & more";
    // The first list leads to no text, so the search goes on with the next m_TitleObList under the
    // root.
    QTest::newRow("second object list")
        << "<TitleDocument><m_TitleObList><Empty/></m_TitleObList><Version>2</Version>"
           "<m_TitleObList><m_sText>Found</m_sText></m_TitleObList></TitleDocument>"
        << true << "Found";
    // Inside a list only the first child of each element is followed. Here that is m_sFontName, so
    // the m_sText beside it is not reached.
    QTest::newRow("text off the first-child chain")
        << "<TitleDocument><m_TitleObList><CCtsTextObject><m_sFontName>A</m_sFontName>"
           "<m_sText>Hidden</m_sText></CCtsTextObject></m_TitleObList></TitleDocument>"
        << true << unchanged;
    QTest::newRow("no object list") << "<TitleDocument><Version>2</Version></TitleDocument>" << true
                                    << unchanged;
    // The text is where it should be, but the root has another name, and that is enough to refuse
    // the content.
    QTest::newRow("another root") << "<Adobe_Root><m_TitleObList><m_sText>x</m_sText>"
                                     "</m_TitleObList></Adobe_Root>"
                                  << false << unchanged;
    QTest::newRow("not XML") << "TitleDocument <m_sText>" << false << unchanged;
    QTest::newRow("empty") << "" << false << unchanged;
    // The tags are never closed, so the content is refused in any case. The point is that it
    // returns at all: a reader that recursed a level for each element could run out of stack.
    QString deep = QStringLiteral("<TitleDocument><m_TitleObList>");
    for (int i = 0; i < 1000001; ++i)
        deep += QLatin1String("<m>");
    QTest::newRow("nested 1,000,001 deep") << deep << false << unchanged;
}

void TestXmemlSequences::titleDocumentText()
{
    QFETCH(QString, content);
    QFETCH(bool, accepted);
    QFETCH(QString, text);
    // A known start value tells an untouched output from one that was set to an empty text.
    QString out = QStringLiteral("unchanged");
    QCOMPARE(V5XmemlParser::readTitleDocumentText(content, out), accepted);
    QCOMPARE(out, text);
}

QTEST_GUILESS_MAIN(TestXmemlSequences)
#include "tst_xmemlsequences.moc"
