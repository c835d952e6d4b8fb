#include "widgets/languagesupportdialog.h"

#include <QLabel>
#include <QVBoxLayout>

LanguageSupportDialog::LanguageSupportDialog(int linkType, QWidget* parent)
    : QDialog(parent), m_linkType(linkType)
{
    setWindowTitle(tr("Supported languages"));
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Supported languages"), this), 0, Qt::AlignCenter);
}

int LanguageSupportDialog::linkType() const
{
    return m_linkType;
}
