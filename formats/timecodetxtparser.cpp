/*
 * Cuts dialog lines out of free text by the timecodes found in it, without being told where the
 * text stands relative to them. analyseLayout() must run first: it sets the two layout flags that
 * parseDialogs() and textLines() rely on. parseDialogs() then walks the codes, settles from the
 * first texts whether they stand between start and end or after both, and collects codes and
 * entries side by side. Times are filled in last by assignTimes(), because the frame rate may
 * depend on the largest frame number of the whole text.
 */
#include "formats/timecodetxtparser.h"

#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/subtitlelinguistbase.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>

namespace {

const QRegularExpression& codePattern()
{
    // Takes forms such as "[00:01:02:15]" and "00:01:02,500": three fields of one or two digits,
    // each with its separator, then one of up to three. It is not anchored, so codes are found
    // anywhere in a line.
    static const QRegularExpression pattern(
        QStringLiteral("\\[?(\\d{1,2}[:;,\\.]){3}\\d{1,3}\\]?"));
    return pattern;
}

// Up to three: more tell nothing about the layout.
int codeCount(const QString& line)
{
    int count = 0;
    QRegularExpressionMatchIterator it = codePattern().globalMatch(line);
    for (; it.hasNext() && count < 3; it.next())
        ++count;
    return count;
}

bool consecutive(const QList<int>& counters)
{
    for (int i = 1; i < counters.size(); ++i) {
        if (counters.at(i) != counters.at(i - 1) + 1)
            return false;
    }
    return true;
}

int frameNumber(const QString& normalizedCode)
{
    // Expects the form normalizeTimecode() leaves: "00:01:02,15" gives 15, and an emptied code
    // gives 0.
    const int comma = normalizedCode.indexOf(QLatin1Char(','));
    return comma < 0 ? 0 : normalizedCode.mid(comma + 1).toInt();
}

} // namespace

TimecodeTxtParser::TimecodeTxtParser(double frameRate, bool millisecondTimecodes)
    : SubtitleParserBase(4)
    , m_frameRate(frameRate)
    , m_millisecondTimecodes(millisecondTimecodes)
{
}

bool TimecodeTxtParser::hasMillisecondTimecodes(const QString& text)
{
    static const QRegularExpression millisecondCode(QStringLiteral("\\d{2}:\\d{2}:\\d{2},\\d{3}"));
    // Only the first line is looked at, and it must hold two codes with three-digit endings, such
    // as "00:00:01,500 --> 00:00:02,000".
    const QString first = splitLines(text, true).value(0);
    QRegularExpressionMatchIterator it = millisecondCode.globalMatch(first);
    int count = 0;
    for (; it.hasNext() && count < 2; it.next())
        ++count;
    return count >= 2;
}

QStringList TimecodeTxtParser::splitLines(const QString& text, bool keepEmpty)
{
    const int crs = text.count(QLatin1Char('\r'));
    const int lfs = text.count(QLatin1Char('\n'));
    // One separator is chosen for the whole text. Where both characters occur it is CR LF, so a
    // lone LF in such a text stays inside its line; without line ends the text is a single line.
    const QString separator = crs == lfs || (crs > 0 && lfs > 0) ? QStringLiteral("\r\n")
                              : crs > 0                         ? QStringLiteral("\r")
                                                                : QStringLiteral("\n");
    QStringList lines;
    int from = 0;
    while (from <= text.size()) {
        int at = text.indexOf(separator, from);
        if (at < 0)
            at = text.size();
        // Since runs of separators are skipped below, an empty piece can arise only at the very
        // start or end: "a\n\nb\n" gives "a", "b" and, with keepEmpty, a last empty line.
        if (keepEmpty || at > from)
            lines.append(text.mid(from, at - from));
        if (at == text.size())
            break;
        // A run of separators is one line end.
        from = at + separator.size();
        while (text.midRef(from, separator.size()) == separator)
            from += separator.size();
    }
    return lines;
}

int TimecodeTxtParser::standardFrameRate(int bound)
{
    // The smallest listed rate that is not below the bound: 28 gives 30. Above 60 the bound itself
    // is the rate, so the largest frame still fits within a second.
    for (const int rate : {24, 25, 30, 50, 60}) {
        if (rate >= bound)
            return rate;
    }
    return bound;
}

bool TimecodeTxtParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 4;
    return parseDialogs(text, document.primaryPart.dialogs);
}

QStringList TimecodeTxtParser::analyseLayout(const QString& text)
{
    m_threeCodesPerLine = false;
    m_counterBeforeCodes = false;
    QStringList result;
    bool codeSeen = false;
    int linesWithCodes = 0;
    int linesWithThirdCode = 0;
    QList<int> counters;
    for (const QString& line : splitLines(text, true)) {
        // Lines opening with "#" are dropped as a heading only until the first code; after that
        // they may be dialog text.
        if (!codeSeen && line.startsWith(QLatin1Char('#')))
            continue;
        result.append(line);
        const int codes = codeCount(line);
        if (codes == 0)
            continue;
        codeSeen = true;
        ++linesWithCodes;
        // Three lines with a third code are asked for, so that one stray code in a dialog text
        // does not change the layout.
        if (!m_threeCodesPerLine && codes >= 3 && ++linesWithThirdCode == 3)
            m_threeCodesPerLine = true;
        if (counters.size() < 3) {
            const int first = codePattern().match(line).capturedStart();
            // The counter is the number left of the first code: "2: 00:00:05:00" gives 2. Other
            // words there convert to 0 and are not collected.
            const int counter = line.left(first).remove(QLatin1Char(':')).trimmed().toInt();
            if (counter > 0)
                counters.append(counter);
            if (counters.size() == 3 && consecutive(counters))
                m_counterBeforeCodes = true;
        }
    }
    // With three code lines or fewer there is too little to count, so a single third code or
    // counter decides, replacing what the loop found.
    if (linesWithCodes <= 3) {
        m_threeCodesPerLine = linesWithThirdCode > 0;
        m_counterBeforeCodes = !counters.isEmpty();
    }
    return result;
}

QStringList TimecodeTxtParser::textLines(const QString& text) const
{
    // The text between two entries starts with the rest of the code line, which holds the third
    // code, and ends with the next entry's counter: " 00:00:01:00", "Hello", "2 " leaves "Hello".
    QStringList lines = splitLines(text, false);
    if (m_threeCodesPerLine && !lines.isEmpty())
        lines.removeFirst();
    if (m_counterBeforeCodes && !lines.isEmpty())
        lines.removeLast();
    return lines;
}

bool TimecodeTxtParser::isDialogText(const QString& text)
{
    // An arrow, dash or comma between start and end only joins the codes; taken as text, it would
    // settle the wrong layout.
    const QString trimmed = text.trimmed();
    return !trimmed.isEmpty() && trimmed != QLatin1String("-->") && trimmed != QLatin1String("-")
           && trimmed != QLatin1String("--") && trimmed != QLatin1String(",");
}

void TimecodeTxtParser::normalizeTimecode(QString& code)
{
    code.remove(QLatin1Char('[')).remove(QLatin1Char(']'));
    static const QRegularExpression separators(QStringLiteral("[:;,\\.]"));
    const QStringList fields = code.split(separators);
    code = fields.size() == 4 ? fields.mid(0, 3).join(QLatin1Char(':')) + QLatin1Char(',')
                                    + fields.at(3)
                              : QString();
}

void TimecodeTxtParser::framesToMilliseconds(QString& code, double rate)
{
    const int comma = code.indexOf(QLatin1Char(','));
    if (comma < 0)
        return;
    // Frame 15 at 25 becomes 600, so "00:01:02,15" turns into "00:01:02,600". The rate must be
    // above 0 and above the frame number, or the result would not fit three digits.
    const int milliseconds = static_cast<int>(frameNumber(code) * 1000 / rate);
    code = code.left(comma + 1) + QStringLiteral("%1").arg(milliseconds, 3, 10, QLatin1Char('0'));
}

void TimecodeTxtParser::assignTimes(QStringList codes, QList<SubCtx::SubtitleDialog>& dialogs) const
{
    // Codes pair up with entries by position, so when the counts differ no line is timed at all
    // rather than some with another line's times.
    if (codes.size() != 2 * dialogs.size())
        return;
    int largestFrame = 0;
    for (QString& code : codes) {
        normalizeTimecode(code);
        largestFrame = std::max(largestFrame, frameNumber(code));
    }
    // Frames count from 0, so frame 29 needs a rate of at least 30: a given rate of 25 is then
    // replaced by 30. The bound is at least 1, which keeps the rate above 0 even when none was
    // given.
    const int bound = largestFrame + 1;
    const double rate = m_frameRate >= bound ? m_frameRate : standardFrameRate(bound);
    for (int i = 0; i < dialogs.size(); ++i) {
        QString& start = codes[2 * i];
        QString& end = codes[2 * i + 1];
        if (!m_millisecondTimecodes) {
            framesToMilliseconds(start, rate);
            framesToMilliseconds(end, rate);
        }
        dialogs[i].start = SubCtx::parseTime(start);
        dialogs[i].end = SubCtx::parseTime(end);
    }
}

bool TimecodeTxtParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    dialogs.clear();
    const auto emitEntry = [&](const QStringList& lines) {
        SubCtx::SubtitleDialog dialog;
        SubtitleLinguistBase::Texts texts;
        // The result of the split is kept in torder, which write() uses to join the two texts.
        dialog.torder = linguist->split(lines, &texts) ? 1 : 2;
        dialog.ext.translation = texts.first;
        dialog.ext.original = texts.second;
        dialogs.append(dialog);
    };
    const QString searched = analyseLayout(text).join(QLatin1String("\r\n"));
    QStringList codes;
    bool textBetween = true;
    bool textAfter = true;
    int previousEnd = 0;
    int matchNumber = 0;
    QRegularExpressionMatchIterator it = codePattern().globalMatch(searched);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        // A third code is passed over without moving previousEnd, so it stays in the next piece of
        // text, where textLines() removes it with the first line.
        if (m_threeCodesPerLine && ++matchNumber % 3 == 0)
            continue;
        // The position this code will take, counted from 1: odd ones are starts, even ones ends.
        const int kept = codes.size() + 1;
        const QString before = searched.mid(previousEnd, match.capturedStart() - previousEnd);
        // Text between start and end rules out text after the end, so the branch below stays shut
        // for the rest of the file.
        if (kept % 2 == 0 && textBetween && isDialogText(before)) {
            emitEntry(textLines(before.trimmed()));
            textAfter = false;
        } else if (kept % 2 == 1 && kept >= 3 && textAfter) {
            // Reaching the next start ends the previous entry, even one without text, which keeps
            // entries and code pairs equal in number.
            emitEntry(textLines(before));
            if (!before.isEmpty())
                textBetween = false;
        }
        codes.append(match.captured());
        previousEnd = match.capturedEnd();
    }
    // In the layout with text after the codes, no later start closes the last entry, so it takes
    // what remains.
    if (textAfter && !codes.isEmpty()) {
        const QString rest = searched.mid(previousEnd).remove(QLatin1String("<end subtitles>"));
        emitEntry(splitLines(rest, false));
    }
    assignTimes(codes, dialogs);
    return true;
}

void TimecodeTxtParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                              bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                              bool useCloneDub)
{
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        // Only an end before the start counts as invalid; a line with equal times, as untimed
        // lines have, is written.
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        QString text = bilingual ? SubCtx::joinTexts(dialog.ext, dialog.torder == 1)
                                 : dialog.ext.original;
        text.replace(QLatin1Char('\n'), QLatin1String("\r\n"));
        out += text + QLatin1String("\r\n\r\n");
    }
}
