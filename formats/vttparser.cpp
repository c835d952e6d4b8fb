#include "formats/vttparser.h"

#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/subtitlelinguistbase.h"

#include <QRegularExpression>

#include <memory>

namespace {

const QString kHeader = QStringLiteral("WEBVTT");
const QString kArrow = QStringLiteral("-->");

// "WEBVTT" alone, or followed by a space or a tab and any text: a title after the signature is
// valid WebVTT, so such a header is taken on purpose.
bool isHeaderLine(const QString& line)
{
    if (!line.startsWith(kHeader))
        return false;
    if (line.size() == kHeader.size())
        return true;
    const QChar next = line.at(kHeader.size());
    return next == QLatin1Char(' ') || next == QLatin1Char('\t');
}

// Cue times may leave out the hours field ("01:02.500"), as WebVTT allows; they are read on
// purpose rather than taken as 0.
int readTime(const QString& text)
{
    if (text.count(QLatin1Char(':')) == 1)
        return SubCtx::parseTime(QStringLiteral("00:") + text);
    return SubCtx::parseTime(text);
}

bool isSeparatorSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\f');
}

// Where the arrow of a timing line starts, or -1. Blanks, tabs and form feeds may stand on either
// side of it, at least one on each.
int arrowPosition(const QString& line)
{
    for (int at = line.indexOf(kArrow); at >= 0; at = line.indexOf(kArrow, at + 1)) {
        const int after = at + kArrow.size();
        if (at > 0 && after < line.size() && isSeparatorSpace(line.at(at - 1))
            && isSeparatorSpace(line.at(after)))
            return at;
    }
    return -1;
}

// "start --> end" followed by optional cue settings. Refused only when a time reads as exactly
// -1 ms; any other unreadable time reads as 0.
bool readTimingLine(const QString& line, int arrow, SubCtx::SubtitleDialog& dialog)
{
    static const QRegularExpression spaces(QStringLiteral("\\s+"));
    const int start = readTime(line.left(arrow).trimmed());
    const QString rest = line.mid(arrow + kArrow.size());
    const int nextArrow = arrowPosition(rest);
    const int end = readTime((nextArrow < 0 ? rest : rest.left(nextArrow)).trimmed().split(spaces).value(0));
    if (start == -1 || end == -1)
        return false;
    dialog.start = start;
    dialog.end = end;
    return true;
}

// Voice, class, bold, italic, ruby and timestamp tags go; their content stays. Character
// references ("&amp;") are kept as written, as the other text formats keep them.
QString withoutMarkup(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<.+?>"));
    return text.remove(tag);
}

// A text line may not hold the arrow: read again, that line would end the cue. An empty class
// span inside it keeps the raw line free of the arrow and, as markup is removed on reading,
// reads back as the arrow itself (an entity such as "--&gt;" would read back as written).
QString withArrowsBroken(QString text)
{
    return text.replace(kArrow, QStringLiteral("-<c></c>->"));
}

} // namespace

VttParser::VttParser()
    : SubtitleParserBase(2)
{
}

bool VttParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 2;
    return parseDialogs(text, document.primaryPart.dialogs);
}

bool VttParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    static const QRegularExpression lineBreaks(QStringLiteral("(\r\n)|[\r\n]"));
    QStringList lines = text.split(lineBreaks);
    if (!isHeaderLine(lines.first()))
        return false;
    lines.removeFirst();
    lines.append(QStringLiteral("\n")); // closes the last cue

    dialogs.clear();
    // Not reset between cues: only the times and texts are each cue's own.
    SubCtx::SubtitleDialog working;
    // The text lines of every cue, one cue after another, and where each cue's lines end; the
    // cues are split once the whole text is read.
    QStringList cueLines;
    QVector<int> cueLineEnds;
    bool inCue = false;

    const auto closeCue = [&]() {
        cueLineEnds.append(cueLines.size());
        dialogs.append(working);
    };

    // Any line holding the arrow, before markup is removed, ends a cue's text, as WebVTT readers
    // do. It starts the next cue only when it reads as a timing line; after any other line the
    // lines up to the next blank line or timing line belong to no cue.
    const auto startsCue = [&working](const QString& line) {
        const int arrow = arrowPosition(line);
        return arrow >= 0 && readTimingLine(line, arrow, working);
    };
    for (const QString& line : qAsConst(lines)) {
        const QString current = line.trimmed();
        if (inCue && (current.isEmpty() || current.contains(kArrow))) {
            closeCue();
            inCue = false;
        }
        if (!inCue) {
            inCue = startsCue(current);
            continue;
        }
        // Markup goes line by line before the language split: a line of tags alone would
        // leave an empty line in the text, and written out that ends the cue early.
        const QString text = withoutMarkup(current).trimmed();
        if (!text.isEmpty())
            cueLines.append(text);
    }
    linguist->splitInto(dialogs, 0, cueLines, cueLineEnds);
    return true;
}

void VttParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out = kHeader + kLineBreak + kLineBreak;
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    const QString separator = QStringLiteral(".");
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty() && dialog.ext.original.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        const QString text =
            bilingual ? SubCtx::joinTexts(dialog.ext, dialog.torder == 1) : dialog.ext.original;
        out += SubCtx::timeToString(dialog.start, separator);
        out += kTimeSeparator;
        out += SubCtx::timeToString(dialog.end, separator);
        out += kLineBreak;
        appendCueLines(out, withArrowsBroken(text), kLineBreak);
        out += kLineBreak;
        out += kLineBreak;
    }
}
