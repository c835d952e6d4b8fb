#pragma once
// A small XML element tree for the project file. Attributes keep the order they were set in,
// so a tree always serialises to the same bytes; text XML 1.0 cannot carry is dropped as it
// enters the tree, so whatever is written reads back.

#include <QHash>
#include <QList>
#include <QPair>
#include <QString>
#include <QStringView>
#include <QVector>
#include <QXmlStreamReader>

#include <array>
#include <vector>

class ZvuXmlElement
{
public:
    ZvuXmlElement() = default;
    // A non-empty text becomes the element's only content.
    explicit ZvuXmlElement(const QString& name, const QString& text = QString());

    const QString& name() const { return m_name; }
    // False for a text node among an element's children.
    bool isElement() const { return !isText(); }

    // In the order they were set or read.
    const QVector<QPair<QString, QString>>& attributes() const { return m_attributes; }
    // Elements and text nodes, in document order.
    const std::vector<ZvuXmlElement>& children() const { return m_children; }

    // Empty when absent.
    QString attribute(const QString& name) const;
    bool hasAttribute(const QString& name) const;
    // Replaces the value in place, or adds the attribute after the others.
    void setAttribute(const QString& name, const QString& value);

    // Returns the child as it now sits in the tree.
    ZvuXmlElement& appendChild(ZvuXmlElement child);
    void appendText(const QString& text);

    // The first direct child element of that name; null when there is none.
    const ZvuXmlElement* firstChildElement(const QString& name) const;
    ZvuXmlElement* firstChildElement(const QString& name);
    // The first direct child element of that name, or an empty element without name.
    const ZvuXmlElement& child(const QString& name) const;
    // The text of the first direct child of that name; empty when there is none.
    QString childText(const QString& name) const;
    // The direct child elements of that name, or all of them for an empty name.
    QList<const ZvuXmlElement*> childElements(const QString& name = QString()) const;
    // Every descendant element of that name, in document order.
    QList<const ZvuXmlElement*> elementsByTagName(const QString& name) const;
    // All descendant text, joined.
    QString text() const;

    // The element and its subtree, each nested level indented by `indent` spaces, ending with
    // a line feed. An element that holds text is written on one line, so texts come back as
    // they were.
    QString toString(int indent) const;
    // The same text appended to `out`, as it stands `level` levels deep.
    void appendTo(QString& out, int level, int indent) const;
    // An element written child by child, so that its subtree never exists whole: its start tag
    // on a line of its own, then each child with appendTo one level deeper, then the end tag.
    // Only for an element that holds no text and gets at least one child.
    void appendOpening(QString& out, int level, int indent) const;
    void appendClosing(QString& out, int level, int indent) const;

    // Far beyond any project file; the tree is walked recursively, so a deeper one would run the
    // stack out.
    static constexpr std::size_t kMaxDepth = 512;
    // What a read keeps from element to element. Element and attribute names and whitespace
    // texts met so far, so that repeated ones share one copy: a project uses a few dozen names
    // many thousand times. And the emptied nodes of the subtree read before, with their room
    // for attributes, children and texts: a film's lines have the same shape line after line.
    class NameTable
    {
    public:
        QString interned(const QStringRef& text);
        // An empty node, one of the last subtree's in its document order.
        ZvuXmlElement spareNode();
        // Keeps the element's children from `from` on, with their subtrees, for spareNode and
        // leaves the element without them.
        void recycleChildren(ZvuXmlElement& element, std::size_t from = 0);

    private:
        void recycle(ZvuXmlElement& node);

        // Popped from the back.
        std::vector<ZvuXmlElement> m_spare;
        // The last text of each of a few hundred shapes (length, first, middle and last
        // character), looked at before the table: the names of a project seldom share one.
        std::array<QString, 256> m_recent;
        QHash<uint, QString> m_all;
    };

    // Reads well-formed XML without namespace processing, nested at most kMaxDepth elements
    // deep; `root` is changed only on success. Whitespace-only texts are kept, except between
    // the child elements of an element that holds no other text.
    static bool fromText(const QString& text, ZvuXmlElement& root, bool* hasDeclaration = nullptr);
    // Reads the element whose start the reader has just reported, up to and with its end, as
    // fromText would have built it; false on an XML error or on an element nested more than
    // `depthLeft` levels deep, the element itself being the first.
    static bool readSubtree(QXmlStreamReader& reader, ZvuXmlElement& element,
                            std::size_t depthLeft, NameTable& names);
    // The text() readSubtree would give the element whose start and first `count` texts the
    // caller has already taken from the reader, which has just reported the start of the
    // element's first child; read on to the element's end.
    static bool readTextAfter(QXmlStreamReader& reader, const QString* taken, int count,
                              std::size_t depthLeft, NameTable& names, QString& text);
    // Moves to the next child element of the element being read; false at its end or on an
    // error, which the reader then has.
    static bool nextChild(QXmlStreamReader& reader);
    // Passes over that element as readSubtree would read it, keeping nothing.
    static bool skipSubtree(QXmlStreamReader& reader, std::size_t depthLeft);
    // The element whose start the reader has just reported, with its attributes and no content.
    static ZvuXmlElement startElement(const QXmlStreamReader& reader, NameTable& names);
    // Copies the reader's text into the room `target` has when it is its own and of that very
    // size, so that a value read line after line needs no new buffer for each line, and a kept
    // one no more room than it needs.
    static void assignExact(QString& target, const QStringRef& text);
    // Inline, since a project's names are looked at a few dozen times a line, and mostly differ
    // in length.
    static bool isName(QStringView name, QLatin1String known)
    {
        if (name.size() != known.size())
            return false;
        for (int i = 0; i < known.size(); ++i) {
            if (name[i] != QLatin1Char(known[i]))
                return false;
        }
        return true;
    }
    // A name an element can be written and read back under.
    static bool isValidName(const QString& name);
    // Element content as XML text: markup characters escaped, carriage returns kept as
    // references, characters XML does not allow dropped.
    static QString escapedText(const QString& text);

private:
    static ZvuXmlElement textNode(QString text);
    // What the caller has already taken from the reader after an element's start tag: its first
    // texts, and whether the reader stands at the start of its first child.
    struct TakenContent {
        const QString* texts = nullptr;
        int count = 0;
        bool atChild = false;
    };
    // readSubtree after the start tag.
    bool readContent(QXmlStreamReader& reader, std::size_t depthLeft, NameTable& names,
                     const TakenContent& taken);
    // Sets the name and attributes, reusing the room the node has.
    void readStart(const QXmlStreamReader& reader, NameTable& names);
    // Keeps the text's room for a later appendReadText and leaves the node without text.
    void recycleText();
    void appendReadText(const QStringRef& text);
    bool isText() const { return m_name.isEmpty(); }
    bool holdsText() const;
    // appendText for a text that holds only characters XML allows.
    void appendAllowedText(const QString& text);
    // A text and the number of child elements before it.
    using LayoutText = QPair<int, QString>;
    // Puts the texts, in order, where they came among the child elements, which are all the
    // element holds.
    void insertLayoutTexts(const LayoutText* texts, int count);
    void collectByTagName(const QString& name, QList<const ZvuXmlElement*>& found) const;
    void appendText(QString& out) const;
    void writeStartTag(QString& out) const;
    void writeInline(QString& out) const;

    QString m_name; // empty for a text node
    QString m_text; // a text node's text, or the whole content of an element without children
    QVector<QPair<QString, QString>> m_attributes;
    // Room for a text, held by no one else; never part of what the node holds.
    QString m_spareText;
    std::vector<ZvuXmlElement> m_children;
};
