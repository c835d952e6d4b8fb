#pragma once
// Consecutive lines that share one voice code, aligned to speech together.

#include <QList>
#include <QPair>
#include <QString>

class QStandardItem;

struct ForceAlignGroup {
    QString voiceCode;
    // (the line's item in its table, the text to align), in line order
    QList<QPair<QStandardItem*, QString>> lines;
};
