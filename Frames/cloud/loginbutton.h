#pragma once
// The account button of the toolbar: user name and avatar, and the menu that logs in or out.
// Until the account menu is built it only keeps its state and offers the log-in click.

#include <QPixmap>
#include <QString>
#include <QWidget>

class QToolButton;

class LoginButton : public QWidget {
    Q_OBJECT
public:
    explicit LoginButton(QWidget* parent = nullptr);

    void setUserName(const QString& name);
    QString userName() const;
    void setAvatar(const QPixmap& avatar);
    void setLoginState(bool loggedIn, const QString& userInfo, bool showGptButton);
    bool isLoggedIn() const;

signals:
    void personLogin();
    void personLogout();
    void myAccount();
    void recharge(int type);
    void smartTrans();

private:
    QToolButton* m_button = nullptr;
    QString m_userName;
    QPixmap m_avatar;
    bool m_loggedIn = false;
    bool m_showGptButton = false;
};
