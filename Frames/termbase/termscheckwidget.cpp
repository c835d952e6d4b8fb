#include "Frames/termbase/termscheckwidget.h"

TermsCheckWidget::TermsCheckWidget(QWidget* parent)
    : QWidget(parent)
{
}

void TermsCheckWidget::resetResults()
{
    m_ignoredRows.clear();
}

QList<int> TermsCheckWidget::ignoredRows() const
{
    return m_ignoredRows;
}

void TermsCheckWidget::onIgnoreDialogTermSucc(int dlgRow)
{
    m_ignoredRows << dlgRow;
}
