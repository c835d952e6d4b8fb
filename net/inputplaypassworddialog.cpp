/*
 * Sends the typed password with the current time to the service, then deciphers the key in the
 * answer and keeps it for the caller. A good answer runs through takeVideoKey, which stores the
 * key and accepts the dialog. A refusal or an unusable answer shows a warning and leaves the
 * dialog open.
 */
#include "net/inputplaypassworddialog.h"
#include "ui_inputplaypassworddialog.h"

#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "net/aescipher.h"
#include "net/serverrequest_requests.h"

#include <QDateTime>
#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QRegularExpression>

namespace {

constexpr int kVideoKeyLength = 32;

bool isVideoKey(const QString& key)
{
    // The pattern is compiled once, on first use. It is anchored at both ends, so 31 digits or a
    // single letter g among 32 characters fail.
    static const QRegularExpression hexDigits(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return hexDigits.match(key).hasMatch();
}

} // namespace

InputPlayPasswordDialog::InputPlayPasswordDialog(qint64 taskId, QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint),
      ui(std::make_unique<Ui::InputPlayPasswordDialog>()),
      m_taskId(taskId)
{
    ui->setupUi(this);
    setFixedSize(400, 250);
}

InputPlayPasswordDialog::~InputPlayPasswordDialog() = default;

QString InputPlayPasswordDialog::videoKey() const
{
    return m_videoKey;
}

// Does not wait: the answer may come after the dialog is gone, which it then ignores.
void InputPlayPasswordDialog::on_okButton_clicked()
{
    const QString password = ui->lineEditPassword->text();
    // The same text goes to the service and into the deciphering key, so the callback carries it
    // along. Reading the clock again, even a millisecond later, would give a different key.
    const QString timeText = QString::number(QDateTime::currentMSecsSinceEpoch());
    QPointer<InputPlayPasswordDialog> self(this);
    ServerRequest::checkVideoSecret(
        m_taskId, timeText, password,
        [self, timeText](const QJsonDocument& reply) {
            if (self)
                self->takeVideoKey(reply, timeText);
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::checkVideoSecret error" << code << message;
            if (self)
                self->showWarning(message);
        });
}

// Only a key of 32 hexadecimal digits can open the video; anything else is refused here
// rather than handed to the player.
void InputPlayPasswordDialog::takeVideoKey(const QJsonDocument& reply, const QString& timeText)
{
    // A missing or non-string "data" becomes an empty string here; such a reply is caught by the
    // key test further down, not at this step.
    const QByteArray cipherText =
        QByteArray::fromHex(reply.object().value(QStringLiteral("data")).toString().toLatin1());
    const QString salt = GlobalSettings::instance()->value(GlobalSettings::PlayPasswordSalt);
    AesCipher cipher;
    QByteArray plain;
    // When init fails, plain stays empty, and the empty key is then refused like any other bad
    // one.
    if (cipher.init(AesCipher::passwordKey(salt, timeText), 128))
        cipher.decrypt(cipherText, plain);
    // Text past the key length is dropped before the test: 40 characters are judged by their first
    // 32, while 20 stay 20 and are refused.
    const QString key = QString::fromUtf8(plain).left(kVideoKeyLength);
    if (!isVideoKey(key)) {
        qDebug() << "InputPlayPasswordDialog: the reply holds no video key";
        showWarning(tr("The video key could not be read. Please try again!"));
        return;
    }
    // Stored before accept(), so code that reacts to the acceptance can already read the key.
    m_videoKey = key;
    accept();
}

void InputPlayPasswordDialog::showWarning(const QString& text)
{
    Common::MessageBoxRequest box;
    box.icon = QMessageBox::Warning;
    box.text = text;
    box.buttons = {{tr("OK"), QMessageBox::AcceptRole}};
    box.parent = this;
    Common::execMessageBox(box);
}

void InputPlayPasswordDialog::on_closeButton_clicked()
{
    reject();
}
