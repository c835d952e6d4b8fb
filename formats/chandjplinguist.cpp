/*
 * Tells Chinese from Japanese for a whole text at a time: what shows no Japanese counts as
 * Chinese.
 */
#include "formats/chandjplinguist.h"

#include "core/languagehelper.h"

namespace {

constexpr int kJapanese = 8;
constexpr int kChinese = 16;

} // namespace

ChAndJpLinguist::ChAndJpLinguist(const TranslationProperty& property)
    : SubtitleLinguistBase(property)
{
}

QList<int> ChAndJpLinguist::findMismatches(const QList<SubCtx::SubtitleDialog>&) const
{
    return {};
}

int ChAndJpLinguist::detectLanguage(const QString& text) const
{
    return LanguageHelper::containsKana(text) ? kJapanese : kChinese;
}

SubtitleLinguistBase::Texts ChAndJpLinguist::classify(const QString& text) const
{
    const bool originalIsJapanese = translationProperty.originalLanguage == kJapanese;
    const LanguagePattern& japanese = originalIsJapanese ? originalPattern : translationPattern;
    const bool isJapanese = japanese.isFoundIn(text);
    // Text in the original language fills the second slot, other text the first; with Chinese as
    // the original, a text without the Japanese pattern goes second.
    if (isJapanese == originalIsJapanese)
        return {QString(), text};
    return {text, QString()};
}
