#pragma once
// The splitter for Chinese with Japanese: kana tell the Japanese text from the Chinese.

#include "formats/subtitlelinguistbase.h"

class ChAndJpLinguist : public SubtitleLinguistBase
{
public:
    explicit ChAndJpLinguist(const TranslationProperty& property);

    QList<int> findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const override;
    int detectLanguage(const QString& text) const override;
    Texts classify(const QString& text) const override;
};
