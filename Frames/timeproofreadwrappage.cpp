/*
 * Passes a translated title to the placeholder page, nothing more.
 */
#include "Frames/timeproofreadwrappage.h"

TimeProofreadWrapPage::TimeProofreadWrapPage(QWidget* parent)
    : PlaceholderPage(tr("Time proofread subtitle"), parent)
{
}
