/*
 * Lets the user pick the original and the translation language from two boxes. The constructor
 * fills the boxes from the known languages and selects the global pair; setTranslationProperty can
 * then replace that choice with another pair. Values travel through the controls, while m_pair
 * carries the fields that have no control. The buttons merely close the dialog: nothing is written
 * to the global settings here, so the caller reads translationProperty after an accepted result.
 */
#include "Frames/cloud/translationpropertydialog.h"

#include "Frames/cloud/taskform.h"
#include "core/globalsettings.h"
#include "core/languagehelper.h"

#include <QCheckBox>
#include <QComboBox>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QListView>
#include <QPushButton>
#include <QVBoxLayout>

TranslationPropertyDialog::TranslationPropertyDialog(QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
{
    buildForm();
    // The boxes have to be filled before a language is selected, as selectLanguage searches their
    // items.
    fillLanguageCombos(m_originalCombo, m_translationCombo);
    const TranslationProperty& global = GlobalSettings::instance()->translationProperty;
    selectLanguage(m_originalCombo, global.originalLanguage);
    selectLanguage(m_translationCombo, global.translationLanguage);
    m_lineFirstCheck->setChecked(global.translationLineFirst);
    m_pair.splitByPosition = false;
}

void TranslationPropertyDialog::buildForm()
{
    setObjectName(QStringLiteral("TranslationPropertyDialog"));
    setWindowTitle(tr("Translation property"));
    resize(379, 167);
    auto* layout = new QVBoxLayout(this);
    layout->setSpacing(10);
    layout->setContentsMargins(11, 11, 11, 11);
    auto* grid = new QGridLayout;
    grid->setSpacing(10);
    auto* original = new QLabel(tr("Original language:"), this);
    original->setObjectName(QStringLiteral("label"));
    original->setSizePolicy(QSizePolicy::Maximum, QSizePolicy::Preferred);
    auto* translation = new QLabel(tr("Translation language:"), this);
    translation->setObjectName(QStringLiteral("label_2"));
    m_originalCombo = new QComboBox(this);
    m_originalCombo->setObjectName(QStringLiteral("fromLangCombo"));
    m_translationCombo = new QComboBox(this);
    m_translationCombo->setObjectName(QStringLiteral("toLangCombo"));
    for (QComboBox* combo : {m_originalCombo, m_translationCombo}) {
        combo->setFixedHeight(28);
        combo->setView(new QListView(combo));
    }
    grid->addWidget(original, 0, 0);
    grid->addWidget(m_originalCombo, 0, 1);
    grid->addWidget(translation, 1, 0);
    grid->addWidget(m_translationCombo, 1, 1);
    layout->addLayout(grid);
    m_lineFirstCheck = new QCheckBox(tr("Translation line first"), this);
    m_lineFirstCheck->setObjectName(QStringLiteral("transLineFirstCheck"));
    // Hidden from the user but still in use: it holds the flag set from outside, and
    // translationProperty reads it back unchanged.
    m_lineFirstCheck->hide();
    layout->addWidget(m_lineFirstCheck);
    layout->addStretch();
    auto* buttons = new QHBoxLayout;
    buttons->setSpacing(6);
    buttons->addStretch();
    auto* ok = TaskForm::fixedButton(QStringLiteral("okButton"), tr("Ok"), 70, this);
    auto* cancel = TaskForm::fixedButton(QStringLiteral("cancelButton"), tr("Cancel"), 70, this);
    buttons->addWidget(ok);
    buttons->addWidget(cancel);
    layout->addLayout(buttons);
    connect(ok, &QPushButton::clicked, this, &TranslationPropertyDialog::on_okButton_clicked);
    connect(cancel, &QPushButton::clicked, this, &TranslationPropertyDialog::on_cancelButton_clicked);
}

// Stores the language id as item data, so the selection does not depend on the order or the
// displayed names. The items are appended without clearing, so a second call on the same boxes
// would list them twice.
void TranslationPropertyDialog::fillLanguageCombos(QComboBox* original, QComboBox* translation)
{
    // Added first and to the translation box alone: a translation may be left out, an original
    // language may not. Its id of -1 comes back from translationProperty when it is chosen.
    translation->addItem(tr("Ignored"), -1);
    for (const LanguageInfo& language : LanguageHelper::instance()->knownLanguages()) {
        original->addItem(language.name, language.id);
        translation->addItem(language.name, language.id);
    }
}

void TranslationPropertyDialog::selectLanguage(QComboBox* combo, int id)
{
    const int index = combo->findData(id);
    // An id that is not listed falls back to the first item, which is "Ignored" in the translation
    // box and the first known language in the original box.
    combo->setCurrentIndex(index >= 0 ? index : 0);
}

void TranslationPropertyDialog::setTranslationProperty(const TranslationProperty& pair)
{
    // Kept whole so that fields without a control, such as splitByPosition, survive the round trip
    // through the dialog.
    m_pair = pair;
    selectLanguage(m_originalCombo, pair.originalLanguage);
    selectLanguage(m_translationCombo, pair.translationLanguage);
    m_lineFirstCheck->setChecked(pair.translationLineFirst);
}

TranslationProperty TranslationPropertyDialog::translationProperty() const
{
    // Begins with the stored pair and overlays what the controls show now. If no item is selected,
    // the missing data converts to the id 0.
    TranslationProperty pair = m_pair;
    pair.originalLanguage = m_originalCombo->currentData().toInt();
    pair.translationLanguage = m_translationCombo->currentData().toInt();
    pair.translationLineFirst = m_lineFirstCheck->isChecked();
    return pair;
}

void TranslationPropertyDialog::on_okButton_clicked()
{
    accept();
}

void TranslationPropertyDialog::on_cancelButton_clicked()
{
    reject();
}
