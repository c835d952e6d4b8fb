#pragma once
// How the table editor asks for the line-editing dialogs it opens. The dialogs themselves live
// on a higher floor: start-up installs the real ones, tests and pages may install others, and
// with none installed every question answers as cancelled.

#include "document/subctx.h"

#include <QList>
#include <QPair>
#include <QString>

class QWidget;
class SubtitleModelBase;

class LineEditDialogs
{
public:
    struct InsertMultiLines {
        int lineCount = 3;
        bool setDuration = true;
        QString durationText;
        bool fillOrder = false;
        bool insertBehind = true;
    };

    struct OffsetTime {
        int mode = 0; // 0 new start time, 1 offset
        int newStart = 0;
        int offset = 0;
        int target = 0; // 0 current line, 1 following lines, 2 all lines, 3 lines between tags
    };

    using ChangedLines = QList<QPair<int, SubCtx::SubtitleDialog>>;

    virtual ~LineEditDialogs() = default;

    // Each answers whether the dialog was accepted, and then fills the result.
    virtual bool insertMultiLines(QWidget* parent, InsertMultiLines& result);
    virtual bool offsetTime(QWidget* parent, int currentStartMs, OffsetTime& result);
    virtual bool splitSubtitle(QWidget* parent, const SubCtx::SubExtData& text,
                               QList<SubCtx::SubExtData>& pieces);
    virtual bool adjustRowSpacing(QWidget* parent, SubtitleModelBase* model,
                                  ChangedLines& changed);

    // The dialogs the editors use; null brings back the cancelled answers. Not owned.
    static void install(LineEditDialogs* dialogs);
    static LineEditDialogs& current();
};
