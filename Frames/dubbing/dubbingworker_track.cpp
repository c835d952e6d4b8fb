// The dubbed audio track: every clip at its line's start, silence between, overruns mixed
// into the next clip, joined by one concat-demuxer run.

#include "Frames/dubbing/dubbingworker.h"

#include "core/common_files.h"
#include "media/audiosamplefile.h"
#include "media/common_audio.h"
#include "core/mediataskterminater.h"
#include "media/ffmpegbatch.h"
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
#include <QSet>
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

QStringList volumeArguments(const QString& path)
{
    return {"-i", path, "-af", "volumedetect", "-vn", "-sn", "-dn", "-f", "null", "NUL"};
}

// The mean volume in dB of a volumedetect run's report.
bool meanVolume(const QString& report, double* mean)
{
    static const QRegularExpression meanVolume(QStringLiteral("mean_volume:\\s*([0-9\\.-]+)\\s*dB"));
    const QRegularExpressionMatch match = meanVolume.match(report);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    *mean = match.captured(1).trimmed().toDouble(&ok);
    return ok;
}

// The mean volume that the volumedetect filter named "m" + `label` reports.
bool labelledMeanVolume(const QString& report, int label, double* mean)
{
    const QRegularExpression labelled(
        QStringLiteral("\\[volumedetect@m%1 @ [^\\]]*\\] mean_volume:\\s*([0-9\\.-]+)\\s*dB").arg(label));
    const QRegularExpressionMatch match = labelled.match(report);
    if (!match.hasMatch())
        return false;
    bool ok = false;
    *mean = match.captured(1).trimmed().toDouble(&ok);
    return ok;
}

// Two sounds of mean volumes m1 and m2 dB brought nearer to each other in a mix: a quiet one is
// raised, else the louder one lowered; far apart or unknown (NaN), both weights stay.
void balanceWeights(double m1, double m2, double& w1, double& w2)
{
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

// One assembly of the track. Overrunning clips are cut and mixed in rounds, each round's runs at
// once: a line's clip is known once the line before it has been mixed into it, so only a chain of
// overruns waits. The list is then written from the files' frames; silences it still needs are
// made together and the list written again, now with their real lengths.
class DubbingWorker::TrackAssembly {
public:
    TrackAssembly(DubbingWorker& worker, const QList<QStandardItem*>& items)
        : m_worker(worker)
        , m_folder(QDir::toNativeSeparators(worker.dubbingFolder()))
        , m_lines(worker.trackLines(items))
    {
        QDir().mkpath(m_folder);
        m_first = 0;
        while (m_first < m_lines.size() && !m_lines.at(m_first).valid)
            ++m_first;
        m_last = m_lines.size() - 1;
        while (m_last >= 0 && !m_lines.at(m_last).valid)
            --m_last;
    }

    bool run(const QString& outputPath, int expectedMs)
    {
        if (m_first == m_lines.size())
            return false;
        if (!makePlannedSilences())
            return false;
        const QDir dir(m_folder);
        for (const QString& name : dir.entryList({QStringLiteral("*_amix*.wav")}, QDir::Files))
            QFile::remove(m_folder + name);
        if (!mixOverruns())
            return false;
        QString list;
        if (!listTrack(list))
            return false;
        return join(list, outputPath, expectedMs);
    }

private:
    struct Run {
        QStringList arguments;
        int lengthMs = 0;
        QStringList outputs;  // the cut a run makes, when it also measures
        QStringList measured; // files whose loudness it reports, labelled by their place here
    };
    struct Cut {
        QString head;
        QString tail;
    };
    struct Mix {
        int line = 0;
        int next = 0;
        QString tail;
        QString nextClip;
        QString output;
    };

    QString clipName(int i) const { return currentRecord(m_lines.at(i).line, m_worker.m_dubMode).text; }
    // The clip a line lists: the mix made into it by the line before, else its own.
    QString clipOf(int i) const { return m_mixedInto.value(i, m_folder + clipName(i)); }
    bool overruns(int i) const
    {
        const TrackLine& entry = m_lines.at(i);
        return entry.valid && !clipName(i).isEmpty() && entry.slotMs < entry.clipMs && i != m_last;
    }
    int nextLine(int i) const
    {
        int next = i + 1;
        while (next < m_lines.size() && !m_lines.at(next).valid)
            ++next;
        return next;
    }

    bool makePlannedSilences()
    {
        m_gaps = {qMax(0, m_lines.at(m_first).line.start)};
        for (const TrackLine& entry : m_lines)
            if (entry.valid && entry.slotMs > entry.clipMs)
                m_gaps << entry.slotMs - entry.clipMs;
        m_plan = planSilences(m_gaps);
        QList<Run> runs;
        for (int length : m_plan.lengths) {
            const QString path = m_folder + silenceName(length);
            // A silence cut short by an earlier run that was stopped is made again.
            if (m_pieces.frames(path) != length * kFramesPerMs)
                runs << Run{silenceArguments(length, path), length, {}, {}};
        }
        if (!runAll(runs))
            return false;
        for (const Run& run : runs)
            m_pieces.forget(run.arguments.last());
        return true;
    }

    // Overrunning lines whose clip is final and that are not cut yet. A line waits while the line
    // before it may still overrun into it; one that will fit its slot whatever is mixed into it
    // keeps the lines after it from waiting.
    QList<int> readyOverruns()
    {
        enum Clip { Final, SureToFit, Unknown };
        QList<int> ready;
        Clip previousClip = Final;
        int previous = -1;
        for (int i = m_first; i <= m_last; ++i) {
            if (!m_lines.at(i).valid)
                continue;
            Clip clip = Final;
            if (!clipName(i).isEmpty() && previous >= 0) {
                if (previousClip == Unknown)
                    clip = Unknown;
                else if (previousClip == Final && overruns(previous) && !m_mixed.contains(previous))
                    clip = fitsAfterMix(previous, i) ? SureToFit : Unknown;
            }
            if (clip == Final && overruns(i) && !m_mixed.contains(i))
                ready << i;
            previousClip = clip;
            previous = i;
        }
        return ready;
    }

    // Whether line i fits its slot with the rest of line `from` mixed in: the mix is as long as
    // the longer of the two, judged from the files' frames with a margin.
    bool fitsAfterMix(int from, int i)
    {
        if (i == m_last)
            return true;
        constexpr qint64 kMarginMs = 20;
        const qint64 clip = m_pieces.frames(clipOf(from));
        const qint64 own = m_pieces.frames(m_folder + clipName(i));
        if (clip < 0 || own < 0)
            return false;
        const qint64 rest = clip - qMax(0, m_lines.at(from).slotMs) * kFramesPerMs;
        return qMax(rest, own) + kMarginMs * kFramesPerMs < m_lines.at(i).slotMs * kFramesPerMs;
    }

    bool mixOverruns()
    {
        for (QList<int> round = readyOverruns(); !round.isEmpty(); round = readyOverruns())
            if (!mixRound(round))
                return false;
        return true;
    }

    // A clip cut at the same point again reuses its pair of files; another cut of a clip of the
    // same base name gets files of its own, as the list must find each cut as it was made.
    Cut cutOf(const QString& clip, int slotMs, bool* isNew)
    {
        const auto key = qMakePair(clip, slotMs);
        *isNew = !m_cuts.contains(key);
        if (*isNew) {
            const QString base = m_folder + QFileInfo(clip).baseName();
            const int earlier = m_cutBases[base]++;
            const QString number = earlier == 0 ? QString() : QStringLiteral("_%1").arg(earlier);
            m_cuts.insert(key, Cut{base + number + QStringLiteral("_s.wav"), base + number + QStringLiteral("_e.wav")});
        }
        return m_cuts.value(key);
    }

    // One run per overrunning line in the track's format cuts its clip and measures the loudness
    // of both sides of the mix: the rest is measured from the clip read from the cut point, which
    // gives the samples the rest's file gets. Other clips are cut, and their rests measured after.
    bool mixRound(const QList<int>& round)
    {
        QList<Run> runs;
        QList<Mix> mixes;
        QStringList later;
        QSet<QString> measuring;
        QSet<QString> cutNow;
        for (int i : round) {
            const QString clip = clipOf(i);
            if (!QFileInfo::exists(clip)) {
                qWarning().noquote() << QStringLiteral("synthesizeDubTrack: missing clip ") + clip;
                return false;
            }
            const TrackLine& entry = m_lines.at(i);
            const int next = nextLine(i);
            const QString nextName = clipName(next);
            Run run;
            QStringList graph;
            const auto measure = [&](const QString& path, const QStringList& input) {
                measuring.insert(path);
                graph << QStringLiteral("[%1:a]volumedetect@m%2[m%2]")
                             .arg(run.arguments.count(QStringLiteral("-i")))
                             .arg(run.measured.size());
                run.arguments += input;
                run.measured << path;
            };
            QString tail = clip;
            if (entry.slotMs > 0) {
                bool isNew = false;
                const Cut cut = cutOf(clip, entry.slotMs, &isNew);
                m_heads.insert(i, cut.head);
                tail = cut.tail;
                if (isNew) {
                    cutNow << cut.head << cut.tail;
                    const QString point = QStringLiteral("%1ms").arg(entry.slotMs);
                    const auto outputs = [&](const QStringList& map) {
                        return map + QStringList{"-to", point} + kClipFormat + QStringList{"-y", cut.head} + map
                               + QStringList{"-ss", point} + kClipFormat + QStringList{"-y", cut.tail};
                    };
                    if (m_pieces.frames(clip) >= 0) {
                        run.arguments += QStringList{"-i", clip};
                        run.outputs = outputs({"-map", "0:a"});
                        run.lengthMs = entry.clipMs;
                        if (!nextName.isEmpty())
                            measure(tail, {"-ss", point, "-i", clip});
                    } else {
                        runs << Run{QStringList{"-i", clip} + outputs({}), entry.clipMs, {}, {}};
                    }
                }
            }
            if (nextName.isEmpty()) {
                m_mixed.insert(i);
            } else {
                const Mix mix{i, next, tail, m_folder + nextName,
                              m_folder + QFileInfo(nextName).baseName() + QStringLiteral("_amix_%1.wav").arg(next)};
                mixes << mix;
                for (const QString& path : {mix.tail, mix.nextClip}) {
                    if (m_volumes.contains(path) || measuring.contains(path) || later.contains(path))
                        continue;
                    if (cutNow.contains(path) || m_pieces.frames(path) < 0)
                        later << path;
                    else
                        measure(path, {"-i", path});
                }
            }
            if (!run.arguments.isEmpty())
                runs << withMeasures(run, graph);
        }
        const bool measured = runAndMeasure(runs);
        for (const QString& path : cutNow)
            m_pieces.forget(path);
        return measured && measureVolumes(later) && runMixes(mixes);
    }

    // The outputs of a run's cut, then its measuring filters with the outputs they end in.
    static Run withMeasures(Run run, const QStringList& graph)
    {
        if (!graph.isEmpty())
            run.arguments += QStringList{"-filter_complex", graph.join(QLatin1Char(';'))};
        run.arguments += run.outputs;
        for (int k = 0; k < graph.size(); ++k)
            run.arguments += QStringList{"-map", QStringLiteral("[m%1]").arg(k), "-f", "null", "NUL"};
        return run;
    }

    // Runs that cut must succeed; a loudness not found leaves that file at its own level in the mix.
    bool runAndMeasure(const QList<Run>& runs)
    {
        QList<FFmpegBatch::Result> results;
        if (!runAll(runs, &results, true))
            return false;
        for (int k = 0; k < runs.size(); ++k) {
            const FFmpegBatch::Result& result = results.at(k);
            if (result.exitCode != 0) {
                qWarning().noquote() << result.output;
                if (!runs.at(k).outputs.isEmpty() || runs.at(k).measured.isEmpty())
                    return false;
            }
            const QStringList& measured = runs.at(k).measured;
            for (int m = 0; m < measured.size(); ++m) {
                double mean = 0;
                const bool found = result.exitCode == 0
                                   && (labelledMeanVolume(result.output, m, &mean)
                                       || (measured.size() == 1 && meanVolume(result.output, &mean)));
                m_volumes.insert(measured.at(m), found ? mean : qQNaN());
            }
        }
        return true;
    }

    bool measureVolumes(const QStringList& paths)
    {
        QList<Run> runs;
        for (const QString& path : paths)
            runs << Run{volumeArguments(path), 0, {}, {path}};
        return runAndMeasure(runs);
    }

    // Mixes of the same tail into the same clip at the same weights are made once and copied.
    bool runMixes(const QList<Mix>& mixes)
    {
        QList<Run> runs;
        QHash<QString, QString> madeBy;
        QList<QPair<QString, QString>> copies;
        for (const Mix& mix : mixes) {
            double w1 = 1.0;
            double w2 = 1.0;
            balanceWeights(m_volumes.value(mix.tail, qQNaN()), m_volumes.value(mix.nextClip, qQNaN()), w1, w2);
            const QString weights = QString::number(w1, 'g', 6) + QLatin1Char(' ') + QString::number(w2, 'g', 6);
            const QString key = mix.tail + QLatin1Char('\n') + mix.nextClip + QLatin1Char('\n') + weights;
            const auto made = madeBy.constFind(key);
            if (made != madeBy.constEnd()) {
                copies << qMakePair(made.value(), mix.output);
                continue;
            }
            madeBy.insert(key, mix.output);
            runs << Run{QStringList{"-i", mix.tail, "-i", mix.nextClip, "-filter_complex",
                                    QStringLiteral("[0][1]amix=2:duration=longest:dropout_transition=0:"
                                                   "weights='%1':normalize=0[mixout]")
                                        .arg(weights),
                                    "-map", "[mixout]"}
                            + kClipFormat + QStringList{"-y", mix.output},
                        qMax(m_lines.at(mix.next).clipMs, m_lines.at(mix.line).clipMs - m_lines.at(mix.line).slotMs),
                        {},
                        {}};
        }
        if (!runAll(runs))
            return false;
        for (const auto& copy : copies) {
            if (!QFile::copy(copy.first, copy.second)) {
                qWarning().noquote() << QStringLiteral("synthesizeDubTrack: could not write ") + copy.second;
                return false;
            }
        }
        for (const Mix& mix : mixes) {
            m_pieces.forget(mix.output);
            m_mixed.insert(mix.line);
            m_mixedInto.insert(mix.next, mix.output);
            TrackLine& next = m_lines[mix.next];
            next.clipMs = int(qMax<qint64>(0, m_pieces.frames(mix.output)) / kFramesPerMs);
            qInfo().noquote() << QStringLiteral("synthesizeDubTrack: mixed %1 ms into a slot of %2 ms")
                                     .arg(next.clipMs)
                                     .arg(next.slotMs);
        }
        return true;
    }

    // The concat list from the frames of the listed files, so that clips whose lengths are no whole
    // milliseconds never push the later ones away from their lines. Pieces still to be made count
    // with their planned length until they are made and the list is written again.
    bool listTrack(QString& list)
    {
        for (;;) {
            QList<Run> missing;
            if (!listOnce(list, missing))
                return false;
            if (missing.isEmpty())
                return true;
            if (!runAll(missing))
                return false;
            for (const Run& run : missing) {
                m_pieces.forget(run.arguments.last());
                m_madeNow.insert(run.arguments.last());
            }
        }
    }

    bool listOnce(QString& list, QList<Run>& missing)
    {
        list.clear();
        qint64 written = 0;
        QHash<QString, qint64> planned;
        const auto listPiece = [&](const QString& path) {
            const qint64 frames = planned.contains(path) ? planned.value(path) : m_pieces.frames(path);
            if (frames < 0) {
                qWarning().noquote() << QStringLiteral("synthesizeDubTrack: not a track piece ") + path;
                return false;
            }
            written += frames;
            list += listLine(path);
            return true;
        };
        const auto make = [&](const QString& path, const QStringList& arguments, int lengthMs) {
            if (!m_madeNow.contains(path) && !planned.contains(path)) {
                missing << Run{arguments, lengthMs, {}, {}};
                planned.insert(path, lengthMs * kFramesPerMs);
            }
            return listPiece(path);
        };
        const auto addSilence = [&](int gap) {
            if (m_plan.lengths.contains(gap))
                return listPiece(m_folder + silenceName(gap));
            const QPair<int, int> pair = m_plan.pairs.value(gap, qMakePair(0, 0));
            if (pair.first > 0 && pair.second > 0)
                return listPiece(m_folder + silenceName(pair.first)) && listPiece(m_folder + silenceName(pair.second));
            const QString path = m_folder + silenceName(gap);
            // Sized from the frames, a gap often differs from the planned ones by a millisecond and
            // comes again a few lines later.
            if (m_pieces.frames(path) == gap * kFramesPerMs)
                return listPiece(path);
            return make(path, silenceArguments(gap, path), gap);
        };

        qint64 lineStart = m_gaps.first();
        for (int i = m_first; i < m_lines.size(); ++i) {
            const TrackLine& entry = m_lines.at(i);
            if (!entry.valid)
                continue;
            if (i == m_first && !addSilence(m_gaps.first()))
                return false;
            if (!clipName(i).isEmpty()) {
                const QString clip = clipOf(i);
                if (!QFileInfo::exists(clip)) {
                    qWarning().noquote() << QStringLiteral("synthesizeDubTrack: missing clip ") + clip;
                    return false;
                }
                if (overruns(i)) {
                    if (m_heads.contains(i) && !listPiece(m_heads.value(i)))
                        return false;
                } else if (m_pieces.frames(clip) >= 0) {
                    if (!listPiece(clip))
                        return false;
                } else {
                    const QString copy = m_folder + QFileInfo(clip).baseName() + QStringLiteral("_amix_%1_track.wav").arg(i);
                    if (!make(copy, QStringList{"-i", clip} + kClipFormat + QStringList{"-y", copy}, entry.clipMs))
                        return false;
                }
            }
            lineStart += entry.slotMs;
            const int gap = silenceBefore(lineStart, written);
            if (gap > 0 && !addSilence(gap))
                return false;
        }
        return true;
    }

    bool join(const QString& list, const QString& outputPath, int expectedMs)
    {
        const QString listPath = m_folder + QStringLiteral("concat.txt");
        const QString joined = m_folder + QStringLiteral("concat.wav");
        if (!Common::writeFile(listPath, list.toUtf8()))
            return false;
        FFmpegWork work;
        m_worker.connectProgress(work);
        work.setTotalDuration(expectedMs);
        work.setTimeOffset(0);
        if (!m_worker.runSynthesisJob(work, {"-f", "concat", "-safe", "0", "-i", listPath, "-ac", "2", "-y", joined}))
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

    // Progress counts the milliseconds each run makes, against all that this assembly has run or
    // is running now.
    bool runAll(const QList<Run>& runs, QList<FFmpegBatch::Result>* results = nullptr, bool mayFail = false)
    {
        QList<QStringList> lists;
        int batchMs = 0;
        for (const Run& run : runs) {
            lists << run.arguments;
            batchMs += run.lengthMs;
        }
        const qint64 totalMs = m_doneMs + batchMs;
        QList<FFmpegBatch::Result> ended;
        if (!m_worker.runSynthesisBatch(lists, ended, [&](int index) {
                m_doneMs += runs.at(index).lengthMs;
                if (totalMs > 0)
                    m_worker.reportBatchProgress(double(m_doneMs) / totalMs, m_started);
            }))
            return false;
        if (!mayFail) {
            for (const FFmpegBatch::Result& result : ended) {
                if (result.exitCode != 0) {
                    qWarning().noquote() << result.output;
                    return false;
                }
            }
        }
        if (results)
            *results = ended;
        return true;
    }

    DubbingWorker& m_worker;
    const QString m_folder;
    QList<TrackLine> m_lines;
    int m_first = 0;
    int m_last = -1;
    QList<int> m_gaps;
    SilencePlan m_plan;
    TrackPieces m_pieces;
    QHash<QPair<QString, int>, Cut> m_cuts;
    QHash<QString, int> m_cutBases; // cuts per base name
    QHash<int, QString> m_heads;     // overrunning line with a slot: its first part, listed
    QSet<int> m_mixed;               // overrunning lines whose rest has gone to the next line
    QHash<int, QString> m_mixedInto; // line: the clip mixed into it
    QHash<QString, double> m_volumes; // mean volume in dB, NaN when none was found
    QSet<QString> m_madeNow;
    qint64 m_doneMs = 0;
    const QDateTime m_started = QDateTime::currentDateTime();
};

bool DubbingWorker::synthesizeDubTrack(const QList<QStandardItem*>& items, const QString& outputPath,
                                       int expectedMs)
{
    TrackAssembly assembly(*this, items);
    return assembly.run(outputPath, expectedMs);
}

bool DubbingWorker::runSynthesisBatch(const QList<QStringList>& runs, QList<FFmpegBatch::Result>& results,
                                      const std::function<void(int index)>& ended)
{
    if (m_synthesisStop)
        return false;
    for (const QStringList& arguments : runs)
        qInfo().noquote() << QCoreApplication::applicationDirPath() + QStringLiteral("/ffmpeg ")
                                 + arguments.join(QLatin1Char(' '));
    FFmpegBatch batch;
    connect(&batch, &FFmpegBatch::runEnded, this, [&ended](int index, int) { ended(index); });
    const bool completed = batch.exec(runs, m_synthesisTerminater);
    results = batch.results();
    return completed && !m_synthesisStop;
}

void DubbingWorker::reportBatchProgress(double fraction, const QDateTime& started)
{
    const qint64 elapsed = started.msecsTo(QDateTime::currentDateTime());
    const qint64 remaining = fraction > 0 ? qint64(elapsed * (1 - fraction) / fraction) : 0;
    emit synthesisOutputUpdateStatus(0, tr("Percent: %1%, cost: %2, remain: %3")
                                            .arg(int(fraction * 100))
                                            .arg(clock(QDateTime::fromMSecsSinceEpoch(elapsed, Qt::UTC)),
                                                 clock(QDateTime::fromMSecsSinceEpoch(remaining, Qt::UTC))));
}

void DubbingWorker::volumeWeights(const QString& first, const QString& second, double& w1, double& w2)
{
    QList<FFmpegBatch::Result> results;
    if (!runSynthesisBatch({volumeArguments(first), volumeArguments(second)}, results, [](int) {}))
        return;
    double m1 = 0;
    double m2 = 0;
    for (const FFmpegBatch::Result& result : results) {
        if (result.exitCode != 0) {
            qWarning().noquote() << result.output;
            return;
        }
    }
    if (meanVolume(results.at(0).output, &m1) && meanVolume(results.at(1).output, &m2))
        balanceWeights(m1, m2, w1, w2);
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
