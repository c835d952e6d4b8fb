// Row layout: the ordered rows give the first-fit result of a plain scan of every row.
#include "timeline/blockrows.h"

#include <QRandomGenerator>
#include <QtTest>

#include <memory>
#include <set>
#include <unordered_set>
#include <vector>

// Checks that BlockRows places a block in the first row where it overlaps nothing, as a plain scan
// does. Tests build blocks, feed them to BlockRows and, for the larger sets, compare layoutOf()
// with scanLayout(), or two BlockRows filled in different ways. Blocks are told apart by address,
// so the unique_ptrs that own them have to stay alive while the rows are in use. Random sets come
// from fixed seeds and are the same on each run.
class TestBlockRows : public QObject {
    Q_OBJECT

    using Layout = std::vector<std::set<const DialogBlock*>>;

    // The reference: a block is tried against the rows from the top, comparing it with the blocks
    // already there, and a new row is opened at the bottom when none is free.
    static Layout scanLayout(const std::vector<std::unique_ptr<DialogBlock>>& blocks)
    {
        std::vector<std::vector<const DialogBlock*>> rows;
        for (const auto& b : blocks) {
            bool placed = false;
            for (auto& row : rows) {
                bool clash = false;
                for (const DialogBlock* p : row)
                    clash = clash || BlockRows::overlaps(*b, *p);
                if (!clash) {
                    row.push_back(b.get());
                    placed = true;
                    // The first free row wins; going on would put the block into later rows as
                    // well.
                    break;
                }
            }
            if (!placed)
                rows.push_back({b.get()});
        }
        Layout layout;
        for (const auto& row : rows)
            layout.emplace_back(row.begin(), row.end());
        return layout;
    }

    // Sets drop the order inside a row, which lets the result be compared with scanLayout()
    // however BlockRows stores a row. The order of the rows still counts.
    static Layout layoutOf(const BlockRows& rows)
    {
        Layout layout;
        for (int r = 0; r < rows.count(); ++r)
            layout.emplace_back(rows.row(r).begin(), rows.row(r).end());
        return layout;
    }

    static std::unique_ptr<DialogBlock> block(int start, int end)
    {
        auto b = std::make_unique<DialogBlock>();
        b->start = start;
        b->end = end;
        return b;
    }

private slots:
    void neighbours_data()
    {
        QTest::addColumn<int>("start");
        QTest::addColumn<int>("end");
        QTest::addColumn<int>("rowOfSecond");
        QTest::newRow("touching") << 2000 << 3000 << 0;
        QTest::newRow("overlap by 1 ms") << 1999 << 3000 << 1;
        QTest::newRow("identical") << 1000 << 2000 << 1;
        QTest::newRow("inside") << 1200 << 1800 << 1;
        // A line without length clashes inside 1000 to 2000 but not at the very start.
        QTest::newRow("zero length at the start") << 1000 << 1000 << 0;
        QTest::newRow("zero length inside") << 1500 << 1500 << 1;
        // Both reversed rows agree with swapping the times: 1500 to 2500 runs across the end at
        // 2000, while 2500 to 3500 begins after it.
        QTest::newRow("end before start, across an end") << 2500 << 1500 << 1;
        QTest::newRow("end before start, clear") << 3500 << 2500 << 0;
    }

    void neighbours()
    {
        QFETCH(int, start);
        QFETCH(int, end);
        QFETCH(int, rowOfSecond);
        auto first = block(1000, 2000);
        auto second = block(start, end);
        BlockRows rows;
        rows.add(first.get());
        rows.add(second.get());
        // The first block takes row 0. The second either joins it, leaving one row, or opens row
        // 1.
        QCOMPARE(rows.count(), rowOfSecond + 1);
        const auto& row = rows.row(rowOfSecond);
        QVERIFY(std::find(row.begin(), row.end(), second.get()) != row.end());
    }

    void sameResultAsAScanOfEveryRow()
    {
        QRandomGenerator random(23);
        for (int round = 0; round < 20; ++round) {
            std::vector<std::unique_ptr<DialogBlock>> blocks;
            BlockRows rows;
            for (int i = 0; i < 400; ++i) {
                const int start = int(random.bounded(20000));
                // Mostly proper lines, some of length 0, some the wrong way round.
                const int kind = int(random.bounded(10));
                // About one block in ten has length 0 and another tenth ends up to 499 ms before
                // its start, so an end may even be negative.
                const int end = kind == 0 ? start : kind == 1 ? start - int(random.bounded(500))
                                                              : start + int(random.bounded(3000));
                blocks.push_back(block(start, end));
                rows.add(blocks.back().get());
            }
            QVERIFY(layoutOf(rows) == scanLayout(blocks));
        }
    }

    void changedTimesKeepTheRowAndLaterPlacementsStayExact()
    {
        std::vector<std::unique_ptr<DialogBlock>> blocks;
        blocks.push_back(block(0, 1000));
        blocks.push_back(block(1000, 2000));
        BlockRows rows;
        rows.add(blocks[0].get());
        rows.add(blocks[1].get());
        blocks[1]->start = 500; // now overlaps its neighbour
        // The rows have to be told of a change made directly in the block. It stays in row 0
        // although 500 to 2000 now overlaps 0 to 1000.
        rows.timesChanged(blocks[1].get());
        QCOMPARE(rows.count(), 1);
        // 1500 to 2500 meets 500 to 2000, so row 0 is taken and a second row opens.
        blocks.push_back(block(1500, 2500));
        rows.add(blocks.back().get());
        QVERIFY(layoutOf(rows) == (Layout{{blocks[0].get(), blocks[1].get()}, {blocks[2].get()}}));
    }

    void manyAtOnceAsOneByOne_data()
    {
        QTest::addColumn<int>("startRange");
        QTest::addColumn<int>("maxLength");
        QTest::addColumn<int>("oddOneInTen"); // 0 none, 1 zero length, 2 a copy's times, 3 reversed
        QTest::addColumn<int>("chunk");
        QTest::addColumn<bool>("someOpenRows");
        QTest::newRow("apart, out of time order") << 4000000 << 1500 << 0 << 5000 << true;
        QTest::newRow("overlapping") << 200000 << 3000 << 0 << 5000 << true;
        // 5000 blocks in chunks of 333 make fifteen full calls and a last one of 5; a chunk of
        // 5000 is a single call and 1 is a call per block.
        QTest::newRow("overlapping, in chunks") << 200000 << 3000 << 0 << 333 << true;
        QTest::newRow("equal times") << 100000 << 2000 << 2 << 5000 << true;
        QTest::newRow("zero length") << 300000 << 1000 << 1 << 5000 << true;
        QTest::newRow("end before start") << 300000 << 1000 << 3 << 5000 << true;
        QTest::newRow("one at a time") << 300000 << 1000 << 2 << 1 << true;
        // Most blocks overlap nothing: they take the first row without a search.
        QTest::newRow("mostly apart") << 20000000 << 3000 << 0 << 5000 << false;
        QTest::newRow("mostly apart, in chunks") << 20000000 << 3000 << 0 << 333 << false;
        QTest::newRow("half apart") << 3000000 << 1500 << 0 << 5000 << false;
        QTest::newRow("half apart, in chunks") << 3000000 << 1500 << 0 << 333 << false;
        QTest::newRow("apart with equal times") << 20000000 << 3000 << 2 << 5000 << false;
        QTest::newRow("apart with zero lengths") << 3000000 << 1500 << 1 << 333 << false;
        QTest::newRow("apart with ends before starts") << 20000000 << 1500 << 3 << 5000 << false;
    }

    // The rows and the order inside each row, and what removing a share leaves.
    void manyAtOnceAsOneByOne()
    {
        QFETCH(int, startRange);
        QFETCH(int, maxLength);
        QFETCH(int, oddOneInTen);
        QFETCH(int, chunk);
        QFETCH(bool, someOpenRows);
        QRandomGenerator random(7);
        std::vector<std::unique_ptr<DialogBlock>> blocks;
        for (int i = 0; i < 5000; ++i) {
            const int start = int(random.bounded(startRange));
            auto b = block(start, start + int(random.bounded(maxLength)));
            // Kind 2 copies an earlier block, so it is passed over while there is none to draw
            // from.
            if (random.bounded(10) == 0) {
                if (oddOneInTen == 1)
                    b->end = b->start;
                else if (oddOneInTen == 2 && !blocks.empty())
                    *b = *blocks[random.bounded(quint32(blocks.size()))];
                else if (oddOneInTen == 3)
                    std::swap(b->start, b->end);
            }
            blocks.push_back(std::move(b));
        }
        // Those that would open a row of their own, as a block without an end does.
        const auto opensRow = [someOpenRows](size_t i) { return someOpenRows && i % 97 == 0; };

        BlockRows oneByOne;
        BlockRows atOnce;
        std::vector<BlockRows::NewBlock> pending;
        for (size_t i = 0; i < blocks.size(); ++i) {
            oneByOne.add(blocks[i].get(), opensRow(i));
            pending.push_back({blocks[i].get(), opensRow(i)});
            // The second condition flushes the remainder; without it the last, partly filled chunk
            // would not be added.
            if (int(pending.size()) == chunk || i + 1 == blocks.size()) {
                atOnce.add(pending);
                pending.clear();
            }
        }
        // With a single row the comparison could hardly go wrong, so the data must force more.
        QVERIFY(oneByOne.count() > 1);
        QVERIFY(atOnce.sameLayout(oneByOne));
        // scanLayout() knows nothing of rows opened on request, so it is a valid reference only
        // when none were.
        if (!someOpenRows)
            QVERIFY(layoutOf(atOnce) == scanLayout(blocks));

        // Every third block leaves, one by one on one side and as a single set on the other; the
        // rows left must match.
        std::unordered_set<const DialogBlock*> removed;
        for (size_t i = 0; i < blocks.size(); i += 3) {
            removed.insert(blocks[i].get());
            oneByOne.remove(blocks[i].get());
        }
        atOnce.remove(removed);
        QCOMPARE(atOnce.count(), oneByOne.count());
        QVERIFY(atOnce.sameLayout(oneByOne));
    }

    void emptyRowsAreDropped()
    {
        auto a = block(0, 1000);
        auto b = block(500, 1500);
        BlockRows rows;
        rows.add(a.get());
        rows.add(b.get());
        rows.remove(b.get());
        QCOMPARE(rows.count(), 1);
        // Removing a block that is already gone changes nothing.
        rows.remove(b.get());
        QCOMPARE(rows.count(), 1);
    }
};

QTEST_APPLESS_MAIN(TestBlockRows)
#include "tst_blockrows.moc"
