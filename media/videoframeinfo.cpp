/*
 * Keeps a sorted list of frame times for one video and answers which frame lies at, before or
 * after a given second. Times are stored relative to m_startTime, so clear, setVideoFile and the
 * start time come first, then one addPacket per packet, then setFrameCount. Time lookups go
 * through findFrameIndex, a binary search with the tolerance that addPacket narrows, and the
 * stepping methods turn its index back into seconds. Index and time lookups answer -1 when they
 * find nothing.
 */
#include "media/videoframeinfo.h"


#include <QDebug>
#include <QJsonArray>

#include <algorithm>
#include <cmath>
#include <limits>

namespace {

// Seconds a key frame must lie from the asked time to count as another one; without it, a step
// from a time 5 ms off a key frame would land on that same key frame.
constexpr double kKeyFrameMinDistance = 0.01;

} // namespace

VideoFrameInfo::VideoFrameInfo(QObject* parent)
    : QObject(parent)
{
}

void VideoFrameInfo::clear()
{
    m_frames.clear();
    // addPacket only ever lowers the tolerance, so a new list has to start from the default again.
    m_tolerance = kSameFrameSeconds;
    m_frameCount = 0;
    m_currentFrame = 0;
    m_startTime = 0;
    // An empty name makes probedStartDelay answer false, which is why the old delay can stay in
    // place.
    m_probedFile.clear();
}

void VideoFrameInfo::setVideoFile(const QString& path)
{
    m_videoFile = path;
}

QString VideoFrameInfo::videoFile() const
{
    return m_videoFile;
}

void VideoFrameInfo::setStartTimeAndDuration(double startSeconds, double durationSeconds)
{
    m_startTime = startSeconds;
    m_duration = durationSeconds;
    qDebug().noquote() << "Start Time:" << QString::number(startSeconds, 'g', 6);
    qDebug().noquote() << "Duration:" << QString::number(durationSeconds, 'g', 6);
}

double VideoFrameInfo::containerStartTime(const QJsonObject& format)
{
    bool known = false;
    const double seconds = format.value(QLatin1String("start_time")).toString().toDouble(&known);
    return known && std::isfinite(seconds) ? seconds : -1;
}

double VideoFrameInfo::videoStartTime(const QJsonObject& probe)
{
    // first() of an empty array gives an undefined value, which becomes an empty object and so an
    // unknown start.
    const QJsonObject stream =
        probe.value(QLatin1String("streams")).toArray().first().toObject();
    const double start = containerStartTime(stream);
    return start >= 0 ? start : containerStartTime(probe.value(QLatin1String("format")).toObject());
}

void VideoFrameInfo::setStartFromProbe(const QJsonObject& probe, double containerDurationSeconds)
{
    // Takes the name stored by setVideoFile, which therefore has to be called first. With a
    // container that starts at 1.0 and lasts 10 s and a video that starts at 1.4, the delay is 0.4
    // and the stored duration 9.6.
    m_probedFile = m_videoFile;
    m_probedStartDelay = videoStartDelay(probe);
    setStartTimeAndDuration(videoStartTime(probe),
                            std::max(0.0, containerDurationSeconds - m_probedStartDelay));
}

bool VideoFrameInfo::probedStartDelay(const QString& path, double& delay) const
{
    if (m_probedFile.isEmpty() || m_probedFile != path)
        return false;
    delay = m_probedStartDelay;
    return true;
}

double VideoFrameInfo::videoStartDelay(const QJsonObject& probe)
{
    const double start = videoStartTime(probe);
    const double container = containerStartTime(probe.value(QLatin1String("format")).toObject());
    // The container's start must be known as well: against its -1, a video start of 1.4 would give
    // a delay of 2.4.
    return start > container && container >= 0 ? start - container : 0;
}

void VideoFrameInfo::addPacket(Frame frame)
{
    // The packet is placed by the start time of this moment; a later change of m_startTime does
    // not move frames already listed.
    frame.orderTime -= m_startTime;
    auto position = m_frames.end();
    while (position != m_frames.begin()) {
        const double previous = std::prev(position)->orderTime;
        if (previous == frame.orderTime)
            return;
        if (frame.orderTime > previous)
            break;
        --position;
    }
    const auto inserted = m_frames.insert(position, frame);
    // Half the gap to each new neighbour caps the tolerance: frames 4 ms apart bring it from 5 ms
    // to 2 ms. Equal times have returned above, so the gap is greater than zero.
    if (inserted != m_frames.begin())
        m_tolerance = std::min(m_tolerance, (frame.orderTime - std::prev(inserted)->orderTime) / 2);
    if (std::next(inserted) != m_frames.end())
        m_tolerance = std::min(m_tolerance, (std::next(inserted)->orderTime - frame.orderTime) / 2);
}

void VideoFrameInfo::setFrameCount(int count)
{
    m_frameCount = count;
}

// Finds the nearest frame by halving [lo, hi] and testing whether x lies between frame mid and its
// follower, then shifts the result by the trend. With frames at 0, 0.04 and 0.08 and x = 0.05,
// Nearest and Before give 1 and AtOrAfter gives 2; at x = 0.04, Before gives 0 and the others 1.
// With Nearest, a time outside the list gives the first or last frame.
int VideoFrameInfo::findFrameIndex(double x, int trend) const
{
    if (m_frames.empty())
        return -1;
    const int last = int(m_frames.size()) - 1;
    const auto t = [this](int i) { return m_frames[size_t(i)].orderTime; };
    const double limit = 1000 * m_tolerance;
    const auto near = [limit](double a, double b) { return std::abs(1000 * a - 1000 * b) < limit; };
    const auto nearOrAfter = [&near](double a, double time) { return near(a, time) || a > time; };
    const auto nearOrBefore = [&near](double a, double time) { return near(a, time) || a < time; };

    int result = -1;
    int lo = 0;
    int hi = last;
    while (lo <= hi) {
        const int s = lo + hi;
        int mid = s / 2;
        // mid equals last when the search has run to the end, or at once in a list of one frame.
        if (mid >= last) {
            result = last;
            break;
        }
        if (mid <= 0) {
            // s is 1 when lo is 0 and hi is 1: mid would round down to 0, so frame 1 is tested
            // instead and frame 0 is reached through hi. A sum of 0 leaves only frame 0.
            if (s != 1) {
                result = 0;
                break;
            }
            mid = 1;
        }
        const double e = t(mid);
        // With two frames mid is the last one: no frame follows it, so it is infinitely far.
        const double f = mid < last ? t(mid + 1) : std::numeric_limits<double>::infinity();
        if (nearOrAfter(x, e) && nearOrBefore(x, f)) {
            result = x - e > f - x ? mid + 1 : mid;
            break;
        }
        if (x < e) {
            hi = mid - 1;
            // x lies between frames hi and mid, so the nearer of the two settles the search.
            if (hi >= 0 && nearOrAfter(x, t(hi))) {
                result = e - x > x - t(hi) ? hi : mid;
                break;
            }
        } else {
            lo = mid + 1;
        }
    }
    if (result < 0)
        return -1;

    if (trend == AtOrAfter) {
        if (x > t(result) && result < last && nearOrBefore(x, t(result + 1)))
            ++result;
    } else if (trend == Before) {
        if (nearOrBefore(x, t(result)) && result > 0 && x > t(result - 1))
            --result;
    }
    return result;
}

int VideoFrameInfo::frameIndex(double seconds, StuTimeTrend trend) const
{
    return findFrameIndex(seconds, trend);
}

double VideoFrameInfo::frameTime(int index) const
{
    if (index < 0 || size_t(index) >= m_frames.size())
        return -1;
    return m_frames[size_t(index)].orderTime;
}

int VideoFrameInfo::frameLengthMs(int index) const
{
    // The second pass serves the last frame, whose follower answers -1. Frames 0.0004 s apart
    // would round to 0 ms, hence the floor of 1.
    for (int first : {index, index - 1}) {
        const double start = frameTime(first);
        const double next = frameTime(first + 1);
        if (start >= 0 && next > start)
            return std::max(1, int(std::lround((next - start) * 1000)));
    }
    return 0;
}

VideoFrameInfo::Frame VideoFrameInfo::frameAt(int index) const
{
    if (index < 0 || size_t(index) >= m_frames.size())
        return {};
    return m_frames[size_t(index)];
}

int VideoFrameInfo::nearestFrame(double seconds) const
{
    return findFrameIndex(seconds, Nearest);
}

double VideoFrameInfo::timeOfFrameOffset(double seconds, int offset) const
{
    const int found = nearestFrame(seconds);
    if (found < 0)
        return -1;
    // The sum is made in 64 bits and clamped to one place outside the list on either side, where
    // frameTime answers -1: from frame 2 of 5, an offset of 10 gives 12, clamped to 5.
    return frameTime(int(qBound<qint64>(-1, qint64(found) + offset, m_frames.size())));
}

double VideoFrameInfo::timeOfFrameBefore(double seconds, int n) const
{
    return timeOfFrameOffset(seconds, -n);
}

double VideoFrameInfo::timeOfFrameAfter(double seconds, int n) const
{
    return timeOfFrameOffset(seconds, n);
}

double VideoFrameInfo::previousFrameTime(double seconds) const
{
    return timeOfFrameBefore(seconds, 1);
}

double VideoFrameInfo::nextFrameTime(double seconds) const
{
    return timeOfFrameAfter(seconds, 1);
}

double VideoFrameInfo::previousKeyFrameTime(double x) const
{
    // The nearest frame may lie after x, so each candidate is compared with x too.
    for (int i = nearestFrame(x); i >= 0; --i) {
        const Frame& frame = m_frames[size_t(i)];
        if (frame.keyFrame && frame.orderTime <= x && x - frame.orderTime >= kKeyFrameMinDistance)
            return frame.orderTime;
    }
    return -1;
}

double VideoFrameInfo::nextKeyFrameTime(double x) const
{
    const int found = nearestFrame(x);
    if (found < 0)
        return -1;
    for (size_t i = size_t(found); i < m_frames.size(); ++i) {
        const Frame& frame = m_frames[i];
        if (frame.keyFrame && frame.orderTime >= x && frame.orderTime - x >= kKeyFrameMinDistance)
            return frame.orderTime;
    }
    return -1;
}

double VideoFrameInfo::keyFrameReach() const
{
    double reach = 0;
    double keyDecoded = 0;
    bool keySeen = false;
    for (const Frame& frame : m_frames) {
        if (frame.keyFrame) {
            // Decoded ahead of its presentation by the reordering delay, where the probe gave one.
            const bool decodedAhead = frame.dtsTime > 0 && frame.dtsTime <= frame.ptsTime;
            keyDecoded = frame.orderTime - (decodedAhead ? frame.ptsTime - frame.dtsTime : 0);
            keySeen = true;
        }
        if (keySeen)
            reach = std::max(reach, frame.orderTime - keyDecoded);
    }
    return reach;
}

int VideoFrameInfo::updateCurrentFrame(double seconds)
{
    const int found = nearestFrame(seconds);
    // On an empty list the current frame stays as it was.
    if (found != -1)
        m_currentFrame = found;
    return found;
}

void VideoFrameInfo::setCurrentFrame(int index)
{
    m_currentFrame = index;
}

int VideoFrameInfo::currentFrame() const
{
    return m_currentFrame;
}

int VideoFrameInfo::frameCount() const
{
    return m_frameCount;
}

int VideoFrameInfo::listedFrameCount() const
{
    return int(m_frames.size());
}

bool VideoFrameInfo::hasFrames() const
{
    return !m_frames.empty();
}

double VideoFrameInfo::startTime() const
{
    return m_startTime;
}

double VideoFrameInfo::duration() const
{
    return m_duration;
}

QString VideoFrameInfo::frameCounterText() const
{
    if (m_frameCount <= 0)
        return QStringLiteral("000000/000000");
    return QString::number(m_currentFrame) + QLatin1Char('/') + QString::number(m_frameCount);
}
