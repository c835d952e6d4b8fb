/*
 * Reads and writes a script whose entries open with a start and an end timecode and whose text may
 * run on over the following lines. Reading first gathers the timed lines along with one flat list
 * of text lines and the index at which each entry's lines end; splitEntries() then lets the
 * linguist share the texts out between translation and original. Writing goes back through
 * toTimecode() at the shared frame rate, so frame numbers survive a round trip only while that
 * rate stays the same.
 */
#include "formats/textscriptparser.h"

#include "document/subctx_lines.h"
#include "formats/subtitlelinguistbase.h"

#include <QRegularExpression>

#include <algorithm>
#include <cmath>
#include <limits>
#include <memory>

namespace {

QString field(int value)
{
    // The width is a minimum: 7 gives "07", while 100 hours stay "100".
    return QStringLiteral("%1").arg(value, 2, 10, QLatin1Char('0'));
}

// Two timecodes need six separators; most text lines have none, and the unanchored pattern is
// dear to try at every position.
bool mayHoldTimecodes(const QString& line)
{
    int separators = 0;
    for (const QChar c : line) {
        if ((c == QLatin1Char(';') || c == QLatin1Char(':') || c == QLatin1Char('|'))
            && ++separators == 6)
            return true;
    }
    return false;
}

} // namespace

TextScriptParser::TextScriptParser()
    : SubtitleParserBase(18)
{
}

TextScriptParser::TextScriptParser(int format)
    : SubtitleParserBase(format)
{
}

QString TextScriptParser::toTimecode(int milliseconds, double frameRate, const QString& separator)
{
    int hours = milliseconds / 3600000;
    int minutes = (milliseconds % 3600000) / 60000;
    int seconds = (milliseconds % 60000) / 1000;
    // Only the part within the second becomes frames, rounded up: 3723500 ms at 25 leaves 500 ms
    // after 1 h, 2 min and 3 s, which is frame 12.5 and so 13, written 01;02;03;13.
    int frames = static_cast<int>(frameAt(milliseconds % 1000, frameRate));
    // Frame numbers run from 0 to ceil(rate) - 1; one more is the next second.
    if (frames >= std::ceil(frameRate)) {
        // At 25, 59970 ms rounds up to frame 25 of second 59; the carry then runs on through the
        // minutes and gives 00;01;00;00.
        frames = 0;
        ++seconds;
    }
    if (seconds >= 60) {
        seconds -= 60;
        ++minutes;
    }
    if (minutes >= 60) {
        minutes -= 60;
        ++hours;
    }
    return field(hours) + separator + field(minutes) + separator + field(seconds) + separator
           + field(frames);
}

int TextScriptParser::timecodeMilliseconds(int hours, int minutes, int seconds, int frames,
                                           double frameRate)
{
    // Summed in double precision: three hour digits reach past the int range.
    const double total = hours * 3600000.0 + minutes * 60000.0 + seconds * 1000.0
                         + frameStart(frames, frameRate);
    // 600 hours come to 2160000000 ms, above the int limit of 2147483647. The cut comes before the
    // cast because converting a double that is out of range is undefined.
    return static_cast<int>(std::min(total, double(std::numeric_limits<int>::max())));
}

double TextScriptParser::scriptFrameRate()
{
    return frameRate() > 0 ? frameRate() : 25.0;
}

QString TextScriptParser::entryText(const SubCtx::SubtitleDialog& dialog)
{
    QString text = SubCtx::withLineFeedBreaks(dialog.ext.translation);
    // The break goes in only between two texts that are both there, so a single text gets no blank
    // line beside it. With neither, the closing line feed still ends the timecode line.
    if (!dialog.ext.translation.isEmpty() && !dialog.ext.original.isEmpty())
        text += QLatin1Char('\n');
    return text + SubCtx::withLineFeedBreaks(dialog.ext.original) + QLatin1Char('\n');
}

SubCtx::SubtitleDialog TextScriptParser::timedLine(const QRegularExpressionMatch& match)
{
    const double rate = scriptFrameRate();
    const auto number = [&match](int group) { return match.captured(group).toInt(); };
    SubCtx::SubtitleDialog dialog;
    dialog.start = timecodeMilliseconds(number(1), number(2), number(3), number(4), rate);
    dialog.end = timecodeMilliseconds(number(5), number(6), number(7), number(8), rate);
    return dialog;
}

void TextScriptParser::splitEntries(QList<SubCtx::SubtitleDialog>& dialogs,
                                    const QStringList& lines, const QVector<int>& lineEnds) const
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    linguist->splitInto(dialogs, 0, lines, lineEnds);
}

bool TextScriptParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    // Hours from 100 on keep all their digits, up to the three of the largest time.
    static const QRegularExpression timecodeLine(QStringLiteral(
        "(\\d{2,3})[;|:](\\d{2})[;|:](\\d{2})[;|:](\\d{2}) "
        "(\\d{2,3})[;|:](\\d{2})[;|:](\\d{2})[;|:](\\d{2}) (.*)"));
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    dialogs.clear();
    // The text lines of every entry, one entry after another, and where each entry's lines end;
    // lines before the first timecode line belong to no entry.
    QStringList entryLines;
    QVector<int> entryLineEnds;
    for (const QString& line : text.split(lineBreak, Qt::SkipEmptyParts)) {
        const QRegularExpressionMatch match =
            mayHoldTimecodes(line) ? timecodeLine.match(line) : QRegularExpressionMatch();
        if (!match.hasMatch()) {
            if (!dialogs.isEmpty())
                entryLines.append(line);
            continue;
        }
        // A new timecode line closes the entry before it: with two text lines in the first entry
        // and one in the second, the ends become 2 and 3.
        if (!dialogs.isEmpty())
            entryLineEnds.append(entryLines.size());
        dialogs.append(timedLine(match));
        // Added even when empty, so an entry has at least one line. The entry number in front of
        // the codes lies outside the unanchored match and is dropped.
        entryLines.append(match.captured(9));
    }
    // No timecode line follows the last entry, so it is closed here; this keeps exactly one end
    // per timed line.
    if (!dialogs.isEmpty())
        entryLineEnds.append(entryLines.size());
    splitEntries(dialogs, entryLines, entryLineEnds);
    document.format = 18;
    return hasCues(dialogs, QStringLiteral("timecoded text script"));
}

bool TextScriptParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    Q_UNUSED(dialogs)
    return false;
}

void TextScriptParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                             bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                             bool useCloneDub)
{
    Q_UNUSED(bothTexts)
    Q_UNUSED(skipInvalidTimes)
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    const double rate = scriptFrameRate();
    const QString separator = QStringLiteral(";");
    int number = 1;
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty() && dialog.ext.translation.isEmpty())
            continue;
        // The number counts written entries, so a skipped empty line leaves no gap.
        out += QString::number(number++) + QLatin1Char(' ')
               + toTimecode(dialog.start, rate, separator) + QLatin1Char(' ')
               + toTimecode(dialog.end, rate, separator) + QLatin1Char(' ') + entryText(dialog);
    }
}
