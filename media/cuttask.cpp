/*
 * Runs the cut jobs of a queue and then splits one subtitle project along the parts they made.
 * After each successful job the matching segment's end is corrected from the length of the written
 * file. When the queue is done, the project is parsed once, its lines are sorted by start, and
 * each segment gets the lines that overlap it, moved to the segment's own time. Segments and jobs
 * are matched by position, so both lists need the same order.
 */
#include "media/cuttask.h"

#include "core/common_files.h"
#include "formats/encoding.h"
#include "formats/zvuparser.h"
#include "media/mediatool.h"

#include <QFileInfo>

#include <algorithm>
#include <optional>
#include <utility>

namespace {

struct NumberedLine {
    SubCtx::SubtitleDialog line;
    int fileIndex = 0; // position over all parts, as the project's tag ranges count lines
};

// Every line of the document in start order, each with its place in the file.
QList<NumberedLine> linesByStart(const SubCtx::SubtitleData& document)
{
    QList<NumberedLine> lines;
    // The list's size before the append is the line's place in the file; it is stored because the
    // sort below moves the lines.
    for (const SubCtx::SubtitleDialog& line : document.primaryPart.dialogs)
        lines.append({line, lines.size()});
    for (const SubCtx::SubtitlePart& part : document.parts) {
        for (const SubCtx::SubtitleDialog& line : part.dialogs)
            lines.append({line, lines.size()});
    }
    // Stable, so lines with the same start keep their file order.
    std::stable_sort(lines.begin(), lines.end(), [](const NumberedLine& a, const NumberedLine& b) {
        return a.line.start < b.line.start;
    });
    return lines;
}

// The line's times inside the segment [segmentStart, segmentEnd], relative to its start; none
// when the line does not overlap it.
std::optional<std::pair<int, int>> timesInSegment(int start, int end, int segmentStart, int segmentEnd)
{
    const int length = segmentEnd - segmentStart;
    // With a segment of 10000 to 20000, a line of 12000 to 14000 lies inside and becomes 2000 to
    // 4000.
    if (start >= segmentStart && end <= segmentEnd)
        return std::make_pair(start - segmentStart, end - segmentStart);
    // The line runs over the segment's end: 19000 to 21000 becomes 9000 to 10000.
    if (start >= segmentStart && start < segmentEnd && end > segmentEnd)
        return std::make_pair(start - segmentStart, std::min(end - segmentStart, length));
    // The line began before the segment: 9000 to 11000 becomes 0 to 1000. One that ends exactly at
    // the segment's start is left out.
    if (end > segmentStart && end <= segmentEnd)
        return std::make_pair(std::max(start - segmentStart, 0), end - segmentStart);
    if (start < segmentStart && end > segmentEnd)
        return std::make_pair(0, length);
    return std::nullopt;
}

} // namespace

CutTask::CutTask(QObject* parent, const QString& program, const QList<QStringList>& jobs)
    : MediaJobQueue(parent, program, jobs,
                    {QStringLiteral("video_cut"), QStringLiteral("cut"), QStringLiteral("start video cut")})
{
}

void CutTask::jobLaunched()
{
    emit notify(6, heading(startedCount(), total()));
}

void CutTask::jobSucceeded()
{
    // Without a segment for this job there is nothing to correct, as when no project is split.
    if (subtitleInfo.segments.size() < startedCount())
        return;
    CutSegment& segment = subtitleInfo.segments[startedCount() - 1];
    // A stream copy cuts at key frames, so the part is seldom exactly as long as asked.
    segment.end = segment.start + MediaTool::mediaDuration(segment.videoPartPath);
}

bool CutTask::queueDone()
{
    if (subtitleInfo.segments.isEmpty() || !QFileInfo::exists(subtitleInfo.projectPath))
        return true;
    QString text;
    Encoding::decodeAuto(Common::readFile(subtitleInfo.projectPath), text);
    ZvuParser parser;
    SubCtx::SubtitleData document;
    if (!parser.parse(text, document)) {
        emit notify(3, QStringLiteral("Parser subtitle error."));
        endRun(0, QStringLiteral("Exit Error"));
        return false;
    }
    emit notify(5, QStringLiteral("\n\nProcess subtitle"));

    const QList<NumberedLine> lines = linesByStart(document);
    const QList<QList<TagRange>> tagRanges = parser.tagRanges();
    const int count = subtitleInfo.segments.size();
    for (int i = 0; i < count; ++i) {
        const CutSegment& segment = subtitleInfo.segments.at(i);
        // The copy keeps everything but the lines; those of all parts end up together in the
        // primary part.
        SubCtx::SubtitleData part = document;
        part.primaryPart.dialogs.clear();
        part.parts.clear();
        QList<QList<TagRange>> partTagRanges;
        for (const NumberedLine& numbered : lines) {
            const auto times = timesInSegment(numbered.line.start, numbered.line.end, segment.start, segment.end);
            if (!times)
                continue;
            SubCtx::SubtitleDialog line = numbered.line;
            line.start = times->first;
            line.end = times->second;
            part.primaryPart.dialogs.append(line);
            // value() yields an empty list for a line without ranges, so the list keeps one entry
            // per line.
            partTagRanges.append(tagRanges.value(numbered.fileIndex));
        }
        // The ranges are written by line number, so they must follow the part's own lines.
        parser.setTagRanges(partTagRanges);
        QString out;
        parser.save(part, out, true, false, 0, false, false);
        emit notify(7, heading(i + 1, count));
        // A part that cannot be written is reported, and the remaining parts are still tried.
        if (Common::writeFile(segment.subtitlePartPath, out.toUtf8()))
            emit notify(0, segment.subtitlePartPath);
        else
            emit notify(3, tr("Cannot write the subtitle part %1.").arg(segment.subtitlePartPath));
    }
    return true;
}
