#pragma once
// One part (sub-unit) of a project: its place among all parts and a document of its own whose
// primary part holds the part's lines.

#include "document/subctx.h"

#include <QString>

struct ProjectPart {
    qint64 id = -1;
    QString name;
    QString currentProcess;
    int startTime = -1; // ms
    int endTime = -1;   // ms
    int firstRow = 0;   // 1-based row of the first line when all parts share one table
    int rowCount = 0;
    QString timeText;
    qint64 lastModifyTime = 0; // ms since the epoch, as the server reports it
    SubCtx::SubtitleData data;
    int loadFirstRow = -1; // firstRow as the parts were built
};
