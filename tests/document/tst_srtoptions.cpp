/*
 * Checks two routes that turn the same map of subtitle options into ASS styling: a text argument
 * for ffmpeg's subtitles filter, and a style written into a document. The argument is compared as
 * text first, then passed through a real ffmpeg run whose log shows which font name came out after
 * unescaping. The document route runs on default-built documents, whose style fields are then read
 * back. The two routes differ in places, such as alignment numbers and side margins, so an
 * expected value from one can't be copied to the other.
 */
#include "document/subctx_srtoptions.h"

#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QTemporaryDir>
#include <QtTest>

using namespace SubCtx;

namespace {

// The full default argument for the font Arial. Rows derive their expectation from it with
// replace(), which changes every match, so a search text such as "yes," or "Alignment=2," has to
// occur once here.
const QString kArialOnly =
    ":force_style=ScaledBorderAndShadow=yes,Fontname=Arial,Fontsize=45,PrimaryColour=&H0000FF,"
    "Bold=0,Italic=0,BorderStyle=1,Outline=3,OutlineColour=&H0000FF,Shadow=0,"
    "BackColour=&H0000FF,Spacing=0,Alignment=2,marginV=22";

// The argument with everything up to the font replaced, for rows that change one value.
QString withFont(const QString& font)
{
    // Works on a copy because replace() edits in place.
    QString argument = kArialOnly;
    return argument.replace("Fontname=Arial", "Fontname=" + font);
}

} // namespace

class TestSrtOptions : public QObject
{
    Q_OBJECT

private slots:
    void forceStyleArgument_data();
    void forceStyleArgument();
    void forceStyleReachesTheRenderer_data();
    void forceStyleReachesTheRenderer();
    void applyDefaults();
    void applyOptions_data();
    void applyOptions();
    void applyKeepsLineFields();
};

void TestSrtOptions::forceStyleArgument_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QString>("argument");

    // No options at all means no argument, while a map holding just an empty font still yields the
    // full default list.
    QTest::newRow("empty map") << QVariantMap() << QString();
    QTest::newRow("font only") << QVariantMap{{"sub-font", "Arial"}} << kArialOnly;
    QTest::newRow("empty font gives the default")
        << QVariantMap{{"sub-font", ""}} << withFont("Microsoft YaHei");
    // Colours swap from #RRGGBB to &HBBGGRR, so #FF8000 becomes &H0080FF. "Yes" with a capital
    // leaves Italic at 0, because the match is case-sensitive.
    QTest::newRow("every option")
        << QVariantMap{{"sub-font", "Noto Sans"}, {"sub-font-size", "45.5"},
                       {"sub-color", "#FF8000"}, {"sub-bold", "yes"}, {"sub-italic", "Yes"},
                       {"sub-border-size", "2"}, {"sub-border-color", "#000000"},
                       {"sub-shadow-offset", "1"}, {"sub-shadow-color", "#102030"},
                       {"sub-spacing", "4"}, {"sub-align-x", "left"}, {"sub-align-y", "top"},
                       {"sub-margin-x", "40"}, {"sub-margin-y", "10"}}
        << ":force_style=ScaledBorderAndShadow=yes,Fontname=Noto Sans,Fontsize=45.5,"
           "PrimaryColour=&H0080FF,Bold=1,Italic=0,BorderStyle=1,Outline=2,"
           "OutlineColour=&H000000,Shadow=1,BackColour=&H302010,Spacing=4,Alignment=5,"
           "MarginL=40,marginV=10";
    // Alignment uses the old SSA numbering here: 1 to 3 from left to right, plus 4 for top or 8
    // for the middle, so right centre is 3 + 8 = 11. A side alignment also adds that side's
    // margin, 25 when none is given.
    QTest::newRow("right centre")
        << QVariantMap{{"sub-font", "Arial"}, {"sub-align-x", "right"}, {"sub-align-y", "center"}}
        << QString(kArialOnly).replace("Alignment=2,", "Alignment=11,MarginR=25,");
    // A pair outside the table leaves the number blank but keeps the item.
    QTest::newRow("unlisted pair")
        << QVariantMap{{"sub-font", "Arial"}, {"sub-align-x", "middle"}}
        << QString(kArialOnly).replace("Alignment=2,", "Alignment=,");
    QTest::newRow("play resolution")
        << QVariantMap{{"sub-font", "Arial"}, {"PlayResX", "1920"}, {"PlayResY", "1080"}}
        << QString(kArialOnly).replace("yes,", "yes,PlayResX=1920,PlayResY=1080,");
    // Values land inside the quoted options of the subtitles filter.
    QTest::newRow("quote") << QVariantMap{{"sub-font", "O'Brien"}} << withFont("O'\\\\\\''Brien");
    // Inside the quotes the graph parser leaves backslashes alone, so one backslash per special
    // character remains for the filter's own option parser to remove.
    QTest::newRow("separators")
        << QVariantMap{{"sub-font", "A:B;C[0]\\"}} << withFont("A\\:B\\;C\\[0\\]\\\\");
    // A comma separates style items and is dropped, so "Outline=9" stays part of the font name.
    QTest::newRow("comma cannot add an item")
        << QVariantMap{{"sub-font", "X,Outline=9"}} << withFont("XOutline=9");
    // For a quote, the text closes the quoting, writes an escaped backslash and an escaped quote,
    // then reopens it. The graph parser turns that into \' and the option parser into a plain
    // quote.
    QTest::newRow("numbers are escaped too")
        << QVariantMap{{"sub-font", "Arial"}, {"sub-margin-y", "1':x"}}
        << QString(kArialOnly).replace("marginV=22", "marginV=1'\\\\\\''\\:x");
}

void TestSrtOptions::forceStyleArgument()
{
    QFETCH(QVariantMap, options);
    QFETCH(QString, argument);
    QCOMPARE(SubCtx::forceStyleArgument(options), argument);
}

void TestSrtOptions::forceStyleReachesTheRenderer_data()
{
    QTest::addColumn<QString>("font");
    QTest::addColumn<QString>("received");

    QTest::newRow("plain") << "DejaVu Sans" << "DejaVu Sans";
    QTest::newRow("quote") << "O'Brien" << "O'Brien";
    QTest::newRow("colon and backslash") << "A:B\\C" << "A:B\\C";
    QTest::newRow("graph separators") << "A;B[x],C" << "A;B[x]C";
    // Unescaped, the first quote would end the option and hflip would become a filter of its own.
    // Expected is one font name that has lost just its commas.
    QTest::newRow("injected filter") << "X',hflip,'" << "X'hflip'";
}

// Runs the filter as the burn-in callers build it and reads back the font name the renderer
// looked up: the value must arrive whole and the graph must not change.
void TestSrtOptions::forceStyleReachesTheRenderer()
{
    QFETCH(QString, font);
    QFETCH(QString, received);

    const QString ffmpeg = QStandardPaths::findExecutable("ffmpeg");
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is not installed");
    QTemporaryDir dir;
    QVERIFY(dir.isValid());
    const QString srt = dir.filePath("a.srt");
    QFile file(srt);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write("1\n00:00:00,000 --> 00:00:02,000\nHello\n");
    // Closing flushes the text to disk before ffmpeg opens the file.
    file.close();

    // The surrounding quotes belong to the caller, and the argument brings its own leading colon,
    // so it follows charenc directly.
    const QString filter = "subtitles='" + srt + ":charenc=UTF-8"
        + SubCtx::forceStyleArgument({{"sub-font", font}}) + "'";
    QProcess process;
    // ffmpeg logs to stderr; merging the channels lets one readAll() return everything the checks
    // need.
    process.setProcessChannelMode(QProcess::MergedChannels);
    process.start(ffmpeg, {"-hide_banner", "-nostdin", "-v", "verbose", "-f", "lavfi", "-i",
                           "color=c=gray:s=160x120:d=1", "-vf", filter, "-frames:v", "1",
                           "-f", "null", "-"});
    QVERIFY(process.waitForFinished(60000));
    const QString output = QString::fromUtf8(process.readAll());
    QVERIFY2(process.exitCode() == 0, qPrintable(output));
    // ffmpeg names filters parsed from a graph "Parsed_" plus the filter name, so this text would
    // reveal an added hflip.
    QVERIFY2(!output.contains("Parsed_hflip"), qPrintable(output));
    // The greedy group runs to the last pair of numbers on the line, so commas or brackets inside
    // a name stay in the capture. The name is the one asked for, so the font need not be
    // installed.
    const QRegularExpressionMatch match =
        QRegularExpression("fontselect: \\((.*), \\d+, \\d+\\)").match(output);
    QVERIFY2(match.hasMatch(), qPrintable(output));
    QCOMPARE(match.captured(1), received);
}

// An empty map still fills the document, unlike the text argument, which is then empty.
void TestSrtOptions::applyDefaults()
{
    SubtitleData document;
    document.applySrtRenderOptions({});

    QCOMPARE(document.scriptInfo.value("PlayResX"), QVariant(1280));
    QCOMPARE(document.scriptInfo.value("PlayResY"), QVariant(720));
    QCOMPARE(document.scriptInfo.value("ScaledBorderAndShadow").toString(), QString("yes"));
    QCOMPARE(document.styles.size(), 1);
    const SubtitleStyle style = document.styles.first();
    QCOMPARE(style.value("Name").toString(), QString("Default"));
    QCOMPARE(style.value("Fontname"), QVariant("Microsoft YaHei"));
    QCOMPARE(style.value("Fontsize"), QVariant(45));
    QCOMPARE(style.value("PrimaryColour"), QVariant("&H0000FF"));
    QCOMPARE(style.value("OutlineColour"), QVariant("&H0000FF"));
    QCOMPARE(style.value("BackColour"), QVariant("&H0000FF"));
    QCOMPARE(style.value("Bold"), QVariant(0));
    QCOMPARE(style.value("Italic"), QVariant(0));
    QCOMPARE(style.value("Spacing"), QVariant(0));
    QCOMPARE(style.value("Outline"), QVariant(3));
    QCOMPARE(style.value("Shadow"), QVariant(0));
    QCOMPARE(style.value("Alignment"), QVariant(2));
    QCOMPARE(style.value("MarginV"), QVariant("22"));
    // Both side margins are set to 30 even for centred text, where the argument leaves them out.
    QCOMPARE(style.value("MarginL"), QVariant(30));
    QCOMPARE(style.value("MarginR"), QVariant(30));
}

void TestSrtOptions::applyOptions_data()
{
    QTest::addColumn<QVariantMap>("options");
    QTest::addColumn<QVariantMap>("expected");

    QTest::newRow("white") << QVariantMap{{"sub-color", "#FFFFFF"}}
                           << QVariantMap{{"PrimaryColour", "&HFFFFFF"}};
    // A value that isn't in #RRGGBB form falls back to the default colour.
    QTest::newRow("colour name") << QVariantMap{{"sub-color", "white"}}
                                 << QVariantMap{{"PrimaryColour", "&H0000FF"}};
    // Sizes are read as whole numbers here, so "45.5" ends as 0, while the argument passes the
    // same text through.
    QTest::newRow("fractional size") << QVariantMap{{"sub-font-size", "45.5"}}
                                     << QVariantMap{{"Fontsize", 0}};
    QTest::newRow("bold, not italic") << QVariantMap{{"sub-bold", "yes"}, {"sub-italic", "true"}}
                                      << QVariantMap{{"Bold", 1}, {"Italic", 0}};
    // Document alignment follows the number pad: 7 is top left, where the argument uses 5. The
    // horizontal margin goes to the aligned side and the other keeps 30.
    QTest::newRow("left top")
        << QVariantMap{{"sub-align-x", "left"}, {"sub-align-y", "top"}, {"sub-margin-x", "40"}}
        << QVariantMap{{"Alignment", 7}, {"MarginL", 40}, {"MarginR", 30}};
    QTest::newRow("right centre")
        << QVariantMap{{"sub-align-x", "right"}, {"sub-align-y", "center"}, {"sub-margin-x", "40"}}
        << QVariantMap{{"Alignment", 6}, {"MarginL", 30}, {"MarginR", "40"}};
    QTest::newRow("centre centre") << QVariantMap{{"sub-align-y", "center"}}
                                   << QVariantMap{{"Alignment", 5}};
    // "Top" does not match "top", and an unlisted pair gives 0.
    QTest::newRow("unlisted pair") << QVariantMap{{"sub-align-y", "Top"}}
                                   << QVariantMap{{"Alignment", 0}};
    QTest::newRow("numbers") << QVariantMap{{"sub-border-size", "x"}, {"sub-shadow-offset", "2"},
                                            {"sub-spacing", "-1"}, {"sub-margin-y", "5"}}
                             << QVariantMap{{"Outline", 0}, {"Shadow", 2}, {"Spacing", -1},
                                            {"MarginV", "5"}};
}

void TestSrtOptions::applyOptions()
{
    QFETCH(QVariantMap, options);
    QFETCH(QVariantMap, expected);

    SubtitleData document;
    document.applySrtRenderOptions(options);
    const SubtitleStyle style = document.styles.first();
    // Compares just the fields a row names, so rows can stay short.
    for (auto it = expected.cbegin(); it != expected.cend(); ++it)
        QCOMPARE(style.value(it.key()), it.value());
}

void TestSrtOptions::applyKeepsLineFields()
{
    SubtitleData document;
    SubtitleDialog bare;
    bare.ext.original = "Hello";
    SubtitleDialog styled;
    // Replaces the whole field map, leaving Style alone in it, so any field added by the call
    // would show up below.
    styled.assFields = {{"Style", "Sign"}};
    document.primaryPart.dialogs = {bare, styled};

    document.applySrtRenderOptions({{"sub-font", "Arial"}});
    const QVariantMap defaults = {{"Layer", 0}, {"Style", "Default"}, {"MarginL", 0},
                                  {"MarginR", 0}, {"MarginV", 0}};
    QCOMPARE(document.primaryPart.dialogs.at(0).assFields, defaults);
    QCOMPARE(document.primaryPart.dialogs.at(0).ext.original, QString("Hello"));
    QCOMPARE(document.primaryPart.dialogs.at(1).assFields, styled.assFields);
}

QTEST_GUILESS_MAIN(TestSrtOptions)
#include "tst_srtoptions.moc"
