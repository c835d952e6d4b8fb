#pragma once
// Builds a rapidxml tree for the editing-suite writers and prints it as rapidxml does: one node
// per line, indented with tabs. Element names must outlive the builder (string literals);
// values are copied into the tree, without the characters XML 1.0 cannot hold.

#include <rapidxml/rapidxml.hpp>

#include <QByteArray>
#include <QPair>
#include <QString>

#include <memory>

class XmlTreeBuilder
{
public:
    using Node = rapidxml::xml_node<char>;

    XmlTreeBuilder();
    ~XmlTreeBuilder();

    Node* document();
    // version "1.0", encoding "utf-8"
    void declaration();
    void doctype(const char* name);
    // An element with text content; an empty value gives an empty element.
    Node* append(Node* parent, const char* name, const QString& value = QString());
    void attribute(Node* node, const char* name, const QString& value);
    QByteArray print() const;
    // The printed text with every tab, indentation and text alike, as four spaces.
    QByteArray printWithSpaces() const;

    // For a writer that prints a long list of children one at a time, so the whole text never
    // has to be held: the printed document split where the children of `parent`, an element
    // that has none yet, go. The two parts and the children printed by printNode in between
    // are the text print() would give with the children in the tree.
    QPair<QByteArray, QByteArray> printAround(Node* parent, bool tabsAsSpaces);
    // A node and all it holds, indented as a child of `parent` in a tree of this or another
    // builder.
    static QByteArray printNode(const Node* node, const Node* parent, bool tabsAsSpaces);
    // Frees every node and value, for the next child of such a list.
    void clear();

private:
    static QByteArray printed(const Node* node, int indent, bool tabsAsSpaces);
    const char* copy(const QString& value);

    std::unique_ptr<rapidxml::xml_document<char>> m_document; // a large pool: kept off the stack
};
