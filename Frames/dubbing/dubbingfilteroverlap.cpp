/*
 * Looks items up by pointer in a list it does not copy, so later changes to that list count at the
 * next call.
 */
#include "Frames/dubbing/dubbingfilteroverlap.h"

DubbingFilterOverlap::DubbingFilterOverlap(const QList<QStandardItem*>* overlapItems,
                                           bool wantOverlap)
    : m_overlapItems(overlapItems)
    , m_wantOverlap(wantOverlap)
{
}

bool DubbingFilterOverlap::isFilteredOut(const QStandardItem* item) const
{
    const bool overlaps = m_overlapItems->contains(const_cast<QStandardItem*>(item));
    return overlaps != m_wantOverlap;
}
