/*
 * Follows SRT's inline tags from single strings to finished files. Two tests call the converter
 * directly: toAssOverrides turns tags into ASS override blocks, and runs cuts a text into pieces
 * of one style. The others build an SRT-style document, let a format's writer save it, and have an
 * outside reader, ffmpeg or Python's XML parser, say what styling arrived. This way the result
 * isn't judged by the same code that wrote it.
 */
#include "formats/srtinlinetags.h"

#include "formats/subtitleparserbase.h"
#include "formats/ttmlparser.h"

#include "../support/cues.h"
#include "../support/ffmpegsrt.h"
#include "../support/pythonrun.h"

#include <QFile>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>

// SRT's inline tags, and what the writers of formats with styling of their own make of them.
class TestSrtInlineTags : public QObject
{
    Q_OBJECT

private slots:
    void toAssOverrides_data();
    void toAssOverrides();
    void runs();
    void ffmpegReadsTheStyling_data();
    void ffmpegReadsTheStyling();
    void ttmlSpans_data();
    void ttmlSpans();
};

namespace {

// An SRT-style document, as a project opened from an SRT file is.
SubCtx::SubtitleData srtDocument(const QStringList& texts)
{
    SubCtx::SubtitleData document;
    // 0 is the value SrtParser::parse sets, so the writers see these texts as SRT's.
    document.subType = 0;
    // Cue i runs from 1000 + 2000i to 2000 + 2000i ms, the second from 3000 to 4000, so cues don't
    // overlap and events come back in text order.
    for (int i = 0; i < texts.size(); ++i)
        document.primaryPart.dialogs << cue(1000 + i * 2000, 2000 + i * 2000, texts.at(i));
    return document;
}

QString written(int format, const SubCtx::SubtitleData& document)
{
    const std::unique_ptr<SubtitleParserBase> writer(SubtitleParserBase::create(format));
    QString text;
    writer->save(document, text, false, false, 0, false, false);
    return text;
}

// The event texts ffmpeg reads from a file, in the ASS form its decoders give them.
QStringList ffmpegEventTexts(const QString& path, const QStringList& inputOptions)
{
    QProcess ffmpeg;
    // ffmpeg applies options to the file named after them, so inputOptions must stand before -i.
    // The final - sends the ASS text to standard output.
    ffmpeg.start(QStringLiteral("ffmpeg"), QStringList{"-v", "error"} + inputOptions
                                               + QStringList{"-i", path, "-f", "ass", "-"});
    // A missing program, a run over 30 seconds and an error code all give an empty list, which
    // fails the caller's comparison.
    if (!ffmpeg.waitForFinished(30000) || ffmpeg.exitCode() != 0)
        return {};
    QStringList texts;
    const QStringList lines = QString::fromUtf8(ffmpeg.readAllStandardOutput()).split('\n');
    for (const QString& line : lines) {
        // Nine comma-separated fields stand before the text of a Dialogue line, so taking field 9
        // to the end keeps commas in the text; trimmed() also removes a CR left by the split.
        if (line.startsWith(QLatin1String("Dialogue:")))
            texts << line.section(QLatin1Char(','), 9).trimmed();
    }
    return texts;
}

} // namespace

void TestSrtInlineTags::toAssOverrides_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("converted");
    QTest::newRow("italics") << "<i>Go they a door!</i>" << "{\\i1}Go they a door!{\\i0}";
    QTest::newRow("bold and underline") << "<b>B</b> <u>U</u>" << "{\\b1}B{\\b0} {\\u1}U{\\u0}";
    QTest::newRow("names in capitals, blanks inside") << "<I >x</ I>" << "{\\i1}x{\\i0}";
    // ASS colours run blue, green, red: #FF8000 becomes 0080FF. A bare {\c} goes back to the
    // style's colour.
    QTest::newRow("colour, back to the style's") << "<font color=\"#FF8000\">o</font>k"
                                                 << "{\\c&H0080FF&}o{\\c}k";
    // No reset stands between a and b: an override is written where the style of the text changes,
    // not for each tag.
    QTest::newRow("colour spellings") << "<font color=red>a</font><font color='0f0'>b</font>"
                                      << "{\\c&H0000FF&}a{\\c&H00FF00&}b{\\c}";
    // Closing the inner font restores the colour outside it, red, so open colours must be
    // remembered as a stack.
    QTest::newRow("nested colours") << "<font color=red>r<font color=\"#00ff00\">g</font>r</font>"
                                    << "{\\c&H0000FF&}r{\\c&H00FF00&}g{\\c&H0000FF&}r{\\c}";
    QTest::newRow("font without a colour") << "<font face=\"Arial\">x</font>" << "x";
    QTest::newRow("nested italics") << "<i>a<i>b</i>c</i>d" << "{\\i1}abc{\\i0}d";
    QTest::newRow("crossed tags") << "<i>a<b>b</i>c</b>" << "{\\i1}a{\\b1}b{\\i0}c{\\b0}";
    QTest::newRow("unclosed") << "<i>open to the end" << "{\\i1}open to the end";
    QTest::newRow("closing with nothing open") << "a</i>b</font>" << "ab";
    QTest::newRow("across a line break") << "<i>one\ntwo</i>" << "{\\i1}one\ntwo{\\i0}";
    // A tag name must match as a whole: bold isn't b, and i-x isn't i.
    QTest::newRow("unknown tags stay text") << "<x>a</x> <bold>b</bold> <i-x>"
                                            << "<x>a</x> <bold>b</bold> <i-x>";
    QTest::newRow("angle brackets that are no tag") << "1 < 2 > 0 <i" << "1 < 2 > 0 <i";
    QTest::newRow("override blocks kept") << "{\\an8}<i>top</i>" << "{\\an8}{\\i1}top{\\i0}";
}

void TestSrtInlineTags::toAssOverrides()
{
    QFETCH(QString, text);
    QFETCH(QString, converted);
    QCOMPARE(SrtInlineTags::toAssOverrides(text), converted);
}

void TestSrtInlineTags::runs()
{
    // The text is cut where the style changes. Closing u and i together leaves no empty run before
    // the coloured d, hence four.
    const QList<SrtInlineTags::Run> runs =
        SrtInlineTags::runs(QStringLiteral("a<i>b<u>c</u></i><font color=\"#102030\">d"));
    QCOMPARE(runs.size(), 4);
    QCOMPARE(runs.at(0).text, QStringLiteral("a"));
    QVERIFY(runs.at(0).style == SrtInlineTags::Style());
    QVERIFY(runs.at(1).style.italic && !runs.at(1).style.underline);
    QVERIFY(runs.at(2).style.italic && runs.at(2).style.underline);
    QCOMPARE(runs.at(3).text, QStringLiteral("d"));
    QCOMPARE(runs.at(3).style.color, QColor(0x10, 0x20, 0x30));
    QVERIFY(SrtInlineTags::runs(QString()).isEmpty());
}

void TestSrtInlineTags::ffmpegReadsTheStyling_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("suffix");
    QTest::addColumn<QStringList>("inputOptions");
    QTest::addColumn<QStringList>("expected");
    const QStringList styled{"{\\i1}Go they a door!{\\i0}", "{\\b1}Bold{\\b0} and {\\u1}under{\\u0}",
                             "{\\i1}unclosed", "<x>unknown</x> 1 < 2"};
    // ffmpeg's SRT reader drops tags it does not know; the file holds them.
    QTest::newRow("SRT keeps its tags")
        << 0 << "srt" << QStringList()
        << QStringList{styled.at(0), styled.at(1), styled.at(2), "unknown 1 < 2"};
    QTest::newRow("ASS") << 1 << "ass" << QStringList() << styled;
    QTest::newRow("WebVTT")
        << 2 << "vtt" << QStringList()
        << QStringList{"{\\i1}Go they a door!{\\i0}", "{\\b1}Bold{\\b0} and {\\u1}under{\\u0}",
                       "{\\i1}unclosed{\\i0}", "<x>unknown</x> 1 < 2"};
    // MicroDVD styles whole rows: a part of a row loses its styling, never its text.
    QTest::newRow("MicroDVD")
        << 8 << "sub" << QStringList{"-r", "25"}
        << QStringList{"{\\i1}Go they a door!", "Bold and under", "{\\i1}unclosed",
                       "<x>unknown</x> 1 < 2"};
}

void TestSrtInlineTags::ffmpegReadsTheStyling()
{
    if (!FfmpegSrt::available())
        QSKIP("ffmpeg is needed as the independent reader");
    QFETCH(int, format);
    QFETCH(QString, suffix);
    QFETCH(QStringList, inputOptions);
    QFETCH(QStringList, expected);
    // MicroDVD stores frame numbers, so the rate must be set before writing and match the -r 25
    // given to ffmpeg for that row.
    SubtitleParserBase::setFrameRate(25);
    const QString text = written(
        format, srtDocument({"<i>Go they a door!</i>", "<b>Bold</b> and <u>under</u>",
                             "<i>unclosed", "<x>unknown</x> 1 < 2"}));
    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("styled." + suffix));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    // Closing flushes the text to disk before ffmpeg opens the file.
    file.close();
    QCOMPARE(ffmpegEventTexts(file.fileName(), inputOptions), expected);
}

void TestSrtInlineTags::ttmlSpans_data()
{
    QTest::addColumn<bool>("ebuTtD");
    QTest::newRow("TTML") << false;
    QTest::newRow("EBU-TT-D") << true;
}

// Python's XML parser reads the paragraphs: styled words are spans with TTML's styling
// attributes, unknown tags are text, and nothing is left as escaped markup.
void TestSrtInlineTags::ttmlSpans()
{
    QFETCH(bool, ebuTtD);
    const SubCtx::SubtitleData document =
        srtDocument({"<i>Go</i> <b>b<u>u</u></b>\n<font color=\"#FF0000\">red</font> <x>y</x>"});
    TtmlParser writer;
    QString text;
    if (ebuTtD)
        writer.writeEbuTtD(document, text, false);
    else
        writer.save(document, text, false, false, 0, false, false);
    QVERIFY(!text.contains(QLatin1String("&lt;i&gt;")));

    QTemporaryDir folder;
    QVERIFY(folder.isValid());
    QFile file(folder.filePath("styled.ttml"));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text.toUtf8());
    file.close();
    // ElementTree keeps the text before the first child in p.text and the text after a child in
    // that child's tail, so both are printed. A line break shows as /, and attributes are sorted
    // so that the writer's order doesn't matter. The script reads direct children alone: spans
    // must stand side by side.
    const QString script = QStringLiteral(
        "import sys, xml.etree.ElementTree as E\n"
        "tt='{http://www.w3.org/ns/ttml}'\n"
        "s='{http://www.w3.org/ns/ttml#styling}'\n"
        "for p in E.parse(sys.argv[1]).iter(tt+'p'):\n"
        "  out=[p.text or '']\n"
        "  for c in p:\n"
        "    if c.tag==tt+'br': out.append('/')\n"
        "    else: out.append('['+','.join(k[len(s):]+'='+v for k,v in sorted(c.attrib.items()))"
        "+':'+(c.text or '')+']')\n"
        "    out.append(c.tail or '')\n"
        "  print(''.join(out))\n");
    // The u inside b becomes a span of its own carrying both attributes, and the colour comes out
    // in lower case.
    QCOMPARE(runPython(script, file.fileName()),
             QStringLiteral("[fontStyle=italic:Go] [fontWeight=bold:b][fontWeight=bold,"
                            "textDecoration=underline:u]/[color=#ff0000:red] <x>y</x>"));
}

QTEST_GUILESS_MAIN(TestSrtInlineTags)
#include "tst_srtinlinetags.moc"
