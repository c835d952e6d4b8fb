#pragma once
// Reading back the XML documents the title writers produce.

#include "formats/domhelper.h"

#include <QDomDocument>
#include <QString>

inline QDomDocument parsed(const QString& text)
{
    QDomDocument document;
    document.setContent(text);
    return document;
}

// The text of the element a DomHelper path leads to from the root.
inline QString textAt(const QDomDocument& document, const QString& path)
{
    return DomHelper::findElement(document.documentElement(), path).text();
}
