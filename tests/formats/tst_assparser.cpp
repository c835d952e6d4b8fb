/*
 * Drives AssParser through QtTest: text goes in through parse, a SubtitleData document comes out,
 * and save, write or the piecewise writer turn that document back into text. Most tests flatten
 * the result into strings, with describe for what was read and eventLines for what was written, so
 * that one QCOMPARE shows a whole line of fields at once. Many go round the loop twice, because a
 * script written once must read and write back unchanged. The expected values are fixture files,
 * literals worked out by hand, and ffmpeg as an outside judge. Parsers and documents are made
 * afresh in the tests; the process-wide state is the installed line measurer and
 * GlobalSettings::dubTargetIsTranslation, which dubTiming sets back to true.
 */
#include "formats/assparser.h"

#include "ass/assfonthelper.h"
#include "core/common_paths.h"
#include "core/constants.h"
#include "core/globalsettings.h"
#include "formats/asslinemeasurer.h"
#include "tests/support/cues.h"

#include <QFile>
#include <QProcess>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Scripts read with this pair keep their whole text as the original: describe shows an empty
// translation column for them, even where the text has two lines.
const TranslationProperty kNoTranslation{0, -1, true, false};
// With this pair the reader splits a two-line text by language. The 16 is the same number the
// bilingual tests put into languages.translationLanguage.
const TranslationProperty kEnglishChinese{0, 16, true, false};
// The start of the events section exactly as the writer gives it, with CRLF line ends. Input built
// by eventScript uses plain line feeds instead, so the reader is tried with both.
const QString kEventsHead =
    QStringLiteral("[Events]\r\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                   "MarginV, Effect, Text\r\n");
// What a default-constructed document is written as. It also serves as the head of input scripts
// that must come back byte for byte.
const QString kEmptyHeader = QStringLiteral("[Script Info]\r\nScriptType: v4.00+\r\n\r\n");

// Aborts the whole test program when the file can't be opened. QVERIFY can't be used here, as it
// returns without a value and this function must return a string.
QString fixture(const QString& name)
{
    QFile file(QStringLiteral(ZORVUE_TEST_DATA_DIR "/ass/") + name);
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    // The file is opened without QIODevice::Text, so carriage returns survive. The comparison with
    // written text, which ends its lines in CRLF, depends on that.
    return QString::fromUtf8(file.readAll());
}

// Holds copies of what a read gave, since the parser itself is local to readScript and gone by the
// time a test looks at the issues.
struct ReadResult {
    SubCtx::SubtitleData document;
    QList<ParseIssue> issues;
};

// Reads with a new parser per call, so nothing is carried from one script to the next. The return
// value of parse isn't looked at here; badInput checks it.
ReadResult readScript(const QString& text, const TranslationProperty& pair = kNoTranslation)
{
    AssParser parser;
    parser.setTranslationProperty(pair);
    ReadResult result;
    // A value that must not survive: parse has to replace the document rather than add to it, and
    // editorScriptReads checks that the path is empty afterwards.
    result.document.videoPath = QStringLiteral("replaced as a whole");
    parser.parse(text, result.document);
    result.issues = parser.parseIssues();
    return result;
}

// The flags follow the order of save's own arguments, except keepEmpty, which is a setting of the
// parser and must be made before save. With the defaults one text is written, backward times are
// kept and lines without any text are left out.
QString writeScript(const SubCtx::SubtitleData& document, bool bothTexts = false,
                    bool skipInvalid = false, bool dubTiming = false, bool cloneDub = false,
                    bool keepEmpty = false)
{
    AssParser parser;
    parser.setKeepEmptyLines(keepEmpty);
    // If save appended instead of replacing, this word would stand at the head of the result and
    // the comparisons with whole scripts would fail.
    QString out = QStringLiteral("stale");
    parser.save(document, out, bothTexts, skipInvalid, 0, dubTiming, cloneDub);
    return out;
}

// The events of a script as written, without the lines before them.
QStringList eventLines(const QString& script)
{
    // Splits at CRLF only, so a script written with bare line feeds would give no more than one
    // line and fail the comparison. Comment events don't match the prefix and are left out.
    QStringList lines;
    for (const QString& line : script.split(QStringLiteral("\r\n"))) {
        if (line.startsWith(QLatin1String("Dialogue: ")))
            lines << line;
    }
    return lines;
}

// One line as "start|end|fields|original|translation|torder|tagged", the fields as key=value
// in key order and line feeds shown as "/".
QStringList describe(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    QStringList described;
    for (const SubCtx::SubtitleDialog& dialog : dialogs) {
        QStringList fields;
        // Going through the map gives the fields sorted by key, whatever order the Format line
        // had. That is why the expected strings run Effect, Layer, MarginL, MarginR, MarginV,
        // Name, Style.
        for (auto it = dialog.assFields.cbegin(); it != dialog.assFields.cend(); ++it)
            fields << it.key() + QLatin1Char('=') + it.value().toString();
        // True only for exactly one tag whose group and name are both the default name. A line
        // with that tag and a second one would show as "other".
        const bool tagged =
            dialog.tags == QList<QPair<QString, QString>>{{kDefaultTagName, kDefaultTagName}};
        // QString::arg fills the lowest marker still left, so the calls must stay in this order:
        // start and end take %1 and %2, the three strings %3 to %5, then torder and the tag word.
        // The three strings go in with one call, so a marker inside one of them isn't filled by
        // the next.
        described << QStringLiteral("%1|%2|%3|%4|%5|%6|%7")
                         .arg(dialog.start)
                         .arg(dialog.end)
                         .arg(fields.join(QLatin1Char(' ')),
                              QString(dialog.ext.original).replace('\n', '/'),
                              QString(dialog.ext.translation).replace('\n', '/'))
                         .arg(dialog.torder)
                         .arg(tagged ? "tag" : dialog.tags.isEmpty() ? "-" : "other");
    }
    return described;
}

// Reduces issues to their kinds, in the order they were reported. In these tests 1 is a line with
// the wrong number of fields, 2 a value that isn't the number its field needs, and 0, from
// checkFieldValue, no issue.
QList<int> issueKinds(const QList<ParseIssue>& issues)
{
    QList<int> kinds;
    for (const ParseIssue& issue : issues)
        kinds << issue.kind;
    return kinds;
}

// Puts events under the standard ten-field Format line. The section header with its line feed is 9
// characters long, and badInput_data cuts it off with mid(9), so a change to the header must
// change those calls too.
QString eventScript(const QString& events)
{
    return QStringLiteral("[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, "
                          "MarginV, Effect, Text\n")
           + events;
}

// The name is inserted last, so it replaces a "Name" key that more may hold. Fields not given stay
// absent from the map, which is how the tests reach the writer's defaults.
SubCtx::SubtitleStyle style(const QString& name, const QVariantMap& more = {})
{
    SubCtx::SubtitleStyle result = more;
    result.insert(QStringLiteral("Name"), name);
    return result;
}

// Sets the four values the timing tests vary. A scale of 1.0 goes with a duration; a scale below 1
// goes with a line space and an offset, whose sum is the written length.
SubCtx::DubData dubRecord(double scale, int duration, int linespace, int offset)
{
    SubCtx::DubData record;
    record.videoScale = scale;
    record.duration = duration;
    record.scaleLinespace = linespace;
    record.scaleOffset = offset;
    return record;
}

// Starts at -1, a value that can't be mistaken for a tool's success.
struct ToolRun {
    int exitCode = -1;
    QByteArray errors;
};

// Runs a tool to its end, with a limit of two minutes, and keeps what it wrote to standard error
// so that a test can search it.
ToolRun runTool(const QString& program, const QStringList& arguments, const QString& folder)
{
    QProcess process;
    // Lets callers pass bare file names. That matters inside an ffmpeg filter such as ass=out.ass,
    // where a full path could hold characters the filter syntax reads as separators.
    process.setWorkingDirectory(folder);
    process.start(program, arguments);
    process.waitForFinished(120000);
    ToolRun run;
    // QProcess gives a meaningful exit code only after a normal exit, so a crash is turned into -1
    // and fails the comparison with 0.
    run.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    run.errors = process.readAllStandardError();
    return run;
}

} // namespace

// QtTest finds the tests as private slots and runs them in the order declared here. A slot named
// like a test with _data added supplies its rows, and the test body then runs once for each row,
// so the two names must be kept in step.
class TestAssParser : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void factoryMakesAssParser();
    void editorScriptReads();
    void editorScriptWritesAndSettles();
    void ffmpegAcceptsWhatIsWritten();
    void badInput_data();
    void badInput();
    void veryLongLineIsKeptWhole();
    void readTime_data();
    void readTime();
    void writeTime_data();
    void writeTime();
    void otherEventFieldNames();
    void styleFormatOfOtherFields();
    void writtenScriptReadsBackTheSame_data();
    void writtenScriptReadsBackTheSame();
    void ssaScriptIsWrittenAsV4Plus();
    void ssaStylesRenderAsRead();
    void ssaScriptSettlesAfterOneWrite_data();
    void ssaScriptSettlesAfterOneWrite();
    void styleSection_data();
    void styleSection();
    void emptyDocuments();
    void actorNamesAndTagMark();
    void commentEventsKeepTheirPlaces();
    void writtenInPiecesAsWhole_data();
    void writtenInPiecesAsWhole();
    void srtTagsBecomeOverrideTags();
    void bilingualLines();
    void skipRules();
    void dubTiming_data();
    void dubTiming();
    void laidOutLinesKeepTheirTimes();
    void bareDialogueLines();
    void twoLayers();
    void checkFieldValue_data();
    void checkFieldValue();
};

// QtTest calls this before the first test. The layout function is installed through a static call
// and so serves the whole process, not one parser.
void TestAssParser::initTestCase()
{
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
}

// dynamic_cast gives null both for a null pointer and for a parser of another class, so either
// mistake fails the check instead of crashing.
void TestAssParser::factoryMakesAssParser()
{
    const QSharedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(1));
    QVERIFY(dynamic_cast<AssParser*>(parser.data()));
    QCOMPARE(parser->format(), 1);
    // The upper-case extension checks that the file name is matched without regard to case, and
    // that .ssa leads to the same parser as format 1.
    const QSharedPointer<SubtitleParserBase> forFile(
        SubtitleParserBase::createForFile(QStringLiteral("/x/episode.SSA")));
    QVERIFY(dynamic_cast<AssParser*>(forFile.data()));
}

void TestAssParser::editorScriptReads()
{
    const ReadResult read = readScript(fixture("editor_layout.ass"));
    QVERIFY(read.issues.isEmpty());
    const SubCtx::SubtitleData& document = read.document;
    QCOMPARE(document.format, 1);
    QCOMPARE(document.subType, 1);
    // readScript put a path here before the parse; an empty one shows that the document was
    // replaced.
    QVERIFY(document.videoPath.isEmpty());
    QCOMPARE(document.scriptInfo, QVariantMap({{"Title", "Harbour, episode 3"},
                                               {"ScriptType", "v4.00+"},
                                               {"WrapStyle", "0"},
                                               {"ScaledBorderAndShadow", "yes"},
                                               {"YCbCr Matrix", "TV.709"},
                                               {"PlayResX", "1920"},
                                               {"PlayResY", "1080"}}));
    QCOMPARE(document.customInfo,
             QVariantMap({{"OriginalTextStyle", "Default"}, {"TranslationTextStyle", "Sign"}}));
    QCOMPARE(document.styles.size(), 2);
    // The writer's 23 V4+ columns and LineSpacing. A field that the script's Format line doesn't
    // name is filled in by the reader, so the count stays 24 for shorter Format lines too, as
    // styleFormatOfOtherFields shows.
    QCOMPARE(document.styles.at(0).size(), 24);
    QCOMPARE(document.styles.at(0).value("LineSpacing").toString(), QStringLiteral("0"));
    QCOMPARE(document.styles.at(0).value("Fontname").toString(), QStringLiteral("Noto Sans"));
    QCOMPARE(document.styles.at(0).value("Bold").toString(), QStringLiteral("-1"));
    QCOMPARE(document.styles.at(1).value("Spacing").toString(), QStringLiteral("1.5"));
    QCOMPARE(document.styles.at(1).value("PrimaryColour").toString(), QStringLiteral("&H0000FFFF"));

    // The markers stand for layer, vertical margin, actor and style, the fields in which the plain
    // lines of this script differ.
    const QString plain =
        QStringLiteral("Effect= Layer=%1 MarginL=0 MarginR=0 MarginV=%2 Name=%3 Style=%4");
    // Margins are kept as the text they were, so 0010 doesn't become 10. A lower-case \n stays in
    // the text, while a real line feed shows as "/". The line whose actor is "tag" holds that word
    // as its Name and carries the default tag as well.
    QCOMPARE(describe(document.primaryPart.dialogs),
             QStringList({"1500|3200|" + plain.arg("0", "0", "Mara", "Default")
                              + "|Hello, world, and good morning.||1|-",
                          "3200|6050|" + plain.arg("0", "0", "", "Default")
                              + "|First line/Second line||1|-",
                          "6050|8000|" + plain.arg("1", "120", "tag", "Sign")
                              + "|{\\an8\\pos(960,80)}HARBOUR MASTER'S OFFICE||1|tag",
                          "8000|10990|Effect=Scroll up;10;200; Layer=0 MarginL=0 MarginR=0 "
                          "MarginV=0 Name=Jon Style=Default|{\\i1}Wait,\\n wait{\\i0}/for me!||1|-",
                          "11000|13500|" + plain.arg("0", "0", "", "Default")
                              + "|{\\kf25}Row {\\kf30}row {\\kf40}row||1|-",
                          "62345|65500|Effect= Layer=0 MarginL=0010 MarginR=0020 MarginV=0030 "
                          "Name= Style=Default|Late, very late.||1|-"}));
}

// Comment lines, fonts and graphics go, keys are sorted, Comment events and actor names stay;
// what is written once reads and writes back to the same bytes.
void TestAssParser::editorScriptWritesAndSettles()
{
    const QString first = writeScript(readScript(fixture("editor_layout.ass")).document);
    // Compares the whole text, line ends included, so a change in key order, spacing or the
    // default columns fails here first.
    QCOMPARE(first, fixture("editor_layout_written.ass"));

    // The written text must read without issues and come out again as the same text. Comparing
    // texts rather than documents also catches values that differ only in how they are spelled.
    const ReadResult again = readScript(first);
    QVERIFY(again.issues.isEmpty());
    QCOMPARE(writeScript(again.document), first);
}

// The independent readers: ffmpeg's ASS demuxer must find every written event, and libass
// must render the script without a complaint.
void TestAssParser::ffmpegAcceptsWhatIsWritten()
{
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    // The test is skipped, not failed, on a machine without ffmpeg.
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed as the independent reader");
    const SubCtx::SubtitleData document = readScript(fixture("editor_layout.ass")).document;
    const QString script = writeScript(document);
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile out(folder.filePath(QStringLiteral("out.ass")));
    QVERIFY(out.open(QIODevice::WriteOnly));
    // The script text itself starts with its first section header, so the byte order mark has to
    // be added when the file is made.
    out.write(kUtf8Bom + script.toUtf8());
    // Closing flushes the buffered bytes. Without it ffmpeg could find an empty or cut file.
    out.close();

    const ToolRun convert = runTool(ffmpeg, {"-v", "error", "-i", "out.ass", "-y", "out.srt"},
                                    folder.path());
    QCOMPARE(convert.exitCode, 0);
    QFile converted(folder.filePath(QStringLiteral("out.srt")));
    QVERIFY(converted.open(QIODevice::ReadOnly));
    const QByteArray cues = converted.readAll();
    // An SRT cue has one line with an arrow, so the arrows count the events ffmpeg found. Comment
    // events aren't shown by a player and aren't among the dialogs, so neither side counts them.
    QCOMPARE(cues.count("-->"), document.primaryPart.dialogs.size());
    QVERIFY(cues.contains("Hello, world, and good morning."));

    // The black picture runs for 66 seconds because the last event ends at 65.5, so the filter
    // passes over the whole script. One small frame a second keeps that quick. The level must be
    // warning: at error level the filter's complaints would not be printed.
    const ToolRun render =
        runTool(ffmpeg,
                {"-v", "warning", "-f", "lavfi", "-i", "color=c=black:s=320x180:r=1:d=66", "-vf",
                 "ass=out.ass", "-f", "null", "-"},
                folder.path());
    QCOMPARE(render.exitCode, 0);
    // ffmpeg puts the name of the filter instance, which starts with Parsed_ass, before each
    // message from that filter, so the word appears only if the renderer had something to say.
    QVERIFY2(!render.errors.contains("Parsed_ass"), render.errors.constData());
}

// The rows fix how the reader treats damaged or unusual scripts. The columns are the issue kinds
// in order, the text of the first issue, the number of styles kept and the dialogs as describe
// shows them.
void TestAssParser::badInput_data()
{
    QTest::addColumn<QString>("script");
    QTest::addColumn<QList<int>>("kinds");
    QTest::addColumn<QString>("firstIssueLine");
    QTest::addColumn<int>("styles");
    QTest::addColumn<QStringList>("dialogs");

    // The fields of a line that has nothing but defaults, in key order. Rows whose event differs
    // in a field spell the list out.
    const QString fields = "Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 Name= Style=Default";
    // The marker takes the text. The text is the last of the ten fields, so commas in it need no
    // care.
    const QString event = "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,%1\n";

    // An empty script is a valid one: parse still returns true and reports nothing.
    QTest::newRow("empty text") << "" << QList<int>() << "" << 0 << QStringList();
    QTest::newRow("no section headers")
        << "Style: A,B\n" + event.arg("x") << QList<int>() << "" << 0 << QStringList();
    // Without a Format line the reader doesn't fall back on the standard order, so the event is
    // lost without an issue.
    QTest::newRow("events without a Format line")
        << "[Events]\n" + event.arg("x") << QList<int>() << "" << 0 << QStringList();
    // mid(9) drops the second section header, which leaves one section with an event on either
    // side of its Format line.
    QTest::newRow("events before the Format line are passed over")
        << "[Events]\n" + event.arg("before") + eventScript(event.arg("after")).mid(9)
        << QList<int>() << "" << 0 << QStringList({"1000|2000|" + fields + "|after||1|-"});
    // The line is split by the number of names: with nine names the first eight commas separate
    // fields, and the comma inside the last one is text.
    QTest::newRow("event Format of 9 names: the missing Name is the default")
        << "[Events]\nFormat: Layer, Start, End, Style, MarginL, MarginR, MarginV, Effect, Text\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,0,0,0,,nine, with a comma\n"
        << QList<int>() << "" << 0
        << QStringList({"1000|2000|Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 Name= "
                        "Style=Default|nine, with a comma||1|-"});
    // The value "more" belongs to the unknown name. It still uses up its place, otherwise it would
    // be read as the start of the text.
    QTest::newRow("event Format of 11 names: the unknown one is passed over")
        << "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
           "Extra, Text\n"
               "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,more,eleven, still text\n"
        << QList<int>() << "" << 0
        << QStringList({"1000|2000|Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 "
                        "Name= Style=Default|eleven, still text||1|-"});
    QTest::newRow("event Format of 5 names: the missing ones are the defaults")
        << "[Events]\nFormat: Start, End, Style, Name, Text\n"
           "Dialogue: 0:00:01.00,0:00:02.00,Sign,Mara,five, fields\n"
           "Dialogue: 0:00:03.00,0:00:04.00,Default,,second\n"
        << QList<int>() << "" << 0
        << QStringList({"1000|2000|Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 Name=Mara "
                        "Style=Sign|five, fields||1|-",
                        "3000|4000|Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 Name= "
                        "Style=Default|second||1|-"});
    // The 7 stands under the name Right, so it must not be taken for MarginR merely because it has
    // that position.
    QTest::newRow("event field renamed in place of MarginR: the default, not its value")
        << "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, Right, MarginV, Effect, "
           "Text\nDialogue: 0,0:00:01.00,0:00:02.00,Default,,0,7,0,,Hello\n"
        << QList<int>() << "" << 0 << QStringList({"1000|2000|" + fields + "|Hello||1|-"});
    // Only Text swallows the rest of a line. Here Style is last and gets "Default", not
    // "Default,,0,0,0,,Hello", and the event is kept with an empty text.
    QTest::newRow("a last field other than Text ends at its first comma")
        << "[Events]\nFormat: Layer, Start, End, Style\n" + event.arg("Hello")
        << QList<int>() << "" << 0 << QStringList({"1000|2000|" + fields + "|||1|-"});
    // Once Text has taken the rest, nothing is left for Style. The line gets the style Default,
    // and ",Sign" stays part of the text.
    QTest::newRow("Text takes the rest of the line wherever it stands")
        << "[Events]\nFormat: Layer, Start, End, Text, Style\n"
           "Dialogue: 1,0:00:01.00,0:00:02.00,Hi, there,Sign\n"
        << QList<int>() << "" << 0
        << QStringList({"1000|2000|Effect= Layer=1 MarginL=0 MarginR=0 MarginV=0 Name= "
                        "Style=Default|Hi, there,Sign||1|-"});
    QTest::newRow("event field names are matched without regard to case")
        << "[Events]\nFormat: layer, START, End, Style, Name, marginl, MarginR, MarginV, effect, "
           "text\nDialogue: 2,0:00:01.00,0:00:02.00,Default,,5,0,0,fx,Hi\n"
        << QList<int>() << "" << 0
        << QStringList({"1000|2000|Effect=fx Layer=2 MarginL=5 MarginR=0 MarginV=0 Name= "
                        "Style=Default|Hi||1|-"});
    // The blank before "Format" makes the line unknown, so the event under it has no Format line
    // and is passed over. A blank before "Dialogue", in the next row, does no harm.
    QTest::newRow("indented Format line is not one")
        << "[Events]\n " + eventScript(event.arg("x")).mid(9) << QList<int>() << ""
        << 0 << QStringList();
    QTest::newRow("indented Dialogue after the Format line")
        << eventScript("   " + event.arg("indented")) << QList<int>() << "" << 0
        << QStringList({"1000|2000|" + fields + "|indented||1|-"});
    // The short line is dropped with an issue of kind 1 and the next one is read as usual. The
    // issue holds the line as it stood, with its leading blank.
    QTest::newRow("Dialogue with too few fields")
        << eventScript(" Dialogue: 0,0:00:01.00,0:00:02.00,Default\n" + event.arg("kept"))
        << QList<int>({1}) << " Dialogue: 0,0:00:01.00,0:00:02.00,Default" << 0
        << QStringList({"1000|2000|" + fields + "|kept||1|-"});
    // Each bad value gives its own issue: "top" for the layer and "x" for MarginR. 1e1 is a valid
    // real number and so passes as a margin. All three are kept as they were written.
    QTest::newRow("non-numeric layer and margin are kept")
        << eventScript("Dialogue: top,0:00:01.00,0:00:02.00,Default,,1e1,x,0,,kept\n")
        << QList<int>({2, 2}) << "Dialogue: top,0:00:01.00,0:00:02.00,Default,,1e1,x,0,,kept"
        << 0
        << QStringList({"1000|2000|Effect= Layer=top MarginL=1e1 MarginR=x MarginV=0 Name= "
                        "Style=Default|kept||1|-"});
    // If the second Format line took effect, the last event would have only a Text field and its
    // text would be the whole line.
    QTest::newRow("other event kinds and a second Format line are passed over")
        << eventScript("Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,note\n"
                       "Picture: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,a.png\n"
                       "Format: Text\n"
                       + event.arg("x"))
        << QList<int>() << "" << 0 << QStringList({"1000|2000|" + fields + "|x||1|-"});
    QTest::newRow("an events section twice adds its lines")
        << eventScript(event.arg("one")) + eventScript(event.arg("two")) << QList<int>() << ""
        << 0
        << QStringList({"1000|2000|" + fields + "|one||1|-", "1000|2000|" + fields + "|two||1|-"});
    QTest::newRow("unbalanced braces stay in the text")
        << eventScript(event.arg("{\\b1 open, {\\i1}x} close}{")) << QList<int>() << "" << 0
        << QStringList({"1000|2000|" + fields + "|{\\b1 open, {\\i1}x} close}{||1|-"});
    // Unlike event text, the last style field doesn't swallow extra commas, so a line with too
    // many values is as wrong as one with too few. Only C has three and is kept.
    QTest::newRow("style lines of the wrong length")
        << "[V4+ Styles]\nFormat: Name, Fontname, Bold\nStyle: A,Arial\nStyle: B,Arial,0,1\n"
           "Style: C,Arial,0\n"
        << QList<int>({1, 1}) << "Style: A,Arial" << 1 << QStringList();
    // Each value gives an issue of kind 2: Bold needs a number, and Alignment a whole one, so 2.5
    // fails.
    QTest::newRow("style with a Bold that is not a number is kept")
        << "[V4+ Styles]\nFormat: Name, Bold, Alignment\nStyle: A,yes,2.5\n" << QList<int>({2, 2})
        << "Style: A,yes,2.5" << 1 << QStringList();
    // The section name is in lower case and is still recognised. Only B follows the Format line,
    // so one style is counted.
    QTest::newRow("style lines before the Format line are passed over")
        << "[v4+ styles]\nStyle: A,0\nFormat: Name, Bold\nStyle: B,0\n" << QList<int>() << "" << 1
        << QStringList();
    // An empty Format line counts as one name without letters. "A" has one value and fits; "B,C"
    // has two and is reported.
    QTest::newRow("empty style Format takes one-field styles")
        << "[V4+ Styles]\nFormat:\nStyle: A\nStyle: B,C\n" << QList<int>({1}) << "Style: B,C" << 1
        << QStringList();
    QTest::newRow("info lines without a colon and comments are dropped")
        << "[Script Info]\n; Title: no\nno colon here\n[Events]\n" << QList<int>() << "" << 0
        << QStringList();
}

void TestAssParser::badInput()
{
    QFETCH(QString, script);
    QFETCH(QList<int>, kinds);
    QFETCH(QString, firstIssueLine);
    QFETCH(int, styles);
    QFETCH(QStringList, dialogs);

    AssParser parser;
    parser.setTranslationProperty(kNoTranslation);
    SubCtx::SubtitleData document;
    // Damaged input doesn't make the read fail: in each row parse returns true, and the problems
    // are found in parseIssues only.
    QVERIFY(parser.parse(script, document));
    const QList<ParseIssue> issues = parser.parseIssues();
    QCOMPARE(issueKinds(issues), kinds);
    if (!issues.isEmpty())
        QCOMPARE(issues.first().text, firstIssueLine);
    // The kind and the line are all that the reader reports here; code and detail stay at their
    // empty values.
    for (const ParseIssue& issue : issues) {
        QCOMPARE(issue.code, 0);
        QVERIFY(issue.detail.isEmpty());
    }
    QCOMPARE(document.styles.size(), styles);
    QCOMPARE(describe(document.primaryPart.dialogs), dialogs);
    // Holds for the whole table because no row has a proper "key: value" line in its info section.
    QVERIFY(document.scriptInfo.isEmpty());

    // A second read starts afresh.
    QVERIFY(parser.parse(QString(), document));
    QVERIFY(parser.parseIssues().isEmpty());
    QVERIFY(document.primaryPart.dialogs.isEmpty());
}

// Guards against a length limit, or against override blocks and commas being cut up in a very long
// text.
void TestAssParser::veryLongLineIsKeptWhole()
{
    QString text;
    // arg replaces each of the three equal markers, so i = 7 gives "{\kf7\t(0,7,\fscx120)}w7, ".
    // The pieces are full of commas, which must not be taken for field separators.
    for (int i = 0; i < 20000; ++i)
        text += QStringLiteral("{\\kf%1\\t(0,%1,\\fscx120)}w%1, ").arg(i);
    // A brace that is never closed must not make the reader search on or drop the end of the text.
    text += QStringLiteral("{unclosed");
    const ReadResult read = readScript(eventScript(
        QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,") + text + "\n"));
    QVERIFY(read.issues.isEmpty());
    QCOMPARE(read.document.primaryPart.dialogs.size(), 1);
    QCOMPARE(read.document.primaryPart.dialogs.first().ext.original, text);
    QCOMPARE(eventLines(writeScript(read.document)),
             QStringList("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,," + text));
}

void TestAssParser::readTime_data()
{
    QTest::addColumn<QString>("time");
    QTest::addColumn<int>("ms");

    // The fraction is read by its number of digits: .5 and .50 are both 500 ms, .05 is 50 and .123
    // is 123.
    QTest::newRow("one fraction digit") << "0:00:01.5" << 1500;
    QTest::newRow("centiseconds") << "0:00:01.50" << 1500;
    QTest::newRow("leading zero fraction") << "0:00:01.05" << 1050;
    QTest::newRow("milliseconds") << "0:00:01.123" << 1123;
    // 12 hours are 43200000 ms, 34 minutes 2040000, 56 seconds 56000 and .78 is 780, together
    // 45296780.
    QTest::newRow("all fields") << "12:34:56.78" << 45296780;
    QTest::newRow("single-digit fields") << "1:2:3.4" << 3723400;
    QTest::newRow("last of the day") << "23:59:59.99" << 86399990;
    QTest::newRow("24 hours or more") << "25:00:00.00" << 90000000;
    QTest::newRow("three-digit hours") << "100:00:00.00" << 360000000;
    // 9999 hours would be 35996400000 ms, far more than an int can hold, so the time becomes 0
    // instead of wrapping round. 100 hours, at 360000000 ms, still fit.
    QTest::newRow("hours past what a time holds") << "9999:00:00.00" << 0;
    QTest::newRow("minutes past 59") << "0:60:00.00" << 0;
    // The comma also splits the event: Start gets "0:00:01" and End gets "50". Neither has the
    // shape of a time, so both are 0.
    QTest::newRow("comma separator") << "0:00:01,50" << 0;
    QTest::newRow("no fraction") << "0:00:01" << 0;
    QTest::newRow("four fraction digits") << "0:00:01.1234" << 0;
    QTest::newRow("negative") << "-0:00:01.00" << 0;
    QTest::newRow("empty") << "" << 0;
}

// The same text is used for Start and End, so both fields are checked. A time that can't be read
// doesn't cost the line: the event is kept, with 0 in its place.
void TestAssParser::readTime()
{
    QFETCH(QString, time);
    QFETCH(int, ms);
    const ReadResult read = readScript(
        eventScript(QStringLiteral("Dialogue: 0,%1,%1,Default,,0,0,0,,x\n").arg(time)));
    QCOMPARE(read.document.primaryPart.dialogs.size(), 1);
    QCOMPARE(read.document.primaryPart.dialogs.first().start, ms);
    QCOMPARE(read.document.primaryPart.dialogs.first().end, ms);
}

void TestAssParser::writeTime_data()
{
    QTest::addColumn<int>("ms");
    QTest::addColumn<QString>("text");

    // Milliseconds are divided down to centiseconds and the rest is dropped. Rounding would turn
    // 999 into a full second and 59999 into a full minute.
    QTest::newRow("cut, not rounded") << 1234 << "0:00:01.23";
    QTest::newRow("below a second") << 999 << "0:00:00.99";
    QTest::newRow("a minute less 1 ms") << 59999 << "0:00:59.99";
    // 36000000 is ten hours, and 61010 is one minute, one second and 10 ms. Hours are written
    // without a leading zero, the other parts with one.
    QTest::newRow("hours unpadded") << 36000000 + 61010 << "10:01:01.01";
    QTest::newRow("last of the day") << 86399999 << "23:59:59.99";
    // Hours go on counting past the end of a day and don't wrap to 0.
    QTest::newRow("a whole day") << 86400000 << "24:00:00.00";
    QTest::newRow("broadcast start") << 36000000 << "10:00:00.00";
    QTest::newRow("joined programmes") << 100 * 3600000 + 5 << "100:00:00.00";
    // The format has no sign, so a time before 0 is written as 0.
    QTest::newRow("negative") << -1 << "0:00:00.00";
}

void TestAssParser::writeTime()
{
    QFETCH(int, ms);
    QFETCH(QString, text);
    SubCtx::SubtitleData document;
    // Start and end are equal, so the line has no length. It is still written, as writeScript
    // doesn't ask for invalid lines to be skipped.
    document.primaryPart.dialogs = {cue(ms, ms, "x")};
    QCOMPARE(eventLines(writeScript(document)),
             QStringList(QStringLiteral("Dialogue: 0,%1,%1,Default,,0,0,0,,x").arg(text)));
}

// A field no renderer knows is passed over, as renderers pass it; the standard ten are written.
void TestAssParser::otherEventFieldNames()
{
    // Actor isn't one of the known names, so "Mara" is lost: the Name field is empty after the
    // read and the written event has no actor.
    const ReadResult read = readScript(
        "[Events]\nFormat: Layer, Start, End, Style, Actor, MarginL, MarginR, MarginV, Effect, "
        "Text\nDialogue: 0,0:00:01.00,0:00:02.00,Default,Mara,0,0,0,,Hi\n");
    QCOMPARE(describe(read.document.primaryPart.dialogs),
             QStringList("1000|2000|Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 Name= "
                         "Style=Default|Hi||1|-"));
    QCOMPARE(eventLines(writeScript(read.document)),
             QStringList("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hi"));
}

// What the style Format line leaves out is read as the writer writes it, and a field no renderer
// knows is passed over.
void TestAssParser::styleFormatOfOtherFields()
{
    // "fontname" is matched in spite of its case and is stored under the standard spelling, while
    // the colour under the unknown name Colour goes nowhere.
    const ReadResult read =
        readScript("[V4+ Styles]\nFormat: Name, fontname, Fontsize, Colour\n"
                   "Style: Default,Arial,40,&H00FFFFFF\n");
    QVERIFY(read.issues.isEmpty());
    QCOMPARE(read.document.styles.size(), 1);
    // Three values come from the script and the rest are defaults. The first three colours default
    // to empty text and not to a colour; only BackColour has a value of its own.
    const SubCtx::SubtitleStyle expected = {
        {"Name", "Default"},  {"Fontname", "Arial"},     {"Fontsize", "40"},
        {"PrimaryColour", ""}, {"SecondaryColour", ""},  {"OutlineColour", ""},
        {"BackColour", "&H00000000"}, {"Bold", "0"},     {"Italic", "0"},
        {"Underline", "0"},   {"StrikeOut", "0"},        {"ScaleX", "100"},
        {"ScaleY", "100"},    {"Spacing", "0"},          {"Angle", "0"},
        {"BorderStyle", "1"}, {"Outline", "1"},          {"Shadow", "1"},
        {"Alignment", "2"},   {"MarginL", "0"},          {"MarginR", "0"},
        {"MarginV", "0"},     {"Encoding", "1"},         {"LineSpacing", "0"}};
    QCOMPARE(read.document.styles.first(), expected);
}

void TestAssParser::writtenScriptReadsBackTheSame_data()
{
    QTest::addColumn<QString>("script");
    // The 7 stands where MarginR would be. If the reader took it by position, or the writer by
    // name, the two reads would differ.
    const QString event = "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,7,0,,Hello\n";
    QTest::newRow("event field renamed")
        << "[Events]\nFormat: Layer, Start, End, Style, Name, MarginL, Right, MarginV, Effect, "
           "Text\n" + event;
    QTest::newRow("event fields left out")
        << "[Events]\nFormat: Start, End, Text\nDialogue: 0:00:01.00,0:00:02.00,Hi, there\n";
    QTest::newRow("last field other than Text") << "[Events]\nFormat: Layer, Start, End, Style\n"
                                                   "Dialogue: 0,0:00:01.00,0:00:02.00,A,,0,0,x\n";
    QTest::newRow("Text before other fields")
        << "[Events]\nFormat: Start, End, Text, MarginL\nDialogue: 0:00:01.00,0:00:02.00,a,b,c\n";
    QTest::newRow("style Format of fewer and other fields")
        << "[V4+ Styles]\nFormat: Name, Fontname, Fontsize, Colour\n"
           "Style: Default,Arial,40,&H00FFFFFF\n";
    // Two sections with different Format lines put a style with LineSpacing 4 beside one without
    // the field. Writing adds the column for both, so B comes back with 0, the same value its
    // first read gave it.
    QTest::newRow("one style with a LineSpacing, one without")
        << "[V4+ Styles]\nFormat: Name, LineSpacing\nStyle: A,4\n"
           "[V4+ Styles]\nFormat: Name\nStyle: B\n";
}

// Read, written and read again, a script gives what its first read gave.
void TestAssParser::writtenScriptReadsBackTheSame()
{
    QFETCH(QString, script);
    const ReadResult first = readScript(script);
    // Empty lines must be kept here. The row whose last field is Style has an event without text,
    // which the writer would otherwise leave out, and the second read would then have one line
    // less.
    const ReadResult second =
        readScript(writeScript(first.document, false, false, false, false, true));
    QCOMPARE(second.document.styles, first.document.styles);
    QCOMPARE(describe(second.document.primaryPart.dialogs),
             describe(first.document.primaryPart.dialogs));
}

void TestAssParser::ssaScriptIsWrittenAsV4Plus()
{
    // A complete SSA script: the V4 section name, TertiaryColour and AlphaLevel in the styles, and
    // Marked in place of Layer in the events.
    const QString ssa = QStringLiteral(
        "[Script Info]\nTitle: Old\nScriptType: v4.00\n\n[V4 Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
        "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
        "MarginV, AlphaLevel, Encoding\n"
        "Style: Default,Arial,20,16777215,65535,65535,-2147483640,-1,0,1,1,2,2,10,10,10,0,0\n\n"
        "[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
        "Text\nDialogue: Marked=0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Old style\n");
    const ReadResult read = readScript(ssa);
    QVERIFY(read.issues.isEmpty());
    QCOMPARE(read.document.styles.size(), 1);
    // The reader keeps the SSA fields as they are. The change to V4+ happens when the document is
    // written.
    QCOMPARE(read.document.styles.first().value("TertiaryColour").toString(),
             QStringLiteral("65535"));
    QCOMPARE(read.document.styles.first().value("AlphaLevel").toString(), QStringLiteral("0"));

    const QString written = writeScript(read.document);
    // OutlineColour is made from BackColour and AlphaLevel, not from TertiaryColour. -2147483640
    // is 80000008 in hexadecimal; the alpha level 0 replaces its top byte, which gives &H00000008.
    // BackColour itself is written unchanged. "Marked=0" becomes layer 0, and the four-digit
    // margins stay as they were.
    QCOMPARE(written,
             QStringLiteral(
                 "[Script Info]\r\nScriptType: v4.00+\r\nTitle: Old\r\n\r\n[V4+ Styles]\r\n"
                 "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
                 "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, "
                 "Spacing, Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
                 "MarginV, Encoding\r\n"
                 "Style: Default,Arial,20,16777215,65535,&H00000008,-2147483640,-1,0,0,0,100,100,"
                 "0,0,1,1,2,2,10,10,10,0\r\n\r\n")
                 + kEventsHead
                 + "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0000,0000,0000,,Old style\r\n");
    QCOMPARE(writeScript(readScript(written).document), written);
}

// libass (through ffmpeg) draws the SSA script and the V4+ script written from it alike:
// outline and shadow colours, the alpha level and the SSA alignment numbers all carry over.
void TestAssParser::ssaStylesRenderAsRead()
{
    const QString ffmpeg = Common::toolPath(QStringLiteral("ffmpeg"));
    if (ffmpeg.isEmpty())
        QSKIP("ffmpeg is needed as the renderer");
    // Alignment is numbered differently in the two formats: SSA adds 4 for the top and 8 for the
    // middle, so 5 is top left and 10 the centre, where V4+ has 7 and 5 as on a number pad. 3 is
    // bottom right in both. The styles also mix decimal, hexadecimal and negative colours with
    // alpha levels of 0, 128 and 64.
    const QString ssa = QStringLiteral(
        "[Script Info]\nScriptType: v4.00\nPlayResX: 320\nPlayResY: 180\n\n[V4 Styles]\n"
        "Format: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, "
        "BackColour, Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, "
        "MarginV, AlphaLevel, Encoding\n"
        "Style: TopLeft,DejaVu Sans,30,16777215,65535,255,16711680,0,0,1,3,2,5,10,10,10,0,0\n"
        "Style: Middle,DejaVu Sans,30,&H0000FFFF,&H00FF00FF,&H000000FF,&H00FF0000,-1,0,1,2,3,"
        "10,10,10,10,128,0\n"
        "Style: Right,DejaVu Sans,30,65280,65535,65535,-2147483640,0,-1,1,1,2,3,10,10,10,64,0\n\n"
        "[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, MarginR, MarginV, Effect, "
        "Text\n"
        "Dialogue: Marked=0,0:00:00.00,0:00:01.00,TopLeft,,0000,0000,0000,,Top left\n"
        "Dialogue: Marked=0,0:00:01.00,0:00:02.00,Middle,,0000,0000,0000,,Middle\n"
        "Dialogue: Marked=0,0:00:02.00,0:00:03.00,Right,,0000,0000,0000,,Bottom right\n");
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    // Gives one checksum line per frame, or an empty array if the file, the start or the run
    // fails. Three seconds at two frames a second make six frames, two for each of the one-second
    // events.
    const auto render = [&](const QString& name, const QString& script) {
        QFile file(folder.filePath(name));
        if (!file.open(QIODevice::WriteOnly))
            return QByteArray();
        file.write(script.toUtf8());
        file.close();
        QProcess process;
        process.setWorkingDirectory(folder.path());
        // framemd5 hashes the decoded pictures, so equal output means equal pixels, not merely
        // that both scripts could be drawn.
        process.start(ffmpeg, {"-v", "error", "-f", "lavfi", "-i", "color=c=gray:s=320x180:d=3:r=2",
                               "-vf", "subtitles=" + name, "-f", "framemd5", "-"});
        if (!process.waitForFinished(60000) || process.exitCode() != 0)
            return QByteArray();
        return process.readAllStandardOutput();
    };
    const QByteArray original = render(QStringLiteral("original.ssa"), ssa);
    // Must come before the comparison: two failed renders would both be empty and would count as
    // equal.
    QVERIFY(!original.isEmpty());
    QCOMPARE(render(QStringLiteral("written.ass"), writeScript(readScript(ssa).document)),
             original);
}

void TestAssParser::ssaScriptSettlesAfterOneWrite_data()
{
    // Each row is one SSA style with its own Format line; outline is the OutlineColour expected
    // after the first write has been read back.
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("style");
    QTest::addColumn<QString>("outline");
    const QString ssaFormat = QStringLiteral(
        "Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, BackColour, "
        "Bold, Italic, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
        "AlphaLevel, Encoding");
    // 16711680 is 00FF0000 in hexadecimal. Its top byte already equals the alpha level 0, so the
    // colour keeps its decimal spelling.
    QTest::newRow("decimal colours") << ssaFormat
                                     << "A,Arial,20,16777215,65535,255,16711680,-1,0,1,2,2,2,"
                                        "10,10,10,0,0"
                                     << "16711680";
    // Level 128 is 80 in hexadecimal and takes the place of the top byte, so &H00FF0000 becomes
    // &H80FF0000.
    QTest::newRow("alpha level and hex colours")
        << ssaFormat << "A,Arial,20,&H00FFFFFF,&H0000FFFF,&H000000FF,&H00FF0000,0,0,1,2,2,10,"
                        "10,10,10,128,0"
        << "&H80FF0000";
    // 300 doesn't fit into a byte and is limited to 255, which gives FF. The lower three bytes of
    // -2147483640 are 000008.
    QTest::newRow("negative colours, alpha level beyond a byte")
        << ssaFormat << "A,Arial,20,-2147483640,-1,65535,-2147483640,0,-1,1,1,2,6,10,10,10,"
                        "300,0"
        << "&HFF000008";
    // An alpha level that can't be read leaves the back colour as it is.
    QTest::newRow("alpha level not a number")
        << ssaFormat << "A,Arial,20,255,255,255,255,0,0,1,1,2,9,0,0,0,x,0"
        << "255";
    // With no back colour to take, the outline stays empty; neither the tertiary colour nor the
    // alpha level fills in for it.
    QTest::newRow("no back colour")
        << "Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, TertiaryColour, Outline, "
           "Alignment, AlphaLevel"
        << "A,Arial,20,255,255,65280,2,11,64"
        << "";
    // An outline colour the script gives itself wins over the one that would be made from
    // BackColour.
    QTest::newRow("outline colour beside the tertiary colour")
        << "Name, PrimaryColour, TertiaryColour, OutlineColour, BackColour, AlphaLevel"
        << "A,255,65280,&H00112233,&H00445566,0"
        << "&H00112233";
    QTest::newRow("only an alpha level") << "Name, Fontsize, AlphaLevel"
                                         << "A,20,10"
                                         << "";
}

// The first write turns SSA styles into V4+ ones; reading and writing that script changes
// nothing more.
void TestAssParser::ssaScriptSettlesAfterOneWrite()
{
    QFETCH(QString, format);
    QFETCH(QString, style);
    QFETCH(QString, outline);
    const QString ssa = "[Script Info]\nScriptType: v4.00\n\n[V4 Styles]\nFormat: " + format
                        + "\nStyle: " + style
                        + "\n\n[Events]\nFormat: Marked, Start, End, Style, Name, MarginL, "
                          "MarginR, MarginV, Effect, Text\n"
                          "Dialogue: Marked=0,0:00:01.00,0:00:02.00,A,,0000,0000,0000,,Text\n";
    const QString once = writeScript(readScript(ssa).document);
    const ReadResult second = readScript(once);
    // The style fields the writer adds or converts must themselves pass the reader's checks.
    QVERIFY(second.issues.isEmpty());
    QCOMPARE(second.document.styles.size(), 1);
    QCOMPARE(second.document.styles.first().value("OutlineColour").toString(), outline);
    // If these two fields came through the first write, the second would convert an already
    // converted style again.
    QVERIFY(!second.document.styles.first().contains("TertiaryColour"));
    QVERIFY(!second.document.styles.first().contains("AlphaLevel"));
    const QString twice = writeScript(second.document);
    QCOMPARE(twice, once);
    QCOMPARE(readScript(twice).document.styles, second.document.styles);
}

void TestAssParser::styleSection_data()
{
    QTest::addColumn<QList<SubCtx::SubtitleStyle>>("styles");
    QTest::addColumn<QString>("formatTail");
    QTest::addColumn<QStringList>("styleLines");

    // What follows the name when a style holds nothing else: five empty values, from Fontname to
    // OutlineColour, then the defaults from BackColour to Encoding.
    const QString defaults = ",,,,,,&H00000000,0,0,0,0,100,100,0,0,1,1,1,2,0,0,0,1";
    QTest::newRow("missing fields take the defaults")
        << QList<SubCtx::SubtitleStyle>({style("A")}) << "Encoding"
        << QStringList({"Style: A" + defaults});
    // Numbers held as int or double are written as their plain text, 22 and 97.5, beside values
    // held as strings. A LineSpacing of 0 doesn't bring in its column.
    QTest::newRow("values are written as held")
        << QList<SubCtx::SubtitleStyle>({style("A", {{"Fontsize", 22}, {"Bold", "-1"},
                                                     {"PrimaryColour", "&H00FFFFFF"},
                                                     {"ScaleX", 97.5}, {"LineSpacing", "0"}})})
        << "Encoding"
        << QStringList(
               {"Style: A,,22,&H00FFFFFF,,,&H00000000,-1,0,0,0,97.5,100,0,0,1,1,1,2,0,0,0,1"});
    // The Format line is shared by the whole section, so one style with 4 forces the column on all
    // of them: B, which has no value, and C, which has 0, are both written with 0.
    QTest::newRow("one LineSpacing other than 0 adds the field")
        << QList<SubCtx::SubtitleStyle>({style("A", {{"LineSpacing", "4"}}), style("B"),
                                         style("C", {{"LineSpacing", "0"}})})
        << "Encoding, LineSpacing"
        << QStringList({"Style: A" + defaults + ",4", "Style: B" + defaults + ",0",
                        "Style: C" + defaults + ",0"});
}

void TestAssParser::styleSection()
{
    QFETCH(QList<SubCtx::SubtitleStyle>, styles);
    QFETCH(QString, formatTail);
    QFETCH(QStringList, styleLines);

    SubCtx::SubtitleData document;
    document.styles = styles;
    const QStringList written = writeScript(document).split(QStringLiteral("\r\n"));
    const int head = written.indexOf(QStringLiteral("[V4+ Styles]"));
    // indexOf gives -1 if the section is missing, and 0 can't be right either, because the info
    // section comes first. The two lines after the header are then the Format line and the first
    // style.
    QVERIFY(head > 0);
    QVERIFY(written.at(head + 1).startsWith(QLatin1String("Format: Name, Fontname, ")));
    QVERIFY(written.at(head + 1).endsWith(QLatin1String(", MarginV, ") + formatTail));
    QCOMPARE(written.mid(head + 2, styleLines.size()), styleLines);
    // This fits the 17 columns that have a default other than empty text, BackColour to Encoding,
    // together with LineSpacing.
    QCOMPARE(AssParser::defaultStyleValues().size(), 18);
}

void TestAssParser::emptyDocuments()
{
    SubCtx::SubtitleData document;
    QCOMPARE(writeScript(document), kEmptyHeader);

    document.customInfo.insert(QStringLiteral("OriginalTextStyle"), QStringLiteral("Orig"));
    document.styles = {style("Orig")};
    // The ruby styles are put in against their key order. They must be written sorted by key, Orig
    // before Orig_vert, and ahead of the vertical ones.
    document.rubyStyles.insert(QStringLiteral("Orig_vert"), style("Orig_vert_ruby"));
    document.rubyStyles.insert(QStringLiteral("Orig"), style("Orig_ruby"));
    document.verticalStyles.insert(QStringLiteral("Orig"), style("Orig_vertical"));
    const QString styleTail = ",,,,,,&H00000000,0,0,0,0,100,100,0,0,1,1,1,2,0,0,0,1\r\n";
    const QString header = QStringLiteral(
        "[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Custom Info]\r\nOriginalTextStyle: Orig\r\n"
        "\r\n[V4+ Styles]\r\nFormat: Name, Fontname, Fontsize, PrimaryColour, SecondaryColour, "
        "OutlineColour, BackColour, Bold, Italic, Underline, StrikeOut, ScaleX, ScaleY, Spacing, "
        "Angle, BorderStyle, Outline, Shadow, Alignment, MarginL, MarginR, MarginV, "
        "Encoding\r\nStyle: Orig") + styleTail;
    // writeHeader stops after the document's own styles; headerText adds the ruby and vertical
    // ones, and that longer form is what a saved script starts with.
    QCOMPARE(AssParser::writeHeader(document), header);
    const QString withDerived = header + "Style: Orig_ruby" + styleTail + "Style: Orig_vert_ruby"
                                + styleTail + "Style: Orig_vertical" + styleTail;
    QCOMPARE(AssParser::headerText(document), withDerived);
    // Styles but no lines: the styles and one empty line, no events section.
    QCOMPARE(writeScript(document), withDerived + "\r\n");

    // Without styles the derived ones are not written either.
    document.styles.clear();
    document.primaryPart.dialogs = {cue(0, 1000, "x")};
    QCOMPARE(writeScript(document),
             QStringLiteral("[Script Info]\r\nScriptType: v4.00+\r\n\r\n[Custom Info]\r\n"
                            "OriginalTextStyle: Orig\r\n\r\n")
                 + kEventsHead + "Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,x\r\n");
}

// The actor a line holds is written back; the tag mark fills the field only where there is none.
void TestAssParser::actorNamesAndTagMark()
{
    ReadResult read = readScript(eventScript(
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,tag,0,0,0,,marked\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Tag,0,0,0,,not marked\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,nobody\n"));
    QList<SubCtx::SubtitleDialog>& dialogs = read.document.primaryPart.dialogs;
    // The pattern is greedy and cuts from the first bar to the last, which leaves only the start
    // time and the tag word. "Tag" with a capital is an ordinary actor name and not the mark.
    QCOMPARE(describe(dialogs).replaceInStrings(QRegularExpression("\\|.*\\|"), "|"),
             QStringList({"1000|tag", "1000|-", "1000|-"}));
    QCOMPARE(eventLines(writeScript(read.document)),
             QStringList({"Dialogue: 0,0:00:01.00,0:00:02.00,Default,tag,0,0,0,,marked",
                          "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Tag,0,0,0,,not marked",
                          "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,nobody"}));
    // The first line still holds "tag" in its Name field. Without the tag itself that word is no
    // actor, so the field is written empty.
    dialogs[0].tags.clear();
    dialogs[1].tags = {{QStringLiteral("group"), QStringLiteral("other")}};
    dialogs[2].tags = {{QStringLiteral("group"), QStringLiteral("other")}};
    // A comma in the actor would shift the fields after it, and a line feed would end the event,
    // so each becomes a blank. The comma was followed by a blank already, hence the two blanks in
    // "Jon  Mara".
    dialogs[2].assFields.insert(QStringLiteral("Name"), QStringLiteral("Jon, Mara\nand me"));
    QCOMPARE(eventLines(writeScript(read.document)),
             QStringList({"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,marked",
                          "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Tag,0,0,0,,not marked",
                          "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Jon  Mara and me,0,0,0,,"
                          "nobody"}));
}

// A typesetter's Comment events come back as Comment events, each where it stood.
void TestAssParser::commentEventsKeepTheirPlaces()
{
    // Comments stand before the first line, twice between the lines and after the last one. One of
    // them has no text, and must not be dropped as an empty dialogue line would be.
    const QString events = QStringLiteral(
        "Comment: 0,0:00:00.00,0:00:05.00,Default,Mara,0,0,0,,first note\r\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Jon,0,0,0,,one\r\n"
        "Comment: 1,0:00:01.00,0:00:02.00,Sign,,0,0,0,karaoke,{\\k20}two, three\r\n"
        "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\r\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,two\r\n"
        "Comment: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,last\r\n");
    // The input is put together from the writer's own head and CRLF lines, so the written script
    // can be compared with it directly.
    ReadResult read = readScript(kEmptyHeader + kEventsHead + events);
    QCOMPARE(read.document.primaryPart.dialogs.size(), 2);
    QCOMPARE(read.document.assComments.size(), 4);
    // before is the number of dialogue lines ahead of the comment; the second comment follows
    // "one", so it is 1.
    QCOMPARE(read.document.assComments.at(1).before, 1);
    const QString written = writeScript(read.document);
    QCOMPARE(written, kEmptyHeader + kEventsHead + events);
    QCOMPARE(writeScript(readScript(written).document), written);

    SubCtx::SubtitleData onlyComments;
    // The text held is what follows "Comment: ", fields included. Comments alone are enough for an
    // events section, though the document has no lines.
    onlyComments.assComments = {{0, QStringLiteral("0,0:00:00.00,0:00:01.00,Default,,0,0,0,,x")}};
    QCOMPARE(writeScript(onlyComments),
             kEmptyHeader + kEventsHead
                 + QStringLiteral("Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,x\r\n"));
}

// The script written a piece of lines at a time, each piece a document of its own.
QString writeInPieces(const SubCtx::SubtitleData& document, int linesPerPiece)
{
    // One parser writes the head and all the pieces. linesPerPiece must be at least 1, as a piece
    // without lines would never bring the loop to its end.
    AssParser parser;
    const QList<SubCtx::SubtitleDialog>& lines = document.primaryPart.dialogs;
    QString out = QStringLiteral("stale");
    // writeScriptHead returns false when the head is already the whole script, with no events to
    // follow, so nothing may be appended.
    if (!parser.writeScriptHead(document, lines.size(), out))
        return out;
    // The copy keeps the styles, languages and comments of the whole document; only its lines are
    // exchanged. Comment positions therefore still count from the first line of the document, not
    // of the piece.
    SubCtx::SubtitleData piece = document;
    int written = 0;
    // The body has to run once even without lines, because a document with only comments still
    // needs a call that writes them.
    do {
        piece.primaryPart.dialogs = lines.mid(written, linesPerPiece);
        // The piece alone can't tell where it stands, so the number of lines before it and the
        // total are passed along with it.
        parser.appendEvents(piece, written, lines.size(), out, false, false, false, false);
        // mid gives fewer lines at the end, so the real size is added: five lines in pieces of
        // three make 3 and 2.
        written += piece.primaryPart.dialogs.size();
    } while (written < lines.size());
    return out;
}

void TestAssParser::writtenInPiecesAsWhole_data()
{
    QTest::addColumn<QString>("events");
    QTest::addColumn<int>("linesPerPiece");
    QTest::addColumn<int>("subType");
    QTest::addColumn<bool>("bilingual");

    // Five dialogue lines with comments at positions 0, 2, 2, 4 and 5. The fourth line has no text
    // and is left out when written, so positions must be counted in lines of the document and not
    // in lines already written.
    const QString commented = QStringLiteral(
        "Comment: 0,0:00:00.00,0:00:05.00,Default,Mara,0,0,0,,first note\n"
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,Jon,0,0,0,,{\\i1}one\n"
        "Dialogue: 1,0:00:02.00,0:00:03.00,Sign,,10,0,0,,two\\Nlines\n"
        "Comment: 1,0:00:01.00,0:00:02.00,Sign,,0,0,0,karaoke,{\\k20}two, three\n"
        "Comment: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,\n"
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,three\n"
        "Dialogue: 0,0:00:04.00,0:00:05.00,Default,,0,0,0,,\n"
        "Comment: 0,0:00:04.50,0:00:05.00,Default,,0,0,0,,before five\n"
        "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,five\n"
        "Comment: 0,0:00:09.00,0:00:10.00,Default,,0,0,0,,last\n");
    QTest::newRow("no line") << QString() << 2 << 2 << false;
    QTest::newRow("comments only")
        << QStringLiteral("Comment: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,x\n") << 2 << 2
        << false;
    QTest::newRow("one piece") << commented << 10 << 2 << false;
    // Pieces of two lines meet at positions 2 and 4, exactly where comments stand. Each comment
    // must be written by one of the two neighbours, not by both or neither.
    QTest::newRow("pieces meeting at comments") << commented << 2 << 2 << false;
    QTest::newRow("a line a piece") << commented << 1 << 2 << false;
    QTest::newRow("last piece short") << commented << 3 << 2 << false;
    // subType 0 makes the writer turn SRT tags into override tags, which has to happen in each
    // piece.
    QTest::newRow("srt tags")
        << QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,<i>one</i>\n"
                          "Dialogue: 0,0:00:02.00,0:00:03.00,Default,,0,0,0,,<b>two</b>\n")
        << 1 << 0 << false;
    // The order of the two languages changes from line to line, so a piece must keep the order of
    // its own lines.
    QTest::newRow("both texts")
        << QStringLiteral("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好\\NHello\n"
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Night\\N晚安\n"
                          "Dialogue: 0,0:00:05.00,0:00:06.00,Default,,0,0,0,,再见\\NBye\n")
        << 2 << 2 << true;
}

// A writer given the lines a piece at a time writes what it writes of them all at once: the
// comments between the pieces stay in their places and the lines in their order.
void TestAssParser::writtenInPiecesAsWhole()
{
    QFETCH(QString, events);
    QFETCH(int, linesPerPiece);
    QFETCH(int, subType);
    QFETCH(bool, bilingual);
    const QString styles = QStringLiteral(
        "[V4+ Styles]\nFormat: Name, Fontname, Fontsize\nStyle: Default,Arial,20\n"
        "Style: Sign,Arial,30\n\n");
    SubCtx::SubtitleData document =
        readScript(kEmptyHeader + styles + (events.isEmpty() ? QString() : kEventsHead + events),
                   bilingual ? kEnglishChinese : kNoTranslation)
            .document;
    // Set after the read because the reader fills in subType itself.
    document.subType = subType;
    // The language pair given to the parser doesn't reach the document. Without this line only the
    // original would be written, and the row would not try both texts.
    if (bilingual)
        document.languages.translationLanguage = 16;
    const QString whole = writeScript(document);
    // Makes sure that there is a real script to compare, with its styles, before the two ways of
    // writing are held against each other.
    QVERIFY(whole.contains(QLatin1String("Style: Sign")));
    QCOMPARE(writeInPieces(document, linesPerPiece), whole);
}

// A line opened from SRT holds SRT's tags; a script would show them as characters.
void TestAssParser::srtTagsBecomeOverrideTags()
{
    // With subType 0 the known tag i is turned into override blocks, while the unknown <x> stays
    // as characters. With subType 1 the same text counts as script text and isn't touched.
    SubCtx::SubtitleData document;
    document.subType = 0;
    document.primaryPart.dialogs = {cue(1000, 2000, "<i>Go they a door!</i> <x>")};
    QCOMPARE(eventLines(writeScript(document)),
             QStringList{"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,"
                         "{\\i1}Go they a door!{\\i0} <x>"});
    document.subType = 1;
    QCOMPARE(eventLines(writeScript(document)),
             QStringList{"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,"
                         "<i>Go they a door!</i> <x>"});
}

void TestAssParser::bilingualLines()
{
    ReadResult read = readScript(
        eventScript("Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好，朋友\\NHello, "
                    "friend\n"
                    "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Good night\\N晚安\n"),
        kEnglishChinese);
    // The language decides which part is the original, not its place: in the first line the
    // Chinese text stands on top and still becomes the translation. The order is kept in torder, 1
    // for translation first and 2 for original first.
    QCOMPARE(describe(read.document.primaryPart.dialogs)
                 .replaceInStrings(QRegularExpression("\\|Effect=[^|]*"), ""),
             QStringList({"1000|2000|Hello, friend|你好，朋友|1|-",
                          "3000|4000|Good night|晚安|2|-"}));

    // The reader leaves the document's own pair alone: only the original is written, unless
    // both texts are asked for or the document has a translation language.
    SubCtx::SubtitleData& document = read.document;
    QCOMPARE(eventLines(writeScript(document)),
             QStringList({"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,Hello, friend",
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Good night"}));
    // Each line gets its two texts back in the order it was read with, so the script is the same
    // as before the read.
    const QStringList both = {
        "Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,你好，朋友\\NHello, friend",
        "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,Good night\\N晚安"};
    QCOMPARE(eventLines(writeScript(document, true)), both);
    document.languages.translationLanguage = 16;
    QCOMPARE(eventLines(writeScript(document)), both);
}

void TestAssParser::skipRules()
{
    SubCtx::SubtitleData document;
    // One line without any text, one that ends before it starts, and one that has only a
    // translation.
    document.primaryPart.dialogs = {cue(0, 1000, ""), cue(2000, 1000, "backwards"),
                                    cue(3000, 4000, "", "translation only")};
    // With both settings off, the line without text is left out and the backward one is written.
    // The third counts as having text because of its translation, though the field written here is
    // the empty original.
    QCOMPARE(eventLines(writeScript(document)),
             QStringList({"Dialogue: 0,0:00:02.00,0:00:01.00,Default,,0,0,0,,backwards",
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,"}));
    // With both settings on it is the other way round: the backward line is skipped and the empty
    // one is kept.
    QCOMPARE(eventLines(writeScript(document, false, true, false, false, true)),
             QStringList({"Dialogue: 0,0:00:00.00,0:00:01.00,Default,,0,0,0,,",
                          "Dialogue: 0,0:00:03.00,0:00:04.00,Default,,0,0,0,,"}));
}

void TestAssParser::dubTiming_data()
{
    QTest::addColumn<bool>("targetTranslation");
    QTest::addColumn<bool>("cloneDub");
    QTest::addColumn<QStringList>("times");

    // Records: line 1 keeps its scale, line 2 is rescaled by 300 ms, line 3 follows it.
    QTest::newRow("translation dubbing")
        << true << false << QStringList({"0:00:01.00,0:00:01.50", "0:00:03.00,0:00:04.00",
                                         "0:00:05.30,0:00:06.00"});
    // The records of the original have scale 1.0 throughout, so no line moves and each end is the
    // start plus the duration, 600, 600 and 700 ms.
    QTest::newRow("original dubbing")
        << false << false << QStringList({"0:00:01.00,0:00:01.60", "0:00:03.00,0:00:03.60",
                                          "0:00:05.00,0:00:05.70"});
    QTest::newRow("cloned translation")
        << true << true << QStringList({"0:00:01.00,0:00:01.80", "0:00:03.00,0:00:03.80",
                                        "0:00:05.00,0:00:05.90"});
}

void TestAssParser::dubTiming()
{
    QFETCH(bool, targetTranslation);
    QFETCH(bool, cloneDub);
    QFETCH(QStringList, times);

    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(1000, 2000, "a"), cue(3000, 4000, "b"),
                                    cue(5000, 6000, "c")};
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    // The three sets of records differ in their durations, so the written times show which set was
    // used.
    dialogs[0].dubTrans = dubRecord(1.0, 500, 0, 0);
    dialogs[1].dubTrans = dubRecord(0.8, 0, 700, 300);
    dialogs[2].dubTrans = dubRecord(1.0, 700, 0, 0);
    dialogs[0].dubOrigin = dubRecord(1.0, 600, 0, 0);
    dialogs[1].dubOrigin = dubRecord(1.0, 600, 0, 0);
    dialogs[2].dubOrigin = dubRecord(1.0, 700, 0, 0);
    dialogs[0].cloneTrans = dubRecord(1.0, 800, 0, 0);
    dialogs[1].cloneTrans = dubRecord(1.0, 800, 0, 0);
    dialogs[2].cloneTrans = dubRecord(1.0, 900, 0, 0);

    // A process-wide setting, not a field of the document. It chooses between the translation's
    // and the original's records, and the last line of the test puts it back to true for the tests
    // that follow.
    GlobalSettings::instance()->dubTargetIsTranslation = targetTranslation;
    QStringList written;
    for (const QString& event : eventLines(writeScript(document, false, false, true, cloneDub)))
        written << event.section(QLatin1Char(','), 1, 2);
    QCOMPARE(written, times);
    // A second write starts from an offset of 0 again.
    AssParser parser;
    QString first;
    QString second;
    // Both writes use the same parser. An offset left over from the first would move the lines of
    // the second by 300 ms.
    parser.write(document, first, false, false, 0, true, cloneDub);
    parser.write(document, second, false, false, 0, true, cloneDub);
    QCOMPARE(second, first);
    GlobalSettings::instance()->dubTargetIsTranslation = true;
}

// Ruby and vertical lines are written as by a parser of their own: the dubbing offset neither
// reaches nor leaves them. A ruby line is positioned; a vertical one stays a plain event.
void TestAssParser::laidOutLinesKeepTheirTimes()
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = {cue(1000, 2000, "rescaled"), cue(3000, 4000, "ruby"),
                                    cue(5000, 6000, "vertical", "竖排"),
                                    cue(7000, 8000, "plain")};
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    // The first line brings an offset of 300 ms and the ruby line one of 200, so it can be told
    // from the later times which of them was passed on.
    dialogs[0].dubTrans = dubRecord(0.8, 0, 700, 300);
    dialogs[1].hasRuby = true;
    dialogs[1].dubTrans = dubRecord(0.5, 0, 500, 200);
    dialogs[2].vertical = true;
    dialogs[2].dubTrans = dubRecord(1.0, 400, 0, 0);
    dialogs[3].dubTrans = dubRecord(1.0, 600, 0, 0);
    // The style name shows in the output: the characters of the vertical line must come with
    // Base_vertical, the other lines with Base.
    for (SubCtx::SubtitleDialog& dialog : dialogs)
        dialog.assFields.insert(QStringLiteral("Style"), QStringLiteral("Base"));

    QStringList single = eventLines(writeScript(document, false, false, true));
    // One event each for the rescaled, the ruby and the plain line, and eight for the letters of
    // "vertical".
    QCOMPARE(single.size(), 11);
    // The ruby line starts at its own 3.00, without the 300 ms of the line before, and lasts 500 +
    // 200 ms. The position depends on the font, so any digits are accepted.
    QVERIFY2(QRegularExpression(QStringLiteral(
                 "^Dialogue: 0,0:00:03\\.00,0:00:03\\.70,Base,,0,0,0,,\\{\\\\pos\\(\\d+, \\d+\\)\\\\an1\\}ruby$"))
                 .match(single.at(1)).hasMatch(),
             qPrintable(single.at(1)));
    single.removeAt(1);
    // A vertical line is one event per character, each with the line's times.
    const auto takeVertical = [](QStringList& events) {
        static const QRegularExpression character(QStringLiteral(
            "^Dialogue: 0,0:00:05\\.00,0:00:05\\.40,Base_vertical,,0,0,0,,\\{\\\\pos\\(-?\\d+, -?\\d+\\)\\\\an1\\}(.)$"));
        QString characters;
        for (auto event = events.begin(); event != events.end();) {
            const QRegularExpressionMatch match = character.match(*event);
            if (!match.hasMatch()) {
                ++event;
                continue;
            }
            characters += match.captured(1);
            // erase returns the iterator after the removed event, so this branch must not advance
            // it again.
            event = events.erase(event);
        }
        return characters;
    };
    // Latin letters are written in their full-width forms when set vertically.
    QCOMPARE(takeVertical(single), QStringLiteral("ｖｅｒｔｉｃａｌ"));
    // The plain line moves from 7.00 to 7.30, by the first line's offset alone; the ruby line's
    // 200 ms don't reach it.
    QCOMPARE(single, QStringList({"Dialogue: 0,0:00:01.00,0:00:02.00,Base,,0,0,0,,rescaled",
                                  "Dialogue: 0,0:00:07.30,0:00:07.90,Base,,0,0,0,,plain"}));
    // Bilingual: ruby alone is an ordinary line; a vertical line still goes its own way.
    QStringList both = eventLines(writeScript(document, true, false, true));
    // The vertical line writes its translation first, then the original, both with the same times
    // as before.
    QCOMPARE(takeVertical(both), QStringLiteral("竖排ｖｅｒｔｉｃａｌ"));
    // As an ordinary line the ruby one now takes part in the offsets: it starts at 3.30 and lasts
    // 700 ms. The plain line is moved by 300 + 200 ms, to 7.50.
    QCOMPARE(both, QStringList({"Dialogue: 0,0:00:01.00,0:00:02.00,Base,,0,0,0,,rescaled",
                                "Dialogue: 0,0:00:03.30,0:00:04.00,Base,,0,0,0,,ruby",
                                "Dialogue: 0,0:00:07.50,0:00:08.10,Base,,0,0,0,,plain"}));
}

void TestAssParser::bareDialogueLines()
{
    AssParser parser;
    parser.setTranslationProperty(kNoTranslation);
    // Starts with one line in the list, which must be gone afterwards: parseDialogs replaces the
    // list.
    QList<SubCtx::SubtitleDialog> dialogs = {SubCtx::SubtitleDialog()};
    // Reads event lines with no section and no Format line, in the standard order of ten fields.
    // The word "dialogue" may be in lower case, but here, unlike in parse, an indented line isn't
    // accepted.
    QVERIFY(parser.parseDialogs(
        QStringLiteral("dialogue: 1,0:00:01.00,0:00:02.50,Sign,Mara,1,2,3,Fx,Hi, there\\Nyou\r\n"
                       "  Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,indented\r\n"
                       "Dialogue: 0,0:00:01.00,0:00:02.50,Default,,0,0,0\r\n"
                       "Comment: 0,0:00:01.00,0:00:02.50,Default,,0,0,0,,note\r\n"
                       "Dialogue:0, 0:00:03.00,0:00:04.00,Default,,0,0,0,,\r\n"),
        dialogs));
    // The line with too few fields is passed over without an issue, where parse would report one
    // of kind 1.
    QVERIFY(parser.parseIssues().isEmpty());
    // The layer keeps the blank after the colon, hence "Layer= 1". A blank before a start time
    // does no harm, and an event without text is kept.
    QCOMPARE(describe(dialogs),
             QStringList({"1000|2500|Effect=Fx Layer= 1 MarginL=1 MarginR=2 MarginV=3 Name=Mara "
                          "Style=Sign|Hi, there/you||1|-",
                          "3000|4000|Effect= Layer=0 MarginL=0 MarginR=0 MarginV=0 Name= "
                          "Style=Default|||1|-"}));
}

void TestAssParser::twoLayers()
{
    SubCtx::SubtitleData document;
    document.styles = {style("Default"), style("Orig")};
    // The first line has both texts, each with a reset to a named style at its head; the second
    // has no translation and the third no original.
    document.primaryPart.dialogs = {cue(1000, 2000, "{\\rOrig}Bonjour", "{\\rTrans}Hello"),
                                    cue(3000, 4000, "Seul"), cue(5000, 6000, "", "Only")};
    // These values would change the times if dubbing were applied. The written events keep 1.00 to
    // 2.00.
    document.primaryPart.dialogs[0].dubTrans = dubRecord(0.8, 0, 100, 900);
    document.primaryPart.dialogs[2].tags = {{kDefaultTagName, kDefaultTagName}};
    const QList<SubCtx::SubtitleStyle> styles = {style("Orig"), style("Alt")};

    AssParser parser;
    QString out = QStringLiteral("stale");
    parser.writeTwoLayers(document, styles, out);
    // The head is made from the document alone: Alt, which is only in the list passed in, must not
    // appear among the written styles.
    QVERIFY(out.startsWith(AssParser::headerText(document) + "\r\n" + kEventsHead));
    // All translations come first as layer 0, then the originals as layer 1, and a line lacking
    // one text is left out of that layer. The reset to Orig, a known style, becomes the event's
    // style and leaves the text; Trans is no known style, so its tag stays where it was.
    QCOMPARE(eventLines(out),
             QStringList({"Dialogue: 0,0:00:01.00,0:00:02.00,Default,,0,0,0,,{\\rTrans}Hello",
                          "Dialogue: 0,0:00:05.00,0:00:06.00,Default,tag,0,0,0,,Only",
                          "Dialogue: 1,0:00:01.00,0:00:02.00,Orig,,0,0,0,,Bonjour",
                          "Dialogue: 1,0:00:03.00,0:00:04.00,Default,,0,0,0,,Seul"}));

    // Without lines there is no events section, only the head and an empty line, and the earlier
    // content of out is replaced.
    document.primaryPart.dialogs.clear();
    parser.writeTwoLayers(document, styles, out);
    QCOMPARE(out, AssParser::headerText(document) + "\r\n");
}

void TestAssParser::checkFieldValue_data()
{
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("kind");

    // Three groups of fields: real numbers, which may have a fraction or an exponent; whole
    // numbers in decimal for Alignment, Layer and Encoding; and fields such as Fontsize and the
    // colours, whose values aren't checked at all.
    QTest::newRow("real") << "ScaleX" << "97.5" << 0;
    QTest::newRow("real with exponent") << "Outline" << "1e1" << 0;
    QTest::newRow("flag -1") << "Bold" << "-1" << 0;
    QTest::newRow("real not a number") << "MarginV" << "ten" << 2;
    QTest::newRow("real empty") << "Shadow" << "" << 2;
    QTest::newRow("line spacing") << "LineSpacing" << "x" << 2;
    QTest::newRow("integer") << "Alignment" << "8" << 0;
    QTest::newRow("integer with fraction") << "Layer" << "1.5" << 2;
    QTest::newRow("integer in hexadecimal") << "Encoding" << "0x1" << 2;
    QTest::newRow("any text elsewhere") << "Fontsize" << "big" << 0;
    QTest::newRow("colour") << "PrimaryColour" << "&H00FFFFFF" << 0;
}

void TestAssParser::checkFieldValue()
{
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, kind);
    // A static call that needs no parser. It returns an issue in any case, and kind 0 says that
    // the value is fine.
    const ParseIssue issue = AssParser::checkFieldValue(name, value);
    QCOMPARE(issue.kind, kind);
}

// Runs with a QCoreApplication and no GUI application, so nothing called from these tests may
// depend on QGuiApplication. The moc file has to be included below because the Q_OBJECT class is
// declared in a source file and not in a header.
QTEST_GUILESS_MAIN(TestAssParser)
#include "tst_assparser.moc"
