#include "formats/plainnumber.h"

#include <QtTest>

#include <cmath>
#include <cstring>

// The quick reading must give Qt's numbers to the bit, whatever the text.
class TestPlainNumber : public QObject
{
    Q_OBJECT

private slots:
    void readsAsQtReads_data();
    void readsAsQtReads();
    void decimalsOfEveryLengthRoundAsQtRounds();
};

void TestPlainNumber::readsAsQtReads_data()
{
    QTest::addColumn<QString>("text");
    // Covers the 32-bit limits and the values just past them, signs, blanks, malformed texts and a
    // digit outside ASCII. 9007199254740993 is 2^53 + 1, which no double holds exactly.
    const char* const texts[] = {
        "0", "7", "-7", "007", "1000", "123456789", "-123456789", "999999999", "2147483647",
        "2147483648", "-2147483648", "99999999999", "+5", " 5", "5 ", "", "-", "abc", "1x",
        "1.5", "-1.50", "0.00", "-0.0", "-0", "1.", ".5", "1e3", "1,5", "1.2.3", "0.1", "0.3",
        "1.20000", "3.14159265358979", "123456789012345", "1234567890123456", "0.000000000000001",
        "9007199254740993", "inf", "nan", "٣",
    };
    for (const char* text : texts)
        QTest::newRow(text[0] ? text : "empty") << QString::fromUtf8(text);
}

void TestPlainNumber::readsAsQtReads()
{
    QFETCH(QString, text);
    QCOMPARE(PlainNumber::toInt(text), text.toInt());
    const double quick = PlainNumber::toDouble(text);
    const double qt = text.toDouble();
    // NaN has many bit patterns, so here it is enough that both readings are NaN.
    if (std::isnan(qt)) {
        QVERIFY(std::isnan(quick));
        return;
    }
    // Comparing bytes tells -0.0 from 0.0, which == would treat as equal.
    QVERIFY2(std::memcmp(&quick, &qt, sizeof quick) == 0,
             qPrintable(QString::number(quick, 'g', 17) + " / " + QString::number(qt, 'g', 17)));
}

// Fixed-point texts of 1 to 15 digits with the point anywhere: the quick path's whole domain.
void TestPlainNumber::decimalsOfEveryLengthRoundAsQtRounds()
{
    // The fixed seed yields the same texts on every run, so a failure can be repeated.
    QRandomGenerator random(7);
    for (int round = 0; round < 50000; ++round) {
        const int digits = 1 + round % 15;
        QString text = random.bounded(2) ? QStringLiteral("-") : QString();
        for (int i = 0; i < digits; ++i)
            text += QChar('0' + random.bounded(10));
        // Zero leaves a whole number. Otherwise the position counts from the first digit, past a
        // sign: "-123" with point 1 becomes "-1.23".
        const int point = random.bounded(digits);
        if (point > 0)
            text.insert(text.size() - digits + point, QLatin1Char('.'));
        const double quick = PlainNumber::toDouble(text);
        const double qt = text.toDouble();
        QVERIFY2(std::memcmp(&quick, &qt, sizeof quick) == 0, qPrintable(text));
    }
}

QTEST_GUILESS_MAIN(TestPlainNumber)
#include "tst_plainnumber.moc"
