#include "Frames/termbase/termbaselanguagesedit.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TermBaseLanguagesEdit::TermBaseLanguagesEdit(QWidget* parent)
    : QDialog(parent)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(buttons);
}

void TermBaseLanguagesEdit::setLanguages(int original, int translation)
{
    m_original = original;
    m_translation = translation;
}

void TermBaseLanguagesEdit::setXlsxMode(bool xlsx)
{
    m_xlsx = xlsx;
}

bool TermBaseLanguagesEdit::isXlsxMode() const
{
    return m_xlsx;
}

int TermBaseLanguagesEdit::originalLanguage() const
{
    return m_original;
}

int TermBaseLanguagesEdit::translationLanguage() const
{
    return m_translation;
}

void TermBaseLanguagesEdit::setColumnMapping(const TermBaseParserBase::ColumnMapping& mapping)
{
    m_mapping = mapping;
}

TermBaseParserBase::ColumnMapping TermBaseLanguagesEdit::columnMapping() const
{
    return m_mapping;
}
