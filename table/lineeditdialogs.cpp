/*
 * Answers every dialog request with false and leaves the result untouched, so a subclass overrides
 * only the dialogs it offers.
 */
#include "table/lineeditdialogs.h"

namespace {

// Returned by reference, so that install can assign through it; null selects the static fallback
// in current().
LineEditDialogs*& installed()
{
    static LineEditDialogs* dialogs = nullptr;
    return dialogs;
}

} // namespace

bool LineEditDialogs::insertMultiLines(QWidget*, InsertMultiLines&)
{
    return false;
}

bool LineEditDialogs::offsetTime(QWidget*, int, OffsetTime&)
{
    return false;
}

bool LineEditDialogs::splitSubtitle(QWidget*, const SubCtx::SubExtData&,
                                    QList<SubCtx::SubExtData>&)
{
    return false;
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
