/*
 * Builds, searches, changes and writes the element tree, and reads it from a QXmlStreamReader. The
 * text of an element sits in m_text while it has no children; its first child pushes that text
 * into a text node, a child without a name. Reading goes through readSubtree, where readStart sets
 * name and attributes and readContent fills in the rest, using again the nodes of earlier reads.
 * Writing goes through appendTo, which indents elements that hold only elements and leaves the
 * others to writeInline. Text from callers is filtered on entry, text from the reader is not.
 */
#include "formats/zvuxmlelement.h"

#include "formats/xmlcharacters.h"

#include <QVarLengthArray>

#include <algorithm>
#include <utility>

namespace {

using XmlCharacters::firstForbidden;
using XmlCharacters::isAllowedControl;

// An empty text counts as layout too.
bool isLayoutWhitespace(QStringView text)
{
    return std::all_of(text.cbegin(), text.cend(), [](QChar c) {
        return c == QLatin1Char(' ') || isAllowedControl(c.unicode());
    });
}

// Markup characters become references; so do line breaks and tabs inside attribute values,
// which a reader would turn into spaces, and carriage returns anywhere, which a reader would
// drop before a line feed.
void appendEscaped(QString& out, const QString& text, bool attribute)
{
    for (const QChar c : text) {
        switch (c.unicode()) {
        case '<': out += QLatin1String("&lt;"); break;
        case '>': out += QLatin1String("&gt;"); break;
        case '&': out += QLatin1String("&amp;"); break;
        case '\r': out += QLatin1String("&#xd;"); break;
        // Attribute values are written between double quotes, so a bare quote would end the value
        // early; in content it is harmless.
        case '"': out += attribute ? QLatin1String("&quot;") : QLatin1String("\""); break;
        case '\n': out += attribute ? QLatin1String("&#xa;") : QLatin1String("\n"); break;
        case '\t': out += attribute ? QLatin1String("&#x9;") : QLatin1String("\t"); break;
        default: out += c; break;
        }
    }
}

// The reader hands out its whole buffer, room to grow included, for a text that fills it: a
// film's lines would each keep their texts in buffers of hundreds of bytes, for as long as the
// document lives.
QString exactCopy(const QStringRef& text)
{
    return text.isEmpty() ? text.toString() : QString(text.unicode(), text.size());
}

// Inline, since the names compared are a few characters long and mostly differ in length.
template <typename Text>
bool sameText(const QString& kept, const Text& other)
{
    // The sizes are compared first because std::equal takes its length from `kept` alone and would
    // run past the end of a shorter `other`.
    return kept.size() == other.size()
           && std::equal(kept.constData(), kept.constData() + kept.size(), other.constData());
}

void appendPadding(QString& out, int count)
{
    out.resize(out.size() + count, QLatin1Char(' '));
}

} // namespace

ZvuXmlElement::ZvuXmlElement(const QString& name, const QString& text)
    : m_name(name)
{
    appendText(text);
}

QString ZvuXmlElement::attribute(const QString& name) const
{
    for (const auto& attribute : m_attributes) {
        if (sameText(attribute.first, name))
            return attribute.second;
    }
    return {};
}

bool ZvuXmlElement::hasAttribute(const QString& name) const
{
    return std::any_of(
        m_attributes.cbegin(), m_attributes.cend(),
        [&](const QPair<QString, QString>& attribute) { return sameText(attribute.first, name); });
}

// Characters XML cannot hold are taken out of the value, but the name is stored as given.
void ZvuXmlElement::setAttribute(const QString& name, const QString& value)
{
    const QString kept = XmlCharacters::kept(value);
    for (auto& attribute : m_attributes) {
        if (attribute.first == name) {
            attribute.second = kept;
            return;
        }
    }
    m_attributes.append({name, kept});
}

// A non-empty m_text means there are no children yet, so moving it into the first text node keeps
// the order: an element with text "a" that gets the child b holds [text "a", b] and an empty
// m_text. The returned reference lasts only until the next child is added, which may move the
// whole vector.
ZvuXmlElement& ZvuXmlElement::appendChild(ZvuXmlElement child)
{
    if (!m_text.isEmpty())
        m_children.push_back(textNode(std::move(m_text)));
    m_text.clear();
    m_children.push_back(std::move(child));
    return m_children.back();
}

void ZvuXmlElement::appendText(const QString& text)
{
    appendAllowedText(XmlCharacters::kept(text));
}

// Adds to the last text instead of placing a new node beside it, so "a" followed by "b" gives one
// text "ab". An empty text returns early and leaves no empty node behind.
void ZvuXmlElement::appendAllowedText(const QString& text)
{
    if (text.isEmpty())
        return;
    if (m_children.empty())
        m_text += text;
    else if (m_children.back().isText())
        m_children.back().m_text += text;
    else
        m_children.push_back(textNode(text));
}

// Takes the children out and appends them again with the texts in between. The counts must not
// decrease and must not exceed the number of children. With the child b and the texts {0, "x"} and
// {1, "y"}, the result is "x", b, "y". Without children the texts end up in m_text.
void ZvuXmlElement::insertLayoutTexts(const LayoutText* texts, int count)
{
    if (count == 0)
        return;
    std::vector<ZvuXmlElement> elements;
    elements.swap(m_children);
    std::size_t next = 0;
    // `next` lives outside the lambda, so each call goes on where the last one stopped and no
    // element is moved twice.
    const auto appendElementsBefore = [&](std::size_t end) {
        for (; next < end; ++next)
            appendChild(std::move(elements[next]));
    };
    for (int i = 0; i < count; ++i) {
        appendElementsBefore(std::size_t(texts[i].first));
        appendAllowedText(texts[i].second);
    }
    appendElementsBefore(elements.size());
}

ZvuXmlElement ZvuXmlElement::textNode(QString text)
{
    ZvuXmlElement node;
    node.m_text = std::move(text);
    return node;
}

// An empty name finds nothing, since an element without a name is a text node and those are passed
// over.
const ZvuXmlElement* ZvuXmlElement::firstChildElement(const QString& name) const
{
    for (const ZvuXmlElement& child : m_children) {
        if (!child.isText() && sameText(child.m_name, name))
            return &child;
    }
    return nullptr;
}

ZvuXmlElement* ZvuXmlElement::firstChildElement(const QString& name)
{
    // The cast is sound because this overload runs only on an element that is not const, and its
    // children are its own.
    return const_cast<ZvuXmlElement*>(qAsConst(*this).firstChildElement(name));
}

const ZvuXmlElement& ZvuXmlElement::child(const QString& name) const
{
    // One shared empty element stands in for whatever is missing, so calls can be chained: when a
    // step finds nothing, the next ones look into `none` and find nothing either.
    static const ZvuXmlElement none;
    const ZvuXmlElement* found = firstChildElement(name);
    return found ? *found : none;
}

QString ZvuXmlElement::childText(const QString& name) const
{
    const ZvuXmlElement* child = firstChildElement(name);
    return child ? child->text() : QString();
}

// The pointers lead into m_children and are good only until children are added or removed.
QList<const ZvuXmlElement*> ZvuXmlElement::childElements(const QString& name) const
{
    QList<const ZvuXmlElement*> elements;
    for (const ZvuXmlElement& child : m_children) {
        if (!child.isText() && (name.isEmpty() || child.m_name == name))
            elements.append(&child);
    }
    return elements;
}

QList<const ZvuXmlElement*> ZvuXmlElement::elementsByTagName(const QString& name) const
{
    QList<const ZvuXmlElement*> found;
    for (const ZvuXmlElement& child : m_children)
        child.collectByTagName(name, found);
    return found;
}

// Visits an element before its children, which gives document order, and goes on below a match, so
// that elements of the same name nested in each other are all found.
void ZvuXmlElement::collectByTagName(const QString& name, QList<const ZvuXmlElement*>& found) const
{
    if (isText())
        return;
    if (m_name == name)
        found.append(this);
    for (const ZvuXmlElement& child : m_children)
        child.collectByTagName(name, found);
}

QString ZvuXmlElement::text() const
{
    if (m_children.empty())
        return m_text;
    QString out;
    // In a const method this can only be the overload that appends to `out`; the other one changes
    // the element.
    appendText(out);
    return out;
}

void ZvuXmlElement::appendText(QString& out) const
{
    out += m_text;
    for (const ZvuXmlElement& child : m_children)
        child.appendText(out);
}

// Looks at the element's own text and direct children only: text deeper down does not stop this
// element from being indented.
bool ZvuXmlElement::holdsText() const
{
    return !m_text.isEmpty()
           || std::any_of(m_children.cbegin(), m_children.cend(),
                          [](const ZvuXmlElement& child) { return child.isText(); });
}

QString ZvuXmlElement::escapedText(const QString& text)
{
    QString out;
    appendEscaped(out, XmlCharacters::kept(text), false);
    return out;
}

// Leaves the tag open, so that the caller can end it with ">" or "/>".
void ZvuXmlElement::writeStartTag(QString& out) const
{
    out += QLatin1Char('<');
    out += m_name;
    for (const auto& attribute : m_attributes) {
        out += QLatin1Char(' ');
        out += attribute.first;
        out += QLatin1String("=\"");
        appendEscaped(out, attribute.second, true);
        out += QLatin1Char('"');
    }
}

void ZvuXmlElement::appendTo(QString& out, int level, int indent) const
{
    // A line break or padding put next to a text would be read back as part of it, so the whole
    // subtree goes on one line. An element without any content takes this way too and becomes
    // "<a/>". At level 2 with an indent of 4 the line starts with 8 spaces.
    if (holdsText() || m_children.empty()) {
        appendPadding(out, level * indent);
        writeInline(out);
        out += QLatin1Char('\n');
        return;
    }
    appendOpening(out, level, indent);
    for (const ZvuXmlElement& child : m_children)
        child.appendTo(out, level + 1, indent);
    appendClosing(out, level, indent);
}

// appendTo uses this and appendClosing itself, so an element written child by child comes out the
// same as one written whole, given the same level and indent for both calls.
void ZvuXmlElement::appendOpening(QString& out, int level, int indent) const
{
    appendPadding(out, level * indent);
    writeStartTag(out);
    out += QLatin1String(">\n");
}

void ZvuXmlElement::appendClosing(QString& out, int level, int indent) const
{
    appendPadding(out, level * indent);
    out += QLatin1String("</");
    out += m_name;
    out += QLatin1String(">\n");
}

// m_text and children are not both filled, so their order here does not matter. An element read
// from "<a></a>" has neither and is written as "<a/>".
void ZvuXmlElement::writeInline(QString& out) const
{
    if (isText()) {
        appendEscaped(out, m_text, false);
        return;
    }
    writeStartTag(out);
    if (m_children.empty() && m_text.isEmpty()) {
        out += QLatin1String("/>");
        return;
    }
    out += QLatin1Char('>');
    appendEscaped(out, m_text, false);
    for (const ZvuXmlElement& child : m_children)
        child.writeInline(out);
    out += QLatin1String("</");
    out += m_name;
    out += QLatin1Char('>');
}

QString ZvuXmlElement::toString(int indent) const
{
    QString out;
    appendTo(out, 0, indent);
    return out;
}

// Looks in the slot for the text's shape first, then in the hash table, and copies the text only
// when both fail. The name "t" has the shape 1 * 37 + 116 * 11 + 116 * 5 + 116 = 2009, and 2009 &
// 255 is slot 217. The mask works only while the size of m_recent is a power of two. An empty text
// has no characters to look at and goes to slot 0.
QString ZvuXmlElement::NameTable::interned(const QStringRef& text)
{
    const int size = text.size();
    const auto shape = [&text, size] {
        return size * 37 + text.front().unicode() * 11 + text.at(size / 2).unicode() * 5
               + text.back().unicode();
    };
    QString& recent = m_recent[size == 0 ? 0 : shape() & (m_recent.size() - 1)];
    if (sameText(recent, text))
        return recent;
    const uint key = qHash(text);
    const auto known = m_all.constFind(key);
    // The table is keyed by the hash alone, so the text must be compared as well. When two texts
    // have the same hash, the first keeps its entry and the second is held in its slot only: it
    // may be copied again later, but the result is still right.
    if (known != m_all.cend() && *known == text)
        return recent = *known;
    const QString made = text.toString();
    if (known == m_all.cend())
        m_all.insert(key, made);
    return recent = made;
}

// A node that was used before still has its old name and attributes, so readStart must run on it
// before anything else looks at it.
ZvuXmlElement ZvuXmlElement::NameTable::spareNode()
{
    if (m_spare.empty())
        return {};
    ZvuXmlElement node = std::move(m_spare.back());
    m_spare.pop_back();
    return node;
}

void ZvuXmlElement::NameTable::recycleChildren(ZvuXmlElement& element, std::size_t from)
{
    std::vector<ZvuXmlElement>& children = element.m_children;
    if (from >= children.size())
        return;
    // Last child first, so that the nodes come back from the back in document order.
    for (std::size_t i = children.size(); i-- > from;)
        recycle(children[i]);
    children.erase(children.begin() + std::ptrdiff_t(from), children.end());
}

// The children go first, so that the node lies above them and is popped before them. Moving it
// takes its emptied child vector along with the room that has.
void ZvuXmlElement::NameTable::recycle(ZvuXmlElement& node)
{
    recycleChildren(node);
    node.recycleText();
    m_spare.push_back(std::move(node));
}

void ZvuXmlElement::recycleText()
{
    // Only a buffer no one else holds may be written into later. A null or shared text does not
    // replace the spare room already there.
    if (m_text.isDetached())
        m_spareText = std::move(m_text);
    // Must be null and not just empty: appendReadText takes null as the sign that no text has come
    // yet.
    m_text = QString();
}

void ZvuXmlElement::appendReadText(const QStringRef& text)
{
    // Only the first text of a node can use the spare room. Later pieces, or texts after a child,
    // are appended the usual way.
    if (m_children.empty() && m_text.isNull() && !text.isEmpty()) {
        assignExact(m_spareText, text);
        m_text = std::move(m_spareText);
        m_spareText = QString();
        return;
    }
    appendAllowedText(exactCopy(text));
}

void ZvuXmlElement::readStart(const QXmlStreamReader& reader, NameTable& names)
{
    // A reused node mostly had the same name last time: comparing costs less than interning.
    if (!sameText(m_name, reader.qualifiedName()))
        m_name = names.interned(reader.qualifiedName());
    const QXmlStreamAttributes attributes = reader.attributes();
    const int count = attributes.size();
    // The attributes are overwritten by position, so those left over from a longer list must go.
    // With three before and two now, one is cut and two are overwritten; with one before and two
    // now, the first is overwritten and the second appended.
    if (m_attributes.size() > count)
        m_attributes.resize(count);
    else if (m_attributes.isEmpty())
        m_attributes.reserve(count);
    for (int i = 0; i < count; ++i) {
        const QXmlStreamAttribute& attribute = attributes.at(i);
        if (i == m_attributes.size()) {
            m_attributes.append(
                {names.interned(attribute.qualifiedName()), exactCopy(attribute.value())});
            continue;
        }
        QPair<QString, QString>& kept = m_attributes[i];
        if (!sameText(kept.first, attribute.qualifiedName()))
            kept.first = names.interned(attribute.qualifiedName());
        assignExact(kept.second, attribute.value());
    }
}

void ZvuXmlElement::assignExact(QString& target, const QStringRef& text)
{
    const int size = text.size();
    // A target of 5 characters in its own buffer for 5 takes another text of 5 in place. A text of
    // 4, or a target shared with another string, gets a new buffer.
    if (!target.isDetached() || target.capacity() != size) {
        target = exactCopy(text);
        return;
    }
    target.resize(size);
    std::copy(text.cbegin(), text.cend(), target.data());
}

ZvuXmlElement ZvuXmlElement::startElement(const QXmlStreamReader& reader, NameTable& names)
{
    ZvuXmlElement element;
    element.readStart(reader, names);
    return element;
}

// On failure the element is left half filled and is not to be used.
bool ZvuXmlElement::readSubtree(QXmlStreamReader& reader, ZvuXmlElement& element,
                                std::size_t depthLeft, NameTable& names)
{
    if (depthLeft == 0)
        return false;
    // The elements of one kind, read one after another into the same element, have about the
    // same subtree each: its nodes are filled again where they stand, with their room.
    element.recycleText();
    element.readStart(reader, names);
    return element.readContent(reader, depthLeft, names, {});
}

bool ZvuXmlElement::readTextAfter(QXmlStreamReader& reader, const QString* taken, int count,
                                  std::size_t depthLeft, NameTable& names, QString& text)
{
    if (depthLeft == 0)
        return false;
    // Any name will do: only the texts are asked for.
    ZvuXmlElement element(QStringLiteral("e"));
    // The texts already taken pass through the same steps as those still to come, so whitespace
    // among them is kept or dropped as in a full read. `text` is set only on success.
    if (!element.readContent(reader, depthLeft, names, {taken, count, true}))
        return false;
    text = element.text();
    return true;
}

// Runs as one loop with its own stack of open elements instead of recursion, and ends when the
// element it was called on is closed. In "<a> <b/> </a>" both spaces wait and are dropped at the
// end of a; in "<a> <b/>x</a>" the "x" brings the waiting space back before b; in "<a> </a>" the
// space becomes the text of a.
bool ZvuXmlElement::readContent(QXmlStreamReader& reader, std::size_t depthLeft,
                                NameTable& names, const TakenContent& taken)
{
    ZvuXmlElement& element = *this;
    // Whitespace between the child elements of an element that holds no other text is only
    // layout: it waits here, each with the number of elements before it, until its element shows
    // other text or ends without elements, and is dropped otherwise. The waiting texts of the
    // open elements lie one after another, the innermost's last.
    QVarLengthArray<LayoutText, 32> layoutTexts;
    struct Open {
        ZvuXmlElement* element;
        int layoutFrom; // where its waiting texts start
        bool holdsText;
        // While set, the children from `filled` on are left from the last read, to be filled
        // again in order; any other change first hands them to the name table.
        bool refilling;
        std::size_t filled;
    };
    // Only the innermost one grows, so the others stay put.
    QVarLengthArray<Open, 16> open{{&element, 0, false, true, 0}};
    const auto dropLeftChildren = [&names](Open& at) {
        // Clears the flag at the first call, so the children are handed over once and further
        // calls do nothing.
        if (!std::exchange(at.refilling, false))
            return;
        names.recycleChildren(*at.element, at.filled);
    };
    // While refilling, the vector still holds nodes of the last read: with 5 of them and 2 filled
    // so far, the count is 2.
    const auto childCount = [](const Open& at) {
        return at.refilling ? at.filled : at.element->m_children.size();
    };
    const auto keepLayoutTexts = [&layoutTexts](Open& at) {
        at.element->insertLayoutTexts(layoutTexts.constData() + at.layoutFrom,
                                      layoutTexts.size() - at.layoutFrom);
        layoutTexts.resize(at.layoutFrom);
        at.holdsText = true;
    };
    // The reader refuses every character XML cannot hold, so its texts need no check.
    const auto readText = [&](const QStringRef& text) {
        Open& at = open.last();
        if (!at.holdsText && isLayoutWhitespace(text)) {
            // The indentation repeats line after line: one shared copy of each.
            layoutTexts.append({int(childCount(at)), names.interned(text)});
            return;
        }
        // Must come before keepLayoutTexts, which takes every child in the vector for one of this
        // read.
        dropLeftChildren(at);
        if (!at.holdsText)
            keepLayoutTexts(at);
        at.element->appendReadText(text);
    };
    for (int i = 0; i < taken.count; ++i)
        readText(QStringRef(&taken.texts[i]));
    // In the first round the caller may already have the start of a child in hand; calling
    // readNext then would lose that child.
    for (bool current = taken.atChild; !open.isEmpty(); current = false) {
        switch (current ? reader.tokenType() : reader.readNext()) {
        case QXmlStreamReader::StartElement: {
            // The open elements include the first one, so with a depthLeft of 1 no child is
            // accepted.
            if (std::size_t(open.size()) >= depthLeft)
                return false;
            Open& at = open.last();
            ZvuXmlElement* child = nullptr;
            if (at.refilling && at.filled < at.element->m_children.size()) {
                child = &at.element->m_children[at.filled++];
                child->recycleText();
            } else {
                dropLeftChildren(at);
                child = &at.element->appendChild(names.spareNode());
            }
            child->readStart(reader, names);
            // Appending may move the stack, so `at` is not used after this. The waiting texts of
            // the child start behind those of its parents.
            open.append({child, layoutTexts.size(), false, true, 0});
            break;
        }
        case QXmlStreamReader::Characters: readText(reader.text()); break;
        case QXmlStreamReader::EndElement: {
            Open& at = open.last();
            // The leftovers go first here as well, or an element that is empty now would seem to
            // have children.
            dropLeftChildren(at);
            if (!at.holdsText && at.element->m_children.empty())
                keepLayoutTexts(at);
            layoutTexts.resize(at.layoutFrom);
            open.removeLast();
            break;
        }
        case QXmlStreamReader::Invalid: return false;
        // Comments and processing instructions add nothing, so the texts on both sides of one are
        // joined.
        default: break;
        }
    }
    return true;
}

// The last child must have been read or skipped to its end before the next call. Otherwise its own
// children would be reported here, and its end taken for the end of the parent.
bool ZvuXmlElement::nextChild(QXmlStreamReader& reader)
{
    for (;;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement: return true;
        case QXmlStreamReader::EndElement:
        case QXmlStreamReader::Invalid: return false;
        default: break;
        }
    }
}

bool ZvuXmlElement::skipSubtree(QXmlStreamReader& reader, std::size_t depthLeft)
{
    if (depthLeft == 0)
        return false;
    // `open` counts the element itself, and the limit is tested as in readContent, so a subtree is
    // refused here at the same depth as there.
    for (std::size_t open = 1; open > 0;) {
        switch (reader.readNext()) {
        case QXmlStreamReader::StartElement:
            if (open >= depthLeft)
                return false;
            ++open;
            break;
        case QXmlStreamReader::EndElement: --open; break;
        case QXmlStreamReader::Invalid: return false;
        default: break;
        }
    }
    return true;
}

// Reads into an element of its own and goes on to the end of the text, since an error may still
// follow the document element. On failure `hasDeclaration` is left alone, like `root`.
bool ZvuXmlElement::fromText(const QString& text, ZvuXmlElement& root, bool* hasDeclaration)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    NameTable names;
    ZvuXmlElement document;
    bool declared = false;
    while (!reader.atEnd()) {
        switch (reader.readNext()) {
        // A declaration must name a version, so an empty version means there was none.
        case QXmlStreamReader::StartDocument: declared = !reader.documentVersion().isEmpty(); break;
        case QXmlStreamReader::StartElement:
            if (!readSubtree(reader, document, kMaxDepth, names))
                return false;
            break;
        default: break;
        }
    }
    if (reader.hasError())
        return false;
    root = std::move(document);
    if (hasDeclaration)
        *hasDeclaration = declared;
    return true;
}

bool ZvuXmlElement::isValidName(const QString& name)
{
    // Our own reader is the judge: a name is good when an empty element of it reads back.
    if (name.isEmpty() || firstForbidden(name) >= 0)
        return false;
    ZvuXmlElement element;
    // Reading without an error is not enough: `a b="1"` also gives a valid element, but its name
    // is "a" and not the whole text.
    return fromText(QLatin1Char('<') + name + QLatin1String("/>"), element)
           && element.m_name == name;
}
