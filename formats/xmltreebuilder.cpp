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
    return printed(m_document.get(), 0, false);
}

QByteArray XmlTreeBuilder::printWithSpaces() const
{
    return printed(m_document.get(), 0, true);
}

QPair<QByteArray, QByteArray> XmlTreeBuilder::printAround(Node* parent, bool tabsAsSpaces)
{
    // A child of a name no writer gives marks the place: values are escaped, so its empty tag
    // cannot appear anywhere else.
    static const char kMark[] = "xml-tree-builder-split";
    Node* mark = m_document->allocate_node(rapidxml::node_element, kMark);
    parent->append_node(mark);
    const QByteArray text = printed(m_document.get(), 0, tabsAsSpaces);
    parent->remove_node(mark);
    const int tag = text.indexOf(QByteArray("<") + kMark + "/>");
    const int lineStart = text.lastIndexOf('\n', tag) + 1;
    const int lineEnd = text.indexOf('\n', tag) + 1;
    return {text.left(lineStart), text.mid(lineEnd)};
}

QByteArray XmlTreeBuilder::printNode(const Node* node, const Node* parent, bool tabsAsSpaces)
{
    int depth = 0;
    for (const Node* level = parent; level && level->type() == rapidxml::node_element;
         level = level->parent())
        ++depth;
    return printed(node, depth, tabsAsSpaces);
}

void XmlTreeBuilder::clear()
{
    m_document->clear();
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

QByteArray XmlTreeBuilder::printed(const Node* node, int indent, bool tabsAsSpaces)
{
    // Counted first, then printed into a buffer of that size: a long sequence is hundreds of
    // megabytes, and growing the text as it is printed would copy it again and again. The
    // printer's own entry point starts at depth 0; its node printer takes the depth.
    using rapidxml::internal::print_node;
    const qsizetype size = print_node(PrintSink(nullptr, tabsAsSpaces), node, 0, indent).size();
    QByteArray text(static_cast<int>(size), Qt::Uninitialized);
    print_node(PrintSink(text.data(), tabsAsSpaces), node, 0, indent);
    return text;
}

const char* XmlTreeBuilder::copy(const QString& value)
{
    const QByteArray bytes = XmlCharacters::kept(value).toUtf8();
    return m_document->allocate_string(bytes.constData(),
                                       static_cast<std::size_t>(bytes.size()) + 1);
}
