/*
 * Converts between caption text and a list of dialogs. parse() cuts the text into blocks at empty
 * lines, reads the first row as two times and the rest as text, and takes a speaker mark off the
 * first text row; write() puts these parts back in the same order. A block whose first row does
 * not hold two times is skipped without a message.
 */
#include "formats/sbvparser.h"

#include "document/subctx_lines.h"
#include "formats/csvparser.h"

#include <QRegularExpression>

#include <algorithm>

namespace {

// Serves both reading and writing, so a change here changes both.
const QString kTimeFormat = QStringLiteral("H:mm:ss.zzz");

// The speaker mark is taken off the first text line into `character`.
QString firstTextLine(const QString& line, QString& character)
{
    // ">> Anna: Hello" gives two pieces: the character becomes "Anna" and " Hello" is returned,
    // its space trimmed later by parse(). A colon without the leading mark, as in "10:30 now",
    // leaves the line whole.
    const QStringList pieces = line.split(QLatin1Char(':'), Qt::SkipEmptyParts);
    if (pieces.size() == 2 && pieces.first().startsWith(QLatin1String(">>"))) {
        character = pieces.first().mid(2).simplified();
        return pieces.at(1);
    }
    return pieces.size() == 1 ? pieces.first() : line;
}

} // namespace

SbvParser::SbvParser()
    : SubtitleParserBase(16)
{
}

bool SbvParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    // Of three line feeds the first two match; the third heads the next block, where the split
    // into rows drops it as empty.
    static const QRegularExpression blockBreak(QStringLiteral("\r\n\r\n|\r\r|\n\n"));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\r|\n"));
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    dialogs.clear();
    const QStringList blocks = text.split(blockBreak, Qt::SkipEmptyParts);
    for (const QString& block : blocks) {
        if (block.size() < 2)
            continue;
        QStringList lines = block.split(lineBreak, Qt::SkipEmptyParts);
        // A blank row is none, as the writer writes none: whichever row follows it is read as
        // it would be without it.
        lines.erase(std::remove_if(lines.begin() + std::min<int>(1, lines.size()), lines.end(),
                                   [](const QString& row) { return row.trimmed().isEmpty(); }),
                    lines.end());
        // value() gives an empty string when the block held only line breaks, so such a block
        // fails the size check instead of reading past the list.
        const QStringList times = lines.value(0).split(QLatin1Char(','), Qt::SkipEmptyParts);
        if (times.size() != 2)
            continue;
        SubCtx::SubtitleDialog dialog;
        dialog.start = CsvParser::clockMilliseconds(times.at(0), kTimeFormat);
        dialog.end = CsvParser::clockMilliseconds(times.at(1), kTimeFormat);
        const QString first = lines.size() > 1 ? firstTextLine(lines.at(1), dialog.character)
                                               : QString();
        // Every row after the first keeps its leading space, the second as the others.
        QString rest;
        for (int i = 2; i < lines.size(); ++i)
            rest += lines.at(i) + QLatin1Char('\n');
        // Trimming removes the final line feed and the space after the speaker mark, but not
        // spaces that begin later rows.
        dialog.ext.original = (first + QLatin1Char('\n') + rest).trimmed();
        dialogs.append(dialog);
    }
    document.format = 16;
    return hasCues(dialogs, QStringLiteral("SubViewer"));
}

bool SbvParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    Q_UNUSED(dialogs)
    return false;
}

void SbvParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(bothTexts)
    Q_UNUSED(skipInvalidTimes)
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        // Both texts must be empty for a cue to be skipped; one with just a translation is still
        // written.
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty() && dialog.ext.translation.isEmpty())
            continue;
        out += CsvParser::clockText(dialog.start, kTimeFormat) + QLatin1Char(',')
               + CsvParser::clockText(dialog.end, kTimeFormat) + QLatin1Char('\n');
        const QString speaker = dialog.character.isEmpty()
                                    ? QString()
                                    : QLatin1String(">> ") + dialog.character + QLatin1String(": ");
        // An empty row ends the caption: whatever followed it would be lost.
        appendCueLines(out, speaker + SubCtx::joinTextsWithLineFeeds(dialog.ext, true),
                       QStringLiteral("\n"));
        // The empty line is what parse() splits blocks on.
        out += QLatin1String("\n\n");
    }
    out = out.trimmed();
}
