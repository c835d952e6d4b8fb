#include "Frames/timing/timeproofreaddialog.h"

#include "Frames/timing/timeproofreadwidget.h"

#include <QVBoxLayout>

TimeProofreadDialog::TimeProofreadDialog(QWidget* parent)
    : QDialog(parent)
    , m_widget(new TimeProofreadWidget(this))
{
    setWindowTitle(tr("AI time proofread"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(m_widget);
}

TimeProofreadWidget* TimeProofreadDialog::widget() const
{
    return m_widget;
}
