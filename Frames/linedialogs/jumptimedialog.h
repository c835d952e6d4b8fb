#pragma once
// Modeless: asks for a time to move the player to. The edit page keeps one instance, so the typed
// time stays for the next showing.

#include <QDialog>

class SubtitleTimeEdit;

class JumpTimeDialog : public QDialog {
    Q_OBJECT
public:
    explicit JumpTimeDialog(QWidget* parent = nullptr);

signals:
    void jumpTime(int time);

private slots:
    void on_okButton_clicked();
    void on_cancelButton_clicked();

private:
    SubtitleTimeEdit* m_timeEdit;
};
