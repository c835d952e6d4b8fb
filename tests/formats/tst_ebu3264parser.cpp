/*
 * Checks an STL reader and writer at the level of bytes. A file here is a block of 1024 bytes
 * followed by blocks of 128, each with 16 bytes of header and 112 of text; the helpers build such
 * files by hand, cut blocks out of them and turn bytes into numbers. Tests go from document to
 * bytes, from hand-made bytes to document, or all the way round. The writing helper fixes the
 * clock, which makes whole files comparable. The rate tests share one table of the frame-rate
 * codes, and the time arithmetic is also tested alone through StlTimecode.
 */
#include "formats/ebu3264parser.h"
#include "formats/stltimecode.h"

#include <QtTest>

using Bytes = QList<int>;

class TestEbu3264Parser : public QObject
{
    Q_OBJECT

private slots:
    void roundTripAtEveryRateAndTable_data();
    void roundTripAtEveryRateAndTable();
    void generalBlockFields();
    void timecodesOfTheFirstBlock_data();
    void timecodesOfTheFirstBlock();
    void extensionBlocks_data();
    void extensionBlocks();
    void longTextStopsAt255Blocks();
    void emptyDocumentWritesOneBlank();
    void emptyTextsWriteNoBlock();
    void tooWideLinesAreLeftOut();
    void bothTextsMakeTwoRows();
    void verticalPosition_data();
    void verticalPosition();
    void styleCodes();
    void srtTagsBecomeStyleCodes_data();
    void srtTagsBecomeStyleCodes();
    void backslashesAreTextOutsideAss_data();
    void backslashesAreTextOutsideAss();
    void everyLineBreakBreaksTheRow_data();
    void everyLineBreakBreaksTheRow();
    void unwritableLineIsNamed_data();
    void unwritableLineIsNamed();
    void dropFrame();
    void longTimesComeBackExactly_data();
    void longTimesComeBackExactly();
    void readTimecodesAreWrittenAgain_data();
    void readTimecodesAreWrittenAgain();
    void writtenTimesReadBackAsWritten_data();
    void writtenTimesReadBackAsWritten();
    void timesPastTheLastTimecodeStopThere_data();
    void timesPastTheLastTimecodeStopThere();
    void accentOnABlockEdgeRoundTrips();
    void buildRows_data();
    void buildRows();
    void wrapBalanced_data();
    void wrapBalanced();
    void wrapRowsKeepsHardSpaces();
    void readsTimes_data();
    void readsTimes();
    void readsText_data();
    void readsText();
    void badInputReadsWhatItCan_data();
    void badInputReadsWhatItCan();
    void conversionFailureIsRecorded();
};

namespace {

// The general block carries the date and time of writing, so a fixed moment is needed to compare
// it: this one appears there as 240305 and 140709.
const QDateTime kWritten(QDate(2024, 3, 5), QTime(14, 7, 9));

SubCtx::SubtitleDialog line(int start, int end, const QString& original)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = start;
    dialog.end = end;
    dialog.ext.original = original;
    return dialog;
}

SubCtx::SubtitleData documentOf(const QList<SubCtx::SubtitleDialog>& lines)
{
    SubCtx::SubtitleData document;
    document.primaryPart.dialogs = lines;
    return document;
}

// The parser is gone on return. Tests that ask it about the write afterwards, through
// unwritableLine() or conversionFailed(), have to build their own.
QByteArray writeStl(const SubCtx::SubtitleData& document, const Ebu3264Options& options = {})
{
    Ebu3264Parser parser;
    parser.setOptions(options);
    parser.setClock([] { return kWritten; });
    QByteArray out;
    parser.write(document, out, 0);
    return out;
}

// read() returns false when the data yields no subtitle, so this is only for files that hold at
// least one; tests of refused input call read() themselves.
SubCtx::SubtitleData readStl(const QByteArray& bytes)
{
    Ebu3264Parser parser;
    SubCtx::SubtitleData document;
    const bool ok = parser.read(bytes, document);
    Q_ASSERT(ok);
    return document;
}

// The index counts from the first block after the general one. Past the end of the file mid()
// gives fewer than 128 bytes or none, so check the size first where the number of blocks is in
// doubt.
QByteArray block(const QByteArray& file, int index)
{
    return file.mid(1024 + 128 * index, 128);
}

// The cast keeps bytes from 0x80 up positive: where char is signed, 0xFF would otherwise become -1
// and not equal the 255 in an expected list. The range from offset to offset + count must lie
// inside data.
Bytes bytesAt(const QByteArray& data, int offset, int count)
{
    Bytes bytes;
    for (int i = 0; i < count; ++i)
        bytes << static_cast<unsigned char>(data.at(offset + i));
    return bytes;
}

// A file of the general block's disk format and table, then the given blocks' text fields.
QByteArray fileOf(const QByteArray& diskFormat, const QByteArray& table,
                  const QList<QByteArray>& fields, const Bytes& timecodeIn = {0, 0, 1, 0})
{
    // Only the disk format at 3 and the table at 12 are set; the reader must do with blanks in the
    // other fields.
    QByteArray file(1024, ' ');
    file.replace(3, 8, diskFormat);
    file.replace(12, 2, table);
    for (int i = 0; i < fields.size(); ++i) {
        QByteArray header(16, '\0');
        // The fields make one subtitle: its blocks count up from 0 and the last carries 0xFF,
        // which closes it. Two fields give 0 and 0xFF, a single one just 0xFF.
        header[3] = i + 1 == fields.size() ? '\xFF' : char(i);
        for (int k = 0; k < 4; ++k)
            header[5 + k] = char(timecodeIn.at(k));
        // The timecode out starts at byte 9, so this is its minutes and the end is 00:02:00:00
        // whatever timecodeIn says. The end may therefore lie before the start, and tests that
        // pass other timecodes look at the start alone.
        header[10] = 2;
        // A longer field is cut to 112 bytes, a shorter one filled up with 0x8F, which also ends
        // the text. A field of exactly 112 bytes gets no padding and so no end mark.
        QByteArray text = fields.at(i).left(112);
        text += QByteArray(112 - text.size(), '\x8F');
        file += header + text;
    }
    return file;
}

// The six frame-rate codes as rows of a table, with what each gives the reader.
struct RateCode {
    const char* name;
    int tvStandard;
    QByteArray diskFormat;
    int nominalRate;
    bool dropFrame;
};

// The disk format knows only 24, 25 and 30, so two codes share STL24.01 and three share STL30.01,
// and drop-frame does not show in it. The nominal rate is the number of frame labels in a second,
// not the true speed.
const QList<RateCode> kRateCodes = {
    {"23.976", 0, "STL24.01", 24, false},          {"24", 1, "STL24.01", 24, false},
    {"25", 2, "STL25.01", 25, false},              {"29.97", 3, "STL30.01", 30, false},
    {"29.97 drop-frame", 4, "STL30.01", 30, true}, {"30", 5, "STL30.01", 30, false},
};

void addRateColumns()
{
    QTest::addColumn<int>("tvStandard");
    QTest::addColumn<QByteArray>("diskFormat");
    QTest::addColumn<int>("nominalRate");
    QTest::addColumn<bool>("dropFrame");
}

// Fills the columns in the order addRateColumns() adds them, so the two have to change together.
// Returning the row lets a caller stream further columns behind, as the test with hours does.
QTestData& rateRow(const RateCode& rate, const QString& what = QString())
{
    const QString name = what.isEmpty() ? QString::fromLatin1(rate.name)
                                        : QStringLiteral("%1, %2").arg(rate.name, what);
    return QTest::newRow(qPrintable(name))
           << rate.tvStandard << rate.diskFormat << rate.nominalRate << rate.dropFrame;
}

Ebu3264Options optionsAt(int tvStandard)
{
    Ebu3264Options options;
    options.tvStandard = tvStandard;
    return options;
}

// One single-block subtitle "x" for each timecode in.
QByteArray fileOfTimecodes(const QByteArray& diskFormat, const QList<Bytes>& timecodes)
{
    // The general block is taken once and cut from each later piece. Each block has the subtitle
    // number 0 and the extension number 0xFF, and it is the 0xFF that separates the subtitles for
    // the reader.
    QByteArray file = fileOf(diskFormat, "00", {});
    for (const Bytes& timecode : timecodes)
        file += fileOf(diskFormat, "00", {"x"}, timecode).mid(1024);
    return file;
}

QList<Bytes> timecodesIn(const QByteArray& file)
{
    QList<Bytes> timecodes;
    // Gives one entry per block, which equals one per subtitle only as long as each text fits a
    // single block.
    for (int offset = 1024; offset < file.size(); offset += 128)
        timecodes << bytesAt(file, offset + 5, 4);
    return timecodes;
}

} // namespace

void TestEbu3264Parser::roundTripAtEveryRateAndTable_data()
{
    QTest::addColumn<int>("tvStandard");
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QString>("text");

    // The position in this list is the table number: 0 Latin, 1 Cyrillic, 2 Arabic, 3 Greek, 4
    // Hebrew. Six rates times five tables make 30 rows.
    const QStringList texts = {QStringLiteral("Café à l'été, señor Ødegård\nÇa va?"),
                               QStringLiteral("Привет, мир\nДа"), QStringLiteral("مرحبا بالعالم"),
                               QStringLiteral("Γειά σου κόσμε"), QStringLiteral("שלום עולם")};
    for (int rate = 0; rate <= 5; ++rate) {
        for (int table = 0; table <= 4; ++table)
            QTest::addRow("rate %d, table %d", rate, table) << rate << table << texts.at(table);
    }
}

void TestEbu3264Parser::roundTripAtEveryRateAndTable()
{
    QFETCH(int, tvStandard);
    QFETCH(int, codePage);
    QFETCH(QString, text);
    Ebu3264Options options;
    options.tvStandard = tvStandard;
    options.codePage = codePage;
    options.maxCharPerRow = 40;
    const SubCtx::SubtitleData document =
        documentOf({line(1000, 2500, text), line(10000, 12000, QStringLiteral("2"))});
    const SubCtx::SubtitleData read = readStl(writeStl(document, options));
    QCOMPARE(read.format, 12);
    QCOMPARE(read.primaryPart.dialogs.size(), 2);
    for (int i = 0; i < 2; ++i) {
        const SubCtx::SubtitleDialog& dialog = read.primaryPart.dialogs.at(i);
        const SubCtx::SubtitleDialog& written = document.primaryPart.dialogs.at(i);
        QCOMPARE(dialog.ext.original, written.ext.original);
        // 42 ms is one frame at 24 per second, 1000 / 24 = 41.7, rounded up: the slowest rate sets
        // the tolerance for the others.
        QVERIFY2(qAbs(dialog.start - written.start) <= 42,
                 qPrintable(QString::number(dialog.start)));
        QVERIFY2(qAbs(dialog.end - written.end) <= 42, qPrintable(QString::number(dialog.end)));
    }
}

void TestEbu3264Parser::generalBlockFields()
{
    Ebu3264Options options;
    options.tvStandard = 2;
    options.codePage = 3;
    options.maxCharPerRow = 100;
    options.displayStandard = 1;
    options.timecodeOffset = {10, 0, 0, 0};
    const QByteArray file = writeStl(documentOf({line(1000, 2500, "a"), line(3000, 4000, "b"),
                                                 line(5000, 6000, "c")}),
                                     options);
    QCOMPARE(file.size(), 1024 + 3 * 128);
    // The literals follow the field order of the block. The counts of blocks and subtitles are
    // right-aligned in five places each. The offset of 10 hours gives the programme start
    // 10000000, and the first subtitle, at 1 s, then begins at 10000100.
    const QByteArray expected =
        "850STL25.011" "0300" + QByteArray(192, ' ') + "ZVU-240305140709" "240305" "240305" "00"
        "    3" "    3" "001" "10" "99" "1" "10000000" "10000100" "1" "1" "XXX";
    QCOMPARE(file.left(expected.size()), expected);
    QCOMPARE(file.mid(expected.size(), 1024 - expected.size()),
             QByteArray(1024 - expected.size(), ' '));

    options.tvStandard = 0;
    QCOMPARE(writeStl({}, options).mid(3, 8), QByteArray("STL24.01"));
    options.tvStandard = 1;
    QCOMPARE(writeStl({}, options).mid(3, 8), QByteArray("STL24.01"));
    for (const int code : {3, 4, 5}) {
        options.tvStandard = code;
        QCOMPARE(writeStl({}, options).mid(3, 8), QByteArray("STL30.01"));
    }
}

void TestEbu3264Parser::timecodesOfTheFirstBlock_data()
{
    QTest::addColumn<int>("tvStandard");
    QTest::addColumn<bool>("offsetEndTime");
    QTest::addColumn<Bytes>("offset");
    QTest::addColumn<int>("start");
    QTest::addColumn<Bytes>("timecodes"); // TCI, TCO
    QTest::addColumn<QByteArray>("programmeStart");

    // At 25 frames per second, 1000 ms is frame 25, written as 1 s 0. The end is 2500 ms in each
    // case: 62.5 frames, rounded up to 63, which is 2 s 13.
    QTest::newRow("25 fps") << 2 << false << Bytes{0, 0, 0, 0} << 1000
                            << Bytes{0, 0, 1, 0, 0, 0, 2, 13} << QByteArray("00000000");
    QTest::newRow("end one frame earlier") << 2 << true << Bytes{0, 0, 0, 0} << 1000
                                           << Bytes{0, 0, 1, 0, 0, 0, 2, 12}
                                           << QByteArray("00000000");
    QTest::newRow("ten hours offset") << 2 << false << Bytes{10, 0, 0, 0} << 1000
                                      << Bytes{10, 0, 1, 0, 10, 0, 2, 13}
                                      << QByteArray("10000000");
    // The offset is added in frames: 1 s 12 is 37 frames, so the start is 25 + 37 = 62, or 2 s 12,
    // and the end 63 + 37 = 100, or 4 s 0.
    QTest::newRow("offset with frames") << 2 << false << Bytes{0, 0, 1, 12} << 1000
                                        << Bytes{0, 0, 2, 12, 0, 0, 4, 0}
                                        << QByteArray("00000112");
    // The clock counts 24 labels per second and not 23.976, so 2500 ms is frame 60, or 2 s 12.
    QTest::newRow("23.976 counts at 24") << 0 << false << Bytes{0, 0, 0, 0} << 1000
                                         << Bytes{0, 0, 1, 0, 0, 0, 2, 12}
                                         << QByteArray("00000000");
}

void TestEbu3264Parser::timecodesOfTheFirstBlock()
{
    QFETCH(int, tvStandard);
    QFETCH(bool, offsetEndTime);
    QFETCH(Bytes, offset);
    QFETCH(int, start);
    QFETCH(Bytes, timecodes);
    QFETCH(QByteArray, programmeStart);
    Ebu3264Options options;
    options.tvStandard = tvStandard;
    options.offsetEndTime = offsetEndTime;
    for (int i = 0; i < 4; ++i)
        options.timecodeOffset[i] = static_cast<std::uint8_t>(offset.at(i));
    const QByteArray file = writeStl(documentOf({line(start, 2500, "Hello")}), options);
    QCOMPARE(bytesAt(block(file, 0), 5, 8), timecodes);
    QCOMPARE(file.mid(256, 8), programmeStart);
}

void TestEbu3264Parser::extensionBlocks_data()
{
    QTest::addColumn<int>("length");
    QTest::addColumn<Bytes>("extensionNumbers");
    QTest::addColumn<Bytes>("lastFieldBytes"); // text bytes in the last block

    QTest::newRow("one byte") << 1 << Bytes{0xFF} << Bytes{1};
    // The text fills the field to the last byte and its end mark 0x8F no longer fits, so a second
    // block follows with no text at all. The same happens at 224, which is twice 112.
    QTest::newRow("112 bytes") << 112 << Bytes{0, 0xFF} << Bytes{0};
    QTest::newRow("113 bytes") << 113 << Bytes{0, 0xFF} << Bytes{1};
    QTest::newRow("224 bytes") << 224 << Bytes{0, 1, 0xFF} << Bytes{0};
}

void TestEbu3264Parser::extensionBlocks()
{
    QFETCH(int, length);
    QFETCH(Bytes, extensionNumbers);
    QFETCH(Bytes, lastFieldBytes);
    const QString text(length, QLatin1Char('x'));
    const QByteArray file = writeStl(documentOf({line(0, 1000, text), line(2000, 3000, "y")}));
    const int blocks = extensionNumbers.size() + 1;
    QCOMPARE(file.size(), 1024 + 128 * blocks);
    // The two counts differ as soon as a text spans blocks: 113 bytes give 3 blocks in all but 2
    // subtitles.
    QCOMPARE(file.mid(238, 10), QByteArray::number(blocks).rightJustified(5, ' ') + "    2");
    for (int i = 0; i < extensionNumbers.size(); ++i) {
        QCOMPARE(bytesAt(block(file, i), 1, 3), (Bytes{0, 0, extensionNumbers.at(i)}));
    }
    const QByteArray last = block(file, extensionNumbers.size() - 1).mid(16);
    QCOMPARE(last.count('x'), lastFieldBytes.first());
    QCOMPARE(bytesAt(block(file, blocks - 1), 1, 3), (Bytes{1, 0, 0xFF}));
    QCOMPARE(readStl(file).primaryPart.dialogs.first().ext.original, text);
}

// EBN 0xFF closes a subtitle, so no extension block may carry it: the text is cut instead.
void TestEbu3264Parser::longTextStopsAt255Blocks()
{
    // 255 blocks of 112 bytes hold 28560, and one byte goes to the end mark, which leaves 28559 of
    // the 40000.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression("cut to 28559"));
    const QByteArray file = writeStl(documentOf({line(0, 1000, QString(40000, 'x')),
                                                 line(2000, 3000, "after")}));
    QCOMPARE(file.size(), 1024 + 128 * 256);
    // The extension numbers run from 0 to 253 and the 255th block takes 0xFF, so the limit is
    // reached without an early 0xFF.
    for (int i = 0; i < 254; ++i)
        QCOMPARE(static_cast<unsigned char>(block(file, i).at(3)), static_cast<unsigned char>(i));
    QCOMPARE(static_cast<unsigned char>(block(file, 254).at(3)), 0xFF);
    const SubCtx::SubtitleData read = readStl(file);
    QCOMPARE(read.primaryPart.dialogs.size(), 2);
    QCOMPARE(read.primaryPart.dialogs.at(1).ext.original, QStringLiteral("after"));
}

void TestEbu3264Parser::emptyDocumentWritesOneBlank()
{
    const QByteArray file = writeStl({});
    QCOMPARE(file.size(), 1024 + 128);
    QCOMPARE(file.mid(238, 10), QByteArray("    1    1"));
    QCOMPARE(bytesAt(block(file, 0), 1, 12), (Bytes{0, 0, 0xFF, 0, 0, 0, 0, 0, 0, 0, 0, 0}));
    QCOMPARE(block(file, 0).mid(16, 2), QByteArray(" \x8F"));
    // The blank stands in for no line: read back, the document has none.
    SubCtx::SubtitleData document;
    QVERIFY(!Ebu3264Parser().read(file, document));
    QVERIFY(document.primaryPart.dialogs.isEmpty());
}

// A subtitle without text takes a number but no block; the programme start stands for the first
// timecode when no block is written at all.
void TestEbu3264Parser::emptyTextsWriteNoBlock()
{
    const QByteArray file = writeStl(documentOf({line(0, 1000, "a"), line(1000, 2000, ""),
                                                 line(2000, 3000, "c")}));
    QCOMPARE(file.size(), 1024 + 2 * 128);
    // Two blocks but three subtitles: the empty line counts, and the third line therefore has
    // number 2 in its block. Subtitle numbers start at 0 and are stored low byte first.
    QCOMPARE(file.mid(238, 10), QByteArray("    2    3"));
    QCOMPARE(bytesAt(block(file, 1), 1, 2), (Bytes{2, 0}));

    Ebu3264Options options;
    options.tvStandard = 2;
    options.timecodeOffset = {1, 2, 3, 4};
    const QByteArray silent = writeStl(documentOf({line(1000, 2000, "")}), options);
    QCOMPARE(silent.size(), 1024);
    // Programme start and first timecode are both 01020304; the line's own start of 1000 ms, which
    // gave no block, does not enter.
    QCOMPARE(silent.mid(256, 16), QByteArray("0102030401020304"));
    QCOMPARE(silent.mid(238, 10), QByteArray("    0    1"));
}

void TestEbu3264Parser::tooWideLinesAreLeftOut()
{
    Ebu3264Options options;
    options.lineWrapType = 2;
    options.maxCharPerRow = 10;
    const QByteArray file = writeStl(
        documentOf({line(0, 1000, "short"), line(1000, 2000, "This line is too long"),
                    line(2000, 3000, "also ok")}),
        options);
    // Unlike an empty line, a line that is too wide takes no number: the third line becomes 1, and
    // both counts are 2. The limit is 10 characters and the second text has 21.
    QCOMPARE(file.mid(238, 10), QByteArray("    2    2"));
    QCOMPARE(bytesAt(block(file, 1), 1, 2), (Bytes{1, 0}));
}

void TestEbu3264Parser::bothTextsMakeTwoRows()
{
    SubCtx::SubtitleData document = documentOf({line(0, 1000, "Hello")});
    // A translation is written only when its language is set, since -1 leaves it out. An order of
    // 1 puts it first, and 0x8A separates it from the original.
    document.languages.translationLanguage = 16;
    document.primaryPart.dialogs[0].ext.translation = "Hallo";
    document.primaryPart.dialogs[0].torder = 1;
    QVERIFY(block(writeStl(document), 0).mid(16).startsWith("Hallo\x8AHello\x8F"));
}

void TestEbu3264Parser::verticalPosition_data()
{
    QTest::addColumn<int>("displayStandard");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("row");
    QTest::addColumn<int>("justification");

    // Alignments follow the number pad: 1, 4 and 7 are left, 2, 5 and 8 centre, 3, 6 and 9 right,
    // with 7 to 9 at the top. The justification byte is then 1, 2 or 3.
    QTest::newRow("open, bottom left") << 0 << 1 << "a" << 99 << 1;
    QTest::newRow("open, top right") << 0 << 9 << "a" << 0 << 3;
    QTest::newRow("open, middle, one row") << 0 << 5 << "a" << 30 << 2;
    // More rows move the first one up: from 30 with one row to 0 with three in open display, and
    // from 9 with one to 1 with four in teletext, where 1 is also the top.
    QTest::newRow("open, middle, three rows") << 0 << 5 << "a\nb\nc" << 0 << 2;
    QTest::newRow("teletext, middle, one row") << 1 << 4 << "a" << 9 << 1;
    QTest::newRow("teletext, middle, many rows") << 2 << 6 << "a\nb\nc\nd" << 1 << 3;
    QTest::newRow("teletext, top") << 1 << 8 << "a" << 1 << 2;
}

void TestEbu3264Parser::verticalPosition()
{
    QFETCH(int, displayStandard);
    QFETCH(int, alignment);
    QFETCH(QString, text);
    QFETCH(int, row);
    QFETCH(int, justification);
    SubCtx::SubtitleData document = documentOf({line(0, 1000, text)});
    document.styles = {SubCtx::SubtitleStyle{{"Name", "Default"}, {"Alignment", alignment}}};
    Ebu3264Options options;
    options.translateAlignments = true;
    options.displayStandard = static_cast<std::uint8_t>(displayStandard);
    QCOMPARE(bytesAt(block(writeStl(document, options), 0), 13, 2), (Bytes{row, justification}));
    options.translateAlignments = false;
    // With the option off, the alignment of the style is ignored: the text is centred at the
    // bottom, at 99 in open display or 23 in teletext.
    QCOMPARE(bytesAt(block(writeStl(document, options), 0), 13, 2),
             (Bytes{displayStandard == 0 ? 99 : 23, 2}));
}

void TestEbu3264Parser::styleCodes()
{
    SubCtx::SubtitleData document = documentOf({line(0, 1000, "a b\\Nc")});
    document.subType = 1;
    document.styles = {SubCtx::SubtitleStyle{{"Name", "Default"}, {"Italic", 1}, {"Underline", 1}}};
    // The codes are repeated after the row break, so the second row does not rely on the first.
    // The literals are split because a hex escape takes in any hex digits that follow: \x80a would
    // be read as one number.
    QVERIFY(block(writeStl(document), 0).mid(16).startsWith("\x82\x80" "a b\x8A\x82\x80" "c\x8F"));
    Ebu3264Options teletext;
    teletext.displayStandard = 1;
    QVERIFY(block(writeStl(document, teletext), 0).mid(16).startsWith("a b\x8A" "c\x8F"));
}

void TestEbu3264Parser::srtTagsBecomeStyleCodes_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("codes");
    QTest::addColumn<QString>("read");
    QTest::newRow("italics") << "<i>Go</i> on" << QByteArray("\x80" "Go\x81 on") << "Go on";
    QTest::newRow("underline inside a word") << "a<u>b</u>c" << QByteArray("a\x82" "b\x83" "c")
                                             << "abc";
    // The inner style closes first, 0x83 before 0x81, as the tags do. The last italics tag is
    // never closed, and no 0x81 is added for it.
    QTest::newRow("nested and unclosed") << "<i>a <u>b</u></i> <i>c"
                                         << QByteArray("\x80" "a \x82" "b\x83\x81 \x80" "c")
                                         << "a b c";
    QTest::newRow("bold and colour go, their text stays")
        << "<b>x</b> <font color=\"red\">y</font>" << QByteArray("x y") << "x y";
    QTest::newRow("unknown tags stay text") << "<x>y</x>" << QByteArray("<x>y</x>") << "<x>y</x>";
    // A style that spans the break is switched on again in the new row, and no code closes it at
    // the end of either row.
    QTest::newRow("styled on the next row") << "<i>a\nb</i>"
                                            << QByteArray("\x80" "a\x8A\x80" "b") << "a\nb";
}

void TestEbu3264Parser::srtTagsBecomeStyleCodes()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, codes);
    QFETCH(QString, read);
    const QByteArray file = writeStl(documentOf({line(0, 1000, text)}));
    QVERIFY(block(file, 0).mid(16).startsWith(codes + "\x8F"));
    QCOMPARE(readStl(file).primaryPart.dialogs.value(0).ext.original, read);
}

void TestEbu3264Parser::backslashesAreTextOutsideAss_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("fromAss");
    QTest::newRow("hard space") << "a\\hb" << "a b";
    QTest::newRow("soft break") << "a\\nb" << "a b";
    QTest::newRow("tab escape") << "a\\tb" << "a b";
    QTest::newRow("hard break") << "a\\Nb" << "a\nb";
    // As ASS, the backslash and n become a space, while \H is no escape and stays.
    QTest::newRow("path") << "C:\\new\\Hat" << "C: ew\\Hat";
}

// What a file read holds is written as it stands: only an ASS script's texts hold ASS escapes.
void TestEbu3264Parser::backslashesAreTextOutsideAss()
{
    QFETCH(QString, text);
    QFETCH(QString, fromAss);
    SubCtx::SubtitleData document = documentOf({line(0, 1000, text)});
    QCOMPARE(readStl(writeStl(document)).primaryPart.dialogs.value(0).ext.original, text);
    document.subType = 1;
    QCOMPARE(readStl(writeStl(document)).primaryPart.dialogs.value(0).ext.original, fromAss);
}

void TestEbu3264Parser::everyLineBreakBreaksTheRow_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("translationLanguage");
    QTest::addColumn<QString>("read");
    QTest::newRow("CR") << "a\rb" << -1 << "a\nb";
    QTest::newRow("CR LF") << "a\r\nb" << -1 << "a\nb";
    QTest::newRow("line separator") << QString("a") + QChar(0x2028) + "b" << -1 << "a\nb";
    QTest::newRow("paragraph separator") << QString("a") + QChar(0x2029) + "b" << -1 << "a\nb";
    QTest::newRow("tab") << "a\tb" << -1 << "a b";
    // The CR at the end of t starts an empty row, then comes the break between the two texts, so a
    // follows two breaks. In the rows with -1 the translation is not written at all.
    QTest::newRow("CR ending the translation") << "a" << 16 << "t\n\na";
}

void TestEbu3264Parser::everyLineBreakBreaksTheRow()
{
    QFETCH(QString, text);
    QFETCH(int, translationLanguage);
    QFETCH(QString, read);
    SubCtx::SubtitleData document = documentOf({line(0, 1000, text)});
    document.languages.translationLanguage = translationLanguage;
    document.primaryPart.dialogs[0].ext.translation = QStringLiteral("t\r");
    document.primaryPart.dialogs[0].torder = 1;
    Ebu3264Parser parser;
    QByteArray file;
    parser.write(document, file, 0);
    // A character the table lacks is written as a question mark, so one here would mean that a
    // break or a tab had been treated as such a character and not as a row break or a space.
    QVERIFY(!block(file, 0).contains('?'));
    QCOMPARE(parser.unwritableLine(), -1);
    QCOMPARE(readStl(file).primaryPart.dialogs.value(0).ext.original, read);
}

void TestEbu3264Parser::unwritableLineIsNamed_data()
{
    QTest::addColumn<int>("codePage");
    QTest::addColumn<QStringList>("texts");
    QTest::addColumn<int>("lineWrapType");
    QTest::addColumn<int>("unwritable");
    const QStringList chinese = {"fine", "Ça va", "中文", "late 中"};
    // The expected value is the index, from 0, of the first line with a character the table lacks:
    // 2 here, although the line after it has one too. -1 means there is none.
    QTest::newRow("Latin table, Chinese") << 0 << chinese << 0 << 2;
    QTest::newRow("Cyrillic table, Cyrillic") << 1 << QStringList{"Привет", "мир"} << 0 << -1;
    QTest::newRow("Cyrillic table, accent") << 1 << QStringList{"Привет", "été"} << 0 << 1;
    QTest::newRow("Greek table, Hebrew") << 3 << QStringList{"Γειά", "שלום"} << 0 << 1;
    // The second text is wider than 5 and left out, so its characters do not count. The answer is
    // 2, the position in the document, although only two lines are written.
    QTest::newRow("a line left out is not written") << 0 << QStringList{"ok", "中文中文中文中文中文", "中"}
                                                    << 2 << 2;
    QTest::newRow("a question mark is a character") << 0 << QStringList{"Why?"} << 0 << -1;
}

void TestEbu3264Parser::unwritableLineIsNamed()
{
    QFETCH(int, codePage);
    QFETCH(QStringList, texts);
    QFETCH(int, lineWrapType);
    QFETCH(int, unwritable);
    QList<SubCtx::SubtitleDialog> lines;
    for (int i = 0; i < texts.size(); ++i)
        lines << line(i * 1000, i * 1000 + 500, texts.at(i));
    Ebu3264Options options;
    options.codePage = codePage;
    options.lineWrapType = lineWrapType;
    options.maxCharPerRow = 5;
    Ebu3264Parser parser;
    parser.setOptions(options);
    QByteArray file;
    parser.write(documentOf(lines), file, 0);
    QCOMPARE(parser.unwritableLine(), unwritable);
    // Each write starts afresh.
    parser.write(documentOf({line(0, 1000, "a")}), file, 0);
    QCOMPARE(parser.unwritableLine(), -1);
}

void TestEbu3264Parser::dropFrame()
{
    const StlTimecode timecode(4);
    // Drop-frame skips the labels 0 and 1 at the start of this minute, so the frame after 59 s 29
    // is labelled 1 min 0 s 2.
    QCOMPARE(timecode.timecodeOf(1800), (std::array<std::uint8_t, 4>{0, 1, 0, 2}));
    // A skipped label given anyway counts as the next one in use: 1 min 0 s 0 is frame 1800 as
    // well.
    QCOMPARE(timecode.framesOf(0, 1, 0, 0), 1800LL);
    // Ten minutes are 10 * 1800 labels less 2 for each of the 9 minutes that skip: 18000 - 18 =
    // 17982. The tenth minute skips none.
    QCOMPARE(timecode.framesOf(0, 10, 0, 0), 17982LL);
    QCOMPARE(timecode.timecodeOf(17982), (std::array<std::uint8_t, 4>{0, 10, 0, 0}));
    QCOMPARE(timecode.timecodeOf(1799), (std::array<std::uint8_t, 4>{0, 0, 59, 29}));
    // A negative frame count is held at zero.
    QCOMPARE(timecode.timecodeOf(-5), (std::array<std::uint8_t, 4>{0, 0, 0, 0}));
    // Half a frame goes up: 2500 ms at 25 per second is 62.5 and becomes 63.
    QCOMPARE(StlTimecode(2).framesOfMilliseconds(2500), 63LL);
    QCOMPARE(StlTimecode(0).framesOfMilliseconds(1000), 24LL);
}

void TestEbu3264Parser::longTimesComeBackExactly_data()
{
    addRateColumns();
    QTest::addColumn<int>("hours");
    for (const RateCode& rate : kRateCodes) {
        // 25, 99 and 111 go past a day and past two digits: the hour is a plain byte and does not
        // wrap at 24.
        for (const int hours : {1, 10, 25, 99, 111})
            rateRow(rate, QStringLiteral("%1 h").arg(hours)) << hours;
    }
}

void TestEbu3264Parser::longTimesComeBackExactly()
{
    QFETCH(int, tvStandard);
    QFETCH(int, hours);
    const int start = hours * 3600000;
    const QByteArray file =
        writeStl(documentOf({line(start, start + 3000, "x")}), optionsAt(tvStandard));
    // A whole hour lands on the same label at each rate, drop-frame included, because minute 0
    // skips no label.
    QCOMPARE(bytesAt(block(file, 0), 5, 8), (Bytes{hours, 0, 0, 0, hours, 0, 3, 0}));
    const SubCtx::SubtitleDialog read = readStl(file).primaryPart.dialogs.value(0);
    QCOMPARE(read.start, start);
    QCOMPARE(read.end, start + 3000);
}

// Timecodes read, but for the labels that drop-frame skips, come out of the writer as they went
// in: every frame at the turn of a second, a minute, ten minutes and an hour, up to hour 255.
void TestEbu3264Parser::readTimecodesAreWrittenAgain_data()
{
    addRateColumns();
    for (const RateCode& rate : kRateCodes)
        rateRow(rate);
}

void TestEbu3264Parser::readTimecodesAreWrittenAgain()
{
    QFETCH(int, tvStandard);
    QFETCH(QByteArray, diskFormat);
    QFETCH(int, nominalRate);
    QFETCH(bool, dropFrame);
    QList<Bytes> timecodes;
    const auto addSecond = [&](int hours, int minutes, int seconds) {
        for (int frame = 0; frame < nominalRate; ++frame) {
            // Leaves out the labels drop-frame has no frame for, 0 and 1 in second 0 of a minute
            // not divisible by ten. Of the seconds added below, that touches only second 0 of
            // minute 1, which gives 28 entries there instead of 30.
            if (!dropFrame || seconds != 0 || frame >= 2 || minutes % 10 == 0)
                timecodes << Bytes{hours, minutes, seconds, frame};
        }
    };
    for (const int hours : {0, 1, 23, 24, 99, 255}) {
        addSecond(hours, 0, 0);
        addSecond(hours, 0, 59);
        addSecond(hours, 1, 0);
        addSecond(hours, 9, 59);
        addSecond(hours, 10, 0);
        addSecond(hours, 59, 59);
    }
    const SubCtx::SubtitleData read = readStl(fileOfTimecodes(diskFormat, timecodes));
    QCOMPARE(read.primaryPart.dialogs.size(), timecodes.size());
    const QList<Bytes> written = timecodesIn(writeStl(read, optionsAt(tvStandard)));
    for (int i = 0; i < timecodes.size(); ++i)
        QCOMPARE(written.at(i), timecodes.at(i));
}

// A time comes back rounded up to a frame of its clock, at most two more on a label that
// drop-frame skips, and the time read is written as the same timecode again.
void TestEbu3264Parser::writtenTimesReadBackAsWritten_data()
{
    addRateColumns();
    for (const RateCode& rate : kRateCodes)
        rateRow(rate);
}

void TestEbu3264Parser::writtenTimesReadBackAsWritten()
{
    QFETCH(int, tvStandard);
    QFETCH(int, nominalRate);
    QFETCH(bool, dropFrame);
    QList<SubCtx::SubtitleDialog> lines;
    const auto addTimes = [&](int from, int count, int step) {
        for (int k = 0; k < count; ++k)
            lines << line(from + k * step, from + k * step + 1, "x");
    };
    // Takes each millisecond of the first 1.1 s, and so every position inside a frame. The later
    // series go in steps of 7 ms for about 2.1 s across the turn of a minute, ten minutes, an
    // hour, a day and hour 99; the last one ends 107 ms before hour 256, past which times are
    // capped.
    addTimes(0, 1100, 1);
    for (const int from : {59000, 599000, 3599000, 86399000, 99 * 3600000 - 1000,
                           256 * 3600000 - 2200})
        addTimes(from, 300, 7);
    const Ebu3264Options options = optionsAt(tvStandard);
    const QByteArray file = writeStl(documentOf(lines), options);
    const SubCtx::SubtitleData read = readStl(file);
    QCOMPARE(read.primaryPart.dialogs.size(), lines.size());
    // An upper bound for one frame in whole milliseconds: 42 at 24, 41 at 25 and 34 at 30.
    // Drop-frame gets three of these, 102, to cover its two skipped labels.
    const int frame = 1000 / nominalRate + 1;
    for (int i = 0; i < lines.size(); ++i) {
        const int late = read.primaryPart.dialogs.at(i).start - lines.at(i).start;
        const QString message =
            QStringLiteral("%1 ms read %2 ms late").arg(lines.at(i).start).arg(late);
        QVERIFY2(late >= 0 && late < (dropFrame ? 3 : 1) * frame, qPrintable(message));
    }
    // The whole file must agree, so this also covers the end times and the general block; the
    // fixed clock makes that possible.
    QCOMPARE(writeStl(read, options), file);
}

void TestEbu3264Parser::timesPastTheLastTimecodeStopThere_data()
{
    addRateColumns();
    for (const RateCode& rate : kRateCodes)
        rateRow(rate);
}

// Hours are one byte: a later time is the last timecode rather than a small hour.
void TestEbu3264Parser::timesPastTheLastTimecodeStopThere()
{
    QFETCH(int, tvStandard);
    QFETCH(int, nominalRate);
    // 300 hours are 1080000000 ms, which still fits an int, while the last hour a byte can hold is
    // 255.
    const int start = 300 * 3600000;
    const QByteArray file =
        writeStl(documentOf({line(start, start + 1000, "x")}), optionsAt(tvStandard));
    const int lastFrame = nominalRate - 1;
    QCOMPARE(bytesAt(block(file, 0), 5, 8),
             (Bytes{255, 59, 59, lastFrame, 255, 59, 59, lastFrame}));
    // The frame part is cut off, not rounded: frame 29 of 30 is 29000 / 30 = 966 ms.
    QCOMPARE(readStl(file).primaryPart.dialogs.value(0).start,
             ((255 * 60 + 59) * 60 + 59) * 1000 + 1000 * lastFrame / nominalRate);
}

// An accent is a byte of its own before its letter; a block may end between the two.
void TestEbu3264Parser::accentOnABlockEdgeRoundTrips()
{
    const QString text = QString(111, QLatin1Char('a')) + QStringLiteral("été");
    const QByteArray file = writeStl(documentOf({line(0, 1000, text)}));
    // The 111 letters leave one byte of the field free, at 16 + 111 = 127, and the accent 0xC2
    // lands there; its e opens the next block.
    QCOMPARE(block(file, 0).at(127), '\xC2');
    QCOMPARE(readStl(file).primaryPart.dialogs.value(0).ext.original, text);
}

void TestEbu3264Parser::buildRows_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("rows"); // runs joined by "|", rows by "/"
    QTest::addColumn<int>("justification");
    QTest::addColumn<int>("verticalClass");

    QTest::newRow("two words") << "one two" << 2 << "one |two" << 2 << 0;
    QTest::newRow("hard break") << "Hello\\NWorld" << 2 << "Hello/World" << 2 << 0;
    QTest::newRow("line feed") << "Hello\nWorld" << 2 << "Hello/World" << 2 << 0;
    // A run keeps the space that ends it, so a break right after that space leaves an empty run.
    QTest::newRow("space before a break") << "a \\Nb" << 2 << "a |/b" << 2 << 0;
    QTest::newRow("two spaces") << "a  b" << 2 << "a | |b" << 2 << 0;
    // A hard space does not end the run, which keeps the two words together when rows are wrapped.
    QTest::newRow("hard space") << "x\\hy z" << 2 << "x y |z" << 2 << 0;
    QTest::newRow("soft break") << "line\\nnext" << 2 << "line |next" << 2 << 0;
    QTest::newRow("tab escape") << "a\\tb" << 2 << "a |b" << 2 << 0;
    QTest::newRow("top right") << "a" << 9 << "a" << 3 << 2;
    QTest::newRow("middle left") << "a" << 4 << "a" << 1 << 1;
    // Values outside 1 to 9 fall back to bottom centre.
    QTest::newRow("alignment 0") << "a" << 0 << "a" << 2 << 0;
    QTest::newRow("alignment 10") << "a" << 10 << "a" << 2 << 0;
}

void TestEbu3264Parser::buildRows()
{
    QFETCH(QString, text);
    QFETCH(int, alignment);
    QFETCH(QString, rows);
    QFETCH(int, justification);
    QFETCH(int, verticalClass);
    StlSubtitle subtitle;
    Ebu3264Parser::buildRows(subtitle, text, false, true, alignment, true);
    QStringList built;
    for (const QList<StlTextRun>& row : subtitle.rows) {
        QStringList runs;
        for (const StlTextRun& run : row) {
            QVERIFY(run.italic && !run.underline && run.wordStart);
            runs << run.text;
        }
        built << runs.join('|');
    }
    QCOMPARE(built.join('/'), rows);
    QCOMPARE(subtitle.justification, justification);
    QCOMPARE(subtitle.verticalClass, verticalClass);
    QVERIFY(Ebu3264Parser::rowsFit(subtitle, 42));
}

void TestEbu3264Parser::wrapBalanced_data()
{
    QTest::addColumn<QList<int>>("widths");
    QTest::addColumn<int>("maxWidth");
    QTest::addColumn<QList<int>>("breaks");

    // The total may equal the limit: 4 + 4 = 8 needs no break. A break is the index of the word
    // that begins a new row.
    QTest::newRow("fits") << QList<int>{4, 4} << 8 << QList<int>{};
    QTest::newRow("one word") << QList<int>{50} << 8 << QList<int>{};
    // Filling the first row would give widths of 8 and 3; breaking before word 1 gives 4 and 7,
    // which is more even.
    QTest::newRow("balanced beats greedy") << QList<int>{4, 4, 3} << 8 << QList<int>{1};
    // A word over the limit is not split and gets a row to itself, with a break on either side.
    QTest::newRow("long word stands alone") << QList<int>{2, 20, 2} << 8 << QList<int>{1, 2};
    QTest::newRow("equal costs take the later start") << QList<int>{3, 3} << 3 << QList<int>{1};
}

void TestEbu3264Parser::wrapBalanced()
{
    QFETCH(QList<int>, widths);
    QFETCH(int, maxWidth);
    QFETCH(QList<int>, breaks);
    QCOMPARE(Ebu3264Parser::wrapBalanced(widths, maxWidth), breaks);
}

void TestEbu3264Parser::wrapRowsKeepsHardSpaces()
{
    StlSubtitle subtitle;
    Ebu3264Parser::buildRows(subtitle, "x\\hy z", false, false, 2, true);
    QVERIFY(!Ebu3264Parser::rowsFit(subtitle, 3));
    Ebu3264Parser::wrapRows(subtitle, 3);
    QCOMPARE(subtitle.rows.size(), 2);
    QCOMPARE(subtitle.rows.at(0).first().text, QStringLiteral("x y "));
    QCOMPARE(subtitle.rows.at(1).first().text, QStringLiteral("z"));

    // buildRows() replaces what the subtitle held, so the object can be reused. The rows become
    // aaa and bbb ccc, the more even split, and not aaa bbb and ccc.
    Ebu3264Parser::buildRows(subtitle, "aaa bbb ccc", false, false, 2, true);
    Ebu3264Parser::wrapRows(subtitle, 8);
    QCOMPARE(subtitle.rows.size(), 2);
    QCOMPARE(subtitle.rows.at(1).size(), 2);
}

void TestEbu3264Parser::readsTimes_data()
{
    QTest::addColumn<QByteArray>("diskFormat");
    QTest::addColumn<Bytes>("timecode");
    QTest::addColumn<int>("start");

    QTest::newRow("25 fps") << QByteArray("STL25.01") << Bytes{1, 2, 3, 12} << 3723480;
    QTest::newRow("30 fps, frame 29") << QByteArray("STL30.01") << Bytes{0, 0, 0, 29} << 966;
    // A frame number beyond the rate is held at the last frame and does not run into the next
    // second.
    QTest::newRow("30 fps, frame 30 reads as 29") << QByteArray("STL30.01") << Bytes{0, 0, 0, 30}
                                                  << 966;
    QTest::newRow("no rate reads at 25") << QByteArray("STLxx.01") << Bytes{0, 0, 1, 12} << 1480;
    QTest::newRow("negative rate reads at 25") << QByteArray("STL-1.01") << Bytes{0, 0, 1, 12}
                                               << 1480;
    QTest::newRow("hour 24 runs on") << QByteArray("STL25.01") << Bytes{24, 0, 0, 0} << 86400000;
    QTest::newRow("hour 255") << QByteArray("STL25.01") << Bytes{255, 0, 0, 12} << 918000480;
    // A minute or second of 60 voids the whole timecode, the hour included, instead of carrying
    // over.
    QTest::newRow("minute 60 is no time") << QByteArray("STL25.01") << Bytes{1, 60, 0, 0} << 0;
    QTest::newRow("second 60 is no time") << QByteArray("STL25.01") << Bytes{1, 0, 60, 0} << 0;
}

void TestEbu3264Parser::readsTimes()
{
    QFETCH(QByteArray, diskFormat);
    QFETCH(Bytes, timecode);
    QFETCH(int, start);
    const SubCtx::SubtitleData document = readStl(fileOf(diskFormat, "00", {"x"}, timecode));
    QCOMPARE(document.primaryPart.dialogs.size(), 1);
    QCOMPARE(document.primaryPart.dialogs.first().start, start);
}

void TestEbu3264Parser::readsText_data()
{
    QTest::addColumn<QByteArray>("table");
    QTest::addColumn<QList<QByteArray>>("fields");
    QTest::addColumn<QString>("text");

    QTest::newRow("rows") << QByteArray("00") << QList<QByteArray>{"Hello\x8AWorld\x8F junk"}
                          << "Hello\nWorld";
    QTest::newRow("leading spaces") << QByteArray("00") << QList<QByteArray>{"  Hi\x8F"} << "Hi";
    // The writer leaves empty rows before the text out, so a file read and written keeps them
    // out; empty rows between texts stay.
    QTest::newRow("leading row breaks") << QByteArray("00")
                                        << QList<QByteArray>{"\x8A\x8A" "a\x8A\x8A" "b\x8F"}
                                        << "a\n\nb";
    QTest::newRow("control codes dropped") << QByteArray("00")
                                           << QList<QByteArray>{"\x80\x01" "a\x7F\x85" "b"} << "ab";
    QTest::newRow("currency sign in table 00") << QByteArray("00") << QList<QByteArray>{"$"}
                                               << QString(QChar(0xA4));
    QTest::newRow("dollar in table 01") << QByteArray("01") << QList<QByteArray>{"$"} << "$";
    QTest::newRow("byte the table leaves undefined") << QByteArray("02")
                                                     << QList<QByteArray>{"a\xFF" "b"} << "ab";
    QTest::newRow("accents") << QByteArray("00") << QList<QByteArray>{"Caf\xC2" "e \xC8" "u"}
                             << QStringLiteral("Café ü");
    QTest::newRow("accent in the last position is dropped")
        << QByteArray("00") << QList<QByteArray>{QByteArray(111, 'a') + "\xC2"}
        << QString(111, 'a');
    QTest::newRow("accent in the last position takes the next block's letter")
        << QByteArray("00") << QList<QByteArray>{QByteArray(111, 'a') + "\xC2", "e"}
        << QString(111, 'a') + QStringLiteral("é");
    // No room is left for 0x8F, so the end of the last block ends the text.
    QTest::newRow("a full last field keeps its row")
        << QByteArray("00") << QList<QByteArray>{QByteArray(112, 'b')} << QString(112, 'b');
    QTest::newRow("a row carries into the next block")
        << QByteArray("00") << QList<QByteArray>{QByteArray(112, 'c'), "d\x8A" "e"}
        << QString(112, 'c') + "d\ne";
    QTest::newRow("Cyrillic") << QByteArray("01") << QList<QByteArray>{"\xBF\xE0\xD8"}
                              << QStringLiteral("При");
    QTest::newRow("unknown table reads as ISO 6937") << QByteArray("09")
                                                     << QList<QByteArray>{"\xC2" "e\xA3"}
                                                     << QStringLiteral("é£");
}

void TestEbu3264Parser::readsText()
{
    QFETCH(QByteArray, table);
    QFETCH(QList<QByteArray>, fields);
    QFETCH(QString, text);
    const SubCtx::SubtitleData document = readStl(fileOf("STL25.01", table, fields));
    QCOMPARE(document.primaryPart.dialogs.size(), 1);
    QCOMPARE(document.primaryPart.dialogs.first().ext.original, text);
}

void TestEbu3264Parser::badInputReadsWhatItCan_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QStringList>("texts");

    const QByteArray two =
        fileOf("STL25.01", "00", {"one"}) + fileOf("STL25.01", "00", {"two"}).mid(1024);
    QTest::newRow("empty") << QByteArray() << QStringList{};
    QTest::newRow("general block only") << fileOf("STL25.01", "00", {}) << QStringList{};
    QTest::newRow("garbage of 1024 bytes") << QByteArray(1024, '\xEE') << QStringList{};
    // The cut falls after 2 of the 112 text bytes; what is left of the text is still read.
    QTest::newRow("truncated in the text field") << two.left(1024 + 128 + 16 + 2)
                                                 << QStringList{"one", "tw"};
    // A subtitle without text is none, so the file written from what was read reads the same.
    QTest::newRow("truncated in the header") << two.left(1024 + 128 + 7) << QStringList{"one"};
    // No closing block: the end of the data closes the subtitle. Accent bytes without a letter
    // they combine with leave nothing.
    QTest::newRow("binary garbage") << QByteArray(1024, ' ') + QByteArray(300, '\xC5')
                                    << QStringList{};
    QTest::newRow("general block and one byte")
        << fileOf("STL25.01", "00", {}) + QByteArray(1, '\0') << QStringList{};
}

void TestEbu3264Parser::badInputReadsWhatItCan()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QStringList, texts);
    SubCtx::SubtitleData document;
    // Data without a subtitle is refused.
    QCOMPARE(Ebu3264Parser().read(bytes, document), !texts.isEmpty());
    // The format is set even when the data is refused.
    QCOMPARE(document.format, 12);
    QStringList read;
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs)
        read << dialog.ext.original;
    QCOMPARE(read, texts);
}

void TestEbu3264Parser::conversionFailureIsRecorded()
{
    Ebu3264Parser parser;
    Ebu3264Options options;
    // Text cannot be converted to table 7 at all, and that is the failure recorded. With a table
    // that exists but lacks the characters, each becomes a question mark and the conversion counts
    // as done. The second write on the same parser also shows that the flag does not stay set.
    options.codePage = 7;
    parser.setOptions(options);
    QByteArray out;
    parser.write(documentOf({line(0, 1000, "a")}), out, 0);
    QVERIFY(parser.conversionFailed());
    options.codePage = 1;
    parser.setOptions(options);
    parser.write(documentOf({line(0, 1000, "漢字")}), out, 0);
    QVERIFY(!parser.conversionFailed());
    // block() skips 1024 bytes, so a filler of that size is put before the last block.
    QVERIFY(block(out.right(128).prepend(QByteArray(1024, ' ')), 0).mid(16).startsWith("??\x8F"));
}

QTEST_GUILESS_MAIN(TestEbu3264Parser)
#include "tst_ebu3264parser.moc"
