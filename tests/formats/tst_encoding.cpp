/*
 * Checks the Encoding functions three ways: guessing the character set of files and byte arrays,
 * decoding with a set the caller names, and converting through iconv into a fixed buffer. Table
 * checks come in pairs, where the slot ending in _data lays out the rows and the slot of the same
 * name runs once for each row. Where a call may refuse, the output string first gets a marker
 * text, which shows whether the call wrote to it. One check passes decoded text on to the subtitle
 * parsers, to see that damaged input still yields cues.
 */
#include "formats/encoding.h"
#include "formats/subtitleparserbase.h"

#include <QByteArray>
#include <QtTest>

#include <memory>

namespace {

// Put into output strings before a call. If it is still there afterwards the call wrote nothing,
// which an empty starting string could not tell apart from a successful decode of empty input.
const QString kUntouched = QStringLiteral("untouched");

// The directory macro has to expand to a string literal, because it is joined to the next literal
// at compile time. The file is not looked up here, so the name of a missing file can be passed
// too.
QString dataFile(const QString& name)
{
    return QStringLiteral(ZORVUE_TEST_DATA_DIR "/encoding/") + name;
}

// Ignores case because the expected names mix spellings such as "SHIFT_JIS" and "latin1". Only the
// file table compares this way; the byte table expects the exact spelling.
bool sameName(const QString& actual, const QString& expected)
{
    return actual.compare(expected, Qt::CaseInsensitive) == 0;
}

} // namespace

// QtTest finds the checks as private slots, so a new one has to be declared here to run, and its
// table must carry the same name plus _data.
class TestEncoding : public QObject
{
    Q_OBJECT

private slots:
    void readsFilesWithGuessedSet_data();
    void readsFilesWithGuessedSet();
    void decodesWithGuessedSet_data();
    void decodesWithGuessedSet();
    void missingFileLeavesTextUntouched();
    void unpairedSurrogateKeepsCuesReadable_data();
    void unpairedSurrogateKeepsCuesReadable();
    void sniffsGb18030_data();
    void sniffsGb18030();
    void decodesWithNamedSet_data();
    void decodesWithNamedSet();
    void readsFileWithNamedSet_data();
    void readsFileWithNamedSet();
    void iconvOutputOutgrowsThreeTimesTheInput();
    void convertsWithTerminator_data();
    void convertsWithTerminator();
    void refuses_data();
    void refuses();
};

void TestEncoding::readsFilesWithGuessedSet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // The detector alone takes this mostly ASCII file for ISO-8859-1.
    QTest::newRow("GBK with the marker") << "gbk_marker.srt" << "GB18030"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,500\nHello, this is the first line.\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\nThe second line has a word: 字幕\n");
    QTest::newRow("GBK left to the detector") << "gbk_plain.txt" << "GB18030"
        << QStringLiteral("今天天气很好，我们一起去公园散步吧。\n"
                          "这部电影讲述了一个普通人在大城市里奋斗的故事。\n"
                          "他每天早上六点起床，坐地铁去上班，晚上很晚才回家。\n"
                          "虽然生活很辛苦，但是他从来没有放弃自己的梦想。\n");
    QTest::newRow("Shift-JIS") << "shift_jis.txt" << "SHIFT_JIS"
        << QStringLiteral("今日はとても良い天気ですね。一緒に公園へ散歩に行きましょう。\n"
                          "この映画は、大都会で頑張る普通の人の物語です。\n"
                          "彼は毎朝六時に起きて、電車で会社に通っています。\n");
    QTest::newRow("UTF-16LE with mark") << "utf16le_bom.srt" << "UTF-16LE"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\n你好，世界\n");
    QTest::newRow("UTF-8 with mark") << "utf8_bom.srt" << "UTF-8"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nCafé déjà vu — 你好\n");
    QTest::newRow("UTF-8") << "utf8.srt" << "UTF-8"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nCafé déjà vu — 你好\n");
    QTest::newRow("ASCII") << "ascii.srt" << "latin1"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nPlain words only.\n");
    // An empty file is a success: the marker has to be replaced by empty text and a set name still
    // comes back. QCOMPARE treats a null QString and an empty one as equal.
    QTest::newRow("empty") << "empty.srt" << "UTF-8" << QString();
    QTest::newRow("Windows-1252") << "windows1252.txt" << "WINDOWS-1252"
        << QStringLiteral("Le garçon a déjà mangé une crème brûlée à la fenêtre.\n"
                          "C’est l’été : où êtes-vous allés ? Très bien, merci.\n");
}

void TestEncoding::readsFilesWithGuessedSet()
{
    QFETCH(QString, file);
    QFETCH(QString, name);
    QFETCH(QString, text);

    QString decoded = kUntouched;
    const QString used = Encoding::readFileAuto(dataFile(file), decoded);
    // Shows the name that was reported when the comparison fails, since QVERIFY2 would otherwise
    // print only the expression.
    QVERIFY2(sameName(used, name), qPrintable(used));
    QCOMPARE(decoded, text);
}

void TestEncoding::decodesWithGuessedSet_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("text");

    // U+D6D7 U+BBC4 in little-endian order are exactly the GB bytes of "字幕".
    QTest::newRow("mark before the GB18030 sniff")
        << QByteArray("\xff\xfe\xd7\xd6\xc4\xbb", 6) << "UTF-16LE" << QStringLiteral("훗믄");
    // The length is given because the data holds zero bytes, at which a plain literal would be cut
    // off. After the mark, 00 41 is "A" and 00 E9 is "é".
    QTest::newRow("UTF-16BE mark") << QByteArray("\xfe\xff\x00\x41\x00\xe9", 6) << "UTF-16BE"
                                   << QStringLiteral("Aé");
    // The first two bytes are also the whole UTF-16LE mark, so the longer mark must be tried
    // first. Otherwise the text would come out as U+0000, "A", U+0000.
    QTest::newRow("UTF-32LE mark") << QByteArray("\xff\xfe\x00\x00\x41\x00\x00\x00", 8)
                                   << "UTF-32LE" << QStringLiteral("A");
    QTest::newRow("UTF-32BE mark") << QByteArray("\x00\x00\xfe\xff\x00\x01\xf6\x00", 8)
                                   << "UTF-32BE" << QStringLiteral("\U0001F600");
    // The detector alone takes this for windows-1250.
    QTest::newRow("UTF-8 whose only non-ASCII character is an apostrophe")
        << QByteArray("1\n00:00:01,000 --> 00:00:02,000\nIt\xe2\x80\x99s here.\n") << "UTF-8"
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,000\nIt\u2019s here.\n");
    // F0 9F 98 80 is U+1F600, which a QString holds as the pair D83D DE00. The replacement of lone
    // surrogates must leave such a pair alone.
    QTest::newRow("UTF-8 with a character beyond the basic plane")
        << QByteArray("ok \xf0\x9f\x98\x80") << "UTF-8" << QStringLiteral("ok \U0001F600");
    // D800 is followed by 0042, which is no low surrogate, so it alone becomes U+FFFD and "B"
    // survives. The literal is split because A and B are hex digits and would be absorbed into an
    // escape before them.
    QTest::newRow("unpaired high surrogate in UTF-16LE")
        << QByteArray("\xff\xfe" "A\0\x00\xd8" "B\0", 8) << "UTF-16LE"
        << QStringLiteral("A\uFFFDB");
    // The escape \0 ends before "A", which is no octal digit, giving the unit 0041. The DC00 after
    // it is the last unit, so the check must also work at the end of the text.
    QTest::newRow("unpaired low surrogate at the end of UTF-16BE")
        << QByteArray("\xfe\xff\0A\xdc\x00", 6) << "UTF-16BE" << QStringLiteral("A\uFFFD");
    // DC00 before D800 forms no pair, so each of the two units is replaced on its own.
    QTest::newRow("surrogates in the wrong order")
        << QByteArray("\xff\xfe\x00\xdc\x00\xd8", 6) << "UTF-16LE"
        << QStringLiteral("\uFFFD\uFFFD");
    // D83D DE00 gives 0x10000 + 0x3D * 0x400 + 0x200 = 0x1F600.
    QTest::newRow("paired surrogates stay")
        << QByteArray("\xff\xfe\x3d\xd8\x00\xde", 6) << "UTF-16LE"
        << QStringLiteral("\U0001F600");
    // The four bytes 00 D8 00 00 are the value D800, which is not a character in UTF-32 either, so
    // it is replaced as in UTF-16.
    QTest::newRow("surrogate code point in UTF-32LE")
        << QByteArray("\xff\xfe\x00\x00" "A\0\0\0" "\x00\xd8\x00\x00", 12) << "UTF-32LE"
        << QStringLiteral("A\uFFFD");
    // No guess at all: the bytes stay visible as replacement characters.
    QTest::newRow("no guess") << QByteArray("\x80\x81") << "UTF-8"
                              << QString(2, QChar::ReplacementCharacter);
}

void TestEncoding::decodesWithGuessedSet()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QString, name);
    QFETCH(QString, text);

    QString decoded = kUntouched;
    QCOMPARE(Encoding::decodeAuto(bytes, decoded), name);
    QCOMPARE(decoded, text);
}

void TestEncoding::missingFileLeavesTextUntouched()
{
    QString text = kUntouched;
    // An empty set name is how the caller learns that the file could not be read.
    QCOMPARE(Encoding::readFileAuto(dataFile("no_such_file.srt"), text), QString());
    QCOMPARE(text, kUntouched);
}

void TestEncoding::unpairedSurrogateKeepsCuesReadable_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<QString>("text");

    // The lone surrogate is added as a QChar, since a string literal cannot portably spell one.
    const QString broken = QStringLiteral("A") + QChar(0xd800) + QStringLiteral("B");
    // The number in the first column is what SubtitleParserBase::create() takes to choose the
    // parser.
    QTest::newRow("SRT") << 0
        << "1\r\n00:00:01,000 --> 00:00:02,000\r\n" + broken
               + "\r\n\r\n2\r\n00:00:03,000 --> 00:00:04,000\r\nC\r\n";
    QTest::newRow("WebVTT") << 2
        << "WEBVTT\r\n\r\n00:00:01.000 --> 00:00:02.000\r\n" + broken
               + "\r\n\r\n00:00:03.000 --> 00:00:04.000\r\nC\r\n";
}

// Broken text in a UTF-16 file still reads as cues, with the lost character shown.
void TestEncoding::unpairedSurrogateKeepsCuesReadable()
{
    QFETCH(int, format);
    QFETCH(QString, text);

    // utf16() exposes the units in the byte order of the host, so the FF FE mark in front matches
    // them on a little-endian machine. The size is counted in units, hence the factor of two.
    const QByteArray bytes = QByteArray("\xff\xfe")
        + QByteArray(reinterpret_cast<const char*>(text.utf16()), text.size() * 2);
    QString decoded;
    QCOMPARE(Encoding::decodeAuto(bytes, decoded), QStringLiteral("UTF-16LE"));
    const std::unique_ptr<SubtitleParserBase> parser(SubtitleParserBase::create(format));
    parser->setTranslationProperty({0, -1, true, false});
    SubCtx::SubtitleData document;
    QVERIFY(parser->parse(decoded, document));
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    // QCOMPARE leaves the function on a mismatch, so the at() calls below are reached only when
    // both cues exist.
    QCOMPARE(dialogs.size(), 2);
    QCOMPARE(dialogs.at(0).start, 1000);
    QCOMPARE(dialogs.at(0).ext.original, QStringLiteral("A\uFFFDB"));
    QCOMPARE(dialogs.at(1).ext.original, QStringLiteral("C"));
}

void TestEncoding::sniffsGb18030_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("name");

    // The sniff needs both byte pairs, D7 D6 and C4 BB, but neither their order nor the distance
    // between them matters.
    QTest::newRow("both apart") << QByteArray("\xc4\xbb and \xd7\xd6") << QByteArray("GB18030");
    // One pair alone is not enough; an empty name means that the sniff found nothing.
    QTest::newRow("only the first") << QByteArray("abc \xd7\xd6 def") << QByteArray();
    // All four bytes are present, but neither pair stands together, so nothing may be found.
    QTest::newRow("halves interleaved") << QByteArray("\xd7\xc4\xd6\xbb") << QByteArray();
    QTest::newRow("empty") << QByteArray() << QByteArray();
}

void TestEncoding::sniffsGb18030()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, name);

    QCOMPARE(Encoding::sniffGb18030(bytes.constData(), bytes.size()), name);
}

void TestEncoding::decodesWithNamedSet_data()
{
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    QTest::newRow("Qt codec") << QByteArray("\x80 5") << QByteArray("windows-1252") << true
                              << QStringLiteral("€ 5");
    // A set decoded by Qt turns bad bytes into U+FFFD and still succeeds, whereas the EUC-TW rows
    // below, which go through iconv, fail on bad bytes.
    QTest::newRow("Qt codec, invalid bytes") << QByteArray("a\xff") << QByteArray("UTF-8") << true
                                             << QStringLiteral("a\uFFFD");
    QTest::newRow("iconv only") << QByteArray("Ab \xb2\xb5") << QByteArray("ARMSCII-8") << true
                                << QStringLiteral("Ab Աբ");
    // Success with no text: the marker must be replaced even though there is nothing to convert.
    QTest::newRow("iconv only, empty") << QByteArray() << QByteArray("ARMSCII-8") << true
                                       << QString();
    // There is no mark here; the byte order comes from the name alone, and the lone D800 is still
    // replaced.
    QTest::newRow("Qt codec, unpaired surrogate")
        << QByteArray("\x00\xd8" "A\0", 4) << QByteArray("UTF-16LE") << true
        << QStringLiteral("\uFFFDA");
    QTest::newRow("unknown name") << QByteArray("abc") << QByteArray("NO-SUCH-SET") << false
                                  << kUntouched;
    // C4 begins a longer sequence that the input cuts short. The "a" before it was convertible,
    // yet the output must stay untouched, so no partial text gets out.
    QTest::newRow("iconv, truncated sequence") << QByteArray("a\xc4") << QByteArray("EUC-TW")
                                               << false << kUntouched;
    QTest::newRow("iconv, invalid sequence") << QByteArray("a\xff" "b") << QByteArray("EUC-TW")
                                             << false << kUntouched;
}

void TestEncoding::decodesWithNamedSet()
{
    QFETCH(QByteArray, bytes);
    QFETCH(QByteArray, name);
    QFETCH(bool, ok);
    QFETCH(QString, text);

    QString decoded = kUntouched;
    QCOMPARE(Encoding::decode(bytes, name, decoded), ok);
    QCOMPARE(decoded, text);
}

void TestEncoding::readsFileWithNamedSet_data()
{
    QTest::addColumn<QString>("file");
    QTest::addColumn<QByteArray>("name");
    QTest::addColumn<bool>("ok");
    QTest::addColumn<QString>("text");

    // Guessing reads this same file as GB18030. A named set has to win over the guess, so the
    // bytes D7 D6 C4 BB become four Latin-1 characters.
    QTest::newRow("chosen set") << "gbk_marker.srt" << QByteArray("latin1") << true
        << QStringLiteral("1\n00:00:01,000 --> 00:00:02,500\nHello, this is the first line.\n\n"
                          "2\n00:00:03,000 --> 00:00:04,000\nThe second line has a word: "
                          "\u00d7\u00d6\u00c4\u00bb\n");
    // The file exists here and the set does not; the next row is the reverse. Either failure alone
    // must give false and leave the text untouched.
    QTest::newRow("unknown set") << "ascii.srt" << QByteArray("NO-SUCH-SET") << false
                                 << kUntouched;
    QTest::newRow("missing file") << "no_such_file.srt" << QByteArray("UTF-8") << false
                                  << kUntouched;
}

void TestEncoding::readsFileWithNamedSet()
{
    QFETCH(QString, file);
    QFETCH(QByteArray, name);
    QFETCH(bool, ok);
    QFETCH(QString, text);

    QString decoded = kUntouched;
    QCOMPARE(Encoding::readFile(dataFile(file), name, decoded), ok);
    QCOMPARE(decoded, text);
}

// In TSCII one byte can stand for four characters, eight bytes of UTF-16.
void TestEncoding::iconvOutputOutgrowsThreeTimesTheInput()
{
    // Gives 4000 UTF-16 units, or 8000 bytes, while three times the input is only 3000 bytes. A
    // conversion limited to a buffer of that size would lose text or fail.
    const QByteArray bytes(1000, '\x82');
    QString text;
    QVERIFY(Encoding::iconvToUnicode(bytes.constData(), bytes.size(), "TSCII", text));
    QCOMPARE(text, QStringLiteral("ஸ்ரீ").repeated(1000));
}

void TestEncoding::convertsWithTerminator_data()
{
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("capacity");
    QTest::addColumn<QByteArray>("expected");

    // The input is UTF-8: D4 B1 becomes B2 and D5 A2 becomes B5, so seven bytes shrink to five.
    QTest::newRow("armenian") << QByteArray("ARMSCII-8") << QByteArray("Ab \xd4\xb1\xd5\xa2") << 64
                              << QByteArray("Ab \xb2\xb5");
    // Zero bytes inside the output: the size, not the terminator, tells where it ends.
    QTest::newRow("zero bytes") << QByteArray("UTF-16LE") << QByteArray("ab") << 64
                                << QByteArray("a\0b\0", 4);
    // A stateful set has to return to its initial state at the end.
    QTest::newRow("shift reset") << QByteArray("ISO-2022-JP") << QByteArray("\xe6\x97\xa5") << 64
                                 << QByteArray("\x1b$BF|\x1b(B");
    QTest::newRow("empty") << QByteArray("ARMSCII-8") << QByteArray() << 64 << QByteArray();
    // Three bytes and the terminator fill the capacity of four exactly; with a capacity of three
    // the same input is refused in the table below.
    QTest::newRow("exact fit") << QByteArray("ARMSCII-8") << QByteArray("abc") << 4
                               << QByteArray("abc");
}

void TestEncoding::convertsWithTerminator()
{
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, input);
    QFETCH(int, capacity);
    QFETCH(QByteArray, expected);

    // A guard byte past the capacity shows any write beyond it.
    QByteArray output(capacity + 1, 'x');
    // Passed in as the capacity, terminator included, and handed back as the number of bytes
    // written without the terminator.
    std::size_t size = static_cast<std::size_t>(capacity);
    QVERIFY(Encoding::iconvConvert("UTF-8", to.constData(), input.constData(),
                                   static_cast<std::size_t>(input.size()), output.data(), size));
    QCOMPARE(output.left(static_cast<int>(size)), expected);
    // For the exact fit this is index 3, the last byte inside the capacity, and the guard checked
    // next is index 4.
    QCOMPARE(output.at(static_cast<int>(size)), '\0');
    QCOMPARE(output.at(capacity), 'x');
}

void TestEncoding::refuses_data()
{
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("capacity");

    QTest::newRow("unknown set") << QByteArray("NO-SUCH-SET") << QByteArray("a") << 16;
    // The euro sign does not exist in the target set, so the call fails although "a" could be
    // converted.
    QTest::newRow("unrepresentable") << QByteArray("ARMSCII-8") << QByteArray("a\xe2\x82\xac")
                                     << 16;
    // The suffix lets iconv put a similar character in place of the missing one. Such a
    // replacement must count as a failure, since the text would no longer be the same.
    QTest::newRow("replaced, not converted")
        << QByteArray("ARMSCII-8//TRANSLIT") << QByteArray("a\xe2\x82\xac") << 16;
    QTest::newRow("invalid input") << QByteArray("ARMSCII-8") << QByteArray("a\xff") << 16;
    QTest::newRow("no room for the terminator") << QByteArray("ARMSCII-8") << QByteArray("abc")
                                                << 3;
    // Even empty input needs one byte for the terminator, so a capacity of zero is refused.
    QTest::newRow("no room at all") << QByteArray("ARMSCII-8") << QByteArray() << 0;
}

void TestEncoding::refuses()
{
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, input);
    QFETCH(int, capacity);

    // Keeps at least one real byte behind the pointer even when the capacity passed on is zero.
    QByteArray output(qMax(capacity, 1), 'x');
    std::size_t size = static_cast<std::size_t>(capacity);
    QVERIFY(!Encoding::iconvConvert("UTF-8", to.constData(), input.constData(),
                                    static_cast<std::size_t>(input.size()), output.data(), size));
    // A failed call resets the size, so a caller that goes by it takes no leftover bytes for
    // output.
    QCOMPARE(size, std::size_t(0));
}

// Runs on QCoreApplication, so no display is needed. The moc file is included after it because the
// Q_OBJECT class is declared in this source file.
QTEST_GUILESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
