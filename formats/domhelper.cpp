/*
 * Keeps one current element that chained calls extend or move, and offers static functions that
 * find, build and replace elements in a document the caller passes in. The current element starts
 * null, so setElement has to supply one before the chain can do anything. QDom nodes are handles
 * to shared data, so a change made through a copied element shows in the tree itself.
 */
#include "formats/domhelper.h"

#include <QDomNodeList>
#include <QStringList>

DomHelper::DomHelper(QDomDocument* document)
    : m_document(document)
{
}

DomHelper& DomHelper::appendChild(const QDomNode& node)
{
    // The current element stays where it is, so chained appends make siblings: after
    // appendChild(a).appendChild(b), b follows a. A node that already has a parent is moved, not
    // copied.
    m_current.appendChild(node);
    return *this;
}

DomHelper& DomHelper::appendText(const QString& text)
{
    // Text nodes can only be made by a document; without one the call adds nothing and the chain
    // goes on.
    if (m_document)
        m_current.appendChild(m_document->createTextNode(text));
    return *this;
}

QString DomHelper::attribute(const QString& name) const
{
    return m_current.attribute(name);
}

void DomHelper::setAttribute(const QString& name, const QString& value)
{
    m_current.setAttribute(name, value);
}

bool DomHelper::hasAttribute(const QString& name) const
{
    return m_current.hasAttribute(name);
}

DomHelper& DomHelper::firstChildElement(const QString& tagName)
{
    // A miss loses the old position; only setElement brings the chain back to an element.
    m_current = m_current.firstChildElement(tagName);
    return *this;
}

QList<QDomElement> DomHelper::elementsByTagName(const QString& tagName) const
{
    // A QDomNodeList is live and follows changes to the tree; the copied list stays fixed while a
    // caller adds or removes nodes.
    const QDomNodeList nodes = m_current.elementsByTagName(tagName);
    QList<QDomElement> elements;
    elements.reserve(nodes.size());
    for (int i = 0; i < nodes.size(); ++i)
        elements.append(nodes.at(i).toElement());
    return elements;
}

QDomElement DomHelper::element() const
{
    return m_current;
}

DomHelper& DomHelper::setElement(const QDomElement& element)
{
    m_current = element;
    return *this;
}

QDomElement DomHelper::findElement(const QDomElement& start, const QString& path)
{
    QDomElement element = start;
    // An empty path still gives one empty piece, so it leads to the first child element of the
    // start, not to the start itself.
    const QStringList pieces = path.split(QLatin1Char('/'));
    for (const QString& piece : pieces) {
        // An empty name makes Qt take the first child element of any tag.
        element = element.firstChildElement(piece);
        if (element.isNull())
            break;
    }
    return element;
}

QDomElement DomHelper::createElement(QDomDocument& document, const QString& tagName,
                                     const QString& text)
{
    // The new element has no parent yet; the caller has to insert it.
    QDomElement element = document.createElement(tagName);
    if (!text.isEmpty())
        element.appendChild(document.createTextNode(text));
    return element;
}

bool DomHelper::replaceChildElement(QDomDocument& document, const QDomElement& parent,
                                    const QString& tagName, const QString& text)
{
    // No element has an empty tag, though Qt's lookup would take any child for one.
    if (parent.isNull() || tagName.isEmpty())
        return false;
    // Direct children only, and of several with the same tag just the first is replaced.
    const QDomElement old = parent.firstChildElement(tagName);
    if (old.isNull())
        return false;
    // replaceChild is not const; the copy refers to the same node, so the document changes.
    QDomElement mutableParent = parent;
    mutableParent.replaceChild(createElement(document, tagName, text), old);
    return true;
}

bool DomHelper::replaceChildElements(QDomDocument& document, const QDomElement& parent,
                                     std::initializer_list<std::pair<const char*, QString>> texts)
{
    // Nothing is rolled back: if the second of three tags is missing, the first is already
    // replaced and the third is untouched.
    for (const auto& text : texts) {
        if (!replaceChildElement(document, parent, QLatin1String(text.first), text.second))
            return false;
    }
    return true;
}

bool DomHelper::replaceElementText(QDomDocument& document, const QString& path,
                                   const QString& tagName, const QString& text)
{
    // The path starts below the root element, so it must not name the root. A path that leads
    // nowhere gives a null parent, which replaceChildElement answers with false.
    return replaceChildElement(document, findElement(document.documentElement(), path),
                               tagName, text);
}

bool DomHelper::setContentKeepingDeclaration(QDomDocument& document, const QString& text)
{
    if (!document.setContent(text))
        return false;
    // Qt writes a processing instruction as "<?", its target, a blank, its data and "?>".
    const QLatin1String open("<?xml ");
    QDomProcessingInstruction declaration = document.firstChild().toProcessingInstruction();
    if (declaration.isNull() || declaration.target() != QLatin1String("xml")
        || !text.startsWith(open))
        return true;
    // For <?xml version="1.0"?> the data starts at 6 and "?>" stands at 19, so the 13 characters
    // version="1.0" are taken over. The startsWith test above makes the offset of 6 hold.
    declaration.setData(text.mid(open.size(), text.indexOf(QLatin1String("?>")) - open.size()));
    return true;
}
