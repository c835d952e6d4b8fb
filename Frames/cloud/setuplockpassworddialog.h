#pragma once
// Sets the password of a document lock. The password is kept and sent only encrypted under a key
// made from the lock salt and the time of "Ok"; a cloud task registers it with the service first.

#include <QDialog>
#include <QString>

class QLineEdit;

class SetupLockPasswordDialog : public QDialog {
    Q_OBJECT
public:
    SetupLockPasswordDialog(qint64 taskId, bool lockTime, bool lockContent,
                            QWidget* parent = nullptr);

    // The encrypted password (lower-case hex) and the millisecond time stamp it was made with;
    // set on acceptance.
    QString password() const;
    QString lockTime() const;

public slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void buildForm();
    void keep(const QString& timestamp, const QString& cipherText);

    qint64 m_taskId;
    bool m_lockTime;
    bool m_lockContent;
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QString m_password;
    QString m_timestamp;
    qint64 m_lastTimestampMs = 0;
};
