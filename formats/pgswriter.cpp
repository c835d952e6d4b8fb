/*
 * Writes subtitle events as a PGS stream of timed segments. `addEvent` run-length codes the
 * objects at once and queues the event; nothing reaches the file until `flushEpoch` runs, because
 * the windows of an epoch are computed from the objects of all its events. A flush happens when a
 * gap or the object limit ends the epoch, and in `close`, which has to be called for the last
 * epoch to be written. Each flush writes one display set per event and then an empty composition.
 * A failed write is only remembered in `m_writeFailed` and reported by `close`.
 */
#include "formats/pgswriter.h"

#include "core/common_files.h"

#include <QDebug>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

constexpr quint8 kSegmentPds = 0x14;
constexpr quint8 kSegmentOds = 0x15;
constexpr quint8 kSegmentPcs = 0x16;
constexpr quint8 kSegmentWds = 0x17;
constexpr quint8 kSegmentEnd = 0x80;

constexpr quint8 kStateNormal = 0x00;
constexpr quint8 kStateAcquisitionPoint = 0x40;
constexpr quint8 kStateEpochStart = 0x80;

constexpr quint8 kFirstAndLastFragment = 0xC0;
constexpr quint8 kFirstFragment = 0x80;
constexpr quint8 kLastFragment = 0x40;
constexpr quint8 kMiddleFragment = 0x00;
// The first fragment has 11 bytes ahead of its data and later ones have 4, so both kinds end at
// 65519 bytes (65508 + 11, 65515 + 4) and fit the 16-bit segment size.
constexpr int kFirstFragmentData = 65508;
constexpr int kNextFragmentData = 65515;
// The object's length field also counts the two 16-bit numbers for width and height that precede
// the coded data.
constexpr int kObjectDataExtra = 4;

// The longest run that fits the 14 length bits left beside the two flag bits; up to 63 the 6 bits
// of a single byte are enough.
constexpr int kMaxRun = 16383;
constexpr int kShortRunLimit = 64;
constexpr double kClockRate = 90000.0;

void appendByte(QByteArray& bytes, int value)
{
    // The mask keeps the low 8 bits, so the wider helpers can pass a shifted value without
    // trimming it.
    bytes.append(char(value & 0xFF));
}

void append16(QByteArray& bytes, int value)
{
    appendByte(bytes, value >> 8);
    appendByte(bytes, value);
}

void append24(QByteArray& bytes, int value)
{
    appendByte(bytes, value >> 16);
    append16(bytes, value);
}

// The 32-bit fields hold times modulo 2^32. A time before the stream's start (decoding the
// first event when it shows at frame 0) is written as 0: wrapped, it would read as 13 hours on.
void appendTime(QByteArray& bytes, qint64 ticks)
{
    // Narrowing drops everything above 32 bits: 4294967301 ticks are written as 5.
    const auto value = quint32(quint64(std::max<qint64>(ticks, 0)));
    append16(bytes, int(value >> 16));
    append16(bytes, int(value & 0xFFFF));
}

// 9/3200 ticks a pixel to draw, 9/1600 to decode, rounded up.
qint64 drawTime(qint64 width, qint64 height)
{
    // Adding the divisor less one before dividing rounds up: an 800 × 100 window takes exactly 225
    // ticks, and one more pixel would make it 226.
    return (9 * width * height + 3199) / 3200;
}

qint64 decodeTime(const PgsWriter::Rect& rect)
{
    // Twice the drawing time for the same area, apart from rounding; the times of an epoch's first
    // display set build on this ratio.
    return (9 * qint64(rect.width) * rect.height + 1599) / 1600;
}

// Bottom first; on equal y the right one first.
bool drawnBefore(const PgsWriter::Rect& a, const PgsWriter::Rect& b)
{
    return a.y != b.y ? a.y > b.y : a.x > b.x;
}

// Codes one run of 1 to 16383 equal pixels. Index 5 twice gives 05 05, three times 00 83 05, and
// 300 times 00 C1 2C 05; index 0 for 300 pixels gives 00 41 2C.
void appendRun(QByteArray& rle, int index, int run)
{
    // One or two coloured pixels are shorter as plain bytes. Index 0 can't take this way, since a
    // zero byte introduces a coded run.
    if (index != 0 && run <= 2) {
        for (int i = 0; i < run; ++i)
            appendByte(rle, index);
        return;
    }
    const int colourFlag = index != 0 ? 0x80 : 0;
    appendByte(rle, 0);
    if (run < kShortRunLimit) {
        appendByte(rle, run | colourFlag);
    } else {
        appendByte(rle, (run >> 8) | 0x40 | colourFlag);
        appendByte(rle, run);
    }
    if (index != 0)
        appendByte(rle, index);
}

struct Split {
    // Starts at the maximum so that the first candidate replaces it.
    qint64 cost = std::numeric_limits<qint64>::max();
    PgsWriter::Rect first;
    PgsWriter::Rect second;
};

// Clusters of rectangles overlapping along one axis, then the cheapest cut between clusters.
Split bestSplitAlong(QVector<PgsWriter::Rect> rects, bool alongX)
{
    // The two accessors let the same code work on columns or rows.
    const auto start = [alongX](const PgsWriter::Rect& r) { return alongX ? r.x : r.y; };
    const auto size = [alongX](const PgsWriter::Rect& r) { return alongX ? r.width : r.height; };
    std::stable_sort(rects.begin(), rects.end(),
                     [&](const PgsWriter::Rect& a, const PgsWriter::Rect& b) {
                         return start(a) < start(b);
                     });
    QVector<PgsWriter::Rect> clusters;
    qint64 runningEnd = std::numeric_limits<qint64>::min();
    for (const PgsWriter::Rect& rect : rects) {
        const qint64 end = qint64(start(rect)) + size(rect);
        // Rectangles that merely touch start a new cluster. Along y, spans 0 to 50, 40 to 60 and
        // 900 to 1000 give two clusters, 0 to 60 and 900 to 1000.
        if (start(rect) >= runningEnd) {
            clusters.append(rect);
            runningEnd = end;
        } else {
            clusters.last() = clusters.last().united(rect);
            // The maximum is needed because a rectangle may end before an earlier, longer one in
            // the same cluster.
            runningEnd = std::max(runningEnd, end);
        }
    }
    Split best;
    // Clusters up to k go to the first side and the rest to the second. The last k leaves the
    // second side empty, which stands for a single window. As whole clusters are moved, no
    // rectangle is ever cut in two.
    for (int k = 0; k < clusters.size(); ++k) {
        Split candidate;
        for (int i = 0; i < clusters.size(); ++i) {
            PgsWriter::Rect& side = i <= k ? candidate.first : candidate.second;
            side = side.united(clusters.at(i));
        }
        candidate.cost = candidate.first.area() + candidate.second.area();
        // The strict comparison keeps the earliest of equally cheap cuts.
        if (candidate.cost < best.cost)
            best = candidate;
    }
    return best;
}

int clampToRange(int value, int low, int high)
{
    return std::min(std::max(value, low), high);
}

int roundedLevel(double value)
{
    // Halves go up for negative values too: -2.5 becomes -2, where std::round would give -3.
    return int(std::floor(value + 0.5));
}

} // namespace

PgsWriter::Rect PgsWriter::Rect::united(const Rect& other) const
{
    // An empty rectangle adds nothing, so a default one can be the starting value when several are
    // joined.
    if (isEmpty())
        return other;
    if (other.isEmpty())
        return *this;
    const qint32 left = std::min(x, other.x);
    const qint32 top = std::min(y, other.y);
    const qint32 right = std::max(x + width, other.x + other.width);
    const qint32 bottom = std::max(y + height, other.y + other.height);
    return {left, top, right - left, bottom - top};
}

bool PgsWriter::Rect::contains(const Rect& inner) const
{
    // Shared edges count as inside, so a rectangle contains itself; an object that fills its
    // window is still found there.
    return inner.x >= x && inner.y >= y && inner.x + inner.width <= x + width
        && inner.y + inner.height <= y + height;
}

std::unique_ptr<PgsWriter> PgsWriter::open(const QString& path, int width, int height, int fpsNum,
                                           int fpsDen)
{
    std::unique_ptr<PgsWriter> writer(new PgsWriter(width, height, fpsNum, fpsDen));
    writer->m_file.setFileName(path);
    if (!Common::openSaveFile(writer->m_file)) {
        qCritical().noquote() << "Error opening output SUP/PGS file:"
                              << writer->m_file.errorString();
        return nullptr;
    }
    return writer;
}

// The ticks per frame stay fractional, 3753.75 at 24000/1001, so that rounding happens once for
// each time and not once for each frame.
PgsWriter::PgsWriter(int width, int height, int fpsNum, int fpsDen)
    : m_width(width)
    , m_height(height)
    , m_sd(height == 480 || height == 576)
    , m_ticksPerFrame(double(fpsDen) / double(fpsNum) * kClockRate)
    , m_frameRateCode(frameRateCode(fpsNum, fpsDen))
    , m_planeClearTime(drawTime(width, height))
{
}

// Queued events are not flushed here: a writer destroyed without `close` drops them.
PgsWriter::~PgsWriter() = default;

quint8 PgsWriter::frameRateCode(int fpsNum, int fpsDen)
{
    struct Code {
        int num;
        int den;
        quint8 code;
    };
    static constexpr Code codes[] = {{24000, 1001, 0x10}, {24, 1, 0x20},       {25, 1, 0x30},
                                     {30000, 1001, 0x40}, {50, 1, 0x60},       {60000, 1001, 0x70}};
    // Both numbers must match exactly; a rate that isn't listed, or is written unreduced such as
    // 50/2, gets the code of 24000/1001.
    for (const Code& entry : codes) {
        if (entry.num == fpsNum && entry.den == fpsDen)
            return entry.code;
    }
    return 0x10;
}

qint64 PgsWriter::presentationTime(int frame) const
{
    // Computed from the frame number and not by adding up durations, so errors don't accumulate:
    // frame 2 at 24000/1001 is 7507.5 ticks, written as 7508.
    return qint64(std::floor(frame * m_ticksPerFrame + 0.5));
}

void PgsWriter::addEvent(const quint8* indexImage, int objectCount, Rect objects[2],
                         const Palette& palette, int startFrame, int endFrame)
{
    // An event starting at the last end frame or the one after stays in the epoch. The flush has
    // to come before the count is raised, as it sets that count back to 0.
    if (m_epochOpen
        && (startFrame > m_lastQueuedEnd + 1
            || m_epochObjectCount + objectCount > MaxEpochObjects))
        flushEpoch();
    m_epochObjectCount += objectCount;
    m_epochOpen = true;
    m_lastQueuedEnd = endFrame;
    // Swaps in the caller's array, so that object order, ids and decoding times follow the drawing
    // order from here on.
    if (objectCount == 2 && drawnBefore(objects[1], objects[0]))
        std::swap(objects[0], objects[1]);

    Event event;
    event.startFrame = startFrame;
    event.endFrame = endFrame;
    event.objectCount = objectCount;
    for (int k = 0; k < objectCount; ++k) {
        event.objects[k] = objects[k];
        // Coded now, so the queue holds no pointer to the index image and the caller may reuse its
        // buffer after the call.
        event.rle[k] = encodeRle(indexImage, m_width, m_height, objects[k]);
    }
    event.palette = palette;
    m_queue.push_back(std::move(event));
}

bool PgsWriter::close()
{
    // Must precede the commit, since writing the last epoch can still set `m_writeFailed`.
    flushEpoch();
    // Qt's file classes take a short write for success, so every write and the last flush are
    // checked here before the file replaces its target.
    if (Common::commitSaveFile(m_file, !m_writeFailed))
        return true;
    qCritical().noquote() << "Error writing output SUP/PGS file:" << m_file.errorString();
    return false;
}

QByteArray PgsWriter::encodeRle(const quint8* indexImage, int frameWidth, int frameHeight,
                                const Rect& rect)
{
    // Four bytes a pixel always suffice, so the buffer never grows while coding.
    QByteArray rle;
    // The worst case is a row one pixel wide holding index 0: two bytes for the run and two for
    // the row end.
    rle.reserve(int(std::max<qint64>(0, 4 * rect.area())));
    // The rectangle is clipped to the frame on all sides, so no pixel outside the image is read.
    const int rowEnd = std::min(rect.x + rect.width, frameWidth);
    const int rowStart = std::max(rect.x, 0);
    for (int y = std::max(rect.y, 0); y < rect.y + rect.height && y < frameHeight; ++y) {
        const quint8* row = indexImage + qint64(y) * frameWidth;
        int x = rowStart;
        while (x < rowEnd) {
            const int index = row[x];
            int run = 1;
            // Runs stop at the rectangle's edge and never continue into the next row.
            while (x + run < rowEnd && run < kMaxRun && row[x + run] == index)
                ++run;
            appendRun(rle, index, run);
            x += run;
        }
        // Two zero bytes end the row. They can't be mistaken for a run, as a run has a length of
        // at least 1.
        appendByte(rle, 0);
        appendByte(rle, 0);
    }
    rle.squeeze();
    return rle;
}

// Gives one or two windows which together cover all the rectangles, each rectangle lying whole
// inside one of them. Both axes are tried and the smaller total area wins, a tie going to the cut
// along x.
QVector<PgsWriter::Rect> PgsWriter::findWindows(QVector<Rect> rects)
{
    if (rects.isEmpty())
        return {};
    const Split alongX = bestSplitAlong(rects, true);
    const Split alongY = bestSplitAlong(rects, false);
    const Split& best = alongY.cost < alongX.cost ? alongY : alongX;
    QVector<Rect> windows{best.first};
    if (!best.second.isEmpty()) {
        windows.append(best.second);
        // Windows take the same order as the objects of an event.
        if (drawnBefore(windows[1], windows[0]))
            std::swap(windows[0], windows[1]);
    }
    return windows;
}

QByteArray PgsWriter::paletteEntries(const Palette& palette, bool sd)
{
    // Each term: channel × coefficient (÷ divisor) × range ÷ 255, in this order.
    const auto term = [](int channel, double coefficient, double divisor, double range) {
        return channel * coefficient / divisor * range / 255.0;
    };
    constexpr double cr709 = 1.5748;
    constexpr double cb709 = 1.8556;
    // Entry 0 is the transparent colour and may itself be 0, so the search for the first zero
    // entry starts at 1.
    int count = 1;
    while (count < int(palette.size()) && palette[count] != 0)
        ++count;
    QByteArray entries;
    for (int i = 0; i < count; ++i) {
        const quint32 word = palette[i];
        const int r = int(word & 0xFF);
        const int g = int((word >> 8) & 0xFF);
        const int b = int((word >> 16) & 0xFF);
        const int a = int(word >> 24);
        double y, cr, cb;
        // Both branches give luma and colour differences in limited range. Opaque red without `sd`
        // gives y 46.6, cr 112 and cb -25.7, stored as 63, 240 and 102, then alpha 255.
        if (sd) {
            y = term(g, 0.587, 1, 219) + term(r, 0.299, 1, 219) + term(b, 0.114, 1, 219);
            cr = term(r, 0.5, 1, 224) - term(g, 0.418688, 1, 224) - term(b, 0.081312, 1, 224);
            cb = term(r, -0.168736, 1, 224) - term(g, 0.331264, 1, 224) + term(b, 0.5, 1, 224);
        } else {
            y = term(g, 0.7152, 1, 219) + term(r, 0.2126, 1, 219) + term(b, 0.0722, 1, 219);
            // The divisors are twice one less the red or blue weight, 2 × (1 - 0.2126) = 1.5748,
            // which limits the difference to half the range either way.
            cr = term(r, 0.5, 1, 224) - term(g, 0.7152, cr709, 224)
                - term(b, 0.0722, cr709, 224);
            cb = term(r, -0.2126, cb709, 224) - term(g, 0.7152, cb709, 224)
                + term(b, 0.5, 1, 224);
        }
        appendByte(entries, i);
        appendByte(entries, clampToRange(roundedLevel(y) + 16, 16, 235));
        appendByte(entries, clampToRange(roundedLevel(cr) + 128, 16, 240));
        appendByte(entries, clampToRange(roundedLevel(cb) + 128, 16, 240));
        appendByte(entries, a);
    }
    return entries;
}

void PgsWriter::flushEpoch()
{
    if (m_queue.empty())
        return;
    QVector<Rect> rects;
    for (const Event& event : m_queue) {
        for (int k = 0; k < event.objectCount; ++k)
            rects.append(event.objects[k]);
    }
    // The windows have to be known before the first display set, since they are repeated unchanged
    // in every set of the epoch, the closing one included.
    m_windows = findWindows(rects);

    bool first = true;
    Event previous;
    while (!m_queue.empty()) {
        Event event = std::move(m_queue.front());
        m_queue.pop_front();
        if (!first) {
            bool layoutChanged = event.objectCount != previous.objectCount;
            for (int k = 0; k < event.objectCount && !layoutChanged; ++k)
                layoutChanged = event.objects[k] != previous.objects[k];
            // A different count or rectangle gets fresh numbers, and object ids move past those of
            // the previous event: after ids 0 and 1 the next object is 2.
            if (layoutChanged) {
                ++m_compositionNumber;
                ++m_layoutCounter;
                m_objectIdBase += previous.objectCount;
            }
        }
        writeDisplaySet(event, first);
        first = false;
        // Moved only after the display set is written; the next round reads just its object count
        // and rectangles.
        previous = std::move(event);
    }
    writeEpochEnd();
    // `writeEpochEnd` has already taken a number of its own, so this one is for the next epoch.
    // The composition number runs on through the file, while the counters below restart.
    ++m_compositionNumber;
    m_epochObjectCount = 0;
    m_layoutCounter = 0;
    m_objectIdBase = 0;
}

// Writes composition, windows, palette, objects and end marker for one event, with times counted
// back from `p`, when it must be on screen. `first` means nothing of this epoch has been written
// yet, so time to clear the whole plane is included.
void PgsWriter::writeDisplaySet(const Event& event, bool first)
{
    const qint64 p = presentationTime(event.startFrame);
    const qint64 g = m_planeClearTime;
    QVector<qint64> windowTimes;
    qint64 sumW = 0;
    for (const Rect& window : m_windows) {
        windowTimes.append(drawTime(window.width, window.height));
        sumW += windowTimes.last();
    }
    const qint64 w0 = windowTimes.value(0);
    const qint64 t = windowTimes.size() == 2 ? windowTimes.at(1) : w0;
    const bool two = event.objectCount == 2;
    const qint64 o1 = two ? decodeTime(event.objects[1]) : 0;
    const qint64 sumO = decodeTime(event.objects[0]) + o1;

    // Compared before `m_lastWrittenEnd` is overwritten below.
    const bool continues =
        event.startFrame == m_lastWrittenEnd || event.startFrame == m_lastWrittenEnd + 1;
    const quint8 state = continues ? kStateAcquisitionPoint : kStateEpochStart;
    m_lastWrittenEnd = event.endFrame;

    // The moment decoding begins. For one 800 × 100 object filling its window, in a 1920 × 1080
    // frame at p = 180000, the first set starts at 180000 - 225 - 5832 = 173943 and a later one at
    // 180000 - 450 - 225 = 179325.
    qint64 d;
    if (first)
        d = p - sumW - g;
    else
        d = two ? p - t - sumO : p - sumO - sumW;

    QByteArray composition = compositionHeader(state, event.objectCount);
    for (int k = 0; k < event.objectCount; ++k) {
        const Rect& object = event.objects[k];
        // The position of the window found here is the id that `windowDefinition` writes for it.
        const auto window = std::find_if(m_windows.cbegin(), m_windows.cend(),
                                         [&](const Rect& w) { return w.contains(object); });
        append16(composition, m_objectIdBase + k);
        appendByte(composition, window == m_windows.cend() ? 0 : int(window - m_windows.cbegin()));
        appendByte(composition, 0);
        append16(composition, object.x);
        append16(composition, object.y);
    }
    writeSegment(kSegmentPcs, p, d, composition);
    writeSegment(kSegmentWds, p - sumW, d, windowDefinition());

    QByteArray palette;
    appendByte(palette, m_layoutCounter >> 8);
    appendByte(palette, m_layoutCounter);
    palette.append(paletteEntries(event.palette, m_sd));
    writeSegment(kSegmentPds, d, 0, palette);

    qint64 lastPts;
    if (!two) {
        // The first set counts decoding as twice the window's drawing time: 173943 + 2 × 225 =
        // 174393, which is p + sumW - g. A later set uses the object's own decoding time, so that
        // it ends at p - sumW.
        lastPts = first ? p + sumW - g : p - sumW;
        writeObject(lastPts, d, m_objectIdBase, event.objects[0], event.rle[0]);
    } else {
        const qint64 pts0 = first ? p + w0 - t - g : p - t - o1;
        lastPts = first ? p + sumW - g : p - t;
        writeObject(pts0, d, m_objectIdBase, event.objects[0], event.rle[0]);
        // The second object starts decoding when the first is done, hence `pts0` as its decoding
        // time.
        writeObject(lastPts, pts0, m_objectIdBase + 1, event.objects[1], event.rle[1]);
    }
    writeSegment(kSegmentEnd, lastPts, 0, {});

    // Kept for `writeEpochEnd`, which clears the screen when the last event written ends.
    m_lastEndPts = presentationTime(event.endFrame);
    m_lastWindowTime = sumW;
}

// Ends the epoch with a composition of no objects at the last event's end time. It relies on the
// values left by the latest `writeDisplaySet` and on `m_windows` still being those of this epoch.
void PgsWriter::writeEpochEnd()
{
    ++m_compositionNumber;
    const qint64 l = m_lastEndPts;
    const qint64 w = m_lastWindowTime;
    writeSegment(kSegmentPcs, l, l - w - 1, compositionHeader(kStateNormal, 0));
    writeSegment(kSegmentWds, l - w, l - w - 1, windowDefinition());
    writeSegment(kSegmentEnd, l - w - 1, 0, {});
}

void PgsWriter::writeObject(qint64 pts, qint64 dts, int objectId, const Rect& rect,
                            const QByteArray& rle)
{
    const bool whole = rle.size() <= kFirstFragmentData;
    QByteArray fragment;
    append16(fragment, objectId);
    appendByte(fragment, 0);
    appendByte(fragment, whole ? kFirstAndLastFragment : kFirstFragment);
    // The length covers the whole object, not just this fragment, and so needs 24 bits.
    append24(fragment, rle.size() + kObjectDataExtra);
    append16(fragment, rect.width);
    append16(fragment, rect.height);
    fragment.append(rle.constData(), std::min(rle.size(), kFirstFragmentData));
    writeSegment(kSegmentOds, pts, dts, fragment);
    // Skipped when the first fragment held everything. With 100000 coded bytes the first takes
    // 65508 and one last fragment the other 34492; later fragments repeat the id but not the
    // length or size.
    for (int offset = kFirstFragmentData; offset < rle.size(); offset += kNextFragmentData) {
        const int length = std::min(kNextFragmentData, rle.size() - offset);
        const bool last = offset + length >= rle.size();
        fragment.clear();
        append16(fragment, objectId);
        appendByte(fragment, 0);
        appendByte(fragment, last ? kLastFragment : kMiddleFragment);
        fragment.append(rle.constData() + offset, length);
        writeSegment(kSegmentOds, pts, dts, fragment);
    }
}

// Puts 13 bytes ahead of the payload: the two letters, two 32-bit times, the type and a 16-bit
// size. The payload therefore has to stay below 65536 bytes, which for objects the fragment limits
// ensure.
void PgsWriter::writeSegment(quint8 type, qint64 pts, qint64 dts, const QByteArray& payload)
{
    QByteArray segment("PG");
    appendTime(segment, pts);
    appendTime(segment, dts);
    appendByte(segment, type);
    append16(segment, payload.size());
    segment.append(payload);
    // The flag is never cleared here, so one short write makes `close` fail even if later writes
    // succeed.
    if (m_file.write(segment) != segment.size())
        m_writeFailed = true;
}

QByteArray PgsWriter::compositionHeader(quint8 state, int objectCount) const
{
    QByteArray pcs;
    append16(pcs, m_width);
    append16(pcs, m_height);
    appendByte(pcs, m_frameRateCode);
    append16(pcs, m_compositionNumber);
    appendByte(pcs, state);
    appendByte(pcs, 0);
    appendByte(pcs, 0);
    // The count comes last because the object entries follow it directly; `writeDisplaySet`
    // appends exactly that many, 8 bytes each.
    appendByte(pcs, objectCount);
    return pcs;
}

QByteArray PgsWriter::windowDefinition() const
{
    QByteArray wds;
    appendByte(wds, m_windows.size());
    for (int i = 0; i < m_windows.size(); ++i) {
        const Rect& window = m_windows.at(i);
        appendByte(wds, i);
        append16(wds, window.x);
        append16(wds, window.y);
        append16(wds, window.width);
        append16(wds, window.height);
    }
    return wds;
}
