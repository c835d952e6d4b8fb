#pragma once
// Walks and builds DOM trees with chained calls on one current element.

#include <QDomDocument>
#include <QDomElement>
#include <QList>
#include <QString>

#include <initializer_list>
#include <utility>

class DomHelper
{
public:
    // The document is not owned; copies share it and the nodes.
    explicit DomHelper(QDomDocument* document);

    DomHelper& appendChild(const QDomNode& node);
    DomHelper& appendText(const QString& text);
    QString attribute(const QString& name) const;
    void setAttribute(const QString& name, const QString& value);
    bool hasAttribute(const QString& name) const;
    // Moves to the first child element of that tag; null when there is none.
    DomHelper& firstChildElement(const QString& tagName);
    // Every descendant of that tag, in document order.
    QList<QDomElement> elementsByTagName(const QString& tagName) const;
    QDomElement element() const;
    DomHelper& setElement(const QDomElement& element);

    // Each "/"-separated piece steps to the first child of that tag; an empty piece to the
    // first child element of any tag.
    static QDomElement findElement(const QDomElement& start, const QString& path);
    static QDomElement createElement(QDomDocument& document, const QString& tagName,
                                     const QString& text);
    // The old child's attributes and children are not carried over.
    static bool replaceChildElement(QDomDocument& document, const QDomElement& parent,
                                    const QString& tagName, const QString& text);
    // replaceChildElement for each tag name and text in turn; false at the first it refuses.
    static bool replaceChildElements(QDomDocument& document, const QDomElement& parent,
                                     std::initializer_list<std::pair<const char*, QString>> texts);
    static bool replaceElementText(QDomDocument& document, const QString& path,
                                   const QString& tagName, const QString& text);
    // QDomDocument::setContent, with the text's XML declaration written back as it stands
    // rather than as Qt rebuilds it (in single quotes).
    static bool setContentKeepingDeclaration(QDomDocument& document, const QString& text);

private:
    QDomDocument* m_document;
    QDomElement m_current;
};
