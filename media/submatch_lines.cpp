// Placing the project's lines on the edited cut, and the re-timed project.

#include "media/submatch.h"

#include "core/common_files.h"
#include "formats/zvuparser.h"

#include <QColor>
#include <QtDebug>

#include <algorithm>
#include <cmath>

// Runs the steps in order: pair frames, turn the pairs into runs and operations, parse the
// project, place its lines, write the new text. A stop seen by one of the checks here ends the run
// with subMatchStoped, otherwise subMatchFinish carries the text, so one of the two signals is
// emitted per call, not both.
void SubMatch::matchLines()
{
    const QList<QPair<int, int>> pairs = pairFrames(m_before.fingerprints(), m_after.fingerprints(),
                                                    m_hashDistance, m_maxMatchLength, &m_stopRequested);
    // A stop during the pairing must be caught before the pairs are used, since they may not cover
    // both cuts.
    if (stopped()) {
        emit subMatchStoped();
        return;
    }
    const QList<EditOperation> operations = runsToOperations(framesToRuns(pairs));
    SubCtx::SubtitleData document;
    ZvuParser().parse(Common::readTextFile(m_before.projectPath(), QStringLiteral("UTF-8")), document);
    QList<LineResult> results;
    if (!placeLines(operations, document.primaryPart.dialogs, results)) {
        emit subMatchStoped();
        return;
    }
    const QString text = resultText(document, results);
    // resultText returns a null string when it was stopped halfway; that is how the stop reaches
    // this point.
    if (text.isNull()) {
        emit subMatchStoped();
        return;
    }
    // Counted before the signal goes out, so a slot of subMatchFinish can read placedLines().
    m_placedLines = int(std::count_if(results.cbegin(), results.cend(),
                                      [](const LineResult& result) { return result.flag == Placed; }));
    m_stopRequested = 1;
    emit subMatchFinish(text);
}

// Walks lines and operations together and appends results in ascending line number, which
// resultText relies on. k only moves forward, so lines are expected in order of their start.
// lastEnd is the end on the edited cut that the next line is measured against. Returns false only
// when stopped.
bool SubMatch::placeLines(const QList<EditOperation>& operations, const QList<SubCtx::SubtitleDialog>& lines,
                          QList<LineResult>& results)
{
    const int count = lines.size();
    int k = 0;
    qint64 lastEnd = 0;
    const auto place = [&](int flag, int number, qint64 start, qint64 end) {
        results.append({flag, number, start, end});
    };
    for (int index = 0; index < count; ++index) {
        if (stopped())
            return false;
        const SubCtx::SubtitleDialog& line = lines.at(index);
        const qint64 start = line.start;
        const qint64 end = line.end;
        const int n = index + 1;
        qDebug() << "process: " << n;
        emit subMatchProcessing(2, n, count);
        while (k < operations.size() && start >= operations.at(k).a1Ms)
            ++k;
        // Lines from here on start after the last operation. They get no result, and resultText
        // marks them with the image-miss tag.
        if (k >= operations.size())
            return true;
        const qint64 duration = end - start;
        const EditOperation& operation = operations.at(k);
        // Shifts the line by the offset between the operation's two starts: with a0Ms 10000, b0Ms
        // 7000 and start 12000, mapped is 9000.
        const qint64 mapped = start + (operation.b0Ms - operation.a0Ms);
        // How much of the line lies before lastEnd: lastEnd 9200, mapped 9000 and duration 2000
        // give 0.1. A line without a positive duration gives HUGE_VAL, so it passes none of the
        // limits below and nothing is divided by zero.
        const auto overlapShare = [&] {
            return duration > 0 ? double(lastEnd - mapped) / double(duration) : HUGE_VAL;
        };
        switch (operation.type) {
        case Keep: {
            const AudioMatch first = searchAudio(mapped, mapped + duration, start, duration);
            // The mapped place runs into the previous line. A second search behind lastEnd wins
            // only with a strictly better score.
            if (mapped < lastEnd) {
                const AudioMatch second = searchAudio(lastEnd + 1, lastEnd + 1 + duration, start, duration);
                if (second.score > first.score) {
                    place(Placed, n, second.position, second.position + duration);
                    lastEnd = second.position + duration;
                    continue;
                }
                // For a small overlap, tries to shorten the previous line instead. With lastEnd
                // 9200, a previous duration of 2200 and first.position 9000, the previous line
                // would run from 7000 to 9000, and its sound is compared over those 2000 ms only.
                // Both lines must score above the threshold before the last result is replaced.
                if (overlapShare() < 0.2 && index >= 1 && !results.isEmpty()) {
                    const SubCtx::SubtitleDialog& previous = lines.at(index - 1);
                    const qint64 previousStart = lastEnd - (previous.end - previous.start);
                    const AudioMatch third = searchAudio(previousStart, first.position, previous.start,
                                                         first.position - previousStart);
                    if (third.score > m_audioThreshold && first.score > m_audioThreshold) {
                        results.removeLast();
                        place(Placed, n - 1, previousStart, first.position);
                        place(Placed, n, first.position, first.position + duration);
                        lastEnd = first.position + duration;
                        qDebug() << "pre sub time shorten######";
                        continue;
                    }
                }
            }
            // The pictures already agree in a Keep run, and a score above 0.5 is enough here,
            // below the default threshold of 0.79 that the other branches use.
            if (first.score > 0.5f) {
                place(Placed, n, first.position, first.position + duration);
                lastEnd = mapped + duration;
                qDebug() << "normal match :" << first.position << ", score:" << first.score;
            } else {
                // A miss is stored with equal start and end and leaves lastEnd alone, so it takes
                // no room from the lines after it.
                place(AudioMissFlag, n, first.position, first.position);
                qDebug() << "audio match score to low: " << first.score << "," << line.ext.original;
            }
            break;
        }
        case Delete: {
            // The line's pictures are gone, but its sound may survive between lastEnd and the next
            // kept run. Kept runs that begin before lastEnd are passed over, as they would give a
            // search range that ends before it starts.
            int keep = k;
            while (keep < operations.size()
                   && !(operations.at(keep).type == Keep && operations.at(keep).b0Ms >= lastEnd))
                ++keep;
            if (keep >= operations.size())
                break;
            const AudioMatch match = searchAudio(lastEnd, operations.at(keep).b0Ms, start, duration);
            if (match.score > m_audioThreshold) {
                place(Placed, n, match.position, match.position + duration);
                lastEnd = match.position + duration;
                qDebug() << "delete tag audio match success:" << match.position << ",score:" << match.score;
            } else {
                place(ImageMissFlag, n, match.position, match.position);
                qDebug() << "delete sub index: " << n << "," << line.ext.original;
            }
            break;
        }
        case Replace: {
            // A gap in both cuts is always followed by the run that ends it.
            const qint64 next = k + 1 < operations.size() ? operations.at(k + 1).b0Ms : lastEnd - 1;
            // There is still room between the previous line and the next operation, so the sound
            // is searched in that gap.
            if (next >= lastEnd) {
                const AudioMatch match = searchAudio(lastEnd, next, start, duration);
                if (match.score > m_audioThreshold) {
                    place(Placed, n, match.position, match.position + duration);
                    lastEnd = match.position + duration;
                    qDebug() << "replace tag audio match success:" << match.position << ",score:" << match.score;
                } else {
                    place(ImageMissFlag, n, mapped, mapped);
                    qDebug() << "replace tag audio match fail:" << match.score;
                }
                break;
            }
            // No gap is left. The line is accepted at its mapped place only if less than a tenth
            // of it is overlapped and its sound is found near there.
            if (overlapShare() < 0.1
                && searchAudio(mapped, mapped + duration, start, duration).score > m_audioThreshold) {
                place(Placed, n, mapped, mapped + duration);
                break;
            }
            place(ImageMissFlag, n, mapped, mapped);
            qDebug() << "this sub maybe deleted";
            break;
        }
        default:
            qDebug() << "===============insert unhandle ====================";
            break;
        }
    }
    return true;
}

// Walks lines and results side by side: r advances only when a result's number equals the line's
// one-based index. Placed lines get new times and keep their tags; missed ones have their tags
// replaced by a single miss tag.
QString SubMatch::resultText(SubCtx::SubtitleData& document, const QList<LineResult>& results)
{
    // The miss tags must be in the document's tag list because lines below refer to them by name.
    for (const QString& name : {m_audioMissTag, m_imageMissTag}) {
        SubCtx::SubtitleTag tag;
        tag.color = QColor(57, 159, 253, 255);
        tag.inUse = 0;
        tag.builtin = 1;
        tag.name = name;
        document.tags.append(tag);
    }
    int r = 0;
    for (int index = 0; index < document.primaryPart.dialogs.size(); ++index) {
        if (stopped())
            return {};
        SubCtx::SubtitleDialog& line = document.primaryPart.dialogs[index];
        if (r >= results.size()) {
            line.tags = {{m_imageMissTag, m_imageMissTag}};
            continue;
        }
        const LineResult& result = results.at(r);
        if (result.number != index + 1)
            continue;
        line.start = int(result.start);
        line.end = int(result.end);
        if (result.flag == ImageMissFlag)
            line.tags = {{m_imageMissTag, m_imageMissTag}};
        else if (result.flag == AudioMissFlag)
            line.tags = {{m_audioMissTag, m_audioMissTag}};
        ++r;
    }
    QString text;
    ZvuParser().save(document, text, true, false, 0, false, false);
    return text;
}
