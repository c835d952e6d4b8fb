#include "Frames/linedialogs/modallineeditdialogs.h"

#include "Frames/checker/rowspacingadjustdialog.h"
#include "Frames/linedialogs/insertmultilinesdialog.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"
#include "widgets/common_dialogs.h"

bool ModalLineEditDialogs::insertMultiLines(QWidget* parent, InsertMultiLines& result)
{
    InsertMultiLinesDialog dialog(parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result.lineCount = dialog.lineCount();
    result.setDuration = dialog.isDurationSet();
    result.durationText = dialog.durationText();
    result.fillOrder = dialog.isOrderFill();
    result.insertBehind = dialog.isInsertBehind();
    return true;
}

bool ModalLineEditDialogs::offsetTime(QWidget* parent, int currentStartMs, OffsetTime& result)
{
    OffsetTimeDialog dialog(currentStartMs, parent);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    result.mode = dialog.isOffsetMode();
    result.newStart = dialog.newStartTime();
    result.offset = dialog.offsetTime();
    result.target = dialog.offsetTarget();
    return true;
}

bool ModalLineEditDialogs::splitSubtitle(QWidget* parent, const SubCtx::SubExtData& text,
                                         QList<SubCtx::SubExtData>& pieces)
{
    SplitSubtitleDialog dialog(parent);
    dialog.setDialog(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pieces = dialog.resultDialogs();
    return true;
}

bool ModalLineEditDialogs::adjustRowSpacing(QWidget* parent, SubtitleModelBase* model,
                                            ChangedLines& changed)
{
    RowSpacingAdjustDialog dialog(model, parent);
    if (Common::execDialog(&dialog) != QDialog::Accepted)
        return false;
    changed = dialog.modifiedDialogs();
    return true;
}
