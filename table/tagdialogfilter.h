#pragma once
// Passes the lines that carry a tag of one name, in any group or none.

#include "table/subtitledialogfilterbase.h"

#include <QString>

class TagDialogFilter : public SubtitleDialogFilterBase
{
public:
    TagDialogFilter(const SubtitleModelBase* model, const QString& tagName);

    bool accept(const SubCtx::SubtitleDialog& dialog) const override;

private:
    QString m_tagName;
};
