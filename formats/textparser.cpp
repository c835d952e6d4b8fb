#include "formats/textparser.h"

#include "document/subctx_lines.h"
#include "document/subctx_speaker.h"
#include "formats/srtinlinetags.h"
#include "formats/subtitlelinguistbase.h"
#include "formats/timecodetxtparser.h"

#include <QRegularExpression>

#include <memory>

namespace {

// The text's non-empty pieces between runs of line ends.
QStringList nonEmptyLines(const QString& text)
{
    static const QRegularExpression lineEnds(QStringLiteral("[\r\n]+"));
    return text.split(lineEnds, Qt::SkipEmptyParts);
}

SubCtx::SubtitleDialog untimedLine(const QString& translation, const QString& original)
{
    SubCtx::SubtitleDialog dialog; // timed 0 to 0
    dialog.ext.translation = translation;
    dialog.ext.original = original;
    return dialog;
}

} // namespace

TextParser::TextParser()
    : SubtitleParserBase(4)
{
}

bool TextParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 4;
    return parseDialogs(text, document.primaryPart.dialogs);
}

bool TextParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    dialogs.clear();
    // No text file holds a NUL: such bytes are some other kind of file, not lines to show.
    if (text.contains(QChar(0)))
        return true;
    switch (m_layoutMode) {
    case 0:
        readLines(text, dialogs);
        break;
    case 1:
        readBlocks(text, dialogs);
        break;
    case 2:
    case 3:
        readPairs(text, m_layoutMode == 2, dialogs);
        break;
    case 4:
        readTimecoded(text, dialogs);
        break;
    default:
        break;
    }
    return true;
}

void TextParser::readLines(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) const
{
    for (const QString& line : nonEmptyLines(text)) {
        const QString original = line.trimmed();
        if (!original.isEmpty())
            dialogs.append(untimedLine(QString(), original));
    }
}

void TextParser::readBlocks(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) const
{
    // Every CR LF, CR or LF ends a line, whichever the text mostly uses, and a block runs up to
    // the next empty line: with mixed line ends no bare CR and no empty first line stay in a
    // block, so the written blocks read back the same.
    static const QRegularExpression lineEnd(QStringLiteral("\r\n|[\r\n]"));
    // The lines of every block, one block after another, and where each block's lines end; the
    // blocks are split once the whole text is read.
    QStringList blockLines;
    QVector<int> blockEnds;
    const auto closeBlock = [&]() {
        const int blockStart = blockEnds.isEmpty() ? 0 : blockEnds.last();
        if (blockLines.size() == blockStart)
            return;
        blockEnds.append(blockLines.size());
        dialogs.append(untimedLine(QString(), QString()));
    };
    for (const QString& line : text.split(lineEnd)) {
        if (line.isEmpty())
            closeBlock();
        else
            blockLines.append(line);
    }
    closeBlock();
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    linguist->splitInto(dialogs, 0, blockLines, blockEnds);
}

void TextParser::readPairs(const QString& text, bool translationFirst,
                           QList<SubCtx::SubtitleDialog>& dialogs) const
{
    const QStringList lines = nonEmptyLines(text);
    for (int i = 0; i < lines.size(); i += 2) {
        const QString first = lines.at(i).trimmed();
        const QString second = lines.value(i + 1).trimmed();
        dialogs.append(translationFirst ? untimedLine(first, second) : untimedLine(second, first));
    }
}

void TextParser::readTimecoded(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs) const
{
    TimecodeTxtParser timecoded(m_timecodeFrameRate, m_millisecondTimecodes);
    timecoded.setTranslationProperty(m_translationProperty);
    timecoded.parseDialogs(text, dialogs);
}

void TextParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                       bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (!m_keepEmptyLines && dialog.ext.translation.isEmpty() && dialog.ext.original.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        // Plain text has no styling: SRT's tags would show as text.
        const QString text = SrtInlineTags::plainText(
            bilingual ? SubCtx::joinTexts(dialog.ext, dialog.torder == 1) : dialog.ext.original);
        // A blank line inside a text would cut its block in two when the file is read again.
        appendCueLines(out, SubCtx::speakerPrefix(document, dialog, speakerMode) + text, kLineBreak);
        out += kLineBreak;
        out += kLineBreak;
    }
}
