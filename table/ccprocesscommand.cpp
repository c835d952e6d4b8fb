/*
 * Replaces the table's lines in one undoable step. redo takes a snapshot of the document, removes
 * what neighbouring lines repeat, then passes each line that is not blank through cleanUpLine,
 * which gives back zero or more lines; undo loads the snapshot again. The passes over neighbours
 * come first because they compare raw rows and times, which the cleaning of single lines changes.
 */
#include "table/ccprocesscommand.h"

#include "widgets/common_views.h"
#include "table/subtitlemodelbase.h"

#include <QRegularExpression>
#include <QStringList>

namespace {

using Lines = QList<SubCtx::SubtitleDialog>;

QStringList textRows(const QString& text)
{
    static const QRegularExpression breaks(QStringLiteral("[\\r\\n]+"));
    return text.split(breaks);
}

// A caption that rolls up repeats the rows shown before: only what follows the last repeated
// row is new.
void dropRollUpRepeats(Lines& lines)
{
    // Each line is compared with the already shortened one before it: "A / B", "B / C", "C / D"
    // become "A / B", "C", "D". A line whose last row is a repeat is left empty.
    for (int i = 0; i + 1 < lines.size(); ++i) {
        const QStringList shown = textRows(lines.at(i).ext.original);
        const QStringList rows = textRows(lines.at(i + 1).ext.original);
        for (int row = rows.size() - 1; row >= 0; --row) {
            if (shown.contains(rows.at(row))) {
                lines[i + 1].ext.original = rows.mid(row + 1).join(QLatin1Char(' '));
                break;
            }
        }
    }
}

// A line that the next one continues word by word, without a gap, is folded into it.
Lines foldGrowingLines(const Lines& lines)
{
    Lines kept;
    Lines work = lines;
    for (int i = 0; i < work.size(); ++i) {
        const SubCtx::SubtitleDialog& current = work.at(i);
        if (i + 1 < work.size() && work.at(i + 1).start == current.end
            && work.at(i + 1).ext.original.startsWith(current.ext.original)) {
            // Handing the start on lets a whole chain collapse: "Go" 0-500, "Go on" 500-900 and
            // "Go on now" 900-1500 leave only the last text, at 0-1500.
            work[i + 1].start = current.start;
            continue;
        }
        kept << current;
    }
    return kept;
}

bool isOpeningBracket(QChar c)
{
    return c == QLatin1Char('(') || c == QLatin1Char('[') || c == QLatin1Char('{')
           || c == QLatin1Char('<');
}

bool isClosingBracket(QChar c)
{
    return c == QLatin1Char(')') || c == QLatin1Char(']') || c == QLatin1Char('}')
           || c == QLatin1Char('>');
}

// Brackets do not nest: the first closing bracket ends the note.
QString removeBracketedText(const QString& text)
{
    QString out;
    bool skipping = false;
    // A space is skipped when the output already ends in one, so "Hi [noise] there" becomes "Hi
    // there". An opening bracket that is never closed drops the rest of the text.
    for (const QChar c : text) {
        if (isOpeningBracket(c)) {
            skipping = true;
        } else if (isClosingBracket(c)) {
            skipping = false;
        } else if (!skipping && !(c == QLatin1Char(' ') && out.endsWith(QLatin1Char(' ')))) {
            out += c;
        }
    }
    return out;
}

QString cleanUpPiece(QString piece, bool removeColonLeadingText)
{
    static const QRegularExpression leadingDash(QStringLiteral("^\\s*-\\s*"));
    // With a second hyphen in the piece the dash stays: "- Wait" becomes "Wait", "- well-known" is
    // kept.
    if (piece.count(QLatin1Char('-')) == 1)
        piece.remove(leadingDash);
    const int colon = piece.indexOf(QLatin1Char(':'));
    if (removeColonLeadingText && colon >= 0)
        piece = piece.mid(colon + 1).trimmed();
    // Case comes last, so that names and notes already removed do not count: the capitals of
    // "[MUSIC] hi" would otherwise pass for shouting.
    return CCProcessCommand::fixCase(removeBracketedText(piece).trimmed());
}

bool isBreakCharacter(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char(',') || c == QLatin1Char('.')
           || c == QLatin1Char('?') || c == QLatin1Char('!');
}

// Chunks of at most `maximum` characters, each ending after the last break that fits.
QStringList cutText(QString rest, int maximum)
{
    QStringList chunks;
    while (rest.size() > maximum) {
        int length = maximum;
        // The break stays at the end of its chunk, so no character is lost: with a maximum of 10,
        // "Hello there friend" gives "Hello ", "there " and "friend". Without a break the cut
        // falls at the maximum, which must be at least 1 for the loop to advance.
        for (int position = maximum - 1; position >= 0; --position) {
            if (isBreakCharacter(rest.at(position))) {
                length = position + 1;
                break;
            }
        }
        chunks << rest.left(length);
        rest.remove(0, length);
    }
    chunks << rest;
    return chunks;
}

// New lines that share the line's time by their share of its text.
Lines chunkLines(const QStringList& chunks, const SubCtx::SubtitleDialog& line, int textLength)
{
    Lines result;
    int start = line.start;
    for (int i = 0; i < chunks.size(); ++i) {
        SubCtx::SubtitleDialog chunk;
        chunk.ext.original = chunks.at(i);
        chunk.start = start;
        const float share = float(chunks.at(i).size()) / float(textLength);
        // The last chunk takes the line's own end, which absorbs rounding and the share of
        // characters that cleaning removed. Chunks of 10 and 30 out of 40 characters split 0-4000
        // into 0-1000 and 1000-4000.
        chunk.end = i + 1 == chunks.size() ? line.end
                                           : start + int(float(line.end - line.start) * share);
        start = chunk.end;
        result << chunk;
    }
    return result;
}

} // namespace

CCProcessCommand::CCProcessCommand(QTableView* view, const CCProcessOptions& options,
                                   CommonCommandCallBack* callBack)
    : m_context(view, callBack)
    , m_options(options)
{
}

void CCProcessCommand::redo()
{
    SubtitleModelBase* model = m_context.model();
    m_context.switchPart();
    m_currentRow = Common::currentRow(m_context.view());
    model->subtitleData(m_before, {});
    m_after = m_before;
    m_after.primaryPart.dialogs.clear();

    Lines lines = m_before.primaryPart.dialogs;
    dropRollUpRepeats(lines);
    for (const SubCtx::SubtitleDialog& line : foldGrowingLines(lines))
        if (!line.ext.original.trimmed().isEmpty())
            m_after.primaryPart.dialogs << cleanUpLine(line, m_options);
    if (m_options.addPlaceholder)
        for (SubCtx::SubtitleDialog& line : m_after.primaryPart.dialogs)
            if (line.ext.translation.isEmpty())
                line.ext.translation = tr("subtitle");

    model->load(m_after);
    Common::selectTableRow(m_context.view(), m_currentRow);
}

void CCProcessCommand::undo()
{
    m_context.switchPart();
    m_context.model()->load(m_before);
    Common::selectTableRow(m_context.view(), m_currentRow);
}

QList<SubCtx::SubtitleDialog> CCProcessCommand::cleanUpLine(const SubCtx::SubtitleDialog& line,
                                                            const CCProcessOptions& options)
{
    SubCtx::SubtitleDialog source = line;
    if (!source.ext.translation.isEmpty())
        source.ext.original = source.ext.translation + QLatin1Char('\n') + source.ext.original;
    const QString& original = source.ext.original;

    QStringList pieces = original.split(QLatin1Char('\n'));
    for (QString& piece : pieces)
        piece = cleanUpPiece(piece, options.removeColonLeadingText);
    static const QRegularExpression lineBreak(QStringLiteral("\\s*\\n\\s*"));
    // The pattern takes a run of breaks as one, so a piece emptied between two others leaves a
    // single space.
    const QString joined = pieces.join(QLatin1Char('\n')).replace(lineBreak, QStringLiteral(" "));

    SubCtx::SubtitleDialog whole = source;
    whole.ext.original = joined;
    if (!options.splitLines)
        return {whole};
    const int maximum = options.lineMaxCharCount;
    // Only a short line that cleaning did not alter keeps its other fields here; an altered one is
    // rebuilt by chunkLines from text and times.
    if (joined.size() <= maximum && joined == original)
        return {whole};
    if (joined.isEmpty())
        return {};
    // Over the limit, the caption's own rows become the chunks, whatever their length; a single
    // row is cut by cutText.
    const QStringList chunks = joined.size() > maximum && pieces.size() >= 2
                                   ? pieces
                                   : cutText(joined, maximum);
    return chunkLines(chunks, source, original.size());
}

QString CCProcessCommand::fixCase(const QString& text)
{
    if (text.isEmpty())
        return text;
    QString fixed = text;
    int letters = 0;
    int upper = 0;
    for (const QChar c : text) {
        letters += c.isLetter() ? 1 : 0;
        upper += c.isUpper() ? 1 : 0;
    }
    // Only letters count, and more than 60% must be capitals: "STOP it" has 4 of 6 and becomes
    // "Stop it".
    if (letters > 0 && float(upper) / float(letters) > 0.6f) {
        fixed = fixed.toLower();
        for (QChar& c : fixed) {
            if (c.isLetter()) {
                c = c.toUpper();
                break;
            }
        }
        fixed.replace(QStringLiteral(" i "), QStringLiteral(" I "));
    }
    // The first character after a sentence end, unless the mark follows a full stop.
    static const QRegularExpression sentenceStart(QStringLiteral("[^\\.][\\.\\?!] *(\\S)"));
    // This step also runs on text that was not shouted. Each replacement is one character for one,
    // so the collected positions stay valid.
    QList<int> starts;
    for (auto it = sentenceStart.globalMatch(fixed); it.hasNext();)
        starts.prepend(it.next().capturedStart(1));
    for (int position : qAsConst(starts))
        fixed.replace(position, 1, fixed.at(position).toUpper());
    return fixed;
}
