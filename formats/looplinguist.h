#pragma once
// The splitter that goes by position: the first line (or the first half) against the rest.

#include "formats/subtitlelinguistbase.h"

class LoopLinguist : public SubtitleLinguistBase
{
public:
    explicit LoopLinguist(const TranslationProperty& property);

    bool split(const QStringList& lines, Texts* texts) const override;
    QList<int> findMismatches(const QList<SubCtx::SubtitleDialog>& dialogs) const override;
    int detectLanguage(const QString& text) const override;

protected:
    bool splitsSlowly() const override { return false; }
};
