#pragma once
// Shows the lines of one character; every line while no character is chosen.

#include "table/commonitemfilterbase.h"

#include <QString>

class DubbingFilterCharacter : public CommonItemFilterBase
{
public:
    QString characterName;

    bool isFilteredOut(const QStandardItem* item) const override;
};
