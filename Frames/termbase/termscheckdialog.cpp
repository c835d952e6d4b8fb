#include "Frames/termbase/termscheckdialog.h"

#include "Frames/termbase/termscheckwidget.h"

#include <QVBoxLayout>

TermsCheckDialog::TermsCheckDialog(QWidget* parent)
    : QDialog(parent)
    , m_widget(new TermsCheckWidget(this))
{
    setWindowTitle(tr("Terms check"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
}

void TermsCheckDialog::setProviders(const Providers& providers)
{
    m_providers = providers;
}

TermsCheckWidget* TermsCheckDialog::widget() const
{
    return m_widget;
}

int TermsCheckDialog::resetAnswers() const
{
    return m_resetAnswers;
}

void TermsCheckDialog::onResetSpellRejectAndIgnoreSucc()
{
    ++m_resetAnswers;
}
