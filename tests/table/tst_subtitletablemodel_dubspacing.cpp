// The dub line spacing a resort leaves in the cells, against the values worked out from the lines
// alone, through random retimes, dubbing changes, insertions and removals; and the cells a resort
// tells the views about, against the cells whose value it changed.

#include "core/globalsettings.h"
#include "table/subtitletablemodel.h"

#include <QRandomGenerator>
#include <QSignalSpy>
#include <QtTest>

#include <algorithm>
#include <numeric>
#include <tuple>

using SubCtx::SubtitleData;
using SubCtx::SubtitleDialog;

namespace {

// Indexed by the clone flag as well as looped over: kSpacingColumns[false] is the dub column and
// kSpacingColumns[true] the clone column, so the order of the two entries matters.
constexpr int kSpacingColumns[] = {SubtitleTableModel::DubLineSpacingColumn,
                                   SubtitleTableModel::DubCloneLineSpacingColumn};

using Cell = QPair<int, int>;

// Starts on a half-second grid so that equal starts are common; some lines end before they start.
SubtitleDialog randomLine(QRandomGenerator& random)
{
    SubtitleDialog line;
    line.start = random.bounded(400) * 500;
    // The upper bound is exclusive, so the length runs from -300 to 3999. A start of 1000 with
    // -300 ends at 700, and as the last dubbed line it must then show a spacing of -300.
    line.end = line.start + random.bounded(-300, 4000);
    line.ext.original = QStringLiteral("x");
    // Each status is drawn on its own from -2 to 3, so about one record in six is 0, and the dub
    // and clone columns seldom skip the same lines.
    for (SubCtx::DubData* record :
         {&line.dubTrans, &line.cloneTrans, &line.dubOrigin, &line.cloneOrigin})
        record->status = random.bounded(-2, 4);
    return line;
}

QList<SubtitleDialog> randomLines(QRandomGenerator& random, int count)
{
    QList<SubtitleDialog> lines;
    for (int i = 0; i < count; ++i)
        lines << randomLine(random);
    return lines;
}

const SubCtx::DubData& record(const SubtitleDialog& line, bool clone)
{
    // The setting is read on each call, so the same line yields another record once a test flips
    // the target. The result refers into the line and must not outlive it.
    if (GlobalSettings::instance()->dubTargetIsTranslation)
        return clone ? line.cloneTrans : line.dubTrans;
    return clone ? line.cloneOrigin : line.dubOrigin;
}

// Rows in time order: start, then end, then row.
QVector<int> timeOrder(const SubtitleTableModel& model)
{
    QVector<int> rows(model.rowCount());
    std::iota(rows.begin(), rows.end(), 0);
    // The row as last key leaves no ties, which matters because std::sort is not stable: rows 7
    // and 3 with equal times come out as 3, 7.
    std::sort(rows.begin(), rows.end(), [&model](int a, int b) {
        const SubtitleDialog* left = model.dialogPointer(a);
        const SubtitleDialog* right = model.dialogPointer(b);
        return std::tie(left->start, left->end, a) < std::tie(right->start, right->end, b);
    });
    return rows;
}

// Each record's spacing up to the start of the next line in time order whose record is dubbed,
// its own length when none follows, and 0 when the record itself is not dubbed.
QMap<Cell, int> expectedSpacing(const SubtitleTableModel& model)
{
    QMap<Cell, int> spacing;
    const QVector<int> order = timeOrder(model);
    for (const bool clone : {false, true}) {
        // Starts over for each column, since a line may be dubbed in one and not in the other.
        // Walking from the last line back means it holds the nearest dubbed follower.
        const SubtitleDialog* next = nullptr;
        for (int position = order.size() - 1; position >= 0; --position) {
            const int row = order.at(position);
            const SubtitleDialog& line = *model.dialogPointer(row);
            int value = 0;
            if (record(line, clone).status != 0) {
                // The value is taken before this line becomes the follower of earlier ones. With
                // starts 1000, 2500 and 4000, the middle line not dubbed and the last ending at
                // 5200, the spacings are 3000, 0 and 1200.
                value = (next ? next->start : line.end) - line.start;
                next = &line;
            }
            spacing.insert({row, kSpacingColumns[clone]}, value);
        }
    }
    return spacing;
}

// Each row must already have an item in both columns, because the items are dereferenced without a
// check.
QMap<Cell, QVariant> rawSpacing(const SubtitleTableModel& model)
{
    QMap<Cell, QVariant> values;
    for (int row = 0; row < model.rowCount(); ++row)
        for (const int column : kSpacingColumns)
            values.insert({row, column},
                          model.item(row, column)->data(SubtitleTableModel::kRawValueRole));
    return values;
}

QSet<Cell> spacingCellsIn(const QSignalSpy& changes)
{
    QSet<Cell> cells;
    // A signal counts for each spacing cell inside its rectangle, even if it spans other columns
    // too: rows 3 to 5 over both columns give six cells. Repeated signals for a cell collapse in
    // the set.
    for (const QList<QVariant>& change : changes) {
        const QModelIndex topLeft = change.at(0).toModelIndex();
        const QModelIndex bottomRight = change.at(1).toModelIndex();
        for (int row = topLeft.row(); row <= bottomRight.row(); ++row)
            for (const int column : kSpacingColumns)
                if (column >= topLeft.column() && column <= bottomRight.column())
                    cells << Cell(row, column);
    }
    return cells;
}

void editAtRandom(SubtitleTableModel& model, QRandomGenerator& random)
{
    // Needs at least one row to draw from; the calling loop stops editing at four rows or fewer.
    const int row = random.bounded(model.rowCount());
    SubtitleDialog line = model.dialogAt(row);
    switch (random.bounded(6)) {
    case 0: {
        const SubtitleDialog times = randomLine(random);
        // Only the times move here, and the text and dub statuses stay, whereas the next case
        // replaces the whole line, statuses included.
        line.start = times.start;
        line.end = times.end;
        model.updateDialog(row, line);
        break;
    }
    case 1:
        model.updateDialog(row, randomLine(random));
        break;
    case 2:
        // The extra one lets the position equal the row count, which appends the line after the
        // last row.
        model.insertDialog(random.bounded(model.rowCount() + 1), randomLine(random), false,
                           QString());
        break;
    case 3:
        model.insertDialogs(random.bounded(model.rowCount() + 1),
                            randomLines(random, random.bounded(1, 5)), false, QString());
        break;
    case 4:
        // Takes one to three rows, cut off at the table's end: from row 199 of 200 only one is
        // removed.
        model.removeRows(row, qMin(random.bounded(1, 4), model.rowCount() - row));
        break;
    // Spacings worked out from these lines are never below -300, so -12345 cannot pass for a right
    // value, and the resort has to both replace it and signal the cell.
    default:
        // A spacing cell written from outside; a dubbed record's cell is put right again.
        if (record(line, false).status != 0)
            model.item(row, SubtitleTableModel::DubLineSpacingColumn)
                ->setData(-12345, SubtitleTableModel::kRawValueRole);
        break;
    }
}

} // namespace

class TestSubtitleTableModelDubSpacing : public QObject {
    Q_OBJECT

private slots:
    // The setting is shared by the whole process. Resetting it on both sides of each test keeps
    // the second test's change from leaking, even when a failed comparison returns early.
    void init() { GlobalSettings::instance()->dubTargetIsTranslation = true; }
    void cleanup() { GlobalSettings::instance()->dubTargetIsTranslation = true; }

    void resortsMatchTheLinesAfterRandomEdits_data()
    {
        QTest::addColumn<quint32>("seed");
        QTest::addColumn<int>("editsPerResort");
        // The values must have exactly the column types, hence the u on the seed. A fixed seed
        // replays the same edits on each run.
        QTest::newRow("single edits") << 1u << 1;
        QTest::newRow("a few edits") << 2u << 4;
        QTest::newRow("bursts") << 3u << 12;
        // Past a quarter of the rows retimed, the index is sorted afresh.
        QTest::newRow("most of the table") << 4u << 120;
    }

    void resortsMatchTheLinesAfterRandomEdits()
    {
        QFETCH(quint32, seed);
        QFETCH(int, editsPerResort);
        QRandomGenerator random(seed);
        SubtitleData document;
        document.primaryPart.dialogs = randomLines(random, 200);
        SubtitleTableModel model;
        model.load(document);
        model.sortRowIndex();
        for (int round = 0; round < 40; ++round) {
            for (int edit = 0; edit < editsPerResort && model.rowCount() > 4; ++edit)
                editAtRandom(model, random);
            // The snapshot and the spy come after the edits and before the resort, so what the
            // edits themselves changed or signalled is not counted.
            const QMap<Cell, QVariant> before = rawSpacing(model);
            QSignalSpy changes(&model, &QAbstractItemModel::dataChanged);
            model.sortRowIndex();

            const QMap<Cell, int> expected = expectedSpacing(model);
            QSet<Cell> changed;
            for (auto cell = expected.cbegin(); cell != expected.cend(); ++cell) {
                const QStandardItem* item = model.item(cell.key().first, cell.key().second);
                QCOMPARE(item->data(SubtitleTableModel::kRawValueRole).toInt(), cell.value());
                QCOMPARE(item->text(), QString::number(cell.value()));
                // Compares the cell before and after the resort, so a cell that an edit had
                // already brought up to date is not expected to be signalled.
                if (before.value(cell.key()) != item->data(SubtitleTableModel::kRawValueRole))
                    changed << cell.key();
            }
            // Equality works both ways: a changed cell without a signal fails, and so does a
            // signal covering a spacing cell whose value stayed the same.
            QCOMPARE(spacingCellsIn(changes), changed);
        }
    }

    void aResortFollowsANewDubTarget()
    {
        QRandomGenerator random(5);
        SubtitleData document;
        document.primaryPart.dialogs = randomLines(random, 200);
        SubtitleTableModel model;
        model.load(document);
        model.sortRowIndex();
        // No line is edited between the two resorts, so the second one has to pick up the new
        // target from the setting alone.
        GlobalSettings::instance()->dubTargetIsTranslation = false;
        model.sortRowIndex();
        // The records that are not dubbed keep what their row's last refresh showed.
        const QMap<Cell, int> expected = expectedSpacing(model);
        int dubbed = 0;
        for (auto cell = expected.cbegin(); cell != expected.cend(); ++cell) {
            const SubtitleDialog& line = *model.dialogPointer(cell.key().first);
            if (record(line, cell.key().second == kSpacingColumns[1]).status == 0)
                continue;
            ++dubbed;
            QCOMPARE(model.item(cell.key().first, cell.key().second)->text(),
                     QString::number(cell.value()));
        }
        // Guards against a loop that skips nearly everything: of 400 cells about five in six, some
        // 333, should be dubbed.
        QVERIFY(dubbed > 100);
    }
};

QTEST_MAIN(TestSubtitleTableModelDubSpacing)
#include "tst_subtitletablemodel_dubspacing.moc"
