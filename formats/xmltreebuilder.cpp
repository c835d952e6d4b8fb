#include "formats/xmltreebuilder.h"

#include "formats/xmlcharacters.h"

#include <rapidxml/rapidxml_print.hpp>

#include <cstring>

XmlTreeBuilder::XmlTreeBuilder()
    : m_document(std::make_unique<rapidxml::xml_document<char>>())
{
}

XmlTreeBuilder::~XmlTreeBuilder() = default;

XmlTreeBuilder::Node* XmlTreeBuilder::document()
{
    return m_document.get();
}

void XmlTreeBuilder::declaration()
{
    Node* node = m_document->allocate_node(rapidxml::node_declaration);
    m_document->append_node(node);
    attribute(node, "version", QStringLiteral("1.0"));
    attribute(node, "encoding", QStringLiteral("utf-8"));
}

void XmlTreeBuilder::doctype(const char* name)
{
    m_document->append_node(m_document->allocate_node(rapidxml::node_doctype, nullptr, name));
}

XmlTreeBuilder::Node* XmlTreeBuilder::append(Node* parent, const char* name, const QString& value)
{
    Node* node = m_document->allocate_node(rapidxml::node_element, name,
                                           value.isEmpty() ? nullptr : copy(value));
    parent->append_node(node);
    return node;
}

void XmlTreeBuilder::attribute(Node* node, const char* name, const QString& value)
{
    node->append_attribute(m_document->allocate_attribute(name, copy(value)));
}

QByteArray XmlTreeBuilder::print() const
{
    return printed(false);
}

QByteArray XmlTreeBuilder::printWithSpaces() const
{
    return printed(true);
}

namespace {

// The printer's output iterator: counts the bytes, or stores them when given a buffer, with
// every tab as four spaces when asked. rapidxml hands it on by value, so the position travels
// with it.
class PrintSink
{
public:
    PrintSink(char* buffer, bool tabsAsSpaces)
        : m_buffer(buffer)
        , m_tabsAsSpaces(tabsAsSpaces)
    {
    }

    PrintSink& operator*() { return *this; }
    PrintSink& operator++() { return *this; }
    PrintSink& operator++(int) { return *this; }
    PrintSink& operator=(char c)
    {
        if (c == '\t' && m_tabsAsSpaces)
            put("    ", 4);
        else
            put(&c, 1);
        return *this;
    }

    qsizetype size() const { return m_size; }

private:
    void put(const char* bytes, int count)
    {
        if (m_buffer)
            std::memcpy(m_buffer + m_size, bytes, static_cast<std::size_t>(count));
        m_size += count;
    }

    char* m_buffer;
    bool m_tabsAsSpaces;
    qsizetype m_size = 0;
};

} // namespace

QByteArray XmlTreeBuilder::printed(bool tabsAsSpaces) const
{
    // Counted first, then printed into a buffer of that size: a long sequence is hundreds of
    // megabytes, and growing the text as it is printed would copy it again and again.
    const qsizetype size = rapidxml::print(PrintSink(nullptr, tabsAsSpaces), *m_document).size();
    QByteArray text(static_cast<int>(size), Qt::Uninitialized);
    rapidxml::print(PrintSink(text.data(), tabsAsSpaces), *m_document);
    return text;
}

const char* XmlTreeBuilder::copy(const QString& value)
{
    const QByteArray bytes = XmlCharacters::kept(value).toUtf8();
    return m_document->allocate_string(bytes.constData(),
                                       static_cast<std::size_t>(bytes.size()) + 1);
}
