#include "Frames/termbase/termeditdialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TermEditDialog::TermEditDialog(int mode, QWidget* parent)
    : QDialog(parent)
    , m_mode(mode)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(buttons);
}

int TermEditDialog::mode() const
{
    return m_mode;
}

void TermEditDialog::setTerm(const TBCtx::Term& term)
{
    m_term = term;
}

TBCtx::Term TermEditDialog::term() const
{
    return m_term;
}

void TermEditDialog::setExtraFieldsVisible(bool visible)
{
    m_extraFieldsVisible = visible;
}

bool TermEditDialog::extraFieldsVisible() const
{
    return m_extraFieldsVisible;
}

void TermEditDialog::setTermBases(const QMap<qint64, QString>& bases)
{
    m_bases = bases;
}

QMap<qint64, QString> TermEditDialog::termBases() const
{
    return m_bases;
}

void TermEditDialog::setSelectedTermBaseIds(const QList<qint64>& ids)
{
    m_selected = ids;
}

QList<qint64> TermEditDialog::selectedTermBaseIds() const
{
    return m_selected;
}
