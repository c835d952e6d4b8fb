#pragma once
// The language pair of a document and how its two-language lines are laid out.

struct TranslationProperty {
    int originalLanguage = 0;     // English
    int translationLanguage = 16; // Chinese
    bool translationLineFirst = true;
    bool splitByPosition = false;
};

inline bool operator==(const TranslationProperty& a, const TranslationProperty& b)
{
    return a.originalLanguage == b.originalLanguage
        && a.translationLanguage == b.translationLanguage
        && a.translationLineFirst == b.translationLineFirst
        && a.splitByPosition == b.splitByPosition;
}

inline bool operator!=(const TranslationProperty& a, const TranslationProperty& b)
{
    return !(a == b);
}
