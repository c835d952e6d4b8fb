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
    if (!row.ordered || block.start > block.end)
        return std::none_of(row.blocks.begin(), row.blocks.end(), clashes);

    // Ordered row, proper block: a clash either has the same times or has an end after the
    // block's start and a start before its end; those form one run of the row.
    const auto& blocks = row.blocks;
    auto same = std::lower_bound(blocks.begin(), blocks.end(), &block, before);
    for (; same != blocks.end() && (*same)->start == block.start && (*same)->end == block.end; ++same) {
        if (*same != ignored)
            return false;
    }
    auto it = std::partition_point(blocks.begin(), blocks.end(),
                                   [&](const DialogBlock* p) { return p->end <= block.start; });
    for (; it != blocks.end() && (*it)->start < block.end; ++it) {
        if (clashes(*it))
            return false;
    }
    return true;
}

void BlockRows::insertOrdered(Row& row, DialogBlock* block)
{
    if (block->start > block->end || !fits(row, *block, block))
        row.ordered = false;
    row.blocks.insert(std::upper_bound(row.blocks.begin(), row.blocks.end(), block, before), block);
}

bool BlockRows::place(DialogBlock* block, bool overlapsAll)
{
    if (overlapsAll)
        return false; // rows are never empty
    settle();
    for (const std::unique_ptr<Row>& row : m_rows) {
        if (fits(*row, *block, nullptr)) {
            insertOrdered(*row, block);
            m_rowOf[block] = row.get();
            return true;
        }
    }
    return false;
}

void BlockRows::add(DialogBlock* block, bool overlapsAll)
{
    if (!block || place(block, overlapsAll))
        return;
    auto row = std::make_unique<Row>();
    insertOrdered(*row, block);
    m_rowOf[block] = row.get();
    m_rows.push_back(std::move(row));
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
    if (row->blocks.empty()) {
        m_rows.erase(std::find_if(m_rows.begin(), m_rows.end(),
                                  [row](const std::unique_ptr<Row>& r) { return r.get() == row; }));
    }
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
