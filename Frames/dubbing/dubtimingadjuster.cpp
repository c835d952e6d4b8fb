/*
 * The constructor sorts a document's dub records into two lists, lines with a slowed picture and
 * lines that only moved, and the other methods look times up in them. adjustFile() picks the ASS
 * or SRT rewriter by suffix; the rewriter passes the time pairs it recognises to mapRange(), which
 * settles the range of a slowed line itself and sends the rest through mapTime(). Times are
 * milliseconds throughout. The lists are not updated after construction, so a changed document
 * needs a new object.
 */
#include "Frames/dubbing/dubtimingadjuster.h"

#include "Frames/dubbing/dubbingworker.h"
#include "core/common_files.h"
#include "document/subctx_time.h"
#include "formats/encoding.h"

#include <QDir>
#include <QFileInfo>
#include <QRegularExpression>

#include <algorithm>

namespace {

// One entry per line, whatever its ending: "\n\n" is two lines, never one break.
QStringList splitLines(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("\r\n|\r|\n"));
    return text.split(breaks);
}

// "h:m:s.f", the fraction a part of a second; hours of any size.
bool readAssTime(const QString& text, int* ms)
{
    static const QRegularExpression form(QStringLiteral("^(\\d+):(\\d{1,2}):(\\d{1,2})(?:\\.(\\d*))?$"));
    const QRegularExpressionMatch match = form.match(text.trimmed());
    if (!match.hasMatch())
        return false;
    // Padding and cutting to three digits gives the fraction its place value: "5" becomes "500"
    // and "25" becomes "250", so "0:01:02.5" reads as 62500 ms.
    const QString fraction = (match.captured(4) + QStringLiteral("000")).left(3);
    // Summed in 64 bits so that the check below can refuse what an int cannot hold: "597:00:00" is
    // 2149200000 ms, just over the limit.
    const qint64 value = match.captured(1).toLongLong() * 3600000 + match.captured(2).toInt() * 60000
                         + match.captured(3).toInt() * 1000 + fraction.toInt();
    if (value > std::numeric_limits<int>::max())
        return false;
    *ms = int(value);
    return true;
}

// "h:mm:ss.cc", centiseconds cut.
QString writeAssTime(int ms)
{
    ms = qMax(0, ms);
    return QStringLiteral("%1:%2:%3.%4")
        .arg(ms / 3600000)
        .arg(ms / 60000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms / 1000 % 60, 2, 10, QLatin1Char('0'))
        .arg(ms % 1000 / 10, 2, 10, QLatin1Char('0'));
}

bool isSrtTime(const QString& text)
{
    static const QRegularExpression form(QStringLiteral("^\\d+:\\d{1,2}:\\d{1,2}[,.]\\d{1,3}$"));
    return form.match(text).hasMatch();
}

} // namespace

DubTimingAdjuster::DubTimingAdjuster(const SubCtx::SubtitleData& document, int dubMode)
{
    QList<SubCtx::SubtitleDialog> lines = document.primaryPart.dialogs;
    for (const SubCtx::SubtitlePart& part : document.parts)
        lines += part.dialogs;
    // The lines of all parts have to form one ascending sequence: the offsets below add up in time
    // order, and mapTime() stops at the first segment that does not start before its time.
    std::stable_sort(lines.begin(), lines.end(),
                     [](const SubCtx::SubtitleDialog& a, const SubCtx::SubtitleDialog& b) { return a.start < b.start; });
    int offset = 0;
    for (const SubCtx::SubtitleDialog& line : lines) {
        const SubCtx::DubData& record = DubbingWorker::currentRecord(line, dubMode);
        if (record.videoScale <= 1.0) {
            if (record.oldFrom != -1 && (record.oldFrom != line.start || record.oldTo != line.end))
                m_moved << MovedLine{record.oldFrom, record.oldTo, line.start, line.end};
            continue;
        }
        // The running sum includes the line's own extra time, so it is the shift of whatever
        // follows that line. Two slowed lines adding 500 and 300 ms get the offsets 500 and 800.
        offset += record.scaleOffset;
        m_segments << ScaleSegment{line.start, line.start + record.scaleLinespace, record.oldFrom, record.oldTo,
                                   offset, record.videoScale};
    }
}

QString DubTimingAdjuster::adjust(const QString&, const QString& madeSubtitlePath) const
{
    return adjustFile(madeSubtitlePath);
}

// Before the first segment a time stays as it is, inside one it is stretched from the segment's
// start, and behind one it moves by that segment's offset. With a segment from 1000 to 3000, scale
// 1.5 and offset 1000, the time 2000 becomes 2500 and 4000 becomes 5000.
int DubTimingAdjuster::mapTime(int ms) const
{
    int before = 0;
    for (const ScaleSegment& segment : m_segments) {
        if (ms <= segment.from)
            break;
        if (ms < segment.to)
            return int((ms - segment.from) * segment.scale + segment.from + before);
        before = segment.offset;
    }
    return ms + before;
}

// The pair is first compared with the old times of known lines, since a file may still carry
// those. A slowed line gets its new range directly. A moved line is replaced by its present times,
// which are still on the unslowed timeline and so go through mapTime() like any other pair.
void DubTimingAdjuster::mapRange(int& start, int& end) const
{
    int before = 0;
    for (const ScaleSegment& segment : m_segments) {
        if (start == segment.oldFrom && end == segment.oldTo) {
            start = segment.from + before;
            end = segment.to + segment.offset;
            return;
        }
        before = segment.offset;
    }
    for (const MovedLine& moved : m_moved) {
        if (start == moved.oldFrom && end == moved.oldTo) {
            start = moved.start;
            end = moved.end;
            break;
        }
    }
    start = mapTime(start);
    end = mapTime(end);
}

QString DubTimingAdjuster::adjustFile(const QString& path) const
{
    const bool srt = path.endsWith(QLatin1String(".srt"), Qt::CaseInsensitive);
    if (!srt && !path.endsWith(QLatin1String(".ass"), Qt::CaseInsensitive))
        return path;
    const QFileInfo input(path);
    const QString output = input.absolutePath() + QLatin1Char('/') + input.completeBaseName()
                           + (srt ? QStringLiteral("_adj.srt") : QStringLiteral("_adj.ass"));
    QString text;
    Encoding::readFileAuto(path, text);
    const QByteArray bytes = QByteArray("\xEF\xBB\xBF") + (srt ? adjustSrt(text) : adjustAss(text)).toUtf8();
    return Common::writeFile(output, bytes) ? output : QString();
}

QString DubTimingAdjuster::adjustAss(const QString& text) const
{
    QString result;
    for (const QString& line : splitLines(text)) {
        QString written = line;
        if (line.startsWith(QLatin1String("Dialogue:"), Qt::CaseInsensitive)) {
            // The whole line is split and joined again with the same commas, so commas in the
            // spoken text survive; only fields 1 and 2, the start and end, are replaced.
            QStringList fields = line.mid(9).split(QLatin1Char(','));
            int start = 0;
            int end = 0;
            if (fields.size() >= 3) {
                if (!readAssTime(fields.at(1), &start))
                    start = 0;
                if (!readAssTime(fields.at(2), &end))
                    end = 0;
                mapRange(start, end);
                fields[1] = writeAssTime(start);
                fields[2] = writeAssTime(end);
                written = line.left(9) + fields.join(QLatin1Char(','));
            }
        }
        result += written + QStringLiteral("\r\n");
    }
    return result;
}

QString DubTimingAdjuster::adjustSrt(const QString& text) const
{
    static const QString arrow = QStringLiteral(" --> ");
    QString result;
    QStringList lines = splitLines(text);
    // The extra entry closes the output with a blank line even when the input stops right after
    // its last text.
    lines << QString();
    for (const QString& raw : qAsConst(lines)) {
        QString line = raw.trimmed();
        const QStringList sides = line.split(arrow);
        if (sides.size() >= 2) {
            const QString first = sides.at(0).trimmed();
            const QString second = sides.at(1).trimmed();
            // Both sides must look like times, so spoken text that happens to contain the arrow is
            // kept as text.
            if (isSrtTime(first) && isSrtTime(second)) {
                int start = SubCtx::parseTime(first);
                int end = SubCtx::parseTime(second);
                mapRange(start, end);
                line = SubCtx::timeToString(start, QStringLiteral(",")) + arrow
                       + SubCtx::timeToString(end, QStringLiteral(","));
            }
        }
        result += line + QStringLiteral("\r\n");
    }
    return result;
}
