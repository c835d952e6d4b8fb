#include "formats/pgsencoder.h"

#include "formats/octreequantizer.h"

#include <QDebug>

#include <algorithm>
#include <cstring>
#include <vector>

namespace {

using Rect = PgsWriter::Rect;

constexpr int kMinimumSize = 8;
constexpr int kGridCells = 24;
constexpr int kMaxGridCells = 25;
constexpr qint64 kMaxMergeWaste = 150000;

// A span shorter than 8 becomes 8 long, moved back from the frame's far edge when it would pass it.
void widenToMinimum(qint32& start, qint32& length, int limit)
{
    if (length >= kMinimumSize)
        return;
    length = kMinimumSize;
    if (start + kMinimumSize > limit)
        start = limit - kMinimumSize;
}

bool isTransparent(const quint8* pixel)
{
    return pixel[3] == 0;
}

// Clears every pixel whose alpha is 0; answers whether the whole frame is transparent.
bool clearTransparentPixels(quint8* frame, qint64 pixels)
{
    bool allTransparent = true;
    for (qint64 i = 0; i < pixels; ++i) {
        quint8* pixel = frame + 4 * i;
        if (isTransparent(pixel))
            std::memset(pixel, 0, 4);
        else
            allTransparent = false;
    }
    return allTransparent;
}

bool isAllTransparent(const quint8* frame, qint64 pixels)
{
    for (qint64 i = 0; i < pixels; ++i) {
        if (!isTransparent(frame + 4 * i))
            return false;
    }
    return true;
}

// Blue, green, red, alpha bytes become red | green << 8 | blue << 16 | alpha << 24.
void toWords(const quint8* frame, quint32* words, qint64 pixels)
{
    for (qint64 i = 0; i < pixels; ++i) {
        const quint8* p = frame + 4 * i;
        words[i] = quint32(p[2]) | quint32(p[1]) << 8 | quint32(p[0]) << 16
            | quint32(p[3]) << 24;
    }
}

// The coarse grid of cells holding visible pixels. A frame needing more than 25 whole cells
// along an axis has its last cell stretched to the frame's edge.
class CellGrid {
public:
    CellGrid(const quint32* words, int width, int height)
        : m_width(width)
        , m_height(height)
        , m_cellWidth(std::max(1, width / kGridCells))
        , m_cellHeight(std::max(1, height / kGridCells))
        , m_columns(std::min(kMaxGridCells, (width + m_cellWidth - 1) / m_cellWidth))
        , m_rows(std::min(kMaxGridCells, (height + m_cellHeight - 1) / m_cellHeight))
    {
        for (int y = 0; y < height; ++y) {
            const int row = std::min(y / m_cellHeight, m_rows - 1);
            const quint32* line = words + qint64(y) * width;
            for (int x = 0; x < width; ++x) {
                if (line[x] != 0)
                    m_free[row][std::min(x / m_cellWidth, m_columns - 1)] = true;
            }
        }
    }

    // Regions in cell units, found row by row.
    QVector<Rect> takeRegions()
    {
        QVector<Rect> regions;
        for (int r = 0; r < m_rows; ++r) {
            for (int c = 0; c < m_columns; ++c) {
                if (m_free[r][c])
                    regions.append(takeRegion(c, r));
            }
        }
        return regions;
    }

    Rect toPixels(const Rect& cells) const
    {
        const int lastColumn = cells.x + cells.width - 1;
        const int lastRow = cells.y + cells.height - 1;
        const qint32 x = cells.x * m_cellWidth;
        const qint32 y = cells.y * m_cellHeight;
        const qint32 right = lastColumn == m_columns - 1 ? m_width : (lastColumn + 1) * m_cellWidth;
        const qint32 bottom = lastRow == m_rows - 1 ? m_height : (lastRow + 1) * m_cellHeight;
        return {x, y, right - x, bottom - y};
    }

private:
    Rect takeRegion(int c0, int r0)
    {
        int c1 = c0;
        while (c1 + 1 < kMaxGridCells && m_free[r0][c1 + 1])
            ++c1;
        take(r0, c0, c1);
        int r1 = r0;
        while (canGrowInto(r1 + 1, c0, c1)) {
            ++r1;
            take(r1, c0, c1);
        }
        return {c0, r0, c1 - c0 + 1, r1 - r0 + 1};
    }

    // A span at the grid's left or right edge is its own neighbour there, so it never grows.
    bool canGrowInto(int row, int c0, int c1) const
    {
        if (row >= m_rows)
            return false;
        for (int c = c0; c <= c1; ++c) {
            if (!m_free[row][c])
                return false;
        }
        const int left = c0 > 0 ? c0 - 1 : 0;
        const int right = c1 < kMaxGridCells - 1 ? c1 + 1 : kMaxGridCells - 1;
        return !m_free[row][left] && !m_free[row][right];
    }

    void take(int row, int c0, int c1)
    {
        for (int c = c0; c <= c1; ++c)
            m_free[row][c] = false;
    }

    int m_width;
    int m_height;
    int m_cellWidth;
    int m_cellHeight;
    int m_columns;
    int m_rows;
    bool m_free[kMaxGridCells][kMaxGridCells] = {};
};

bool overlapOrTouch(const Rect& a, const Rect& b)
{
    const Rect& left = a.x <= b.x ? a : b;
    const Rect& right = a.x <= b.x ? b : a;
    const Rect& upper = a.y <= b.y ? a : b;
    const Rect& lower = a.y <= b.y ? b : a;
    return left.x + left.width >= right.x && upper.y + upper.height >= lower.y;
}

// Seeds are the two regions farthest apart; every region then joins the group it enlarges less.
void splitInTwoGroups(const QVector<Rect>& regions, Rect& a, Rect& b)
{
    qint64 widest = -1;
    for (int j = 0; j < regions.size(); ++j) {
        for (int k = 0; k < regions.size(); ++k) {
            if (j == k)
                continue;
            const qint64 spread = regions[j].united(regions[k]).area();
            if (spread >= widest) {
                widest = spread;
                a = regions[j];
                b = regions[k];
            }
        }
    }
    for (const Rect& region : regions) {
        const Rect withA = a.united(region);
        const Rect withB = b.united(region);
        if (withA.area() - a.area() < withB.area() - b.area())
            a = withA;
        else
            b = withB;
    }
}

// The event being built: its first frame, objects and palette; its index image is the work buffer.
struct PendingEvent {
    int startFrame = 0;
    int objectCount = 0;
    Rect objects[2];
    PgsWriter::Palette palette{};
};

} // namespace

Rect PgsEncoder::cropToContent(const quint32* words, int width, int height, Rect rect)
{
    const qint32 left = std::max(rect.x, 0);
    const qint32 top = std::max(rect.y, 0);
    const qint32 right = std::min(rect.x + rect.width, width);
    const qint32 bottom = std::min(rect.y + rect.height, height);
    qint32 minX = right, minY = bottom, maxX = left - 1, maxY = top - 1;
    for (qint32 y = top; y < bottom; ++y) {
        const quint32* line = words + qint64(y) * width;
        for (qint32 x = left; x < right; ++x) {
            if (line[x] == 0)
                continue;
            minX = std::min(minX, x);
            maxX = std::max(maxX, x);
            minY = std::min(minY, y);
            maxY = std::max(maxY, y);
        }
    }
    Rect cropped = maxX < minX ? Rect{left, top, 0, 0}
                               : Rect{minX, minY, maxX - minX + 1, maxY - minY + 1};
    widenToMinimum(cropped.x, cropped.width, width);
    widenToMinimum(cropped.y, cropped.height, height);
    return cropped;
}

int PgsEncoder::findObjects(const quint32* words, int width, int height, Rect objects[2])
{
    CellGrid grid(words, width, height);
    const QVector<Rect> regions = grid.takeRegions();
    if (regions.size() < 2) {
        const Rect whole = regions.isEmpty() ? Rect{0, 0, width, height}
                                             : grid.toPixels(regions.first());
        objects[0] = cropToContent(words, width, height, whole);
        return 1;
    }
    Rect groupA, groupB;
    splitInTwoGroups(regions, groupA, groupB);
    const Rect a = cropToContent(words, width, height, grid.toPixels(groupA));
    const Rect b = cropToContent(words, width, height, grid.toPixels(groupB));
    const Rect both = a.united(b);
    const qint64 waste = both.area() - a.area() - b.area();
    const bool compact = both.area() < 3 * (a.area() + b.area()) / 2 && waste < kMaxMergeWaste;
    if (overlapOrTouch(a, b) || compact) {
        objects[0] = cropToContent(words, width, height, both);
        return 1;
    }
    objects[0] = a;
    objects[1] = b;
    return 2;
}

int PgsEncoder::encode(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                       int countFrames, int width, int height, void* context1, void* context2,
                       PgsFrameCallback callback)
{
    if (width < kMinimumSize || height < kMinimumSize) {
        qCritical("Error: Video dimensions below 8x8 (%dx%d).", width, height);
        return 1;
    }
    const qint64 pixels = qint64(width) * height;
    // Words keep the buffers 4-byte aligned; operator new gives 16 on this platform.
    std::vector<quint32> readBuffer(size_t(pixels), 0);
    std::vector<quint32> referenceBuffer(size_t(pixels), 0);
    std::vector<quint32> workBuffer(size_t(pixels), 0);
    if (countFrames < 1) {
        qWarning("No frames found.");
        return 0;
    }
    std::unique_ptr<PgsWriter> writer =
        PgsWriter::open(supOutputFn, width, height, fpsNum, fpsDen);
    if (!writer)
        return 1;

    const auto* indexImage = reinterpret_cast<const quint8*>(workBuffer.data());
    PendingEvent event;
    bool pending = false;
    const int lastFrame = initFrame + countFrames;
    for (int frame = initFrame; frame <= lastFrame; ++frame) {
        auto* frameBytes = reinterpret_cast<quint8*>(readBuffer.data());
        if (callback(frameBytes, context1, context2, width, height, frame, frame == initFrame)
            != 0) {
            qCritical("Error reading frame.");
            return 1;
        }
        if (!pending && isAllTransparent(frameBytes, pixels))
            continue;
        const bool transparent = clearTransparentPixels(frameBytes, pixels);
        if (pending) {
            if (readBuffer == referenceBuffer)
                continue;
            writer->addEvent(indexImage, event.objectCount, event.objects, event.palette,
                             event.startFrame, frame);
            pending = false;
            if (transparent)
                continue;
        }
        toWords(frameBytes, workBuffer.data(), pixels);
        event.startFrame = frame;
        event.objectCount = findObjects(workBuffer.data(), width, height, event.objects);
        event.palette = OctreeQuantizer::quantize(workBuffer.data(), int(pixels));
        readBuffer.swap(referenceBuffer);
        pending = true;
    }
    if (pending) {
        writer->addEvent(indexImage, event.objectCount, event.objects, event.palette,
                         event.startFrame, lastFrame + 1);
    }
    return writer->close() ? 0 : 1;
}
