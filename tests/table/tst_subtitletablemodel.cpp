/*
 * Exercises a subtitle table model through Qt Test by loading hand-made lines and reading back
 * cell texts, raw values, colours and signals. Small tables are checked against literal strings.
 * Cases about edits, moves and rows put back mostly bring one model to a state by changes and
 * compare it with a second model that loads the same lines afresh, so a full load is the
 * reference. The cases on long series install pacing callbacks and look at the model from inside
 * its pauses, some of them clearing or reloading it there. Global settings shared by the whole
 * process affect the texts, so they are reset ahead of each case.
 */
#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QtTest>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;
using Column = SubtitleTableModel::SubtitleTableColumn;

namespace {

// Times are in milliseconds: 61000 shows as 00:01:01,000. The translation comes before the
// original, which matters because both are plain strings and a swap would still compile. Fields
// not set here keep their defaults, and several cases rely on that, such as a dub speed shown as
// 1.00.
SubtitleDialog line(int start, int end, const QString& translation, const QString& original)
{
    SubtitleDialog result;
    result.start = start;
    result.end = end;
    result.ext.translation = translation;
    result.ext.original = original;
    return result;
}

// Format 1 makes an ASS document and needs the matching subType, so the two are set together here;
// format 0 is SRT. Characters stay empty unless a case adds them to the result.
SubtitleData documentOf(const QList<SubtitleDialog>& lines, int format = 0)
{
    SubtitleData result;
    result.format = format;
    result.subType = format == 1 ? 1 : 0;
    result.primaryPart.dialogs = lines;
    return result;
}

// The cell must exist, since the item is dereferenced straight away; a case should settle the row
// count before it reads texts.
QString text(const SubtitleTableModel& model, int row, int column)
{
    return model.item(row, column)->text();
}

// Callers tell an unpainted cell by an alpha of 0. A cell with no brush stored would not pass for
// that, because a default QBrush reports opaque black.
QColor background(const SubtitleTableModel& model, int row, int column)
{
    return model.item(row, column)->background().color();
}

// A long change runs whole, or a clear inside its first pause ends it.
void addClearInAPauseRows()
{
    // Used by the long insert and the long update. The column name and type must match the QFETCH
    // in both.
    QTest::addColumn<bool>("clearInAPause");
    QTest::newRow("whole") << false;
    QTest::newRow("cleared in a pause") << true;
}

} // namespace

// Qt Test runs the private slots that take no arguments and return void, and feeds each one the
// rows of the slot with the same name plus _data. A new case therefore has to stay in this
// section.
class TestSubtitleTableModel : public QObject {
    Q_OBJECT

private slots:
    // Runs before each test function and again before each data row, so no case inherits settings
    // from another. With the translation as dub target, the dub text is "Hello" and its reference
    // text "World" for the usual pair, and the dub status is read from dubTrans rather than
    // dubOrigin.
    void init()
    {
        GlobalSettings* settings = GlobalSettings::instance();
        settings->translationProperty = TranslationProperty{0, 1, true, false};
        settings->dubTargetIsTranslation = true;
    }

    // The model's column count and the enum have to grow together. An obsolete column still takes
    // up one of the forty places, but its header is empty.
    void hasFortyNamedColumns()
    {
        SubtitleTableModel model;
        QCOMPARE(model.columnCount(), 40);
        QCOMPARE(model.headerData(Column::FromColumn, Qt::Horizontal).toString(), QString("from"));
        QCOMPARE(model.headerData(Column::ObsoleteColumn01, Qt::Horizontal).toString(), QString());
        QCOMPARE(model.headerData(Column::DubCloneStabilityColumn, Qt::Horizontal).toString(),
                 QString("stability"));
        // keyCount counts names, not distinct values, so a second name for an existing column
        // would also break this check.
        const QMetaEnum columns = QMetaEnum::fromType<Column>();
        QCOMPARE(columns.keyCount(), 40);
    }

    void cellTexts_data()
    {
        QTest::addColumn<SubtitleDialog>("dialog");
        QTest::addColumn<int>("format");
        // Columns travel as int, and the rows cast them with int(), because Qt Test asserts that
        // the type of each streamed value is exactly the declared one.
        QTest::addColumn<int>("column");
        QTest::addColumn<QString>("expected");
        const SubtitleDialog both = line(61000, 62234, "Hello", "World");
        QTest::newRow("both texts") << both << 0 << int(Column::DialogColumn) << "Hello\nWorld";
        QTest::newRow("both lengths") << both << 0 << int(Column::CharCountColumn) << "5\n5";
        // Lines of both texts are added up: one and one give 2. An empty text adds nothing, as the
        // thirty-line row below shows with its empty original.
        QTest::newRow("line count") << both << 0 << int(Column::LineCountColumn) << "2";
        QTest::newRow("start") << both << 0 << int(Column::FromColumn) << "00:01:01,000";
        QTest::newRow("duration grouped") << both << 0 << int(Column::DurationColumn) << "1,234";
        // Characters per second, one figure for each text: 5 characters in 1.234 s are about 4.05,
        // shown as 4.
        QTest::newRow("speeds") << both << 0 << int(Column::WordSpeedColumn) << "4\n4";
        QTest::newRow("dub text") << both << 0 << int(Column::DubTextColumn) << "Hello";
        QTest::newRow("dub ref text") << both << 0 << int(Column::DubRefTextColumn) << "World";
        // The override block {\b1} becomes a single mark in the text cell and is left out of the
        // count, so 4 remains for "Bold". The empty original adds neither a line break nor a zero.
        const SubtitleDialog bold = line(0, 1000, "{\\b1}Bold", "");
        QTest::newRow("ASS block shown as a mark")
            << bold << 1 << int(Column::DialogColumn) << QString::fromUtf8("❉Bold");
        QTest::newRow("ASS block not counted") << bold << 1 << int(Column::CharCountColumn) << "4";
        // 60 characters in half a second make 120 per second, above the limit of 100, so that
        // figure is blank. The line break stays, which keeps the original's 5 / 0.5 = 10 in second
        // place.
        const SubtitleDialog fast = line(0, 500, QString(60, QLatin1Char('x')), "abcde");
        QTest::newRow("speed over 100 hidden") << fast << 0 << int(Column::WordSpeedColumn)
                                               << "\n10";
        // A duration of zero would mean dividing by zero; the cell is then wholly empty, without
        // even the line break between the two figures.
        QTest::newRow("no speed without duration")
            << line(500, 500, "a", "b") << 0 << int(Column::WordSpeedColumn) << "";
        // An end before the start is shown as it is, not clamped to zero. The rows after this one
        // check that grouping by thousands works behind a minus sign and with more than one
        // separator.
        QTest::newRow("negative duration shown")
            << line(900, 400, "a", "b") << 0 << int(Column::DurationColumn) << "-500";
        QTest::newRow("negative duration grouped")
            << line(5000, 0, "a", "b") << 0 << int(Column::DurationColumn) << "-5,000";
        QTest::newRow("long duration grouped")
            << line(0, 12345678, "a", "b") << 0 << int(Column::DurationColumn) << "12,345,678";
        // The layer is stored in the ASS fields but shown for ASS documents alone. There, a line
        // without the field shows 0 instead of a blank.
        SubtitleDialog layered = both;
        layered.assFields.insert("Layer", 3);
        QTest::newRow("no layer in SRT") << layered << 0 << int(Column::LayerColumn) << "";
        QTest::newRow("layer in ASS") << layered << 1 << int(Column::LayerColumn) << "3";
        QTest::newRow("empty layer in ASS") << both << 1 << int(Column::LayerColumn) << "0";
        // The two dub states differ on purpose: "dub finished" can come only from the
        // translation's status 3, so reading the original's 2 would fail.
        SubtitleDialog finished = both;
        finished.dubTrans.status = 3;
        finished.dubOrigin.status = 2;
        QTest::newRow("dub finished") << finished << 0 << int(Column::DubStatusColumn)
                                      << "dub finished";
        // 5 lies outside the known states and has to give an empty text, not a lookup past the end
        // of the names.
        SubtitleDialog unknown = both;
        unknown.cloneTrans.status = 5;
        QTest::newRow("status out of range")
            << unknown << 0 << int(Column::DubCloneStatusColumn) << "";
        SubtitleDialog scaled = both;
        scaled.dubTrans.videoScale = 1.23456;
        scaled.cloneTrans.similarity = 0.5;
        QTest::newRow("scale, 3 decimals")
            << scaled << 0 << int(Column::DubVideoScaleColumn) << "1.235";
        QTest::newRow("similarity, 2 decimals")
            << scaled << 0 << int(Column::DubCloneSimilarityColumn) << "0.50";
        SubtitleDialog commented = both;
        commented.postils << SubCtx::SubtitlePostil{"check this", "u", "1", {}};
        QTest::newRow("first postil") << commented << 0 << int(Column::PostilColumn)
                                      << "check this";
        // Thirty pieces, each ending in a line break. Chopping the last break leaves 29 of them
        // and so exactly 30 lines, with no empty line at the end to blur the count.
        QString thirty;
        for (int i = 0; i < 30; ++i)
            thirty += QStringLiteral("l%1\n").arg(i);
        thirty.chop(1);
        QTest::newRow("thirty lines") << line(0, 1000, thirty, "")
                                      << 0 << int(Column::LineCountColumn) << "30";
        QTest::newRow("empty texts") << line(0, 1000, "", "") << 0
                                     << int(Column::CharCountColumn) << "";
    }

    void cellTexts()
    {
        QFETCH(SubtitleDialog, dialog);
        QFETCH(int, format);
        QFETCH(int, column);
        QFETCH(QString, expected);
        SubtitleTableModel model;
        model.load(documentOf({dialog}, format));
        QCOMPARE(text(model, 0, column), expected);
    }

    // Sorting and other code can read typed values behind the formatted texts: the duration holds
    // 2500 - 1000 = 1500 as a number, not "1,500".
    void rawValuesBehindTheTexts()
    {
        SubtitleTableModel model;
        SubtitleDialog dialog = line(1000, 2500, "Hello", "World!");
        dialog.dubTrans.status = 2;
        model.load(documentOf({dialog}));
        const auto raw = [&model](int column) {
            return model.item(0, column)->data(SubtitleModelBase::kRawValueRole);
        };
        QCOMPARE(raw(Column::FromColumn).toInt(), 1000);
        QCOMPARE(raw(Column::ToColumn).toInt(), 2500);
        QCOMPARE(raw(Column::DurationColumn).toInt(), 1500);
        QCOMPARE(raw(Column::DubStatusColumn).toInt(), 2);
        // This cell shows two numbers, so each length has a role of its own and the raw value is
        // unset after a load. prepareCharCountSort fills it on demand: with 2 it takes the
        // original's length, 6 for "World!". The first call returns false because it had to write
        // the values, and the same call again returns true.
        const QStandardItem* count = model.item(0, Column::CharCountColumn);
        QCOMPARE(count->data(SubtitleTableModel::kTranslationLengthRole).toInt(), 5);
        QCOMPARE(count->data(SubtitleTableModel::kOriginalLengthRole).toInt(), 6);
        QVERIFY(!raw(Column::CharCountColumn).isValid());
        QVERIFY(!model.prepareCharCountSort(2));
        QCOMPARE(raw(Column::CharCountColumn).toInt(), 6);
        QVERIFY(model.prepareCharCountSort(2));
    }

    void dubStatusColours_data()
    {
        QTest::addColumn<int>("status");
        QTest::addColumn<QColor>("colour");
        // A status out of range expects an invalid QColor. That is not the same as black, which a
        // default QBrush would report.
        QTest::newRow("finished") << 3 << QColor("#00C77F");
        QTest::newRow("dubbing") << 2 << QColor("#1890FF");
        QTest::newRow("not configured") << 0 << QColor("#9F9F9F");
        QTest::newRow("out of range") << 5 << QColor();
    }

    void dubStatusColours()
    {
        QFETCH(int, status);
        QFETCH(QColor, colour);
        SubtitleDialog dialog = line(0, 1, "a", "b");
        dialog.dubTrans.status = status;
        SubtitleTableModel model;
        model.load(documentOf({dialog}));
        QCOMPARE(model.item(0, Column::DubStatusColumn)->foreground().color(), colour);
    }

    // The actor is looked up by the line's character name among the document's characters. Bob has
    // no entry, so his actor cell is blank, while the character cell still shows the name held by
    // the line itself.
    void voiceActorOfKnownCharacters()
    {
        SubtitleDialog known = line(0, 1, "a", "b");
        known.character = QStringLiteral("Ann");
        SubtitleDialog stranger = known;
        stranger.character = QStringLiteral("Bob");
        SubtitleData data = documentOf({known, stranger});
        SubCtx::VoiceCharacter ann;
        ann.name = QStringLiteral("Ann");
        ann.actor.voiceActor = QStringLiteral("Voice A");
        data.characters.insert(ann.name, ann);
        SubtitleTableModel model;
        model.load(data);
        QCOMPARE(text(model, 0, Column::VoiceActorColumn), QString("Voice A"));
        QCOMPARE(text(model, 1, Column::VoiceActorColumn), QString());
        QCOMPARE(text(model, 1, Column::DubCharacterColumn), QString("Bob"));
    }

    void nextSpacingAndOverlap()
    {
        SubtitleTableModel model;
        // Spacing is the next line's start minus this line's end: 1000 - 2200 = -1200 and 3500 -
        // 3000 = 500. The last row has no successor and shows 0.
        model.load(documentOf({line(0, 2200, "a", ""), line(1000, 3000, "b", ""),
                               line(3500, 4000, "c", "")}));
        QCOMPARE(text(model, 0, Column::NextSpacingColumn), QString("-1,200"));
        QCOMPARE(text(model, 1, Column::NextSpacingColumn), QString("500"));
        QCOMPARE(text(model, 2, Column::NextSpacingColumn), QString("0"));

        // Switching the highlight on repaints rows already loaded. An overlap colours the two
        // cells that collide, the earlier line's end and the later line's start; row 1's own end
        // stays plain because row 2 starts 500 ms after it.
        model.setOverlapHighlight(true);
        const QColor overlap("#614008");
        QCOMPARE(background(model, 0, Column::ToColumn), overlap);
        QCOMPARE(background(model, 1, Column::FromColumn), overlap);
        QCOMPARE(background(model, 1, Column::ToColumn).alpha(), 0);

        model.setOverlapHighlight(false);
        for (int row = 0; row < 3; ++row)
            for (int column : {Column::FromColumn, Column::ToColumn})
                QCOMPARE(background(model, row, column).alpha(), 0);
    }

    void spacingFollowsEditsAndRemovals()
    {
        SubtitleTableModel model;
        // A row's spacing depends on its successor, so each step below changes one row and reads
        // the row above it. The gap of row 0 starts at 500, becomes 1200 - 1000 = 200 after the
        // edit, then 2600 - 1000 = 1600 once row 1 is gone. The inserted line splits that into 100
        // before it and 2600 - 1300 = 1300 after it.
        model.load(documentOf({line(0, 1000, "a", ""), line(1500, 2000, "b", ""),
                               line(2600, 3000, "c", "")}));
        model.updateDialog(1, line(1200, 2000, "b", ""));
        QCOMPARE(text(model, 0, Column::NextSpacingColumn), QString("200"));
        model.removeRows(1, 1);
        QCOMPARE(text(model, 0, Column::NextSpacingColumn), QString("1,600"));
        model.insertDialog(1, line(1100, 1300, "new", ""), false, "-1");
        QCOMPARE(text(model, 0, Column::NextSpacingColumn), QString("100"));
        QCOMPARE(text(model, 1, Column::NextSpacingColumn), QString("1,300"));
    }

    // Rows loaded together may hold their repeated values once; each row still changes alone.
    void repeatedValuesChangeRowByRow()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(0, 1000, "a", ""), line(1000, 2000, "b", ""),
                               line(2000, 3000, "c", "")}));
        // The spy is made after the load, so it hears the two edits alone. Row 0 must stay silent:
        // its successor changed in speed but not in start, which leaves its spacing as it was.
        QSignalSpy changed(&model, &QAbstractItemModel::dataChanged);
        SubtitleDialog faster = model.dialogAt(1);
        faster.dubTrans.speed = 2;
        model.updateDialog(1, faster);
        // Written straight to the item, past the model's own update. If the rows shared one stored
        // value without separating on a write, "loud" would turn up in row 1 too, or the cell
        // would lose its centred alignment.
        model.item(2, Column::DubVolumeColumn)->setText("loud");

        QCOMPARE(text(model, 0, Column::DubSpeedColumn), QString("1.00"));
        QCOMPARE(text(model, 1, Column::DubSpeedColumn), QString("2.00"));
        QCOMPARE(model.item(1, Column::DubSpeedColumn)->data(SubtitleModelBase::kRawValueRole),
                 QVariant(2.0));
        QCOMPARE(text(model, 2, Column::DubSpeedColumn), QString("1.00"));
        QCOMPARE(text(model, 1, Column::DubVolumeColumn), QString("1.00"));
        QCOMPARE(text(model, 2, Column::DubVolumeColumn), QString("loud"));
        QCOMPARE(model.item(2, Column::DubVolumeColumn)->textAlignment(), Qt::AlignCenter);
        QCOMPARE(model.item(1, Column::DubStatusColumn)->foreground().color(), QColor("#9F9F9F"));
        QSet<int> rows;
        for (const QList<QVariant>& change : changed)
            rows << change.at(0).toModelIndex().row();
        QCOMPARE(rows, (QSet<int>{1, 2}));
    }

    void movedLinesShowWhatALoadShows_data()
    {
        QTest::addColumn<int>("format");
        QTest::addColumn<bool>("overlap");
        QTest::newRow("plain") << 0 << false;
        QTest::newRow("karaoke script, overlaps shown") << 1 << true;
    }

    // Lines whose times alone change refresh only the cells that depend on time.
    void movedLinesShowWhatALoadShows()
    {
        QFETCH(int, format);
        QFETCH(bool, overlap);
        QList<SubtitleDialog> lines{line(0, 1000, "你好", "{\\k20}Hello there"),
                                    line(900, 2500, "", "one\ntwo"),
                                    line(3000, 3000, "t", "")};
        lines[1].dubTrans.status = 3;
        QList<SubtitleDialog> moved = lines;
        for (SubtitleDialog& l : moved) {
            l.start = l.start * 2 + 100;
            l.end = l.end * 3;
        }
        SubtitleTableModel model;
        model.setOverlapHighlight(overlap);
        model.load(documentOf(lines, format));
        model.updateDialogs({0, 1, 2}, moved, false);
        SubtitleTableModel loaded;
        // The reference model needs the same highlight setting, since background colours are among
        // the compared roles.
        loaded.setOverlapHighlight(overlap);
        loaded.load(documentOf(moved, format));
        for (int row = 0; row < lines.size(); ++row)
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                for (int role : {int(Qt::DisplayRole), SubtitleModelBase::kRawValueRole,
                                 int(Qt::BackgroundRole)})
                    QCOMPARE(model.item(row, column)->data(role),
                             loaded.item(row, column)->data(role));
    }

    void changedLinesShowWhatALoadShows_data()
    {
        QTest::addColumn<int>("change");
        QTest::addColumn<bool>("moved");
        // Each kind of change runs once with the times kept and once with them moved, so that a
        // shortcut for moved lines cannot hide the other change.
        for (const bool moved : {false, true}) {
            const char* suffix = moved ? ", moved" : "";
            QTest::addRow("style%s", suffix) << 0 << moved;
            QTest::addRow("character%s", suffix) << 1 << moved;
            QTest::addRow("dub status%s", suffix) << 2 << moved;
            QTest::addRow("postil%s", suffix) << 3 << moved;
        }
    }

    // A line changed in something its cells show besides its times is shown whole again.
    void changedLinesShowWhatALoadShows()
    {
        QFETCH(int, change);
        QFETCH(bool, moved);
        QList<SubtitleDialog> lines{line(0, 1000, "a", "b"), line(2000, 3000, "c", "d")};
        QList<SubtitleDialog> changed = lines;
        // A reference into the changed list: the edits below reach both the update of row 1 and
        // the document loaded for comparison.
        SubtitleDialog& target = changed[1];
        if (change == 0)
            target.assFields.insert(QStringLiteral("Style"), QStringLiteral("Sign"));
        else if (change == 1)
            target.character = QStringLiteral("Ann");
        else if (change == 2)
            target.dubTrans.status = 3;
        else
            target.postils << SubCtx::SubtitlePostil{QStringLiteral("check"), {}, {}, {}};
        if (moved) {
            target.start += 500;
            target.end += 500;
        }
        SubtitleTableModel model;
        model.load(documentOf(lines));
        model.updateDialogs({1}, QList<SubtitleDialog>{target}, false);
        SubtitleTableModel loaded;
        loaded.load(documentOf(changed));
        // The dub spacing of a dubbed line waits for the time index, after either.
        const QSet<int> resorted{Column::DubLineSpacingColumn, Column::DubCloneLineSpacingColumn};
        for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
            for (int role : {int(Qt::DisplayRole), SubtitleModelBase::kRawValueRole,
                             int(Qt::ForegroundRole)})
                if (!resorted.contains(column))
                    QCOMPARE(model.item(1, column)->data(role),
                             loaded.item(1, column)->data(role));
    }

    // A film is filled over several threads: every cell must hold what filling its row alone
    // gives, where the threads' rows meet as well, shared roles and start-cell colours included.
    void filmCellsMatchRowByRowFill()
    {
        constexpr int kRows = 5000;
        QList<SubtitleDialog> lines;
        for (int row = 0; row < kRows; ++row) {
            // Runs of repeated values that cross wherever the rows are cut into ranges, and
            // every seventh line overlapping the next.
            const int start = row * 1000;
            // Multiples of 7 last 1500 ms and so overlap the next start by 500. The others last
            // 800 to 802 ms, depending on the block of 97 rows: row 97 gets 801. Texts repeat in
            // threes, and the fields below repeat in runs of other lengths, so their changes fall
            // at different rows.
            SubtitleDialog dialog = line(start, start + (row % 7 == 0 ? 1500 : 800 + row / 97 % 3),
                                         QString("line %1").arg(row / 3), "same");
            dialog.dubTrans.status = row / 311 % 4;
            dialog.dubTrans.speed = 1 + row / 503 % 2;
            dialog.character = row / 89 % 2 ? QString("Ann") : QString();
            lines << dialog;
        }
        SubtitleTableModel model;
        model.setOverlapHighlight(true);
        model.load(documentOf(lines));
        QCOMPARE(model.rowCount(), kRows);
        const auto cells = [&model] {
            QList<QMap<int, QVariant>> all;
            for (int row = 0; row < model.rowCount(); ++row)
                for (int column = 0; column < model.columnCount(); ++column)
                    all << model.itemData(model.index(row, column));
            return all;
        };
        // The first snapshot has to be taken before updateRow runs, as the refill writes into the
        // same cells.
        const QList<QMap<int, QVariant>> loaded = cells();
        for (int row = 0; row < kRows; ++row)
            model.updateRow(row);
        const QList<QMap<int, QVariant>> refilled = cells();
        // Cells were gathered row by row, so division by the column count recovers the place: with
        // 40 columns, entry 85 is row 2, column 5.
        for (int i = 0; i < loaded.size(); ++i)
            if (loaded.at(i) != refilled.at(i))
                QFAIL(qPrintable(QString("row %1, column %2 differs")
                                     .arg(i / model.columnCount())
                                     .arg(i % model.columnCount())));
    }

    void linesPutBackShowWhatALoadShows_data()
    {
        QTest::addColumn<QList<int>>("rows");
        QTest::addColumn<int>("then"); // 0 nothing, 1 a row removed, 2 another number base
        // Lists are ascending and count rows in the full table. Together they cover an emptied
        // table, the top edge, the bottom edge and separate runs with kept rows between them.
        const QList<int> all{0, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11};
        QTest::newRow("every line") << all << 0;
        QTest::newRow("every line, then one removed") << all << 1;
        QTest::newRow("every line, then counted from 7") << all << 2;
        QTest::newRow("the first lines") << QList<int>{0, 1, 2} << 0;
        QTest::newRow("runs in the middle") << QList<int>{3, 4, 7, 8, 9} << 0;
        QTest::newRow("runs, then one removed") << QList<int>{1, 4, 5, 6} << 1;
        QTest::newRow("the last lines") << QList<int>{9, 10, 11} << 2;
    }

    // Undoing a removal puts lines back in runs: each cell, row numbers and the spacing at the
    // runs' edges included, must hold what a load of the same lines gives, and so must the
    // rows after a later change of rows.
    void linesPutBackShowWhatALoadShows()
    {
        QFETCH(QList<int>, rows);
        QFETCH(int, then);
        QList<SubtitleDialog> lines;
        for (int i = 0; i < 12; ++i) {
            SubtitleDialog dialog = line(i * 1000, i * 1000 + (i % 4 == 0 ? 1400 : 700),
                                         QString("line %1").arg(i / 2), "same");
            dialog.dubTrans.status = i / 3 % 4;
            lines << dialog;
        }
        SubtitleTableModel model;
        model.setRowNumberBase(3);
        model.setOverlapHighlight(true);
        model.load(documentOf(lines));
        // Lines and part ids must be read before the removal, while the row numbers still point at
        // them.
        const QList<SubtitleDialog> removed = model.linesOfRows(rows);
        QStringList partIds;
        for (int row : rows)
            partIds << model.partIdOfRow(row);
        model.removeRowList(rows);
        // Removal and numbering are separate steps. Rows above the first removed one keep their
        // number, so renumbering starts there.
        model.renumberRows(rows.first());
        // The rows are positions in the finished table, not in the shortened one. For 3, 4, 7, 8,
        // 9 the seven kept lines fill the places between, and the original order returns.
        model.insertDialogsAt(rows, removed, false, partIds);
        int base = 3;
        // The later change is applied to the model and to the reference alike, through the lines
        // or the base. It would expose bookkeeping that looks right after the insertion but is
        // wrong for the next change.
        if (then == 1) {
            model.removeRowList({2});
            model.renumberRows(2);
            lines.removeAt(2);
        } else if (then == 2) {
            base = 7;
            model.setRowNumberBase(base);
            model.renumberRows(0);
        }
        SubtitleTableModel loaded;
        loaded.setRowNumberBase(base);
        loaded.setOverlapHighlight(true);
        loaded.load(documentOf(lines));
        QCOMPARE(model.rowCount(), loaded.rowCount());
        // The dub index's stored number included: a sort by that column reads it.
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                for (int role : {int(Qt::DisplayRole), SubtitleModelBase::kRawValueRole,
                                 int(Qt::BackgroundRole), int(Qt::ForegroundRole)})
                    if (model.item(row, column)->data(role)
                        != loaded.item(row, column)->data(role))
                        QFAIL(qPrintable(QString("row %1, column %2, role %3 differs")
                                             .arg(row).arg(column).arg(role)));
    }

    void cellsAreNeverEditable()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(0, 1, "a", "b")}));
        for (int column = 0; column < model.columnCount(); ++column)
            QVERIFY(!(model.flags(model.index(0, column)) & Qt::ItemIsEditable));
        // An invalid index stands for the area outside the rows, which must accept drops even
        // though no cell can be edited.
        QVERIFY(model.flags(QModelIndex()) & Qt::ItemIsDropEnabled);
    }

    void textColumnsKeepTheirAlignment()
    {
        SubtitleTableModel model;
        model.load(documentOf({line(0, 1, "a", "b")}));
        QCOMPARE(model.item(0, Column::FromColumn)->textAlignment(), Qt::AlignCenter);
        // No alignment is stored for the text column at all, unlike the centred time column, so
        // whatever draws the cell may decide.
        QVERIFY(!model.item(0, Column::DialogColumn)->data(Qt::TextAlignmentRole).isValid());
    }

    // Lines of a series, every third overlapping the next: more than one chunk of a load.
    static QList<SubtitleDialog> seriesLines()
    {
        QList<SubtitleDialog> lines;
        for (int i = 0; i < 20000; ++i)
            lines << line(i * 1000, i * 1000 + (i % 3 == 0 ? 1200 : 800),
                          QStringLiteral("t%1").arg(i), QStringLiteral("o%1").arg(i));
        return lines;
    }

    void loadPausesBetweenWholeChunks()
    {
        const QList<SubtitleDialog> lines = seriesLines();
        SubtitleTableModel model;
        model.setOverlapHighlight(true);
        QList<QPair<int, int>> inserted;
        connect(&model, &QAbstractItemModel::rowsInserted, this,
                [&](const QModelIndex&, int first, int last) { inserted.append({first, last}); });
        QSignalSpy loaded(&model, &SubtitleModelBase::loaded);
        QList<int> rowsAtPauses;
        // The callbacks are, in order, one at the start, one at each pause and one at the end; the
        // fourth is left empty throughout. At a pause each row present must already have its line,
        // the load must count as running and loaded() must not have been sent. A failing QVERIFY
        // leaves just the lambda, so the load still runs on.
        model.setChunkPacing({{}, [&] {
            QVERIFY(model.isLoading());
            QCOMPARE(loaded.count(), 0);
            for (int row = 0; row < model.rowCount(); ++row)
                QVERIFY(model.dialogPointer(row));
            rowsAtPauses << model.rowCount();
        }, {}, {}});
        model.load(documentOf(lines));
        QCOMPARE(model.rowCount(), lines.size());
        QCOMPARE(loaded.count(), 1);
        QVERIFY(!model.isLoading());
        QVERIFY(rowsAtPauses.size() >= 2);
        // One after every chunk, the last one's too: what loaded() sets off comes a turn later.
        QCOMPARE(rowsAtPauses.size(), inserted.size());
        // The inserted ranges must follow on from each other without gap or overlap, and each
        // pause must see exactly the rows up to the end of its own chunk.
        for (int i = 0; i < inserted.size(); ++i) {
            QCOMPARE(inserted.at(i).first, i == 0 ? 0 : inserted.at(i - 1).second + 1);
            QCOMPARE(rowsAtPauses.at(i), inserted.at(i).second + 1);
        }
        QCOMPARE(inserted.last().second, lines.size() - 1);

        // Every cell as a refresh of its row alone, beside the rows around it, makes it.
        const QList<int> roles{Qt::DisplayRole, SubtitleModelBase::kRawValueRole,
                               Qt::BackgroundRole};
        // Copied first because updateRow overwrites the same items. A row at a chunk's end was
        // filled before its successor existed, so its spacing and overlap colour are the likeliest
        // to differ. The second walk must use the same order of row, column and role, since a
        // running position pairs the values.
        QList<QVariant> asLoaded;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                for (int role : roles)
                    asLoaded << model.item(row, column)->data(role);
        for (int row = 0; row < model.rowCount(); ++row)
            model.updateRow(row);
        int at = 0;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                for (int role : roles)
                    QVERIFY2(asLoaded.at(at++) == model.item(row, column)->data(role),
                             qPrintable(QStringLiteral("row %1 column %2 role %3")
                                            .arg(row).arg(column).arg(role)));
    }

    void timeIndexWaitsForTheWholeLoad()
    {
        SubtitleTableModel model;
        QSignalSpy indexed(&model, &SubtitleTableModel::innerDlgSorted);
        int indexedDuringTheLoad = 0;
        // Waiting here turns the event loop long enough for a short delayed timer to fire. Counts
        // are summed over the pauses, so a single early signal makes the total nonzero. After the
        // load, the signal is awaited because it comes from the event loop and not from load()
        // itself.
        model.setChunkPacing({{}, [&] {
            QTest::qWait(150);
            indexedDuringTheLoad += indexed.count();
        }, {}, {}});
        model.load(documentOf(seriesLines()));
        QCOMPARE(indexedDuringTheLoad, 0);
        QTRY_COMPARE(indexed.count(), 1);
    }

    // Every cell's text, row by row.
    static QStringList cellTextsOf(const SubtitleTableModel& model)
    {
        // Gives one flat list, so two models are equal only if they also have the same number of
        // rows. Its return value keeps it from being run as a case.
        QStringList texts;
        for (int row = 0; row < model.rowCount(); ++row)
            for (int column = 0; column < SubtitleTableModel::kColumnCount; ++column)
                texts << model.item(row, column)->text();
        return texts;
    }

    void longInsertPausesBetweenWholeChunks_data() { addClearInAPauseRows(); }

    // An undo putting a series back: rows go in by chunks, the event loop may turn between them.
    void longInsertPausesBetweenWholeChunks()
    {
        QFETCH(bool, clearInAPause);
        const QList<SubtitleDialog> lines = seriesLines();
        SubtitleTableModel model;
        model.setOverlapHighlight(true);
        model.load(documentOf(lines));
        const QStringList loaded = cellTextsOf(model);
        QList<int> rows;
        QStringList partIds;
        for (int row = 0; row < lines.size(); ++row) {
            rows << row;
            partIds << QStringLiteral("-1");
        }
        const QList<SubtitleDialog> taken = model.linesOfRows(rows);
        model.removeRowList(rows);

        QStringList calls;
        // Set after the load and the removal, so calls holds the insertion's callbacks alone.
        model.setChunkPacing({[&] { calls << QStringLiteral("begin"); },
                              [&] {
                                  calls << QString::number(model.rowCount());
                                  for (int row = 0; row < model.rowCount(); ++row)
                                      QVERIFY(model.dialogPointer(row));
                                  if (clearInAPause)
                                      model.clear(1);
                              },
                              [&] { calls << QStringLiteral("end"); }, {}});
        model.insertDialogsAt(rows, taken, false, partIds);
        // Clearing inside the pause drops the chunks still to come, yet the end callback must
        // follow so that begin and end stay paired.
        if (clearInAPause) {
            QCOMPARE(calls, (QStringList{"begin", "8192", "end"}));
            QCOMPARE(model.rowCount(), 0);
            return;
        }
        // Pauses fall between chunks here: 8192, 16384, and none after the final 20000. A load
        // differs, as it also pauses after its last chunk.
        QCOMPARE(calls, (QStringList{"begin", "8192", "16384", "end"}));
        QCOMPARE(cellTextsOf(model), loaded);
        // A change of one chunk runs unpaced.
        calls.clear();
        model.insertDialogs(0, taken.mid(0, 100), false, QStringLiteral("-1"));
        QCOMPARE(calls, QStringList());
        QCOMPARE(model.rowCount(), lines.size() + 100);
    }

    void longUpdatePausesBetweenWholeChunks_data() { addClearInAPauseRows(); }

    // A shift of a series: the lines are written by chunks, their listeners hear of all at once.
    void longUpdatePausesBetweenWholeChunks()
    {
        QFETCH(bool, clearInAPause);
        const QList<SubtitleDialog> lines = seriesLines();
        SubtitleTableModel model;
        model.load(documentOf(lines));
        QList<int> rows;
        QList<SubtitleDialog> shifted;
        for (int row = 0; row < lines.size(); ++row) {
            rows << row;
            shifted << lines.at(row);
            shifted.last().start += 500;
            shifted.last().end += 500;
        }
        QSignalSpy updated(&model, &SubtitleModelBase::dialogsUpdated);
        QStringList calls;
        model.setChunkPacing({[&] { calls << QStringLiteral("begin"); },
                              [&] {
                                  // Counts the leading rows that already hold their new start.
                                  // Each start moves by 500, so a row not yet written cannot match
                                  // by chance and the count shows how far the update has come.
                                  int written = 0;
                                  while (written < model.rowCount()
                                         && model.dialogAt(written).start
                                                == shifted.at(written).start)
                                      ++written;
                                  calls << QString::number(written);
                                  QCOMPARE(updated.count(), 0);
                                  if (clearInAPause)
                                      model.clear(1);
                              },
                              [&] { calls << QStringLiteral("end"); }, {}});
        // The result holds the replaced lines as they were. If the model is cleared in the first
        // pause, it covers just the 8192 lines written by then and dialogsUpdated is not sent; a
        // complete run sends it once, naming all rows.
        const ReplacedLines old = model.updateDialogs(rows, shifted, false);
        if (clearInAPause) {
            QCOMPARE(calls, (QStringList{"begin", "8192", "end"}));
            QCOMPARE(old.size(), 8192);
            QCOMPARE(updated.count(), 0);
            return;
        }
        QCOMPARE(calls, (QStringList{"begin", "8192", "16384", "end"}));
        QCOMPARE(updated.count(), 1);
        QCOMPARE(updated.first().at(0).value<QList<int>>(), rows);
        QCOMPARE(old.size(), lines.size());
        QCOMPARE(old.start(old.size() - 1), lines.last().start);
        SubtitleTableModel loadedShifted;
        loadedShifted.load(documentOf(shifted));
        QCOMPARE(cellTextsOf(model), cellTextsOf(loadedShifted));
    }

    void loadOrClearInsideThePauseTakesTheRowsOver_data()
    {
        QTest::addColumn<bool>("reload");
        QTest::newRow("clear") << false;
        QTest::newRow("another load") << true;
    }

    void loadOrClearInsideThePauseTakesTheRowsOver()
    {
        QFETCH(bool, reload);
        SubtitleTableModel model;
        QSignalSpy loaded(&model, &SubtitleModelBase::loaded);
        const QList<SubtitleDialog> other{line(0, 1000, "other", "")};
        bool paused = false;
        model.setChunkPacing({{}, [&] {
            // The load started in here can reach this same callback. The flag must be set before
            // that call, or the callback would begin yet another load.
            if (paused)
                return;
            paused = true;
            if (reload)
                model.load(documentOf(other));
            else
                model.clear(1);
        }, {}, {}});
        model.load(documentOf(seriesLines()));
        QVERIFY(paused);
        QVERIFY(!model.isLoading());
        // When the outer load resumes it has to notice that the rows are no longer its own and add
        // nothing. loaded() then comes from the inner load alone, or not at all after a clear.
        QCOMPARE(model.rowCount(), reload ? 1 : 0);
        QCOMPARE(loaded.count(), reload ? 1 : 0);
        if (reload)
            QCOMPARE(model.dialogAt(0).ext.translation, QStringLiteral("other"));
        // With pacing removed, a full load must still give all 20000 rows, so the abandoned one
        // left no state behind that stops the next.
        model.setChunkPacing({});
        model.load(documentOf(seriesLines()));
        QCOMPARE(model.rowCount(), 20000);
    }
};

// Supplies main() with the application object. The class with Q_OBJECT is declared in a .cpp, so
// its moc output has to be included here, after the class is complete.
QTEST_MAIN(TestSubtitleTableModel)
#include "tst_subtitletablemodel.moc"
