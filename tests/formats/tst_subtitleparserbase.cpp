/*
 * Checks what the parsers share through SubtitleParserBase: the frame rate, the choice of a parser
 * for a format number or path, the work save does before it calls write, and the detection of a
 * file's format. A recording parser stands in for a real writer where a test must see the document
 * that save hands on. Detection is tried on bare paths first, then on temporary files and stored
 * fixtures where the content decides. Results are plain format numbers, and the data rows name the
 * format behind them.
 */
#include "formats/subtitleparserbase.h"

#include "formats/ebu3264parser.h"
#include "formats/srtparser.h"
#include "formats/stlparser.h"
#include "formats/textparser.h"

#include <QFile>
#include <QSharedPointer>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Keeps the document it was asked to write, so a test sees what reached the writer.
class RecordingParser : public SubtitleParserBase
{
public:
    // The number is free to choose because save treats formats differently, by sorting lines or
    // leaving the text alone, and the tests need those differences without the real writers.
    explicit RecordingParser(int format) : SubtitleParserBase(format) {}

    bool parse(const QString&, SubCtx::SubtitleData&) override { return true; }
    bool parseDialogs(const QString&, QList<SubCtx::SubtitleDialog>&) override { return true; }
    void write(const SubCtx::SubtitleData& document, QString& out, bool, bool, int, bool,
               bool) override
    {
        // A copy is kept, so the document can still be inspected after save has returned.
        written = document;
        // A fixed text lets a test see that what write puts into out reaches the caller of save.
        out = QStringLiteral("written");
    }

    SubCtx::SubtitleData written;
};

} // namespace

// Format numbers as the tests use them: 0 SRT, 1 ASS and SSA, 2 WebVTT, 3 TTML, 4 plain text, 5
// CSV, 6 project file, 7 Spruce STL, 8 MicroDVD, 9 VobSub, 10 PGS, 11 xmeml, 12 EBU STL, 14
// unrecognised XML, 15 fcpxml, 16 SBV, 17 Avid markers, 18 text with timecode pairs.
class TestSubtitleParserBase : public QObject
{
    Q_OBJECT

private slots:
    void frameRateIsShared();
    void freshParser();
    void createGivesSrtParser_data();
    void createGivesSrtParser();
    void createGivesTextParser();
    void createGivesLineFormatParsers_data();
    void createGivesLineFormatParsers();
    void createForFile();
    void saveAppliesReplaceSpaceToACopy_data();
    void saveAppliesReplaceSpaceToACopy();
    void saveWritesLinesInStartOrder_data();
    void saveWritesLinesInStartOrder();
    void srtCuesInStartOrder();
    void detectFormatByEnding_data();
    void detectFormatByEnding();
    void detectFormatOfSub_data();
    void detectFormatOfSub();
    void detectFormatOfStl_data();
    void detectFormatOfStl();
    void detectFormatByContent_data();
    void detectFormatByContent();
    void detectFormatLogsXmlErrors_data();
    void detectFormatLogsXmlErrors();
    void detectFormatOfNestedXml_data();
    void detectFormatOfNestedXml();
};

namespace {

// Gives an empty path if the file cannot be opened or written in full, which callers must check
// before detection, since an empty path is itself detected as format 0. The file is closed when
// the function returns, so its content is on disk by then. It lives as long as the caller's
// QTemporaryDir.
QString writeTemporaryFile(const QTemporaryDir& dir, const QString& name, const QByteArray& content)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(content) != content.size())
        return {};
    return path;
}

} // namespace

void TestSubtitleParserBase::frameRateIsShared()
{
    QCOMPARE(SubtitleParserBase::frameRate(), 23.976);
    SubtitleParserBase::setFrameRate(25.0);
    QCOMPARE(SubtitleParserBase::frameRate(), 25.0);
    // The rate belongs to the class and not to one parser, so it is put back for the tests that
    // run after this one.
    SubtitleParserBase::setFrameRate(23.976);
}

// Sizes of 0 and an empty path mean that nothing has been set yet. The setters are then read back
// on the same parser.
void TestSubtitleParserBase::freshParser()
{
    SrtParser parser;
    QCOMPARE(parser.format(), 0);
    QCOMPARE(parser.videoWidth(), 0);
    QCOMPARE(parser.videoHeight(), 0);
    QVERIFY(parser.outputPath().isEmpty());
    QVERIFY(parser.parseIssues().isEmpty());

    parser.setVideoWidth(1920);
    parser.setVideoHeight(1080);
    parser.setOutputPath(QStringLiteral("/x/out.xml"));
    QCOMPARE(parser.videoWidth(), 1920);
    QCOMPARE(parser.videoHeight(), 1080);
    QCOMPARE(parser.outputPath(), QStringLiteral("/x/out.xml"));
}

// Numbers without a parser of their own, negative and unknown ones included, get the SRT parser
// and not a null pointer.
void TestSubtitleParserBase::createGivesSrtParser_data()
{
    QTest::addColumn<int>("format");

    QTest::newRow("SubRip") << 0;
    QTest::newRow("VobSub") << 9;
    QTest::newRow("PGS") << 10;
    QTest::newRow("EBU STL") << 12;
    QTest::newRow("unrecognised XML") << 14;
    QTest::newRow("title export 100") << 100;
    QTest::newRow("title export 102") << 102;
    QTest::newRow("negative") << -1;
    QTest::newRow("unknown") << 4711;
}

void TestSubtitleParserBase::createGivesSrtParser()
{
    QFETCH(int, format);
    // The caller owns the parser that create returns, and the shared pointer deletes it at the end
    // of the test.
    const QSharedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    QVERIFY(dynamic_cast<SrtParser*>(parser.data()));
    // The fallback reports 0 and not the number asked for: after create(9) the parser no longer
    // tells that VobSub was meant.
    QCOMPARE(parser->format(), 0);
}

void TestSubtitleParserBase::createGivesTextParser()
{
    const QSharedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(4));
    QVERIFY(dynamic_cast<TextParser*>(parser.data()));
    QCOMPARE(parser->format(), 4);
}

void TestSubtitleParserBase::createGivesLineFormatParsers_data()
{
    QTest::addColumn<int>("format");
    // The number itself becomes the row name, so a failure names the format.
    for (const int format : {5, 7, 8, 16, 17, 18})
        QTest::addRow("%d", format) << format;
}

// Each line-based format has a parser of its own number; none falls back to SRT any more.
void TestSubtitleParserBase::createGivesLineFormatParsers()
{
    QFETCH(int, format);
    const QSharedPointer<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    QCOMPARE(parser->format(), format);
    QVERIFY(!dynamic_cast<SrtParser*>(parser.data()));
}

void TestSubtitleParserBase::createForFile()
{
    const QSharedPointer<SubtitleParserBase> parser(
        SubtitleParserBase::createForFile(QStringLiteral("/x/episode.SRT")));
    QVERIFY(dynamic_cast<SrtParser*>(parser.data()));
}

void TestSubtitleParserBase::saveAppliesReplaceSpaceToACopy_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("enabled");
    QTest::addColumn<QString>("writtenOriginal");
    QTest::addColumn<QString>("writtenTranslation");

    // The comma between two words becomes a space and the full stop at the end is dropped, for
    // Latin and for Chinese marks alike: "Well,then." gives "Well then".
    QTest::newRow("enabled") << 0 << true << "Well then" << "好 走吧";
    QTest::newRow("disabled") << 0 << false << "Well,then." << "好，走吧。";
    // A project file keeps the text as it was typed even with the replacement enabled.
    QTest::newRow("project file") << 6 << true << "Well,then." << "好，走吧。";
}

void TestSubtitleParserBase::saveAppliesReplaceSpaceToACopy()
{
    QFETCH(int, format);
    QFETCH(bool, enabled);
    QFETCH(QString, writtenOriginal);
    QFETCH(QString, writtenTranslation);

    SubCtx::SubtitleData document;
    document.replaceSpace.enable = enabled;
    // Original and translation have separate rules. Both get the same settings here, so that each
    // text is changed at its end and in its middle.
    for (SubCtx::SubPunctProcessRule* rule : {&document.replaceSpace.orig, &document.replaceSpace.trans}) {
        rule->tailCheck = true;
        rule->middleCheck = true;
    }
    SubCtx::SubtitleDialog line;
    line.ext.original = QStringLiteral("Well,then.");
    line.ext.translation = QStringLiteral("好，走吧。");
    document.primaryPart.dialogs = {line, line};
    // Appends a copy of the primary part, so the test also covers lines that lie in the further
    // parts of a document.
    document.parts.append(document.primaryPart);

    RecordingParser parser(format);
    QString out;
    parser.save(document, out, true, false, 0, false, false);
    QCOMPARE(out, QStringLiteral("written"));
    // Joins two lines of the primary part and two of the appended part, so four written lines are
    // checked.
    for (const SubCtx::SubtitleDialog& written :
         parser.written.primaryPart.dialogs + parser.written.parts.first().dialogs) {
        QCOMPARE(written.ext.original, writtenOriginal);
        QCOMPARE(written.ext.translation, writtenTranslation);
    }
    // The caller's document must keep its text, in the primary part and in the others: the
    // replacement is meant for the output and not for the table being edited.
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("Well,then."));
    QCOMPARE(document.parts.first().dialogs.first().ext.translation, QStringLiteral("好，走吧。"));
}

void TestSubtitleParserBase::saveWritesLinesInStartOrder_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("tidy");
    QTest::addColumn<QString>("written");

    // Lines "a" at 12.340 s, "b" at 10.237 s, "c" at 12.340 s again: equal starts keep their order.
    QTest::newRow("SRT") << 0 << false << "bac";
    // Sorting and the text replacement both need a changed copy of the document, so this row
    // checks that one does not undo the other.
    QTest::newRow("SRT, tidied too") << 0 << true << "bac";
    QTest::newRow("WebVTT") << 2 << false << "bac";
    QTest::newRow("MicroDVD") << 8 << false << "bac";
    QTest::newRow("SBV") << 16 << false << "bac";
    // For this format and the two below, the lines reach the writer in the order of the table,
    // whatever their starts.
    QTest::newRow("ASS keeps the table's order") << 1 << false << "abc";
    QTest::newRow("project file keeps it") << 6 << false << "abc";
    QTest::newRow("TTML keeps it") << 3 << false << "abc";
}

void TestSubtitleParserBase::saveWritesLinesInStartOrder()
{
    QFETCH(int, format);
    QFETCH(bool, tidy);
    QFETCH(QString, written);
    SubCtx::SubtitleData document;
    document.replaceSpace.enable = tidy;
    // The first element names the pair type and the others are converted to it, so a line added
    // here needs just its start and text.
    for (const auto& [start, text] : {std::pair{12340, "a"}, {10237, "b"}, {12340, "c"}}) {
        SubCtx::SubtitleDialog line;
        line.start = start;
        line.end = start + 1000;
        line.ext.original = QString::fromLatin1(text);
        document.primaryPart.dialogs << line;
    }
    RecordingParser parser(format);
    QString out;
    parser.save(document, out, false, false, 0, false, false);
    QString order;
    // Joining the one-letter texts shows the order as a single word: b starts at 10237, a and c
    // both at 12340, so a stable sort gives "bac".
    for (const SubCtx::SubtitleDialog& line : parser.written.primaryPart.dialogs)
        order += line.ext.original;
    QCOMPARE(order, written);
    // The caller's list must still begin with "a", which shows that save sorted a copy.
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, QStringLiteral("a"));
}

// A line dragged past its neighbour: its cue follows the neighbour's, numbered in that order.
void TestSubtitleParserBase::srtCuesInStartOrder()
{
    SubCtx::SubtitleData document;
    for (const auto& [start, text] : {std::pair{8000, "one"}, {12340, "three"}, {10237, "four"}}) {
        SubCtx::SubtitleDialog line;
        line.start = start;
        line.end = start + 1000;
        line.ext.original = QString::fromLatin1(text);
        document.primaryPart.dialogs << line;
    }
    SrtParser writer;
    QString out;
    writer.save(document, out, false, false, 0, false, false);
    // Numbers are given after sorting, so "four", the last line of the table, becomes cue 2 with
    // its start of 10237 ms written as 00:00:10,237. Each cue ends in a blank line, the last one
    // too.
    QCOMPARE(out, QStringLiteral("1\r\n00:00:08,000 --> 00:00:09,000\r\none\r\n\r\n"
                                 "2\r\n00:00:10,237 --> 00:00:11,237\r\nfour\r\n\r\n"
                                 "3\r\n00:00:12,340 --> 00:00:13,340\r\nthree\r\n\r\n"));
}

void TestSubtitleParserBase::detectFormatByEnding_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<int>("format");

    QTest::newRow("empty path") << QString() << 0;
    QTest::newRow("srt, upper case") << "/x/EPISODE.SRT" << 0;
    QTest::newRow("utf") << "/x/a.utf" << 0;
    QTest::newRow("ass") << "/x/a.ass" << 1;
    QTest::newRow("ssa") << "/x/a.Ssa" << 1;
    QTest::newRow("vtt") << "/x/a.vtt" << 2;
    QTest::newRow("ttml") << "/x/a.ttml" << 3;
    QTest::newRow("dfxp") << "/x/a.dfxp" << 3;
    // Text, STL and XML files are also judged by content. When there is no file to read, the
    // ending alone gives the answer, here and in the stl and xml rows below.
    QTest::newRow("txt, no such file") << "/x/a.txt" << 4;
    QTest::newRow("csv") << "/x/a.csv" << 5;
    QTest::newRow("project") << "/x/a.zvuml" << 6;
    QTest::newRow("stl, no such file: Spruce") << "/x/a.stl" << 7;
    QTest::newRow("idx") << "/x/a.IDX" << 9;
    QTest::newRow("sup") << "/x/a.sup" << 10;
    QTest::newRow("xml, no such file: empty") << "/x/a.xml" << 14;
    QTest::newRow("fcpxml") << "/x/a.fcpxml" << 15;
    QTest::newRow("sbv") << "/x/a.sbv" << 16;
    // Behind .~a~ the ending before it decides, in either case of letters.
    QTest::newRow("autosave project") << "/x/a.zvuml.~a~" << 6;
    QTest::newRow("autosave srt") << "/x/a.srt.~a~" << 0;
    QTest::newRow("autosave ass") << "/x/a.ASS.~A~" << 1;
    QTest::newRow("autosave ssa") << "/x/a.ssa.~a~" << 1;
    // The ending before .~a~ counts for certain types and not for this one: a.vtt gives 2, but
    // a.vtt.~a~ gives the default 0.
    QTest::newRow("autosave of a type without one") << "/x/a.vtt.~a~" << 0;
    QTest::newRow("unknown") << "/x/a.mp4" << 0;
    QTest::newRow("no suffix") << "/x/readme" << 0;
}

void TestSubtitleParserBase::detectFormatByEnding()
{
    QFETCH(QString, path);
    QFETCH(int, format);
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

void TestSubtitleParserBase::detectFormatOfSub_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");

    QTest::newRow("microdvd") << QByteArray("{1}{25}Hello\n") << 8;
    // The mark is skipped before the braces are looked for. Any other byte in front of them
    // counts, as the row with a leading line break shows.
    QTest::newRow("microdvd after a byte-order mark") << QByteArray("\xEF\xBB\xBF{0}{1}x") << 8;
    // The length is given because the data begins with zero bytes. Without it QByteArray would
    // stop at the first one and the row would test an empty file.
    QTest::newRow("vobsub stream") << QByteArray("\x00\x00\x01\xBA\x44\x00", 6) << 9;
    QTest::newRow("frames not at the start") << QByteArray("\n{1}{25}Hello") << 9;
    QTest::newRow("empty") << QByteArray() << 9;
}

void TestSubtitleParserBase::detectFormatOfSub()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);

    QTemporaryDir dir;
    // The upper-case ending also checks that the content is looked at whatever the case of the
    // name.
    const QString path = writeTemporaryFile(dir, QStringLiteral("movie.SUB"), content);
    QVERIFY(!path.isEmpty());
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

void TestSubtitleParserBase::detectFormatOfStl_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");

    SubCtx::SubtitleData document;
    SubCtx::SubtitleDialog dialog;
    dialog.start = 1000;
    dialog.end = 2000;
    // Both writers get the same document, so the two files differ in format and not in subtitles.
    dialog.ext.original = QStringLiteral("Hello world"); // a row of exactly two commas
    document.primaryPart.dialogs = {dialog, dialog};
    Ebu3264Parser ebu;
    QByteArray ebuFile;
    ebu.write(document, ebuFile, 0);
    StlParser spruce;
    QString spruceFile;
    spruce.write(document, spruceFile, false, false, 0, false, false);

    QTest::newRow("our EBU STL") << ebuFile << 12;
    QTest::newRow("our Spruce STL") << spruceFile.toUtf8() << 7;
    // The header takes 1024 bytes, so 1023 is the longest file that must still be refused as EBU
    // STL.
    QTest::newRow("EBU header, too short") << ebuFile.left(1023) << 7;
    // Replaces three bytes by three, so the length stays valid and the changed code alone decides.
    // The copy keeps ebuFile as it was.
    QTest::newRow("other disk format code") << QByteArray(ebuFile).replace(8, 3, ".02") << 7;
    // Two rows of 35 characters and the \r\n between them make 72 bytes, or 7200 after repeating.
    // That is far longer than an EBU header, so length alone must not decide.
    QTest::newRow("long Spruce text") << spruceFile.repeated(100).toUtf8() << 7;
}

void TestSubtitleParserBase::detectFormatOfStl()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);

    QTemporaryDir dir;
    const QString path = writeTemporaryFile(dir, QStringLiteral("movie.stl"), content);
    QVERIFY(!path.isEmpty());
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

void TestSubtitleParserBase::detectFormatByContent_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<int>("format");

    QTest::newRow("TTML after a declaration") << "ttml_declared.xml" << 3;
    QTest::newRow("TTML after a byte-order mark") << "ttml_bom.xml" << 3;
    QTest::newRow("TTML without a declaration") << "ttml_undeclared.xml" << 3;
    QTest::newRow("prefixed TTML without a declaration, after a comment")
        << "ttml_prefixed_undeclared.xml" << 3;
    // The namespace of the root counts, and a root merely named tt is not enough.
    QTest::newRow("a tt root of another namespace") << "tt_other_namespace.xml" << 14;
    QTest::newRow("doctype xmeml, version 5") << "xmeml_doctype_v5.xml" << 11;
    // Behind a plain xmeml document type the version decides: 5 gives 11, while 4 falls back to 0.
    // A root of another name under a document type gives 14.
    QTest::newRow("doctype xmeml, version 4") << "xmeml_doctype_v4.xml" << 0;
    QTest::newRow("doctype xmeml[], version 4") << "xmeml_subset_v4.xml" << 11;
    QTest::newRow("doctype with an internal subset") << "xmeml_internal_subset_v4.xml" << 0;
    QTest::newRow("doctype, root not xmeml") << "doctype_other_root.xml" << 14;
    QTest::newRow("doctype, version not first") << "doctype_version_not_first.xml" << 14;
    QTest::newRow("any root, version 5, after comment and PI") << "root_version5.xml" << 11;
    QTest::newRow("any root, version 4") << "root_version4.xml" << 14;
    QTest::newRow("root without attributes") << "root_no_attributes.xml" << 14;
    QTest::newRow("empty xml") << "empty.xml" << 14;
    // A text can hold both kinds of sign, and the markers take precedence. A single marker and a
    // single timecode are not enough, as the prose row further down shows.
    QTest::newRow("Avid markers win over timecodes") << "avid_markers.txt" << 17;
    QTest::newRow("timecode pair with colons") << "timecodes_colons.txt" << 18;
    QTest::newRow("timecode pair with semicolons") << "timecodes_semicolons.txt" << 18;
    QTest::newRow("timecode pairs past 99 hours") << "timecodes_past_99_hours.txt" << 18;
    QTest::newRow("one marker, one timecode") << "plain_prose.txt" << 4;
    QTest::newRow("empty stl") << "empty.stl" << 7;
    QTest::newRow("stl, first line with two commas") << "two_commas.stl" << 7;
    QTest::newRow("stl, first line without comma") << "no_comma.stl" << 7;
    // The number of commas does not matter here: a file with the stl ending that is not EBU STL
    // counts as Spruce.
    QTest::newRow("stl, first line with three commas") << "three_commas.stl" << 7;
    QTest::newRow("SRT text under an unknown ending") << "srt_content.dat" << 0;
}

void TestSubtitleParserBase::detectFormatByContent()
{
    QFETCH(QString, fixture);
    QFETCH(int, format);
    const QString path = QStringLiteral(ZORVUE_TEST_DATA_DIR "/detect/") + fixture;
    // A missing fixture would go unnoticed without this check, because a path with no file behind
    // it also gives 14 for xml and 7 for stl.
    QVERIFY(QFile::exists(path));
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

void TestSubtitleParserBase::detectFormatLogsXmlErrors_data()
{
    QTest::addColumn<QString>("fixture");
    QTest::addColumn<QString>("message");

    QTest::newRow("unclosed tag") << "unclosed_tag.xml" << "expected >";
    QTest::newRow("truncated") << "truncated.xml" << "unexpected end of data";
    QTest::newRow("binary") << "binary.xml" << "expected <";
}

void TestSubtitleParserBase::detectFormatLogsXmlErrors()
{
    QFETCH(QString, fixture);
    QFETCH(QString, message);
    // Must come before the call that logs. QtTest also fails the test if the message never
    // arrives, so this line checks the logging and does not merely silence it.
    QTest::ignoreMessage(QtDebugMsg, qPrintable(message));
    const QString path = QStringLiteral(ZORVUE_TEST_DATA_DIR "/detect/") + fixture;
    QCOMPARE(SubtitleParserBase::detectFormat(path), 14);
}

void TestSubtitleParserBase::detectFormatOfNestedXml_data()
{
    QTest::addColumn<QByteArray>("content");
    QTest::addColumn<int>("format");

    // The root has version 5, so content that can be read gives 11 and content given up as too
    // deep gives 14.
    const QByteArray root = "<?xml version=\"1.0\"?><xmeml version=\"5\">";
    // With the root this is 901 levels, below the limit of 1000 named in the logged message.
    QTest::newRow("deep but readable")
        << root + QByteArray("<a>").repeated(900) + QByteArray("</a>").repeated(900) + "</xmeml>"
        << 11;
    QTest::newRow("too deep, closed") << root + QByteArray("<a>").repeated(200000)
            + QByteArray("</a>").repeated(200000) + "</xmeml>" << 14;
    // The /> stands inside a quoted attribute value and must not close the element. Counted as a
    // closing, it would hide the depth of this file.
    QTest::newRow("too deep, never closed")
        << root + QByteArray("<a x='/>'>").repeated(500000) << 14;
    // There are 200000 elements, but each closes before the next opens, so the depth never passes
    // 2. The limit concerns nesting and not the number of elements.
    QTest::newRow("flat is not deep")
        << root + QByteArray("<a/><b></b>").repeated(100000) + "</xmeml>" << 11;
    QTest::newRow("tags inside comments and CDATA do not nest")
        << root + "<!--" + QByteArray("<a>").repeated(100000) + "--><![CDATA["
            + QByteArray("<a>").repeated(100000) + "]]></xmeml>"
        << 11;
    // The document type names xmeml and the root has version 4, so 0 is the normal answer for this
    // content and no sign of a failed read.
    QTest::newRow("tags inside a document-type subset do not nest")
        << "<!DOCTYPE xmeml[" + QByteArray("<a>").repeated(100000) + "]><xmeml version=\"4\"/>"
        << 0;
}

void TestSubtitleParserBase::detectFormatOfNestedXml()
{
    QFETCH(QByteArray, content);
    QFETCH(int, format);
    QTemporaryDir dir;
    const QString path = writeTemporaryFile(dir, QStringLiteral("nested.xml"), content);
    QVERIFY(!path.isEmpty());
    // The rows expecting 14 are those nested too deep. The message is announced for them alone,
    // since the test would fail waiting for it on the readable rows.
    if (format == 14)
        QTest::ignoreMessage(QtDebugMsg, "XML nested deeper than 1000 elements");
    QCOMPARE(SubtitleParserBase::detectFormat(path), format);
}

QTEST_GUILESS_MAIN(TestSubtitleParserBase)
#include "tst_subtitleparserbase.moc"
