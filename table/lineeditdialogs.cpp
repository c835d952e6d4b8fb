#include "table/lineeditdialogs.h"

#include "Frames/linedialogs/insertmultilinesdialog.h"
#include "Frames/linedialogs/offsettimedialog.h"
#include "Frames/linedialogs/splitsubtitledialog.h"

namespace {

LineEditDialogs*& installed()
{
    static LineEditDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

bool LineEditDialogs::insertMultiLines(QWidget* parent, InsertMultiLines& result)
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

bool LineEditDialogs::offsetTime(QWidget* parent, int currentStartMs, OffsetTime& result)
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

bool LineEditDialogs::splitSubtitle(QWidget* parent, const SubCtx::SubExtData& text,
                                    QList<SubCtx::SubExtData>& pieces)
{
    SplitSubtitleDialog dialog(parent);
    dialog.setDialog(text);
    if (dialog.exec() != QDialog::Accepted)
        return false;
    pieces = dialog.resultDialogs();
    return true;
}

bool LineEditDialogs::adjustRowSpacing(QWidget*, SubtitleModelBase*, ChangedLines&)
{
    return false;
}

void LineEditDialogs::install(LineEditDialogs* dialogs)
{
    installed() = dialogs;
}

LineEditDialogs& LineEditDialogs::current()
{
    static LineEditDialogs cancelled;
    return installed() ? *installed() : cancelled;
}
