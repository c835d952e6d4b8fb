#pragma once
// One subtitle line as a Premiere Pro title file (".prtl"), filled from our template.

#include <QColor>
#include <QDomDocument>
#include <QRectF>
#include <QSize>
#include <QString>

class PremiereTitleWriter
{
public:
    QSize frameSize;
    QString fontName;
    QString fontFamily;
    int fontSize = 0; // pixels
    int scaleY = 100; // percent
    int scaleX = 100;
    int spacing = 0;
    bool bold = false;
    bool italic = false;
    bool underline = false;
    unsigned outlineWidth = 0;
    unsigned shadowDepth = 0;
    QColor outlineColor;
    QColor backColor;
    QColor primaryColor;
    QRectF rect;
    QString text; // line feeds between its lines
    QString alignment; // "left", "center" or "right"

    // ":/premiere/template.prtl", parsed; writers clone it, so one parse serves a whole export.
    static QDomDocument loadTemplate();

    // The title document, without added whitespace; empty when the template lacks an element
    // the title needs.
    QString write(const QDomDocument& titleTemplate) const;

    // Colour number 0 of a shader; the transparency is 255 - alpha.
    static void setShaderColor(QDomDocument& document, const QDomElement& shader,
                               const QColor& color);
};
