#pragma once
// The splitter for Chinese with a language other than Japanese: Chinese characters decide.

#include "formats/subtitlelinguistbase.h"

#include <QJsonDocument>

class ChAndNoJpLinguist : public SubtitleLinguistBase
{
public:
    explicit ChAndNoJpLinguist(const TranslationProperty& property);

    QList<int> findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const override;
    int detectLanguage(const QString& text) const override;

private:
    // Whether the text contains the pattern of the language; an empty pattern is in every text.
    bool matchesLanguage(const QString& text, int languageId) const;

    QJsonDocument languagePatterns;
};
