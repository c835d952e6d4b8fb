#include "Frames/cloud/translationpropertydialog.h"

#include <QDialogButtonBox>
#include <QVBoxLayout>

TranslationPropertyDialog::TranslationPropertyDialog(QWidget* parent)
    : QDialog(parent)
{
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    (new QVBoxLayout(this))->addWidget(buttons);
}

void TranslationPropertyDialog::setLanguages(int original, int translation)
{
    m_original = original;
    m_translation = translation;
}

int TranslationPropertyDialog::originalLanguage() const
{
    return m_original;
}

int TranslationPropertyDialog::translationLanguage() const
{
    return m_translation;
}
