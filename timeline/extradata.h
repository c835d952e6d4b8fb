#pragma once
// The dubbing workspace's proposal for one block of the dubbing timeline: what it suggests
// doing about the line's overlap, the lines concerned and the time ranges it weighed.

#include "document/subctx.h"

#include <QList>
#include <QMetaType>

struct ExtraData {
    enum State : int {
        NoData = -1,
        Settled = 0,
        MoveProposal = 1,
        SpeedUpProposal = 2,
        StretchPictureProposal = 3,
        Unresolvable = 4,
    };

    qint32 state = NoData;
    QList<int> rows;
    QList<SubCtx::SubtitleDialog> dialogs;
    // For the speed and stretch proposals: the dubbed audio, then the time available to it.
    qint32 firstStart = 0;
    qint32 firstEnd = 0;
    qint32 secondStart = 0;
    qint32 secondEnd = 0;
    double lowRatio = 0;
    double highRatio = 0;
};

Q_DECLARE_METATYPE(ExtraData)
