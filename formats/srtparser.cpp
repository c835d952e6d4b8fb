#include "formats/srtparser.h"

#include "core/constants.h"
#include "document/subctx_lines.h"
#include "document/subctx_speaker.h"
#include "document/subctx_time.h"
#include "formats/subtitlelinguistbase.h"

#include <algorithm>
#include <cstring>
#include <iterator>
#include <limits>
#include <memory>
#include <tuple>

namespace {

constexpr int kTaggedNumberOffset = 10000;

bool isDigit(QChar c)
{
    return c >= QLatin1Char('0') && c <= QLatin1Char('9');
}

// Digits only (ASCII, as the cue numbers are written).
bool isIndexLine(QStringView line)
{
    return !line.isEmpty() && std::all_of(line.begin(), line.end(), isDigit);
}

bool isLineBreak(QChar c)
{
    return c == QLatin1Char('\r') || c == QLatin1Char('\n');
}

// Most lines have nothing to trim, and trimmed() is a call into Qt.
QStringView trimmedLine(QStringView line)
{
    if (!line.isEmpty() && !line.front().isSpace() && !line.back().isSpace())
        return line;
    return line.trimmed();
}

// The first CR or LF from `p` on, else `end`. Four characters are passed over at once while
// none is below 14 (CR is 13, LF 10), which holds for nearly all text: taking 14 from each 16-bit
// lane sets the top bit of exactly the lanes below 14 among those whose own top bit is clear, and
// a lane borrows from the next only when it is below 14 itself.
const QChar* lineEndFrom(const QChar* p, const QChar* end)
{
    constexpr quint64 kFourteens = 0x000E000E000E000EULL;
    constexpr quint64 kTopBits = 0x8000800080008000ULL;
    for (; end - p >= 4; p += 4) {
        quint64 four;
        std::memcpy(&four, p, sizeof four);
        if (((four - kFourteens) & ~four & kTopBits) != 0)
            break;
    }
    while (p != end && !isLineBreak(*p))
        ++p;
    return p;
}

// Calls `handle` with every line trimmed, then with one empty line that closes the last cue.
// A run of CR and LF is one line end, so blank lines vanish and only lines of blanks and tabs
// remain as empty lines.
template <class Handle>
void forEachLine(QStringView text, Handle handle)
{
    const QChar* const end = text.end();
    for (const QChar* p = text.begin();;) {
        while (p != end && isLineBreak(*p))
            ++p;
        if (p == end)
            break;
        const QChar* const lineEnd = lineEndFrom(p, end);
        handle(trimmedLine(QStringView(p, lineEnd)));
        p = lineEnd;
    }
    handle(QStringView());
}

QStringView firstWord(QStringView text)
{
    return QStringView(text.begin(), std::find_if(text.begin(), text.end(), [](QChar c) {
        return c.isSpace();
    }));
}

// Where " --> " starts in the line, or -1. Looks for its ">" first: most lines hold none, and
// this runs on every line of the file.
qsizetype timeSeparatorAt(QStringView line)
{
    const QStringView separator(SrtParser::kTimeSeparator);
    if (line.size() < separator.size())
        return -1;
    const qsizetype arrowEnd = separator.size() - 2; // the ">" within the separator
    const QChar* const last = line.end() - 1; // the blank after the ">" must fit
    for (const QChar* p = line.begin() + arrowEnd; (p = std::find(p, last, QLatin1Char('>'))) != last;
         ++p) {
        if (std::equal(separator.begin(), separator.end(), p - arrowEnd))
            return p - arrowEnd - line.begin();
    }
    return -1;
}

// A time as the writer writes it ("01:02:03,456") is read in place, as parseTime would read it;
// parseTime, a call into the document library, takes every other form and 60 minutes or seconds.
int readTime(QStringView text)
{
    static constexpr int kDigitPositions[] = {0, 1, 3, 4, 6, 7, 9, 10, 11};
    const auto digit = [text](int at) { return int(text.at(at).unicode()) - '0'; };
    const bool written = text.size() == 12 && text.at(2) == QLatin1Char(':')
                         && text.at(5) == QLatin1Char(':')
                         && (text.at(8) == QLatin1Char(',') || text.at(8) == QLatin1Char('.'))
                         && std::all_of(std::begin(kDigitPositions), std::end(kDigitPositions),
                                        [&digit](int at) { return unsigned(digit(at)) <= 9; });
    if (!written)
        return SubCtx::parseTime(text);
    const int minutes = digit(3) * 10 + digit(4);
    const int seconds = digit(6) * 10 + digit(7);
    if (minutes > 59 || seconds > 59)
        return SubCtx::parseTime(text);
    const int hours = digit(0) * 10 + digit(1);
    return ((hours * 60 + minutes) * 60 + seconds) * 1000 + digit(9) * 100 + digit(10) * 10
           + digit(11);
}

// "start --> end"; position text may follow the end time. Refused only when a time reads as
// exactly -1 ms; any other unreadable time reads as 0.
bool readTimeLine(QStringView line, int& start, int& end)
{
    const qsizetype separator = timeSeparatorAt(line);
    if (separator < 0)
        return false;
    // The end is the first word after the separator; a second separator, which starts with a
    // blank, cannot be part of it.
    const QStringView rest = line.mid(separator + SrtParser::kTimeSeparator.size());
    const int startTime = readTime(trimmedLine(line.left(separator)));
    const int endTime = readTime(firstWord(trimmedLine(rest)));
    if (startTime == -1 || endTime == -1)
        return false;
    start = startTime;
    end = endTime;
    return true;
}

// The number of an index line, however long. A number beyond the int range is kept as the
// largest int, so it still tells a tagged line.
int cueNumberOf(QStringView indexLine)
{
    constexpr int kLargest = std::numeric_limits<int>::max();
    int number = 0;
    for (const QChar digit : indexLine) {
        const int value = digit.unicode() - '0';
        number = number > (kLargest - value) / 10 ? kLargest : number * 10 + value;
    }
    return number;
}

// The cue number, and the default tag for a number above 10000.
void takeCueNumber(SubCtx::SubtitleDialog& dialog, int number)
{
    // Every tagged line shares one list: most cues of a long file are tagged by their number.
    static const QList<QPair<QString, QString>> kDefaultTags{{kDefaultTagName, kDefaultTagName}};
    dialog.index = number;
    if (number > kTaggedNumberOffset)
        dialog.tags = kDefaultTags;
    else
        dialog.tags.clear();
}

int cueNumber(int position, const SubCtx::SubtitleDialog& dialog)
{
    return position + 1 + (dialog.tags.isEmpty() ? 0 : kTaggedNumberOffset);
}

// A text row holding "-->" is a time line to a reader, which starts a cue there, and SRT has
// no escape: a word joiner inside the arrow keeps it an arrow to the eye and text to readers.
QString withoutTimeArrows(const QString& text)
{
    static const QString kArrow = QStringLiteral("-->");
    if (!text.contains(kArrow))
        return text;
    return QString(text).replace(kArrow, QStringLiteral("--\u2060>"));
}

void appendCue(QString& out, int number, int start, int end, const QString& text)
{
    out += QString::number(number);
    out += SrtParser::kLineBreak;
    out += SubCtx::timeToString(start, QStringLiteral(","));
    out += SrtParser::kTimeSeparator;
    out += SubCtx::timeToString(end, QStringLiteral(","));
    out += SrtParser::kLineBreak;
    SrtParser::appendCueLines(out, withoutTimeArrows(text), SrtParser::kLineBreak);
    out += SrtParser::kLineBreak;
    out += SrtParser::kLineBreak;
}

// What a cue's number and time lines say.
struct CueHead {
    int start = 0;
    int end = 0;
    int number = 0;
};

// The cues, each with its two texts split from its lines. A cue in one language only takes the
// order of the majority of the cues in both. Each line is made once, whole, and not touched
// again: a long file's lines no longer fit the processor's caches.
void appendCues(const SubtitleLinguistBase& linguist, const QVector<CueHead>& heads,
                const QVector<QStringView>& cueLines, const QVector<int>& cueLineEnds,
                QList<SubCtx::SubtitleDialog>& dialogs)
{
    const auto linesOf = [&](int cue, QStringList& lines) {
        const int first = cue == 0 ? 0 : cueLineEnds.at(cue - 1);
        SubtitleLinguistBase::fillLines(lines, cueLines.constData() + first,
                                        cueLineEnds.at(cue) - first);
    };
    QVector<SubtitleLinguistBase::Split> splits = linguist.splitEach(heads.size(), linesOf);
    QVector<int> orders(splits.size());
    int translationFirstCount = 0;
    int originalFirstCount = 0;
    for (int i = 0; i < splits.size(); ++i) {
        const SubtitleLinguistBase::Texts& texts = splits.at(i).texts;
        if (texts.first.isEmpty() != texts.second.isEmpty()) {
            orders[i] = -1; // one language only: decided by the majority below
        } else if (splits.at(i).translationFirst) {
            orders[i] = 1;
            ++translationFirstCount;
        } else {
            orders[i] = 2;
            ++originalFirstCount;
        }
    }
    const int majorityOrder = originalFirstCount > translationFirstCount ? 2 : 1;
    dialogs.reserve(heads.size());
    SubCtx::SubtitleDialog working;
    for (int i = 0; i < heads.size(); ++i) {
        const CueHead& head = heads.at(i);
        working.start = head.start;
        working.end = head.end;
        takeCueNumber(working, head.number);
        working.torder = orders.at(i) == -1 ? majorityOrder : orders.at(i);
        working.ext.translation = std::move(splits[i].texts.first);
        working.ext.original = std::move(splits[i].texts.second);
        dialogs.append(working);
    }
}

} // namespace

SrtParser::SrtParser()
    : SubtitleParserBase(0)
{
}

bool SrtParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 0;
    document.subType = 0;
    return parseDialogs(text, document.primaryPart.dialogs);
}

bool SrtParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    dialogs.clear();
    // Not reset between cues: a cue without a number keeps the number of the one before.
    CueHead working;
    QVector<CueHead> heads;
    // The text lines of every cue, one cue after another, and where each cue's lines end; the
    // cues are split once the whole text is read.
    QVector<QStringView> cueLines;
    QVector<int> cueLineEnds;
    bool inside = false;
    // Room for the cues of a usual file, some 60 characters or more each, so the lists seldom
    // move while they grow.
    const int likelyCues = text.size() / 60;
    heads.reserve(likelyCues);
    cueLines.reserve(likelyCues);
    cueLineEnds.reserve(likelyCues);

    const auto closeCue = [&]() {
        cueLineEnds.append(cueLines.size());
        heads.append(working);
    };

    // Every time line starts a cue, numbered or not, so no time line is ever kept as text: one
    // kept there could end up under a number-only line in the language split and cut the cue in
    // two when the file is written and read again.
    QStringView previous;
    forEachLine(text, [&](QStringView current) {
        int start = 0;
        int end = 0;
        const bool timeLine = readTimeLine(current, start, end);
        if (inside && current.isEmpty()) {
            closeCue();
            inside = false;
        } else if (inside && !timeLine) {
            cueLines.append(current);
        } else if (timeLine) {
            const bool numbered = isIndexLine(previous);
            if (inside) {
                // The next cue follows without a blank line; its number was taken for text.
                if (numbered)
                    cueLines.removeLast();
                closeCue();
            }
            working.start = start;
            working.end = end;
            if (numbered)
                working.number = cueNumberOf(previous);
            inside = true;
        }
        previous = current;
    });

    appendCues(*linguist, heads, cueLines, cueLineEnds, dialogs);
    return true;
}

void SrtParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    writeDialogs(document, out, bothTexts, skipInvalidTimes, speakerMode, useDubTiming, useCloneDub,
                 {});
}

void SrtParser::writeDialogs(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                             bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                             bool useCloneDub, const QList<int>& rowNumbers)
{
    out.clear();
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    const bool givenNumbers = rowNumbers.size() == dialogs.size();
    int dubShift = 0; // a rescaled dubbing moves every later line
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(i);
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty() && dialog.ext.original.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        const QString text =
            bilingual ? SubCtx::joinTexts(dialog.ext, dialog.torder == 1) : dialog.ext.original;
        int start = dialog.start;
        int end = dialog.end;
        if (useDubTiming)
            std::tie(start, end) = dubbedTimes(dialog, useCloneDub, dubShift);
        const int number = givenNumbers ? rowNumbers.at(i) : cueNumber(m_linesBefore + i, dialog);
        appendCue(out, number, start, end, SubCtx::speakerPrefix(document, dialog, speakerMode) + text);
    }
}

void SrtParser::writeTranslationThenOriginal(const SubCtx::SubtitleData& document, QString& out)
{
    out.clear();
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    // The originals are numbered on from the last translation, and deliberately without that
    // number's tag mark: counted in, it would make every original after a tagged last
    // translation read back as tagged.
    int lastPosition = 0;
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(i);
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty())
            continue;
        appendCue(out, cueNumber(i, dialog), dialog.start, dialog.end, dialog.ext.translation);
        lastPosition = i + 1;
    }
    for (int j = 0; j < dialogs.size(); ++j) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(j);
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty())
            continue;
        appendCue(out, cueNumber(lastPosition + j, dialog), dialog.start, dialog.end,
                  dialog.ext.original);
    }
}
