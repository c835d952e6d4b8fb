#pragma once
// The source text of a Premiere Pro graphic text clip: a JSON description of the text and its
// style, as a length-prefixed UTF-16 string in Base64.

#include <QColor>
#include <QRectF>
#include <QString>

class PremiereTextParamWriter
{
public:
    QString text;
    QColor outlineColor;
    QColor backColor;
    QColor primaryColor;
    QRectF rect;
    unsigned shadowDepth = 0;
    QString fontFamily;
    int fontSize = 0;
    int spacing = 0;
    unsigned outlineWidth = 0;

    QString write() const;

    // The JSON before framing. Built by hand: the text must stay "\u" escapes of every code
    // unit, which a JSON library would escape a second time.
    QString json() const;
};
