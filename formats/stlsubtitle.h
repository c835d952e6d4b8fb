#pragma once
// One subtitle as the EBU STL writer lays it out: frames, placement and rows of styled runs.

#include "formats/stltextrun.h"

#include <QList>

#include <cstdint>

struct StlSubtitle {
    std::uint8_t groupNumber = 0;
    std::uint8_t cumulativeStatus = 0;
    long long startFrame = 0;
    long long endFrame = 0;
    std::uint8_t commentFlag = 0;
    int justification = 2; // 1 left, 2 centred, 3 right
    int verticalClass = 0; // 0 bottom, 1 middle, 2 top
    QList<QList<StlTextRun>> rows;
};
