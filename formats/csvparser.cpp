#include "formats/csvparser.h"

#include "core/common_files.h"
#include "core/languagehelper.h"
#include "document/subctx_lines.h"

#include <QCoreApplication>

#include <algorithm>
#include <limits>

namespace {

const QString kRowBreak = QStringLiteral("\r\n");
const QString kWrittenTime = QStringLiteral("hh:mm:ss,zzz");
const QString kReadTime = QStringLiteral("hh:mm:ss.zzz");

// A cell of a record: where it stands and whether its quotes are to be taken off.
struct Cell {
    int start = 0;
    int length = 0;
    bool quoted = false;
};

const QRegularExpression& timePattern()
{
    static const QRegularExpression pattern(QStringLiteral("\\d{2}:\\d{2}:\\d{2},\\d{3}"));
    return pattern;
}

// Time commas turned into dots, so that they do not separate cells. The length stays, so cell
// positions found in the result hold in the original record too.
QString withTimeDots(QString record)
{
    QRegularExpressionMatchIterator it = timePattern().globalMatch(record);
    while (it.hasNext()) {
        const QRegularExpressionMatch match = it.next();
        record[match.capturedStart() + 8] = QLatin1Char('.');
    }
    return record;
}

// A number and two times at the head of a line: where a record begins. A stray quote, which
// leaves its record's quotes unbalanced, never joins such a line to its own.
bool startsRecord(const QString& line)
{
    static const QRegularExpression head(QStringLiteral(
        "^\"?\\d+\"?,\"?\\d{2}:\\d{2}:\\d{2}[,.]\\d{3}\"?,\"?\\d{2}:\\d{2}:\\d{2}[,.]\\d{3}"));
    return head.match(line).hasMatch();
}

// Joins the lines from `next` on to `record` by LF until the quotes, `quotes` so far, pair up, as
// a quoted cell runs on over line breaks; `next` then points past the last line taken. Both are
// left alone when the quotes do not pair up before a line that begins a record or the text ends.
void joinQuotedLines(const QStringList& lines, int quotes, QString& record, int& next)
{
    QString joined = record;
    int end = next;
    while (quotes % 2 == 1 && end < lines.size() && !startsRecord(lines.at(end))) {
        const QString& line = lines.at(end++);
        joined += QLatin1Char('\n');
        joined += line;
        quotes += line.count(QLatin1Char('"'));
    }
    if (quotes % 2 == 1)
        return;
    record = joined;
    next = end;
}

void appendPlainCells(const QString& line, int from, int to, QList<Cell>& cells)
{
    for (int start = from;;) {
        const int comma = line.indexOf(QLatin1Char(','), start);
        if (comma < 0 || comma >= to) {
            cells.append({start, to - start, false});
            return;
        }
        cells.append({start, comma - start, false});
        start = comma + 1;
    }
}

// Whether the quote at `end` closes the cell opened at `open`: the quotes before it pair up.
bool closesCell(const QString& line, int open, int end)
{
    int run = 0;
    for (int i = end; i > open && line.at(i) == QLatin1Char('"'); --i)
        ++run;
    return run % 2 == 1;
}

QList<Cell> splitCells(const QString& line)
{
    QList<Cell> cells;
    const QString closing = QStringLiteral("\",");
    int resume = 0;
    int open = line.indexOf(QLatin1Char('"'));
    while (open >= 0) {
        if (resume < open - 1)
            appendPlainCells(line, resume, open - 1, cells);
        resume = open;
        int end = line.indexOf(closing, open);
        while (end >= 0 && !closesCell(line, open, end))
            end = line.indexOf(closing, end + 2);
        if (end < 0)
            break;
        cells.append({open + 1, end - open - 1, true});
        resume = end + 2;
        open = line.indexOf(QLatin1Char('"'), resume);
    }
    if (resume >= line.size())
        return cells;
    const int last = line.size() - 1;
    if (last > resume && line.at(resume) == QLatin1Char('"') && line.at(last) == QLatin1Char('"'))
        cells.append({resume + 1, last - resume - 1, true});
    else
        appendPlainCells(line, resume, line.size(), cells);
    return cells;
}

QList<Cell> plainCells(const QString& line)
{
    QList<Cell> cells;
    appendPlainCells(line, 0, line.size(), cells);
    return cells;
}

QString cellText(const QString& line, const Cell& cell)
{
    QString text = line.mid(cell.start, cell.length);
    if (cell.quoted)
        text.replace(QLatin1String("\"\""), QLatin1String("\""));
    return text;
}

// The plain cells of the fallback lose one pair of enclosing quotes and nothing else.
QList<Cell> unquotedPlainCells(const QString& line)
{
    QList<Cell> cells = plainCells(line);
    for (Cell& cell : cells) {
        if (cell.length >= 2 && line.at(cell.start) == QLatin1Char('"')
            && line.at(cell.start + cell.length - 1) == QLatin1Char('"')) {
            cell.start += 1;
            cell.length -= 2;
        }
    }
    return cells;
}

bool acceptedCellCount(const QStringList& cells)
{
    const int count = cells.size();
    return count == 5 || count == 7 || (count == 6 && cells.at(5).isEmpty())
           || (count == 8 && cells.at(7).isEmpty());
}

QString languageCode(int id)
{
    LanguageInfo info;
    return LanguageHelper::instance()->findById(id, &info) ? info.code.toLower() : QString();
}

int languageId(const QString& code)
{
    if (code.isEmpty())
        return -1;
    LanguageInfo info;
    return LanguageHelper::instance()->findByCode(code, &info) ? info.id : -1;
}

QString quoted(QString text)
{
    text.replace(QLatin1String("\""), QLatin1String("\"\""));
    return QLatin1Char('"') + text + QLatin1Char('"');
}

QString characterCells(const SubCtx::SubtitleData& document, const QString& character)
{
    if (character.isEmpty())
        return QStringLiteral(",\"\",\"\"");
    const QString actor = document.characters.value(character).actor.voiceActor;
    return QCoreApplication::translate("Application", ",\"[%1]\",\"%2\"").arg(character, actor);
}

} // namespace

CsvParser::CsvParser()
    : SubtitleParserBase(5)
{
}

const QList<QRegularExpression>& CsvParser::headerPatterns()
{
    // Only the two forms with bare headers and quoted times admit an empty translation code.
    static const QList<QRegularExpression> patterns = {
        QRegularExpression(QStringLiteral(
            "^\"Number\",\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "\"Original text\\((\\w+)\\)\",\"Translation text\\((\\w+)\\)\",\"Character\","
            "\"Voice Actor\"")),
        QRegularExpression(QStringLiteral(
            "^Number,Start time(?: \\(hh:mm:ss,zzz\\))?,End time(?: \\(hh:mm:ss,zzz\\))?,"
            "Original text\\((\\w+)\\),Translation text\\((\\w+)\\),Character,Voice Actor")),
        QRegularExpression(QStringLiteral(
            "^\"Number\",\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "\"Original text\\((\\w+)\\)\",\"Translation text\\((\\w+)\\)\"")),
        QRegularExpression(QStringLiteral(
            "^Number,Start time(?: \\(hh:mm:ss,zzz\\))?,End time(?: \\(hh:mm:ss,zzz\\))?,"
            "Original text\\((\\w+)\\),Translation text\\((\\w+)\\)")),
        QRegularExpression(QStringLiteral(
            "^Number,\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "Original text\\((\\w+)\\),Translation text\\((\\w*)\\),Character,Voice Actor")),
        QRegularExpression(QStringLiteral(
            "^Number,\"Start time \\(hh:mm:ss,zzz\\)\",\"End time \\(hh:mm:ss,zzz\\)\","
            "Original text\\((\\w+)\\),Translation text\\((\\w*)\\)")),
    };
    return patterns;
}

bool CsvParser::isSubtitleCsv(const QString& path)
{
    const QString text = Common::readTextFile(path);
    const QList<QRegularExpression>& patterns = headerPatterns();
    return std::any_of(patterns.cbegin(), patterns.cend(), [&text](const QRegularExpression& p) {
        return p.match(text).hasMatch();
    });
}

bool CsvParser::matchHeader(const QRegularExpression& pattern, const QString& line,
                            QString& originalCode, QString& translationCode)
{
    const QRegularExpressionMatch match = pattern.match(line);
    if (!match.hasMatch())
        return false;
    originalCode = match.captured(1);
    translationCode = match.captured(2);
    return true;
}

QStringList CsvParser::splitLine(const QString& line)
{
    QStringList fields;
    for (const Cell& cell : splitCells(line))
        fields.append(cellText(line, cell));
    return fields;
}

namespace {

// Hands each run of one letter of a clock format to `take`: the letter, the run's length and
// the field it names (0 hours, 1 minutes, 2 seconds, 3 milliseconds, -1 for a literal). Stops
// with false as soon as `take` gives false.
template <typename Take>
bool walkClockFormat(const QString& format, const Take& take)
{
    for (int f = 0; f < format.size();) {
        const QChar token = format.at(f);
        int run = 1;
        while (f + run < format.size() && format.at(f + run) == token)
            ++run;
        f += run;
        if (!take(token, run, QStringLiteral("hmsz").indexOf(token.toLower())))
            return false;
    }
    return true;
}

} // namespace

// Written by hand: QTime stops at 23:59:59.999, while a programme or a joined file runs on. A
// run of "h" or "H" pads the hours to its length and takes as many digits as they need.
QString CsvParser::clockText(int milliseconds, const QString& format)
{
    const int time = std::max(milliseconds, 0);
    const int fields[4] = {time / 3600000, time / 60000 % 60, time / 1000 % 60, time % 1000};
    QString text;
    walkClockFormat(format, [&](QChar token, int run, int field) {
        if (field < 0)
            text += QString(run, token);
        else
            text += QStringLiteral("%1").arg(fields[field], field == 3 ? (run >= 3 ? 3 : 1) : run,
                                             10, QLatin1Char('0'));
        return true;
    });
    return text;
}

int CsvParser::clockMilliseconds(const QString& text, const QString& format)
{
    // Read by hand: QTime::fromString goes through the locale-aware date parser and costs more
    // than the rest of a row. "hh" takes two digits or more, "H" one or more, "mm" and "ss" two,
    // "zzz" one to three; minutes and seconds stop at 59.
    constexpr int kMostHourDigits = 3; // 596 hours fill 32 bits of milliseconds
    qint64 fields[4] = {0, 0, 0, 0}; // hours, minutes, seconds, milliseconds
    int at = 0;
    const bool read = walkClockFormat(format, [&](QChar token, int run, int field) {
        if (field < 0) {
            if (at >= text.size() || text.at(at) != token)
                return false;
            at += run;
            return true;
        }
        const int least = field == 3 || run == 1 ? 1 : run;
        const int most = field == 0 ? kMostHourDigits : field == 3 ? 3 : 2;
        int digits = 0;
        qint64 value = 0;
        while (digits < most && at < text.size() && text.at(at).isDigit()
               && text.at(at).unicode() < 128) {
            value = value * 10 + (text.at(at++).unicode() - '0');
            ++digits;
        }
        fields[field] = value;
        return digits >= least;
    });
    if (!read || at != text.size() || fields[1] > 59 || fields[2] > 59)
        return 0;
    const qint64 milliseconds = ((fields[0] * 60 + fields[1]) * 60 + fields[2]) * 1000 + fields[3];
    return milliseconds <= std::numeric_limits<int>::max() ? int(milliseconds) : 0;
}

bool CsvParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 5;
    // A run of CRs before an LF is one line end, as some tools write CR CR LF; empty lines stay,
    // for a quoted text may hold one.
    static const QRegularExpression lineBreak(QStringLiteral("\r*\n|\r+"));
    m_storedLines = text.split(lineBreak);
    const auto firstFilled = std::find_if(m_storedLines.begin(), m_storedLines.end(),
                                          [](const QString& line) { return !line.isEmpty(); });
    m_storedLines.erase(m_storedLines.begin(), firstFilled);
    if (m_storedLines.isEmpty()) {
        document.primaryPart.dialogs.clear();
        return hasCues(document.primaryPart.dialogs, QStringLiteral("CSV subtitle"));
    }
    QString originalCode;
    QString translationCode;
    for (const QRegularExpression& pattern : headerPatterns()) {
        if (matchHeader(pattern, m_storedLines.first(), originalCode, translationCode))
            break;
    }
    document.languages.originalLanguage = languageId(originalCode);
    document.languages.translationLanguage = languageId(translationCode);
    return parseDialogs(text, document.primaryPart.dialogs)
           && hasCues(document.primaryPart.dialogs, QStringLiteral("CSV subtitle"));
}

bool CsvParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    dialogs.clear();
    if (m_storedLines.isEmpty())
        return false;
    QString header = m_storedLines.first();
    header.replace(QLatin1String("hh:mm:ss,zzz"), QLatin1String("hh:mm:ss.zzz"));
    const int columns = header.count(QLatin1Char(',')) + 1;
    for (int next = 1; next < m_storedLines.size();) {
        QString record = m_storedLines.at(next++);
        if (record.isEmpty())
            continue;
        // An odd count of quotes leaves a quoted cell open at the line's end, whatever the
        // line's count of commas.
        const int quotes = record.count(QLatin1Char('"'));
        if (quotes % 2 == 1)
            joinQuotedLines(m_storedLines, quotes, record, next);
        const QString guide = withTimeDots(record);
        QList<Cell> cells = splitCells(guide);
        if (cells.size() != columns)
            cells = unquotedPlainCells(guide);
        QStringList fields;
        for (const Cell& cell : cells)
            fields.append(cellText(record, cell));
        if (!acceptedCellCount(fields))
            continue;
        SubCtx::SubtitleDialog dialog;
        dialog.start = clockMilliseconds(cellText(guide, cells.at(1)), kReadTime);
        dialog.end = clockMilliseconds(cellText(guide, cells.at(2)), kReadTime);
        dialog.ext.original = fields.at(3);
        dialog.ext.translation = fields.at(4);
        dialogs.append(dialog);
    }
    return true;
}

void CsvParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                      bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    out.clear();
    out += QStringLiteral("\"Number\",\"Start time (hh:mm:ss,zzz)\",\"End time (hh:mm:ss,zzz)\",");
    out += quoted(QStringLiteral("Original text(%1)")
                      .arg(languageCode(document.languages.originalLanguage)));
    out += QLatin1Char(',');
    out += quoted(QStringLiteral("Translation text(%1)")
                      .arg(languageCode(document.languages.translationLanguage)));
    if (speakerMode != 0)
        out += QStringLiteral(",\"Character\",\"Voice Actor\"");
    const bool bilingual = document.languages.translationLanguage != -1 || bothTexts;
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(i);
        if (!m_keepEmptyLines && dialog.ext.original.isEmpty() && dialog.ext.translation.isEmpty())
            continue;
        if (skipInvalidTimes && dialog.end < dialog.start)
            continue;
        out += kRowBreak;
        out += quoted(QString::number(i + 1));
        out += QLatin1Char(',');
        out += quoted(clockText(dialog.start, kWrittenTime));
        out += QLatin1Char(',');
        out += quoted(clockText(dialog.end, kWrittenTime));
        out += QLatin1Char(',');
        out += quoted(SubCtx::withLineFeedBreaks(dialog.ext.original));
        out += QLatin1Char(',');
        out += quoted(bilingual ? SubCtx::withLineFeedBreaks(dialog.ext.translation) : QString());
        if (speakerMode != 0)
            out += characterCells(document, dialog.character);
    }
}
