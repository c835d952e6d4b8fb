#include "Frames/termbase/matchedtermdialog.h"

#include <QApplication>
#include <QClipboard>

MatchedTermDialog::MatchedTermDialog(QWidget* parent)
    : QWidget(parent)
{
}

void MatchedTermDialog::setTermBaseMap(const QMap<qint64, qint64>& termToBase)
{
    m_termToBase = termToBase;
}

void MatchedTermDialog::setTerms(const QList<TBCtx::Term>& terms)
{
    m_terms = terms;
}

void MatchedTermDialog::setHasTerms(bool hasTerms)
{
    m_hasTerms = hasTerms;
}

bool MatchedTermDialog::hasTerms() const
{
    return m_hasTerms;
}

void MatchedTermDialog::copyFirstTerm()
{
    const QString text = termTextAt(0, true);
    if (!text.isEmpty())
        QApplication::clipboard()->setText(text);
}

QString MatchedTermDialog::termTextAt(int index, bool translationColumn) const
{
    if (index < 0 || index >= m_terms.size())
        return {};
    const TBCtx::Term& term = m_terms.at(index);
    return translationColumn ? term.translateText : term.originalText;
}

void MatchedTermDialog::onShowMatchedTerm(bool show)
{
    // The page's switch calls this; answering with `showMatchedTerm`, which clicks that switch,
    // would toggle it back and forth without end.
    setVisible(show);
}
