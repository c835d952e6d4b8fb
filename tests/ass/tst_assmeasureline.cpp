/*
 * Measures one subtitle line at a time through AssParser::measureLine and checks the row texts,
 * the scale and the box it reports. The parser depends on a layout function installed beforehand,
 * so initTestCase has to run before the measuring tests, which Qt Test guarantees. The document
 * and line helpers build a fresh 1280 by 720 script and a line for each call.
 */
#include "formats/assparser.h"

#include "ass/assfonthelper.h"
#include "formats/asslinemeasurer.h"

#include <QtTest>

namespace {

SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.subType = 1;
    data.initDefaultAssHeader();
    data.scriptInfo.insert(QStringLiteral("PlayResX"), 1280);
    data.scriptInfo.insert(QStringLiteral("PlayResY"), 720);
    return data;
}

SubCtx::SubtitleDialog line(const QString& text)
{
    SubCtx::SubtitleDialog dialog;
    dialog.start = 60000; // measured at 0 to 5000 ms whatever its times
    dialog.end = 61000;
    dialog.hasRuby = true;
    dialog.ext.original = text;
    return dialog;
}

} // namespace

class TestAssMeasureLine : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void rowTexts_data();
    void rowTexts();
    void nothingToMeasure();
};

void TestAssMeasureLine::initTestCase()
{
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
}

void TestAssMeasureLine::rowTexts_data()
{
    QTest::addColumn<QString>("text");
    QTest::addColumn<QStringList>("rows");
    // Expected rows carry no spaces: "One row" comes back as "Onerow".
    QTest::newRow("one row") << QStringLiteral("One row") << QStringList{QStringLiteral("Onerow")};
    QTest::newRow("line feed") << QStringLiteral("First\\NSecond")
                               << QStringList{QStringLiteral("First"), QStringLiteral("Second")};
    QTest::newRow("emoji") << QStringLiteral("Hi \U0001F600") << QStringList{QStringLiteral("Hi\U0001F600")};
}

void TestAssMeasureLine::rowTexts()
{
    QFETCH(QString, text);
    QFETCH(QStringList, rows);
    QStringList rowTexts;
    double scale = 0.0;
    const QRectF box = AssParser::measureLine(document(), line(text), false, &rowTexts, &scale);
    QCOMPARE(rowTexts, rows);
    // Fonts differ between systems, so the scale and the box are held to ranges, not exact values.
    QVERIFY(scale > 0.5 && scale < 2.0);
    QVERIFY(box.left() > 0 && box.right() < 1280 && box.left() < box.right());
    // The text has to sit in the lower part of the 720 high script.
    QVERIFY(box.top() > 300 && box.bottom() < 720 && box.top() < box.bottom());
}

void TestAssMeasureLine::nothingToMeasure()
{
    QStringList rowTexts;
    // Starts at 0.0 so that the 1.0 expected below must have been written by measureLine.
    double scale = 0.0;
    const QRectF box = AssParser::measureLine(document(), line(QString()), false, &rowTexts, &scale);
    QVERIFY(rowTexts.isEmpty());
    QCOMPARE(scale, 1.0);
    // With no text the box is inverted, left beyond right, which tells it apart from a real box at
    // the origin.
    QCOMPARE(box.left(), 32000.0);
    QCOMPARE(box.right(), -32000.0);
}

QTEST_MAIN(TestAssMeasureLine)
#include "tst_assmeasureline.moc"
