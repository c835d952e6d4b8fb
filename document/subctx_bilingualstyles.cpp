#include "document/subctx_bilingualstyles.h"

#include "document/subctx_overridetags.h"
#include "document/subctx_styles.h"

#include <functional>

namespace SubCtx {

namespace {

const QString kStyleKey = QStringLiteral("Style");

// What a template and the language pair make of the two kinds of line.
struct BilingualStyles {
    QString translationStyle;
    QString originalStyle;
    QString translationFirstStyle; // lines with text order 1
    QString originalFirstStyle;    // every other line
    QString originalPrefix;
    QString translationPrefix;
};

QString resetTag(const QString& style)
{
    return QStringLiteral("{\\r") + style + QLatin1Char('}');
}

BilingualStyles bilingualStyles(const SubtitleData& templateDocument,
                                const TranslationProperty& property)
{
    BilingualStyles styles;
    styles.translationStyle =
        templateDocument.customInfo.value(QStringLiteral("TranslationTextStyle")).toString();
    styles.originalStyle =
        templateDocument.customInfo.value(QStringLiteral("OriginalTextStyle")).toString();
    if (property.translationLanguage == -1) {
        styles.translationFirstStyle = styles.originalStyle;
        return styles;
    }
    styles.translationFirstStyle = styles.translationStyle;
    styles.originalFirstStyle = styles.originalStyle;
    styles.originalPrefix = resetTag(styles.originalStyle);
    styles.translationPrefix = resetTag(styles.translationStyle);
    return styles;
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
    if (!prefix.isEmpty() && !text.isEmpty() && !text.startsWith(prefix))
        text.prepend(prefix);
}

void setResetStyle(QString& text, const QString& style)
{
    if (!text.isEmpty())
        replaceResetStyle(text, style);
}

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
        if (dialog.torder == 1) {
            dialog.assFields.insert(kStyleKey, styles.translationFirstStyle);
            prefixOnce(dialog.ext.original, styles.originalPrefix);
        } else {
            dialog.assFields.insert(kStyleKey, styles.originalFirstStyle);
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
            dialog.assFields.insert(kStyleKey, styles.translationFirstStyle);
            setResetStyle(dialog.ext.translation, QString());
            setResetStyle(dialog.ext.original, styles.originalStyle);
        } else {
            dialog.assFields.insert(kStyleKey, styles.originalFirstStyle);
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
    QString rest = text;
    name = takeTagValueUntil(rest, prefix, QStringLiteral("\\"), QStringLiteral("}"));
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
            moveResetStyle(dialog, translation, styles);
            moveResetStyle(dialog, original, styles);
        } else if (translation.isEmpty() != original.isEmpty()) {
            moveResetStyle(dialog, translation.isEmpty() ? original : translation, styles);
        } else if (!translation.isEmpty()) {
            if (dialog.torder == 2)
                moveResetStyle(dialog, original, styles);
            else if (dialog.torder == 1)
                moveResetStyle(dialog, translation, styles);
        }
    }
}

} // namespace SubCtx
