/*
 * Turns the two style names in a template's custom info into styling for each line of a document.
 * The names are resolved once into a small record, then a walk over the primary and further parts
 * sets each line's style field and the reset tag of its lower text, and last the template's header
 * replaces the document's own. The remaining functions work the other way: they take a leading
 * reset tag off a text and store its name as the line's style, provided the given style list knows
 * it.
 */
#include "document/subctx_bilingualstyles.h"

#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"

#include <functional>
#include <optional>

namespace SubCtx {

namespace {

const QString kStyleKey = QStringLiteral("Style");

// What a template and the language pair make of the two kinds of line. A style the template
// does not name leaves the line's own style (no value) and gives no reset tag: an empty name
// would style the line with nothing and put "{\r}" into the user's text.
struct BilingualStyles {
    QString translationStyle;
    QString originalStyle;
    std::optional<QString> translationFirstStyle; // lines with text order 1
    std::optional<QString> originalFirstStyle;    // every other line
    // An empty prefix means no tag: prefixOnce then leaves the text as it is.
    QString originalPrefix;
    QString translationPrefix;
};

QString resetTag(const QString& style)
{
    if (style.isEmpty())
        return {};
    return QStringLiteral("{\\r") + style + QLatin1Char('}');
}

std::optional<QString> namedStyle(const QString& style)
{
    if (style.isEmpty())
        return std::nullopt;
    return style;
}

BilingualStyles bilingualStyles(const SubtitleData& templateDocument,
                                const TranslationProperty& property)
{
    BilingualStyles styles;
    styles.translationStyle =
        templateDocument.customInfo.value(QStringLiteral("TranslationTextStyle")).toString();
    styles.originalStyle =
        templateDocument.customInfo.value(QStringLiteral("OriginalTextStyle")).toString();
    // A translation language of -1 takes its own path: lines with text order 1 get the original's
    // style, and both prefixes stay empty, so applyBilingualStyles adds no tags and returns an
    // empty string.
    if (property.translationLanguage == -1) {
        styles.translationFirstStyle = namedStyle(styles.originalStyle);
        const bool namesAny = !styles.translationStyle.isEmpty() || !styles.originalStyle.isEmpty();
        if (namesAny)
            styles.originalFirstStyle = QString();
        return styles;
    }
    styles.translationFirstStyle = namedStyle(styles.translationStyle);
    styles.originalFirstStyle = namedStyle(styles.originalStyle);
    styles.originalPrefix = resetTag(styles.originalStyle);
    styles.translationPrefix = resetTag(styles.translationStyle);
    return styles;
}

// No value keeps the line's present style, whereas an empty string counts as a value and is
// written.
void setLineStyle(SubtitleDialog& dialog, const std::optional<QString>& style)
{
    if (style)
        dialog.assFields.insert(kStyleKey, *style);
}

void forEachDialog(SubtitleData& document, const std::function<void(SubtitleDialog&)>& apply)
{
    for (SubtitleDialog& dialog : document.primaryPart.dialogs)
        apply(dialog);
    for (SubtitlePart& part : document.parts) {
        for (SubtitleDialog& dialog : part.dialogs)
            apply(dialog);
    }
}

void prefixOnce(QString& text, const QString& prefix)
{
    // Testing for the same prefix lets one template be applied twice: Hi becomes {\rLow}Hi and
    // then stays so. A tag naming another style does not match, and the new tag goes in front of
    // it; reapplyBilingualStyles is for such lines.
    if (!prefix.isEmpty() && !text.isEmpty() && !text.startsWith(prefix))
        text.prepend(prefix);
}

void setResetStyle(QString& text, const QString& style)
{
    // An empty text must stay empty, since a lone tag would make it pass for a present text in
    // isEmpty tests such as those of joinTexts.
    if (!text.isEmpty())
        replaceResetStyle(text, style);
}

// Replaces these three members whole, with no merging. The document's ruby and vertical styles
// stay.
void takeTemplateHeader(SubtitleData& document, const SubtitleData& templateDocument)
{
    document.scriptInfo = templateDocument.scriptInfo;
    document.customInfo = templateDocument.customInfo;
    document.styles = templateDocument.styles;
}

void moveResetStyle(SubtitleDialog& dialog, QString& text, const QList<SubtitleStyle>& styles)
{
    QString name;
    bool exists = false;
    takeResetStyle(text, styles, name, exists);
    if (exists)
        dialog.assFields.insert(kStyleKey, name);
}

} // namespace

QString applyBilingualStyles(SubtitleData& document, const SubtitleData& templateDocument,
                             const TranslationProperty& property)
{
    const BilingualStyles styles = bilingualStyles(templateDocument, property);
    document.format = 1;
    forEachDialog(document, [&styles](SubtitleDialog& dialog) {
        // Text order 1 puts the translation on top, so it follows the style field and the original
        // below gets the tag. For other orders the roles swap.
        if (dialog.torder == 1) {
            setLineStyle(dialog, styles.translationFirstStyle);
            prefixOnce(dialog.ext.original, styles.originalPrefix);
        } else {
            setLineStyle(dialog, styles.originalFirstStyle);
            prefixOnce(dialog.ext.translation, styles.translationPrefix);
        }
    });
    takeTemplateHeader(document, templateDocument);
    return styles.originalPrefix;
}

QString reapplyBilingualStyles(SubtitleData& document, const SubtitleData& templateDocument,
                               const TranslationProperty& property)
{
    const BilingualStyles styles = bilingualStyles(templateDocument, property);
    document.format = 1;
    forEachDialog(document, [&styles](SubtitleDialog& dialog) {
        if (dialog.torder == 1) {
            setLineStyle(dialog, styles.translationFirstStyle);
            // The upper text follows the line's own style, so it is given an empty name, which
            // stands for no reset tag.
            setResetStyle(dialog.ext.translation, QString());
            setResetStyle(dialog.ext.original, styles.originalStyle);
        } else {
            setLineStyle(dialog, styles.originalFirstStyle);
            setResetStyle(dialog.ext.translation, styles.translationStyle);
            setResetStyle(dialog.ext.original, QString());
        }
    });
    takeTemplateHeader(document, templateDocument);
    return styles.originalPrefix;
}

void takeResetStyle(QString& text, const QList<SubtitleStyle>& styles, QString& name,
                    bool& exists)
{
    const QString prefix = QStringLiteral("{\\r");
    // Works on a copy, so that a tag with an unknown style leaves the caller's text whole. The
    // name is handed back even then, so callers must test exists first.
    QString rest = text;
    name = takeTagValueUntil(rest, prefix, QStringLiteral("\\"), QStringLiteral("}"));
    // A name found here ended at a backslash, as in {\rTop\b1}Hi. Taking it also consumed the
    // opening of the block, which is put back to leave {\b1}Hi.
    if (!name.isEmpty()) {
        exists = styleExists(name, styles);
        // The block goes on with further tags.
        rest.prepend(QStringLiteral("{\\"));
    } else {
        name = takeTagValue(rest, prefix, QStringLiteral("}"));
        exists = styleExists(name, styles);
    }
    if (exists)
        text = rest;
}

void applyResetStyles(QList<SubtitleDialog>& dialogs, const QList<SubtitleStyle>& styles,
                      bool bothTexts)
{
    for (SubtitleDialog& dialog : dialogs) {
        QString& translation = dialog.ext.translation;
        QString& original = dialog.ext.original;
        if (bothTexts) {
            // The translation goes first, so when both texts carry known tags the original's name
            // is written last and stays as the line's style.
            moveResetStyle(dialog, translation, styles);
            // True when exactly one text is present; that text is used whatever the text order
            // says.
            moveResetStyle(dialog, original, styles);
        } else if (translation.isEmpty() != original.isEmpty()) {
            moveResetStyle(dialog, translation.isEmpty() ? original : translation, styles);
        } else if (!translation.isEmpty()) {
            // With two texts the tag of the lower one stays in place, because it is what sets that
            // text apart from the line's style.
            if (dialog.torder == 2)
                moveResetStyle(dialog, original, styles);
            else if (dialog.torder == 1)
                moveResetStyle(dialog, translation, styles);
        }
    }
}

} // namespace SubCtx
