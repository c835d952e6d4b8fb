#include "Frames/cloud/translationpropertydialog.h"

#include "core/languagehelper.h"

#include <QComboBox>
#include <QDialogButtonBox>
#include <QFormLayout>

TranslationPropertyDialog::TranslationPropertyDialog(QWidget* parent) : QDialog(parent)
{
    setWindowTitle(tr("Language direction"));
    m_originalCombo = new QComboBox(this);
    m_originalCombo->setObjectName(QStringLiteral("originalCombo"));
    m_translationCombo = new QComboBox(this);
    m_translationCombo->setObjectName(QStringLiteral("translationCombo"));
    fillLanguageCombos(m_originalCombo, m_translationCombo);
    auto* form = new QFormLayout(this);
    form->addRow(tr("Original:"), m_originalCombo);
    form->addRow(tr("Translation:"), m_translationCombo);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    form->addRow(buttons);
}

void TranslationPropertyDialog::fillLanguageCombos(QComboBox* original, QComboBox* translation)
{
    translation->addItem(tr("Ignored"), -1);
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages()) {
        original->addItem(language.name, language.id);
        translation->addItem(language.name, language.id);
    }
}

void TranslationPropertyDialog::selectLanguage(QComboBox* combo, int id)
{
    const int index = combo->findData(id);
    if (index >= 0)
        combo->setCurrentIndex(index);
}

void TranslationPropertyDialog::setTranslationProperty(const TranslationProperty& pair)
{
    m_pair = pair;
    selectLanguage(m_originalCombo, pair.originalLanguage);
    selectLanguage(m_translationCombo, pair.translationLanguage);
}

TranslationProperty TranslationPropertyDialog::translationProperty() const
{
    TranslationProperty pair = m_pair;
    pair.originalLanguage = m_originalCombo->currentData().toInt();
    pair.translationLanguage = m_translationCombo->currentData().toInt();
    return pair;
}
