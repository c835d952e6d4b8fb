/*
 * Checks the conversions between milliseconds and time text, the text for minutes, and the
 * conversions between QColor and ASS colour strings. Times and colours are also sent out and back,
 * so a change to a writer must be matched in its reader. Refused time text reads as 0, which a
 * caller cannot tell from a real zero time; unusable colour text gives an invalid QColor instead.
 */
#include "document/subctx_time.h"

#include <QtTest>

class TestSubCtxTime : public QObject {
    Q_OBJECT

private slots:
    void timeToString_data();
    void timeToString();
    void roundTrip_data();
    void roundTrip();
    void parseTime_data();
    void parseTime();
    void minutesText_data();
    void minutesText();
    void colorToAss_data();
    void colorToAss();
    void assColorToQColor_data();
    void assColorToQColor();
};

void TestSubCtxTime::timeToString_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("separator");
    QTest::addColumn<QString>("text");
    QTest::newRow("all fields") << 3723456 << "," << "01:02:03,456";
    QTest::newRow("web form") << 5 << "." << "00:00:00.005";
    QTest::newRow("zero") << 0 << "," << "00:00:00,000";
    // Each field that is not zero carries its own minus, as when dividing toward zero: -1500 is -1
    // s and -500 ms. Padding counts digits only, so the sign comes on top.
    QTest::newRow("negative seconds") << -1500 << "," << "00:00:-01,-500";
    QTest::newRow("negative millis only") << -5 << "," << "00:00:00,-005";
    QTest::newRow("minus one hour") << -3600000 << "," << "-01:00:00,000";
    // 59 * 60000 + 59 * 1000 + 999 = 3599999, so the hours are zero and show no sign.
    QTest::newRow("just above minus one hour") << -3599999 << "," << "00:-59:-59,-999";
    QTest::newRow("hundred hours") << 360000000 << "," << "100:00:00,000";
    QTest::newRow("longest int") << INT_MAX << "," << "596:31:23,647";
    // INT_MIN has no positive counterpart in int, so the value cannot simply be negated first and
    // given a sign later.
    QTest::newRow("shortest int") << INT_MIN << "," << "-596:-31:-23,-648";
    // The separator must come out as it stands; in a chain of QString::arg calls its "%1" could be
    // taken for a placeholder.
    QTest::newRow("separator holding a marker") << 1000 << "%1" << "00:00:01%1000";
}

void TestSubCtxTime::timeToString()
{
    QFETCH(int, milliseconds);
    QFETCH(QString, separator);
    QFETCH(QString, text);
    QCOMPARE(SubCtx::timeToString(milliseconds, separator), text);
}

void TestSubCtxTime::roundTrip_data()
{
    QTest::addColumn<int>("milliseconds");
    // 99 * 3600000 + 3599999 is 99:59:59,999, the last time with two hour digits; the next value
    // needs three.
    for (int ms : {0, 1, 999, 1000, 59999, 3599999, 3600000, 99 * 3600000 + 3599999, 360000000,
                   INT_MAX}) {
        QTest::addRow("%d", ms) << ms;
        QTest::addRow("%d", -ms) << -ms;
    }
    // Kept out of the loop because negating INT_MIN overflows.
    QTest::addRow("%d", INT_MIN) << INT_MIN;
}

void TestSubCtxTime::roundTrip()
{
    QFETCH(int, milliseconds);
    QCOMPARE(SubCtx::parseTime(SubCtx::timeToString(milliseconds, ",")), milliseconds);
    QCOMPARE(SubCtx::parseTime(SubCtx::timeToString(milliseconds, ".")), milliseconds);
}

void TestSubCtxTime::parseTime_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<int>("milliseconds");
    // The fraction is read as decimal places, not as a count of milliseconds: ",4" is 400, ",05"
    // is 50 and ",005" is 5.
    QTest::newRow("short fields, one fraction digit") << "1:2:3.4" << 3723400;
    QTest::newRow("two fraction digits") << "00:00:00,05" << 50;
    QTest::newRow("three fraction digits") << "00:00:00,005" << 5;
    QTest::newRow("negative one-digit fraction") << "00:00:00,-5" << -500;
    QTest::newRow("sign on every field") << "-01:-02:-03,-456" << -3723456;
    // Fields are added with their own signs: 3600000 - 1800000 = 1800000.
    QTest::newRow("mixed signs") << "01:-30:00,000" << 1800000;
    // The fraction is required and has one to three digits; otherwise the whole text is refused.
    QTest::newRow("no fraction") << "01:02:03" << 0;
    QTest::newRow("four fraction digits") << "00:00:01,0001" << 0;
    QTest::newRow("three hour digits") << "100:00:00,000" << 360000000;
    QTest::newRow("leading zeros on the hours") << "0001:00:00,000" << 3600000;
    QTest::newRow("last hour of 32 bits") << "596:31:23,647" << INT_MAX;
    // One millisecond past INT_MAX gives 0 and does not wrap round to a negative time.
    QTest::newRow("beyond 32 bits") << "596:31:23,648" << 0;
    QTest::newRow("below 32 bits") << "-596:-31:-23,-649" << 0;
    // Here the hour field alone is already too large for an int, before any multiplication.
    QTest::newRow("eleven hour digits") << "10000000000:00:00,000" << 0;
    QTest::newRow("minutes above 59") << "00:60:00,000" << 0;
    QTest::newRow("seconds above 59") << "00:00:60,000" << 0;
    QTest::newRow("every field too large") << "99:99:99,999" << 0;
    QTest::newRow("negative minutes below -59") << "00:-60:00,000" << 0;
    QTest::newRow("leading space") << " 00:00:01,000" << 0;
    QTest::newRow("trailing space") << "00:00:01,000 " << 0;
    // A pattern that ends in a plain $ would let this one through, as $ also matches before a
    // final line feed.
    QTest::newRow("trailing line feed") << "00:00:01,000\n" << 0;
    QTest::newRow("colon before fraction") << "00:00:01:000" << 0;
    QTest::newRow("lone minus") << "00:00:-,000" << 0;
    QTest::newRow("double minus") << "00:00:--1,000" << 0;
    // QChar::isDigit accepts digits of other scripts too, but only ASCII ones may count here.
    QTest::newRow("non-ASCII digits") << QString::fromUtf8("00:00:0\xd9\xa1,000") << 0;
    QTest::newRow("empty") << QString() << 0;
}

void TestSubCtxTime::parseTime()
{
    QFETCH(QString, text);
    QFETCH(int, milliseconds);
    QCOMPARE(SubCtx::parseTime(text), milliseconds);
}

void TestSubCtxTime::minutesText_data()
{
    QTest::addColumn<int>("milliseconds");
    QTest::addColumn<QString>("text");
    // Tenths are cut and not rounded: 6000 / 60000 is 0.1, while 5999 falls to 0.
    QTest::newRow("tenth of a minute") << 6000 << "0.1";
    QTest::newRow("just below a tenth") << 5999 << "0";
    QTest::newRow("zero") << 0 << "0";
    QTest::newRow("minute and a half") << 90000 << "1.5";
    QTest::newRow("two hours thirty seconds") << 7230000 << "120.5";
    // Negative durations are shown as 0.
    QTest::newRow("negative") << -600000 << "0";
}

void TestSubCtxTime::minutesText()
{
    QFETCH(int, milliseconds);
    QFETCH(QString, text);
    QCOMPARE(SubCtx::minutesText(milliseconds), text);
}

void TestSubCtxTime::colorToAss_data()
{
    QTest::addColumn<QColor>("color");
    QTest::addColumn<QString>("colorText");
    QTest::addColumn<QString>("alphaText");
    // The digits run blue, green, red, so 255, 128, 0 becomes 00 80 FF. Alpha is inverted: opaque
    // 255 is written as 00.
    QTest::newRow("opaque orange") << QColor(255, 128, 0, 255) << "&H0080FF&" << "&H00&";
    QTest::newRow("transparent") << QColor(255, 128, 0, 0) << "&H0080FF&" << "&HFF&";
    // 255 - 0x80 = 127, which is 7F.
    QTest::newRow("upper-case digits") << QColor(0xAB, 0xCD, 0xEF, 0x80) << "&HEFCDAB&" << "&H7F&";
}

void TestSubCtxTime::colorToAss()
{
    QFETCH(QColor, color);
    QFETCH(QString, colorText);
    QFETCH(QString, alphaText);
    QString writtenColor;
    QString writtenAlpha;
    SubCtx::colorToAss(color, writtenColor, writtenAlpha);
    QCOMPARE(writtenColor, colorText);
    QCOMPARE(writtenAlpha, alphaText);
    QCOMPARE(SubCtx::assColorToQColor(writtenColor, writtenAlpha), color);
}

void TestSubCtxTime::assColorToQColor_data()
{
    QTest::addColumn<QString>("colorText");
    QTest::addColumn<QString>("alphaText");
    QTest::addColumn<QColor>("color");
    QTest::newRow("full forms") << "&H0080FF&" << "&H00&" << QColor(255, 128, 0, 255);
    // The &H and & marks are optional, and a missing alpha means opaque.
    QTest::newRow("bare digits, no alpha") << "0080FF" << "" << QColor(255, 128, 0, 255);
    QTest::newRow("half transparent") << "&H0080FF&" << "&H80&" << QColor(255, 128, 0, 127);
    QTest::newRow("lower-case digits") << "&Hefcdab&" << "&H00&" << QColor(0xAB, 0xCD, 0xEF);
    // Only 00FFFF is used: blue 0, green 255, red 255. The last two digits are ignored.
    QTest::newRow("eight digits read by the first six")
        << "&H00FFFFFF" << "" << QColor(255, 255, 0, 255);
    QTest::newRow("letters that are not hexadecimal read as 0")
        << "&HZZ80FF&" << "&HQQ&" << QColor(255, 128, 0, 255);
    // Alpha alone cannot make a colour; the result stays invalid.
    QTest::newRow("no colour, alpha given") << "" << "&H80&" << QColor();
    QTest::newRow("too few digits") << "&H80FF&" << "" << QColor();
}

void TestSubCtxTime::assColorToQColor()
{
    QFETCH(QString, colorText);
    QFETCH(QString, alphaText);
    QFETCH(QColor, color);
    const QColor read = SubCtx::assColorToQColor(colorText, alphaText);
    // Channels are compared only for valid colours, since those of an invalid one carry no
    // meaning.
    QCOMPARE(read.isValid(), color.isValid());
    if (color.isValid())
        QCOMPARE(read.rgba(), color.rgba());
}

QTEST_GUILESS_MAIN(TestSubCtxTime)
#include "tst_subctx_time.moc"
