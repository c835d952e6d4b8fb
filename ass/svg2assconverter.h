#pragma once
// Turns an SVG file into ASS drawing lines: each shape becomes one Dialogue event whose
// drawing is in the SVG's user coordinates after its transforms. All state lives in the
// converter object, so conversions on different objects may run at the same time on any
// thread.

#include "ass/svg2assoptions.h"

#include <QByteArray>
#include <QPointF>
#include <QString>

#include <initializer_list>
#include <memory>
#include <vector>

class QSaveFile;

namespace rapidxml {
template<class Ch> class xml_node;
}

class Svg2AssConverter
{
public:
    Svg2AssConverter();
    ~Svg2AssConverter();

    // 0 on success, -1 when a file cannot be opened, read or written or the input cannot be
    // read as XML. Without options nothing happens and the result is 0. A precision outside
    // 0..5 keeps this converter's previous one; the layer counter restarts with every call.
    int convert(const QString& inputPath, const QString& outputPath, const Svg2AssOptions* options);

private:
    using Element = rapidxml::xml_node<char>;

    // The graphics state; one saved copy per open element.
    struct Context {
        int svgDepth = 0;
        // x' = a x + c y + e, y' = b x + d y + f
        double a = 1.0, c = 0.0, e = 0.0, b = 0.0, d = 1.0, f = 0.0;
        quint32 fillColour = 0; // 0xBBGGRR
        quint32 fillAlpha = 0;  // 0 opaque, 255 transparent
        quint32 strokeColour = 0;
        quint32 strokeAlpha = 0;
        double strokeWidth = 0.0;
    };

    void takeOptions(const Svg2AssOptions& options);
    bool parseAndConvert(QByteArray& svg);
    void walk(Element* document);
    void startElement(const Element* element);
    void endElement(const Element* element);

    void applyStyle(const Element* element);
    void applyDeclarations(const QByteArray& style, bool& fillAbsent, bool& strokeAbsent);
    void applyTransform(const QByteArray& transforms);
    void multiply(const Context& m);

    bool drawShape(const Element* element);
    bool drawRoundedRect(double x, double y, double w, double h, double rx, double ry);
    bool drawEllipse(double cx, double cy, double rx, double ry);
    bool drawPoints(const QByteArray& points);
    bool drawPath(const QByteArray& data);
    bool drawArc(QPointF from, QPointF to, double rx, double ry, double rotation, bool largeArc,
                 bool sweep);

    bool openEvent();
    void closeEvent();
    // Writes a template's literal characters one by one; each "%v" writes the next point.
    bool writeTemplate(const char* text, std::initializer_list<QPointF> points = {});
    bool writePoint(QPointF point);
    bool writeNumber(double value);
    bool writePiece(const QByteArray& piece);
    bool flushFile();
    bool fail(const QString& reason);

    Context m_context;
    std::vector<Context> m_saved;
    int m_precision = 1;
    int m_scaleX = 100;
    int m_scaleY = 100;
    double m_posX = 0.0;
    double m_posY = 0.0;
    QByteArray m_startTime;
    QByteArray m_endTime;
    int m_layer = 0;
    bool m_eventOpen = false;
    std::function<void(const char*)> m_callback;
    std::unique_ptr<QSaveFile> m_file;
    QByteArray m_pending; // file output not yet written
    QString m_lastError;  // why the last shape failed
};

// One conversion on a converter of its own.
int svg2ass(const QString& inputPath, const QString& outputPath, const Svg2AssOptions* options);
