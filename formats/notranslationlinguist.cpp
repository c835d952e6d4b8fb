/*
 * Joins the rows of a cue into the original text and leaves the translation empty, so there are no
 * mismatches and no language is named.
 */
#include "formats/notranslationlinguist.h"

NoTranslationLinguist::NoTranslationLinguist(const TranslationProperty& property)
    : SubtitleLinguistBase(property)
{
}

bool NoTranslationLinguist::split(const QStringList& lines, Texts* texts) const
{
    texts->first.clear();
    texts->second = lines.join(QLatin1Char('\n'));
    return true;
}

QList<int> NoTranslationLinguist::findMismatches(const QList<SubCtx::SubtitleDialog>&) const
{
    return {};
}

int NoTranslationLinguist::detectLanguage(const QString&) const
{
    return -1;
}
