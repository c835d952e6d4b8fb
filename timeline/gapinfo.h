#pragma once
// One line edge close to a shot change; the all-zero value stands for none.

#include "timeline/dialogblock.h"

#include <QMetaType>
#include <QPersistentModelIndex>

struct GapInfo {
    int row = 0;
    int edge = 0; // 0 the line's start, 1 its end
    double dialogTime = 0;
    double shotTime = 0; // s
    int shotFrame = 0;
    BlockKeyType item = nullptr;
    QPersistentModelIndex index; // invalid once the line is deleted
};

Q_DECLARE_METATYPE(GapInfo)
