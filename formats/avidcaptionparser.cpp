#include "formats/avidcaptionparser.h"

#include <QRegularExpression>

namespace {

const QString kBegin = QStringLiteral("<begin subtitles>");
const QString kEnd = QStringLiteral("<end subtitles>");
const QString kLineFeed = QStringLiteral("\n");

} // namespace

AvidCaptionParser::AvidCaptionParser()
    : TextScriptParser(17)
{
}

bool AvidCaptionParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    static const QRegularExpression blockBreak(QStringLiteral("\r\n\r\n|\r\r|\n\n"));
    static const QRegularExpression lineBreak(QStringLiteral("\r\n|\n|\r"));
    // Hours from 100 on keep all their digits, up to the three of the largest time.
    static const QRegularExpression timeLine(QStringLiteral(
        "^(\\d{2,3}):(\\d{2}):(\\d{2}):(\\d{2}) (\\d{2,3}):(\\d{2}):(\\d{2}):(\\d{2})"));
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    dialogs.clear();
    // The text lines of every block, one block after another, and where each block's lines end.
    QStringList blockLines;
    QVector<int> blockLineEnds;
    bool reading = false;
    for (QString block : text.split(blockBreak, Qt::SkipEmptyParts)) {
        if (block.startsWith(kBegin)) {
            block = block.remove(kBegin).trimmed();
            reading = !reading;
        }
        if (!reading)
            continue;
        if (block.startsWith(kEnd))
            break;
        const QRegularExpressionMatch match = timeLine.match(block);
        if (!match.hasMatch())
            continue;
        QStringList lines = block.split(lineBreak, Qt::SkipEmptyParts);
        lines.removeFirst();
        blockLines += lines;
        blockLineEnds.append(blockLines.size());
        dialogs.append(timedLine(match));
    }
    splitEntries(dialogs, blockLines, blockLineEnds);
    document.format = 17;
    return hasCues(dialogs, QStringLiteral("caption text (Avid)"));
}

void AvidCaptionParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                              bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                              bool useCloneDub)
{
    Q_UNUSED(bothTexts)
    Q_UNUSED(skipInvalidTimes)
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    const double rate = scriptFrameRate();
    const QString separator = QStringLiteral(":");
    out += QStringLiteral("@ This file written with the Avid Caption plugin, version 1\n\n");
    out += kBegin + QLatin1Char('\n');
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty() && dialog.ext.translation.isEmpty())
            continue;
        out += toTimecode(dialog.start, rate, separator) + QLatin1Char(' ')
               + toTimecode(dialog.end, rate, separator);
        // A blank line ends the block: inside the text it would cut off the rest of the text,
        // at its end it would hide the next block's timecodes.
        QString text;
        appendCueLines(text, entryText(dialog), kLineFeed);
        if (!text.isEmpty())
            out += kLineFeed + text;
        out += kLineFeed + kLineFeed;
    }
    out += kEnd;
}
