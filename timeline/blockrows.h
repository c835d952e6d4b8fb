#pragma once
// The row layout of a timeline's blocks: first fit, so each block sits in the first row where
// it overlaps nothing. Each row is kept ordered by start, so a placement looks only at the
// neighbours of the new block instead of at every block of every row.
// Many blocks at once are placed as one by one would place them, but gathered beside each row
// and merged into it in runs: a series' lines out of time order would each shift half a row.

#include "timeline/dialogblock.h"

#include <memory>
#include <unordered_map>
#include <unordered_set>
#include <vector>

class BlockRows {
public:
    // Blocks that only touch do not overlap; two blocks with the same times always do.
    static bool overlaps(const DialogBlock& b, const DialogBlock& p);

    // Appends a new row when no row has room; overlapsAll makes every existing block a clash.
    void add(DialogBlock* block, bool overlapsAll = false);
    struct NewBlock {
        DialogBlock* block;
        bool overlapsAll;
    };
    // The layout of adding each in turn.
    void add(const std::vector<NewBlock>& blocks);
    // Drops the row when it became empty.
    void remove(DialogBlock* block);
    void remove(const std::unordered_set<const DialogBlock*>& blocks);
    // After a block's times changed: it keeps its row even when it now overlaps a neighbour.
    // The row is put back in order lazily, so a drag of many blocks costs one sort per row.
    void timesChanged(DialogBlock* block);
    void clear();

    int count() const { return int(m_rows.size()); }
    const std::vector<DialogBlock*>& row(int index) const;
    bool sameLayout(const BlockRows& other) const;

private:
    struct Row {
        std::vector<DialogBlock*> blocks; // ordered by (start, end)
        // Placed by the add under way, ordered too: kept short, then merged into blocks.
        std::vector<DialogBlock*> fresh;
        // Every block has start <= end and none overlaps another, so ends rise with the starts.
        bool ordered = true;
        bool stale = false; // times changed since the row was last sorted
    };

    void settle() const;
    // Places the blocks whose row follows from their times alone; gives back the others, in
    // their order, to be placed one by one.
    std::vector<NewBlock> placeApartBlocks(const std::vector<NewBlock>& blocks);
    static void sortRow(Row& row);

    Row* roomyRow(const DialogBlock& block) const;
    static bool fits(const Row& row, const DialogBlock& block, const DialogBlock* ignored);
    static bool fitsOrdered(const std::vector<DialogBlock*>& blocks, const DialogBlock& block,
                            const DialogBlock* ignored);
    static void insertOrdered(Row& row, DialogBlock* block);
    static void mergeFresh(Row& row);
    void dropEmptyRows();

    std::vector<std::unique_ptr<Row>> m_rows;
    std::unordered_map<const DialogBlock*, Row*> m_rowOf;
};
