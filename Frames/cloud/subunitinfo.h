#pragma once
// One part of a cloud task as its sub-unit list shows it: which rows of the table it holds.

#include <QString>

struct SubUnitInfo {
    qint64 partId = -1;
    QString name;
    QString secondName;
    QString startText;
    QString endText;
    QString timeText;
    int firstRow = 1;
    int rowCount = 0;
};
