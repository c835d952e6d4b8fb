#pragma once
// The tip of everyday line-moving keys, with the user's current next/previous line shortcuts.

#include <QDialog>

class ShortcutKeyNotifyDialog : public QDialog {
    Q_OBJECT
public:
    explicit ShortcutKeyNotifyDialog(QWidget* parent = nullptr);

signals:
    void moreShortcutKeySetting();

private slots:
    void on_moreButton_clicked();
};
