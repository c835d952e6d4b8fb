/*
 * Checks that AssFontHelper::layoutDocument, called again and again, gives the same glyph boxes as
 * a renderer created for one line alone. Each document goes both ways, through layoutDocument and
 * through measuredAlone, and described turns both results into text lists that QCOMPARE can set
 * side by side. The case table supplies both the line under test and the lines measured before it.
 * A second test changes a style between two calls to show that the new header takes effect.
 */
#include "ass/assfonthelper.h"
#include "formats/assparser.h"

#include <QtTest>

namespace {

SubCtx::SubtitleStyle style(const QString& name, const QString& font, int size, int scaleX)
{
    // Fixed values stand in for everything the table does not vary, so two styles differ just in
    // name, font, size and horizontal scale.
    return {{"Name", name},          {"Fontname", font},          {"Fontsize", size},
            {"PrimaryColour", "&H00FFFFFF"}, {"OutlineColour", "&H00000000"},
            {"BackColour", "&H80000000"},    {"Bold", 0},        {"Italic", 0},
            {"Underline", 0},        {"ScaleX", scaleX},          {"ScaleY", 100},
            {"Spacing", 0},          {"Outline", 2},              {"Shadow", 1},
            {"Alignment", 2},        {"MarginL", 20},             {"MarginR", 30},
            {"MarginV", 40}};
}

SubCtx::SubtitleData document()
{
    SubCtx::SubtitleData data;
    data.subType = 1;
    data.scriptInfo.insert("PlayResX", 1280);
    data.scriptInfo.insert("PlayResY", 720);
    // The styles differ in font, size and width, so a header or style left over from another line
    // would show in the boxes. The "@" before a font name asks for its vertical form.
    data.styles = {style("Main", "Noto Sans CJK SC", 48, 100), style("Wide", "DejaVu Sans", 30, 150),
                   style("Vertical", "@Noto Sans CJK JP", 40, 100)};
    return data;
}

SubCtx::SubtitleData withLine(const QString& styleName, const QString& text)
{
    SubCtx::SubtitleData data = document();
    SubCtx::SubtitleDialog dialog;
    dialog.end = 5000;
    dialog.assFields.insert("Style", styleName);
    dialog.ext.original = text;
    data.primaryPart.dialogs = {dialog};
    return data;
}

// Every value of every box, so a difference shows where it is.
QStringList described(const QList<AssRelocationOutput::LayoutItem>& lines)
{
    QStringList out;
    for (const AssRelocationOutput::LayoutItem& line : lines) {
        // Seventeen significant digits tell any two doubles apart, so even a tiny difference in
        // the ratio fails the comparison.
        out << QStringLiteral("row new=%1 ratio=%2").arg(line.newRow).arg(line.heightRatio, 0, 'g', 17);
        for (const AssRelocationOutput::GlyphBox& box : line.boxes) {
            out << QStringLiteral("U+%1 pen %2,%3 box %4,%5,%6,%7 asc %8 desc %9 adv %10")
                       .arg(box.codepoint, 0, 16).arg(box.x).arg(box.y).arg(box.left).arg(box.top)
                       .arg(box.right).arg(box.bottom).arg(box.ascent).arg(box.descent).arg(box.advance);
        }
    }
    return out;
}

// A renderer of its own for the one line, drawing its frame as a preview does.
QList<AssRelocationOutput::LayoutItem> measuredAlone(const SubCtx::SubtitleData& data)
{
    QString text;
    // The script goes through the parser's own writer, so the fresh renderer reads it as text.
    AssParser().save(data, text, false, false, 0, false, false);
    AssFontHelper helper;
    // An empty result cannot pass for a match, since the callers also require the reused result to
    // hold rows.
    if (!helper.setContent(text))
        return {};
    // The frame has the size of PlayResX and PlayResY.
    helper.setSize(1280, 720);
    // The frame is rendered before lines() is read. Its time, 2.5 seconds, lies before the line's
    // end at 5000 ms.
    helper.render(2.5, QImage());
    return helper.lines();
}

struct Case {
    const char* name;
    QString style;
    QString text;
};

QList<Case> cases()
{
    // Covers kerning pairs, a second style, size changes inside a line, placement by tag, two
    // rows, vertical text and a character outside the 16-bit range.
    return {{"latin", "Main", "AVAWAY To Ty"},
            {"cjk", "Main", "東京へ行く日は"},
            {"other style", "Wide", "Wide and small"},
            {"sizes", "Main", "{\\fs80}Big{\\fs20}small"},
            {"pos", "Main", "{\\pos(300,200)}Placed here"},
            {"corner", "Wide", "{\\an7}Top left"},
            {"two rows", "Main", "First row\\N二行目"},
            {"vertical", "Vertical", "縦書きの字幕"},
            {"emoji", "Main", "Smile \U0001F600 now"}};
}

} // namespace

class TestAssMeasureReuse : public QObject
{
    Q_OBJECT

private slots:
    void reusedRendererMeasuresAsFreshOne_data();
    void reusedRendererMeasuresAsFreshOne();
    void changedHeaderIsReadAgain();
};

void TestAssMeasureReuse::reusedRendererMeasuresAsFreshOne_data()
{
    QTest::addColumn<QString>("styleName");
    QTest::addColumn<QString>("text");
    // The names are string literals, so they stay valid after the temporary list is gone.
    for (const Case& row : cases())
        QTest::newRow(row.name) << row.style << row.text;
}

// Every other line of the table is measured first on the same renderer, so this one is laid
// out on a script whose events were swapped after others were rendered.
void TestAssMeasureReuse::reusedRendererMeasuresAsFreshOne()
{
    QFETCH(QString, styleName);
    QFETCH(QString, text);
    // The loop also passes over the line under test, so that line has already been measured once
    // when its turn comes.
    for (const Case& other : cases())
        QVERIFY(!AssFontHelper::layoutDocument(withLine(other.style, other.text), false).isEmpty());
    const SubCtx::SubtitleData data = withLine(styleName, text);
    const QStringList reused = described(AssFontHelper::layoutDocument(data, false));
    // Two empty lists would compare equal, so an empty layout has to fail here first.
    QVERIFY(!reused.isEmpty());
    QCOMPARE(reused, described(measuredAlone(data)));
    // Measuring the same document twice in a row must not change the result either.
    QCOMPARE(described(AssFontHelper::layoutDocument(data, false)), reused);
}

// A larger font in the style is a new header: the line is laid out again, larger.
void TestAssMeasureReuse::changedHeaderIsReadAgain()
{
    SubCtx::SubtitleData data = withLine("Main", "Grows");
    const QList<AssRelocationOutput::LayoutItem> before = AssFontHelper::layoutDocument(data, false);
    // Main goes from size 48 to 96 while the line itself stays the same, so just the header tells
    // the two documents apart.
    data.styles[0].insert("Fontsize", 96);
    const QList<AssRelocationOutput::LayoutItem> after = AssFontHelper::layoutDocument(data, false);
    QCOMPARE(described(after), described(measuredAlone(data)));
    // Checked before first() is called below, which needs a list that is not empty.
    QVERIFY(!before.isEmpty() && !after.isEmpty());
    QVERIFY(after.first().boxes.first().ascent > before.first().boxes.first().ascent);
}

QTEST_MAIN(TestAssMeasureReuse)
#include "tst_assmeasurereuse.moc"
