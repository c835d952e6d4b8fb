#include "formats/zvuparser.h"

#include "document/subctx_linekey.h"
#include "document/subctx_time.h"
#include "formats/plainnumber.h"

#include <memory>
#include <utility>

namespace {

const QString kTimeSeparator = QStringLiteral(",");
const QString kHardBreak = QStringLiteral("\\N");

struct AssStyleField {
    const char* element;
    const char* key;
};

const AssStyleField kAssStyleFields[] = {
    {"layer", "Layer"},      {"style", "Style"},      {"name", "Name"},     {"margin-l", "MarginL"},
    {"margin-r", "MarginR"}, {"margin-v", "MarginV"}, {"effect", "Effect"},
};

// True only for a value that reads as exactly 1 ("01" counts, "true" does not).
bool isOne(const QString& value)
{
    return !value.isEmpty() && PlainNumber::toInt(value) == 1;
}

// Never null: an empty text is still a text.
QString lineText(const ZvuXmlElement& element)
{
    const QString text = element.text();
    if (text.isNull())
        return QStringLiteral("");
    // Most lines hold no break; looking costs less than replacing nothing.
    return text.contains(kHardBreak) ? QString(text).replace(kHardBreak, QStringLiteral("\n"))
                                     : text;
}

// Lines start as copies of one default line, so that they share its default ASS fields until
// they change them: a film's lines would otherwise each build the same map.
const SubCtx::SubtitleDialog& defaultLine()
{
    static const SubCtx::SubtitleDialog line;
    return line;
}

} // namespace

namespace {

// A part's element without its lines.
ZvuXmlElement partElement(const SubCtx::SubtitlePart& part, const QString& lastModifyTime)
{
    ZvuXmlElement element(QStringLiteral("part"));
    if (!part.id.isEmpty() && !part.id.startsWith(QLatin1Char('-')))
        element.setAttribute(QStringLiteral("id"), part.id);
    element.setAttribute(QStringLiteral("lastModifyTime"), lastModifyTime);
    element.setAttribute(QStringLiteral("updateMethod"),
                         part.updateMethod.isEmpty() ? QStringLiteral("0") : part.updateMethod);
    return element;
}

} // namespace

std::function<bool(QString& piece)> ZvuParser::textPieces(const SubCtx::SubtitleData& document,
                                                          int length) const
{
    // Part -1 stands for the head, a part past the last for the closing tags.
    struct Position {
        int part = -1;
        int line = 0;
        int lineNumber = 0; // over all parts, as tag ranges are read
        bool partOpened = false;
        bool done = false;
    };
    ZvuXmlElement root(QStringLiteral("zvu"));
    ZvuXmlElement body(QStringLiteral("body"));
    if (!m_stage.isEmpty())
        body.setAttribute(QStringLiteral("stage"), m_stage);
    auto at = std::make_shared<Position>();
    return [this, &document, length, root, body, at](QString& piece) {
        piece.clear();
        if (at->done)
            return false;
        const int partCount = 1 + document.parts.size();
        if (at->part < 0) {
            piece = kDeclaration;
            root.appendOpening(piece, 0, kIndent);
            writeHead(document).appendTo(piece, 1, kIndent);
            body.appendOpening(piece, 1, kIndent);
            at->part = 0;
        }
        while (at->part < partCount && piece.size() < length) {
            const SubCtx::SubtitlePart& part =
                at->part == 0 ? document.primaryPart : document.parts.at(at->part - 1);
            const ZvuXmlElement element = partElement(part, timeText(part.lastModifyTime));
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
            if (at->line < part.dialogs.size())
                break;
            element.appendClosing(piece, 2, kIndent);
            ++at->part;
            at->line = 0;
            at->partOpened = false;
        }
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
    line.setAttribute(QStringLiteral("index"), QString::number(position + 1));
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
    line.appendChild(ZvuXmlElement(QStringLiteral("translation"), dialog.ext.translation));
    line.appendChild(ZvuXmlElement(QStringLiteral("original"), dialog.ext.original));
    if (!dialog.postils.isEmpty())
        line.appendChild(writePostils(dialog));
    if (!dialog.character.isEmpty())
        line.appendChild(ZvuXmlElement(QStringLiteral("character"), dialog.character));
    if (document.subType == 1)
        line.appendChild(writeAssStyle(dialog));
    if (dialog.vertical || dialog.hasRuby)
        line.appendChild(writeSubExt(dialog));
    if (keepsDubData(dialog))
        line.appendChild(writeDubData(dialog));
    line.appendChild(writeSpelling(dialog));
    if (lineNumber < m_tagRanges.size()) {
        for (const TagRange& range : m_tagRanges.at(lineNumber)) {
            ZvuXmlElement& tag = line.appendChild(ZvuXmlElement(QStringLiteral("tag")));
            tag.setAttribute(QStringLiteral("start"), QString::number(range.start));
            tag.setAttribute(QStringLiteral("end"), QString::number(range.end));
        }
    }
    if (dialog.forceAlign.lang != -1) {
        ZvuXmlElement& align = line.appendChild(ZvuXmlElement(QStringLiteral("force_align")));
        align.setAttribute(QStringLiteral("lang"), QString::number(dialog.forceAlign.lang));
        align.setAttribute(QStringLiteral("lang-code"), dialog.forceAlign.langCode);
        align.setAttribute(QStringLiteral("voice-code"), dialog.forceAlign.voiceCode);
    }
    return line;
}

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
    for (const AssStyleField& field : kAssStyleFields)
        assStyle.appendChild(ZvuXmlElement(QLatin1String(field.element),
                                           dialog.assFields.value(field.key).toString()));
    return assStyle;
}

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
    partIdCounter() = -1;
    // Parts and lines are direct children: names built from line data (vertical attributes)
    // may be anything, "part" and "t" too.
    const QList<const ZvuXmlElement*> parts = body.childElements(QStringLiteral("part"));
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
    for (const SubCtx::SubtitleDialog& dialog : part.dialogs)
        defaultLine().switchLayoutStyles(dialog, document);
}

SubCtx::SubtitlePart ZvuParser::readPart(const ZvuXmlElement& element,
                                         const SubCtx::SubtitleData& document)
{
    SubCtx::SubtitlePart part = readPartHead(element);
    for (const ZvuXmlElement* line : element.childElements(QStringLiteral("t")))
        addLine(*line, document, part);
    return part;
}

SubCtx::SubtitlePart ZvuParser::readPartHead(const ZvuXmlElement& element)
{
    SubCtx::SubtitlePart part;
    part.id = element.attribute(QStringLiteral("id"));
    if (part.id.isEmpty())
        part.id = QString::number(partIdCounter()--);
    part.lastModifyTime = readTime(element.attribute(QStringLiteral("lastModifyTime")));
    part.updateMethod = element.attribute(QStringLiteral("updateMethod"));
    return part;
}

void ZvuParser::addLine(const ZvuXmlElement& element, const SubCtx::SubtitleData& document,
                        SubCtx::SubtitlePart& part)
{
    part.dialogs.append(defaultLine());
    SubCtx::SubtitleDialog& dialog = part.dialogs.last();
    readLine(element, document, dialog);
    part.dialogTimes.insert(dialog.id, dialog.time);
}

namespace {

// The children a line is read from: the first of each name, and every tag range.
struct LineChildren {
    const ZvuXmlElement* marks = nullptr;
    const ZvuXmlElement* startTime = nullptr;
    const ZvuXmlElement* endTime = nullptr;
    const ZvuXmlElement* translation = nullptr;
    const ZvuXmlElement* original = nullptr;
    const ZvuXmlElement* postils = nullptr;
    const ZvuXmlElement* character = nullptr;
    const ZvuXmlElement* assStyle = nullptr;
    const ZvuXmlElement* subExt = nullptr;
    const ZvuXmlElement* dub = nullptr;
    const ZvuXmlElement* spell = nullptr;
    const ZvuXmlElement* align = nullptr;
    QList<TagRange> ranges;
};

using LineChild = const ZvuXmlElement* LineChildren::*;
const std::pair<QLatin1String, LineChild> kLineChildren[] = {
    {QLatin1String("start-time"), &LineChildren::startTime},
    {QLatin1String("end-time"), &LineChildren::endTime},
    {QLatin1String("translation"), &LineChildren::translation},
    {QLatin1String("original"), &LineChildren::original},
    {QLatin1String("spell"), &LineChildren::spell},
    {QLatin1String("dub"), &LineChildren::dub},
    {QLatin1String("ass-style"), &LineChildren::assStyle},
    {QLatin1String("character"), &LineChildren::character},
    {QLatin1String("marks"), &LineChildren::marks},
    {QLatin1String("ps"), &LineChildren::postils},
    {QLatin1String("subExt"), &LineChildren::subExt},
    {QLatin1String("force_align"), &LineChildren::align},
};

// One look at each child of a line, which holds a dozen of them.
LineChildren lineChildren(const ZvuXmlElement& line)
{
    LineChildren found;
    for (const ZvuXmlElement& child : line.children()) {
        if (!child.isElement())
            continue;
        if (child.name() == QLatin1String("tag")) {
            found.ranges.append({child.attribute(QStringLiteral("start")).toInt(),
                                 child.attribute(QStringLiteral("end")).toInt()});
            continue;
        }
        for (const auto& named : kLineChildren) {
            // Most names differ in length, which is quicker to look at.
            if (child.name().size() == named.first.size() && child.name() == named.first) {
                const ZvuXmlElement*& slot = found.*named.second;
                if (!slot)
                    slot = &child;
                break;
            }
        }
    }
    return found;
}

QString textOf(const ZvuXmlElement* element)
{
    return element ? element->text() : QString();
}

} // namespace

void ZvuParser::readLine(const ZvuXmlElement& element, const SubCtx::SubtitleData& document,
                         SubCtx::SubtitleDialog& dialog)
{
    dialog.index = ++lineCounter();
    dialog.torder = PlainNumber::toInt(element.attribute(QStringLiteral("torder")));
    dialog.id = element.attribute(QStringLiteral("id"));
    dialog.time = element.attribute(QStringLiteral("time"));
    dialog.key = SubCtx::newLineKey();
    dialog.vertical = isOne(element.attribute(QStringLiteral("vertical")));
    dialog.hasRuby = isOne(element.attribute(QStringLiteral("hasRuby")));

    const LineChildren children = lineChildren(element);
    if (children.marks) {
        const QList<const ZvuXmlElement*> marks =
            children.marks->elementsByTagName(QStringLiteral("mark"));
        if (!marks.isEmpty()) {
            dialog.tags.clear();
            for (const ZvuXmlElement* mark : marks)
                dialog.tags.append({mark->attribute(QStringLiteral("top")), mark->text()});
        }
    }
    dialog.start = SubCtx::parseTime(textOf(children.startTime));
    dialog.end = SubCtx::parseTime(textOf(children.endTime));
    if (children.translation)
        dialog.ext.translation = lineText(*children.translation);
    if (children.original)
        dialog.ext.original = lineText(*children.original);
    if (children.postils)
        readPostils(*children.postils, dialog);
    if (children.character)
        dialog.character = children.character->text();

    if (document.subType == 1 && children.assStyle) {
        for (const AssStyleField& field : kAssStyleFields)
            dialog.assFields.insert(QLatin1String(field.key),
                                    children.assStyle->childText(QLatin1String(field.element)));
    }
    if (children.subExt)
        readSubExt(*children.subExt, document, dialog);
    if (children.dub)
        readDubData(*children.dub, dialog);
    if (children.spell)
        readSpelling(*children.spell, dialog);
    if (const ZvuXmlElement* align = children.align) {
        dialog.forceAlign.lang = align->attribute(QStringLiteral("lang")).toInt();
        dialog.forceAlign.langCode = align->attribute(QStringLiteral("lang-code"));
        dialog.forceAlign.voiceCode = align->attribute(QStringLiteral("voice-code"));
    }
    m_tagRanges.append(children.ranges);
}

void ZvuParser::readPostils(const ZvuXmlElement& postils, SubCtx::SubtitleDialog& dialog)
{
    for (const ZvuXmlElement* entry : postils.elementsByTagName(QStringLiteral("p"))) {
        SubCtx::SubtitlePostil postil;
        postil.uid = entry->attribute(QStringLiteral("uid"));
        postil.editTime = readTime(entry->attribute(QStringLiteral("editTime")));
        postil.content = entry->childText(QStringLiteral("content"));
        postil.user = entry->childText(QStringLiteral("user"));
        dialog.postils.append(postil);
    }
}
