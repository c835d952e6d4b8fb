/*
 * Turns a path into a format number, and that number into a newly made parser, and gives the
 * parsers shared help with times, frames, cue text and line order. The file ending decides the
 * number first; for endings that several formats share, the helpers at the top look into the
 * content. Saving goes through one gate that sorts or tidies a copy of the document when the
 * format needs it, then hands it to the parser's own write. The parser keeps its format number and
 * the last refusal message, while the frame rate is one value for the whole program.
 */
#include "formats/subtitleparserbase.h"

#include "core/common_files.h"
#include "core/globalsettings.h"
#include "formats/assparser.h"
#include "formats/avidcaptionparser.h"
#include "formats/csvparser.h"
#include "formats/fcpxmlparser.h"
#include "formats/microdvdparser.h"
#include "formats/sbvparser.h"
#include "formats/srtparser.h"
#include "formats/stlparser.h"
#include "formats/textparser.h"
#include "formats/textscriptparser.h"
#include "formats/ttmlparser.h"
#include "formats/v5xmemlparser.h"
#include "formats/vttparser.h"
#include "formats/xmlnestingguard.h"
#include "formats/zvuparser.h"

#include <rapidxml/rapidxml.hpp>

#include <QCoreApplication>
#include <QDebug>
#include <QFile>
#include <QRegularExpression>
#include <QStringList>
#include <QTextCodec>
#include <QVector>
#include <QXmlStreamReader>

#include <algorithm>
#include <cmath>
#include <numeric>
#include <memory>

namespace {

// Belongs to no parser: a new rate is what every later caller of `frameRate` gets, whichever
// parser it works with.
double g_frameRate = 23.976;

const QString kTtmlNamespace = QStringLiteral("http://www.w3.org/ns/ttml");

bool endsWithAny(const QString& path, const QStringList& endings)
{
    return std::any_of(endings.cbegin(), endings.cend(), [&path](const QString& ending) {
        // The whole ending is compared, so "a.srt.~a~" does not match ".srt" and such names need
        // an entry of their own in the caller's list.
        return path.endsWith(ending, Qt::CaseInsensitive);
    });
}

// A MicroDVD file opens with "{start}{end}"; any other ".sub" is taken for a VobSub image stream.
// Only the head of the file is read: VobSub streams are large and binary.
bool startsLikeMicroDvd(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return false;
    // The cut at 4096 bytes may fall inside a multi-byte character; that can spoil only the last
    // character of the head.
    return MicroDVDParser::probe(QTextCodec::codecForName("UTF-8")->toUnicode(file.read(4096)));
}

QByteArray nameOf(const rapidxml::xml_base<char>* item)
{
    // rapidxml hands out a pointer and a length, and the text need not end in a zero byte, so the
    // length has to be passed along.
    return QByteArray(item->name(), static_cast<int>(item->name_size()));
}

QByteArray valueOf(const rapidxml::xml_base<char>* item)
{
    return QByteArray(item->value(), static_cast<int>(item->value_size()));
}

// XMEML (11) by the document-type declaration and the root's version, 0 for another XMEML
// version, 14 for anything else.
int xmemlFormat(const rapidxml::xml_document<char>& document)
{
    const rapidxml::xml_node<char>* first = document.first_node();
    if (!first)
        return 14;
    if (first->type() != rapidxml::node_doctype) {
        // Without a document type only the first attribute counts: version="5" gives 11, while
        // version="4", or another attribute before it, gives 14.
        const rapidxml::xml_attribute<char>* version = first->first_attribute();
        return version && nameOf(version) == "version" && valueOf(version) == "5" ? 11 : 14;
    }
    const rapidxml::xml_node<char>* root = first->next_sibling();
    const rapidxml::xml_attribute<char>* version = root ? root->first_attribute() : nullptr;
    if (!root || root->type() != rapidxml::node_element || nameOf(root) != "xmeml" || !version
        || nameOf(version) != "version")
        return 14;
    // The declaration is compared byte for byte, internal subset included. "xmeml[]" with version
    // 4 and "xmeml" with version 5 give 11; "xmeml" with version 4 gives 0.
    const QByteArray declared = valueOf(first);
    if ((declared == "xmeml[]" && valueOf(version) == "4")
        || (declared == "xmeml" && valueOf(version) == "5"))
        return 11;
    return 0;
}

// Whether the document's root is TTML's `tt`, prefixed or not. The XML declaration is optional,
// and TTML files often come without one.
bool hasTtmlRoot(const QString& text)
{
    QXmlStreamReader reader(text);
    while (!reader.atEnd()) {
        // The first start element is the root and settles the answer, so the rest of the text is
        // not parsed. Text that breaks off or is malformed before it ends the loop and gives
        // false.
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return reader.name() == QLatin1String("tt") && reader.namespaceUri() == kTtmlNamespace;
    }
    return false;
}

// TTML (3), XMEML (11), another XMEML version (0) or XML the program does not read (14).
int xmlFormat(const QString& text)
{
    // A plain search spares the XML parse for the usual file; the namespace may stand anywhere in
    // the text here.
    if (text.startsWith(QLatin1String("<?xml")) && text.contains(kTtmlNamespace))
        return 3;
    if (hasTtmlRoot(text))
        return 3;
    // rapidxml parses in place and its nodes point into the buffer, so the bytes are a local
    // declared before the document and outlive it.
    QByteArray bytes = text.toUtf8();
    const auto document = XmlNestingGuard::parse(bytes, true);
    if (!document)
        return 14;
    return xmemlFormat(*document);
}

// Avid caption text (17), a text script with timecode pairs (18) or plain text (4).
int textFormat(const QString& text)
{
    // Both markers must be there; a text with just one of them goes on to the timecode test.
    if (text.contains(QLatin1String("<begin subtitles>"))
        && text.contains(QLatin1String("<end subtitles>")))
        return 17;
    // Hours take three digits from 100 h on, as the text script reader and writer do.
    static const QRegularExpression timecodePair(QStringLiteral(
        "(\\d{2,3})[;|:](\\d{2})[;|:](\\d{2})[;|:](\\d{2}) "
        "(\\d{2,3})[;|:](\\d{2})[;|:](\\d{2})[;|:](\\d{2}) (.*)"));
    // One match anywhere is enough: "01:00:00:00 01:00:02:00 Hello" gives 18. The blank after the
    // second timecode is required, the text after it may be empty.
    return timecodePair.match(text).hasMatch() ? 18 : 4;
}

// EBU STL (12) by the disk format code of its header block ("STL", two digits, ".01" from byte
// 3 on); every other ".stl" file is Spruce STL text (7).
int stlFormat(const QString& path)
{
    constexpr int kHeaderSize = 1024;
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() < kHeaderSize)
        return 7;
    static const QRegularExpression diskFormat(QStringLiteral("^STL\\d\\d\\.01$"));
    // Eleven bytes less the first three leave exactly the eight of a code such as "STL25.01".
    const QByteArray code = file.read(11).mid(3);
    return diskFormat.match(QString::fromLatin1(code)).hasMatch() ? 12 : 7;
}

} // namespace

SubtitleParserBase::SubtitleParserBase(int format)
    : m_format(format)
{
}

SubtitleParserBase::~SubtitleParserBase() = default;

// The caller owns the returned parser.
SubtitleParserBase* SubtitleParserBase::create(int format)
{
    // Image streams (9, 10), EBU STL (12, which has a binary parser of its own), unrecognised XML
    // (14), the title exports (100-102) and unknown numbers read and write as SRT.
    if (format == 1)
        return new AssParser;
    if (format == 4)
        return new TextParser;
    if (format == 2)
        return new VttParser;
    if (format == 3 || format == 13)
        return new TtmlParser;
    if (format == 5)
        return new CsvParser;
    if (format == 6)
        return new ZvuParser;
    if (format == 7)
        return new StlParser;
    if (format == 8)
        return new MicroDVDParser;
    if (format == 11)
        return new V5XmemlParser;
    if (format == 15)
        return new FcpxmlParser;
    if (format == 16)
        return new SbvParser;
    if (format == 17)
        return new AvidCaptionParser;
    if (format == 18)
        return new TextScriptParser;
    // Also the regular way to the SRT parser: `detectFormat` reports SRT as 0, which no test above
    // names.
    return new SrtParser;
}

// Start and end of a line once dubbed. `shift` carries the delay built up by earlier lines, so
// call this in line order with the same variable. With shift 0, a scaled line at 1000 with line
// space 2000 and offset 500 gives 1000 to 3500 and leaves shift at 500; an unscaled line at 4000
// lasting 1000 then gives 4500 to 5500.
std::pair<int, int> SubtitleParserBase::dubbedTimes(const SubCtx::SubtitleDialog& dialog,
                                                    bool useCloneDub, int& shift)
{
    const bool target = GlobalSettings::instance()->dubTargetIsTranslation;
    const SubCtx::DubData& record = target ? (useCloneDub ? dialog.cloneTrans : dialog.dubTrans)
                                           : (useCloneDub ? dialog.cloneOrigin : dialog.dubOrigin);
    const int start = dialog.start + shift;
    if (record.videoScale == 1.0)
        return {start, start + record.duration};
    // The start is already fixed above, so this line's offset delays only the lines after it.
    shift += record.scaleOffset;
    return {start, start + record.scaleLinespace + record.scaleOffset};
}

QString SubtitleParserBase::noCueRefusal(const QString& formatName)
{
    return QCoreApplication::translate("SubtitleParserBase",
                                       "Not a %1 file: no subtitle found.")
        .arg(formatName);
}

bool SubtitleParserBase::hasCues(const QList<SubCtx::SubtitleDialog>& dialogs,
                                 const QString& formatName)
{
    // Success clears the message, so a refusal from an earlier read does not linger.
    m_refusal = dialogs.isEmpty() ? noCueRefusal(formatName) : QString();
    return !dialogs.isEmpty();
}

// Appends the non-blank lines with `lineBreak` between them and none before the first or after the
// last: "a\r\n\r\nb" with "|" becomes "a|b". Blanks at the ends of a kept line stay.
void SubtitleParserBase::appendCueLines(QString& out, QStringView text, const QString& lineBreak)
{
    const auto isLineBreak = [](QChar c) {
        return c == QLatin1Char('\r') || c == QLatin1Char('\n') || c == QChar::LineSeparator
               || c == QChar::ParagraphSeparator;
    };
    bool first = true;
    for (const QChar* p = text.begin(); p != text.end();) {
        const QChar* lineEnd = std::find_if(p, text.end(), isLineBreak);
        const QStringView line(p, lineEnd);
        if (!line.trimmed().isEmpty()) {
            if (!first)
                out += lineBreak;
            out.append(line.data(), static_cast<int>(line.size()));
            first = false;
        }
        // Skips the whole run of break characters, so "\r\n" counts as one break and empty lines
        // vanish.
        p = std::find_if_not(lineEnd, text.end(), isLineBreak);
    }
}

SubtitleParserBase* SubtitleParserBase::createForFile(const QString& path)
{
    return create(detectFormat(path));
}

double SubtitleParserBase::frameRate()
{
    return g_frameRate;
}

void SubtitleParserBase::setFrameRate(double rate)
{
    g_frameRate = rate;
}

namespace {

// In frames for `frameAt` and in milliseconds for `frameStart`: absorbs floating-point error, so a
// result a hair off a whole number is not rounded to the neighbouring one.
constexpr double kFrameAllowance = 1e-6;

} // namespace

qint64 SubtitleParserBase::frameAt(qint64 milliseconds, double rate)
{
    // Rounding up undoes the rounding down in `frameStart`: at 23.976, frame 1 starts at 41.7 ms,
    // stored as 41, and 41 ms is 0.983 frames, which gives 1 again.
    return static_cast<qint64>(std::ceil(milliseconds * rate / 1000.0 - kFrameAllowance));
}

qint64 SubtitleParserBase::frameStart(qint64 frame, double rate)
{
    return static_cast<qint64>(std::floor(frame * 1000.0 / rate + kFrameAllowance));
}

namespace {

bool earlierStart(const SubCtx::SubtitleDialog& a, const SubCtx::SubtitleDialog& b)
{
    // Must stay a strict comparison: the standard sort requires it, and lines with equal starts
    // then count as ordered.
    return a.start < b.start;
}

// The lines stably ordered by start, each copied once: sorting a shared list in place would
// copy every line on detaching and again into the sort's buffer.
QList<SubCtx::SubtitleDialog> inStartOrder(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    QVector<int> order(dialogs.size());
    std::iota(order.begin(), order.end(), 0);
    // Sorts positions, not lines: starts 500, 100, 500 give the order 1, 0, 2, the two equal ones
    // keeping their sequence.
    std::stable_sort(order.begin(), order.end(), [&dialogs](int a, int b) {
        return earlierStart(dialogs.at(a), dialogs.at(b));
    });
    QList<SubCtx::SubtitleDialog> ordered;
    ordered.reserve(dialogs.size());
    for (int i : qAsConst(order))
        ordered.append(dialogs.at(i));
    return ordered;
}

bool inOrderOfStart(const QList<SubCtx::SubtitleDialog>& dialogs)
{
    return std::is_sorted(dialogs.cbegin(), dialogs.cend(), earlierStart);
}

} // namespace

// Returns whether the order changed; a list already in order is left untouched, without a copy.
bool SubtitleParserBase::sortByStart(QList<SubCtx::SubtitleDialog>& dialogs)
{
    if (inOrderOfStart(dialogs))
        return false;
    dialogs = inStartOrder(dialogs);
    return true;
}

void SubtitleParserBase::save(const SubCtx::SubtitleData& document, QString& out, bool bothTexts,
                              bool skipInvalidTimes, int speakerMode, bool useDubTiming,
                              bool useCloneDub)
{
    // The project file keeps the texts as typed; every exported format gets the tidied ones.
    const bool tidy = m_format != 6 && document.replaceSpace.enable;
    // The scan of all lines runs only for formats whose readers need the order.
    const bool reorder =
        readersNeedStartOrder(m_format) && !inOrderOfStart(document.primaryPart.dialogs);
    if (!tidy && !reorder) {
        write(document, out, bothTexts, skipInvalidTimes, speakerMode, useDubTiming, useCloneDub);
        return;
    }
    SubCtx::SubtitleData copy = document;
    if (reorder)
        copy.primaryPart.dialogs = inStartOrder(document.primaryPart.dialogs);
    // Tidying has to come after the reordering, which takes its lines from the untouched document
    // and would overwrite texts tidied before.
    if (tidy)
        copy.applyReplaceSpace();
    write(copy, out, bothTexts, skipInvalidTimes, speakerMode, useDubTiming, useCloneDub);
}

// Only ".xml", ".txt", ".stl" and ".sub" files are opened; the other endings decide by name alone.
// An empty path or an unknown ending gives 0, the same number as SRT.
int SubtitleParserBase::detectFormat(const QString& path)
{
    if (path.isEmpty())
        return 0;
    if (endsWithAny(path, {".zvuml", ".zvuml.~a~"}))
        return 6;
    if (endsWithAny(path, {".srt", ".srt.~a~", ".utf"}))
        return 0;
    if (endsWithAny(path, {".vtt"}))
        return 2;
    if (endsWithAny(path, {".ass", ".ass.~a~", ".ssa", ".ssa.~a~"}))
        return 1;
    if (endsWithAny(path, {".ttml", ".dfxp"}))
        return 3;
    if (endsWithAny(path, {".xml"}))
        return xmlFormat(Common::readTextFile(path));
    if (endsWithAny(path, {".txt"}))
        return textFormat(Common::readTextFile(path));
    if (endsWithAny(path, {".csv"}))
        return 5;
    if (endsWithAny(path, {".stl"}))
        return stlFormat(path);
    if (endsWithAny(path, {".sub"}))
        return startsLikeMicroDvd(path) ? 8 : 9;
    if (endsWithAny(path, {".idx"}))
        return 9;
    if (endsWithAny(path, {".sup"}))
        return 10;
    if (endsWithAny(path, {".fcpxml"}))
        return 15;
    if (endsWithAny(path, {".sbv"}))
        return 16;
    return 0;
}
