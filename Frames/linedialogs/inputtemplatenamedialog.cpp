#include "Frames/linedialogs/inputtemplatenamedialog.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {
constexpr int kMaxNameLength = 50;
}

InputTemplateNameDialog::InputTemplateNameDialog(const QString& name, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Input Template Name"));
    m_nameEdit = new QLineEdit(name);
    m_nameEdit->setObjectName(QStringLiteral("tplNameEdit"));
    m_tipLabel = new QLabel;
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setStyleSheet(QStringLiteral("color: red;"));
    auto* okButton = new QPushButton(tr("Ok"));
    okButton->setObjectName(QStringLiteral("okButton"));
    auto* cancelButton = new QPushButton(tr("Cancel"));
    cancelButton->setObjectName(QStringLiteral("cancelButton"));
    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(new QLabel(tr("Please enter the template name:")));
    layout->addWidget(m_nameEdit);
    layout->addWidget(m_tipLabel);
    layout->addLayout(buttons);
    connect(m_nameEdit, &QLineEdit::textChanged, this, &InputTemplateNameDialog::updateTip);
    connect(okButton, &QPushButton::clicked, this, &InputTemplateNameDialog::tryAccept);
    connect(cancelButton, &QPushButton::clicked, this, &QDialog::reject);
}

QString InputTemplateNameDialog::text() const
{
    return m_nameEdit->text();
}

void InputTemplateNameDialog::updateTip()
{
    const QString name = text();
    if (name.isEmpty())
        m_tipLabel->setText(tr("The template name cannot be empty."));
    else if (name.size() > kMaxNameLength)
        m_tipLabel->setText(tr("Template names cannot exceed 50 characters, please check."));
    else
        m_tipLabel->clear();
}

void InputTemplateNameDialog::tryAccept()
{
    const QString name = text();
    if (!name.isEmpty() && name.size() <= kMaxNameLength)
        accept();
}
