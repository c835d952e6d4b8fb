/*
 * Checks the commands that merge rows into one, merge rows with identical times, and split a row
 * into pieces. The tests load a Table, push a command and look at the surviving line's text,
 * times, key, tags and dubbing records, and at the rows around it. Undo and redo are run through
 * checkRoundTrip or by hand. Some results depend on the shared GlobalSettings, which a test sets
 * before it makes the command.
 */
#include "table/mergeforidenticalcommand.h"
#include "table/mergesubtitlecommand.h"
#include "table/splitsubtitlecommand.h"
#include "tests/support/tablecommandfixture.h"

using namespace TableTesting;

namespace {

// Language numbers for setLanguages. The tests expect texts in the first to be trimmed and joined
// with a space, and texts in the second to be joined as they stand.
constexpr int kEnglish = 0;
constexpr int kChinese = 16;

// Writes to the one settings object of the program, so the choice outlasts the call. Set it before
// the merge command is made.
void setLanguages(int original, int translation)
{
    GlobalSettings::instance()->translationProperty =
        TranslationProperty{original, translation, true, false};
}

// Leaves the original text empty, so that the merged translation is the only text to compare. The
// style is stored by name and may be one that the document does not define.
SubtitleDialog styled(int start, int end, const QString& translation, const QString& style)
{
    SubtitleDialog result = line(start, end, QString(), translation);
    result.assFields.insert("Style", style);
    return result;
}

} // namespace

// The tests that need parts use two of two lines, where rows 0 and 1 have the part id "11" and
// rows 2 and 3 have "12".
class TestMergeSplitCommands : public QObject
{
    Q_OBJECT

private slots:
    // The lines to join are "Hello," and "  world". With word spacing the two leading blanks
    // shrink to a single space; without it they are kept, which gives two.
    void mergeJoinsByLanguage_data()
    {
        QTest::addColumn<int>("language");
        QTest::addColumn<QString>("translation");
        QTest::addColumn<QString>("original");
        QTest::newRow("word spacing") << kEnglish << "Hello, world" << "one two";
        QTest::newRow("no word spacing") << kChinese << "Hello,  world" << "one  two";
    }

    // The rows are given as 5, 3 but the texts are joined in table order, so the line on row 3
    // comes first and keeps its place and its key.
    void mergeJoinsByLanguage()
    {
        QFETCH(int, language);
        QFETCH(QString, translation);
        QFETCH(QString, original);
        Table table;
        QList<SubtitleDialog> lines = numberedLines(8);
        lines[3] = line(3000, 3900, "one", "Hello,");
        // This later row starts before row 3, at 2500 against 3000. The merged line must take the
        // earliest start and the latest end, 2500 and 5900, and not the start of its first row.
        lines[5] = line(2500, 5900, "  two", "  world");
        table.load(lines);
        setLanguages(language, language);

        table.checkRoundTrip(new MergeSubtitleCommand(&table.view, {5, 3}, 1, &table.callBack));
        const SubtitleDialog merged = table.model.dialogAt(3);
        QCOMPARE(merged.ext.translation, translation);
        QCOMPARE(merged.ext.original, original);
        QCOMPARE(merged.start, 2500);
        QCOMPARE(merged.end, 5900);
        QCOMPARE(merged.key, lines[3].key);
        QCOMPARE(table.model.dialogAt(4).ext.original, QString("line 4"));
        QCOMPARE(table.model.dialogAt(5).ext.original, QString("line 6"));
        QCOMPARE(table.model.rowCount(), 7);
        QCOMPARE(table.callBack.calls.last(), QString("range 0 -1 0"));
    }

    // The mode 2 puts the texts on lines of their own, where 1 joins them into running text. The
    // second line has no translation, and the result is "a\nc" without a blank line between, while
    // the originals give three lines.
    void mergeAsTextLinesSkipsEmptyTexts()
    {
        Table table;
        table.load({line(0, 1, "x", "a"), line(1, 2, "y"), line(2, 3, "z", "c")});
        table.checkRoundTrip(new MergeSubtitleCommand(&table.view, {0, 1, 2}, 2, nullptr));
        QCOMPARE(table.model.dialogAt(0).ext.translation, QString("a\nc"));
        QCOMPARE(table.model.dialogAt(0).ext.original, QString("x\ny\nz"));
    }

    // The merged line loses the spelling marks and the vertAttr entries of the first line but
    // keeps its tags. The postils of both lines are collected in row order, so no note is lost.
    void mergedLineKeepsOnlyTextsAndAllPostils()
    {
        Table table;
        SubtitleDialog first = line(0, 1000, "a");
        first.ext.originalSpelling << SubCtx::SpellWord{0, 1, 1, "a"};
        first.ext.vertAttr.insert("v", 1);
        first.postils << SubCtx::SubtitlePostil{"first", "u", "1", QDateTime()};
        first.tags = {{"", "tag"}};
        SubtitleDialog second = line(1000, 2000, "b");
        second.postils << SubCtx::SubtitlePostil{"second", "u", "1", QDateTime()};
        table.load({first, second});
        table.stack.push(new MergeSubtitleCommand(&table.view, {0, 1}, 1, nullptr));
        const SubtitleDialog merged = table.model.dialogAt(0);
        QVERIFY(merged.ext.originalSpelling.isEmpty());
        QVERIFY(merged.ext.vertAttr.isEmpty());
        QCOMPARE(merged.postils.size(), 2);
        QCOMPARE(merged.postils.at(1).content, QString("second"));
        QCOMPARE(merged.tags, first.tags);
    }

    void mergeUndoSelectsTheRowCurrentBefore()
    {
        Table table;
        table.load(numberedLines(6));
        // Row 4 is current and not among the merged rows. The merge moves the selection to row 1,
        // and undo must return to row 4, not to the rows it restores.
        table.view.setCurrentIndex(table.model.index(4, 0));
        table.stack.push(new MergeSubtitleCommand(&table.view, {1, 2}, 1, nullptr));
        QCOMPARE(table.selectedRows(), QList<int>{1});
        table.stack.undo();
        QCOMPARE(table.selectedRows(), QList<int>{4});
    }

    // The first flag tells which side is dubbed, the second whether the line is split or merged.
    void mergeAndSplitResetDubbingOfTheDubbedSide_data()
    {
        QTest::addColumn<bool>("translationSide");
        QTest::addColumn<bool>("split");
        QTest::newRow("merge, translation") << true << false;
        QTest::newRow("merge, original") << false << false;
        QTest::newRow("split, translation") << true << true;
    }

    // A changed text makes the dubbing of its side out of date, so merge and split reset the dub
    // and clone records of the dubbed side. The other side's dub record must stay.
    void mergeAndSplitResetDubbingOfTheDubbedSide()
    {
        QFETCH(bool, translationSide);
        QFETCH(bool, split);
        Table table;
        GlobalSettings::instance()->dubTargetIsTranslation = translationSide;
        SubtitleDialog dubbed = line(0, 1000, "a");
        // The four records get the same values, none of which a reset would leave, so a reset
        // record and an untouched one can be told apart.
        for (SubCtx::DubData* record :
             {&dubbed.dubTrans, &dubbed.dubOrigin, &dubbed.cloneTrans, &dubbed.cloneOrigin}) {
            record->status = 3;
            record->duration = 900;
            record->videoScale = 1.2;
            record->text = "dub.wav";
        }
        // The clone records start from -1, so that the 0 expected later shows a reset.
        dubbed.cloneTrans.status = dubbed.cloneOrigin.status = -1;
        table.load({dubbed, line(1000, 2000, "b")});
        // A single piece equal to the line is enough for the split: the reset does not depend on
        // the text really changing.
        if (split)
            table.stack.push(new SplitSubtitleCommand(&table.view, 0, {dubbed}, nullptr));
        else
            table.stack.push(new MergeSubtitleCommand(&table.view, {0, 1}, 1, nullptr));
        const SubtitleDialog result = table.model.dialogAt(0);
        const SubCtx::DubData& dub = translationSide ? result.dubTrans : result.dubOrigin;
        const SubCtx::DubData& clone = translationSide ? result.cloneTrans : result.cloneOrigin;
        const SubCtx::DubData& other = translationSide ? result.dubOrigin : result.dubTrans;
        QCOMPARE(dub.status, 1);
        QCOMPARE(clone.status, 0);
        QCOMPARE(dub.duration, 0);
        QCOMPARE(dub.videoScale, 1.0);
        QVERIFY(dub.text.isEmpty());
        // Comparing with dubOrigin is right for both sides, because dubTrans was filled with the
        // same values.
        QCOMPARE(describeDub(other), describeDub(dubbed.dubOrigin));
    }

    // Rows 1 and 2 lie on either side of the part boundary. The merged line stays in the part of
    // its first row, and the former row 3 moves up to row 2 with its own id.
    void mergeInPartsModeKeepsPartIds()
    {
        Table table;
        table.loadParts({2, 2});
        table.checkRoundTrip(new MergeSubtitleCommand(&table.view, {1, 2}, 1, &table.callBack));
        QCOMPARE(table.model.partIdOfRow(1), QString("11"));
        QCOMPARE(table.model.partIdOfRow(2), QString("12"));
    }

    // Rows 0, 2 and 4 run from 1000 to 2000 and are merged. Row 3 ends at 2001 and stays, as one
    // millisecond is enough to differ. Row 1 is not among the rows given.
    void mergeIdenticalJoinsEqualTimesWithStyles()
    {
        Table table;
        SubtitleData document;
        document.styles = {{{"Name", "Top"}}};
        document.primaryPart.dialogs = {styled(1000, 2000, "a", "Default"),
                                        styled(5000, 6000, "other", "Top"),
                                        styled(1000, 2000, "b", "Top"),
                                        styled(1000, 2001, "c", "Top"),
                                        styled(1000, 2000, "d", "Missing")};
        table.model.load(document);
        auto* command = new MergeForIdenticalCommand(&table.view, {0, 2, 3, 4}, &table.callBack);
        table.checkRoundTrip(command);
        // The count includes the line that is kept: three lines take part, two rows disappear, and
        // the callback hears -2.
        QCOMPARE(command->mergedCount(), 3);
        QCOMPARE(table.model.rowCount(), 3);
        // A text whose style differs from the kept line's gets an ASS \r tag that switches to that
        // style, as b does with "Top". The style "Missing" is not defined in the document, so d is
        // added without a tag.
        QCOMPARE(table.model.dialogAt(0).ext.translation, QString("a\n{\\rTop}b\nd"));
        QCOMPARE(table.model.dialogAt(0).assFields.value("Style").toString(), QString("Default"));
        QCOMPARE(table.model.dialogAt(2).ext.translation, QString("c"));
        QCOMPARE(table.callBack.calls.last(), QString("range 0 -2 0"));
    }

    // Here the order given counts, unlike in the plain merge. Row 2 comes first, so its line
    // survives and its text leads, "z\nx", and the removal of row 0 moves "y" to the top.
    void mergeIdenticalKeepsTheFirstRowGiven()
    {
        Table table;
        table.load({line(0, 1, "x"), line(0, 1, "y"), line(0, 1, "z")});
        table.checkRoundTrip(new MergeForIdenticalCommand(&table.view, {2, 0}, nullptr));
        QCOMPARE(originals(table.model), (QStringList{"y", "z\nx"}));
    }

    // Row 2 gets a copy of row 0 and so the same times, which makes two lines from different parts
    // identical. The copy is written straight to the model before the command, so undo has to
    // return to this state.
    void mergeIdenticalInPartsModeKeepsPartIds()
    {
        Table table;
        table.loadParts({2, 2});
        SubtitleDialog same = table.model.dialogAt(0);
        same.ext.original = "same";
        table.model.updateDialog(2, same);
        table.checkRoundTrip(new MergeForIdenticalCommand(&table.view, {0, 2}, nullptr));
    }

    // The pieces take rows 1 to 3 in the order given, and the lines below move down by two, which
    // is the 2 reported to the callback.
    void splitPutsPiecesInOrderWithFreshKeys()
    {
        Table table;
        table.load(numberedLines(4));
        const SubtitleDialog original = table.model.dialogAt(1);
        const QList<SubtitleDialog> pieces{line(1000, 1200, "a"), line(1201, 1500, "b"),
                                           line(1501, 1900, "c")};
        table.checkRoundTrip(new SplitSubtitleCommand(&table.view, 1, pieces, &table.callBack),
                             false);
        QCOMPARE(originals(table.model), (QStringList{"line 0", "a", "b", "c", "line 2", "line 3"}));
        QCOMPARE(table.callBack.calls.last(), QString("range 0 2 0"));
        QStringList keys;
        for (int row : {1, 2, 3})
            keys << table.model.dialogAt(row).key;
        // Undo must bring the old line back whole, as it was copied before the split. Redo makes
        // new keys again, so the keys collected from the first run no longer hold.
        table.stack.undo();
        QCOMPARE(describe(table.model.dialogAt(1), true), describe(original, true));
        table.stack.redo();
        QVERIFY(table.model.dialogAt(1).key != keys.first());
        QVERIFY(table.model.dialogAt(1).key != pieces.first().key);
    }

    // Row 2 is the first line of the second part. Both pieces must stay in "12" and not take the
    // part of the row above.
    void splitInPartsModeKeepsThePartOfTheLine()
    {
        Table table;
        table.loadParts({2, 2});
        table.checkRoundTrip(
            new SplitSubtitleCommand(&table.view, 2, {line(1, 2, "a"), line(2, 3, "b")}, nullptr),
            false);
        QCOMPARE(table.model.partIdOfRow(2), QString("12"));
        QCOMPARE(table.model.partIdOfRow(3), QString("12"));
    }
};

// The slots run in the order in which the class declares them, in one process and with the same
// GlobalSettings object.
QTEST_MAIN(TestMergeSplitCommands)
#include "tst_mergesplitcommands.moc"
