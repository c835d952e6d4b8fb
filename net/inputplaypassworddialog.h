#pragma once
// Asks for the play password of a protected task video. The service checks the password and
// answers with the video's decryption key, enciphered for this one request.

#include <QDialog>
#include <QJsonDocument>
#include <QString>

#include <memory>

namespace Ui {
class InputPlayPasswordDialog;
}

class InputPlayPasswordDialog : public QDialog {
    Q_OBJECT
public:
    explicit InputPlayPasswordDialog(qint64 taskId, QWidget* parent = nullptr);
    ~InputPlayPasswordDialog() override;

    // The decryption key of the video once the dialog was accepted, else empty. Never logged.
    QString videoKey() const;

private slots:
    void on_okButton_clicked();
    void on_closeButton_clicked();

private:
    void takeVideoKey(const QJsonDocument& reply, const QString& timeText);
    void showWarning(const QString& text);

    std::unique_ptr<Ui::InputPlayPasswordDialog> ui;
    qint64 m_taskId;
    QString m_videoKey;
};
