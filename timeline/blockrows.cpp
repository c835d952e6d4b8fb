#include "timeline/blockrows.h"

#include <algorithm>

namespace {
bool before(const DialogBlock* a, const DialogBlock* b)
{
    return a->start != b->start ? a->start < b->start : a->end < b->end;
}
}

bool BlockRows::overlaps(const DialogBlock& b, const DialogBlock& p)
{
    return (p.start < b.start && b.start < p.end) || (p.start < b.end && b.end < p.end)
        || (b.start < p.start && p.start < b.end) || (b.start < p.end && p.end < b.end)
        || (b.start == p.start && b.end == p.end);
}

bool BlockRows::fits(const Row& row, const DialogBlock& block, const DialogBlock* ignored)
{
    const auto clashes = [&](const DialogBlock* p) { return p != ignored && overlaps(block, *p); };
    if (!row.ordered || block.start > block.end) {
        return std::none_of(row.blocks.begin(), row.blocks.end(), clashes)
            && std::none_of(row.fresh.begin(), row.fresh.end(), clashes);
    }
    return fitsOrdered(row.blocks, block, ignored) && fitsOrdered(row.fresh, block, ignored);
}

bool BlockRows::fitsOrdered(const std::vector<DialogBlock*>& blocks, const DialogBlock& block,
                            const DialogBlock* ignored)
{
    // Ordered row, proper block: a clash either has the same times or has an end after the
    // block's start and a start before its end; those form one run of the row.
    auto same = std::lower_bound(blocks.begin(), blocks.end(), &block, before);
    for (; same != blocks.end() && (*same)->start == block.start && (*same)->end == block.end; ++same) {
        if (*same != ignored)
            return false;
    }
    auto it = std::partition_point(blocks.begin(), blocks.end(),
                                   [&](const DialogBlock* p) { return p->end <= block.start; });
    for (; it != blocks.end() && (*it)->start < block.end; ++it) {
        if (*it != ignored && overlaps(block, **it))
            return false;
    }
    return true;
}

void BlockRows::insertOrdered(Row& row, DialogBlock* block)
{
    if (block->start > block->end || !fits(row, *block, block))
        row.ordered = false;
    auto& fresh = row.fresh;
    fresh.insert(std::upper_bound(fresh.begin(), fresh.end(), block, before), block);
    // A merge moves the whole row: merging whenever the fresh ones reach four times its square
    // root keeps both the inserts and the merges near linear.
    if (fresh.size() * fresh.size() > 16 * row.blocks.size())
        mergeFresh(row);
}

// Stable: a block goes behind those already there with the same times, as an insert would.
void BlockRows::mergeFresh(Row& row)
{
    auto& blocks = row.blocks;
    // A few are cheaper to insert than a merge's comparison of every block.
    constexpr size_t kInsertedOneByOne = 8;
    if (row.fresh.size() <= kInsertedOneByOne) {
        for (DialogBlock* block : row.fresh)
            blocks.insert(std::upper_bound(blocks.begin(), blocks.end(), block, before), block);
    } else {
        const auto middle = std::ptrdiff_t(blocks.size());
        blocks.insert(blocks.end(), row.fresh.begin(), row.fresh.end());
        std::inplace_merge(blocks.begin(), blocks.begin() + middle, blocks.end(), before);
    }
    row.fresh.clear();
}

BlockRows::Row* BlockRows::roomyRow(const DialogBlock& block) const
{
    for (const std::unique_ptr<Row>& row : m_rows) {
        if (fits(*row, block, nullptr))
            return row.get();
    }
    return nullptr;
}

void BlockRows::add(DialogBlock* block, bool overlapsAll)
{
    add({{block, overlapsAll}});
}

void BlockRows::add(const std::vector<NewBlock>& blocks)
{
    settle();
    if (blocks.size() > 1)
        m_rowOf.reserve(m_rowOf.size() + blocks.size());
    for (const NewBlock& added : placeApartBlocks(blocks)) {
        if (!added.block)
            continue;
        // Rows are never empty, so a block that overlaps every block opens its own.
        Row* row = added.overlapsAll ? nullptr : roomyRow(*added.block);
        if (!row) {
            m_rows.push_back(std::make_unique<Row>());
            row = m_rows.back().get();
        }
        insertOrdered(*row, added.block);
        m_rowOf[added.block] = row;
    }
    for (const std::unique_ptr<Row>& row : m_rows) {
        if (!row->fresh.empty())
            mergeFresh(*row);
    }
}

// A block that overlaps no other new block and nothing in the first row lands there whatever
// the order, and changes no other block's placement: such blocks go in with one sort rather than
// a search of the rows each. A film's lines mostly overlap nothing.
std::vector<BlockRows::NewBlock> BlockRows::placeApartBlocks(const std::vector<NewBlock>& blocks)
{
    Row* first = m_rows.empty() ? nullptr : m_rows.front().get();
    const bool plain = std::all_of(blocks.begin(), blocks.end(), [](const NewBlock& added) {
        return added.block && !added.overlapsAll && added.block->hasValidTimes();
    });
    if (!plain || blocks.size() < 2 || (first && !first->ordered))
        return blocks;
    struct Span {
        int start;
        int end;
        size_t index;
    };
    std::vector<Span> spans;
    spans.reserve(blocks.size());
    for (size_t i = 0; i < blocks.size(); ++i)
        spans.push_back({blocks[i].block->start, blocks[i].block->end, i});
    std::sort(spans.begin(), spans.end(), [](const Span& a, const Span& b) {
        return a.start != b.start ? a.start < b.start : a.end < b.end;
    });
    // In (start, end) order a block overlaps an earlier one exactly when the latest end before
    // it passes its start, and a later one when the next starts before its end; equal times,
    // always a clash, sit side by side.
    std::vector<bool> apart(blocks.size(), false);
    const auto same = [](const Span& a, const Span& b) {
        return a.start == b.start && a.end == b.end;
    };
    int latestEnd = 0;
    for (size_t k = 0; k < spans.size(); ++k) {
        const Span& span = spans[k];
        const bool clashEarlier = k > 0 && (latestEnd > span.start || same(spans[k - 1], span));
        const bool clashLater =
            k + 1 < spans.size() && (spans[k + 1].start < span.end || same(spans[k + 1], span));
        latestEnd = k == 0 ? span.end : std::max(latestEnd, span.end);
        apart[span.index] = !clashEarlier && !clashLater
                            && (!first || fits(*first, *blocks[span.index].block, nullptr));
    }
    // Taken in (start, end) order; none has the times of another, so the order is the row's.
    std::vector<DialogBlock*> placed;
    for (const Span& span : spans) {
        if (apart[span.index])
            placed.push_back(blocks[span.index].block);
    }
    if (placed.empty())
        return blocks;
    std::vector<NewBlock> rest;
    for (size_t i = 0; i < blocks.size(); ++i) {
        if (!apart[i])
            rest.push_back(blocks[i]);
    }
    if (!first) {
        m_rows.push_back(std::make_unique<Row>());
        first = m_rows.back().get();
    }
    for (DialogBlock* block : placed)
        m_rowOf[block] = first;
    first->fresh = std::move(placed);
    mergeFresh(*first);
    return rest;
}

void BlockRows::remove(DialogBlock* block)
{
    const auto found = m_rowOf.find(block);
    if (found == m_rowOf.end())
        return;
    Row* row = found->second;
    m_rowOf.erase(found);
    auto& blocks = row->blocks;
    auto it = row->stale ? blocks.begin() : std::lower_bound(blocks.begin(), blocks.end(), block, before);
    blocks.erase(std::find(it, blocks.end(), block));
    if (row->blocks.empty())
        dropEmptyRows();
}

// One pass over each row that holds any of them, instead of one shift of the row per block.
void BlockRows::remove(const std::unordered_set<const DialogBlock*>& blocks)
{
    std::unordered_set<Row*> touched;
    for (const DialogBlock* block : blocks) {
        const auto found = m_rowOf.find(block);
        if (found == m_rowOf.end())
            continue;
        touched.insert(found->second);
        m_rowOf.erase(found);
    }
    for (Row* row : touched) {
        auto& held = row->blocks;
        held.erase(std::remove_if(held.begin(), held.end(),
                                  [&](const DialogBlock* b) { return blocks.count(b) != 0; }),
                   held.end());
    }
    dropEmptyRows();
}

void BlockRows::dropEmptyRows()
{
    m_rows.erase(std::remove_if(m_rows.begin(), m_rows.end(),
                                [](const std::unique_ptr<Row>& row) { return row->blocks.empty(); }),
                 m_rows.end());
}

void BlockRows::timesChanged(DialogBlock* block)
{
    const auto found = m_rowOf.find(block);
    if (found == m_rowOf.end())
        return;
    found->second->stale = true;
}

void BlockRows::sortRow(Row& row)
{
    auto& blocks = row.blocks;
    std::stable_sort(blocks.begin(), blocks.end(), before);
    row.ordered = std::all_of(blocks.begin(), blocks.end(),
                              [](const DialogBlock* b) { return b->start <= b->end; });
    for (size_t i = 1; row.ordered && i < blocks.size(); ++i) {
        const DialogBlock* p = blocks[i - 1];
        const DialogBlock* q = blocks[i];
        row.ordered = q->start >= p->end || (p->start == p->end && p->start == q->start);
    }
    row.stale = false;
}

void BlockRows::settle() const
{
    for (const std::unique_ptr<Row>& row : m_rows) {
        if (row->stale)
            sortRow(*row);
    }
}

const std::vector<DialogBlock*>& BlockRows::row(int index) const
{
    settle();
    return m_rows[size_t(index)]->blocks;
}

void BlockRows::clear()
{
    m_rows.clear();
    m_rowOf.clear();
}

bool BlockRows::sameLayout(const BlockRows& other) const
{
    settle();
    other.settle();
    return std::equal(m_rows.begin(), m_rows.end(), other.m_rows.begin(), other.m_rows.end(),
                      [](const std::unique_ptr<Row>& a, const std::unique_ptr<Row>& b) {
                          return a->blocks == b->blocks;
                      });
}
