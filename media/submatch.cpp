/*
 * Finds what an edit changed between two versions of a video. doStart() fingerprints both on pool
 * threads and, once both are done, goes on to matchLines(). For the picture, pairFrames() pairs
 * frames by hash distance, framesToRuns() joins neighbouring pairs, and runsToOperations() turns
 * runs and the gaps between them into edit operations. For the sound, searchAudio() slides a
 * window over the edited track and scores each position by correlation, using running sums that
 * loadTracks() prepares once.
 */
#include "media/submatch.h"


#include <QCoreApplication>
#include <QThread>
#include <QThreadPool>
#include <QtConcurrent>
#include <QtDebug>

#include <cmath>

namespace {

constexpr int kProgressIntervalMs = 100;

// The block means of a window cut into `points` blocks covering it exactly, the first ones one
// sample longer where the length does not divide.
std::vector<double> blockMeans(const std::vector<double>& sums, qint64 start, qint64 length, qint64 points)
{
    // Needs at least one sample per block, or a size of 0 would be divided by. A length of 10 in 3
    // blocks gives sizes 4, 3 and 3.
    std::vector<double> means;
    means.reserve(size_t(points));
    const qint64 quotient = length / points;
    const qint64 remainder = length % points;
    qint64 first = start;
    for (qint64 block = 0; block < points; ++block) {
        const qint64 size = quotient + (block < remainder ? 1 : 0);
        // The running sum just before the block; at the start of the track there is none, so it is
        // 0.
        const double before = first > 0 ? sums[size_t(first - 1)] : 0.0;
        means.push_back((sums[size_t(first + size - 1)] - before) / double(size));
        first += size;
    }
    return means;
}

bool insideTrack(const std::vector<double>& sums, qint64 start, qint64 length)
{
    return start >= 0 && length > 0 && start + length <= qint64(sums.size());
}

qint64 samplesOf(qint64 ms, int rate)
{
    // Rounds down: 250 ms at 44100 Hz is 11025 samples.
    return ms * rate / 1000;
}

} // namespace

SubMatch::SubMatch(const SubMatchVideoInfo& before, const SubMatchVideoInfo& after, QObject* parent)
    : QObject(parent)
    , m_before(before)
    , m_after(after)
    , m_imageMissTag(tr("ImageMiss"))
    , m_audioMissTag(tr("AudioMiss"))
{
}

void SubMatch::doStart()
{
    // The jobs hold pointers to these locals, so both ways out of the loop wait for both futures
    // first.
    std::atomic<int> beforeState{0};
    std::atomic<int> afterState{0};
    QThreadPool* pool = QThreadPool::globalInstance();
    QFuture<QString> beforeJob = QtConcurrent::run(pool, calcuteVideoFrameFingerprint, &m_before, &beforeState);
    QFuture<QString> afterJob = QtConcurrent::run(pool, calcuteVideoFrameFingerprint, &m_after, &afterState);
    for (;;) {
        // Checked before the stop request, so a stop that comes when both jobs are done no longer
        // prevents the matching.
        if (beforeState.load() != 0 && afterState.load() != 0) {
            beforeJob.waitForFinished();
            afterJob.waitForFinished();
            matchLines();
            return;
        }
        if (stopped()) {
            beforeState = -1;
            afterState = -1;
            beforeJob.waitForFinished();
            afterJob.waitForFinished();
            emit subMatchStoped();
            return;
        }
        emit subMatchProcessing(0, m_before.processedFrames() + m_after.processedFrames(),
                                m_before.frameCount() + m_after.frameCount());
        // The loop keeps this thread busy until the end, so events queued for it are served here.
        QCoreApplication::processEvents();
        QThread::msleep(kProgressIntervalMs);
    }
}

// Looks ahead in the old cut for each edited frame; if none fits, goes back to where the
// look-ahead began and tries the next edited frame. Old A B C D against new A C D gives (0,0),
// (2,1), (3,2); old A B against new A X B gives (0,0), (1,2). Both indexes rise strictly from pair
// to pair. A stop value of 1 discards the pairs found so far.
QList<QPair<int, int>> SubMatch::pairFrames(const QVector<quint64>& before, const QVector<quint64>& after,
                                            int hashDistance, int maxMatchLength,
                                            const std::atomic<int>* stop)
{
    QList<QPair<int, int>> pairs;
    int i = 0;
    int j = 0;
    int miss = 0;
    int skip = 0;
    while (j < after.size()) {
        if (stop && stop->load() == 1)
            return {};
        if (i >= before.size()) {
            // A look-ahead that runs off the pre-edit cut has not found the frame either: the
            // edited frame is new material, and pairing goes on with the next one.
            if (miss == 0 || skip > maxMatchLength)
                break;
            // Back to the first old frame not yet paired, which the next edited frame may still
            // match.
            i -= miss;
            ++j;
            miss = 0;
            ++skip;
            continue;
        }
        if (SubMatchVideoInfo::distance(before.at(i), after.at(j)) <= hashDistance) {
            pairs.append({i, j});
            ++i;
            ++j;
            miss = 0;
            skip = 0;
        } else if (miss <= maxMatchLength) {
            ++i;
            ++miss;
        } else if (skip <= maxMatchLength) {
            i -= miss;
            ++j;
            miss = 0;
            ++skip;
        } else {
            // Both stretches are given up where the look-ahead and the skipping ended.
            miss = 0;
            skip = 0;
        }
    }
    return pairs;
}

// A pair extends the last run only if it follows on in both videos: (0,0), (2,1), (3,2) become a
// run of 1 at (0,0) and a run of 2 at (2,1).
QList<SubMatch::FrameRun> SubMatch::framesToRuns(const QList<QPair<int, int>>& pairs)
{
    QList<FrameRun> runs;
    for (const QPair<int, int>& pair : pairs) {
        if (!runs.isEmpty()) {
            FrameRun& last = runs.last();
            if (pair.first == last.before + last.length && pair.second == last.after + last.length) {
                ++last.length;
                continue;
            }
        }
        runs.append({pair.first, pair.second, 1});
    }
    return runs;
}

// Ends are exclusive. Those two runs give Keep 0-1, Delete of old frames 1-2 at new frame 1, then
// Keep of old 2-4 as new 1-3.
QList<SubMatch::EditOperation> SubMatch::runsToOperations(const QList<FrameRun>& runs) const
{
    const auto operation = [this](int type, int a0, int a1, int b0, int b1) {
        return EditOperation{type,
                             a0,
                             a1,
                             b0,
                             b1,
                             m_before.frameToMs(a0),
                             m_before.frameToMs(a1),
                             m_after.frameToMs(b0),
                             m_after.frameToMs(b1)};
    };
    QList<EditOperation> operations;
    int previousBefore = 0;
    int previousAfter = 0;
    for (const FrameRun& run : runs) {
        const bool gapBefore = previousBefore < run.before;
        const bool gapAfter = previousAfter < run.after;
        if (gapBefore || gapAfter) {
            const int type = gapBefore && gapAfter ? Replace : gapBefore ? Delete : Insert;
            operations.append(operation(type, previousBefore, run.before, previousAfter, run.after));
        }
        previousBefore = run.before + run.length;
        previousAfter = run.after + run.length;
        // A run of length 0 adds its gap but no Keep, so one placed at both frame counts covers
        // what follows the last match.
        if (run.length > 0)
            operations.append(operation(Keep, run.before, previousBefore, run.after, previousAfter));
    }
    return operations;
}

// In place: 1, 2, 3 becomes 1, 3, 6. The sum of any window is then one subtraction, whatever its
// length.
void SubMatch::toRunningSums(std::vector<double>& samples)
{
    double sum = 0;
    for (double& sample : samples) {
        sum += sample;
        sample = sum;
    }
}

// The absolute correlation of the two windows' block means, from 0 to 1; an inverted waveform
// scores like the plain one. Windows that leave their track or are too short score 0.
float SubMatch::audioSimilarity(const std::vector<double>& before, qint64 beforeStart, qint64 beforeLength,
                                const std::vector<double>& after, qint64 afterStart, qint64 afterLength)
{
    if (!insideTrack(before, beforeStart, beforeLength) || !insideTrack(after, afterStart, afterLength))
        return 0;
    // The number of blocks grows with the window: 44100 samples give k0 = 47, blocks of 939
    // samples and 47 points. Below roughly 1400 samples k0 is 0.
    const qint64 k0 = qint64(std::log(double(beforeLength)) * double(float(beforeLength) / 10000.0f));
    if (k0 <= 0)
        return 0;
    const qint64 block = (beforeLength + k0 - 1) / k0;
    const qint64 points = (beforeLength + block - 1) / block;
    if (afterLength < points || points < 2)
        return 0;
    // Both windows are cut into the same number of blocks, so tracks with different sample rates
    // can be compared point by point.
    const std::vector<double> a = blockMeans(before, beforeStart, beforeLength, points);
    const std::vector<double> b = blockMeans(after, afterStart, afterLength, points);
    double meanA = 0;
    double meanB = 0;
    for (qint64 i = 0; i < points; ++i) {
        meanA += a[size_t(i)];
        meanB += b[size_t(i)];
    }
    meanA /= double(points);
    meanB /= double(points);
    double covariance = 0;
    double varianceA = 0;
    double varianceB = 0;
    for (qint64 i = 0; i < points; ++i) {
        const double da = a[size_t(i)] - meanA;
        const double db = b[size_t(i)] - meanB;
        covariance += da * db;
        varianceA += da * da;
        varianceB += db * db;
    }
    // A window with constant means, such as silence, has no variance to divide by.
    if (varianceA <= 0 || varianceB <= 0)
        return 0;
    return float(std::fabs(covariance / std::sqrt(varianceA * varianceB)));
}

void SubMatch::loadTracks()
{
    m_before.prepareAudio();
    m_after.prepareAudio();
    // The channel is taken and summed only once; a second pass would sum the sums.
    if (m_tracksLoaded)
        return;
    m_tracksLoaded = true;
    for (auto [record, track] : {std::pair{&m_before, &m_beforeTrack}, std::pair{&m_after, &m_afterTrack}}) {
        track->rate = record->sampleRate();
        track->sums = record->takeFirstChannel();
        toRunningSums(track->sums);
    }
}

// Times are in milliseconds. The start moves from `from` up to but not including `to`, and the
// window may reach past `to`. The first score above the threshold wins at once, even if a later
// one would be higher; otherwise the best is returned.
SubMatch::AudioMatch SubMatch::searchAudio(qint64 from, qint64 to, qint64 beforeStart, qint64 duration)
{
    loadTracks();
    const int rateA = m_beforeTrack.rate;
    const int rateB = m_afterTrack.rate;
    AudioMatch best;
    // 10 ms in samples, 480 at 48000 Hz. Below 100 Hz it would be 0 and the loop would not
    // advance, hence the check below.
    const qint64 step = qint64(0.01 * rateB);
    if (rateA <= 0 || rateB <= 0 || step <= 0)
        return best;
    const qint64 beforeFirst = samplesOf(beforeStart, rateA);
    const qint64 beforeLength = samplesOf(duration, rateA);
    const qint64 afterFirst = samplesOf(from, rateB);
    const qint64 afterLength = samplesOf(duration, rateB);
    const qint64 range = samplesOf(to - from, rateB);
    for (qint64 offset = 0; offset < range; offset += step) {
        const float score = audioSimilarity(m_beforeTrack.sums, beforeFirst, beforeLength,
                                            m_afterTrack.sums, afterFirst + offset, afterLength);
        // Back to milliseconds: offset 4800 at 48000 Hz is 100 ms after `from`.
        const qint64 position = from + offset * 1000 / rateB;
        if (score > m_audioThreshold)
            return {position, score};
        if (score > best.score)
            best = {position, score};
    }
    return best;
}
