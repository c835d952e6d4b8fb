#include "formats/ttmlparser.h"

#include "core/common_files.h"
#include "document/subctx_lines.h"
#include "formats/srtinlinetags.h"
#include "formats/subtitlelinguistbase.h"

#include <QXmlStreamReader>
#include <QXmlStreamWriter>

#include <algorithm>
#include <limits>
#include <QRegularExpression>
#include <memory>
#include <vector>

namespace {

const QString kTtmlNamespace = QStringLiteral("http://www.w3.org/ns/ttml");
const QString kParameterNamespace = QStringLiteral("http://www.w3.org/ns/ttml#parameter");
const QString kEbuMetadataNamespace = QStringLiteral("urn:ebu:tt:metadata");
const QString kXmlNamespace = QStringLiteral("http://www.w3.org/XML/1998/namespace");
constexpr int kDefaultFrameRate = 24;
constexpr int kDefaultTickRate = 10000000;
// Digits beyond this many could overflow 64 bits; such numbers are unreadable.
constexpr int kMaxDigits = 18;

struct Paragraph {
    QString begin;
    QString end;
    QString duration;
    QString text;
};

// What the reader takes from a document before any time can be read: the rates may be declared
// anywhere in it.
struct Scan {
    QString frameRate;
    QString tickRate;
    QString authoredFrameRate;
    QList<Paragraph> paragraphs;
    bool hasDivision = false;
};

// Where a walk through the document stands relative to the body's first child. Only the
// paragraphs of the body's first division are read, a scope kept on purpose: the program's own
// files and the broadcast deliveries it takes hold one division.
enum class Stage { BeforeBody, BodyOpen, InDivision, AfterDivision, NoDivision };

bool isXmlSpace(QChar c)
{
    return c == QLatin1Char(' ') || c == QLatin1Char('\t') || c == QLatin1Char('\n')
        || c == QLatin1Char('\r');
}

bool isXmlWhitespace(const QStringRef& text)
{
    return std::all_of(text.cbegin(), text.cend(), isXmlSpace);
}

// Character content as TTML shows it: by default every run of white space, line feeds
// included, is one blank, and none stays at the start of a line; with xml:space="preserve" the
// text stays as written, so its line feeds break lines. Lines break at every br.
void appendContent(QString& text, const QStringRef& content, bool preserve)
{
    if (preserve) {
        text += content;
        return;
    }
    for (const QChar c : content) {
        if (!isXmlSpace(c))
            text += c;
        else if (!text.isEmpty() && !text.endsWith(QLatin1Char(' '))
                 && !text.endsWith(QLatin1Char('\n')))
            text += QLatin1Char(' ');
    }
}

// A blank collapsed from white space never ends a line.
void endLine(QString& text, bool preserve)
{
    if (!preserve && text.endsWith(QLatin1Char(' ')))
        text.chop(1);
}

// xml:space of an element, or the one it inherits.
bool preservesSpace(const QXmlStreamAttributes& attributes, bool inherited)
{
    const QStringRef space = attributes.value(kXmlNamespace, QStringLiteral("space"));
    if (space == QLatin1String("preserve"))
        return true;
    if (space == QLatin1String("default"))
        return false;
    return inherited;
}

// Unprefixed documents that forget the namespace are read as TTML too.
bool isTtmlElement(const QXmlStreamReader& reader, const char* localName)
{
    const QStringRef uri = reader.namespaceUri();
    return reader.name() == QLatin1String(localName) && (uri.isEmpty() || uri == kTtmlNamespace);
}

// Walks the whole document once, without recursion, so deep nesting costs no stack. False when
// it is not well-formed.
bool scanDocument(const QString& text, Scan& scan)
{
    QXmlStreamReader reader(text);
    Stage stage = Stage::BeforeBody;
    int depth = 0;
    int paragraphDepth = 0; // 0: outside every paragraph
    int lineBreakDepth = 0; // 0: outside every line break, whose content adds nothing
    int authoredDepth = 0;
    bool authoredSeen = false;
    // xml:space of every open element, the document's default below the root.
    std::vector<bool> preserve{false};
    // A comment or text before the body's first element leaves the body without a division.
    const auto takeNonElement = [&]() {
        if (stage == Stage::BodyOpen && depth == 2)
            stage = Stage::NoDivision;
    };

    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            ++depth;
            const QXmlStreamAttributes attributes = reader.attributes();
            preserve.push_back(preservesSpace(attributes, preserve.back()));
            if (depth == 1) {
                scan.frameRate = attributes.value(kParameterNamespace, "frameRate").toString();
                scan.tickRate = attributes.value(kParameterNamespace, "tickRate").toString();
            } else if (depth == 2 && stage == Stage::BeforeBody && reader.name() == "body") {
                stage = Stage::BodyOpen;
            } else if (depth == 3 && stage == Stage::BodyOpen) {
                stage = Stage::InDivision;
            } else if (depth == 4 && stage == Stage::InDivision && isTtmlElement(reader, "p")) {
                paragraphDepth = depth;
                scan.paragraphs.append({attributes.value("begin").toString(),
                                        attributes.value("end").toString(),
                                        attributes.value("dur").toString(), QString()});
            } else if (paragraphDepth && !lineBreakDepth && isTtmlElement(reader, "br")) {
                lineBreakDepth = depth;
                endLine(scan.paragraphs.last().text, preserve.back());
                scan.paragraphs.last().text += QLatin1Char('\n');
            }
            if (depth > 1 && !authoredSeen && reader.name() == "authoredFrameRate"
                && reader.namespaceUri() == kEbuMetadataNamespace) {
                authoredSeen = true;
                authoredDepth = depth;
            }
            break;
        }
        case QXmlStreamReader::EndElement:
            if (depth == lineBreakDepth)
                lineBreakDepth = 0;
            if (depth == paragraphDepth) {
                endLine(scan.paragraphs.last().text, preserve.back());
                paragraphDepth = 0;
            }
            if (depth == authoredDepth)
                authoredDepth = 0;
            if (depth == 3 && stage == Stage::InDivision)
                stage = Stage::AfterDivision;
            if (depth == 2 && stage == Stage::BodyOpen)
                stage = Stage::NoDivision;
            preserve.pop_back();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (paragraphDepth && !lineBreakDepth)
                appendContent(scan.paragraphs.last().text, reader.text(), preserve.back());
            // Outside paragraphs, white space alone is layout of the source, not content.
            if (isXmlWhitespace(reader.text()))
                break;
            takeNonElement();
            if (authoredDepth)
                scan.authoredFrameRate += reader.text();
            break;
        case QXmlStreamReader::Comment:
        case QXmlStreamReader::ProcessingInstruction:
        case QXmlStreamReader::EntityReference:
            takeNonElement();
            break;
        default:
            break;
        }
    }
    scan.hasDivision = stage == Stage::InDivision || stage == Stage::AfterDivision;
    return !reader.hasError();
}

int positiveRate(const QString& text, int fallback)
{
    const int rate = text.trimmed().toInt();
    return rate > 0 ? rate : fallback;
}

bool allDigits(const QString& text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c >= QLatin1Char('0') && c <= QLatin1Char('9');
    });
}

// A run of ASCII digits; -1 for an empty text, any other character or too many digits.
qint64 digitsValue(const QString& text)
{
    if (text.isEmpty() || text.size() > kMaxDigits || !allDigits(text))
        return -1;
    return text.toLongLong();
}

// A decimal fraction of a second in whole milliseconds ("5" is 500); -1 when not all digits.
// Kept decimal on purpose, as TTML defines it: counting the digits as milliseconds would read
// 00:00:01.5 as 1005 ms.
int fractionMilliseconds(const QString& fraction)
{
    if (fraction.isEmpty() || !allDigits(fraction))
        return -1;
    return fraction.left(3).leftJustified(3, QLatin1Char('0')).toInt();
}

// Milliseconds of "hours:minutes:seconds" plus the milliseconds; 0 for anything that is not a
// clock time or does not fit a line time. Hours run past 24, as TTML allows: broadcast files
// start at 10:00:00 and joined programmes run long, and the writer writes such times.
int clockMilliseconds(const QStringList& clock, qint64 milliseconds)
{
    const qint64 hours = digitsValue(clock.value(0));
    const qint64 minutes = digitsValue(clock.value(1));
    const qint64 seconds = digitsValue(clock.value(2));
    if (hours < 0 || minutes < 0 || minutes >= 60 || seconds < 0 || seconds >= 60
        || milliseconds < 0 || milliseconds >= 1000
        || hours > std::numeric_limits<int>::max() / 3600000)
        return 0;
    const qint64 total = ((hours * 60 + minutes) * 60 + seconds) * 1000 + milliseconds;
    return total > std::numeric_limits<int>::max() ? 0 : static_cast<int>(total);
}

// The integer part of count / rate * 1000, exact: a float would read an hour of ticks as
// 3599999 ms. 0 when it does not fit a line time.
int scaledMilliseconds(qint64 count, int rate)
{
    const qint64 whole = count / rate;
    if (whole > std::numeric_limits<int>::max() / 1000)
        return 0;
    const qint64 milliseconds = whole * 1000 + (count % rate) * 1000 / rate;
    return milliseconds > std::numeric_limits<int>::max() ? 0 : static_cast<int>(milliseconds);
}

// The paragraph elements and line breaks a template's body takes.
struct Layout {
    QString templatePath;
    QString body;
    QString paragraph;
    QString lineBreak;
    QString span;
};

// "hh:mm:ss.zzz", with as many hour digits as the time needs; a time before zero, which TTML
// cannot hold, is written as zero rather than lost as an empty value.
QString clockText(int milliseconds)
{
    const int time = std::max(milliseconds, 0);
    const QLatin1Char zero('0');
    return QStringLiteral("%1:%2:%3.%4")
        .arg(time / 3600000, 2, 10, zero)
        .arg(time / 60000 % 60, 2, 10, zero)
        .arg(time / 1000 % 60, 2, 10, zero)
        .arg(time % 1000, 3, 10, zero);
}

struct WriteOptions {
    bool bothTexts;
    bool skipInvalidTimes;
    bool keepEmptyLines;
};

// SRT's inline tags become spans with the styling attributes TTML gives them.
void writeStyledText(QXmlStreamWriter& writer, const Layout& layout, const QString& text,
                     const SrtInlineTags::Style& style)
{
    if (style == SrtInlineTags::Style() || text.isEmpty()) {
        writer.writeCharacters(text);
        return;
    }
    // Text just before it keeps the writer from putting a line break and indent in front.
    writer.writeCharacters(QString());
    writer.writeStartElement(layout.span);
    if (style.italic)
        writer.writeAttribute(QStringLiteral("tts:fontStyle"), QStringLiteral("italic"));
    if (style.bold)
        writer.writeAttribute(QStringLiteral("tts:fontWeight"), QStringLiteral("bold"));
    if (style.underline)
        writer.writeAttribute(QStringLiteral("tts:textDecoration"), QStringLiteral("underline"));
    if (style.color.isValid())
        writer.writeAttribute(QStringLiteral("tts:color"), style.color.name());
    writer.writeCharacters(text);
    writer.writeEndElement();
}

void writeParagraphs(QXmlStreamWriter& writer, const Layout& layout,
                     const SubCtx::SubtitleData& document, const WriteOptions& options)
{
    const QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    const bool bilingual = document.languages.translationLanguage != -1 || options.bothTexts;
    for (int i = 0; i < dialogs.size(); ++i) {
        const SubCtx::SubtitleDialog& dialog = dialogs.at(i);
        const bool empty = dialog.ext.translation.isEmpty() && dialog.ext.original.isEmpty();
        if (empty && !options.keepEmptyLines)
            continue;
        if (options.skipInvalidTimes && dialog.end < dialog.start)
            continue;
        writer.writeStartElement(layout.paragraph);
        writer.writeAttribute(QStringLiteral("end"), clockText(dialog.end));
        writer.writeAttribute(QStringLiteral("begin"), clockText(dialog.start));
        writer.writeAttribute(QStringLiteral("xml:id"), QStringLiteral("p%1").arg(i + 1));
        const QString text =
            bilingual ? SubCtx::joinTextsWithLineFeeds(dialog.ext, dialog.torder == 1)
                      : SubCtx::withLineFeedBreaks(dialog.ext.original);
        // Written even when empty: text first keeps the writer from indenting inside.
        writer.writeCharacters(QString());
        for (const SrtInlineTags::Run& run : SrtInlineTags::runs(text)) {
            const QStringList pieces = run.text.split(QLatin1Char('\n'));
            for (int k = 0; k < pieces.size(); ++k) {
                if (k > 0)
                    writer.writeEmptyElement(layout.lineBreak);
                writeStyledText(writer, layout, pieces.at(k), run.style);
            }
        }
        writer.writeEndElement();
    }
}

QString declaration(const QXmlStreamReader& reader)
{
    QString text = QStringLiteral("<?xml version=\"%1\"").arg(reader.documentVersion());
    if (!reader.documentEncoding().isEmpty())
        text += QStringLiteral(" encoding=\"%1\"").arg(reader.documentEncoding());
    return text + QStringLiteral("?>");
}

// Copies the template with the lines as paragraphs of the body's first child; attributes keep
// the template's order, so the same document always gives the same bytes. Empty when the
// template is missing or its body opens with no element.
void writeFromTemplate(const Layout& layout, const SubCtx::SubtitleData& document, QString& out,
                       const WriteOptions& options)
{
    out.clear();
    QXmlStreamReader reader(Common::readTextFile(layout.templatePath));
    reader.setNamespaceProcessing(false);
    QString text;
    QXmlStreamWriter writer(&text);
    writer.setAutoFormatting(true);
    writer.setAutoFormattingIndent(4);
    Stage stage = Stage::BeforeBody;
    int depth = 0;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartDocument:
            if (!reader.documentVersion().isEmpty())
                text += declaration(reader);
            break;
        case QXmlStreamReader::StartElement:
            ++depth;
            if (depth == 2 && stage == Stage::BeforeBody && reader.qualifiedName() == layout.body)
                stage = Stage::BodyOpen;
            else if (depth == 3 && stage == Stage::BodyOpen)
                stage = Stage::InDivision;
            writer.writeStartElement(reader.qualifiedName().toString());
            for (const QXmlStreamAttribute& attribute : reader.attributes()) {
                writer.writeAttribute(attribute.qualifiedName().toString(),
                                      attribute.value().toString());
            }
            break;
        case QXmlStreamReader::EndElement:
            if (depth == 3 && stage == Stage::InDivision) {
                writeParagraphs(writer, layout, document, options);
                stage = Stage::AfterDivision;
            } else if (depth == 2 && stage == Stage::BodyOpen) {
                stage = Stage::NoDivision;
            }
            writer.writeEndElement();
            --depth;
            break;
        case QXmlStreamReader::Characters:
            if (isXmlWhitespace(reader.text()))
                break;
            if (stage == Stage::BodyOpen && depth == 2)
                stage = Stage::NoDivision;
            writer.writeCharacters(reader.text().toString());
            break;
        default:
            break;
        }
    }
    if (!reader.hasError() && stage == Stage::AfterDivision)
        out = text + QLatin1Char('\n');
}

// A paragraph ends at its end or after its duration from its begin; with both, the earlier.
int paragraphEnd(const TtmlParser& parser, const Paragraph& paragraph, int start)
{
    const QString end = paragraph.end.trimmed();
    const QString duration = paragraph.duration.trimmed();
    const int endTime = parser.parseTimeExpression(end);
    if (duration.isEmpty())
        return endTime;
    const qint64 byDuration = qint64(start) + parser.parseTimeExpression(duration);
    const int durationEnd =
        static_cast<int>(std::min<qint64>(byDuration, std::numeric_limits<int>::max()));
    return end.isEmpty() ? durationEnd : std::min(endTime, durationEnd);
}

} // namespace

TtmlParser::TtmlParser()
    : SubtitleParserBase(3)
{
}

bool TtmlParser::parse(const QString& text, SubCtx::SubtitleData& document)
{
    document.format = 3;
    const std::unique_ptr<SubtitleLinguistBase> linguist(
        SubtitleLinguistBase::create(m_translationProperty));
    Scan scan;
    const bool wellFormed = scanDocument(text, scan);
    m_frameRate = positiveRate(scan.frameRate.isEmpty() ? scan.authoredFrameRate : scan.frameRate,
                               kDefaultFrameRate);
    m_tickRate = positiveRate(scan.tickRate, kDefaultTickRate);
    if (!wellFormed || !scan.hasDivision)
        return false;

    QList<SubCtx::SubtitleDialog>& dialogs = document.primaryPart.dialogs;
    const int first = dialogs.size();
    for (const Paragraph& paragraph : qAsConst(scan.paragraphs)) {
        SubCtx::SubtitleDialog dialog;
        dialog.start = parseTimeExpression(paragraph.begin.trimmed());
        dialog.end = paragraphEnd(*this, paragraph, dialog.start);
        dialogs.append(dialog);
    }
    linguist->splitInto(dialogs, first, [&scan](int index, QStringList& lines) {
        lines = scan.paragraphs.at(index).text.split(QLatin1Char('\n'));
    });
    return true;
}

bool TtmlParser::parseDialogs(const QString& text, QList<SubCtx::SubtitleDialog>& dialogs)
{
    Q_UNUSED(text)
    Q_UNUSED(dialogs)
    return true;
}

void TtmlParser::write(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                       bool skipInvalidTimes, int speakerMode, bool useDubTiming, bool useCloneDub)
{
    Q_UNUSED(speakerMode)
    Q_UNUSED(useDubTiming)
    Q_UNUSED(useCloneDub)
    const Layout layout{QStringLiteral(":/ttml/template.ttml"), QStringLiteral("body"),
                        QStringLiteral("p"), QStringLiteral("br"), QStringLiteral("span")};
    writeFromTemplate(layout, document, out, {bothTexts, skipInvalidTimes, m_keepEmptyLines});
}

void TtmlParser::writeEbuTtD(const SubCtx::SubtitleData& document, QString& out, bool bothTexts)
{
    const Layout layout{QStringLiteral(":/ebu_ttd/template.ttml"), QStringLiteral("tt:body"),
                        QStringLiteral("tt:p"), QStringLiteral("tt:br"), QStringLiteral("tt:span")};
    writeFromTemplate(layout, document, out, {bothTexts, true, m_keepEmptyLines});
}

int TtmlParser::parseTimeExpression(const QString& text) const
{
    const int colons = text.count(QLatin1Char(':'));
    const int dots = text.count(QLatin1Char('.'));
    if (colons == 2 && dots == 1) {
        const int dot = text.indexOf(QLatin1Char('.'));
        return clockMilliseconds(text.left(dot).split(QLatin1Char(':')),
                         fractionMilliseconds(text.mid(dot + 1)));
    }
    if (colons == 3) {
        const QStringList fields = text.split(QLatin1Char(':'));
        const qint64 frames = digitsValue(fields.at(3));
        if (frames < 0)
            return 0;
        return clockMilliseconds(fields.mid(0, 3), scaledMilliseconds(frames, m_frameRate));
    }
    // Read although the format's oldest readers took it for 0: a clock time without a fraction
    // is valid TTML, and files of other tools use it.
    if (colons == 2 && dots == 0)
        return clockMilliseconds(text.split(QLatin1Char(':')), 0);
    if (text.endsWith(QLatin1Char('t'))) {
        const qint64 ticks = digitsValue(text.chopped(1));
        return ticks < 0 ? 0 : scaledMilliseconds(ticks, m_tickRate);
    }
    return offsetMilliseconds(text);
}

// Offset times such as "1.5s", "500ms", "2h" or "12f"; anything else is 0. Read on purpose,
// beyond what the format's oldest readers took: they are valid TTML and common in the wild.
int TtmlParser::offsetMilliseconds(const QString& text) const
{
    static const QRegularExpression pattern(QStringLiteral("^(\\d+(?:\\.\\d+)?)(h|ms|m|s|f)$"));
    const QRegularExpressionMatch match = pattern.match(text);
    if (!match.hasMatch())
        return 0;
    const double count = match.captured(1).toDouble();
    const QString unit = match.captured(2);
    double milliseconds = 0;
    if (unit == QLatin1String("h"))
        milliseconds = count * 3600000.0;
    else if (unit == QLatin1String("m"))
        milliseconds = count * 60000.0;
    else if (unit == QLatin1String("s"))
        milliseconds = count * 1000.0;
    else if (unit == QLatin1String("ms"))
        milliseconds = count;
    else
        milliseconds = count * 1000.0 / m_frameRate;
    return milliseconds < std::numeric_limits<int>::max() ? int(milliseconds + 0.5) : 0;
}
