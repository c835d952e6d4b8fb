/*
 * Converts between subtitle lines and comma rows of start time, end time and text. Reading
 * collects the timed rows and their text pieces in two lists that grow together, then has all
 * pieces split into translation and original in one pass, since the splitter takes the whole set.
 * Writing joins the two texts again and puts each subtitle on a row of its own. Times pass through
 * the CSV parser's clock functions in milliseconds, with one digit dropped on the way out and
 * added on the way in.
 */
#include "formats/stlparser.h"

#include "document/subctx_lines.h"
#include "formats/csvparser.h"
#include "formats/subtitlelinguistbase.h"

#include <QRegularExpression>

#include <algorithm>
#include <memory>
#include <utility>

namespace {

const QString kTimeFormat = QStringLiteral("hh:mm:ss:zzz");

// Hundredths, truncated: the clock time's last digit is dropped.
QString hundredthsText(int milliseconds)
{
    // 1239 ms is "00:00:01:239" and becomes "00:00:01:23". A time written as an empty text stays
    // empty, as chopping an empty string does nothing.
    QString text = CsvParser::clockText(milliseconds, kTimeFormat);
    text.chop(1);
    return text;
}

// The added zero makes milliseconds of the hundredths: "00:00:01:23" is read as 1230 ms, so a
// written time comes back up to 9 ms earlier.
int hundredthsMilliseconds(const QString& text)
{
    return CsvParser::clockMilliseconds(text + QLatin1Char('0'), kTimeFormat);
}

// Whether the field reads as a time: an unreadable one reads as 0 as well.
bool isTime(const QString& field, int milliseconds)
{
    // Zero is ambiguous, so the field itself decides: "00:00:00:00" holds just zeros and colons
    // and is a time, while "Title" is not.
    return milliseconds != 0
           || (!field.isEmpty() && std::all_of(field.cbegin(), field.cend(), [](QChar c) {
                  return c == QLatin1Char('0') || c == QLatin1Char(':');
              }));
}

// The texts of each line from its pieces, split once the whole text is read.
void takeSplitTexts(const SubtitleLinguistBase& linguist, const QVector<QStringList>& pieces,
                    QList<SubCtx::SubtitleDialog>& dialogs)
{
    // Split i belongs to dialog i, so both lists must have the same length and order.
    QVector<SubtitleLinguistBase::Split> splits = linguist.splitEach(
        pieces.size(), [&](int line, QStringList& lines) { lines = pieces.at(line); });
    for (int i = 0; i < dialogs.size(); ++i) {
        SubCtx::SubtitleDialog& dialog = dialogs[i];
        dialog.torder = splits[i].translationFirst ? 1 : 2;
        dialog.ext.translation = std::move(splits[i].texts.first);
        dialog.ext.original = std::move(splits[i].texts.second);
    }
}

} // namespace

StlParser::StlParser()
    : SubtitleParserBase(7)
{
}

bool StlParser::probe(const QString& text)
{
    if (text.isEmpty())
        return true;
    const auto lineEnd = std::find_if(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n');
    });
    // Counting ends at the first line break, so commas in later rows have no say.
    return std::count(text.cbegin(), lineEnd, QLatin1Char(',')) == 2;
}

bool StlParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 7;
    return parseDialogs(text, document.primaryPart.dialogs)
           && hasCues(document.primaryPart.dialogs, QStringLiteral("Spruce STL"));
}

bool StlParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    dialogs.clear();
    QVector<QStringList> pieces;
    // A run of CR and LF counts as one line end, so blank lines never reach the loop.
    static const QRegularExpression lineBreaks(QStringLiteral("[\r\n]+"));
    for (const QString& line : text.split(lineBreaks, Qt::SkipEmptyParts)) {
        // Just the first two commas separate fields; later ones belong to the text and stay in it.
        const int firstComma = line.indexOf(QLatin1Char(','));
        const int secondComma =
            firstComma < 0 ? -1 : line.indexOf(QLatin1Char(','), firstComma + 1);
        SubCtx::SubtitleDialog dialog;
        const QString startField = line.left(firstComma < 0 ? line.size() : firstComma);
        dialog.start = hundredthsMilliseconds(startField);
        // A row that starts with no time is none of the file's lines (a title, or no Spruce
        // STL at all).
        if (!isTime(startField, dialog.start))
            continue;
        if (firstComma >= 0) {
            // A length of -1 takes the rest of the row, for a row that ends with its end time.
            const int endLength = secondComma < 0 ? -1 : secondComma - firstComma - 1;
            dialog.end = hundredthsMilliseconds(line.mid(firstComma + 1, endLength));
        }
        QStringList linePieces = secondComma < 0 ? QStringList()
                                                 : line.mid(secondComma + 1)
                                                       .split(QLatin1Char('|'),
                                                              Qt::SkipEmptyParts);
        // A row at zero with text is kept, as a subtitle may start there; without text it says
        // nothing.
        if (dialog.start == 0 && dialog.end == 0 && linePieces.isEmpty())
            continue;
        // Both lists are appended to after the last `continue`, which keeps their positions
        // matched.
        dialogs.append(dialog);
        pieces.append(std::move(linePieces));
    }
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    takeSplitTexts(*linguist, pieces, dialogs);
    return true;
}

void StlParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
    // A document with a translation language is written with both texts even when the caller does
    // not ask for them.
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    bool first = true;
    for (const SubCtx::SubtitleDialog& dialog : document.primaryPart.dialogs) {
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty() && dialog.ext.translation.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        QString text = bilingual ? SubCtx::joinTextsWithLineFeeds(dialog.ext, dialog.torder == 1)
                                 : SubCtx::withLineFeedBreaks(dialog.ext.original);
        // A line feed left in the text would end the row and be read as the start of another.
        text.replace(QLatin1Char('\n'), QLatin1Char('|'));
        // The break goes before every row but the first written one, so skipped lines leave no
        // blank row and the text ends without a break.
        if (!first)
            out += QLatin1String("\r\n");
        first = false;
        // The commas are written even beside an empty time, so the text stays behind the second
        // one.
        out += hundredthsText(dialog.start) + QLatin1Char(',') + hundredthsText(dialog.end)
               + QLatin1Char(',') + text;
    }
}
