#include "Frames/termbase/termconflictprocessdialog.h"

TermConflictProcessDialog::TermConflictProcessDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Term conflict"));
}

void TermConflictProcessDialog::resetTermConflict(qint64 baseId, const TBCtx::Term& term)
{
    m_baseId = baseId;
    m_term = term;
}

qint64 TermConflictProcessDialog::baseId() const
{
    return m_baseId;
}

TBCtx::Term TermConflictProcessDialog::term() const
{
    return m_term;
}
