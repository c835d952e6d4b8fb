/*
 * Hides or shows a line by whether the dialog's overlap list holds it at the moment of asking.
 */
#include "Frames/voices/syllablefilter.h"

#include "Frames/voices/syllableconsistencydialog.h"

SyllableFilterOverlap::SyllableFilterOverlap(const SyllableConsistencyDialog* dialog,
                                             bool overlapOnly)
    : m_dialog(dialog)
    , m_overlapOnly(overlapOnly)
{
}

bool SyllableFilterOverlap::isFilteredOut(QStandardItem* item) const
{
    // With m_overlapOnly set, a listed line gives true != true and stays visible.
    return m_dialog->overlapItems().contains(item) != m_overlapOnly;
}
