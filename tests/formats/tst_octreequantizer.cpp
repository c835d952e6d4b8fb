/*
 * Checks the palette and the pixel indexes that OctreeQuantizer::quantize() makes from RGBA words.
 * The call works in place: it returns the palette and overwrites the words with one index byte per
 * pixel. Index 0 is the transparent entry, colours follow from 1 without gaps, and UnusedMarker
 * comes right after the last colour if there is room.
 */
#include "formats/octreequantizer.h"

#include <QSet>
#include <QtTest>

#include <cstdlib>
#include <vector>

namespace {

quint32 rgba(int r, int g, int b, int a)
{
    return quint32(r) | quint32(g) << 8 | quint32(b) << 16 | quint32(a) << 24;
}

const quint8* indexesOf(const std::vector<quint32>& words)
{
    // Valid only after quantize(): the indexes lie packed at the start of the buffer, so eight
    // pixels fill the first two words.
    return reinterpret_cast<const quint8*>(words.data());
}

} // namespace

class TestOctreeQuantizer : public QObject {
    Q_OBJECT

private slots:
    void fewColours();
    void manyColoursAreReduced();
};

void TestOctreeQuantizer::fewColours()
{
    // Two reds share a leaf (same top five bits) and average; blue sorts after red because
    // the child index weighs red 1 and blue 4.
    const quint32 red = rgba(255, 0, 0, 255);
    const quint32 darkerRed = rgba(248, 0, 0, 255);
    const quint32 blue = rgba(0, 0, 255, 255);
    std::vector<quint32> words{blue, 0, red, darkerRed, blue, 0, 0, 0};
    const PgsWriter::Palette palette = OctreeQuantizer::quantize(words.data(), 8);

    QCOMPARE(palette[0], 0u);
    // The mean of 255 and 248 is 251.5, cut to 251.
    QCOMPARE(palette[1], rgba(251, 0, 0, 255));
    QCOMPARE(palette[2], blue);
    QCOMPARE(palette[3], OctreeQuantizer::UnusedMarker);
    QCOMPARE(palette[4], 0u);
    const quint8* indexes = indexesOf(words);
    QCOMPARE(QByteArray(reinterpret_cast<const char*>(indexes), 8),
             QByteArray::fromHex("0200010102000000"));
}

void TestOctreeQuantizer::manyColoursAreReduced()
{
    // 40 × 40 distinct colours, each in a leaf of its own before the reduction.
    std::vector<quint32> original;
    // Red and green cross the top bit between 21 * 6 = 126 and 22 * 6 = 132, so those neighbours
    // may not share an entry.
    for (int r = 0; r < 40; ++r) {
        for (int g = 0; g < 40; ++g)
            original.push_back(rgba(r * 6, g * 6, 128, 200));
    }
    // The colours are needed again after quantize() has overwritten its input.
    std::vector<quint32> words = original;
    const PgsWriter::Palette palette =
        OctreeQuantizer::quantize(words.data(), int(original.size()));

    const quint8* indexes = indexesOf(words);
    QSet<int> used;
    for (size_t i = 0; i < original.size(); ++i) {
        const int index = indexes[i];
        QVERIFY(index >= 1 && index <= OctreeQuantizer::MaxColours);
        used.insert(index);
        // Leaves only merge within a level-1 cell: each channel's top bit is kept.
        const quint32 colour = palette[index];
        QVERIFY(colour != 0 && colour != OctreeQuantizer::UnusedMarker);
        for (int c = 0; c < 4; ++c)
            QCOMPARE((colour >> (8 * c + 7)) & 1, (original[i] >> (8 * c + 7)) & 1);
    }
    QVERIFY(used.size() > 16);
    QVERIFY(used.size() <= OctreeQuantizer::MaxColours);
    // With 100 colours used, for example, they must be exactly 1 to 100, with the marker at 101.
    const int next = used.size() + 1;
    for (int i = 1; i < next; ++i)
        QVERIFY(used.contains(i));
    if (next <= OctreeQuantizer::MaxColours)
        QCOMPARE(palette[next], OctreeQuantizer::UnusedMarker);
}

QTEST_GUILESS_MAIN(TestOctreeQuantizer)
#include "tst_octreequantizer.moc"
