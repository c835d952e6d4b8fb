#pragma once
// Reduces a frame of 32-bit colours to at most 254 palette colours with a colour tree whose
// nodes have 16 children, one bit each of red, green, blue and alpha, five levels deep.

#include "formats/pgswriter.h"

#include <QtGlobal>

#include <vector>

class OctreeQuantizer {
public:
    static constexpr int MaxColours = 254;
    // Stands in the first unused palette entry when fewer than 254 colours are used.
    static constexpr quint32 UnusedMarker = 0xC0DECAFE;

    // `words` are packed red | green << 8 | blue << 16 | alpha << 24, word 0 transparent. On
    // return the first `count` bytes of the buffer hold the palette index of each word.
    static PgsWriter::Palette quantize(quint32* words, int count);

private:
    struct Node {
        int children[16];
        bool leaf = false;
        int paletteIndex = 0;
        qint32 count = 0;
        // Wider than a frame of one colour can fill, so an average never overflows.
        quint64 sums[4] = {0, 0, 0, 0};
        Node();
    };

    static constexpr int LeafLevel = 5;

    OctreeQuantizer();
    void insert(quint32 word);
    void reduce();
    void reduceNode(Node& node);
    int numberLeaves(int node, int next, PgsWriter::Palette& palette);
    int indexOf(quint32 word) const;

    std::vector<Node> m_nodes;
    std::vector<int> m_levels[LeafLevel + 1];
    int m_leafCount = 0;
};
