/*
 * Reads a project straight from the XML reader, so that the tree of the body never exists whole.
 * readStream walks the children of the document element and gives the body to readBodyStream,
 * which gives its parts to readPartStream, which reads one line at a time into a dialog of the
 * part. One reader and one name table run through all these calls, and a call that succeeds leaves
 * the reader at the end of the element it was given. The head must come before the body, because
 * lines are read against the document.
 */
#include "formats/zvuparser.h"

namespace {

// The nesting left for a child of the document element, of the body and of a part.
constexpr std::size_t kTopDepth = ZvuXmlElement::kMaxDepth - 1;
constexpr std::size_t kPartDepth = ZvuXmlElement::kMaxDepth - 2;
// An element counts as a level of its own. Above a child of a part stand the document element, the
// body and the part, so 512 - 3 = 509 levels are left, and the limit is the same as for a whole
// tree.
constexpr std::size_t kLineDepth = ZvuXmlElement::kMaxDepth - 3;

// Moves to the document element; false when there is none or the text is not XML.
bool toDocumentElement(QXmlStreamReader& reader)
{
    while (!reader.atEnd()) {
        if (reader.readNext() == QXmlStreamReader::StartElement)
            return true;
    }
    return false;
}

bool isNamed(const QXmlStreamReader& reader, QLatin1String name)
{
    return reader.qualifiedName() == name;
}

} // namespace

ZvuParser::StreamRead ZvuParser::readStream(const QString& text, SubCtx::SubtitleData& document)
{
    QXmlStreamReader reader(text);
    reader.setNamespaceProcessing(false);
    if (!toDocumentElement(reader))
        return StreamRead::NotXml;
    ZvuXmlElement::NameTable names;
    bool headRead = false;
    bool bodyRead = false;
    while (ZvuXmlElement::nextChild(reader)) {
        bool read = true;
        if (!headRead && isNamed(reader, QLatin1String("head"))) {
            ZvuXmlElement head;
            read = ZvuXmlElement::readSubtree(reader, head, kTopDepth, names);
            if (read)
                readHead(head, document);
            headRead = true;
        } else if (!bodyRead && isNamed(reader, QLatin1String("body"))) {
            // Checked before any part is read, so the body has added nothing to the document at
            // this point.
            if (!headRead)
                return StreamRead::NeedsTree;
            read = readBodyStream(reader, document, names);
            bodyRead = true;
        } else {
            read = ZvuXmlElement::skipSubtree(reader, kTopDepth);
        }
        if (!read)
            return StreamRead::NotXml;
    }
    // nextChild also returns false on an error, and what follows the document element can still be
    // malformed. Only reading on to the end shows both.
    while (!reader.atEnd())
        reader.readNext();
    if (reader.hasError())
        return StreamRead::NotXml;
    // Missing elements read as empty ones.
    if (!headRead)
        readHead(ZvuXmlElement(), document);
    if (!bodyRead)
        readBody(ZvuXmlElement(), document);
    return StreamRead::Done;
}

bool ZvuParser::readBodyStream(QXmlStreamReader& reader, SubCtx::SubtitleData& document,
                               ZvuXmlElement::NameTable& names)
{
    partIdCounter() = -1;
    bool primary = true;
    while (ZvuXmlElement::nextChild(reader)) {
        if (!isNamed(reader, QLatin1String("part"))) {
            if (!ZvuXmlElement::skipSubtree(reader, kPartDepth))
                return false;
            continue;
        }
        SubCtx::SubtitlePart part;
        if (!readPartStream(reader, document, names, part))
            return false;
        addPart(part, primary, document);
        primary = false;
    }
    return !reader.hasError();
}

bool ZvuParser::readPartStream(QXmlStreamReader& reader, const SubCtx::SubtitleData& document,
                               ZvuXmlElement::NameTable& names, SubCtx::SubtitlePart& part)
{
    // Takes the start tag only: the children stay in the reader for the loop below.
    part = readPartHead(ZvuXmlElement::startElement(reader, names));
    LineNodes nodes;
    LineSource line;
    while (ZvuXmlElement::nextChild(reader)) {
        if (!isNamed(reader, QLatin1String("t"))) {
            if (!ZvuXmlElement::skipSubtree(reader, kLineDepth))
                return false;
            continue;
        }
        SubCtx::SubtitleDialog& dialog = appendLine(part);
        if (!readLineSource(reader, names, nodes, line, dialog))
            return false;
        readLine(line, document, part);
    }
    return !reader.hasError();
}
