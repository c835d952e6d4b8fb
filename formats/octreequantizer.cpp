/*
 * Reduces a picture's colours to a palette and replaces its pixels by palette indexes in the same
 * buffer. All nonzero words first go into a tree that branches on one bit of each channel per
 * level; then the deepest nodes are merged until few enough leaves remain. Each leaf becomes a
 * palette entry with the mean of its colours, and a second pass over the pixels looks up their
 * leaves. Word 0 stays out of the tree and keeps index 0.
 */
#include "formats/octreequantizer.h"

#include <algorithm>

namespace {

// A reduced node's count and sums are halved once they pass this, as the sums were 32-bit.
constexpr qint32 kHalvingCount = 11480800;

int channel(quint32 word, int c)
{
    return int((word >> (8 * c)) & 0xFF);
}

// Bit 7 - level of red, green, blue and alpha, weighted 1, 2, 4 and 8.
int childIndex(quint32 word, int level)
{
    // For the word 0xFF000080, level 0 sees the top bits of red and alpha set and gives 1 + 8 = 9;
    // level 1 sees alpha's alone and gives 8.
    const int bit = 7 - level;
    int index = 0;
    for (int c = 0; c < 4; ++c)
        index |= ((channel(word, c) >> bit) & 1) << c;
    return index;
}

} // namespace

OctreeQuantizer::Node::Node()
{
    // 0 is the root's index, so -1 marks an absent child.
    std::fill(std::begin(children), std::end(children), -1);
}

OctreeQuantizer::OctreeQuantizer()
    : m_nodes(1)
{
}

PgsWriter::Palette OctreeQuantizer::quantize(quint32* words, int count)
{
    OctreeQuantizer tree;
    for (int i = 0; i < count; ++i) {
        if (words[i] != 0)
            tree.insert(words[i]);
    }
    tree.reduce();
    PgsWriter::Palette palette{};
    // Leaves are numbered from 1 because index 0 belongs to word 0.
    const int next = tree.numberLeaves(0, 1, palette);
    if (next <= MaxColours)
        palette[next] = UnusedMarker;

    // Byte i lies in word i / 4, which is read before it is overwritten.
    auto* indexes = reinterpret_cast<quint8*>(words);
    quint32 lastWord = 0;
    int lastIndex = 0;
    for (int i = 0; i < count; ++i) {
        const quint32 word = words[i];
        // Runs of equal pixels reuse the last index and skip the walk down the tree.
        if (word != lastWord) {
            lastWord = word;
            lastIndex = word == 0 ? 0 : tree.indexOf(word);
        }
        indexes[i] = quint8(lastIndex);
    }
    return palette;
}

void OctreeQuantizer::insert(quint32 word)
{
    int node = 0;
    for (int level = 0; level < LeafLevel; ++level) {
        const int index = childIndex(word, level);
        int child = m_nodes[node].children[index];
        if (child < 0) {
            child = int(m_nodes.size());
            // Growing the vector may move the nodes, so the parent is addressed by index again
            // afterwards instead of through a reference.
            m_nodes.emplace_back();
            m_nodes[node].children[index] = child;
            m_levels[level + 1].push_back(child);
            if (level + 1 == LeafLevel) {
                m_nodes[child].leaf = true;
                ++m_leafCount;
            }
        }
        node = child;
    }
    Node& leaf = m_nodes[node];
    ++leaf.count;
    for (int c = 0; c < 4; ++c)
        leaf.sums[c] += quint64(channel(word, c));
}

void OctreeQuantizer::reduce()
{
    // Working upwards means that the children of a node are already leaves when it is merged. The
    // root is left out.
    for (int level = LeafLevel - 1; level >= 1; --level) {
        const std::vector<int>& nodes = m_levels[level];
        for (auto it = nodes.rbegin(); it != nodes.rend(); ++it) {
            if (m_leafCount <= MaxColours)
                return;
            reduceNode(m_nodes[*it]);
        }
    }
}

void OctreeQuantizer::reduceNode(Node& node)
{
    int merged = 0;
    for (int& childSlot : node.children) {
        if (childSlot < 0)
            continue;
        const Node& child = m_nodes[childSlot];
        node.count += child.count;
        if (node.count >= kHalvingCount) {
            node.count >>= 1;
            for (quint64& sum : node.sums)
                sum >>= 1;
        }
        for (int c = 0; c < 4; ++c)
            node.sums[c] += child.sums[c];
        // Detaching the child makes this node the end of the path for each colour below it.
        childSlot = -1;
        ++merged;
    }
    node.leaf = true;
    // Merging three children removes three leaves and adds one, a change of -2; a single child
    // changes nothing.
    m_leafCount += 1 - merged;
}

int OctreeQuantizer::numberLeaves(int index, int next, PgsWriter::Palette& palette)
{
    Node& node = m_nodes[index];
    if (node.leaf) {
        quint32 colour = 0;
        // Integer division rounds down: 10 and 13 average to 11.
        for (int c = 0; c < 4; ++c)
            colour |= quint32(node.sums[c] / quint64(node.count)) << (8 * c);
        node.paletteIndex = next;
        palette[next] = colour;
        return next + 1;
    }
    for (int child : node.children) {
        if (child >= 0)
            next = numberLeaves(child, next, palette);
    }
    return next;
}

// The word must have been inserted before, or the walk could reach an absent child.
int OctreeQuantizer::indexOf(quint32 word) const
{
    int node = 0;
    for (int level = 0; !m_nodes[node].leaf && level < LeafLevel; ++level)
        node = m_nodes[node].children[childIndex(word, level)];
    return m_nodes[node].paletteIndex;
}
