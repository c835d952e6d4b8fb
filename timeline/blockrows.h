#pragma once
// The row layout of a timeline's blocks: first fit, so each block sits in the first row where
// it overlaps nothing. Each row is kept ordered by start, so a placement looks only at the
// neighbours of the new block instead of at every block of every row.

#include "timeline/dialogblock.h"

#include <memory>
#include <unordered_map>
#include <vector>

class BlockRows {
public:
    // Blocks that only touch do not overlap; two blocks with the same times always do.
    static bool overlaps(const DialogBlock& b, const DialogBlock& p);

    // Appends a new row when no row has room; overlapsAll makes every existing block a clash.
    void add(DialogBlock* block, bool overlapsAll = false);
    // Drops the row when it became empty.
    void remove(DialogBlock* block);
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
        // Every block has start <= end and none overlaps another, so ends rise with the starts.
        bool ordered = true;
        bool stale = false; // times changed since the row was last sorted
    };

    void settle() const;
    static void sortRow(Row& row);

    bool place(DialogBlock* block, bool overlapsAll);
    static bool fits(const Row& row, const DialogBlock& block, const DialogBlock* ignored);
    static void insertOrdered(Row& row, DialogBlock* block);

    std::vector<std::unique_ptr<Row>> m_rows;
    std::unordered_map<const DialogBlock*, Row*> m_rowOf;
};
