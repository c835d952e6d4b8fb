/*
 * Checks the conversion of #RRGGBB colours to the &HBBGGRR form of ASS subtitles, mainly for
 * malformed input.
 */
#include "core/common_style.h"

#include <QtTest>

class TestCommonStyle : public QObject
{
    Q_OBJECT

private slots:
    void htmlColorToAssColor_data();
    void htmlColorToAssColor();
};

void TestCommonStyle::htmlColorToAssColor_data()
{
    QTest::addColumn<QString>("html");
    QTest::addColumn<QString>("ass");

    // The pairs swap ends: FF, 80, 00 becomes 00, 80, FF.
    QTest::newRow("orange") << "#FF8000" << "&H0080FF";
    QTest::newRow("lower case") << "#ff80a0" << "&HA080FF";
    // An unreadable pair counts as 00 and the other two are kept.
    QTest::newRow("bad pair") << "#GG8000" << "&H008000";
    // The pair is -1, which a plain number parser would accept.
    QTest::newRow("signed pair") << "#-18000" << "&H008000";
    QTest::newRow("blank pair") << "#FF80 1" << "&H0080FF";
    // Text of the wrong form as a whole gives red.
    QTest::newRow("empty") << "" << "&H0000FF";
    QTest::newRow("name") << "white" << "&H0000FF";
    QTest::newRow("short form") << "#FFF" << "&H0000FF";
    QTest::newRow("with alpha") << "#80FF8000" << "&H0000FF";
    // Seven characters long like a valid colour, so length alone does not decide.
    QTest::newRow("no number sign") << "FF80000" << "&H0000FF";
}

void TestCommonStyle::htmlColorToAssColor()
{
    QFETCH(QString, html);
    QFETCH(QString, ass);
    QCOMPARE(Common::htmlColorToAssColor(html), ass);
}

QTEST_GUILESS_MAIN(TestCommonStyle)
#include "tst_common_style.moc"
