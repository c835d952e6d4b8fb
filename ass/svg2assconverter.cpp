/*
 * Reads an SVG document, walks its elements and writes a Dialogue line holding a vector drawing
 * for the basic shapes it meets. convert chooses the output, a callback or a save file, then takes
 * the options and parses. walk pairs startElement with endElement, which save and restore the
 * graphics state. Shape code works in local coordinates; writePoint applies the current matrix
 * last, and writePiece passes the text to the output. Failures return false with the reason in
 * m_lastError: a failed shape is logged and the walk goes on, while an unreadable document fails
 * the call.
 */
#include "ass/svg2assconverter.h"

#include "core/common_files.h"
#include "formats/xmlnestingguard.h"

#include <rapidxml/rapidxml.hpp>

#include <QColor>
#include <QFile>
#include <QSaveFile>
#include <QtGlobal>

#include <algorithm>
#include <cctype>
#include <cerrno>
#include <charconv>
#include <cmath>
#include <cstring>

namespace {

constexpr double kPi = 3.141592653589793;
// Lengths below this count as zero. It is compared with local coordinates, before any transform
// has scaled them.
constexpr double kEpsilon = 0.001;
constexpr double kKappa = 0.551915024494; // cubic control distance of a quarter ellipse
// A radius of 10^9 would otherwise write about a billion points.
constexpr int kMaxArcPoints = 10000;
// Size at which writePiece hands the pending output to the file, so the many tiny pieces do not
// each cause a write.
constexpr int kFileChunk = 64 * 1024;

bool isSpace(char c)
{
    return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\f' || c == '\v';
}

// Reads numbers from SVG attribute text. Only finite decimal numbers count: "nan", "inf" and
// "1e400" cannot be read.
class NumberCursor
{
public:
    // The cursor keeps raw pointers into `text`, so that array must outlive it and stay
    // unmodified. With `commaIsSpace` a comma separates numbers just as a blank does; without it a
    // comma stops the reading.
    explicit NumberCursor(const QByteArray& text, bool commaIsSpace)
        : m_pos(text.constData()), m_end(text.constData() + text.size()), m_commaIsSpace(commaIsSpace)
    {
    }

    void skipSpace()
    {
        while (m_pos < m_end && (isSpace(*m_pos) || (m_commaIsSpace && *m_pos == ',')))
            ++m_pos;
    }
    bool atEnd()
    {
        skipSpace();
        return m_pos == m_end;
    }
    // Skips separators first, so it moves the cursor although it consumes nothing else. The end is
    // reported as a NUL, which matches no digit, sign or command letter.
    char peek()
    {
        skipSpace();
        return m_pos < m_end ? *m_pos : '\0';
    }
    // Has no bounds check: call it only after atEnd() has returned false.
    void advance() { ++m_pos; }
    const char* position() const { return m_pos; }
    const char* end() const { return m_end; }

    // Judges by the first character alone. A lone "-" passes here and then fails in number(), so a
    // caller looping on atNumber() sees an error rather than a normal end of the list.
    bool atNumber()
    {
        const char c = peek();
        return (c >= '0' && c <= '9') || c == '.' || c == '-' || c == '+';
    }

    // Takes the longest number at the cursor and stops right behind it, so "10-5" gives 10 and
    // then -5 without a separator. On failure only separators have been skipped, and `value`
    // should not be used.
    bool number(double& value)
    {
        skipSpace();
        const char* start = m_pos;
        // std::from_chars accepts a leading minus but no plus, so the plus is stepped over by
        // hand.
        if (start < m_end && *start == '+')
            ++start;
        const auto [next, error] = std::from_chars(start, m_end, value);
        if (error != std::errc() || !std::isfinite(value))
            return false;
        m_pos = next;
        return true;
    }

    // Leaves `p` untouched unless both coordinates can be read, though the cursor may already be
    // past the first one.
    bool point(QPointF& p)
    {
        double x = 0.0, y = 0.0;
        if (!number(x) || !number(y))
            return false;
        p = QPointF(x, y);
        return true;
    }

    bool flag(bool& value)
    {
        skipSpace();
        long number = 0;
        const auto [next, error] = std::from_chars(m_pos, m_end, number);
        if (error != std::errc())
            return false;
        m_pos = next;
        value = number != 0;
        return true;
    }

private:
    const char* m_pos;
    const char* m_end;
    const bool m_commaIsSpace;
};

// Reads only the leading number and ignores what follows, so "2px" gives 2. Missing, empty or
// unreadable text gives 0.
double numberOf(const QByteArray& text)
{
    double value = 0.0;
    NumberCursor cursor(text, false);
    return cursor.number(value) ? value : 0.0;
}

// 255 for opacity 0 down to 0 for opacity 1; not clamped to 0..255, only kept inside 32 bits.
quint32 alphaOf(const QByteArray& opacity)
{
    // Opacity 0.5 gives 255 - 127.5 = 127.5, cut to 127. The clamp keeps the conversion to an
    // integer defined for huge opacities, and going through qint64 lets a negative value wrap into
    // quint32.
    const double alpha = std::trunc(255.0 - numberOf(opacity) * 255.0);
    return quint32(qint64(std::clamp(alpha, -2147483648.0, 2147483647.0)));
}

// Works in both directions, as swapping twice restores the value: 0xFF8000 becomes 0x0080FF. Green
// stays in the middle byte.
quint32 swapRedBlue(quint32 rgb)
{
    return ((rgb & 0xFFu) << 16) | (rgb & 0xFF00u) | ((rgb >> 16) & 0xFFu);
}

// "#rrggbb", "#rgb" or an SVG colour keyword as 0xBBGGRR; black for anything else.
quint32 colourOf(const QByteArray& value)
{
    const QByteArray text = value.trimmed();
    if (text.startsWith('#')) {
        // Collects the hex digits after '#' and stops at the first other character. Without digits
        // the text is empty, toUInt gives 0 and the colour is black.
        int digits = 1;
        while (digits < text.size() && std::isxdigit(static_cast<unsigned char>(text[digits])))
            ++digits;
        QByteArray hex = text.mid(1, digits - 1);
        // The short form doubles each digit, so "#f80" is read as "ff8800".
        if (hex.size() == 3)
            hex = QByteArray(2, hex[0]) + QByteArray(2, hex[1]) + QByteArray(2, hex[2]);
        return swapRedBlue(hex.right(6).toUInt(nullptr, 16));
    }
    // QColor knows exactly the SVG keywords, plus "transparent", which is no SVG 1.1 colour;
    // it would also skip blanks inside a name.
    if (text.isEmpty() || text.contains(' ') || text.contains('\t')
        || qstricmp(text.constData(), "transparent") == 0)
        return 0;
    const QColor colour(QString::fromLatin1(text));
    return colour.isValid() ? swapRedBlue(colour.rgb() & 0xFFFFFFu) : 0;
}

// Compares without regard to case. The length is checked first because rapidxml gives a name as
// pointer and size, and without that check a longer or shorter name could match on a shared
// prefix.
bool nameIs(const rapidxml::xml_base<char>* item, const char* name)
{
    return item->name_size() == std::strlen(name) && qstrnicmp(item->name(), name, uint(item->name_size())) == 0;
}

// A missing attribute gives a null array, a present but empty one an array that is empty but not
// null. applyStyle relies on this difference to tell "inherit" from "given". The name matches in
// any case, and the bytes are copied out of the document.
QByteArray attribute(const rapidxml::xml_node<char>* element, const char* name)
{
    const auto* found = element->first_attribute(name, 0, false);
    if (!found)
        return QByteArray();
    return QByteArray(found->value(), int(found->value_size()));
}

// Reads "name(args)" transforms one after another, separated by white space or commas.
class TransformCursor
{
public:
    explicit TransformCursor(const QByteArray& text) : m_text(text) {}

    // False when no further transform can be read; `count` numbers land in `args`.
    bool next(QByteArray& name, double* args, int& count)
    {
        skip(", \t\r\n\f\v");
        const int nameStart = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != '(' && !isSpace(m_text[m_pos]))
            ++m_pos;
        name = m_text.mid(nameStart, m_pos - nameStart);
        skip(" \t\r\n\f\v");
        if (name.isEmpty() || m_pos >= m_text.size() || m_text[m_pos] != '(')
            return false;
        const int close = m_text.indexOf(')', m_pos);
        if (close < 0)
            return false;
        const QByteArray inside = m_text.mid(m_pos + 1, close - m_pos - 1);
        NumberCursor numbers(inside, true);
        std::fill(args, args + 6, 0.0);
        count = 0;
        while (count < 6 && numbers.number(args[count]))
            ++count;
        m_pos = close + 1;
        return count > 0 && numbers.atEnd();
    }

private:
    void skip(const char* characters)
    {
        while (m_pos < m_text.size() && std::strchr(characters, m_text[m_pos]))
            ++m_pos;
    }

    // A reference, not a copy: the text passed to the constructor must outlive the cursor.
    const QByteArray& m_text;
    int m_pos = 0;
};

// Reads "name: value" declarations of a style attribute.
class DeclarationCursor
{
public:
    explicit DeclarationCursor(const QByteArray& text) : m_text(text) {}

    // For "fill: red; stroke:none" the calls give fill/red, then stroke/none, then false. A value
    // ends at a colon, semicolon or quote and loses its outer blanks. A missing name, colon or
    // value returns false and so ends the caller's loop.
    bool next(QByteArray& name, QByteArray& value)
    {
        skipSpace();
        const int nameStart = m_pos;
        while (m_pos < m_text.size() && m_text[m_pos] != ':' && !isSpace(m_text[m_pos]))
            ++m_pos;
        name = m_text.mid(nameStart, m_pos - nameStart);
        skipSpace();
        if (name.isEmpty() || m_pos >= m_text.size() || m_text[m_pos] != ':')
            return false;
        ++m_pos;
        const int valueStart = m_pos;
        while (m_pos < m_text.size() && !std::strchr(":;\"'", m_text[m_pos]))
            ++m_pos;
        value = m_text.mid(valueStart, m_pos - valueStart).trimmed();
        skipSpace();
        if (m_pos < m_text.size() && m_text[m_pos] == ';')
            ++m_pos;
        return !value.isEmpty();
    }

private:
    void skipSpace()
    {
        while (m_pos < m_text.size() && isSpace(m_text[m_pos]))
            ++m_pos;
    }

    // A reference, so the style text must outlive the cursor.
    const QByteArray& m_text;
    int m_pos = 0;
};

// The same angle as the arc cosine of the normalised dot product, signed by the cross product,
// but exact for the nearly parallel vectors of huge radii.
double signedAngle(QPointF u, QPointF v)
{
    return std::atan2(u.x() * v.y() - u.y() * v.x(), u.x() * v.x() + u.y() * v.y());
}

// Turns `p` about the origin, with the angle in radians. A quarter turn takes (1,0) to (0,1),
// which points down on screen because y grows downwards in SVG.
QPointF rotated(QPointF p, double angle)
{
    const double cosine = std::cos(angle), sine = std::sin(angle);
    return QPointF(p.x() * cosine - p.y() * sine, p.x() * sine + p.y() * cosine);
}

// Mirrors `p` through the point `about`: (8,9) about (10,10) gives (12,11). This yields the
// implied control point of the smooth curve commands S and T.
QPointF reflected(QPointF p, QPointF about)
{
    return 2 * about - p;
}

// Upper-case hexadecimal of at least `width` digits.
QByteArray hexText(quint32 value, int width)
{
    // Short values are padded with zeros on the left, so 0x80FF at width 6 becomes "0080FF"; a
    // value with more digits than `width` is not cut.
    return QByteArray::number(value, 16).toUpper().rightJustified(width, '0');
}

void appendWithCrLf(QByteArray& out, const QByteArray& text)
{
    for (int i = 0; i < text.size(); ++i) {
        // A line feed that already follows a carriage return is left alone. Only `text` itself is
        // examined, so a CR LF pair must not be split over two calls.
        if (text[i] == '\n' && (i == 0 || text[i - 1] != '\r'))
            out += '\r';
        out += text[i];
    }
}

void logUsage()
{
    qInfo("%s SVG to ASS converter version %s-%s", "svg2ass", "0.1.2", "Unknown");
    qInfo("Usage: svg2ass [-o output] [-m mode] [-e epsilon] [-f precision] [-l layer] [-s start] "
          "[-E end] [-a actor] [-S style] file");
}

} // namespace

// Both are defined here because the header only forward-declares QSaveFile, and destroying the
// unique_ptr member needs the complete type.
Svg2AssConverter::Svg2AssConverter() = default;
Svg2AssConverter::~Svg2AssConverter() = default;

int Svg2AssConverter::convert(const QString& inputPath, const QString& outputPath,
                              const Svg2AssOptions* options)
{
    if (!options)
        return 0;
    m_callback = options->outputCallback;
    m_pending.clear();
    // A callback takes precedence: with one set, no file is opened, and `outputPath` and the
    // header are not used. Without a callback a null header means there is nothing to do, and the
    // result is 0 before any file is touched.
    if (!m_callback) {
        if (options->header.isNull())
            return 0;
        m_file = std::make_unique<QSaveFile>(outputPath);
        if (!m_file->open(QIODevice::WriteOnly)) {
            qCritical("fopen '%s': %s", qUtf8Printable(outputPath), qUtf8Printable(m_file->errorString()));
            m_file.reset();
            return -1;
        }
    }
    // Every exit after this point must go through finish, so that the file and callback do not
    // linger in the object until the next call. Only a result of 0 flushes and commits; a failure
    // there turns the result into -1.
    const auto finish = [this](int result) {
        if (m_file && result == 0 && !(flushFile() && Common::commitSaveFile(*m_file))) {
            qCritical("writing '%s': %s", qUtf8Printable(m_file->fileName()), qUtf8Printable(m_file->errorString()));
            result = -1;
        }
        m_file.reset(); // an uncommitted file leaves the old one as it was
        m_callback = nullptr;
        return result;
    };
    // With a file output this still flushes and commits, without a header, since takeOptions has
    // not run yet.
    if (inputPath.isEmpty())
        return finish(0);
    QFile input(inputPath);
    if (!input.open(QIODevice::ReadOnly)) {
        qCritical("fopen '%s': %s", qUtf8Printable(inputPath), qUtf8Printable(input.errorString()));
        return finish(-1);
    }
    // Must come after the output has been set up, because it writes the header at once when m_file
    // exists, and before parsing, because the events use these options.
    takeOptions(*options);
    QByteArray svg = input.readAll();
    if (input.error() != QFileDevice::NoError) {
        qWarning("getFile: %s", qUtf8Printable(input.errorString()));
        return finish(-1);
    }
    if (!parseAndConvert(svg)) {
        qCritical("parsing file '%s'", qUtf8Printable(inputPath));
        return finish(-1);
    }
    return finish(0);
}

void Svg2AssConverter::takeOptions(const Svg2AssOptions& options)
{
    // A precision out of range is only reported; the conversion goes on with the value m_precision
    // already has.
    if (options.precision >= 0 && options.precision <= 5) {
        m_precision = options.precision;
    } else {
        qCritical("argument for option -f out of range");
        logUsage();
    }
    m_startTime = options.startTime;
    m_endTime = options.endTime;
    m_scaleX = options.scaleX;
    m_scaleY = options.scaleY;
    m_posX = options.posX;
    m_posY = options.posY;
    m_layer = 0;
    // Only file output gets the header and prelude. They are queued before any event, so they come
    // first in the file; convert has already made sure that the header is not null.
    if (m_file) {
        writePiece(options.header);
        if (!options.prelude.isNull())
            writePiece(options.prelude);
    }
    // The first shape gets layer 1, and openEvent counts up from there.
    m_layer = 1;
}

bool Svg2AssConverter::parseAndConvert(QByteArray& svg)
{
    // The parser stops at a NUL and takes an empty text for an empty document; XML has neither
    // a NUL nor a document without an element.
    if (svg.contains('\0'))
        return false;
    // rapidxml nodes can point into the text they were parsed from, so `svg` must stay alive and
    // unchanged while `document` is in use.
    const auto document = XmlNestingGuard::parse(svg);
    if (!document || !document->first_node())
        return false;
    // State left by an earlier conversion on this object is dropped here, so each document starts
    // with the identity matrix and default colours.
    m_context = Context();
    m_saved.clear();
    m_eventOpen = false;
    walk(document.get());
    closeEvent();
    m_saved.clear();
    return true;
}

// Depth first without recursion: documents may nest as deep as the guard allows.
void Svg2AssConverter::walk(Element* document)
{
    // Holds the ancestors whose endElement is still due. For <svg><g><line/></g></svg> it holds
    // svg and g while line is handled, and the inner loop then ends g and svg in that order.
    std::vector<Element*> open;
    Element* node = document->first_node();
    while (node) {
        if (node->type() == rapidxml::node_element) {
            startElement(node);
            // Any child counts, text and comments included. Such nodes get no start or end call of
            // their own but still take part in the climb back, so the parent is ended exactly
            // once.
            if (Element* child = node->first_node()) {
                open.push_back(node);
                node = child;
                continue;
            }
            endElement(node);
        }
        // Climbs until an ancestor has a next sibling, ending each element left behind. When the
        // stack is empty and no sibling is left, the assignment below gives null and the walk
        // stops.
        while (!node->next_sibling() && !open.empty()) {
            node = open.back();
            open.pop_back();
            endElement(node);
        }
        node = node->next_sibling();
    }
}

void Svg2AssConverter::startElement(const Element* element)
{
    const bool exactlySvg = element->name_size() == 3 && std::strncmp(element->name(), "svg", 3) == 0;
    if (exactlySvg) {
        if (m_context.svgDepth > 0)
            qWarning("nested <svg> element!");
        ++m_context.svgDepth;
    }
    if (m_context.svgDepth > 0) {
        // Saved for elements of every name inside <svg>, not just those handled below, because
        // endElement pops one copy per element. Style and transform must be applied after this, or
        // they would leak into the siblings.
        m_saved.push_back(m_context);
        if (nameIs(element, "svg") || nameIs(element, "g")) {
            applyStyle(element);
            applyTransform(attribute(element, "transform"));
        } else if (nameIs(element, "line") || nameIs(element, "rect") || nameIs(element, "circle")
                   || nameIs(element, "ellipse") || nameIs(element, "path")
                   || nameIs(element, "polyline") || nameIs(element, "polygon")) {
            applyStyle(element);
            applyTransform(attribute(element, "transform"));
            // drawPath takes an empty m_lastError to mean a syntax error, so a reason left by an
            // earlier shape must not remain.
            m_lastError.clear();
            // The event is opened before the shape is read, so a shape that fails half-way leaves
            // a Dialogue line with the part drawn so far.
            if (!(openEvent() && drawShape(element)))
                qCritical("%s: %s", "svg2ass_inner", qUtf8Printable(m_lastError));
        }
    }
    // Ends the line of the shape just drawn, whether it succeeded or failed. For other elements no
    // event is open and nothing happens.
    closeEvent();
}

void Svg2AssConverter::endElement(const Element* element)
{
    if (nameIs(element, "svg")) {
        if (m_context.svgDepth == 0)
            qWarning("excess </svg> element!");
        --m_context.svgDepth;
    }
    // Elements outside <svg> saved nothing, so the stack may be empty here.
    if (!m_saved.empty()) {
        m_context = m_saved.back();
        m_saved.pop_back();
    }
    closeEvent();
}

// Attributes come first and the style declarations second, so the style wins: fill="none" with
// style="fill:red" ends up filled red. Whatever is not given keeps the value inherited from the
// parent.
void Svg2AssConverter::applyStyle(const Element* element)
{
    bool fillAbsent = false, strokeAbsent = false;
    const QByteArray fill = attribute(element, "fill");
    if (!fill.isNull()) {
        fillAbsent = fill.contains("none");
        if (!fillAbsent)
            m_context.fillColour = colourOf(fill);
    }
    const QByteArray stroke = attribute(element, "stroke");
    if (!stroke.isNull()) {
        strokeAbsent = stroke.contains("none");
        if (!strokeAbsent)
            m_context.strokeColour = colourOf(stroke);
    }
    const QByteArray fillOpacity = attribute(element, "fill-opacity");
    if (!fillOpacity.isNull())
        m_context.fillAlpha = alphaOf(fillOpacity);
    const QByteArray strokeOpacity = attribute(element, "stroke-opacity");
    if (!strokeOpacity.isNull())
        m_context.strokeAlpha = alphaOf(strokeOpacity);
    const QByteArray strokeWidth = attribute(element, "stroke-width");
    // Tested with isEmpty, unlike the others: an empty stroke-width keeps the inherited width
    // instead of becoming 0.
    if (!strokeWidth.isEmpty())
        m_context.strokeWidth = numberOf(strokeWidth);
    applyDeclarations(attribute(element, "style"), fillAbsent, strokeAbsent);
    // "none" has no colour of its own and is expressed as full transparency. This must come after
    // the opacities, so that fill="none" with fill-opacity="0.5" gives 255 and not 127.
    if (fillAbsent)
        m_context.fillAlpha = 255;
    if (strokeAbsent)
        m_context.strokeAlpha = 255;
}

void Svg2AssConverter::applyDeclarations(const QByteArray& style, bool& fillAbsent, bool& strokeAbsent)
{
    DeclarationCursor declarations(style);
    QByteArray name, value;
    while (declarations.next(name, value)) {
        const bool none = qstricmp(value.constData(), "none") == 0;
        if (qstricmp(name.constData(), "fill") == 0) {
            // Overwrites what the fill attribute set, in either direction. With several fill
            // declarations the last one counts.
            fillAbsent = none;
            if (!none)
                m_context.fillColour = colourOf(value);
        } else if (qstricmp(name.constData(), "stroke") == 0) {
            strokeAbsent = none;
            if (!none)
                m_context.strokeColour = colourOf(value);
        } else if (qstricmp(name.constData(), "fill-opacity") == 0) {
            m_context.fillAlpha = alphaOf(value);
        } else if (qstricmp(name.constData(), "stroke-opacity") == 0) {
            m_context.strokeAlpha = alphaOf(value);
        } else if (qstricmp(name.constData(), "stroke-width") == 0) {
            m_context.strokeWidth = numberOf(value);
        }
    }
}

void Svg2AssConverter::applyTransform(const QByteArray& transforms)
{
    TransformCursor cursor(transforms);
    QByteArray name;
    double args[6] = {};
    int count = 0;
    while (cursor.next(name, args, count)) {
        // A fresh Context serves as an identity matrix; multiply reads nothing but its six matrix
        // members. An unknown transform name therefore changes nothing.
        Context m;
        if (name == "translate") {
            m.e = args[0];
            m.f = count > 1 ? args[1] : 0.0;
        } else if (name == "scale") {
            m.a = args[0];
            // A single factor scales both axes, whereas a single translate number moves along x
            // only.
            m.d = count > 1 ? args[1] : args[0];
        } else if (name == "rotate") {
            const double t = args[0] * kPi / 180.0;
            Context r;
            r.a = std::cos(t);
            r.c = -std::sin(t);
            r.b = std::sin(t);
            r.d = std::cos(t);
            // Turning about a centre is move there, rotate, move back. The first two are
            // multiplied in here and the third by the shared call below; for rotate(90 10 20) the
            // point (10,20) stays where it is.
            if (count >= 3) {
                Context there, back;
                there.e = args[1];
                there.f = args[2];
                back.e = -args[1];
                back.f = -args[2];
                multiply(there);
                multiply(r);
                m = back;
            } else {
                m = r;
            }
        } else if (name == "skewX") {
            m.c = std::tan(args[0] * kPi / 180.0);
        } else if (name == "skewY") {
            m.b = std::tan(args[0] * kPi / 180.0);
        } else if (name == "matrix") {
            m.a = args[0];
            m.b = args[1];
            m.c = args[2];
            m.d = args[3];
            m.e = args[4];
            m.f = args[5];
        }
        multiply(m);
    }
}

// transform := transform * m, so m applies first.
void Svg2AssConverter::multiply(const Context& m)
{
    Context& t = m_context;
    // All six results are computed before any is stored, because they depend on the old values.
    // For "translate(10) scale(2)" this gives a = 2 and e = 10, so x = 3 becomes 16: scaled first,
    // then moved. Colours and stroke width are left alone.
    const double a = t.a * m.a + t.c * m.b;
    const double b = t.b * m.a + t.d * m.b;
    const double c = t.a * m.c + t.c * m.d;
    const double d = t.b * m.c + t.d * m.d;
    const double e = t.a * m.e + t.c * m.f + t.e;
    const double f = t.b * m.e + t.d * m.f + t.f;
    t.a = a;
    t.b = b;
    t.c = c;
    t.d = d;
    t.e = e;
    t.f = f;
}

bool Svg2AssConverter::drawShape(const Element* element)
{
    const auto number = [element](const char* name) { return numberOf(attribute(element, name)); };
    if (nameIs(element, "line"))
        return writeTemplate("m %v l %v ", {QPointF(number("x1"), number("y1")), QPointF(number("x2"), number("y2"))});
    if (nameIs(element, "rect")) {
        double rx = std::max(0.0, number("rx")), ry = std::max(0.0, number("ry"));
        // A radius that is missing, zero or negative takes the value of the other, so rx="5" alone
        // gives round corners of 5 by 5.
        if (rx == 0.0)
            rx = ry;
        if (ry == 0.0)
            ry = rx;
        return drawRoundedRect(number("x"), number("y"), number("width"), number("height"), rx, ry);
    }
    if (nameIs(element, "circle"))
        return drawEllipse(number("cx"), number("cy"), number("r"), number("r"));
    if (nameIs(element, "ellipse"))
        return drawEllipse(number("cx"), number("cy"), number("rx"), number("ry"));
    if (nameIs(element, "path"))
        return drawPath(attribute(element, "d"));
    // startElement lets only the seven shape names through, so polyline and polygon are what
    // remains here.
    return drawPoints(attribute(element, "points"));
}

bool Svg2AssConverter::drawEllipse(double cx, double cy, double rx, double ry)
{
    // An ellipse without extent is drawn as a line one unit long rather than as nothing.
    if (rx < kEpsilon && ry < kEpsilon)
        return writeTemplate("m %v l %v ", {QPointF(cx, cy), QPointF(cx + 1.0, cy)});
    // A rectangle whose corner radii are half its sides has no straight edges left, so just the
    // four quarter curves are written.
    return drawRoundedRect(cx - rx, cy - ry, 2 * rx, 2 * ry, rx, ry);
}

// Each corner continues from where the piece before it ended.
bool Svg2AssConverter::drawRoundedRect(double x, double y, double w, double h, double rx, double ry)
{
    // Radii are limited to half the side, so opposite corners meet but never overlap: width 10
    // with rx 8 uses 5.
    rx = std::min(rx, w / 2);
    ry = std::min(ry, h / 2);
    if (rx < kEpsilon && ry < kEpsilon) {
        if (w < kEpsilon && h < kEpsilon)
            return writeTemplate("m %v l %v ", {QPointF(x, y), QPointF(x + kEpsilon, y)});
        return writeTemplate("m %v l %v %v %v ",
                             {QPointF(x, y), QPointF(x + w, y), QPointF(x + w, y + h), QPointF(x, y + h)});
    }
    const double kx = kKappa * rx, ky = kKappa * ry;
    const bool widthEdges = w - 2 * rx > kEpsilon;
    const bool heightEdges = h - 2 * ry > kEpsilon;
    // The outline starts behind the top-left corner and runs along the top edge to the right. Both
    // lambdas move `at`, so the order of the calls below is the order of the drawing.
    QPointF at(x + rx, y);
    const auto edge = [&](bool present, QPointF step) {
        if (!present)
            return true;
        at += step;
        return writeTemplate("l %v ", {at});
    };
    // The three arguments are offsets from the corner's start. For a 20 by 10 rectangle at the
    // origin with radii of 2, the first corner runs from (18,0) to (20,2) with control points near
    // (19.1,0) and (20,0.9).
    const auto corner = [&](QPointF c1, QPointF c2, QPointF end) {
        const QPointF from = at;
        at += end;
        return writeTemplate("b %v %v %v ", {from + c1, from + c2, at});
    };
    // The && chain keeps the pieces in order and stops at the first failed write.
    return writeTemplate("m %v ", {at})
        && edge(widthEdges, QPointF(w - 2 * rx, 0))
        && corner(QPointF(kx, 0), QPointF(rx, ry - ky), QPointF(rx, ry))
        && edge(heightEdges, QPointF(0, h - 2 * ry))
        && corner(QPointF(0, ky), QPointF(kx - rx, ry), QPointF(-rx, ry))
        && edge(widthEdges, QPointF(-(w - 2 * rx), 0))
        && corner(QPointF(-kx, 0), QPointF(-rx, ky - ry), QPointF(-rx, -ry))
        && edge(heightEdges, QPointF(0, -(h - 2 * ry)))
        && corner(QPointF(0, -ky), QPointF(rx - kx, -ry), QPointF(rx, -ry));
}

bool Svg2AssConverter::drawPoints(const QByteArray& points)
{
    NumberCursor cursor(points, true);
    QPointF first;
    if (points.isEmpty() || !cursor.point(first))
        return fail(qt_error_string(EINVAL));
    // The cursor now stands right behind the first pair, which is where the list is split. "0,0
    // 10,0 10,10" becomes a move to 0,0 and lines through the rest, so drawPath does the remaining
    // parsing.
    const int pairLength = int(cursor.position() - points.constData());
    return drawPath("M " + points.left(pairLength) + " L " + points.mid(pairLength));
}

bool Svg2AssConverter::drawPath(const QByteArray& data)
{
    NumberCursor cursor(data, true);
    // `start` is where Z returns to. lastCubic and lastQuad hold the latest control points for S
    // and T, in absolute coordinates like the other two.
    QPointF current, start, lastCubic, lastQuad;
    while (!cursor.atEnd()) {
        const char* commandAt = cursor.position();
        const char command = cursor.peek();
        const bool relative = command >= 'a' && command <= 'z';
        const char upper = char(relative ? command - 'a' + 'A' : command);
        cursor.advance();
        bool ok = true;
        int groups = 0;
        // Z writes nothing and only moves the current point back to the start of the subpath, from
        // which a following relative command counts.
        if (upper == 'Z') {
            current = start;
        } else if (!std::strchr("MLHVCSQTA", upper) || !cursor.atNumber()) {
            // An unknown letter, or a command without a number behind it, is a syntax error.
            ok = false;
        }
        // Every further number group repeats the command; after M it draws lines.
        while (ok && upper != 'Z' && (groups == 0 || cursor.atNumber())) {
            // Relative numbers count from the current point, which moves with every group: "l 5 0
            // 5 0" from the origin reaches 5 and then 10.
            const QPointF base = relative ? current : QPointF();
            QPointF p, c1, c2;
            double value = 0.0;
            switch (upper) {
            case 'M':
            case 'L':
                // Only the first pair after M is a move and sets `start`; "M 0 0 10 0" moves to
                // the origin and then draws a line.
                ok = cursor.point(p) && writeTemplate(upper == 'M' && groups == 0 ? "m %v " : "l %v ", {base + p});
                current = base + p;
                if (upper == 'M' && groups == 0)
                    start = current;
                break;
            case 'H':
            case 'V':
                // The "l " is written once per command and each group adds a point, so "H 10 20"
                // from the origin gives "l 10 0 20 0 ".
                ok = cursor.number(value) && (groups > 0 || writeTemplate("l "));
                if (upper == 'H')
                    current.setX((relative ? current.x() : 0.0) + value);
                else
                    current.setY((relative ? current.y() : 0.0) + value);
                ok = ok && writeTemplate("%v ", {current});
                break;
            case 'C':
            case 'S':
                if (upper == 'C') {
                    ok = cursor.point(c1);
                    c1 += base;
                } else {
                    c1 = reflected(lastCubic, current);
                }
                ok = ok && cursor.point(c2) && cursor.point(p);
                ok = ok && writeTemplate("b %v %v %v ", {c1, base + c2, base + p});
                lastCubic = base + c2;
                current = base + p;
                break;
            case 'Q':
            case 'T':
                if (upper == 'Q') {
                    ok = cursor.point(c1);
                    c1 += base;
                } else {
                    c1 = reflected(lastQuad, current);
                }
                ok = ok && cursor.point(p);
                // Raises the quadratic curve to an equal cubic, whose control points lie two
                // thirds of the way from each end to c1. From (0,0) over (3,3) to (6,0) they are
                // (2,2) and (4,2).
                ok = ok && writeTemplate("b %v %v %v ", {current / 3 + 2 * c1 / 3, (base + p) / 3 + 2 * c1 / 3, base + p});
                // Keeps the quadratic control point, not the cubic ones just written, since T
                // mirrors the former.
                lastQuad = c1;
                current = base + p;
                break;
            case 'A': {
                double rx = 0.0, ry = 0.0, rotation = 0.0;
                bool largeArc = false, sweep = false;
                ok = cursor.number(rx) && cursor.number(ry) && cursor.number(rotation) && cursor.flag(largeArc)
                    && cursor.flag(sweep) && cursor.point(p);
                ok = ok && drawArc(current, base + p, rx, ry, rotation, largeArc, sweep);
                current = base + p;
                break;
            }
            }
            // After any other command the stored control point is the current point. Reflecting it
            // gives the same point, so an S or T that follows no matching curve starts with its
            // control point at the current point.
            if (upper != 'C' && upper != 'S')
                lastCubic = current;
            if (upper != 'Q' && upper != 'T')
                lastQuad = current;
            ++groups;
        }
        if (upper == 'Z')
            lastCubic = lastQuad = current;
        if (!ok) {
            // An empty m_lastError means that the text could not be read; otherwise a write or
            // drawArc has already given its reason, which is kept. The warning quotes the path
            // from the failing command on.
            if (m_lastError.isEmpty()) {
                const QByteArray rest(commandAt, int(cursor.end() - commandAt));
                qWarning("parsePath failed at \"%s\"", rest.constData());
                return fail(qt_error_string(EINVAL));
            }
            return false;
        }
    }
    return true;
}

// Finds the ellipse's centre and the two end angles from the end points, then writes the arc as a
// polyline. Example: from (10,0) to (0,10) with both radii 10, no rotation, largeArc false and
// sweep true gives centre (0,0), theta 0 and delta pi/2.
bool Svg2AssConverter::drawArc(QPointF from, QPointF to, double rx, double ry, double rotation,
                               bool largeArc, bool sweep)
{
    if (from == to)
        return true;
    const QPointF half = (from - to) / 2;
    if (rx < kEpsilon || ry < kEpsilon || std::hypot(half.x(), half.y()) * 2 <= kEpsilon)
        return writeTemplate("l %v ", {to});
    rx = std::fabs(rx);
    ry = std::fabs(ry);
    const double phi = std::fmod(rotation, 360.0) * kPi / 180.0;
    // Half the chord, turned into the ellipse's own axes. There the end points are p and -p about
    // the chord's midpoint, which is added back when `centre` is computed.
    const QPointF p = rotated(half, -phi);
    const double rx2 = rx * rx, ry2 = ry * ry;
    const double px2 = p.x() * p.x(), py2 = p.y() * p.y();
    double s = std::sqrt(std::fabs((rx2 * ry2 - rx2 * py2 - ry2 * px2) / (ry2 * px2 + rx2 * py2)));
    // Two ellipses of the same size pass through both end points; the sign picks the one that fits
    // the two flags. In the example the flags differ, s stays 1 and centreP is (-5,-5).
    if (largeArc == sweep)
        s = -s;
    const QPointF centreP(s * rx * p.y() / ry, -s * ry * p.x() / rx);
    const QPointF centre = rotated(centreP, phi) + (from + to) / 2;
    // `u` and `v` point from the centre to the start and the end, scaled so that the ellipse
    // becomes a unit circle and their angles are the curve's parameters.
    const QPointF u((p.x() - centreP.x()) / rx, (p.y() - centreP.y()) / ry);
    const QPointF v((-p.x() - centreP.x()) / rx, (-p.y() - centreP.y()) / ry);
    const double theta = signedAngle(QPointF(1, 0), u);
    double delta = signedAngle(u, v);
    // signedAngle gives the turn of at most pi; a full turn is added or taken off when its
    // direction disagrees with `sweep`. A delta of pi/2 with sweep false becomes -3 pi/2.
    if (sweep && delta < 0)
        delta += 2 * kPi;
    else if (!sweep && delta > 0)
        delta -= 2 * kPi;
    // Larger radii get finer steps: both radii 50 give pi/36, or 5 degrees, and both radii 10 give
    // 25 degrees.
    double step = kPi / ((rx + ry) * 0.36);
    // Huge radii can overflow to infinity or NaN above, and converting such a value to int below
    // would be undefined.
    if (!std::isfinite(delta) || !std::isfinite(step))
        return fail(qt_error_string(EINVAL));
    // The end point is written too; the points before it are evenly spread when capped.
    const double sweepLength = std::fabs(delta);
    // The minimum is taken as a double, before the cast, so that the count cannot overflow an int.
    // In the example 90 / 25 = 3.6 gives 4 points.
    const int points = int(std::min(std::ceil(sweepLength / step), double(kMaxArcPoints - 1)));
    if (points == kMaxArcPoints - 1)
        step = sweepLength / points;
    if (!writeTemplate("l "))
        return false;
    // Starts at i = 0, so the arc's start point is written again. The example writes points at 0,
    // 25, 50 and 75 degrees and then the exact end point.
    for (int i = 0; i < points && i * step < sweepLength; ++i) {
        const double t = theta + (sweep ? i * step : -i * step);
        const QPointF onEllipse = centre + rotated(QPointF(rx * std::cos(t), ry * std::sin(t)), phi);
        if (!writeTemplate("%v ", {onEllipse}))
            return false;
    }
    return writeTemplate("%v", {to});
}

bool Svg2AssConverter::openEvent()
{
    if (m_eventOpen)
        return true;
    // Set before writing, so that closeEvent still ends the line if one of the writes below fails.
    m_eventOpen = true;
    const QByteArray dialogue = "Dialogue: " + QByteArray::number(m_layer++) + ',' + m_startTime + ','
        + m_endTime + ",Default,,0,0,0,,";
    const Context& t = m_context;
    // Colours are already stored with blue in the high byte, the order these tags expect. 1c and
    // 1a carry the fill, 3c and 3a the stroke, and \p1 at the end switches to drawing mode.
    const QByteArray colours = "{\\an7\\fscx" + QByteArray::number(m_scaleX) + "\\fscy" + QByteArray::number(m_scaleY)
        + "\\1c&H" + hexText(t.fillColour, 6) + "&\\1a&H" + hexText(t.fillAlpha, 2) + "&\\3c&H"
        + hexText(t.strokeColour, 6) + "&\\3a&H" + hexText(t.strokeAlpha, 2) + '&';
    // The stroke width goes out as it was given; the transform does not scale it.
    return writePiece(dialogue) && writePiece(colours) && writeTemplate("\\bord") && writeNumber(m_context.strokeWidth)
        && writeTemplate("\\shad0\\pos(") && writeNumber(m_posX) && writeTemplate(",") && writeNumber(m_posY)
        && writeTemplate(")\\p1}");
}

void Svg2AssConverter::closeEvent()
{
    if (!m_eventOpen)
        return;
    m_eventOpen = false;
    // Leaves drawing mode and ends the line. The result is not looked at here, but QSaveFile
    // remembers a failed write and refuses a later commit.
    writePiece("{\\p0}\n");
}

bool Svg2AssConverter::writeTemplate(const char* text, std::initializer_list<QPointF> points)
{
    const QPointF* point = points.begin();
    for (; *text; ++text) {
        // Once the points are used up, a further "%v" is written out literally. Looking at text[1]
        // stays in bounds, because behind a final '%' stands the terminating NUL.
        const bool placeholder = text[0] == '%' && text[1] == 'v' && point != points.end();
        if (placeholder ? !writePoint(*point++) : !writePiece(QByteArray(1, *text)))
            return false;
        if (placeholder)
            ++text;
    }
    return true;
}

// Points are transformed here and nowhere else, so callers must pass coordinates before the
// transform. Moving only the control points is enough for curves, since a matrix maps a Bezier
// curve exactly.
bool Svg2AssConverter::writePoint(QPointF point)
{
    const Context& t = m_context;
    return writeNumber(t.a * point.x() + t.c * point.y() + t.e) && writeTemplate(" ")
        && writeNumber(t.b * point.x() + t.d * point.y() + t.f);
}

// Fixed notation without trailing zeros or a trailing point.
bool Svg2AssConverter::writeNumber(double value)
{
    // A coordinate that has overflowed fails the shape instead of putting "inf" or "nan" into the
    // drawing.
    if (!std::isfinite(value))
        return fail(qt_error_string(ERANGE));
    QByteArray text = QByteArray::number(value, 'f', m_precision);
    // With precision 2, 12.5 goes from "12.50" to "12.5" and 3 from "3.00" to "3". The test for
    // the point protects precision 0, where the zeros of "100" belong to the number.
    if (text.contains('.')) {
        int end = text.size();
        while (text[end - 1] == '0')
            --end;
        if (text[end - 1] == '.')
            --end;
        text.truncate(end);
    }
    return writePiece(text);
}

bool Svg2AssConverter::writePiece(const QByteArray& piece)
{
    if (m_callback) {
        // The callback gets text in pieces, often single characters, with line ends unconverted.
        // The pointer refers to `piece`, so a receiver that needs the text later must copy it.
        m_callback(piece.constData());
        return true;
    }
    if (!m_file)
        return true;
    // The piece is only queued here, so a write error shows up with a later piece or with the last
    // flush in convert.
    appendWithCrLf(m_pending, piece);
    return m_pending.size() < kFileChunk || flushFile();
}

// Needs an open m_file. A short write counts as failure, and the pending text is dropped either
// way, so it is not tried again.
bool Svg2AssConverter::flushFile()
{
    const bool written = m_file->write(m_pending) == m_pending.size();
    m_pending.clear();
    return written || fail(m_file->errorString());
}

// Returns false so that callers can record the reason and leave in one statement.
bool Svg2AssConverter::fail(const QString& reason)
{
    m_lastError = reason;
    return false;
}

// Because the converter is new, a precision out of range falls back to the member's initial value
// of 1.
int svg2ass(const QString& inputPath, const QString& outputPath, const Svg2AssOptions* options)
{
    return Svg2AssConverter().convert(inputPath, outputPath, options);
}
