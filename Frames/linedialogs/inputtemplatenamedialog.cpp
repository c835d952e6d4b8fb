#include "Frames/linedialogs/inputtemplatenamedialog.h"

#include "ass/assstylemanager.h"

#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace {

constexpr int kMaxNameLength = 50;
// Longer names can be typed, so that Ok can say why it refuses them.
constexpr int kMaxTypedLength = 100;

bool isAcceptable(const QString& name)
{
    return !name.isEmpty() && name.size() <= kMaxNameLength
           && !AssStyleManager::holdsControlCharacter(name);
}

QPushButton* footButton(const char* objectName, const QString& text, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(objectName));
    button->setMinimumSize(80, 28);
    return button;
}

} // namespace

InputTemplateNameDialog::InputTemplateNameDialog(const QString& name, QWidget* parent)
    : QDialog(parent)
{
    setWindowTitle(tr("Input Template Name"));
    setFixedSize(400, 170);
    auto* label = new QLabel(tr("Please enter the template name:"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFixedHeight(20);
    m_tplNameEdit = new QLineEdit(this);
    m_tplNameEdit->setObjectName(QStringLiteral("tplNameEdit"));
    m_tplNameEdit->setMinimumHeight(28);
    m_tplNameEdit->setMaxLength(kMaxTypedLength);
    m_tipLabel = new QLabel(this);
    m_tipLabel->setObjectName(QStringLiteral("tipLabel"));
    m_tipLabel->setMinimumHeight(20);
    m_tipLabel->setTextFormat(Qt::PlainText);
    m_tipLabel->setWordWrap(true);
    m_tipLabel->setStyleSheet(QStringLiteral("color: rgb(255, 0, 0);"));
    auto* okButton = footButton("okButton", tr("Ok"), this);
    auto* cancelButton = footButton("cancelButton", tr("Cancel"), this);

    auto* buttons = new QHBoxLayout;
    buttons->addStretch();
    buttons->addWidget(okButton);
    buttons->addWidget(cancelButton);
    auto* layout = new QVBoxLayout(this);
    layout->addWidget(label);
    layout->addWidget(m_tplNameEdit);
    layout->addWidget(m_tipLabel);
    layout->addLayout(buttons);

    connect(okButton, &QPushButton::clicked, this, &InputTemplateNameDialog::on_okButton_clicked);
    connect(cancelButton, &QPushButton::clicked, this,
            &InputTemplateNameDialog::on_cancelButton_clicked);
    connect(m_tplNameEdit, &QLineEdit::textChanged, this, &InputTemplateNameDialog::onTextChanged);
    m_tplNameEdit->setText(name);
}

QString InputTemplateNameDialog::templateName() const
{
    return m_tplNameEdit->text();
}

void InputTemplateNameDialog::on_okButton_clicked()
{
    if (isAcceptable(templateName()))
        accept();
}

void InputTemplateNameDialog::on_cancelButton_clicked()
{
    reject();
}

void InputTemplateNameDialog::onTextChanged(const QString& text)
{
    if (text.isEmpty())
        m_tipLabel->setText(tr("The template name cannot be empty."));
    else if (text.size() > kMaxNameLength)
        m_tipLabel->setText(tr("Template names cannot exceed 50 characters, please check."));
    else if (AssStyleManager::holdsControlCharacter(text))
        m_tipLabel->setText(AssStyleManager::controlCharacterMessage());
    else
        m_tipLabel->clear();
}
