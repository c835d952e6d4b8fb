#include "formats/xmltreebuilder.h"

#include <rapidxml/rapidxml_print.hpp>

#include <iterator>
#include <string>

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
    std::string text;
    rapidxml::print(std::back_inserter(text), *m_document);
    return QByteArray(text.data(), static_cast<int>(text.size()));
}

QByteArray XmlTreeBuilder::printWithSpaces() const
{
    // One pass: replacing in place moves the whole tail for every batch of tabs, which is
    // quadratic on a long sequence.
    const QByteArray printed = print();
    QByteArray text;
    text.reserve(printed.size() + printed.count('\t') * 3);
    for (const char c : printed) {
        if (c == '\t')
            text.append("    ", 4);
        else
            text.append(c);
    }
    return text;
}

const char* XmlTreeBuilder::copy(const QString& value)
{
    const QByteArray bytes = value.toUtf8();
    return m_document->allocate_string(bytes.constData(),
                                       static_cast<std::size_t>(bytes.size()) + 1);
}
