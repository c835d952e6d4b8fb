/*
 * Finds lines whose texts stand in the other language's place and names the language of a single
 * text. findMismatches() works on a copy of each line without ASS or inline tags, tests for
 * Chinese characters directly and for the other language through matchesLanguage(), and returns
 * indices into the list it was given.
 */
#include "formats/chandnojplinguist.h"

#include "core/languagehelper.h"
#include "formats/srtinlinetags.h"

#include <QRegularExpression>

namespace {

// A Chinese line names people, places and acronyms in Latin letters ("NASA", "Tom Hanks"):
// capitalised Latin words there are not text of the other language. Elsewhere they stay.
QString withoutLatinNamesInChinese(const QString& text)
{
    if (!LanguageHelper::containsChinese(text))
        return text;
    // The guards on both sides take whole words only: in Chinese text "Tom Hanks" is removed, but
    // "iPhone" stays, since its capital follows a letter.
    static const QRegularExpression name(QStringLiteral("(?<![A-Za-z])[A-Z][A-Za-z]*(?![A-Za-z])"));
    return QString(text).remove(name);
}

} // namespace

ChAndNoJpLinguist::ChAndNoJpLinguist(const TranslationProperty& property)
    : SubtitleLinguistBase(property)
    , languagePatterns(loadLanguagePatterns())
{
}

QList<int> ChAndNoJpLinguist::findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const
{
    const int original = translationProperty.originalLanguage;
    const int translation = translationProperty.translationLanguage;
    QList<int> mismatches;
    for (int i = 0; i < dialogs.size(); ++i) {
        SubCtx::SubtitleDialog dialog = dialogs.at(i);
        dialog.removeAssTags();
        const QString originalText = SrtInlineTags::plainText(dialog.ext.original);
        const QString translationText = SrtInlineTags::plainText(dialog.ext.translation);
        // One wrong side is enough: with Chinese as the original, either the other language in the
        // original or Chinese characters in the translation flag the line.
        const bool mismatch = isChinese(original)
            ? matchesLanguage(withoutLatinNamesInChinese(originalText), translation)
                || LanguageHelper::containsChinese(translationText)
            : LanguageHelper::containsChinese(originalText)
                || matchesLanguage(withoutLatinNamesInChinese(translationText), original);
        if (mismatch)
            mismatches.append(i);
    }
    return mismatches;
}

int ChAndNoJpLinguist::detectLanguage(const QString& text) const
{
    const int original = translationProperty.originalLanguage;
    const int translation = translationProperty.translationLanguage;
    // When the original is not Chinese, the translation language is taken to be, so one test
    // settles both cases.
    const int chinese = isChinese(original) ? original : translation;
    if (LanguageHelper::containsChinese(text))
        return chinese;
    return chinese == original ? translation : original;
}

bool ChAndNoJpLinguist::matchesLanguage(const QString& text, int languageId) const
{
    // An unknown language matches nothing; without this return an empty pattern, which is found in
    // every text, could answer yes.
    if (!LanguageHelper::instance()->findById(languageId, nullptr))
        return false;
    // The mismatch test asks for the pair's own languages, whose patterns are at hand.
    if (languageId == translationProperty.originalLanguage)
        return originalPattern.isFoundIn(text);
    if (languageId == translationProperty.translationLanguage)
        return translationPattern.isFoundIn(text);
    return LanguagePattern(patternText(languagePatterns.object(), languageId)).isFoundIn(text);
}
