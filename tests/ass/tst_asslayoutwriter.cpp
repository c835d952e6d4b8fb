/*
 * Checks the script text that the layout writer produces for lines with rubies: where the ruby and
 * base events land, how styles scale and tags are sliced, when a cached layout is used again, and
 * what is left of a line on awkward input. Most tests build a line, write it with a test document,
 * and read the events back as style, position and text; a few call the AssRelocationOutput helpers
 * directly. The layout cache is shared by the whole process, so it is emptied before each test
 * row, and the cache tests write a line once before they mark its entry.
 */
#include "core/globalsettings.h"
#include "ass/assfonthelper.h"
#include "formats/asslinemeasurer.h"
#include "formats/assrelocationoutput.h"
#include "formats/zvuparser.h"

#include "asslayoutevents.h"

#include <QtTest>

namespace {

using Event = LayoutEvent;

// Marks the cached layout of line 1 so a write that uses it shows.
void markCachedLayout(const QString& written = QStringLiteral("とう"))
{
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    QString& text = AssRelocationOutput::layoutCache()[1].text;
    text.replace(written, QStringLiteral("CACHED"));
}

} // namespace

class TestAssLayoutWriter : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void rubySitsAboveOrBelowItsBase_data();
    void rubySitsAboveOrBelowItsBase();
    void rubyAlignsByMode_data();
    void rubyAlignsByMode();
    void spreadRubyGetsLetterSpacing();
    void blockCorner_data();
    void blockCorner();
    void aspectFactorScalesStyles_data();
    void aspectFactorScalesStyles();
    void textSliceKeepsTags_data();
    void textSliceKeepsTags();
    void secondWriteComesFromTheCache();
    void cacheHitTakesTheLinesTimes();
    void changedStyleLaysOutAgain();
    void projectLayoutIsUsed_data();
    void projectLayoutIsUsed();
    void emojiLineIsLaidOut();
    void unlaidLineIsWrittenPlain();
    void badInputKeepsTheLine_data();
    void badInputKeepsTheLine();
};

void TestAssLayoutWriter::initTestCase()
{
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
}

// QtTest runs this before each data row as well as each plain test, so a layout stored by one row
// cannot answer the write of the next.
void TestAssLayoutWriter::init()
{
    clearLayoutCache();
}

void TestAssLayoutWriter::rubySitsAboveOrBelowItsBase_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<bool>("above");
    QTest::newRow("default") << QVariantMap() << true;
    QTest::newRow("ruby_fd 0") << QVariantMap{{"ruby_fd", 0}} << true;
    QTest::newRow("ruby_fd 1") << QVariantMap{{"ruby_fd", 1}} << false;
}

void TestAssLayoutWriter::rubySitsAboveOrBelowItsBase()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(bool, above);
    const QList<Event> list = layoutEvents(writtenScript(layoutTestDocument(), {rubyLine(QStringLiteral("とうきょう"), attributes)}));
    QCOMPARE(list.size(), 2);
    const Event base = eventIn(list, QStringLiteral("Default"));
    const Event ruby = eventIn(list, QStringLiteral("Default_ruby"));
    // The closing brace in the expected ending shows that the text follows the override block in
    // one piece, with no tag between its characters.
    QVERIFY(base.text.endsWith(QStringLiteral("}東京へ行く")));
    QVERIFY(ruby.text.endsWith(QStringLiteral("}とうきょう")));
    // Bottom-left anchors: the ruby's baseline clears the base's by at least its own height.
    if (above)
        QVERIFY2(ruby.pos.y() < base.pos.y() - 40, qPrintable(QString::number(ruby.pos.y())));
    else
        QVERIFY2(ruby.pos.y() > base.pos.y() + 10, qPrintable(QString::number(ruby.pos.y())));
    // Bottom-centred by the style, above the lower margin.
    QVERIFY(base.pos.x() > 400 && base.pos.x() < 640);
    QVERIFY(std::max(base.pos.y(), ruby.pos.y()) <= 720 - 10);
}

void TestAssLayoutWriter::rubyAlignsByMode_data()
{
    QTest::addColumn<int>("mode");
    // Of the ruby from the run's start. libass sizes a font by its line height, so this face's
    // glyphs advance 0.69 of the size: the run 東京 is 66 px long, the ruby's two glyphs 33 px.
    QTest::addColumn<int>("offset");
    // Half of what the run has left over: (66 - 33) / 2 = 16.5, rounded to 17. Flush with the end
    // takes all of it, 66 - 33 = 33.
    QTest::newRow("centred") << 0 << 17;
    QTest::newRow("flush end") << 1 << 33;
    QTest::newRow("flush start") << 2 << 0;
}

void TestAssLayoutWriter::rubyAlignsByMode()
{
    QFETCH(int, mode);
    QFETCH(int, offset);
    const QList<Event> list =
        layoutEvents(writtenScript(layoutTestDocument(), {rubyLine(QStringLiteral("とう"), {{"ruby_fa", mode}})}));
    const Event base = eventIn(list, QStringLiteral("Default"));
    const Event ruby = eventIn(list, QStringLiteral("Default_ruby"));
    // The base's x is also the run's start, as 東京 opens the line, so the difference of the two
    // anchors is the ruby's offset within its run.
    QVERIFY2(qAbs(ruby.pos.x() - base.pos.x() - offset) <= 3,
             qPrintable(QStringLiteral("%1 %2").arg(ruby.pos.x()).arg(base.pos.x())));
}

void TestAssLayoutWriter::spreadRubyGetsLetterSpacing()
{
    AssRelocationOutput::RubyLayout ruby;
    ruby.width = 40;
    ruby.alignMode = 3;
    ruby.boxes = {{}, {}, {}};
    ruby.placeHorizontal(0, 100, 50, 10, 5, 0, 1.0);
    // The 100 px span leaves 100 - 40 = 60 px, shared by the two gaps between the three boxes: 30
    // px each.
    QCOMPARE(ruby.spacingTag, QStringLiteral("\\fsp30"));
    QCOMPARE(ruby.spanLength, 100);
    QCOMPARE(ruby.y, 40);

    const QList<Event> list =
        layoutEvents(writtenScript(layoutTestDocument(), {rubyLine(QStringLiteral("とう"), {{"ruby_fa", 3}})}));
    QVERIFY(eventIn(list, QStringLiteral("Default_ruby")).text.contains(QStringLiteral("\\fsp")));
}

void TestAssLayoutWriter::blockCorner_data()
{
    QTest::addColumn<int>("alignment");
    QTest::addColumn<QString>("position");
    QTest::addColumn<QSize>("block");
    QTest::addColumn<QPoint>("corner");
    // PlayRes 1280 x 720, margins 10.
    QTest::newRow("2 from the margins") << 2 << QString() << QSize(200, 50) << QPoint(540, 660);
    // The position is the block's centre: 100 - 200 / 2 = 0 and 200 - 50 / 2 = 175.
    QTest::newRow("5 at a position") << 5 << QStringLiteral("100,200") << QSize(200, 50) << QPoint(0, 175);
    // Right edge on the margin, 1280 - 10 - 48 = 1222, and centred in height, (720 - 99) / 2 =
    // 310.5, cut to 310.
    QTest::newRow("6, a vertical line's default") << 6 << QString() << QSize(48, 99) << QPoint(1222, 310);
    // The position is the top right corner, so only x moves by the block's width: 300 - 48 = 252.
    QTest::newRow("9 at a position") << 9 << QStringLiteral("300,100") << QSize(48, 99) << QPoint(252, 100);
    QTest::newRow("7 from the margins") << 7 << QString() << QSize(48, 99) << QPoint(10, 10);
    // Without an alignment or a position the block goes to the origin, and the margins are not
    // applied.
    QTest::newRow("no alignment") << 0 << QString() << QSize(48, 99) << QPoint(0, 0);
    // Text that is not a pair of numbers counts as position 0,0, not as no position: centring
    // gives -200 / 2 = -100 and -50 / 2 = -25, where the margins would have given 540,335.
    QTest::newRow("three numbers") << 5 << QStringLiteral("1,2,3") << QSize(200, 50) << QPoint(-100, -25);
}

void TestAssLayoutWriter::blockCorner()
{
    QFETCH(int, alignment);
    QFETCH(QString, position);
    QFETCH(QSize, block);
    QFETCH(QPoint, corner);
    QCOMPARE(AssRelocationOutput::blockCorner(alignment, position, block.width(), block.height(),
                                              QSize(1280, 720), 10, 10, 10),
             corner);
}

void TestAssLayoutWriter::aspectFactorScalesStyles_data()
{
    QTest::addColumn<double>("aspect");
    QTest::addColumn<QString>("scaled");
    QTest::newRow("16:9") << 16.0 / 9.0 << QStringLiteral("100");
    // The factor is the script's aspect over the video's, (16 / 9) / (4 / 3) = 1.3333, which takes
    // 100 to 133.333.
    QTest::newRow("4:3") << 4.0 / 3.0 << QStringLiteral("133.333");
    // An aspect of 0 cannot be divided by; the factor is then 1 and the styles keep their values.
    QTest::newRow("unknown") << 0.0 << QStringLiteral("100");
}

void TestAssLayoutWriter::aspectFactorScalesStyles()
{
    QFETCH(double, aspect);
    QFETCH(QString, scaled);
    SubCtx::SubtitleData data = layoutTestDocument();
    data.videoAspect = aspect;
    const double factor = AssRelocationOutput::aspectFactor(data);
    QCOMPARE(AssRelocationOutput::scaleStyleValue(QStringLiteral("100"), factor), scaled);
    // A style without the value is scaled as if it held 100.
    QCOMPARE(AssRelocationOutput::scaleStyleValue(QVariant(), factor), scaled);
}

void TestAssLayoutWriter::textSliceKeepsTags_data()
{
    QTest::addColumn<int>("first");
    QTest::addColumn<int>("last");
    QTest::addColumn<QString>("slice");
    // The range counts characters other than spaces, with the last one excluded: a, b, c, the
    // emoji and d are 0 to 4, so 0 to 5 is the whole text.
    QTest::newRow("whole") << 0 << 5 << QStringLiteral("{\\b1}ab {\\i1}c\U0001F600d");
    // Tags set before the first character still apply to it, so \b1 and \i1 are gathered into one
    // block ahead of the slice.
    QTest::newRow("second piece") << 2 << 5 << QStringLiteral("{\\b1\\i1}c\U0001F600d");
    // The emoji takes two UTF-16 units in a QString but one index here, so a slice cannot cut it
    // in half.
    QTest::newRow("emoji is one character") << 3 << 4 << QStringLiteral("{\\b1\\i1}\U0001F600");
    // The slice runs up to the next counted character, so it takes in the space after b and the
    // tag block in front of c.
    QTest::newRow("spaces after are kept") << 1 << 2 << QStringLiteral("{\\b1}b {\\i1}");
}

void TestAssLayoutWriter::textSliceKeepsTags()
{
    QFETCH(int, first);
    QFETCH(int, last);
    QFETCH(QString, slice);
    const QList<AssCharPiece> pieces =
        toCharPieces({{QStringLiteral("\\b1"), QString(), {{QStringLiteral("ab "), 0, false}}},
                      {QStringLiteral("\\i1"), QString(), {{QStringLiteral("c\U0001F600d"), 0, false}}}});
    QCOMPARE(AssRelocationOutput::textSlice(pieces, first, last), slice);
}

void TestAssLayoutWriter::secondWriteComesFromTheCache()
{
    const SubCtx::SubtitleDialog line = rubyLine(QStringLiteral("とうきょう"));
    const QString first = writtenScript(layoutTestDocument(), {line});
    // Equal output alone would also come from laying the line out twice; the mark made below tells
    // the two apart.
    QCOMPARE(writtenScript(layoutTestDocument(), {line}), first);
    markCachedLayout();
    QVERIFY(writtenScript(layoutTestDocument(), {line}).contains(QStringLiteral("CACHED")));
}

void TestAssLayoutWriter::cacheHitTakesTheLinesTimes()
{
    SubCtx::SubtitleDialog line = rubyLine(QStringLiteral("とうきょう"));
    writtenScript(layoutTestDocument(), {line});
    markCachedLayout();
    // Only the times differ from the cached write, so the layout must still be found and its
    // events given the new start, 14000 ms as 0:00:14.00.
    line.start = 14000;
    line.end = 16000;
    const QString text = writtenScript(layoutTestDocument(), {line});
    QVERIFY(text.contains(QStringLiteral("CACHED")));
    const QList<Event> list = layoutEvents(text);
    QCOMPARE(list.size(), 2);
    for (const Event& event : list)
        QCOMPARE(event.start, QStringLiteral("0:00:14.00"));
}

void TestAssLayoutWriter::changedStyleLaysOutAgain()
{
    const SubCtx::SubtitleDialog line = rubyLine(QStringLiteral("とうきょう"));
    const QList<Event> before = layoutEvents(writtenScript(layoutTestDocument(), {line}));
    markCachedLayout();
    SubCtx::SubtitleData bigger = layoutTestDocument();
    SubCtx::SubtitleStyle style;
    bigger.findStyle(QStringLiteral("Default"), style);
    style.insert(QStringLiteral("Fontsize"), 96);
    bigger.replaceStyle(QStringLiteral("Default"), style);
    const QString text = writtenScript(bigger, {line});
    // The mark has to be gone: the cached layout was measured with the old font size, and its
    // positions would be wrong for the new one.
    QVERIFY(!text.contains(QStringLiteral("CACHED")));
    // The line is centred, so longer text starts further left. At 0.69 of the size a glyph grows
    // from 33 to 66 px, the five characters from about 165 to 330 px, and the start moves by half
    // the growth, about 82 px.
    QVERIFY(eventIn(layoutEvents(text), QStringLiteral("Default")).pos.x()
            < eventIn(before, QStringLiteral("Default")).pos.x() - 50);
}

void TestAssLayoutWriter::projectLayoutIsUsed_data()
{
    QTest::addColumn<SubCtx::SubtitleDialog>("line");
    QTest::addColumn<QString>("written"); // a part of the layout's text
    QTest::newRow("ruby") << rubyLine(QStringLiteral("とうきょう")) << QStringLiteral("とう");
    SubCtx::SubtitleDialog vertical = rubyLine(QStringLiteral("とうきょう"));
    vertical.vertical = true;
    // The mark replaces the override block's closing brace along with the character. That is
    // enough here, as the test only looks for the marking word in the output.
    QTest::newRow("vertical ruby") << vertical << QStringLiteral("}東");
}

void TestAssLayoutWriter::projectLayoutIsUsed()
{
    QFETCH(SubCtx::SubtitleDialog, line);
    QFETCH(QString, written);
    SubCtx::SubtitleData data = layoutTestDocument();
    data.format = 6;
    data.languages.translationLanguage = -1;
    data.primaryPart.id = QStringLiteral("1");
    writtenScript(data, {line});
    // Marked before the save, so that the project file carries the marked layout and its later
    // appearance proves where it came from.
    markCachedLayout(written);
    data.primaryPart.dialogs = {line};
    ZvuParser project;
    QString file;
    project.save(data, file, false, false, 0, false, false);
    clearLayoutCache();

    SubCtx::SubtitleData read;
    QVERIFY(project.parse(file, read));
    {
        // The inner scope releases the mutex before the next write, which uses the same cache.
        QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
        QCOMPARE(AssRelocationOutput::layoutCache().keys(), QList<int>({1}));
    }
    const QString text = writtenScript(read, read.primaryPart.dialogs);
    QVERIFY2(text.contains(QStringLiteral("CACHED")), qPrintable(text));
}

void TestAssLayoutWriter::emojiLineIsLaidOut()
{
    SubCtx::SubtitleDialog line = rubyLine(QStringLiteral("とう"));
    line.ext.original = QStringLiteral("東京\U0001F600");
    // The pieces must spell out the same text as the original, or the line is not laid out. Id 1
    // ties 東京 to the ruby, and 0 marks text without one.
    line.ext.originalPieces = {{QString(), QString(),
                                {{QStringLiteral("東京"), 1, false}, {QStringLiteral("\U0001F600"), 0, false}}}};
    const QList<Event> list = layoutEvents(writtenScript(layoutTestDocument(), {line}));
    QCOMPARE(list.size(), 2);
    QVERIFY(eventIn(list, QStringLiteral("Default")).text.endsWith(QStringLiteral("東京\U0001F600")));
}

void TestAssLayoutWriter::unlaidLineIsWrittenPlain()
{
    // Pieces that do not match the rendered text cannot be laid out.
    SubCtx::SubtitleDialog line = rubyLine(QStringLiteral("とう"));
    // The pieces from rubyLine still hold the longer text, so the two no longer agree.
    line.ext.original = QStringLiteral("東");
    // An expected message that never arrives fails the test, so this also requires the warning to
    // be given.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be laid out")));
    const QList<Event> list = layoutEvents(writtenScript(layoutTestDocument(), {line}));
    QCOMPARE(list.size(), 1);
    QCOMPARE(list.first().text, QStringLiteral("東"));
    QCOMPARE(list.first().style, QStringLiteral("Default"));
    // A failed layout leaves no entry behind that a later write could take for a good one.
    QVERIFY(AssRelocationOutput::layoutCache().isEmpty());
}

void TestAssLayoutWriter::badInputKeepsTheLine_data()
{
    QTest::addColumn<QString>("base");
    QTest::addColumn<QString>("ruby");
    QTest::addColumn<int>("rubies"); // base characters, each with a ruby of its own
    QTest::addColumn<int>("playRes");
    QTest::newRow("ruby on spaces") << QStringLiteral("   ") << QStringLiteral("x") << 1 << 720;
    QTest::newRow("empty ruby text") << QStringLiteral("東京") << QString() << 1 << 720;
    QTest::newRow("ruby of spaces") << QStringLiteral("東京") << QStringLiteral("  ") << 1 << 720;
    QTest::newRow("200 rubies") << QString(200, QChar(0x6771)) << QStringLiteral("ひ") << 200 << 720;
    QTest::newRow("emoji ruby") << QStringLiteral("東京") << QStringLiteral("\U0001F600") << 1 << 720;
    QTest::newRow("PlayRes 0") << QStringLiteral("東京") << QStringLiteral("とう") << 1 << 0;
    QTest::newRow("10,000 characters") << QString(10000, QLatin1Char('a')) << QStringLiteral("ruby") << 1 << 720;
}

void TestAssLayoutWriter::badInputKeepsTheLine()
{
    QFETCH(QString, base);
    QFETCH(QString, ruby);
    QFETCH(int, rubies);
    QFETCH(int, playRes);
    SubCtx::SubtitleData data = layoutTestDocument();
    data.scriptInfo.insert(QStringLiteral("PlayResY"), playRes);
    // The row with PlayRes 0 also has no known video aspect, so neither number can be relied on
    // for scaling.
    data.videoAspect = playRes == 0 ? 0.0 : 16.0 / 9.0;
    SubCtx::SubtitleDialog line = rubyLine(ruby);
    // The last character has no ruby and serves as a sentinel: finding it at the end of the output
    // shows that the line's text was not cut short.
    line.ext.original = base + QStringLiteral("へ");
    line.ext.originalPieces = {{QString(), QString(), {}}};
    QMap<int, SubExtRubyItem> items;
    // The last ruby takes whatever the loop leaves. With one ruby the loop does not run and the
    // rest is the whole base; with 200 the loop gives ids 1 to 199 one character each, and id 200
    // gets the last.
    const QString rest = base.mid(rubies - 1);
    for (int id = 1; id < rubies; ++id) {
        line.ext.originalPieces[0].items << SubCtx::AssPieceItem{base.mid(id - 1, 1), id, false};
        items.insert(id, {id, ruby, {}});
    }
    line.ext.originalPieces[0].items << SubCtx::AssPieceItem{rest, rubies, false}
                                     << SubCtx::AssPieceItem{QStringLiteral("へ"), 0, false};
    items.insert(rubies, {rubies, ruby, {}});
    line.ext.ruby.setItems(items);
    // A long line wraps into rows of its own; the last holds the end of the text.
    const QList<Event> list = layoutEvents(writtenScript(data, {line}));
    QVERIFY(!list.isEmpty());
    // Searched from the back and by style, as ruby events are in the list too and the last event
    // need not be base text.
    const auto last = std::find_if(list.crbegin(), list.crend(), [](const Event& event) {
        return event.style == QStringLiteral("Default");
    });
    QVERIFY(last != list.crend() && last->text.endsWith(QStringLiteral("へ")));
}

QTEST_MAIN(TestAssLayoutWriter)
#include "tst_asslayoutwriter.moc"
