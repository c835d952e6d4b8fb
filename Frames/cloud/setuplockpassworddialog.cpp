#include "Frames/cloud/setuplockpassworddialog.h"

#include "net/inputlockpassworddialog.h"
#include "net/serverrequest_requests.h"
#include "widgets/common_boxes.h"

#include <QCoreApplication>
#include <QDateTime>
#include <QLabel>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QtDebug>

#include <algorithm>

namespace {

void showBox(const QString& text, QWidget* parent, QMessageBox::Icon icon)
{
    Common::MessageBoxRequest request = Common::informationRequest(
        text, QCoreApplication::translate("Common", "OK"), parent);
    request.icon = icon;
    Common::execMessageBox(request);
}

} // namespace

SetupLockPasswordDialog::SetupLockPasswordDialog(qint64 taskId, bool lockTime, bool lockContent,
                                                 QWidget* parent)
    : QDialog(parent, Qt::Dialog | Qt::WindowCloseButtonHint)
    , m_taskId(taskId)
    , m_lockTime(lockTime)
    , m_lockContent(lockContent)
{
    buildForm();
}

void SetupLockPasswordDialog::buildForm()
{
    setObjectName(QStringLiteral("SetupLockPasswordDialog"));
    setWindowTitle(tr("setup lock password"));
    QFont labelFont(QStringLiteral("Agency FB"));
    labelFont.setPointSize(12);
    auto* label = new QLabel(tr("password"), this);
    label->setObjectName(QStringLiteral("label"));
    label->setFont(labelFont);
    m_passwordEdit = new QLineEdit(this);
    m_passwordEdit->setObjectName(QStringLiteral("lineEditPassword"));
    auto* label2 = new QLabel(tr("confirm password"), this);
    label2->setObjectName(QStringLiteral("label_2"));
    label2->setFont(labelFont);
    m_confirmEdit = new QLineEdit(this);
    m_confirmEdit->setObjectName(QStringLiteral("lineEditConfirmPassword"));
    for (QLineEdit* edit : {m_passwordEdit, m_confirmEdit})
        edit->setEchoMode(QLineEdit::Password);
    auto* ok = new QPushButton(tr("Ok"), this);
    ok->setObjectName(QStringLiteral("okButton"));
    ok->setDefault(true);
    auto* close = new QPushButton(tr("Close"), this);
    close->setObjectName(QStringLiteral("closeButton"));

    // The labels end where the fields begin. A text wider than its label's place, in the fonts
    // here, moves the fields and the buttons right and widens the dialog rather than being cut.
    constexpr int kLabelEnd = 101;
    constexpr int kLeftMargin = 20;
    const auto textWidth = [](QLabel* text) {
        text->ensurePolished();
        return text->sizeHint().width();
    };
    const int labelEnd = std::max({kLabelEnd, kLeftMargin + textWidth(label), kLeftMargin + textWidth(label2)});
    const int shift = labelEnd - kLabelEnd;
    const auto placeLabel = [labelEnd, &textWidth](QLabel* text, int width, int y) {
        width = std::max(width, textWidth(text));
        text->setGeometry(labelEnd - width, y, width, 31);
    };
    placeLabel(label, 51, 40);
    placeLabel(label2, 81, 100);
    m_passwordEdit->setGeometry(110 + shift, 40, 241, 31);
    m_confirmEdit->setGeometry(110 + shift, 100, 241, 31);
    ok->setGeometry(150 + shift, 160, 100, 28);
    close->setGeometry(270 + shift, 160, 100, 28);
    resize(400 + shift, 250);

    setTabOrder(m_passwordEdit, m_confirmEdit);
    setTabOrder(m_confirmEdit, ok);
    setTabOrder(ok, close);
    connect(ok, &QPushButton::clicked, this, &SetupLockPasswordDialog::on_okButton_clicked);
    connect(close, &QPushButton::clicked, this, &SetupLockPasswordDialog::on_closeButton_clicked);
}

QString SetupLockPasswordDialog::password() const
{
    return m_password;
}

QString SetupLockPasswordDialog::lockTime() const
{
    return m_timestamp;
}

void SetupLockPasswordDialog::keep(const QString& timestamp, const QString& cipherText)
{
    m_timestamp = timestamp;
    m_password = cipherText;
    accept();
}

void SetupLockPasswordDialog::on_okButton_clicked()
{
    const QString entered = m_passwordEdit->text();
    if (entered.isEmpty()) {
        showBox(tr("Password cannot be empty!"), this, QMessageBox::Information);
        return;
    }
    if (entered != m_confirmEdit->text()) {
        showBox(tr("The password and confirmation password are inconsistent!"), this,
                QMessageBox::Information);
        return;
    }
    // The check dialog derives the same key from the stored time stamp.
    // Every "Ok" takes a new time stamp, even one within the same millisecond.
    m_lastTimestampMs = qMax(QDateTime::currentMSecsSinceEpoch(), m_lastTimestampMs + 1);
    const QString timestamp = QString::number(m_lastTimestampMs);
    const QString cipherText = InputLockPasswordDialog::lockPasswordCipherText(entered, timestamp);
    if (m_taskId == -1) {
        keep(timestamp, cipherText);
        return;
    }
    QPointer<SetupLockPasswordDialog> self(this);
    ServerRequest::modifyLockPwd(
        m_taskId, timestamp, cipherText, m_lockTime, m_lockContent,
        [self, timestamp, cipherText](const QJsonDocument&) {
            if (self)
                self->keep(timestamp, cipherText);
        },
        [self](int code, const QString& message) {
            qDebug() << "ServerRequest::modifyLockPwd error" << code << message;
            if (self)
                showBox(message, self.data(), QMessageBox::Warning);
        });
}

void SetupLockPasswordDialog::on_closeButton_clicked()
{
    reject();
}
