#include "Frames/checker/conflicttermsdialog.h"

ConflictTermsDialog::ConflictTermsDialog(QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Conflicting terms"));
}

void ConflictTermsDialog::clearTerms()
{
    m_entries.clear();
}

void ConflictTermsDialog::appendTerm(qint64 baseId, const QString& baseName,
                                     const TBCtx::Term& term)
{
    m_entries << Entry{baseId, baseName, term};
}

QList<ConflictTermsDialog::Entry> ConflictTermsDialog::entries() const
{
    return m_entries;
}

void ConflictTermsDialog::removeTermByTermBaseId(qint64 termBaseId)
{
    for (int i = m_entries.size() - 1; i >= 0; --i) {
        if (m_entries.at(i).baseId == termBaseId)
            m_entries.removeAt(i);
    }
}
