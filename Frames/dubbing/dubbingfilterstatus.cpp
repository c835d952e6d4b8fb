/*
 * Picks one of a line's four dub records by the clone flag and the global dub target, and hides
 * the line unless its status is the wanted one. The target is read at each call, so switching it
 * needs no new filter.
 */
#include "Frames/dubbing/dubbingfilterstatus.h"

#include "core/globalsettings.h"
#include "table/subtitlemodelitem.h"

DubbingFilterStatus::DubbingFilterStatus(int wantedStatus, int cloneRecords)
    : m_wantedStatus(wantedStatus)
    , m_cloneRecords(cloneRecords)
{
}

bool DubbingFilterStatus::isFilteredOut(const QStandardItem* item) const
{
    const auto* lineItem = dynamic_cast<const SubtitleModelItem*>(item);
    const SubCtx::SubtitleDialog* line = lineItem ? lineItem->dialogPointer() : nullptr;
    if (!line)
        return true;
    const bool translation = GlobalSettings::instance()->dubTargetIsTranslation;
    const SubCtx::DubData& record = m_cloneRecords
        ? (translation ? line->cloneTrans : line->cloneOrigin)
        : (translation ? line->dubTrans : line->dubOrigin);
    return record.status != m_wantedStatus;
}
