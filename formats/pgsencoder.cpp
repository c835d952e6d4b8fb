#include "formats/pgsencoder.h"

#include "core/orderedjobs.h"
#include "formats/octreequantizer.h"

#include <QDebug>

#include <algorithm>
#include <chrono>
#include <memory>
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

// Clears every pixel whose alpha is 0; answers whether the whole frame is transparent. The
// pixels are read as words, the alpha byte being the highest on this platform, so that the loop
// runs over whole registers.
bool clearTransparentPixels(quint32* frame, qint64 pixels)
{
    static_assert(Q_BYTE_ORDER == Q_LITTLE_ENDIAN, "alpha is the fourth byte of a pixel");
    quint32 opaque = 0;
    for (qint64 i = 0; i < pixels; ++i) {
        const quint32 alpha = frame[i] & 0xFF000000u;
        frame[i] = alpha == 0 ? 0 : frame[i];
        opaque |= alpha;
    }
    return opaque == 0;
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

// A frame on its way into an event: its pixels with the transparent ones cleared, and once
// prepared, its objects, palette and index image (the first bytes of `work`).
struct PreparedFrame {
    explicit PreparedFrame(qint64 count)
        : pixels(size_t(count), 0)
        , work(size_t(count), 0)
    {
    }

    quint8* bytes() { return reinterpret_cast<quint8*>(pixels.data()); }

    // Words keep the buffers 4-byte aligned; operator new gives 16 on this platform.
    std::vector<quint32> pixels;
    std::vector<quint32> work;
    bool transparent = false;
    bool prepared = false;
    int objectCount = 0;
    Rect objects[2];
    PgsWriter::Palette palette{};
};

using FramePointer = std::unique_ptr<PreparedFrame>;

// Called once the frame's pixels are in.
void clearFrame(PreparedFrame& frame)
{
    frame.transparent = clearTransparentPixels(frame.pixels.data(), qint64(frame.pixels.size()));
    frame.prepared = false;
}

void prepareEvent(PreparedFrame& frame, int width, int height)
{
    const qint64 count = qint64(frame.pixels.size());
    toWords(frame.bytes(), frame.work.data(), count);
    frame.objectCount = PgsEncoder::findObjects(frame.work.data(), width, height, frame.objects);
    frame.palette = OctreeQuantizer::quantize(frame.work.data(), int(count));
    frame.prepared = true;
}

// Runs of identical frames become events: a frame unlike the one before ends the open event
// and, unless it is transparent, starts the next.
class EventStream {
public:
    EventStream(PgsWriter& writer, int width, int height)
        : m_writer(writer)
        , m_width(width)
        , m_height(height)
    {
    }

    // Takes a cleared frame first shown at `startFrame`. When it starts an event it is kept and
    // `frame` comes back with a spare buffer (or null).
    void add(FramePointer& frame, int startFrame)
    {
        if (m_pending) {
            if (frame->pixels == m_open->pixels)
                return;
            finish(startFrame);
        }
        if (frame->transparent)
            return;
        if (!frame->prepared)
            prepareEvent(*frame, m_width, m_height);
        std::swap(frame, m_open);
        m_openStart = startFrame;
        m_pending = true;
    }

    void finish(int endFrame)
    {
        if (!m_pending)
            return;
        const auto* indexImage = reinterpret_cast<const quint8*>(m_open->work.data());
        m_writer.addEvent(indexImage, m_open->objectCount, m_open->objects, m_open->palette,
                          m_openStart, endFrame);
        m_pending = false;
    }

private:
    PgsWriter& m_writer;
    const int m_width;
    const int m_height;
    FramePointer m_open;
    int m_openStart = 0;
    bool m_pending = false;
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

namespace {

// The file's writer once the frames are known to be worth writing; null otherwise, with
// `result` the encoder's answer: 0 when there is no frame, 1 when the file cannot start.
std::unique_ptr<PgsWriter> startWriting(const QString& path, int fpsNum, int fpsDen,
                                        int countFrames, int width, int height, int& result)
{
    result = 1;
    if (width < kMinimumSize || height < kMinimumSize) {
        qCritical("Error: Video dimensions below 8x8 (%dx%d).", width, height);
        return nullptr;
    }
    if (countFrames < 1) {
        qWarning("No frames found.");
        result = 0;
        return nullptr;
    }
    return PgsWriter::open(path, width, height, fpsNum, fpsDen);
}

} // namespace

int PgsEncoder::encode(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                       int countFrames, int width, int height, void* context1, void* context2,
                       PgsFrameCallback callback)
{
    int result = 1;
    const std::unique_ptr<PgsWriter> writer =
        startWriting(supOutputFn, fpsNum, fpsDen, countFrames, width, height, result);
    if (!writer)
        return result;

    const qint64 pixels = qint64(width) * height;
    EventStream events(*writer, width, height);
    FramePointer frame;
    const int lastFrame = initFrame + countFrames;
    for (int number = initFrame; number <= lastFrame; ++number) {
        if (!frame)
            frame = std::make_unique<PreparedFrame>(pixels);
        if (callback(frame->bytes(), context1, context2, width, height, number,
                     number == initFrame)
            != 0) {
            qCritical("Error reading frame.");
            return 1;
        }
        clearFrame(*frame);
        events.add(frame, number);
    }
    events.finish(lastFrame + 1);
    return writer->close() ? 0 : 1;
}

namespace {

// Renders a run into a frame of its own, cleared and, unless transparent, prepared.
OrderedJobs<FramePointer>::Job prepareRuns(const PgsEncoder::RunRenderer& render, int width,
                                           int height)
{
    return [render, width, height](int run, FramePointer& frame) {
        if (!frame)
            frame = std::make_unique<PreparedFrame>(qint64(width) * height);
        const int status = render(frame->bytes(), run);
        if (status == 0) {
            clearFrame(*frame);
            if (!frame->transparent)
                prepareEvent(*frame, width, height);
        }
        return status;
    };
}

} // namespace

int PgsEncoder::encodeRuns(const QString& supOutputFn, int fpsNum, int fpsDen, int initFrame,
                           int countFrames, int width, int height, const QVector<int>& runStarts,
                           int threads, const RunRendererFactory& makeRenderer,
                           const std::function<bool(int)>& proceed)
{
    int result = 1;
    const std::unique_ptr<PgsWriter> writer =
        startWriting(supOutputFn, fpsNum, fpsDen, runStarts.isEmpty() ? 0 : countFrames, width,
                     height, result);
    if (!writer)
        return result;

    EventStream events(*writer, width, height);
    // A frame in flight at 1920 x 1080 holds 16 MB: a few runs ahead keep the encoder fed.
    const int threadCount = std::max(threads, 1);
    OrderedJobs<FramePointer> renderers(
        runStarts.size(), threadCount, threadCount + 2,
        [makeRenderer, width, height] { return prepareRuns(makeRenderer(), width, height); });
    for (int run = 0; run < runStarts.size(); ++run) {
        int status = 0;
        FramePointer frame;
        while (!renderers.take(run, std::chrono::milliseconds(50), status, frame)) {
            if (!proceed(run))
                return 1;
        }
        if (status != 0) {
            qCritical("Error reading frame.");
            return 1;
        }
        events.add(frame, runStarts.at(run));
        if (frame)
            renderers.taken(run, std::move(frame));
        else
            renderers.taken(run);
        if (!proceed(run + 1))
            return 1;
    }
    events.finish(initFrame + countFrames + 1);
    return writer->close() ? 0 : 1;
}
