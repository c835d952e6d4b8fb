/*
 * Turns frame-numbered cues into dialogs and back. Reading first settles one frame rate for the
 * whole text, then strips the style codes from each cue and lets the linguist made from the
 * translation property divide its rows into two texts. Writing joins the texts in the order kept
 * in torder and turns inline tags that cover a whole row into codes at its start. Styling is
 * therefore written but not read back.
 */
#include "formats/microdvdparser.h"

#include "document/subctx_lines.h"
#include "formats/srtinlinetags.h"
#include "formats/subtitlelinguistbase.h"

#include <QRegularExpression>

#include <limits>
#include <memory>

namespace {

// Anchored without the multiline option, so it matches at the very start of the given text alone:
// probe() tests the first cue of a file with it, parse() one line at a time.
const QRegularExpression& framePattern()
{
    static const QRegularExpression pattern(QStringLiteral("^\\{(\\d+)\\}\\{(\\d+)\\}"));
    return pattern;
}

double usableFrameRate()
{
    const double rate = SubtitleParserBase::frameRate();
    return rate > 0 ? rate : 25.0;
}

// False when the time does not fit an int.
bool millisecondsOf(const QString& digits, double rate, int& milliseconds)
{
    bool ok = false;
    const int frame = digits.toInt(&ok);
    const qint64 value = SubtitleParserBase::frameStart(ok ? frame : 0, rate);
    // Compared while still 64 bits wide, since the cast below would otherwise cut the value. On
    // failure `milliseconds` keeps its old value and parse() skips the cue.
    if (value > std::numeric_limits<int>::max())
        return false;
    milliseconds = static_cast<int>(value);
    return true;
}

// MicroDVD styles whole rows: a row that SRT tags style throughout starts with the codes for it
// ({y:i}, {y:b}, {y:u}, {c:$BBGGRR}); tags that style a part of a row go and leave their text.
QString rowText(const QString& row)
{
    const QList<SrtInlineTags::Run> runs = SrtInlineTags::runs(row);
    if (runs.isEmpty())
        return row;
    QString plain;
    // Each flag starts true and falls with the first run that lacks the style. With "<i>A</i> b"
    // the second run clears italic, so the row becomes "A b"; "<i>A b</i>" becomes "{y:i}A b".
    bool italic = true;
    bool bold = true;
    bool underline = true;
    bool oneColour = true;
    const QColor colour = runs.first().style.color;
    for (const SrtInlineTags::Run& run : runs) {
        plain += run.text;
        italic = italic && run.style.italic;
        bold = bold && run.style.bold;
        underline = underline && run.style.underline;
        oneColour = oneColour && run.style.color == colour;
    }
    QString styles;
    if (italic)
        styles += QLatin1Char('i');
    if (bold)
        styles += QLatin1Char('b');
    if (underline)
        styles += QLatin1Char('u');
    QString codes = styles.isEmpty() ? QString() : QStringLiteral("{y:%1}").arg(styles);
    // A row without any colour also counts as one colour, so the validity test is what keeps a
    // colour code off it.
    if (oneColour && colour.isValid())
        codes += QStringLiteral("{c:$%1}").arg(SrtInlineTags::bgrDigits(colour));
    return codes + plain;
}

// The rows of a text as one record, each row after a "|".
QString rowsText(const QString& text)
{
    QStringList rows = text.split(QLatin1Char('\n'));
    for (QString& row : rows)
        row = rowText(row);
    return rows.join(QLatin1Char('|'));
}

// The first line "{1}{1}<rate>" that players take the file's frame rate from; 0 when the line
// is a cue.
double declaredFrameRate(const QString& line)
{
    // The text after the braces must be a number and nothing else: "{1}{1}23.976" declares a rate,
    // while "{1}{1}Hello" is a cue and gives 0.
    static const QRegularExpression rateLine(QStringLiteral("^\\{1\\}\\{1\\}(\\d+(\\.\\d+)?)$"));
    const QRegularExpressionMatch match = rateLine.match(line);
    return match.hasMatch() ? match.captured(1).toDouble() : 0.0;
}

} // namespace

MicroDVDParser::MicroDVDParser()
    : SubtitleParserBase(8)
{
}

bool MicroDVDParser::probe(const QString& text)
{
    return framePattern().match(text).hasMatch();
}

bool MicroDVDParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 8;
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    // Cleared before anything is read, so a refused text still leaves the document without its
    // former dialogs.
    dialogs.clear();
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    static const QRegularExpression styleCode(QStringLiteral("\\{[^{}]+\\}"));
    QStringList lines = text.split(lineBreaks, Qt::SkipEmptyParts);
    // value(0) yields an empty string when there are no lines, which gives rate 0 and so avoids
    // removeFirst() on an empty list.
    double rate = declaredFrameRate(lines.value(0));
    if (rate > 0)
        lines.removeFirst();
    else
        rate = usableFrameRate();
    for (const QString& line : qAsConst(lines)) {
        const QRegularExpressionMatch match = framePattern().match(line);
        SubCtx::SubtitleDialog dialog;
        if (!match.hasMatch() || !millisecondsOf(match.captured(1), rate, dialog.start)
            || !millisecondsOf(match.captured(2), rate, dialog.end))
            continue;
        // Codes go before the split so that a piece made of codes alone is empty and gets dropped.
        // A cue without any text still becomes a dialog.
        const QStringList pieces = line.mid(match.capturedEnd())
                                       .remove(styleCode)
                                       .split(QLatin1Char('|'), Qt::SkipEmptyParts);
        SubtitleLinguistBase::Texts texts;
        // 1 stands for translation first and 2 for original first; write() passes the same test on
        // to the joining of the texts.
        dialog.torder = linguist->split(pieces, &texts) ? 1 : 2;
        dialog.ext.translation = texts.first;
        dialog.ext.original = texts.second;
        dialogs.append(dialog);
    }
    return hasCues(dialogs, QStringLiteral("MicroDVD"));
}

bool MicroDVDParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    Q_UNUSED(dialogs)
    return false;
}

void MicroDVDParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                           bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                           bool useCloneDub)
{
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
    const double rate = usableFrameRate();
    // A document with a translation language gets both texts even if bothTexts is false.
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    out += QStringLiteral("{1}{1}") + QString::number(rate);
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty() && dialog.ext.translation.isEmpty())
            continue;
        // A cue whose end equals its start is kept.
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        // The texts in the line's own order, as the other writers put them; an empty one
        // makes no row.
        const QString text =
            rowsText(bilingual ? SubCtx::joinTextsWithLineFeeds(dialog.ext, dialog.torder == 1)
                               : SubCtx::withLineFeedBreaks(dialog.ext.original));
        // The break goes before each cue, so the output ends without one.
        out += QLatin1String("\r\n");
        out += QLatin1Char('{') + QString::number(frameAt(dialog.start, rate)) + QLatin1String("}{")
               + QString::number(frameAt(dialog.end, rate)) + QLatin1Char('}') + text;
    }
}
