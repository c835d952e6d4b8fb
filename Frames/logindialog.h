#pragma once
// The web login dialog.

#include <QDialog>

class MainWindow;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(MainWindow* parent = nullptr);
};
