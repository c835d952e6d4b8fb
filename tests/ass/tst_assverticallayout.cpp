/*
 * Puts vertical lines through the script writer and checks the events that come out: their style,
 * text and place. A test builds a line, has it written against the test document, and reads the
 * result back as a list of events that keeps the written order. Positions are compared in script
 * pixels, with a pixel or so of slack where font metrics come in. The layout cache is shared by
 * the whole process, so it is emptied before each test, and the measuring function is installed
 * once before the first. One test leaves the writer out and calls the ruby placement directly with
 * made-up glyph boxes.
 */
#include "core/globalsettings.h"
#include "ass/assfonthelper.h"
#include "formats/asslinemeasurer.h"
#include "formats/assrelocationoutput.h"
#include "formats/assverticallayout.h"

#include "asslayoutevents.h"

#include <QtTest>

namespace {

// Three styles tell the events apart: upright characters are written in this one, ruby in the
// next, and horizontal runs stay in the line's own "Default".
const QString kVertical = QStringLiteral("Default_vertical");
const QString kVerticalRuby = QStringLiteral("Default_vert_ruby");
const QString kFont = QStringLiteral("Noto Sans CJK SC");

// The document is made anew for each call, so between two calls in one test only the layout cache
// can carry anything over.
QList<LayoutEvent> writtenVertical(const QList<SubCtx::SubtitleDialog>& lines, bool bilingual = false)
{
    return layoutEvents(writtenScript(layoutTestDocument(), lines, bilingual));
}

// Joins the texts in event order, so a comparison with the source text also checks the order in
// which the events were written.
QString shownCharacters(const QList<LayoutEvent>& events)
{
    QString text;
    for (const LayoutEvent& event : events)
        text += shownText(event);
    return text;
}

// Events in the order written, split where the next stands left of the one before.
QList<QList<LayoutEvent>> columnsOf(const QList<LayoutEvent>& characters)
{
    // Only a step of more than 10 pixels to the left opens a column: after x 600, an event at 595
    // stays and one at 552 starts the next. A step to the right never splits, so the caller must
    // pass events written from right to left.
    QList<QList<LayoutEvent>> columns;
    for (const LayoutEvent& event : characters) {
        // The test for an empty list comes first because last() may not be called on one.
        if (columns.isEmpty() || event.pos.x() < columns.last().last().pos.x() - 10)
            columns.append(QList<LayoutEvent>());
        columns.last().append(event);
    }
    return columns;
}

} // namespace

// Lets QList<Run> be a data column in badInputKeepsTheLine_data; the macro has to stand at global
// scope, outside the unnamed namespace.
Q_DECLARE_METATYPE(Run)

class TestAssVerticalLayout : public QObject
{
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void charactersStackInOneColumn();
    void lettersAndDigitsAreFullwidth();
    void horizontalRunIsOneEvent();
    void lineFeedStartsColumnToTheLeft();
    void charactersOfAColumnShareOneX_data();
    void charactersOfAColumnShareOneX();
    void rubySitsBesideItsColumn_data();
    void rubySitsBesideItsColumn();
    void rubyPlacedDownTheColumn_data();
    void rubyPlacedDownTheColumn();
    void surrogatePairIsOneCharacter();
    void hundredCharactersWithRunsAndLineFeeds();
    void longColumnWraps();
    void columnLongerThanTheFrame();
    void positionAndAlignmentOfTheBlock();
    void secondWriteComesFromTheCache();
    void cacheHitTakesTheLinesTimes();
    void bilingualLayoutIsNotTheSingleOne();
    void lineOfSpacesIsWrittenPlain();
    void badInputKeepsTheLine_data();
    void badInputKeepsTheLine();
};

void TestAssVerticalLayout::initTestCase()
{
    // The layout gets its measurements through this installed function, so it must be in place
    // before any line is written.
    AssLineMeasurer::install(&AssFontHelper::layoutDocument);
    // The settings object is one for the process; the value set here holds for all the tests
    // below.
    GlobalSettings::instance()->translationProperty.translationLanguage = -1;
}

void TestAssVerticalLayout::init()
{
    // Without this, an entry left by one test could answer for a line in the next, and
    // lineOfSpacesIsWrittenPlain could not expect an empty cache.
    clearLayoutCache();
}

// Three characters give three events, all in the vertical style: each character is placed by its
// own position, not by the renderer's line layout.
void TestAssVerticalLayout::charactersStackInOneColumn()
{
    const QList<LayoutEvent> list = writtenVertical({verticalLine(QStringLiteral("縦書き"))});
    QCOMPARE(list.size(), 3);
    QCOMPARE(eventsIn(list, kVertical).size(), 3);
    QCOMPARE(shownCharacters(list), QStringLiteral("縦書き"));
    for (int i = 1; i < list.size(); ++i) {
        // Across the column the match is exact; down it a step of 32 to 34 pixels passes.
        QCOMPARE(list.at(i).pos.x(), list.at(0).pos.x());
        // One advance of a 48-pixel CJK face below the one before.
        QVERIFY2(qAbs(list.at(i).pos.y() - list.at(i - 1).pos.y() - 33) <= 1,
                 qPrintable(list.at(i).line));
    }
}

void TestAssVerticalLayout::lettersAndDigitsAreFullwidth()
{
    // Only ASCII letters and digits change, "A" (U+0041) to U+FF21 for one. The space, the "!",
    // the kanji and the character made of a surrogate pair come back as they were.
    QCOMPARE(AssVerticalLayout::toFullwidth(QStringLiteral("Az09 縦!\U00020000")),
             QStringLiteral("Ａｚ０９ 縦!\U00020000"));
    // The writer applies the same conversion to upright text, so the events show the fullwidth
    // forms and not what the line holds.
    const QList<LayoutEvent> list = writtenVertical({verticalLine(QStringLiteral("AB"))});
    QCOMPARE(shownCharacters(eventsIn(list, kVertical)), QStringLiteral("\uFF21\uFF22"));
}

void TestAssVerticalLayout::horizontalRunIsOneEvent()
{
    // A run is its text, the id of its ruby (0 for none) and whether it is set horizontally within
    // the column.
    SubCtx::SubtitleDialog line = verticalLine(
        {{QStringLiteral("第"), 0, false}, {QStringLiteral("12"), 0, true}, {QStringLiteral("話"), 0, false}});
    // The font attribute has to reach both kinds of event: with "@" before the name, which asks
    // for the face turned for vertical text, in the upright ones, and bare in the horizontal run.
    line.ext.vertAttr.insert(QStringLiteral("fn"), kFont);
    const QList<LayoutEvent> list = writtenVertical({line});
    const QList<LayoutEvent> vertical = eventsIn(list, kVertical);
    QCOMPARE(shownCharacters(vertical), QStringLiteral("第話"));
    for (const LayoutEvent& event : vertical)
        QVERIFY(event.text.contains(QStringLiteral("\\fn@") + kFont));
    const QList<LayoutEvent> own = eventsIn(list, QStringLiteral("Default"));
    QCOMPARE(own.size(), 1);
    // The coordinates are taken from the event itself, so this pins the tags, their order and the
    // halfwidth digits; the place is checked below.
    QCOMPARE(own.first().text, QStringLiteral("{\\pos(%1, %2)\\an1\\fn%3}12")
                                   .arg(own.first().pos.x()).arg(own.first().pos.y()).arg(kFont));
    // Across its column, in the cell between the two characters.
    const LayoutEvent& before = vertical.at(0);
    const LayoutEvent& after = vertical.at(1);
    // The anchor is at the bottom left, so the run's y is the lower edge of its cell: below the
    // start of the first character, and at most a pixel beyond the start of the next.
    QVERIFY2(own.first().pos.y() > before.pos.y() && own.first().pos.y() <= after.pos.y() + 1,
             qPrintable(own.first().line));
    QVERIFY2(qAbs(own.first().pos.x() - before.pos.x()) < 20, qPrintable(own.first().line));
}

// The line feed produces no event of its own; it shows only in the step to the left.
void TestAssVerticalLayout::lineFeedStartsColumnToTheLeft()
{
    const QList<LayoutEvent> list = writtenVertical({verticalLine(QStringLiteral("縦書\n二列目"))});
    const QList<QList<LayoutEvent>> columns = columnsOf(eventsIn(list, kVertical));
    QCOMPARE(columns.size(), 2);
    QCOMPARE(shownCharacters(columns.at(0)), QStringLiteral("縦書"));
    QCOMPARE(shownCharacters(columns.at(1)), QStringLiteral("二列目"));
    // A line apart: the face's line height.
    const int gap = columns.at(0).first().pos.x() - columns.at(1).first().pos.x();
    // The range leaves room for font metrics, yet stays well clear of the 10 pixels at which
    // columnsOf splits.
    QVERIFY2(gap >= 40 && gap <= 60, qPrintable(QString::number(gap)));
}

// Pens built from whole-pixel ink boxes put the characters of one column up to a pixel apart.
void TestAssVerticalLayout::charactersOfAColumnShareOneX_data()
{
    // Each text holds exactly one line feed, since the test expects two columns.
    QTest::addColumn<QString>("text");
    QTest::newRow("kanji, fullwidth letter and kana") << QStringLiteral("漢字A\n仮名");
    QTest::newRow("mixed widths") << QStringLiteral("縦書きの1行目\nかなカナ漢字");
    QTest::newRow("punctuation") << QStringLiteral("一、二。\n「三」");
}

void TestAssVerticalLayout::charactersOfAColumnShareOneX()
{
    QFETCH(QString, text);
    const QList<LayoutEvent> list = writtenVertical({verticalLine(text)});
    const QList<QList<LayoutEvent>> columns = columnsOf(eventsIn(list, kVertical));
    QCOMPARE(columns.size(), 2);
    for (const QList<LayoutEvent>& column : columns) {
        // An x that is off by a pixel does not split a column in columnsOf, so it would end up
        // here and fail the exact comparison.
        for (const LayoutEvent& event : column)
            QVERIFY2(event.pos.x() == column.first().pos.x(), qPrintable(event.line));
    }
}

void TestAssVerticalLayout::rubySitsBesideItsColumn_data()
{
    QTest::addColumn<QVariantMap>("attributes");
    QTest::addColumn<bool>("right");
    // No attribute at all must act like an explicit 0, which puts the ruby on the right; 1 moves
    // it to the left.
    QTest::newRow("default") << QVariantMap() << true;
    QTest::newRow("ruby_fd 0") << QVariantMap{{"ruby_fd", 0}} << true;
    QTest::newRow("ruby_fd 1") << QVariantMap{{"ruby_fd", 1}} << false;
}

void TestAssVerticalLayout::rubySitsBesideItsColumn()
{
    QFETCH(QVariantMap, attributes);
    QFETCH(bool, right);
    SubCtx::SubtitleDialog line =
        verticalLine({{QStringLiteral("東京"), 1, false}, {QStringLiteral("へ行く"), 0, false}});
    line.hasRuby = true;
    // The item's id 1 is the one the first run carries; that is what ties the ruby to 東京 and
    // leaves へ行く without any.
    line.ext.ruby.setItems({{1, {1, QStringLiteral("とうきょう"), attributes}}});
    const QList<LayoutEvent> list = writtenVertical({line});
    const QList<LayoutEvent> base = eventsIn(list, kVertical);
    QCOMPARE(shownCharacters(base), QStringLiteral("東京へ行く"));
    // The ruby is one event for all its five characters, unlike the base text with one event for
    // each.
    const LayoutEvent ruby = eventIn(list, kVerticalRuby);
    QCOMPARE(shownText(ruby), QStringLiteral("とうきょう"));
    // Bottom-left anchors of turned events: the column's cell spans a line height to the right.
    if (right)
        QVERIFY2(ruby.pos.x() > base.first().pos.x() + 30, qPrintable(ruby.line));
    else
        QVERIFY2(ruby.pos.x() < base.first().pos.x() - 15, qPrintable(ruby.line));
    // Along 東京, which a five-character ruby at half size overhangs a little.
    QVERIFY2(qAbs(ruby.pos.y() - base.first().pos.y() + 8) <= 4, qPrintable(ruby.line));
}

// Expected y values follow from the run's 100 pixels and the ruby's 40: centred, it starts at 100
// + (100 - 40) / 2 = 130. On the right, x is the baseline plus the descent of 2 pixels and the
// distance of 9.
void TestAssVerticalLayout::rubyPlacedDownTheColumn_data()
{
    QTest::addColumn<int>("mode");
    QTest::addColumn<int>("above");
    QTest::addColumn<int>("y");
    QTest::addColumn<int>("x");
    QTest::addColumn<QString>("spacing");
    // Run 100 to 200, ruby 40 long; its glyphs 64 ascent, 128 descent, the last's advance two
    // pixels past its right; the column's baseline at 500 with distances 7 left and 9 right.
    QTest::newRow("centred") << 0 << 1 << 130 << 500 + 2 + 9 << QString();
    // The end is at 200, so the start is 200 - 40 = 160, plus the 2 pixels of advance past the
    // last glyph's ink: the ink meets the end, not the advance.
    QTest::newRow("flush end") << 1 << 1 << 162 << 511 << QString();
    // The first glyph's ink begins 3 pixels into its advance, so the start moves from 100 to 97 to
    // bring the ink to the run's edge.
    QTest::newRow("flush start") << 2 << 1 << 97 << 511 << QString();
    // The 60 free pixels go into the two gaps between three glyphs, 30 each; the start is that of
    // the flush case.
    QTest::newRow("spread") << 3 << 1 << 97 << 511 << QStringLiteral("\\fsp30");
    // On the left the ascent of 1 pixel and the distance of 7 are taken off the baseline, which
    // gives 492; y is the same as on the right.
    QTest::newRow("left of the column") << 0 << 0 << 130 << 500 - 1 - 7 << QString();
}

void TestAssVerticalLayout::rubyPlacedDownTheColumn()
{
    QFETCH(int, mode);
    QFETCH(int, above);
    QFETCH(int, y);
    QFETCH(int, x);
    QFETCH(QString, spacing);
    AssRelocationOutput::RubyLayout ruby;
    // Set by hand and not derived from the boxes below, whose advances add up to 60; the placement
    // goes by this width.
    ruby.width = 40;
    ruby.alignMode = mode;
    ruby.above = above;
    AssRelocationOutput::GlyphBox glyph;
    // Glyph boxes count in 64ths of a pixel: ink from 3 to 18 within an advance of 20.
    glyph.left = 3 * 64;
    glyph.right = 18 * 64;
    glyph.advance = 20 * 64;
    glyph.ascent = 64;
    glyph.descent = 128;
    ruby.boxes = {glyph, glyph, glyph};
    // The arguments are the run's start and end down the column, the column's baseline, the
    // distances to its left and right, and the row, which is only handed on.
    ruby.placeVertical(100, 200, 500, 7, 9, 2);
    QCOMPARE(ruby.spanLength, 100);
    QCOMPARE(ruby.y, y);
    QCOMPARE(ruby.x, x);
    QCOMPARE(ruby.row, 2);
    QCOMPARE(ruby.spacingTag, spacing);
}

void TestAssVerticalLayout::surrogatePairIsOneCharacter()
{
    // Six UTF-16 units but four characters. Splitting by unit would give six events, four of them
    // with half a pair that shows nothing useful.
    const QString text = QStringLiteral("\U00020000縦\U0001F600書");
    const QList<LayoutEvent> list = writtenVertical({verticalLine(text)});
    QCOMPARE(eventsIn(list, kVertical).size(), 4);
    QCOMPARE(shownCharacters(list), text);
    QCOMPARE(columnsOf(list).size(), 1);
}

// Each part adds 12 characters, 2 digits and a line feed, 15 in all, so the loop stops after seven
// parts at 105.
void TestAssVerticalLayout::hundredCharactersWithRunsAndLineFeeds()
{
    QList<Run> runs;
    QString expected;
    int count = 0;
    for (int part = 0; count < 100; ++part) {
        // Every part repeats a character of its own, so columns written in the wrong order would
        // show in the joined text.
        const QString cjk = QString(12, QChar(0x5B57 + part));
        // Starting at 10 keeps each number at two digits; the count of vertical events below
        // relies on that.
        const QString digits = QString::number(10 + part);
        runs << Run{cjk, 0, false} << Run{digits, 0, true} << Run{QStringLiteral("\n"), 0, false};
        expected += cjk + digits;
        count += cjk.size() + digits.size() + 1;
    }
    const QList<LayoutEvent> list = writtenVertical({verticalLine(runs)});
    const QList<LayoutEvent> vertical = eventsIn(list, kVertical);
    const QList<LayoutEvent> groups = eventsIn(list, QStringLiteral("Default"));
    // Three runs to a part: 21 runs give 7 horizontal events. Of the 98 expected characters, 14
    // are digits, which leaves 84 vertical events.
    QCOMPARE(groups.size(), runs.size() / 3);
    QCOMPARE(vertical.size(), expected.size() - 2 * groups.size());

    // Column by column from the right; each character below the one before in its column.
    const QList<QList<LayoutEvent>> columns = columnsOf(vertical);
    // The last part ends in a line feed too, which must not add a column.
    QCOMPARE(columns.size(), groups.size());
    QString shown;
    for (int c = 0; c < columns.size(); ++c) {
        for (int i = 1; i < columns.at(c).size(); ++i)
            QVERIFY(columns.at(c).at(i).pos.y() > columns.at(c).at(i - 1).pos.y());
        if (c > 0)
            QVERIFY(columns.at(c).first().pos.x() < columns.at(c - 1).first().pos.x() - 30);
        // The digits follow the characters of their part, so the events of both styles are put
        // back together column by column before the comparison.
        shown += shownCharacters(columns.at(c)) + shownText(groups.at(c));
        // The run ends its column.
        QVERIFY(groups.at(c).pos.y() > columns.at(c).last().pos.y());
    }
    QCOMPARE(shown, expected);
}

void TestAssVerticalLayout::longColumnWraps()
{
    // 40 advances of 33 pixels are longer than the frame is high; libass breaks at spaces.
    const QString words = QString(QStringLiteral("字字字字 ")).repeated(10).trimmed();
    const QList<LayoutEvent> list = writtenVertical({verticalLine(words)});
    // The spaces take part in the breaking but are not shown by any event.
    QCOMPARE(shownCharacters(list), QString(words).remove(QLatin1Char(' ')));
    const QList<QList<LayoutEvent>> columns = columnsOf(list);
    QCOMPARE(columns.size(), 2);
    // Breaking only at spaces keeps the groups of four whole. With the height as limit, at most 20
    // of the 40 characters fit the first column (20 * 33 = 660, while 24 would need 792).
    QVERIFY(columns.at(0).size() % 4 == 0 && columns.at(0).size() * 33 <= 720);
    QVERIFY(columns.at(1).first().pos.x() < columns.at(0).first().pos.x() - 30);
}

// libass breaks no CJK text without spaces: a column runs past the frame's edges and is still
// measured whole.
void TestAssVerticalLayout::columnLongerThanTheFrame()
{
    // 30 characters at 33 pixels need 990 of a frame 720 high.
    const QString text(30, QChar(0x5B57));
    const QList<LayoutEvent> list = writtenVertical({verticalLine(text)});
    QCOMPARE(shownCharacters(list), text);
    // Being cut off at the frame would show as a changed step or a missing character; the spacing
    // must stay the same all the way.
    for (int i = 1; i < list.size(); ++i) {
        QCOMPARE(list.at(i).pos.x(), list.at(0).pos.x());
        QVERIFY2(qAbs(list.at(i).pos.y() - list.at(i - 1).pos.y() - 33) <= 1, qPrintable(list.at(i).line));
    }
}

void TestAssVerticalLayout::positionAndAlignmentOfTheBlock()
{
    SubCtx::SubtitleDialog line = verticalLine(QStringLiteral("縦書き"));
    // Alignment 7 is the top left corner, and the position is given as text in the form "x,y".
    line.ext.vertAttr.insert(QStringLiteral("an"), 7);
    line.ext.vertAttr.insert(QStringLiteral("pos"), QStringLiteral("300,100"));
    const QList<LayoutEvent> list = writtenVertical({line});
    QCOMPARE(list.size(), 3);
    // The block's top-left corner at the position; the first cell's edge across is a descent
    // left of the column's box.
    QVERIFY2(qAbs(list.first().pos.x() - 300 + 10) <= 1, qPrintable(list.first().line));
    QCOMPARE(list.first().pos.y(), 100);

    // Without a position the block goes by its alignment, now the top right corner, and the
    // margins.
    line.ext.vertAttr.remove(QStringLiteral("pos"));
    line.ext.vertAttr.insert(QStringLiteral("an"), 9);
    // The same line was laid out above, so the cache has to notice the changed attributes and not
    // return the earlier layout.
    const QList<LayoutEvent> corner = writtenVertical({line});
    // The style's margins, 30 right and 15 at the top, around a block one line (48) wide.
    QCOMPARE(corner.first().pos.y(), 15);
    // 1280 less the margin, the block's width and the descent of 10 seen above gives 1192.
    QVERIFY2(qAbs(corner.first().pos.x() - (1280 - 30 - 48 - 10)) <= 1, qPrintable(corner.first().line));
}

void TestAssVerticalLayout::secondWriteComesFromTheCache()
{
    const SubCtx::SubtitleDialog line = verticalLine(QStringLiteral("縦書き"));
    const QString first = writtenScript(layoutTestDocument(), {line});
    // Equal text alone proves little, as a fresh layout would give the same; so the cached text is
    // altered next and must show up in a third write.
    QCOMPARE(writtenScript(layoutTestDocument(), {line}), first);
    {
        // The inner block gives the lock back before the next write, which has to get at the cache
        // itself.
        QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
        QString& text = AssRelocationOutput::layoutCache()[1].text;
        // The brace closes the tags before the character. If this text were missing, the
        // replacement would do nothing and the last check would fail for a misleading reason.
        QVERIFY(text.contains(QStringLiteral("}書")));
        text.replace(QStringLiteral("}書"), QStringLiteral("}CACHED"));
    }
    QVERIFY(writtenScript(layoutTestDocument(), {line}).contains(QStringLiteral("CACHED")));
}

void TestAssVerticalLayout::cacheHitTakesTheLinesTimes()
{
    SubCtx::SubtitleDialog line = verticalLine(QStringLiteral("縦書き"));
    const QList<LayoutEvent> before = writtenVertical({line});
    // Times are in milliseconds. They are no part of what the layout depends on, so the texts must
    // stay equal while the start becomes 0:00:14.00.
    line.start = 14000;
    line.end = 16000;
    const QList<LayoutEvent> after = writtenVertical({line});
    QCOMPARE(after.size(), before.size());
    for (int i = 0; i < after.size(); ++i) {
        QCOMPARE(after.at(i).start, QStringLiteral("0:00:14.00"));
        QCOMPARE(after.at(i).text, before.at(i).text);
    }
}

void TestAssVerticalLayout::bilingualLayoutIsNotTheSingleOne()
{
    SubCtx::SubtitleDialog line = verticalLine(QStringLiteral("縦書き"));
    line.ext.translation = QStringLiteral("二列");
    // This first write fills the cache with the single layout; the bilingual one after it must not
    // be served from that entry.
    QCOMPARE(shownCharacters(writtenVertical({line})), QStringLiteral("縦書き"));
    const QList<LayoutEvent> both = writtenVertical({line}, true);
    QCOMPARE(shownCharacters(both), QStringLiteral("二列縦書き")); // the translation first
    // The translation comes first and so takes the right column, with the original to its left.
    QCOMPARE(columnsOf(both).size(), 2);
}

void TestAssVerticalLayout::lineOfSpacesIsWrittenPlain()
{
    // Has to be set up before the write; the test also fails if the warning does not come.
    QTest::ignoreMessage(QtWarningMsg, QRegularExpression(QStringLiteral("could not be laid out")));
    const QList<LayoutEvent> list = writtenVertical({verticalLine(QStringLiteral("   "))});
    QCOMPARE(list.size(), 1);
    // The fallback is one event in the line's own style instead of a vertical one.
    QCOMPARE(list.first().style, QStringLiteral("Default"));
    QVERIFY(list.first().line.endsWith(QStringLiteral(",,")));
    // A layout that failed leaves no entry behind.
    QMutexLocker lock(&AssRelocationOutput::layoutCacheMutex());
    QVERIFY(AssRelocationOutput::layoutCache().isEmpty());
}

void TestAssVerticalLayout::badInputKeepsTheLine_data()
{
    QTest::addColumn<QList<Run>>("runs");
    QTest::addColumn<QString>("ruby");
    QTest::addColumn<int>("playRes");
    // Nine characters and a space, 1000 times over; the spaces give libass places to break.
    const Run words{QString(QStringLiteral("字字字字字字字字字 ")).repeated(1000), 0, false};
    QTest::newRow("10,000 characters") << QList<Run>{words} << QString() << 720;
    // The script's height is zero here, with ruby on the line as well.
    QTest::newRow("PlayRes 0") << QList<Run>{{QStringLiteral("縦書き"), 1, false}} << QStringLiteral("たて") << 0;
    QTest::newRow("empty ruby") << QList<Run>{{QStringLiteral("縦書き"), 1, false}} << QString() << 720;
    // The ruby's base consists of spaces, so it has no visible glyph to be centred on.
    QTest::newRow("ruby on spaces") << QList<Run>{{QStringLiteral("  "), 1, false}, {QStringLiteral("縦"), 0, false}}
                                    << QStringLiteral("x") << 720;
    QTest::newRow("ruby on a run") << QList<Run>{{QStringLiteral("縦"), 0, false}, {QStringLiteral("12"), 1, true}}
                                   << QStringLiteral("じゅうに") << 720;
    QTest::newRow("run of spaces") << QList<Run>{{QStringLiteral("縦"), 0, false}, {QStringLiteral("  "), 0, true}}
                                   << QString() << 720;
    // Line feeds inside a horizontal run, at its start and doubled at its end.
    QTest::newRow("line feeds only in runs") << QList<Run>{{QStringLiteral("\n1\n\n"), 0, true}, {QStringLiteral("縦"), 0, false}}
                                             << QString() << 720;
    QTest::newRow("empty columns") << QList<Run>{{QStringLiteral("\n\n縦\n\n"), 0, false}} << QString() << 720;
}

// Laid out or written plain, the line's last character is written.
void TestAssVerticalLayout::badInputKeepsTheLine()
{
    QFETCH(QList<Run>, runs);
    QFETCH(QString, ruby);
    QFETCH(int, playRes);
    SubCtx::SubtitleDialog line = verticalLine(runs);
    // Only the first and last runs are looked at, so a row that wants ruby must put the id on one
    // of those. The ruby text may then still be empty, as in "empty ruby".
    if (runs.first().rubyId != 0 || runs.last().rubyId != 0) {
        line.hasRuby = true;
        line.ext.ruby.setItems({{1, {1, ruby, {}}}});
    }
    SubCtx::SubtitleData data = layoutTestDocument();
    data.scriptInfo.insert(QStringLiteral("PlayResY"), playRes);
    const QList<LayoutEvent> list = layoutEvents(writtenScript(data, {line}));
    QVERIFY(!list.isEmpty());
    // Spaces and line breaks (written as \N in the line's text) are taken out so that the last
    // character is one that can be seen.
    const QString text =
        QString(line.ext.original).remove(QLatin1Char(' ')).remove(QStringLiteral("\\N"));
    const QString last = AssVerticalLayout::toFullwidth(text.right(1));
    // Both forms count: upright text turns "2" into its fullwidth form, while a horizontal run or
    // a plainly written line keeps it. Searching within the event suits a plain line, which holds
    // the whole text.
    QVERIFY(std::any_of(list.cbegin(), list.cend(), [&](const LayoutEvent& event) {
        return shownText(event).contains(last) || shownText(event).contains(text.right(1));
    }));
}

QTEST_MAIN(TestAssVerticalLayout)
#include "tst_assverticallayout.moc"
