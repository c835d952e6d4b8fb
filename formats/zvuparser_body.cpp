/*
 * Turns a document into the body of the project file and back: its parts, their lines and each
 * line's child elements. Writing runs through the closure from textPieces, which builds one line's
 * element at a time with writeLine and keeps its place between calls. Reading has two routes to a
 * line, lineSource over a built tree and readLineSource over the stream; both fill a LineSource,
 * which readLine copies into the part's last line, so appendLine has to come first. Tag ranges are
 * tied to lines only by file order: readLine appends one entry per line, and writing looks them up
 * by a line number that runs over all parts.
 */
#include "formats/zvuparser.h"

#include "document/subctx_linekey.h"
#include "document/subctx_time.h"
#include "formats/plainnumber.h"

#include <QVarLengthArray>

#include <iterator>
#include <memory>
#include <utility>

namespace {

const QString kTimeSeparator = QStringLiteral(",");
const QString kHardBreak = QStringLiteral("\\N");

// Pairs the name of a child element in the file with the key of the same field in a line's
// assFields. Writing, the snippet and reading all walk the one table, so a field added to it is
// handled in all three.
struct AssStyleField {
    const char* element;
    const char* key;
};

// The order here is the order in which the elements are written.
const AssStyleField kAssStyleFields[] = {
    {"layer", "Layer"},      {"style", "Style"},      {"name", "Name"},     {"margin-l", "MarginL"},
    {"margin-r", "MarginR"}, {"margin-v", "MarginV"}, {"effect", "Effect"},
};

// True only for a value that reads as exactly 1 ("01" counts, "true" does not).
bool isOne(QStringView value)
{
    return !value.isEmpty() && PlainNumber::toInt(value) == 1;
}

// Turns each hard break of the file, a backslash followed by a capital N, into a newline. A
// backslash before anything else, a small n included, stays as it is, and a text without a break
// is returned sharing its data with the argument.
QString lineText(const QString& text)
{
    // Most lines hold no break, nor any backslash, which is the quickest to look for.
    return text.contains(QLatin1Char('\\')) && text.contains(kHardBreak)
               ? QString(text).replace(kHardBreak, QStringLiteral("\n"))
               : text;
}

// Lines start as copies of one default line, so that they share its default ASS fields until
// they change them: a film's lines would otherwise each build the same map.
const SubCtx::SubtitleDialog& defaultLine()
{
    // Built on the first call, so it does not depend on the order in which static objects of other
    // files are set up.
    static const SubCtx::SubtitleDialog line;
    return line;
}

} // namespace

namespace {

// A part's element without its lines.
ZvuXmlElement partElement(const SubCtx::SubtitlePart& part, const QString& lastModifyTime)
{
    ZvuXmlElement element(QStringLiteral("part"));
    // An id with a leading minus is one that readPartHead made up for a part without an id, so it
    // is left out and the part is numbered afresh at the next read.
    if (!part.id.isEmpty() && !part.id.startsWith(QLatin1Char('-')))
        element.setAttribute(QStringLiteral("id"), part.id);
    element.setAttribute(QStringLiteral("lastModifyTime"), lastModifyTime);
    element.setAttribute(QStringLiteral("updateMethod"),
                         part.updateMethod.isEmpty() ? QStringLiteral("0") : part.updateMethod);
    return element;
}

} // namespace

// The closure holds the document by reference and this parser by pointer, but its own copies of
// the two outer elements. Its position lives behind a shared pointer, so copies of the returned
// function advance together instead of each starting from the head. The length must be above 0,
// since lines are added only while the piece is shorter than it.
std::function<bool(QString& piece)> ZvuParser::textPieces(const SubCtx::SubtitleData& document,
                                                          int length) const
{
    // Part -1 stands for the head, a part past the last for the closing tags.
    struct Position {
        int part = -1;
        int line = 0;
        int lineNumber = 0; // over all parts, as tag ranges are read
        // Set once the part's opening tag is given, so that a part spread over several pieces gets
        // it only once.
        bool partOpened = false;
        bool done = false;
    };
    ZvuXmlElement root(QStringLiteral("zvu"));
    ZvuXmlElement body(QStringLiteral("body"));
    // The stage is fixed when textPieces is called; the tag ranges are looked up later, as each
    // line is written.
    if (!m_stage.isEmpty())
        body.setAttribute(QStringLiteral("stage"), m_stage);
    auto at = std::make_shared<Position>();
    return [this, &document, length, root, body, at](QString& piece) {
        piece.clear();
        if (at->done)
            return false;
        // The primary part counts as part 0 and document.parts follow from 1, so three further
        // parts make a count of 4.
        const int partCount = 1 + document.parts.size();
        // The head goes out whole, however small the length. Control then falls into the loop
        // below, so the first piece also takes lines if it has room.
        if (at->part < 0) {
            piece = kDeclaration;
            root.appendOpening(piece, 0, kIndent);
            writeHead(document).appendTo(piece, 1, kIndent);
            body.appendOpening(piece, 1, kIndent);
            at->part = 0;
        }
        // The size is tested before a line is added, not after, so a line is never split and a
        // piece may run over. With a length of 100 and lines of 60 units, a piece that starts
        // empty ends at 120.
        while (at->part < partCount && piece.size() < length) {
            const SubCtx::SubtitlePart& part =
                at->part == 0 ? document.primaryPart : document.parts.at(at->part - 1);
            const ZvuXmlElement element = partElement(part, timeText(part.lastModifyTime));
            // A part without lines is written complete in one go, so the flags and the line index,
            // which serve parts that span pieces, stay untouched.
            if (part.dialogs.isEmpty()) {
                element.appendTo(piece, 2, kIndent);
                ++at->part;
                continue;
            }
            if (!std::exchange(at->partOpened, true))
                element.appendOpening(piece, 2, kIndent);
            for (; at->line < part.dialogs.size() && piece.size() < length; ++at->line)
                writeLine(document, part.dialogs.at(at->line), at->line, at->lineNumber++)
                    .appendTo(piece, 3, kIndent);
            // The piece is full in the middle of a part: part and line stay as they are, and the
            // next call resumes there. When the last line is the one that fills the piece, the
            // closing tag still goes into it.
            if (at->line < part.dialogs.size())
                break;
            element.appendClosing(piece, 2, kIndent);
            ++at->part;
            at->line = 0;
            at->partOpened = false;
        }
        // The closing tags join the piece that finishes the last part, whatever its size. That
        // call still returns true, and the next one clears the piece and returns false.
        if (at->part == partCount) {
            body.appendClosing(piece, 1, kIndent);
            root.appendClosing(piece, 0, kIndent);
            at->done = true;
        }
        return true;
    };
}

ZvuXmlElement ZvuParser::writeLine(const SubCtx::SubtitleData& document,
                                   const SubCtx::SubtitleDialog& dialog, int position,
                                   int lineNumber) const
{
    ZvuXmlElement line(QStringLiteral("t"));
    // Counts from 1 within the part. Neither reading route looks at it: readLine numbers the lines
    // itself.
    line.setAttribute(QStringLiteral("index"), QString::number(position + 1));
    // Any order other than 2 is written as 1, an unset 0 included.
    line.setAttribute(QStringLiteral("torder"),
                      dialog.torder == 2 ? QStringLiteral("2") : QStringLiteral("1"));
    line.setAttribute(QStringLiteral("id"), dialog.id);
    line.setAttribute(QStringLiteral("time"), dialog.time);
    line.setAttribute(QStringLiteral("vertical"),
                      dialog.vertical ? QStringLiteral("1") : QStringLiteral("0"));
    line.setAttribute(QStringLiteral("hasRuby"),
                      dialog.hasRuby ? QStringLiteral("1") : QStringLiteral("0"));

    if (!dialog.tags.isEmpty()) {
        ZvuXmlElement& marks = line.appendChild(ZvuXmlElement(QStringLiteral("marks")));
        // The first of each pair becomes the attribute and the second the text; readLine puts them
        // back in the same order.
        for (const auto& tag : dialog.tags) {
            ZvuXmlElement& mark =
                marks.appendChild(ZvuXmlElement(QStringLiteral("mark"), tag.second));
            mark.setAttribute(QStringLiteral("top"), tag.first);
        }
    }
    line.appendChild(ZvuXmlElement(QStringLiteral("start-time"),
                                   SubCtx::timeToString(dialog.start, kTimeSeparator)));
    line.appendChild(ZvuXmlElement(QStringLiteral("end-time"),
                                   SubCtx::timeToString(dialog.end, kTimeSeparator)));
    // Both texts are written even when empty, unlike the character below. On reading, an element
    // that is there but empty sets an empty text, while a missing one leaves the line's default.
    line.appendChild(ZvuXmlElement(QStringLiteral("translation"), dialog.ext.translation));
    line.appendChild(ZvuXmlElement(QStringLiteral("original"), dialog.ext.original));
    if (!dialog.postils.isEmpty())
        line.appendChild(writePostils(dialog));
    if (!dialog.character.isEmpty())
        line.appendChild(ZvuXmlElement(QStringLiteral("character"), dialog.character));
    // readLine has the same condition, so these fields are written and read for this subtitle type
    // alone.
    if (document.subType == 1)
        line.appendChild(writeAssStyle(dialog));
    if (dialog.vertical || dialog.hasRuby)
        line.appendChild(writeSubExt(dialog));
    if (keepsDubData(dialog))
        line.appendChild(writeDubData(dialog));
    line.appendChild(writeSpelling(dialog));
    // The list may be shorter than the document, or empty when no ranges were set; lines past its
    // end simply get no range elements.
    if (lineNumber < m_tagRanges.size()) {
        for (const TagRange& range : m_tagRanges.at(lineNumber)) {
            ZvuXmlElement& tag = line.appendChild(ZvuXmlElement(QStringLiteral("tag")));
            tag.setAttribute(QStringLiteral("start"), QString::number(range.start));
            tag.setAttribute(QStringLiteral("end"), QString::number(range.end));
        }
    }
    // A language of -1 means there is no alignment to keep, and the codes are then dropped along
    // with it.
    if (dialog.forceAlign.lang != -1) {
        ZvuXmlElement& align = line.appendChild(ZvuXmlElement(QStringLiteral("force_align")));
        align.setAttribute(QStringLiteral("lang"), QString::number(dialog.forceAlign.lang));
        align.setAttribute(QStringLiteral("lang-code"), dialog.forceAlign.langCode);
        align.setAttribute(QStringLiteral("voice-code"), dialog.forceAlign.voiceCode);
    }
    return line;
}

// The uid and the edit time go into attributes, the content and the user into child elements,
// which is where readPostils looks for them.
ZvuXmlElement ZvuParser::writePostils(const SubCtx::SubtitleDialog& dialog)
{
    ZvuXmlElement postils(QStringLiteral("ps"));
    for (const SubCtx::SubtitlePostil& postil : dialog.postils) {
        ZvuXmlElement& entry = postils.appendChild(ZvuXmlElement(QStringLiteral("p")));
        entry.setAttribute(QStringLiteral("uid"), postil.uid);
        entry.setAttribute(QStringLiteral("editTime"), timeText(postil.editTime));
        entry.appendChild(ZvuXmlElement(QStringLiteral("content"), postil.content));
        entry.appendChild(ZvuXmlElement(QStringLiteral("user"), postil.user));
    }
    return postils;
}

ZvuXmlElement ZvuParser::writeAssStyle(const SubCtx::SubtitleDialog& dialog)
{
    ZvuXmlElement assStyle(QStringLiteral("ass-style"));
    // All fields are written, so one that is missing from the line's map comes out as an empty
    // element.
    for (const AssStyleField& field : kAssStyleFields)
        assStyle.appendChild(ZvuXmlElement(QLatin1String(field.element),
                                           dialog.assFields.value(field.key).toString()));
    return assStyle;
}

// Joined by hand rather than through an element, which keeps indentation and line breaks out. The
// values therefore have to be escaped here; the element names come from the table and need no
// escaping.
QString ZvuParser::assStyleSnippet(const SubCtx::SubtitleDialog& dialog)
{
    QString snippet = QStringLiteral("<ass-style>");
    for (const AssStyleField& field : kAssStyleFields) {
        const QString element = QLatin1String(field.element);
        snippet += QLatin1Char('<') + element + QLatin1Char('>')
                   + ZvuXmlElement::escapedText(dialog.assFields.value(field.key).toString())
                   + QLatin1String("</") + element + QLatin1Char('>');
    }
    return snippet + QStringLiteral("</ass-style>");
}

void ZvuParser::readBody(const ZvuXmlElement& body, SubCtx::SubtitleData& document)
{
    // The counter is shared by the process, so it is set back for each body: the first part
    // without an id gets -1, the next -2.
    partIdCounter() = -1;
    // Parts and lines are direct children: names built from line data (vertical attributes)
    // may be anything, "part" and "t" too.
    const QList<const ZvuXmlElement*> parts = body.childElements(QStringLiteral("part"));
    // The first part in the file becomes the primary one and the rest keep their order behind it.
    // A body without parts leaves the primary part as it was.
    for (int i = 0; i < parts.size(); ++i)
        addPart(readPart(*parts.at(i), document), i == 0, document);
}

void ZvuParser::addPart(const SubCtx::SubtitlePart& part, bool primary,
                        SubCtx::SubtitleData& document)
{
    if (primary)
        document.primaryPart = part;
    else
        document.parts.append(part);
    // By now the document, which each call is given, already holds the part.
    for (const SubCtx::SubtitleDialog& dialog : part.dialogs)
        defaultLine().switchLayoutStyles(dialog, document);
}

SubCtx::SubtitlePart ZvuParser::readPart(const ZvuXmlElement& element,
                                         const SubCtx::SubtitleData& document)
{
    SubCtx::SubtitlePart part = readPartHead(element);
    for (const ZvuXmlElement* line : element.childElements(QStringLiteral("t"))) {
        // readLine fills the last line of the part, so the new line must be there before it runs.
        // The source it gets points into this element's tree, which outlives the call.
        appendLine(part);
        readLine(lineSource(*line), document, part);
    }
    return part;
}

SubCtx::SubtitlePart ZvuParser::readPartHead(const ZvuXmlElement& element)
{
    SubCtx::SubtitlePart part;
    part.id = element.attribute(QStringLiteral("id"));
    // The counter's value is used first and lowered afterwards. The minus sign marks the id as
    // made up, and partElement relies on that to leave it out of the file.
    if (part.id.isEmpty())
        part.id = QString::number(partIdCounter()--);
    part.lastModifyTime = readTime(element.attribute(QStringLiteral("lastModifyTime")));
    part.updateMethod = element.attribute(QStringLiteral("updateMethod"));
    return part;
}

SubCtx::SubtitleDialog& ZvuParser::appendLine(SubCtx::SubtitlePart& part)
{
    // The reference returned points into the list, so it should be used before the list changes
    // again.
    part.dialogs.append(defaultLine());
    return part.dialogs.last();
}

namespace {

using LineNode = const ZvuXmlElement* ZvuParser::LineSource::*;
using LineText = QString ZvuParser::LineSource::*;



// Looks a name up in one of the tables below and returns its pointer to a LineSource member, or
// null for a name the table lacks. The result points into the table itself, so callers reach the
// field with source.*(*slot). The array length is deduced, so a table can grow without a change
// here.
template <typename Slot, std::size_t Count>
const Slot* slotOf(const std::pair<QLatin1String, Slot> (&table)[Count], QStringView name)
{
    for (const auto& named : table) {
        if (ZvuXmlElement::isName(name, named.first))
            return &named.second;
    }
    return nullptr;
}

// Kept out of the tables because a line may hold several ranges and all of them count, whereas for
// the names in the tables only the first child does.
const QLatin1String kTagRange("tag");
const QLatin1String kDub("dub");

using LineTime = int ZvuParser::LineSource::*;

// Times are apart from the texts because 0 is a valid time: the field cannot show whether it has
// been read, so both readers keep flags for it.
const std::pair<QLatin1String, LineTime> kLineTimes[] = {
    {QLatin1String("start-time"), &ZvuParser::LineSource::start},
    {QLatin1String("end-time"), &ZvuParser::LineSource::end},
};

// For these a null string means not read yet, which is why a text that was read must never be
// null.
const std::pair<QLatin1String, LineText> kLineTexts[] = {
    {QLatin1String("translation"), &ZvuParser::LineSource::translation},
    {QLatin1String("original"), &ZvuParser::LineSource::original},
    {QLatin1String("character"), &ZvuParser::LineSource::character},
};

// The position of an entry is also the index of its element in LineNodes::nodes, so a new entry
// needs a larger array there. The dubbing entry serves only the tree route; the stream handles
// that name before it comes to this table.
const std::pair<QLatin1String, LineNode> kLineNodes[] = {
    {QLatin1String("spell"), &ZvuParser::LineSource::spell},
    {kDub, &ZvuParser::LineSource::dub},
    {QLatin1String("ass-style"), &ZvuParser::LineSource::assStyle},
    {QLatin1String("marks"), &ZvuParser::LineSource::marks},
    {QLatin1String("ps"), &ZvuParser::LineSource::postils},
    {QLatin1String("subExt"), &ZvuParser::LineSource::subExt},
    {QLatin1String("force_align"), &ZvuParser::LineSource::align},
};


// An element's text as the line keeps it: present, so never null.
QString presentText(const ZvuXmlElement& element)
{
    // If an empty element gave a null text, a second element of the same name would be taken in
    // its place and readLine would treat the text as missing.
    const QString text = element.text();
    return text.isNull() ? QStringLiteral("") : text;
}

} // namespace

// The result holds pointers to children of the given element, which must stay alive and unchanged
// while the result is in use.
ZvuParser::LineSource ZvuParser::lineSource(const ZvuXmlElement& line)
{
    LineSource source;
    source.torder = PlainNumber::toInt(line.attribute(QStringLiteral("torder")));
    source.id = line.attribute(QStringLiteral("id"));
    source.time = line.attribute(QStringLiteral("time"));
    source.vertical = isOne(line.attribute(QStringLiteral("vertical")));
    source.hasRuby = isOne(line.attribute(QStringLiteral("hasRuby")));
    bool timeRead[2] = {}; // start, end
    for (const ZvuXmlElement& child : line.children()) {
        if (!child.isElement())
            continue;
        if (const LineTime* time = slotOf(kLineTimes, child.name())) {
            // The comparison gives index 0 for the start and 1 for the end. A second end time is
            // ignored even if the first one came out as 0.
            if (!std::exchange(timeRead[*time == &ZvuParser::LineSource::end], true))
                source.*(*time) = SubCtx::parseTime(child.text());
        } else if (ZvuXmlElement::isName(child.name(), kTagRange)) {
            // A missing or non-numeric bound reads as 0, and the range is kept all the same.
            source.ranges.append({child.attribute(QStringLiteral("start")).toInt(),
                                  child.attribute(QStringLiteral("end")).toInt()});
        } else if (const LineText* text = slotOf(kLineTexts, child.name())) {
            if ((source.*(*text)).isNull())
                source.*(*text) = presentText(child);
        } else if (const LineNode* node = slotOf(kLineNodes, child.name())) {
            if (!(source.*(*node)))
                source.*(*node) = &child;
        }
    }
    return source;
}

namespace {

static_assert(std::tuple_size<decltype(ZvuParser::LineNodes::nodes)>::value
              == std::size(kLineNodes));

// Finds the reusable element that belongs to a slot. The search has no end test, so the slot must
// be one from kLineNodes.
ZvuXmlElement& nodeFor(ZvuParser::LineNodes& nodes, LineNode slot)
{
    std::size_t i = 0;
    while (kLineNodes[i].second != slot)
        ++i;
    return nodes.nodes[i];
}

} // namespace

namespace {

// The nesting left for the children of a line.
constexpr std::size_t kLineChildDepth = ZvuXmlElement::kMaxDepth - 4;

} // namespace

// The first piece of text goes into text and later ones into more, to be joined at the end tag:
// "a" and "b" with a comment between them give "ab". A nested element hands everything over to
// readTextAfter. On false the content of text means nothing.
bool ZvuParser::readChildText(QXmlStreamReader& reader, ZvuXmlElement::NameTable& names,
                              std::size_t depthLeft, QString& text)
{
    // After the first: a text split by a comment or a CDATA section.
    QVarLengthArray<QString, 1> more;
    bool first = true;
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::Characters:
            if (std::exchange(first, false))
                ZvuXmlElement::assignExact(text, reader.text());
            else
                more.append(reader.text().toString());
            break;
        case QXmlStreamReader::StartElement: {
            QVarLengthArray<QString, 2> taken;
            // Until a first piece has come, text may still hold the value of an earlier line, as
            // the time buffer does, and must not be taken as part of this one.
            if (!first)
                taken.append(text);
            taken.append(more.constData(), more.size());
            if (!ZvuXmlElement::readTextAfter(reader, taken.constData(), taken.size(), depthLeft,
                                              names, text))
                return false;
            if (text.isNull())
                text = QStringLiteral("");
            return true;
        }
        case QXmlStreamReader::EndElement:
            // No text came at all, so whatever the buffer held before has to go; the result is
            // empty but not null.
            if (first)
                text = QStringLiteral("");
            for (const QString& piece : more)
                text += piece;
            return true;
        case QXmlStreamReader::Invalid: return false;
        default: break;
        }
    }
}

namespace {

QString copiedValue(const QStringRef& value)
{
    // toString may share the string referred to when the reference covers all of it; the other
    // branch copies the characters into a string of exactly their length.
    return value.isEmpty() ? value.toString() : QString(value.unicode(), value.size());
}

// Works only while the reader stands on the line's start tag, since its attributes are gone after
// the next step. One pass serves all five names, with a flag each so that the first of a name
// counts. A field without an attribute keeps what the source had, so the caller resets the source
// first.
void readLineAttributes(const QXmlStreamReader& reader, ZvuParser::LineSource& source)
{
    const QXmlStreamAttributes attributes = reader.attributes();
    bool torder = false;
    bool id = false;
    bool time = false;
    bool vertical = false;
    bool hasRuby = false;
    for (const QXmlStreamAttribute& attribute : attributes) {
        const QStringRef name = attribute.qualifiedName();
        if (ZvuXmlElement::isName(name, QLatin1String("torder")) && !std::exchange(torder, true))
            source.torder = PlainNumber::toInt(attribute.value());
        else if (ZvuXmlElement::isName(name, QLatin1String("id")) && !std::exchange(id, true))
            source.id = copiedValue(attribute.value());
        else if (ZvuXmlElement::isName(name, QLatin1String("time")) && !std::exchange(time, true))
            source.time = copiedValue(attribute.value());
        else if (ZvuXmlElement::isName(name, QLatin1String("vertical")) && !std::exchange(vertical, true))
            source.vertical = isOne(attribute.value());
        else if (ZvuXmlElement::isName(name, QLatin1String("hasRuby")) && !std::exchange(hasRuby, true))
            source.hasRuby = isOne(attribute.value());
    }
}

} // namespace

// Each branch has to use up its child to the end tag, ignored ones too, or nextChild would not
// arrive at the next sibling. The node pointers left in the source lead into nodes, which the next
// line overwrites, so readLine must run before another line is read.
bool ZvuParser::readLineSource(QXmlStreamReader& reader, ZvuXmlElement::NameTable& names,
                               LineNodes& nodes, LineSource& source,
                               SubCtx::SubtitleDialog& dialog)
{
    // Without this reset the texts and nodes of the previous line would pass for ones already
    // read, and this line's would be skipped.
    source = LineSource();
    readLineAttributes(reader, source);
    bool timeRead[2] = {}; // start, end
    bool dubRead = false;
    while (ZvuXmlElement::nextChild(reader)) {
        // The name refers to the reader's own data, so it is compared before any branch moves the
        // reader on.
        const QStringRef name = reader.qualifiedName();
        bool read = true;
        if (const LineTime* time = slotOf(kLineTimes, name)) {
            if (!std::exchange(timeRead[*time == &ZvuParser::LineSource::end], true)) {
                read = readChildText(reader, names, kLineChildDepth, nodes.timeText);
                source.*(*time) = SubCtx::parseTime(nodes.timeText);
            } else {
                read = ZvuXmlElement::skipSubtree(reader, kLineChildDepth);
            }
        } else if (ZvuXmlElement::isName(name, kTagRange)) {
            // Taken before the skip, which moves the reader past the start tag and so loses the
            // attributes.
            const QXmlStreamAttributes attributes = reader.attributes();
            source.ranges.append({attributes.value(QLatin1String("start")).toInt(),
                                  attributes.value(QLatin1String("end")).toInt()});
            read = ZvuXmlElement::skipSubtree(reader, kLineChildDepth);
        } else if (const LineText* text = slotOf(kLineTexts, name)) {
            if ((source.*(*text)).isNull())
                read = readChildText(reader, names, kLineChildDepth, source.*(*text));
            else
                read = ZvuXmlElement::skipSubtree(reader, kLineChildDepth);
        } else if (ZvuXmlElement::isName(name, kDub)) {
            // The records go straight into the line and source.dub stays null, so readLine does
            // not call readDubData for them again. This is why the line must already have been
            // appended.
            if (!std::exchange(dubRead, true))
                read = readDubStream(reader, names, kLineChildDepth, dialog);
            else
                read = ZvuXmlElement::skipSubtree(reader, kLineChildDepth);
        } else if (const LineNode* node = slotOf(kLineNodes, name)) {
            if (!(source.*(*node))) {
                ZvuXmlElement& element = nodeFor(nodes, *node);
                read = ZvuXmlElement::readSubtree(reader, element, kLineChildDepth, names);
                source.*(*node) = &element;
            } else {
                read = ZvuXmlElement::skipSubtree(reader, kLineChildDepth);
            }
        } else {
            read = ZvuXmlElement::skipSubtree(reader, kLineChildDepth);
        }
        if (!read)
            return false;
    }
    // The loop also ends when the reader runs into an error, so leaving it is not yet proof that
    // the line was read whole.
    return !reader.hasError();
}

void ZvuParser::readLine(const LineSource& source, const SubCtx::SubtitleData& document,
                         SubCtx::SubtitlePart& part)
{
    SubCtx::SubtitleDialog& dialog = part.dialogs.last();
    // Numbered in reading order through the shared counter, which runs on from part to part.
    dialog.index = ++lineCounter();
    dialog.torder = source.torder;
    dialog.id = source.id;
    dialog.time = source.time;
    // The key is not stored in the file, so each read gives the line a new one.
    dialog.key = SubCtx::newLineKey();
    dialog.vertical = source.vertical;
    dialog.hasRuby = source.hasRuby;

    if (source.marks) {
        const QList<const ZvuXmlElement*> marks =
            source.marks->elementsByTagName(QStringLiteral("mark"));
        // Without a single mark inside, the tags of the default line stay; otherwise they are
        // cleared first, so that the file's marks replace them.
        if (!marks.isEmpty()) {
            dialog.tags.clear();
            for (const ZvuXmlElement* mark : marks)
                dialog.tags.append({mark->attribute(QStringLiteral("top")), mark->text()});
        }
    }
    dialog.start = source.start;
    dialog.end = source.end;
    // Null means the element was missing, and the default is kept. An empty text is not null and
    // is stored.
    if (!source.translation.isNull())
        dialog.ext.translation = lineText(source.translation);
    if (!source.original.isNull())
        dialog.ext.original = lineText(source.original);
    if (source.postils)
        readPostils(*source.postils, dialog);
    if (!source.character.isEmpty())
        dialog.character = source.character;

    // The subtitle type comes from the head, which must therefore be read before any line. For
    // other types the element is ignored and the line goes on sharing the default map.
    if (document.subType == 1 && source.assStyle) {
        for (const AssStyleField& field : kAssStyleFields)
            dialog.assFields.insert(QLatin1String(field.key),
                                    source.assStyle->childText(QLatin1String(field.element)));
    }
    if (source.subExt)
        readSubExt(*source.subExt, document, dialog);
    if (source.dub)
        readDubData(*source.dub, dialog);
    if (source.spell)
        readSpelling(*source.spell, dialog);
    if (const ZvuXmlElement* align = source.align) {
        dialog.forceAlign.lang = align->attribute(QStringLiteral("lang")).toInt();
        dialog.forceAlign.langCode = align->attribute(QStringLiteral("lang-code"));
        dialog.forceAlign.voiceCode = align->attribute(QStringLiteral("voice-code"));
    }
    // Appended even when the line has no ranges: leaving out an empty entry would move the ranges
    // of all later lines one line up when the file is written.
    m_tagRanges.append(source.ranges);
    part.dialogTimes.insert(dialog.id, dialog.time);
}

void ZvuParser::readPostils(const ZvuXmlElement& postils, SubCtx::SubtitleDialog& dialog)
{
    // Entries are added in file order to those the line already has; nothing is cleared first, so
    // the line should be a fresh one.
    for (const ZvuXmlElement* entry : postils.elementsByTagName(QStringLiteral("p"))) {
        SubCtx::SubtitlePostil postil;
        postil.uid = entry->attribute(QStringLiteral("uid"));
        postil.editTime = readTime(entry->attribute(QStringLiteral("editTime")));
        postil.content = entry->childText(QStringLiteral("content"));
        postil.user = entry->childText(QStringLiteral("user"));
        dialog.postils.append(postil);
    }
}
