#include "formats/vttparser.h"

#include "document/subctx_lines.h"
#include "document/subctx_time.h"
#include "formats/srtinlinetags.h"
#include "formats/subtitlelinguistbase.h"

#include <QHash>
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

// Voice, class, bold, italic, ruby and timestamp tags go; their content stays.
QString withoutMarkup(QString text)
{
    static const QRegularExpression tag(QStringLiteral("<.+?>"));
    return text.remove(tag);
}

// The character references a cue text may hold; any other "&" stays as written.
QString withReferencesDecoded(const QString& text)
{
    if (!text.contains(QLatin1Char('&')))
        return text;
    static const QRegularExpression reference(
        QStringLiteral("&(?:(amp|lt|gt|nbsp|lrm|rlm)|#(\\d{1,7})|#[xX]([0-9a-fA-F]{1,6}));"));
    static const QHash<QString, QString> named{
        {QStringLiteral("amp"), QStringLiteral("&")},
        {QStringLiteral("lt"), QStringLiteral("<")},
        {QStringLiteral("gt"), QStringLiteral(">")},
        {QStringLiteral("nbsp"), QString(QChar(0x00A0))},
        {QStringLiteral("lrm"), QString(QChar(0x200E))},
        {QStringLiteral("rlm"), QString(QChar(0x200F))}};
    QString decoded;
    int from = 0;
    QRegularExpressionMatchIterator it = reference.globalMatch(text);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        QString character;
        if (match.capturedLength(1) > 0) {
            character = named.value(match.captured(1));
        } else {
            bool ok = false;
            const uint code = match.capturedLength(2) > 0 ? match.captured(2).toUInt(&ok)
                                                          : match.captured(3).toUInt(&ok, 16);
            // A reference to no character (a surrogate, NUL, past Unicode) stays as written.
            if (!ok || code == 0 || code > 0x10FFFF || QChar::isSurrogate(code))
                continue;
            character = QString::fromUcs4(&code, 1);
        }
        decoded += text.midRef(from, match.capturedStart() - from);
        decoded += character;
        from = match.capturedEnd();
    }
    decoded += text.midRef(from);
    return decoded;
}

// "<" would open markup the reader removes, "&" a reference: both are written as references,
// and so is ">", which also keeps an arrow in the text from reading as a timing line.
QString escapedCueText(const QString& text)
{
    QString escaped;
    escaped.reserve(text.size());
    for (const QChar c : text) {
        if (c == QLatin1Char('&'))
            escaped += QLatin1String("&amp;");
        else if (c == QLatin1Char('<'))
            escaped += QLatin1String("&lt;");
        else if (c == QLatin1Char('>'))
            escaped += QLatin1String("&gt;");
        else
            escaped += c;
    }
    return escaped;
}

// SRT's <i>, <b> and <u> are tags of WebVTT too, opened and closed on each line of a run so
// that every line stands on its own; a colour has no tag here and goes.
QString cueText(const QString& text)
{
    QString cue;
    for (const SrtInlineTags::Run& run : SrtInlineTags::runs(SubCtx::withLineFeedBreaks(text))) {
        QString open;
        QString close;
        const auto wrap = [&](bool on, const char* name) {
            if (!on)
                return;
            open += QStringLiteral("<%1>").arg(QLatin1String(name));
            close.prepend(QStringLiteral("</%1>").arg(QLatin1String(name)));
        };
        wrap(run.style.italic, "i");
        wrap(run.style.bold, "b");
        wrap(run.style.underline, "u");
        const QStringList pieces = run.text.split(QLatin1Char('\n'));
        for (int k = 0; k < pieces.size(); ++k) {
            if (k > 0)
                cue += QLatin1Char('\n');
            if (!pieces.at(k).isEmpty())
                cue += open + escapedCueText(pieces.at(k)) + close;
        }
    }
    return cue;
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
        const QString text = withReferencesDecoded(withoutMarkup(current)).trimmed();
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
        appendCueLines(out, cueText(text), kLineBreak);
        out += kLineBreak;
        out += kLineBreak;
    }
}
