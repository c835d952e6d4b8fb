/*
 * Fills a copy of a parsed title template with one subtitle's geometry, font, colours and text.
 * write() clones the template, finds the layout element and replaces child values section by
 * section: frame size, type, fragments, shaders, text chain. A missing required section ends it
 * with an empty string, while fragments and shaders it does not recognise keep what the template
 * holds. loadTemplate() supplies the document, and setShaderColor() recolours one shader.
 */
#include "formats/premieretitlewriter.h"

#include "core/common_files.h"
#include "formats/domhelper.h"

#include <QDebug>

namespace {

const QString kLayout = QStringLiteral("InscriberLayouts/Layout");

QString number(double value)
{
    return QString::number(value, 'g', 6);
}

QString flag(bool on)
{
    return on ? QStringLiteral("1") : QStringLiteral("0");
}

QString childText(const QDomElement& element, const QString& tagName)
{
    return element.firstChildElement(tagName).text();
}

} // namespace

QDomDocument PremiereTitleWriter::loadTemplate()
{
    QDomDocument document;
    if (!DomHelper::setContentKeepingDeclaration(
            document,
            Common::readTextFile(QStringLiteral(":/premiere/template.prtl"), QStringLiteral("UTF-16"))))
        qWarning() << "PremiereTitleWriter: the title template does not parse";
    // A failed parse is only logged and the document is returned all the same, so the caller gets
    // no error here.
    return document;
}

void PremiereTitleWriter::setShaderColor(QDomDocument& document, const QDomElement& shader,
                                         const QColor& color)
{
    for (const QDomElement& colorSpec : DomHelper(&document).setElement(shader).elementsByTagName(
             QStringLiteral("ColorSpec"))) {
        // Colour entries with another index keep the template's values.
        if (colorSpec.attribute(QStringLiteral("index")) != QLatin1String("0"))
            continue;
        DomHelper::replaceChildElement(document, colorSpec, QStringLiteral("red"),
                                       QString::number(color.red()));
        DomHelper::replaceChildElement(document, colorSpec, QStringLiteral("green"),
                                       QString::number(color.green()));
        DomHelper::replaceChildElement(document, colorSpec, QStringLiteral("blue"),
                                       QString::number(color.blue()));
        // The element holds transparency, not opacity: alpha 255 gives 0 and alpha 55 gives 200.
        DomHelper::replaceChildElement(document, colorSpec, QStringLiteral("xpar"),
                                       QString::number(255 - color.alpha()));
    }
}

QString PremiereTitleWriter::write(const QDomDocument& titleTemplate) const
{
    // QDom objects are handles to a shared tree, so a plain copy would carry this title's values
    // into the template and on to the next title. The elements found below are handles into the
    // deep clone, and editing them edits `document`.
    QDomDocument document = titleTemplate.cloneNode(true).toDocument();
    const QDomElement root = document.documentElement();
    const QDomElement layout = DomHelper::findElement(root, kLayout);

    if (!DomHelper::replaceChildElements(
            document, DomHelper::findElement(layout, QStringLiteral("LayoutDimension")),
            {{"pXPIXELS", QString::number(frameSize.width())},
             {"pYLINES", QString::number(frameSize.height())}}))
        return {};
    const QDomElement typeSpec = DomHelper::findElement(
        layout, QStringLiteral("TextDescriptions/TextDescription/TypeSpec"));
    // Height and width are percentages of the pixel size with the fraction cut off: 95 percent of
    // 50 pixels is 47.5 and gives 47. The product is taken in 64 bits so that it cannot overflow
    // an int before the division.
    if (!DomHelper::replaceChildElements(
            document, typeSpec,
            {{"fifullName", fontName},
             {"fifontFamilyName", fontFamily},
             {"txHeight", QString::number(qint64(scaleY) * fontSize / 100)},
             {"txWidth", QString::number(qint64(scaleX) * fontSize / 100)},
             {"txKern", QString::number(spacing)},
             {"fiBold", flag(bold)},
             {"fiItalic", flag(italic)},
             {"txUnderline", underline ? QStringLiteral("true") : QStringLiteral("false")}}))
        return {};

    const QDomElement fragments =
        DomHelper::findElement(layout, QStringLiteral("Styles/Style/FragmentList"));
    if (fragments.isNull())
        return {};
    for (QDomElement fragment = fragments.firstChildElement(QStringLiteral("Fragment"));
         !fragment.isNull(); fragment = fragment.nextSiblingElement(QStringLiteral("Fragment"))) {
        // A fragment without both elements cannot be classified and stays as it is; that is no
        // error, unlike a missing list.
        if (fragment.firstChildElement(QStringLiteral("eFragmentType")).isNull()
            || fragment.firstChildElement(QStringLiteral("isExtendedShadowFragment")).isNull())
            continue;
        const QString type = childText(fragment, QStringLiteral("eFragmentType"));
        // Type 2 takes the outline width. Type 0 takes the shadow depth only when it is marked as
        // an extended shadow; its other fragments stay untouched.
        if (type == QLatin1String("2"))
            DomHelper::replaceChildElement(document, fragment, QStringLiteral("size"),
                                           QString::number(outlineWidth));
        else if (type == QLatin1String("0")
                 && childText(fragment, QStringLiteral("isExtendedShadowFragment"))
                        == QLatin1String("true"))
            DomHelper::replaceChildElement(document, fragment, QStringLiteral("offset"),
                                           QString::number(shadowDepth));
    }

    const QDomElement shaders = DomHelper::findElement(layout, QStringLiteral("Shaders"));
    if (shaders.isNull())
        return {};
    for (QDomElement shader = shaders.firstChildElement(QStringLiteral("Shader")); !shader.isNull();
         shader = shader.nextSiblingElement(QStringLiteral("Shader"))) {
        if (shader.firstChildElement(QStringLiteral("cReference")).isNull())
            continue;
        const QString reference = childText(shader, QStringLiteral("cReference"));
        // The reference number picks the colour: 4096 outline, 4097 back, 4101 primary. A shader
        // with another number keeps its template colours.
        if (reference == QLatin1String("4096"))
            setShaderColor(document, shader, outlineColor);
        else if (reference == QLatin1String("4097"))
            setShaderColor(document, shader, backColor);
        else if (reference == QLatin1String("4101"))
            setShaderColor(document, shader, primaryColor);
    }

    const QDomElement chain =
        DomHelper::findElement(layout, QStringLiteral("Layers/Layer/TextPage/TextChain"));
    if (!DomHelper::replaceChildElements(
            document, DomHelper::findElement(chain, QStringLiteral("ChainProperty/Position")),
            {{"x", number(rect.left())}, {"y", number(rect.top())}})
        || !DomHelper::replaceChildElements(
            document, DomHelper::findElement(chain, QStringLiteral("ChainProperty/Size")),
            {{"x", number(rect.width())}, {"y", number(rect.height())}}))
        return {};
    QDomElement line = chain.firstChildElement(QStringLiteral("TextLine"));
    QString oneLine = text;
    // The whole text goes into one TextLine, so line feeds become spaces. One character replaces
    // one, so the length stays that of `text`, which the run count below relies on.
    oneLine.replace(QLatin1Char('\n'), QLatin1Char(' '));
    // The base is the middle of the rectangle, not its lower edge: top 800 and height 60 give 830.
    // XPos repeats the left edge used for Position.
    if (!DomHelper::replaceChildElements(document, line,
                                         {{"TRString", oneLine}, {"Alignment", alignment}})
        || !DomHelper::replaceChildElements(
            document, line.firstChildElement(QStringLiteral("BaseProperties")),
            {{"txBase", number(rect.center().y())}, {"XPos", number(rect.left())}}))
        return {};
    QDomElement attributes = DomHelper::findElement(
        line, QStringLiteral("RunLengthEncodedCharacterAttributes/CharacterAttributes"));
    if (attributes.isNull())
        return {};
    // One more than the number of UTF-16 units: a text of 6 units gives 7.
    attributes.setAttribute(QStringLiteral("RunCount"), text.size() + 1);
    return document.toString(-1);
}
