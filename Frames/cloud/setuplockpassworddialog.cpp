#include "Frames/cloud/setuplockpassworddialog.h"

#include "net/inputlockpassworddialog.h"

#include <QDateTime>
#include <QDialogButtonBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>

SetupLockPasswordDialog::SetupLockPasswordDialog(qint64 /*taskId*/, bool /*lockTime*/,
                                                 bool /*lockContent*/, QWidget* parent)
    : QDialog(parent)
    , m_passwordEdit(new QLineEdit(this))
    , m_confirmEdit(new QLineEdit(this))
    , m_errorLabel(new QLabel(this))
{
    setWindowTitle(tr("Set lock password"));
    m_passwordEdit->setObjectName(QStringLiteral("passwordEdit"));
    m_confirmEdit->setObjectName(QStringLiteral("confirmEdit"));
    m_errorLabel->setObjectName(QStringLiteral("errorLabel"));
    for (QLineEdit* edit : {m_passwordEdit, m_confirmEdit})
        edit->setEchoMode(QLineEdit::Password);
    auto* buttons = new QDialogButtonBox(QDialogButtonBox::Ok | QDialogButtonBox::Cancel, this);
    connect(buttons, &QDialogButtonBox::accepted, this, &SetupLockPasswordDialog::accept);
    connect(buttons, &QDialogButtonBox::rejected, this, &QDialog::reject);
    auto* layout = new QFormLayout(this);
    layout->addRow(tr("Password:"), m_passwordEdit);
    layout->addRow(tr("Confirm password:"), m_confirmEdit);
    layout->addRow(m_errorLabel);
    layout->addRow(buttons);
}

QString SetupLockPasswordDialog::password() const
{
    return m_password;
}

QString SetupLockPasswordDialog::lockTime() const
{
    return m_lockTime;
}

void SetupLockPasswordDialog::accept()
{
    const QString entered = m_passwordEdit->text();
    if (entered.isEmpty()) {
        m_errorLabel->setText(tr("Password cannot be empty!"));
        return;
    }
    if (entered != m_confirmEdit->text()) {
        m_errorLabel->setText(tr("The two passwords differ."));
        return;
    }
    // Stored the way the password check reads it, never in clear.
    m_lockTime = QString::number(QDateTime::currentMSecsSinceEpoch());
    m_password = InputLockPasswordDialog::lockPasswordCipherText(entered, m_lockTime);
    QDialog::accept();
}
