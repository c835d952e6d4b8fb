#pragma once
// The splitter for pairs without Chinese: lines go by the language the detector finds in them.

#include "formats/subtitlelinguistbase.h"

class CommonLinguist : public SubtitleLinguistBase
{
public:
    explicit CommonLinguist(const TranslationProperty& property);

    bool split(const QStringList& lines, Texts* texts) const override;
    QList<int> findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const override;
    int detectLanguage(const QString& text) const override;
};
