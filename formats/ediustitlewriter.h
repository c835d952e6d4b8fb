#pragma once
// One subtitle line as an EDIUS title file (".etl"), filled from our template.

#include <QColor>
#include <QDateTime>
#include <QDomDocument>
#include <QRectF>
#include <QSize>
#include <QString>
#include <QStringList>

#include <functional>

class EdiusTitleWriter
{
public:
    using ClockSource = std::function<QDateTime()>;

    QSize frameSize;
    QString text; // line feeds between its lines
    QStringList laidOutLines;
    QString fontFamily;
    int fontSize = 0; // pixels
    bool bold = false;
    bool italic = false;
    bool underline = false;
    int spacing = 0;
    int alignment = 1; // 0 left, 1 centre, 2 right
    QColor outlineColor;
    QColor backColor;
    QColor primaryColor;
    unsigned outlineWidth = 0;
    unsigned shadowDepth = 0;
    QRectF rect;
    int emWidth = 0;

    // ":/edius/template.etl", parsed; writers clone it, so one parse serves a whole export.
    static QDomDocument loadTemplate();

    // The title document, without added whitespace; empty when the template lacks an element
    // the title needs, or when the text shows characters and the layout none.
    QString write(const QDomDocument& titleTemplate) const;

    // The text with the line breaks of the layout; the layout's own lines when it changed
    // characters of the text.
    static QString breakAsLaidOut(const QString& text, const QStringList& laidOutLines);

    // The creation time stamped into titles; the local clock unless a test sets a source.
    static void setClockSource(const ClockSource& source);
};
