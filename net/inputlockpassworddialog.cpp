/*
 * Lets the user through only when the typed password enciphers to the same text as the stored one,
 * then has the service store the new lock type. The two cipher texts are compared and nothing is
 * deciphered. A wrong password or a refusal by the service leaves the dialog open for another try.
 */
#include "net/inputlockpassworddialog.h"
#include "ui_inputlockpassworddialog.h"

#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "net/aescipher.h"
#include "net/serverrequest_requests.h"

#include <QDebug>
#include <QEventLoop>
#include <QPointer>

InputLockPasswordDialog::InputLockPasswordDialog(qint64 taskId, bool lockTime, bool lockContent,
                                                 const QString& lockTimestamp,
                                                 const QString& lockPwd, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::InputLockPasswordDialog>()),
      m_taskId(taskId),
      m_lockTime(lockTime),
      m_lockContent(lockContent),
      m_lockTimestamp(lockTimestamp),
      m_lockPwd(lockPwd)
{
    ui->setupUi(this);
}

InputLockPasswordDialog::~InputLockPasswordDialog() = default;

QString InputLockPasswordDialog::lockPasswordCipherText(const QString& password,
                                                        const QString& lockTimestamp)
{
    AesCipher cipher;
    QByteArray cipherText;
    // The timestamp goes into the key, so a check has to use the one the stored text was made
    // with; another timestamp would make the right password fail.
    const QString salt = GlobalSettings::instance()->value(GlobalSettings::TaskLockSalt);
    if (!cipher.init(AesCipher::passwordKey(salt, lockTimestamp), 128)
        || !cipher.encrypt(password.toUtf8(), cipherText))
        return {};
    return QString::fromLatin1(cipherText.toHex());
}

void InputLockPasswordDialog::on_okButton_clicked()
{
    const QString password = ui->lineEditPassword->text();
    if (password.isEmpty()) {
        Common::informationBox(tr("Password cannot be empty!"), tr("OK"), this);
        return;
    }
    // The comparison is case-sensitive, which is why the hex form must stay lower case.
    if (lockPasswordCipherText(password, m_lockTimestamp) != m_lockPwd) {
        Common::informationBox(tr("The password is incorrect. Please re-enter it!"), tr("OK"),
                               this);
        return;
    }
    if (m_taskId == -1 || storeLockType())
        accept();
}

// Waits for the service in a local event loop; false when it refused or could not be reached,
// or when the dialog went away meanwhile.
bool InputLockPasswordDialog::storeLockType()
{
    // The value given to exit() becomes the result of exec() below: 0 for success, -1 for failure.
    // A callback path that did not end the loop would leave the click handler waiting.
    QEventLoop loop;
    QPointer<InputLockPasswordDialog> self(this);
    ServerRequest::modifyLockType(
        m_taskId, m_lockTime, m_lockContent, [&loop](const QJsonDocument&) { loop.exit(0); },
        [&loop, self](int code, const QString& message) {
            qDebug() << "ServerRequest::modifyLockType error" << code << message;
            if (self) {
                Common::MessageBoxRequest box;
                box.icon = QMessageBox::Warning;
                box.text = message;
                box.buttons = {{tr("OK"), QMessageBox::AcceptRole}};
                box.parent = self;
                Common::execMessageBox(box);
            }
            // Stands outside the test of self so that the wait also ends when the dialog is
            // already gone.
            loop.exit(-1);
        });
    // The loop handles other events, which may destroy the dialog; the second test keeps the
    // caller from running accept() on it.
    return loop.exec() == 0 && !self.isNull();
}

void InputLockPasswordDialog::on_closeButton_clicked()
{
    reject();
}
