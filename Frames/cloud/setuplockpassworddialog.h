#pragma once
// Sets the password of a document lock. Until the cloud task dialogs are built it asks for the
// password twice and keeps the lock with the document; the server hears nothing of it.

#include <QDialog>
#include <QString>

class QLabel;
class QLineEdit;

class SetupLockPasswordDialog : public QDialog {
    Q_OBJECT
public:
    SetupLockPasswordDialog(qint64 taskId, bool lockTime, bool lockContent,
                            QWidget* parent = nullptr);

    // The stored form of the password and the lock time it was made with; set on acceptance.
    QString password() const;
    QString lockTime() const;

public slots:
    void accept() override;

private:
    QLineEdit* m_passwordEdit = nullptr;
    QLineEdit* m_confirmEdit = nullptr;
    QLabel* m_errorLabel = nullptr;
    QString m_password;
    QString m_lockTime;
};
