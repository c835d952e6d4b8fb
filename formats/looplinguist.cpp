/*
 * Divides the rows of a cue by count alone, without looking at their language, so it reports no
 * mismatches and answers each language query with the configured original language.
 */
#include "formats/looplinguist.h"

LoopLinguist::LoopLinguist(const TranslationProperty& property)
    : SubtitleLinguistBase(property)
{
}

bool LoopLinguist::split(const QStringList& lines, Texts* texts) const
{
    texts->first.clear();
    texts->second.clear();
    if (lines.isEmpty())
        return true;
    if (lines.size() == 1) {
        texts->second = lines.first();
        return true;
    }
    // Integer halving gives an odd line to the tail: five lines split into two and three.
    const int headSize = translationProperty.splitByPosition ? 1 : lines.size() / 2;
    const QString head = lines.mid(0, headSize).join(QLatin1Char('\n'));
    const QString tail = lines.mid(headSize).join(QLatin1Char('\n'));
    if (translationProperty.translationLineFirst) {
        texts->first = head;
        texts->second = tail;
        return true;
    }
    // The result tells the caller which text came first; false means the original.
    texts->second = head;
    texts->first = tail;
    return false;
}

QList<int> LoopLinguist::findMismatches(const QList<SubCtx::SubtitleDialog>&) const
{
    return {};
}

int LoopLinguist::detectLanguage(const QString&) const
{
    return translationProperty.originalLanguage;
}
