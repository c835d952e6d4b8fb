#pragma once
// The splitter of a document without translation: every line is original text.

#include "formats/subtitlelinguistbase.h"

class NoTranslationLinguist : public SubtitleLinguistBase
{
public:
    explicit NoTranslationLinguist(const TranslationProperty& property);

    bool split(const QStringList& lines, Texts* texts) const override;
    QList<int> findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const override;
    int detectLanguage(const QString& text) const override;

protected:
    bool splitsSlowly() const override { return false; }
};
