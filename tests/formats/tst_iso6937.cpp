/*
 * Checks the ISO 6937 tables in both directions and the converter that offers them beside other
 * code pages. Accented letters take two bytes, the accent first, which is why single bytes and
 * pairs are decoded by separate functions. Writing and reading are not exact mirrors: some
 * characters can be written but not read back, and two bytes read as the same quote. The converter
 * is tested in its string form and in the form that fills a caller's buffer; both report an
 * unknown codec by giving nothing.
 */
#include "formats/codecconverter.h"
#include "formats/iso6937.h"

#include <QtTest>

#include <cstring>

namespace {

// fromHex skips characters that are not hex digits, so a space may be put between groups.
QByteArray hex(const char* digits)
{
    return QByteArray::fromHex(digits);
}

std::string utf8(const QString& text)
{
    return text.toUtf8().toStdString();
}

} // namespace

class TestIso6937 : public QObject {
    Q_OBJECT

private slots:
    void fromUnicode_data();
    void fromUnicode();
    void decodeByte_data();
    void decodeByte();
    void decodePair_data();
    void decodePair();
    void everyPairReadsBack();
    void converter_data();
    void converter();
    void bufferForm();
};

void TestIso6937::fromUnicode_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    // The accent byte comes before its letter: Ç is CB 43 and û is C3 75, while plain letters keep
    // their ASCII byte. The dollar sign does not; it becomes A4.
    QTest::newRow("accents and dollar")
        << QStringLiteral("Ça coûte 5$") << hex("CB43612063 6FC37574652035A4");
    // A character without a code becomes 3F, the question mark, and even a line feed is treated
    // so. Line breaks therefore have to be handled before the text gets here.
    QTest::newRow("line feed") << "\n" << hex("3F");
    QTest::newRow("e acute") << QStringLiteral("é") << hex("C265");
    QTest::newRow("A grave") << QStringLiteral("À") << hex("C141");
    QTest::newRow("U ring") << QString(QChar(0x016E)) << hex("CA55");
    // One way only: decodePair_data expects 0 for CB67.
    QTest::newRow("g cedilla, written only") << QString(QChar(0x0123)) << hex("CB67");
    QTest::newRow("G cedilla") << QString(QChar(0x0122)) << hex("CB47");
    // Both A8 and A9 decode to this quote, so the encoder has to settle on one of them.
    QTest::newRow("left quote is A9") << QString(QChar(0x2018)) << hex("A9");
    // The byte that ASCII gives to the dollar is the currency sign here, the counterpart of the
    // dollar written as A4.
    QTest::newRow("currency sign") << QString(QChar(0x00A4)) << hex("24");
    QTest::newRow("symbols") << QStringLiteral("Ø©♪½→") << hex("E9D3D5BDAE");
    QTest::newRow("spacing accents") << QStringLiteral("´¨¸") << hex("C220C820CB20");
    QTest::newRow("Latin-1 without a code") << QStringLiteral("Ð\t") << hex("3F3F");
    QTest::newRow("outside Latin") << QStringLiteral("中") << hex("3F");
    QTest::newRow("lone surrogate") << QString(QChar(0xDC00)) << hex("3F");
    QTest::newRow("empty") << QString() << QByteArray();
}

void TestIso6937::fromUnicode()
{
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    // Spaced hex makes a mismatch readable in the test output.
    QCOMPARE(Iso6937::fromUnicode(text).toHex(' '), bytes.toHex(' '));
}

void TestIso6937::decodeByte_data()
{
    QTest::addColumn<int>("byte");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("A8") << 0xA8 << 0x2018;
    QTest::newRow("A9") << 0xA9 << 0x2018;
    QTest::newRow("A4 dollar") << 0xA4 << 0x24;
    // A byte without an entry of its own comes back as its own value, not as 0 or a question mark.
    QTest::newRow("A6 not listed") << 0xA6 << 0xA6;
    QTest::newRow("ASCII") << 0x41 << 0x41;
    QTest::newRow("E9") << 0xE9 << 0xD8;
    QTest::newRow("FF") << 0xFF << 0xAD;
    // 0x1D5 is cut to 0xD5, the byte that fromUnicode_data expects for ♪.
    QTest::newRow("only low bits count") << 0x1D5 << 0x266A;
}

void TestIso6937::decodeByte()
{
    QFETCH(int, byte);
    QFETCH(int, codePoint);
    QCOMPARE(Iso6937::decodeByte(byte), codePoint);
}

void TestIso6937::decodePair_data()
{
    QTest::addColumn<int>("pair");
    QTest::addColumn<int>("codePoint");
    QTest::newRow("U ring") << 0xCA55 << 0x016E;
    QTest::newRow("g acute") << 0xC267 << 0x01F5;
    QTest::newRow("I dot") << 0xC749 << 0x0130;
    QTest::newRow("T caron") << 0xCF54 << 0x0164;
    QTest::newRow("acute and space") << 0xC220 << 0x00B4;
    // 0 means that the pair stands for no character. Grave with a space gives 0 although acute
    // with a space gives a spacing accent.
    QTest::newRow("grave and space") << 0xC120 << 0;
    QTest::newRow("g cedilla") << 0xCB67 << 0;
    QTest::newRow("accent without its letter") << 0xC142 << 0;
    QTest::newRow("not an accent") << 0xC941 << 0;
    // Only the lower 16 bits are used: 0x1C265 becomes 0xC265, which is é.
    QTest::newRow("only low bits count") << 0x1C265 << 0x00E9;
}

void TestIso6937::decodePair()
{
    QFETCH(int, pair);
    QFETCH(int, codePoint);
    QCOMPARE(Iso6937::decodePair(pair), codePoint);
}

// The pair table holds 155 letters and 7 spacing accents, each a single precomposed unit
// that the encoder writes back as the same pair.
void TestIso6937::everyPairReadsBack()
{
    int letters = 0;
    int spacing = 0;
    for (int accent = 0xC0; accent <= 0xCF; ++accent) {
        for (int second = 0; second < 256; ++second) {
            // The shift binds tighter than the or: accent C2 and letter 65 give C265.
            const int pair = accent << 8 | second;
            const int codePoint = Iso6937::decodePair(pair);
            if (!codePoint)
                continue;
            // A pair that decoded to plain ASCII would clash with the single byte for that
            // character.
            QVERIFY2(codePoint > 0x7F, qPrintable(QString::number(pair, 16)));
            QCOMPARE(Iso6937::encodePair(QChar(codePoint)), pair);
            if (second == ' ')
                ++spacing;
            else
                ++letters;
        }
    }
    // The totals keep the loop honest: if decodePair gave 0 for everything, the loop would check
    // nothing and still pass.
    QCOMPARE(letters, 155);
    QCOMPARE(spacing, 7);
}

void TestIso6937::converter_data()
{
    QTest::addColumn<QByteArray>("from");
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QString>("text");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("Ø to ISO 6937") << QByteArray("utf-8") << QByteArray("ISO-6937-2")
                                   << QStringLiteral("Ø") << hex("E9");
    // The ISO 6937 name has to match in letter case too. In lower case it counts as an unknown
    // codec, and the output is empty.
    QTest::newRow("name compared exactly")
        << QByteArray("utf-8") << QByteArray("iso-6937-2") << QStringLiteral("Ø") << QByteArray();
    QTest::newRow("Cyrillic") << QByteArray("utf-8") << QByteArray("ISO-8859-5")
                              << QStringLiteral("Да") << hex("B4D0");
    QTest::newRow("Arabic") << QByteArray("utf-8") << QByteArray("ISO-8859-6")
                            << QStringLiteral("ب") << hex("C8");
    QTest::newRow("Greek") << QByteArray("utf-8") << QByteArray("ISO-8859-7")
                           << QStringLiteral("Ω") << hex("D9");
    QTest::newRow("Hebrew") << QByteArray("utf-8") << QByteArray("ISO-8859-8")
                            << QStringLiteral("א") << hex("E0");
    QTest::newRow("Latin-1 replaces what it lacks")
        << QByteArray("utf-8") << QByteArray("ISO-8859-1") << QStringLiteral("é中") << hex("E93F");
    QTest::newRow("header code page") << QByteArray("UTF-8") << QByteArray("CP850")
                                      << QStringLiteral("Ü") << hex("9A");
    QTest::newRow("UTF-8 to itself") << QByteArray("utf-8") << QByteArray("utf-8")
                                     << QStringLiteral("é") << hex("C3A9");
    QTest::newRow("unknown source") << QByteArray("no-such-codec") << QByteArray("utf-8")
                                    << QStringLiteral("a") << QByteArray();
    QTest::newRow("unknown target") << QByteArray("utf-8") << QByteArray("no-such-codec")
                                    << QStringLiteral("a") << QByteArray();
}

void TestIso6937::converter()
{
    QFETCH(QByteArray, from);
    QFETCH(QByteArray, to);
    QFETCH(QString, text);
    QFETCH(QByteArray, bytes);
    const CodecConverter converter(from.constData(), to.constData());
    // An unknown codec raises no error in the string form; the result is empty, just as it would
    // be for empty input.
    const std::string output = converter.convert(utf8(text));
    QCOMPARE(QByteArray::fromStdString(output).toHex(' '), bytes.toHex(' '));
}

void TestIso6937::bufferForm()
{
    const CodecConverter converter("utf-8", "ISO-6937-2");
    const std::string input(40, 'x');
    char buffer[48];
    std::memset(buffer, 0, sizeof buffer);
    // The limit of 32 cuts the 40 characters short, and the return value is the number of bytes
    // written. Since the buffer was zeroed, the 33rd byte shows whether an x went past the limit.
    QCOMPARE(converter.convert(input.data(), int(input.size()), buffer, 32), 32);
    QCOMPARE(QByteArray(buffer, 33), QByteArray(32, 'x') + '\0');
    // With room for 48 bytes the count is 40, the length of the text alone.
    QCOMPARE(converter.convert(input.data(), int(input.size()), buffer, int(sizeof buffer)), 40);

    // Bytes that are not UTF-8 arrive as replacement characters, which the table writes as "?".
    QCOMPARE(converter.convert("a\xff", 2, buffer, 8), 2);
    QCOMPARE(QByteArray(buffer, 2), QByteArray("a?"));

    const CodecConverter unknown("no-such-codec", "utf-8");
    QCOMPARE(unknown.convert("abc", 3, buffer, 8), 0);
    // A null input or output pointer gives 0 even when the length beside it is not zero.
    QCOMPARE(converter.convert(nullptr, 3, buffer, 8), 0);
    QCOMPARE(converter.convert("abc", 3, nullptr, 8), 0);
}

QTEST_GUILESS_MAIN(TestIso6937)
#include "tst_iso6937.moc"
