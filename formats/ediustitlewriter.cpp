/*
 * Fills an XML title template with one text, its font, colours and position, and returns the
 * result as a string. loadTemplate supplies the template; write works on a copy of it, so one
 * template can serve many titles. The line breaks come from the layout through breakAsLaidOut, and
 * the character count stored later depends on that final text. If a replacement fails, write gives
 * up and returns a null string instead of a half-filled title. The clock is shared by all writers.
 */
#include "formats/ediustitlewriter.h"

#include "core/common_files.h"
#include "formats/domhelper.h"

#include <QDebug>

#include <cmath>

namespace {

EdiusTitleWriter::ClockSource& clockSource()
{
    // Created on first use and returned by reference, so setClockSource can assign to it.
    static EdiusTitleWriter::ClockSource source;
    return source;
}

QDateTime now()
{
    const EdiusTitleWriter::ClockSource& source = clockSource();
    // A source that was never set tests as false, and the system clock is used.
    return source ? source() : QDateTime::currentDateTime();
}

QString number(double value)
{
    // Six significant digits, not six decimals: 1234.5678 becomes "1234.57" and zero becomes "0".
    return QString::number(value, 'g', 6);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

// Alpha, red, green and blue bytes read as one signed 32-bit number.
QString colourNumber(const QColor& color)
{
    // Widening to quint32 before the shift keeps a high alpha out of the sign bit. Opaque black,
    // 0xFF000000, comes out as -16777216 and opaque white as -1.
    const quint32 argb = quint32(color.alpha()) << 24 | quint32(color.red()) << 16
                         | quint32(color.green()) << 8 | quint32(color.blue());
    return QString::number(static_cast<qint32>(argb));
}

// What a layout shows of a text: all but its line feeds, "\\N" breaks and spaces.
QString shownCharacters(const QString& text)
{
    QString shown = text;
    shown.remove(QLatin1Char('\n')).remove(QLatin1String("\\N")).remove(QLatin1Char(' '));
    return shown;
}

} // namespace

void EdiusTitleWriter::setClockSource(const ClockSource& source)
{
    clockSource() = source;
}

QDomDocument EdiusTitleWriter::loadTemplate()
{
    QDomDocument document;
    // A failed parse is only logged; the caller still receives the document and has to cope with
    // it.
    if (!DomHelper::setContentKeepingDeclaration(
            document,
            Common::readTextFile(QStringLiteral(":/edius/template.etl"), QStringLiteral("UTF-16"))))
        qWarning() << "EdiusTitleWriter: the title template does not parse";
    return document;
}

// Puts the layout's line feeds into the original text, so that the spaces the layout dropped are
// kept. "ab cd" laid out as "ab" and "cd" becomes "ab\n cd".
QString EdiusTitleWriter::breakAsLaidOut(const QString& text, const QStringList& laidOutLines)
{
    const QString joined = laidOutLines.join(QLatin1Char('\n'));
    // When the characters differ, the two cannot be matched up and the laid-out lines are used as
    // they are. The lines keep their own spaces in this comparison, so a line with a space in it
    // also ends here.
    if (shownCharacters(text) != laidOutLines.join(QString()))
        return joined;

    const QChar lineFeed(QLatin1Char('\n'));
    QString result;
    result.reserve(text.size() + laidOutLines.size());
    // i runs through the text and j through the joined lines; both move on together at a matching
    // character.
    int i = 0;
    int j = 0;
    while (i < text.size()) {
        // A line feed the text already has at this place is not added a second time.
        while (j < joined.size() && joined.at(j) == lineFeed && text.at(i) != lineFeed) {
            result += lineFeed;
            ++j;
        }
        // Characters the layout dropped (spaces, line feeds) are copied as they stand.
        while (i < text.size() - 1 && (j >= joined.size() || joined.at(j) != text.at(i)))
            result += text.at(i++);
        // The loop above stops before the last character, so there is always one left to copy
        // here.
        result += text.at(i++);
        ++j;
    }
    return result;
}

QString EdiusTitleWriter::write(const QDomDocument& titleTemplate) const
{
    // QDomDocument copies share their nodes, so without a deep clone the edits would change the
    // caller's template.
    QDomDocument document = titleTemplate.cloneNode(true).toDocument();
    const QDomElement root = document.documentElement();
    const QString width = QString::number(frameSize.width());
    if (!DomHelper::replaceChildElements(
            document, root,
            {{"CreateTime", now().toString(QStringLiteral("dd/MM/yyyy hh:mm:ss"))},
             {"FrameSizeX", width},
             {"FrameSizeY", QString::number(frameSize.height())},
             {"FrameAspectNumerator", width},
             {"FrameAspectDenominator", width}}))
        return {};

    const QString titleText = breakAsLaidOut(text, laidOutLines);
    // Nothing laid out of a text that shows characters (no renderer, a font it cannot use):
    // an empty title would pass for the line's.
    if (titleText.isEmpty() && !shownCharacters(text).isEmpty())
        return {};
    const QDomElement title =
        DomHelper::findElement(root, QStringLiteral("m_TitleObList/CCtsTextObject/CCtsTitleObject"));
    if (!DomHelper::replaceChildElements(document, title,
                                         {{"m_sText", titleText}, {"m_sFontName", fontFamily}}))
        return {};
    // From 96 to 72 units per inch, rounded: 40 becomes 30, and 41 gives 30.75 and so 31.
    const QString points = QString::number(std::lround(fontSize / 96.0 * 72));
    if (!DomHelper::replaceChildElements(document,
                                         title.firstChildElement(QStringLiteral("TitleFont")),
                                         {{"iSize", points},
                                          {"bBold", flag(bold)},
                                          {"bItalic", flag(italic)},
                                          {"bUnderline", flag(underline)},
                                          {"iCharSpace", QString::number(spacing)},
                                          {"iAlignment", QString::number(alignment)}}))
        return {};
    // One depth serves as both the horizontal and the vertical offset.
    const QString shadow = QString::number(shadowDepth);
    if (!DomHelper::replaceChildElements(document,
                                         title.firstChildElement(QStringLiteral("TitleFillColor")),
                                         {{"color0", colourNumber(primaryColor)}})
        || !DomHelper::replaceChildElements(
            document, title.firstChildElement(QStringLiteral("TitleEdge")),
            {{"color0", colourNumber(outlineColor)}, {"fWidth", QString::number(outlineWidth)}})
        || !DomHelper::replaceChildElements(
            document, title.firstChildElement(QStringLiteral("TitleShadow")),
            {{"color0", colourNumber(backColor)}, {"iOffsetX", shadow}, {"iOffsetY", shadow}}))
        return {};

    const double outline = outlineWidth;
    // The outline is taken off on both sides, the shadow only on the right and bottom, and emWidth
    // only from the width. A 400 x 80 box at (100, 50) with outline 2, shadow 3 and emWidth 20
    // becomes 373 x 73 at (102, 52).
    const QRectF inner(rect.left() + outline, rect.top() + outline,
                       rect.width() - 2 * outline - shadowDepth - emWidth,
                       rect.height() - 2 * outline - shadowDepth);
    for (QDomElement box = title.firstChildElement(QStringLiteral("TitleRectF")); !box.isNull();
         box = box.nextSiblingElement(QStringLiteral("TitleRectF"))) {
        // Compares the template's text, not a number: a box with exactly this X keeps its template
        // values.
        if (box.firstChildElement(QStringLiteral("X")).text() == QLatin1String("0.000000"))
            continue;
        if (!DomHelper::replaceChildElements(document, box,
                                             {{"X", number(inner.left())},
                                              {"Y", number(inner.top())},
                                              {"Width", number(inner.width())},
                                              {"Height", number(inner.height())}}))
            return {};
    }
    // Both anchor points must match the top left corner of the boxes set above.
    if (!DomHelper::replaceChildElements(
            document, title.firstChildElement(QStringLiteral("TitlePointF")),
            {{"X1", number(inner.left())}, {"Y1", number(inner.top())}})
        || !DomHelper::replaceChildElements(
            document, title.firstChildElement(QStringLiteral("TitleMultiPointF")),
            {{"X0", number(inner.left())}, {"Y0", number(inner.top())}}))
        return {};

    // Counted in UTF-16 units on the final text, with its line feeds.
    const QString count = QString::number(titleText.size());
    // One run over the whole text, as a count and a value: bold on five characters is "5;1;".
    auto counted = [&count](const QString& value) {
        return count + QLatin1Char(';') + value + QLatin1Char(';');
    };
    if (!DomHelper::replaceChildElements(document,
                                         title.firstChildElement(QStringLiteral("TitleCharInfo")),
                                         {{"m_nCharCount", count},
                                          {"sFontName", counted(fontFamily)},
                                          {"bBold", counted(flag(bold))},
                                          {"bItalic", counted(flag(italic))},
                                          {"bUnderline", counted(flag(underline))},
                                          {"iCharSpace", counted(QString::number(spacing))},
                                          {"iSize", counted(points)}}))
        return {};
    // With -1 Qt adds no whitespace between the elements.
    return document.toString(-1);
}
