#include "Frames/termbase/termbasesdialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TermBasesDialog::TermBasesDialog(QWidget* parent)
    : QDialog(parent)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(buttons);
}

void TermBasesDialog::setSelectedTermBaseIds(const QList<qint64>& ids)
{
    m_selected = ids;
}

QList<qint64> TermBasesDialog::selectedTermBaseIds() const
{
    return m_selected;
}
