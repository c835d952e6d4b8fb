#include "formats/encoding.h"

#include <QByteArray>
#include <QtTest>

class TestEncoding : public QObject
{
    Q_OBJECT

private slots:
    void convertsWithTerminator_data();
    void convertsWithTerminator();
    void refuses_data();
    void refuses();
};

void TestEncoding::convertsWithTerminator_data()
{
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<QByteArray>("expected");

    QTest::newRow("armenian") << QByteArray("ARMSCII-8") << QByteArray("Ab \xd4\xb1\xd5\xa2")
                              << QByteArray("Ab \xb2\xb5");
    // Zero bytes inside the output: the size, not the terminator, tells where it ends.
    QTest::newRow("zero bytes") << QByteArray("UTF-16LE") << QByteArray("ab")
                                << QByteArray("a\0b\0", 4);
    // A stateful set has to return to its initial state at the end.
    QTest::newRow("shift reset") << QByteArray("ISO-2022-JP") << QByteArray("\xe6\x97\xa5")
                                 << QByteArray("\x1b$BF|\x1b(B");
    QTest::newRow("empty") << QByteArray("ARMSCII-8") << QByteArray() << QByteArray();
}

void TestEncoding::convertsWithTerminator()
{
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, input);
    QFETCH(QByteArray, expected);

    QByteArray output(64, 'x');
    std::size_t size = static_cast<std::size_t>(output.size());
    QVERIFY(Encoding::iconvConvert("UTF-8", to.constData(), input.constData(),
                                   static_cast<std::size_t>(input.size()), output.data(), size));
    QCOMPARE(output.left(static_cast<int>(size)), expected);
    QCOMPARE(output.at(static_cast<int>(size)), '\0');
}

void TestEncoding::refuses_data()
{
    QTest::addColumn<QByteArray>("to");
    QTest::addColumn<QByteArray>("input");
    QTest::addColumn<int>("capacity");

    QTest::newRow("unknown set") << QByteArray("NO-SUCH-SET") << QByteArray("a") << 16;
    QTest::newRow("unrepresentable") << QByteArray("ARMSCII-8") << QByteArray("a\xe2\x82\xac")
                                     << 16;
    QTest::newRow("replaced, not converted")
        << QByteArray("ARMSCII-8//TRANSLIT") << QByteArray("a\xe2\x82\xac") << 16;
    QTest::newRow("invalid input") << QByteArray("ARMSCII-8") << QByteArray("a\xff") << 16;
    QTest::newRow("no room for the terminator") << QByteArray("ARMSCII-8") << QByteArray("abc")
                                                << 3;
    QTest::newRow("no room at all") << QByteArray("ARMSCII-8") << QByteArray() << 0;
}

void TestEncoding::refuses()
{
    QFETCH(QByteArray, to);
    QFETCH(QByteArray, input);
    QFETCH(int, capacity);

    QByteArray output(qMax(capacity, 1), 'x');
    std::size_t size = static_cast<std::size_t>(capacity);
    QVERIFY(!Encoding::iconvConvert("UTF-8", to.constData(), input.constData(),
                                    static_cast<std::size_t>(input.size()), output.data(), size));
    QCOMPARE(size, std::size_t(0));
}

QTEST_GUILESS_MAIN(TestEncoding)
#include "tst_encoding.moc"
