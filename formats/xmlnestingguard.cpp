#include "formats/xmlnestingguard.h"

#include <rapidxml/rapidxml.hpp>

#include <QtGlobal>

#include <cstring>

namespace {

// The nesting guard reads markup exactly as rapidxml does, with its own character classes, so
// that for every part of a text rapidxml accepts, the depth found is the depth it recurses to.
// Each helper starts after the markup's "<" and returns null where rapidxml gives up.
using XmlTables = rapidxml::internal::lookup_tables<0>;

bool isXmlSpace(char c)
{
    return XmlTables::lookup_whitespace[static_cast<unsigned char>(c)];
}

bool isElementNameChar(char c)
{
    return XmlTables::lookup_node_name[static_cast<unsigned char>(c)];
}

bool isAttributeNameChar(char c)
{
    return XmlTables::lookup_attribute_name[static_cast<unsigned char>(c)];
}

const char* skipWhile(const char* text, bool (*test)(char))
{
    while (test(*text))
        ++text;
    return text;
}

bool startsWith(const char* text, const char* prefix)
{
    return std::strncmp(text, prefix, std::strlen(prefix)) == 0;
}

const char* skipPast(const char* text, const char* terminator)
{
    const char* found = std::strstr(text, terminator);
    return found ? found + std::strlen(terminator) : nullptr;
}

// "<!...>": only a document-type declaration may hide ">" inside brackets.
const char* skipMarkupDeclaration(const char* text)
{
    const bool doctype = startsWith(text, "!DOCTYPE") && isXmlSpace(text[8]);
    int brackets = 0;
    for (; *text; ++text) {
        if (doctype && *text == '[')
            ++brackets;
        else if (doctype && *text == ']' && brackets > 0)
            --brackets;
        else if (*text == '>' && brackets == 0)
            return text + 1;
    }
    return nullptr;
}

// A start tag; `opens` tells "<name ...>" from "<name .../>".
const char* skipStartTag(const char* text, bool& opens)
{
    const char* name = text;
    text = skipWhile(text, isElementNameChar);
    if (text == name)
        return nullptr;
    text = skipWhile(text, isXmlSpace);
    while (isAttributeNameChar(*text)) {
        text = skipWhile(skipWhile(text, isAttributeNameChar), isXmlSpace);
        if (*text != '=')
            return nullptr;
        text = skipWhile(text + 1, isXmlSpace);
        if (*text != '"' && *text != '\'')
            return nullptr;
        text = std::strchr(text + 1, *text);
        if (!text)
            return nullptr;
        text = skipWhile(text + 1, isXmlSpace);
    }
    opens = *text == '>';
    if (opens)
        return text + 1;
    return text[0] == '/' && text[1] == '>' ? text + 2 : nullptr;
}

// From the "/" of an end tag.
const char* skipEndTag(const char* text)
{
    text = skipWhile(skipWhile(text + 1, isElementNameChar), isXmlSpace);
    return *text == '>' ? text + 1 : nullptr;
}

} // namespace

bool XmlNestingGuard::within(const char* text, int limit)
{
    int depth = 0;
    while (text && (text = std::strchr(text, '<'))) {
        ++text;
        if (*text == '/') {
            if (depth == 0)
                return true;
            --depth;
            text = skipEndTag(text);
        } else if (*text == '?') {
            text = skipPast(text + 1, "?>");
        } else if (startsWith(text, "!--")) {
            text = skipPast(text + 3, "-->");
        } else if (startsWith(text, "![CDATA[")) {
            text = skipPast(text + 8, "]]>");
        } else if (*text == '!') {
            text = skipMarkupDeclaration(text);
        } else {
            bool opens = false;
            text = skipStartTag(text, opens);
            if (text && opens && ++depth > limit)
                return false;
        }
    }
    return true;
}

std::unique_ptr<rapidxml::xml_document<char>> XmlNestingGuard::parse(QByteArray& utf8,
                                                                     bool keepDoctype)
{
    if (!within(utf8.constData())) {
        qDebug("XML nested deeper than %d elements", kMaxDepth);
        return nullptr;
    }
    // The document carries a large memory pool of its own: kept off the stack.
    auto document = std::make_unique<rapidxml::xml_document<char>>();
    try {
        if (keepDoctype)
            document->parse<rapidxml::parse_doctype_node>(utf8.data());
        else
            document->parse<0>(utf8.data());
    } catch (const rapidxml::parse_error& error) {
        qDebug("%s", error.what());
        return nullptr;
    } catch (...) {
        qDebug("An unknown error occurred.");
        return nullptr;
    }
    return document;
}
