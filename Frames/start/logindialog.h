#pragma once
// The service's own login page in a small dialog. It ends Accepted when the page reports a
// login while nobody is logged in yet; the page's cookies land in the shared web profile.

#include <QDialog>

class QWebEngineView;

class LoginDialog : public QDialog {
    Q_OBJECT
public:
    explicit LoginDialog(QWidget* parent = nullptr);

    void loadLoginPage();

private:
    void onLoginSuccess();
    // The page's size within bounds: a modal dialog nobody can see or reach blocks the window.
    void fitPageSize(int width, int height);

    QWebEngineView* m_loginView;
};
