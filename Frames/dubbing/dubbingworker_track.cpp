// The dubbed audio track: every clip at its line's start, silence between, overruns mixed
// into the next clip, joined by one concat-demuxer run.

#include "Frames/dubbing/dubbingworker.h"

#include "core/common_files.h"
#include "media/audiosamplefile.h"
#include "media/common_audio.h"
#include "core/mediataskterminater.h"
#include "media/ffmpegfilters.h"
#include "media/ffmpegwork.h"
#include "table/subtitletablemodel.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QMutexLocker>
#include <QRegularExpression>
#include <QStandardItem>
#include <QtDebug>

#include <algorithm>
#include <vector>

namespace {

// Lengths with their number of occurrences, for pair searches over many gaps.
class CountedLengths {
public:
    explicit CountedLengths(const QList<int>& gaps)
    {
        for (int gap : gaps)
            ++m_counts[gap];
        m_universe.assign(m_counts.keyBegin(), m_counts.keyEnd());
        std::sort(m_universe.begin(), m_universe.end());
    }
    bool has(int length) const { return m_counts.value(length) > 0; }
    void add(int length) { ++m_counts[length]; }
    void removeOne(int length)
    {
        auto it = m_counts.find(length);
        if (it != m_counts.end() && it.value() > 0)
            --it.value();
    }
    // The pair with the smallest first part; the same length may serve twice.
    bool findPair(int sum, QPair<int, int>* pair) const
    {
        for (int a : m_universe) {
            if (a > sum - a)
                break;
            if (has(a) && has(sum - a)) {
                if (pair)
                    *pair = qMakePair(a, sum - a);
                return true;
            }
        }
        return false;
    }
    QList<int> present() const
    {
        QList<int> lengths;
        for (int length : m_universe)
            if (has(length))
                lengths << length;
        return lengths;
    }

private:
    QHash<int, int> m_counts;
    std::vector<int> m_universe; // every length that can ever be present, rising
};

QString listLine(const QString& path)
{
    return QStringLiteral("file '") + FFmpegFilters::quoteConcatPath(path) + QStringLiteral("'\n");
}

QString silenceName(int ms)
{
    return QStringLiteral("null_%1.wav").arg(ms);
}

QStringList silenceArguments(int ms, const QString& path)
{
    return {"-f", "lavfi", "-i", QStringLiteral("anullsrc=r=48000:cl=mono:duration=%1ms").arg(ms), "-y", path};
}

QString clock(const QDateTime& time)
{
    return time.toUTC().toString(QStringLiteral("hh:mm:ss"));
}

constexpr int kTrackRate = 48000;
constexpr qint64 kFramesPerMs = kTrackRate / 1000;
const QStringList kClipFormat{"-ar", QString::number(kTrackRate), "-ac", "1", "-c:a", "pcm_s16le"};

// The frames of the pieces a track lists, each file's header read once per assembly. The concat
// demuxer reads every piece in the first one's format, so a clip of another rate or layout would
// run too fast or too slow and move every later clip: such a file counts as none.
class TrackPieces {
public:
    // -1 for a file that is not a 48 kHz mono 16-bit WAV.
    qint64 frames(const QString& path)
    {
        const auto known = m_frames.constFind(path);
        if (known != m_frames.constEnd())
            return known.value();
        AudioSampleFile::WavHeader header;
        const bool inFormat = AudioSampleFile::readWavHeader(path, header) && header.formatCode == 1
                              && header.sampleRate == kTrackRate && header.channels == 1
                              && header.bitDepth == 16;
        const qint64 frames = inFormat ? header.frames : -1;
        m_frames.insert(path, frames);
        return frames;
    }
    // A file this assembly has just written anew.
    void forget(const QString& path) { m_frames.remove(path); }

private:
    QHash<QString, qint64> m_frames;
};

// Whole milliseconds of silence that bring `written` frames nearest to `targetMs`.
int silenceBefore(qint64 targetMs, qint64 written)
{
    const qint64 missing = targetMs * kFramesPerMs - written;
    return missing <= 0 ? 0 : int((missing + kFramesPerMs / 2) / kFramesPerMs);
}

} // namespace

DubbingWorker::SilencePlan DubbingWorker::planSilences(const QList<int>& gaps)
{
    CountedLengths set(gaps);
    QMap<int, QPair<int, int>> mapped;
    for (int gap : gaps) {
        QPair<int, int> pair;
        if (set.findPair(gap, &pair)) {
            mapped.insert(gap, pair);
            set.removeOne(gap);
        }
    }
    for (auto it = mapped.begin(); it != mapped.end();) {
        if (set.findPair(it.key(), nullptr)) {
            ++it;
            continue;
        }
        set.add(it.key());
        it = mapped.erase(it);
    }
    SilencePlan plan;
    plan.lengths = set.present();
    for (auto it = mapped.begin(); it != mapped.end(); ++it)
        set.findPair(it.key(), &plan.pairs[it.key()]);
    return plan;
}

void DubbingWorker::connectProgress(FFmpegWork& work)
{
    connect(&work, &FFmpegWork::progressed, this, [this, &work](float percent) {
        emit synthesisOutputUpdateStatus(0, tr("Percent: %1%, cost: %2, remain: %3")
                                                .arg(int(percent * 100))
                                                .arg(clock(work.elapsedTime()), clock(work.remainingTime())));
    });
}

bool DubbingWorker::runSynthesisJob(FFmpegWork& work, const QStringList& arguments)
{
    if (m_synthesisStop)
        return false;
    work.setArguments(arguments);
    qInfo().noquote() << QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg ")
                             + arguments.join(QLatin1Char(' '));
    const int exitCode = Common::execFFmpegWork(work, m_synthesisTerminater);
    if (exitCode == 0 && !m_synthesisStop)
        return true;
    if (!m_synthesisStop)
        qWarning().noquote() << work.output();
    return false;
}

QList<DubbingWorker::TrackLine> DubbingWorker::trackLines(const QList<QStandardItem*>& items) const
{
    QList<TrackLine> lines;
    const QPointer<SubtitleTableModel> model = m_model;
    if (!model)
        return lines;
    const int spacingColumn = m_dubMode != 0 ? SubtitleTableModel::DubCloneLineSpacingColumn
                                             : SubtitleTableModel::DubLineSpacingColumn;
    QMutexLocker lock(model->mutex());
    for (QStandardItem* item : items) {
        TrackLine entry;
        if (model->isItemPending(item)) {
            const int row = item->row();
            entry.valid = true;
            entry.line = model->dialogAt(row);
            const SubCtx::DubData& record = currentRecord(entry.line, m_dubMode);
            const QStandardItem* spacing = model->item(row, spacingColumn);
            entry.clipMs = qMax(0, record.duration);
            entry.slotMs = (spacing ? spacing->data(SubtitleModelBase::kRawValueRole).toInt() : 0)
                           + record.scaleOffset;
        }
        lines << entry;
    }
    return lines;
}

bool DubbingWorker::synthesizeDubTrack(const QList<QStandardItem*>& items, const QString& outputPath,
                                       int expectedMs)
{
    FFmpegWork work;
    connectProgress(work);
    const QString folder = QDir::toNativeSeparators(dubbingFolder());
    QDir().mkpath(folder);
    QList<TrackLine> lines = trackLines(items);
    int first = 0;
    while (first < lines.size() && !lines.at(first).valid)
        ++first;
    if (first == lines.size())
        return false;

    QList<int> gaps{qMax(0, lines.at(first).line.start)};
    for (const TrackLine& entry : lines)
        if (entry.valid && entry.slotMs > entry.clipMs)
            gaps << entry.slotMs - entry.clipMs;
    const SilencePlan plan = planSilences(gaps);
    int silenceTotal = 0;
    for (int length : plan.lengths)
        silenceTotal += length;
    work.setTotalDuration(silenceTotal);
    int produced = 0;
    TrackPieces pieces;
    for (int length : plan.lengths) {
        const QString path = folder + silenceName(length);
        work.setTimeOffset(produced);
        // A silence cut short by an earlier run that was stopped is made again.
        if (pieces.frames(path) != length * kFramesPerMs) {
            if (!runSynthesisJob(work, silenceArguments(length, path)))
                return false;
            pieces.forget(path);
        }
        produced += length;
    }
    const QDir dir(folder);
    for (const QString& name : dir.entryList({QStringLiteral("*_amix*.wav")}, QDir::Files))
        QFile::remove(folder + name);

    // Each silence is sized from the frames listed so far, so that clips whose lengths are no
    // whole milliseconds never push the later ones away from their lines.
    QString list;
    qint64 written = 0;
    const auto listPiece = [&](const QString& path) {
        const qint64 frames = pieces.frames(path);
        if (frames < 0) {
            qWarning().noquote() << QStringLiteral("synthesizeDubTrack: not a track piece ") + path;
            return false;
        }
        written += frames;
        list += listLine(path);
        return true;
    };
    const auto addSilence = [&](int gap) {
        if (plan.lengths.contains(gap))
            return listPiece(folder + silenceName(gap));
        const QPair<int, int> pair = plan.pairs.value(gap, qMakePair(0, 0));
        if (pair.first > 0 && pair.second > 0)
            return listPiece(folder + silenceName(pair.first)) && listPiece(folder + silenceName(pair.second));
        const QString path = folder + silenceName(gap);
        // Sized from the frames, a gap often differs from the planned ones by a millisecond and
        // comes again a few lines later.
        if (pieces.frames(path) == gap * kFramesPerMs)
            return listPiece(path);
        work.setTotalDuration(produced + gap);
        work.setTimeOffset(produced);
        if (!runSynthesisJob(work, silenceArguments(gap, path)))
            return false;
        pieces.forget(path);
        produced += gap;
        return listPiece(path);
    };
    const auto step = [&](const QStringList& arguments, int lengthMs) {
        work.setTotalDuration(produced + lengthMs);
        work.setTimeOffset(produced);
        if (!runSynthesisJob(work, arguments))
            return false;
        pieces.forget(arguments.last());
        produced += lengthMs;
        return true;
    };

    int last = lines.size() - 1;
    while (last >= 0 && !lines.at(last).valid)
        --last;
    qint64 lineStart = gaps.first();
    for (int i = first; i < lines.size(); ++i) {
        TrackLine& entry = lines[i];
        if (!entry.valid)
            continue;
        if (i == first && !addSilence(gaps.first()))
            return false;
        const SubCtx::DubData& record = currentRecord(entry.line, m_dubMode);
        if (!record.text.isEmpty()) {
            QString clip = folder + record.text;
            const QString mixed = folder + QFileInfo(record.text).baseName()
                                  + QStringLiteral("_amix_%1.wav").arg(i);
            if (QFileInfo::exists(mixed))
                clip = mixed;
            if (!QFileInfo::exists(clip)) {
                qWarning().noquote() << QStringLiteral("synthesizeDubTrack: missing clip ") + clip;
                return false;
            }
            const QString base = QFileInfo(clip).baseName();
            if (entry.slotMs < entry.clipMs && i != last) {
                QString tail = clip;
                if (entry.slotMs > 0) {
                    const QString head = folder + base + QStringLiteral("_s.wav");
                    tail = folder + base + QStringLiteral("_e.wav");
                    const QString cut = QStringLiteral("%1ms").arg(entry.slotMs);
                    if (!step(QStringList{"-i", clip, "-to", cut} + kClipFormat + QStringList{"-y", head},
                              entry.slotMs)
                        || !step(QStringList{"-i", clip, "-ss", cut} + kClipFormat + QStringList{"-y", tail},
                                 entry.clipMs - entry.slotMs)
                        || !listPiece(head))
                        return false;
                }
                int next = i + 1;
                while (next < lines.size() && !lines.at(next).valid)
                    ++next;
                const QString nextName =
                    next < lines.size() ? currentRecord(lines.at(next).line, m_dubMode).text : QString();
                if (!nextName.isEmpty()) {
                    const QString nextClip = folder + nextName;
                    double w1 = 1.0;
                    double w2 = 1.0;
                    volumeWeights(tail, nextClip, w1, w2);
                    const QString output = folder + QFileInfo(nextName).baseName()
                                           + QStringLiteral("_amix_%1.wav").arg(next);
                    const QString weights = QString::number(w1, 'g', 6) + QLatin1Char(' ')
                                            + QString::number(w2, 'g', 6);
                    if (!step(QStringList{"-i", tail, "-i", nextClip, "-filter_complex",
                                          QStringLiteral("[0][1]amix=2:duration=longest:dropout_transition=0:"
                                                         "weights='%1':normalize=0[mixout]")
                                              .arg(weights),
                                          "-map", "[mixout]"}
                                  + kClipFormat + QStringList{"-y", output},
                              qMax(lines.at(next).clipMs, entry.clipMs - entry.slotMs)))
                        return false;
                    lines[next].clipMs = int(qMax<qint64>(0, pieces.frames(output)) / kFramesPerMs);
                    qInfo().noquote() << QStringLiteral("synthesizeDubTrack: mixed %1 ms into a slot of %2 ms")
                                             .arg(lines.at(next).clipMs)
                                             .arg(lines.at(next).slotMs);
                }
            } else if (pieces.frames(clip) >= 0) {
                if (!listPiece(clip))
                    return false;
            } else {
                const QString copy = folder + base + QStringLiteral("_amix_%1_track.wav").arg(i);
                if (!step(QStringList{"-i", clip} + kClipFormat + QStringList{"-y", copy}, entry.clipMs)
                    || !listPiece(copy))
                    return false;
            }
        }
        lineStart += entry.slotMs;
        const int gap = silenceBefore(lineStart, written);
        if (gap > 0 && !addSilence(gap))
            return false;
    }
    const QString listPath = folder + QStringLiteral("concat.txt");
    const QString joined = folder + QStringLiteral("concat.wav");
    if (!Common::writeFile(listPath, list.toUtf8()))
        return false;
    work.setTotalDuration(expectedMs);
    work.setTimeOffset(0);
    if (!runSynthesisJob(work, {"-f", "concat", "-safe", "0", "-i", listPath, "-ac", "2", "-y", joined}))
        return false;
    // The output is replaced only by a complete copy.
    const QString partial = outputPath + QStringLiteral(".part");
    QFile::remove(partial);
    if (!QFile::copy(joined, partial)) {
        QFile::remove(partial);
        return false;
    }
    QFile::remove(outputPath);
    return QFile::rename(partial, outputPath);
}

void DubbingWorker::volumeWeights(const QString& first, const QString& second, double& w1, double& w2)
{
    static const QRegularExpression meanVolume(QStringLiteral("mean_volume:\\s*([0-9\\.-]+)\\s*dB"));
    const auto measure = [this](const QString& path, double* mean) {
        FFmpegWork work;
        if (!runSynthesisJob(work, {"-i", path, "-af", "volumedetect", "-vn", "-sn", "-dn", "-f", "null", "NUL"}))
            return false;
        const QRegularExpressionMatch match = meanVolume.match(work.output());
        if (!match.hasMatch())
            return false;
        bool ok = false;
        *mean = match.captured(1).trimmed().toDouble(&ok);
        return ok;
    };
    double m1 = 0;
    double m2 = 0;
    if (!measure(first, &m1) || !measure(second, &m2))
        return;
    if (!(m1 < 0 && m2 < 0))
        return;
    const double ratio = m1 / m2;
    if (!(ratio > 0.4 && ratio < 1.8))
        return;
    if (m1 <= -40 || m2 <= -40) {
        if (m1 < m2)
            w1 = m1 / m2;
        else
            w2 = m2 / m1;
    } else if (m1 >= m2) {
        w1 = m1 / m2;
    } else {
        w2 = m2 / m1;
    }
}

void DubbingWorker::onSynthesisAudioOutput(QList<QStandardItem*> pendingList, QString outputPath)
{
    m_jobKind = 0;
    emit synthesisOutputUpdateStatus(0, tr("Synthetic output"));
    // Only the progress of the final join reads this: the last end plus the added picture time.
    int expected = 0;
    int offsets = 0;
    for (const TrackLine& entry : trackLines(pendingList)) {
        if (!entry.valid)
            continue;
        expected = qMax(expected, entry.line.end);
        offsets += qMax(0, currentRecord(entry.line, m_dubMode).scaleOffset);
    }
    expected += offsets;
    reportSynthesis(synthesizeDubTrack(pendingList, outputPath, expected), outputPath);
}

void DubbingWorker::reportSynthesis(bool ok, const QString& outputPath)
{
    if (m_synthesisStop) {
        emit synthesisTerminated();
        return;
    }
    if (ok) {
        emit synthesisOutputUpdateStatus(1, tr("Create success"));
        emit synthesisOutputFinished(true, outputPath);
    } else {
        emit synthesisOutputUpdateStatus(-1, tr("Create failure"));
        emit synthesisOutputFinished(false, QString());
    }
}
