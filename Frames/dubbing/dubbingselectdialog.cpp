#include "Frames/dubbing/dubbingselectdialog.h"

#include <QDialogButtonBox>
#include <QRadioButton>
#include <QVBoxLayout>

// The document is for the full dialog's preview of both texts, which comes with it.
DubbingSelectDialog::DubbingSelectDialog(const SubCtx::SubtitleData& /*document*/, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Dubbing target"));
    auto* layout = new QVBoxLayout(this);
    m_original = new QRadioButton(tr("Dub the original"), this);
    m_translation = new QRadioButton(tr("Dub the translation"), this);
    m_translation->setChecked(true);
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
