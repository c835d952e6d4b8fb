// The line formats and EBU STL given files that hold no cue or that once failed a fuzzing run:
// a file without a cue is refused with the format's message, and what is read is written as a
// file that reads back the same.

#include "formats/ebu3264parser.h"
#include "formats/subtitleparserbase.h"

#include <QFile>
#include <QtTest>

#include <memory>

// Feeds the parsers files without a usable cue and files whose cues end before they start. The
// first group has to be refused, with a message that names the format for the line formats and
// with an empty document for EBU STL. The second group is read, written and read again, and the
// times of both readings have to agree. Inputs are short texts in the code or fixture files from
// the test data folder.
class TestLineFormatInput : public QObject
{
    Q_OBJECT

private slots:
    // Puts the shared static rate back after each row, so a rate changed in one row cannot reach
    // the next.
    void cleanup() { SubtitleParserBase::setFrameRate(23.976); }
    void fileWithoutCueIsRefused_data();
    void fileWithoutCueIsRefused();
    void ebuStlWithoutSubtitleIsRefused_data();
    void ebuStlWithoutSubtitleIsRefused();
    void endBeforeStartReadsBackTheSame_data();
    void endBeforeStartReadsBackTheSame();
};

namespace {

// The fuzz inputs of the line formats open with the byte that chose the format.
QByteArray fuzzInput(const QString& name, bool formatByte)
{
    QFile file(QStringLiteral(ZORVUE_TEST_DATA_DIR "/fuzz/") + name);
    // A missing fixture stops the whole program, because an empty input would be refused as well
    // and the row would pass for the wrong reason.
    if (!file.open(QIODevice::ReadOnly))
        qFatal("missing fixture %s", qPrintable(name));
    const QByteArray bytes = file.readAll();
    // Inputs for EBU STL have no leading format byte, so they are passed on whole.
    return formatByte ? bytes.mid(1) : bytes;
}

QString fuzzText(const QString& name)
{
    const QByteArray bytes = fuzzInput(name, true);
    // Passing the size keeps zero bytes inside the text; without it the conversion would stop at
    // the first one.
    return QString::fromUtf8(bytes.constData(), bytes.size());
}

std::unique_ptr<SubtitleParserBase> parserFor(int format)
{
    // Each call gives a new parser with the same settings, so a refusal or other state from one
    // parse cannot affect the next.
    std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    parser->setTranslationProperty({0, 16, true, false});
    parser->setKeepEmptyLines(true);
    return parser;
}

} // namespace

void TestLineFormatInput::fileWithoutCueIsRefused_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("name");
    // The names have to match the parsers' own wording exactly, since the expected message is
    // built from them. Each text looks like its format but lacks a full cue: a CSV header alone,
    // one time where a pair is needed, or begin and end marks with nothing between them.
    const struct {
        int format;
        const char* name;
        const char* text;
    } rows[] = {
        {5, "CSV subtitle", "Number,Start time,End time,Original text(en),Translation text()\r\n"},
        {7, "Spruce STL", "no cue here"},
        {8, "MicroDVD", "{1}{1}25"},
        {16, "SubViewer", "0:00:01.000\nno time pair"},
        {17, "caption text (Avid)", "<begin subtitles>\n\n<end subtitles>"},
        {18, "timecoded text script", "1 00;00;01;00 without an end"},
    };
    // Each format gets an empty text and its own text, which makes 12 rows before the five fuzz
    // inputs.
    for (const auto& row : rows) {
        QTest::addRow("%s, empty", row.name) << row.format << QString() << row.name;
        QTest::addRow("%s, no cue", row.name) << row.format << row.text << row.name;
    }
    for (int i = 1; i <= 5; ++i) {
        QTest::addRow("SubViewer, fuzz input %d", i)
            << 16 << fuzzText(QStringLiteral("lineformats/sbv-nocue-%1.sbv").arg(i)) << "SubViewer";
    }
}

void TestLineFormatInput::fileWithoutCueIsRefused()
{
    QFETCH(int, format);
    QFETCH(QString, text);
    QFETCH(QString, name);
    const std::unique_ptr<SubtitleParserBase> parser = parserFor(format);
    SubCtx::SubtitleData document;
    QVERIFY(!parser->parse(text, document));
    QCOMPARE(parser->refusal(), SubtitleParserBase::noCueRefusal(name));
    // The comparison above uses the parser class's own helper on one side; this line fixes the
    // start of the wording itself.
    QVERIFY(parser->refusal().startsWith(QStringLiteral("Not a ") + name + QStringLiteral(" file")));
}

void TestLineFormatInput::ebuStlWithoutSubtitleIsRefused_data()
{
    QTest::addColumn<QByteArray>("bytes");
    for (const char* name : {"empty.stl", "oneline-lost-1.stl", "oneline-lost-2.stl"})
        QTest::newRow(name) << fuzzInput(QStringLiteral("ebustl/") + name, false);
}

// What the reader took for one line had no text, and its written file held none.
void TestLineFormatInput::ebuStlWithoutSubtitleIsRefused()
{
    QFETCH(QByteArray, bytes);
    SubCtx::SubtitleData document;
    QVERIFY(!Ebu3264Parser().read(bytes, document));
    // A refusal must also leave no cues behind in the caller's document.
    QVERIFY(document.primaryPart.dialogs.isEmpty());
}

void TestLineFormatInput::endBeforeStartReadsBackTheSame_data()
{
    QTest::addColumn<QString>("text");
    QTest::newRow("fuzz input 1") << fuzzText("lineformats/avid-end-before-start-1.txt");
    QTest::newRow("fuzz input 2") << fuzzText("lineformats/avid-end-before-start-2.txt");
}

void TestLineFormatInput::endBeforeStartReadsBackTheSame()
{
    QFETCH(QString, text);
    SubCtx::SubtitleData first;
    QVERIFY(parserFor(17)->parse(text, first));
    QString written;
    // What was read is the reference, not the raw input, which may hold parts that the parser does
    // not keep.
    parserFor(17)->save(first, written, true, false, 0, false, false);
    SubCtx::SubtitleData second;
    QVERIFY(parserFor(17)->parse(written, second));
    // A different size ends the test here, so the loop below can use the same index in both lists.
    QCOMPARE(second.primaryPart.dialogs.size(), first.primaryPart.dialogs.size());
    for (int i = 0; i < first.primaryPart.dialogs.size(); ++i) {
        QCOMPARE(second.primaryPart.dialogs.at(i).start, first.primaryPart.dialogs.at(i).start);
        QCOMPARE(second.primaryPart.dialogs.at(i).end, first.primaryPart.dialogs.at(i).end);
    }
}

QTEST_GUILESS_MAIN(TestLineFormatInput)
#include "tst_lineformatinput.moc"
