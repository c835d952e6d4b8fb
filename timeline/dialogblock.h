#pragma once
// One subtitle line as a timeline panel shows it.

#include <QString>
#include <QMetaType>

// The line's key on every panel: compared and looked up, never dereferenced.
using BlockKeyType = const void*;

struct DialogBlock {
    BlockKeyType key = nullptr;
    int start = 0; // ms
    int end = 0;   // ms
    int top = 0;   // px, set by the panel's row layout
    int bottom = 0;
    double widthDivisor = 1.0;
    QString translation;
    QString original;
    bool visible = false;
    bool disabled = false;

    // Blocks with their times the wrong way round stay on the panel but are never drawn or hit.
    bool hasValidTimes() const { return start <= end; }
};

Q_DECLARE_METATYPE(DialogBlock*)
