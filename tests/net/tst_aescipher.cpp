/*
 * Runs AesCipher against the FIPS 197 example vectors, then pins down how it treats block
 * boundaries, padding, bad lengths, wrong keys and password keys. Tests about block handling take
 * a ready 128-bit cipher from cipher128(), while the vector and refusal tests call init themselves
 * because its result is what they check. A slot ending in _data fills the table that Qt Test
 * feeds, row by row, to the slot of the same name. Padding is observed from outside, by comparing
 * cipher texts and round trips.
 */
#include "net/aescipher.h"

#include <QtTest>

namespace {

QByteArray hex(const char* text)
{
    return QByteArray::fromHex(text);
}

// The bytes count up from 0, so fipsKey(16) is 00 01 02 up to 0f, the key of vector C.1. Lengths
// that are no AES key size, such as 15 or 8, serve the rows that init must refuse.
QByteArray fipsKey(int bytes)
{
    QByteArray key;
    for (int i = 0; i < bytes; ++i)
        key.append(char(i));
    return key;
}

AesCipher cipher128()
{
    AesCipher cipher;
    cipher.init(fipsKey(16), 128);
    return cipher;
}

} // namespace

class TestAesCipher : public QObject {
    Q_OBJECT

private slots:
    void fipsVectors_data();
    void fipsVectors();
    void blocksAreEncipheredAlone();
    void paddingOfTheLastBlock_data();
    void paddingOfTheLastBlock();
    void decryptKeepsUnrecognisedPadding_data();
    void decryptKeepsUnrecognisedPadding();
    void decryptRefusesBadLengths();
    void emptyInputLeavesOutputUntouched();
    void initRefusesWrongKeys_data();
    void initRefusesWrongKeys();
    void passwordKeyIsMd5OfSaltAndTime();
};

void TestAesCipher::fipsVectors_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<QByteArray>("plain");
    QTest::addColumn<QByteArray>("cipherText");
    const QByteArray plain = hex("00112233445566778899aabbccddeeff");
    QTest::newRow("appendix B") << hex("2b7e151628aed2a6abf7158809cf4f3c")
                                << hex("3243f6a8885a308d313198a2e0370734")
                                << hex("3925841d02dc09fbdc118597196a0b32");
    QTest::newRow("C.1 128") << fipsKey(16) << plain << hex("69c4e0d86a7b0430d8cdb78070b4c55a");
    QTest::newRow("C.2 192") << fipsKey(24) << plain << hex("dda97ca4864cdfe06eaf70a0ec0d7191");
    QTest::newRow("C.3 256") << fipsKey(32) << plain << hex("8ea2b7ca516745bfeafc49904b496089");
}

// The plaintexts end in 0x34 and 0xff, which are no padding, so they come back whole.
void TestAesCipher::fipsVectors()
{
    QFETCH(QByteArray, key);
    QFETCH(QByteArray, plain);
    QFETCH(QByteArray, cipherText);
    AesCipher cipher;
    // init wants the key size in bits and refuses one that does not fit the key, so the byte count
    // is multiplied: 24 bytes give 192.
    QVERIFY(cipher.init(key, key.size() * 8));
    QByteArray output;
    QVERIFY(cipher.encrypt(plain, output));
    QCOMPARE(output.toHex(), cipherText.toHex());
    // output still holds the cipher text here, so the comparison below also shows that decrypt
    // replaces the old content instead of appending to it.
    QVERIFY(cipher.decrypt(cipherText, output));
    QCOMPARE(output.toHex(), plain.toHex());
}

// Two equal plaintext blocks must give two equal cipher blocks, each the C.1 result. Any chaining
// between blocks would change the second half.
void TestAesCipher::blocksAreEncipheredAlone()
{
    const QByteArray block = hex("00112233445566778899aabbccddeeff");
    QByteArray output;
    QVERIFY(cipher128().encrypt(block + block, output));
    QCOMPARE(output.toHex(), QByteArray("69c4e0d86a7b0430d8cdb78070b4c55a"
                                        "69c4e0d86a7b0430d8cdb78070b4c55a"));
}

// A partial last block is filled with n bytes of n; a whole one gets no extra block.
void TestAesCipher::paddingOfTheLastBlock_data()
{
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("padded");
    // QByteArray(15, 15) is a size followed by a fill value: fifteen bytes of value 15, which
    // bring the single 'a' to 16.
    QTest::newRow("1 byte") << QByteArray("a") << QByteArray("a") + QByteArray(15, 15);
    QTest::newRow("15 bytes") << QByteArray(15, 'x') << QByteArray(15, 'x') + QByteArray(1, 1);
    QTest::newRow("16 bytes") << QByteArray(16, 'x') << QByteArray(16, 'x');
    QTest::newRow("17 bytes") << QByteArray(17, 'x') << QByteArray(17, 'x') + QByteArray(15, 15);
    QTest::newRow("32 bytes") << QByteArray(32, 'x') << QByteArray(32, 'x');
}

// The hand-padded text is already whole blocks and gets nothing added, so equal cipher texts prove
// that the cipher padded the input the same way. For 17 bytes both results are 32 long.
void TestAesCipher::paddingOfTheLastBlock()
{
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, padded);
    const AesCipher cipher = cipher128();
    QByteArray output;
    QByteArray expected;
    QVERIFY(cipher.encrypt(input, output));
    QVERIFY(cipher.encrypt(padded, expected));
    QCOMPARE(output.size(), padded.size());
    QCOMPARE(output.toHex(), expected.toHex());
    QByteArray back;
    QVERIFY(cipher.decrypt(output, back));
    QCOMPARE(back, input);
}

// Each plaintext is a whole number of blocks, so encrypt adds nothing and its own last bytes are
// what decrypt examines. None of them is padding that encrypt could have made, so nothing may be
// cut off.
void TestAesCipher::decryptKeepsUnrecognisedPadding_data()
{
    QTest::addColumn<QByteArray>("plain");
    // A pad count of 16 would mean a full block of padding, which encrypt does not add; these
    // bytes are data.
    QTest::newRow("sixteen 16s after two blocks") << QByteArray(32, 'k') + QByteArray(16, 16);
    QTest::newRow("last byte 0") << QByteArray(15, 'k') + QByteArray(1, 0);
    QTest::newRow("differing pad bytes") << QByteArray(13, 'k') + hex("010203");
    QTest::newRow("negative last byte") << QByteArray(15, 'k') + hex("fd");
    // The last byte asks for three 3s, but the third byte from the end is 'k'.
    QTest::newRow("count beyond equal bytes") << QByteArray(14, 'k') + hex("0303");
}

void TestAesCipher::decryptKeepsUnrecognisedPadding()
{
    QFETCH(QByteArray, plain);
    const AesCipher cipher = cipher128();
    QByteArray cipherText;
    QVERIFY(cipher.encrypt(plain, cipherText));
    QCOMPARE(cipherText.size(), plain.size());
    QByteArray back;
    QVERIFY(cipher.decrypt(cipherText, back));
    QCOMPARE(back, plain);
}

// Both lengths are refused but leave different output. 20 bytes are one block and 4 over, and the
// output is emptied; 10 bytes are less than one block, and the output becomes a copy of the input.
void TestAesCipher::decryptRefusesBadLengths()
{
    const AesCipher cipher = cipher128();
    QByteArray output = "previous";
    QVERIFY(!cipher.decrypt(QByteArray(20, 'z'), output));
    QVERIFY(output.isEmpty());

    output = "previous";
    QVERIFY(!cipher.decrypt(QByteArray(10, 'z'), output));
    QCOMPARE(output, QByteArray(10, 'z'));
}

void TestAesCipher::emptyInputLeavesOutputUntouched()
{
    const AesCipher cipher = cipher128();
    QByteArray output = "previous";
    QVERIFY(!cipher.encrypt({}, output));
    QVERIFY(!cipher.decrypt({}, output));
    QCOMPARE(output, QByteArray("previous"));
}

// The first two rows disagree on length and bits. In the third they agree, 8 bytes being 64 bits,
// but AES has no such key size.
void TestAesCipher::initRefusesWrongKeys_data()
{
    QTest::addColumn<QByteArray>("key");
    QTest::addColumn<int>("bits");
    QTest::newRow("short key") << fipsKey(15) << 128;
    QTest::newRow("size mismatch") << fipsKey(16) << 256;
    QTest::newRow("unknown size") << fipsKey(8) << 64;
}

void TestAesCipher::initRefusesWrongKeys()
{
    QFETCH(QByteArray, key);
    QFETCH(int, bits);
    AesCipher cipher;
    QVERIFY(!cipher.init(key, bits));
    QByteArray output = "previous";
    // After a refused init even a whole, valid block must not be encrypted, and the caller's
    // buffer must stay as it was.
    QVERIFY(!cipher.encrypt(QByteArray(16, 'x'), output));
    QCOMPARE(output, QByteArray("previous"));
}

// The salt's UTF-8 bytes and the time text, with nothing between them.
void TestAesCipher::passwordKeyIsMd5OfSaltAndTime()
{
    // The last character of the salt takes three bytes in UTF-8, so another text encoding would
    // change the digest. The 16 bytes of an MD5 digest make a 128-bit key.
    const QByteArray key = AesCipher::passwordKey(QString::fromUtf8("salt-密"), "1700000000000");
    QCOMPARE(key.toHex(), QByteArray("26365cc9b2fbd63b23ad2e7f4486f27a"));
}

QTEST_GUILESS_MAIN(TestAesCipher)
#include "tst_aescipher.moc"
