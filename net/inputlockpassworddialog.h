#pragma once
// Asks for a task's lock password before its lock type changes. The password never travels:
// it is checked against the cipher text stored with the task.

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class InputLockPasswordDialog;
}

class InputLockPasswordDialog : public QDialog {
    Q_OBJECT
public:
    // A taskId of -1 is a task without a server side: a right password is all it takes.
    InputLockPasswordDialog(qint64 taskId, bool lockTime, bool lockContent,
                            const QString& lockTimestamp, const QString& lockPwd,
                            QWidget* parent = nullptr);
    ~InputLockPasswordDialog() override;

    // The stored form of a lock password: lower-case hex of its cipher text under the key made
    // from the task-lock salt and lockTimestamp; empty for an empty password.
    static QString lockPasswordCipherText(const QString& password, const QString& lockTimestamp);

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    bool storeLockType();

    std::unique_ptr<Ui::InputLockPasswordDialog> ui;
    qint64 m_taskId;
    bool m_lockTime;
    bool m_lockContent;
    QString m_lockTimestamp;
    QString m_lockPwd;
};
