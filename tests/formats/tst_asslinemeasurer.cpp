/*
 * Checks how the ASS code measures a single line through a layout function that can be installed.
 * Both tests share one ruby line. The installed function stays in force until the next install, so
 * each test sets what it relies on: one runs with none and looks at the fallback, the other
 * installs a fake that returns one glyph and records the document it was given.
 */
#include "formats/asslinemeasurer.h"

#include "formats/assparser.h"

#include <QtTest>

namespace {

SubCtx::SubtitleData rubyLineDocument()
{
    SubCtx::SubtitleData document;
    document.subType = 1;
    document.initDefaultAssHeader();
    document.languages.translationLanguage = -1; // a ruby line is laid out in one language only
    SubCtx::SubtitleDialog line;
    line.index = 1;
    line.start = 1000;
    line.end = 2000;
    line.hasRuby = true;
    line.assFields.insert(QStringLiteral("Style"), QStringLiteral("Default"));
    line.ext.original = QStringLiteral("ruby");
    document.primaryPart.dialogs = {line};
    return document;
}

} // namespace

class TestAssLineMeasurer : public QObject
{
    Q_OBJECT

private slots:
    void withoutLayoutNothingIsLaidOut();
    void installedLayoutMeasuresTheLineAlone();
};

// As when the renderer cannot lay a line out: no glyphs, and a ruby line is a plain event.
void TestAssLineMeasurer::withoutLayoutNothingIsLaidOut()
{
    AssLineMeasurer::install({});
    const SubCtx::SubtitleData document = rubyLineDocument();
    QVERIFY(AssLineMeasurer::layoutDocument(document, false).isEmpty());

    // Has to be registered before the save; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg,
                         "ASS writer: line 1 could not be laid out; written as a plain event");
    QString text;
    AssParser().save(document, text, false, false, 0, false, false);
    QCOMPARE(text.count(QStringLiteral("Dialogue: ")), 1);
    QVERIFY2(text.contains(QStringLiteral(",0:00:01.00,0:00:02.00,Default,,0,0,0,,ruby\r\n")),
             qPrintable(text));

    QStringList rows;
    double scale = 0.0;
    const QRectF box = AssParser::measureLine(document, document.primaryPart.dialogs.first(),
                                              false, &rows, &scale);
    // With no glyph the box stays inside out, left at 32000 and right at -32000, so its negative
    // width tells that nothing was measured.
    QCOMPARE(box, QRectF(QPointF(32000, 32000), QPointF(-32000, -32000)));
    QVERIFY(rows.isEmpty());
    QCOMPARE(scale, 1.0);
}

void TestAssLineMeasurer::installedLayoutMeasuresTheLineAlone()
{
    SubCtx::SubtitleData measured;
    bool measuredBilingual = false;
    AssLineMeasurer::install([&](const SubCtx::SubtitleData& document, bool bilingual) {
        measured = document;
        measuredBilingual = bilingual;
        AssRelocationOutput::GlyphBox box;
        box.codepoint = 'r';
        box.x = 64 * 10;
        box.y = 64 * 40;
        box.right = 64 * 8;
        box.ascent = 64 * 20;
        AssRelocationOutput::LayoutItem row;
        row.newRow = true;
        row.heightRatio = 1.5;
        row.boxes = {box};
        return QList<AssRelocationOutput::LayoutItem>{row};
    });
    const SubCtx::SubtitleData document = rubyLineDocument();
    QStringList rows;
    double scale = 0.0;
    const QRectF box = AssParser::measureLine(document, document.primaryPart.dialogs.first(),
                                              true, &rows, &scale);
    // Removed before the checks, since a failed one returns at once and the installed function
    // refers to locals of this test.
    AssLineMeasurer::install({});

    // Glyph positions are in 64ths: x runs from 10 to 10 + 8, and y from 40 - 20, the ascent above
    // the baseline, down to 40.
    QCOMPARE(box, QRectF(QPointF(10, 20), QPointF(18, 40)));
    QCOMPARE(rows, QStringList{QStringLiteral("r")});
    QCOMPARE(scale, 1.5);
    QVERIFY(measuredBilingual);
    QCOMPARE(measured.primaryPart.dialogs.size(), 1);
    const SubCtx::SubtitleDialog& alone = measured.primaryPart.dialogs.first();
    // The line is measured as a copy with times of its own, 0 to 5000 instead of 1000 to 2000, and
    // with ruby switched off.
    QCOMPARE(alone.start, 0);
    QCOMPARE(alone.end, 5000);
    QVERIFY(!alone.hasRuby);
}

QTEST_GUILESS_MAIN(TestAssLineMeasurer)
#include "tst_asslinemeasurer.moc"
