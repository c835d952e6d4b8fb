#include "Frames/dubbing/dubbingselectdialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

DubbingSelectDialog::DubbingSelectDialog(const SubCtx::SubtitleData& document, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Dubbing target"));
    auto* layout = new QVBoxLayout(this);
    m_original = new QRadioButton(tr("Dub the original"), this);
    m_translation = new QRadioButton(tr("Dub the translation"), this);
    // Without a translation language only the original has a voice to be given.
    m_translation->setEnabled(document.languages.translationLanguage != -1);
    m_translation->setChecked(m_translation->isEnabled());
    m_original->setChecked(!m_translation->isEnabled());
    layout->addWidget(m_original);
    layout->addWidget(m_translation);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &QDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    layout->addWidget(buttons);
}

bool DubbingSelectDialog::isTranslation() const
{
    return m_translation->isChecked();
}

void DubbingSelectDialog::setTranslation(bool translation)
{
    (translation ? m_translation : m_original)->setChecked(true);
}
