#pragma once
// The account button in the edit page's header: logged out a grey head and "Not Login", whose
// left click asks to log in; logged in the round avatar, the name and the account menu. It only
// shows the state the page gives it and turns clicks into signals.

#include <QPushButton>
#include <QString>

class ElidedLabel;
class QAction;
class QLabel;
class QMenu;
class RoundPictureLabel;

class LoginButton : public QPushButton {
    Q_OBJECT
public:
    explicit LoginButton(QWidget* parent = nullptr);

    // A false showSmartTranslate leaves the entry as it was; logging out always hides it.
    void setLoginState(bool loggedIn, const QString& userName, bool showSmartTranslate);
    void setUserName(const QString& name);
    QString userName() const;
    void setHeadImage(const QPixmap& picture);
    void updateNameStyle();
    bool isLoggedIn() const { return m_loggedIn; }

signals:
    void personLogin();
    void personLogout();
    void myAccount();
    void recharge(int type);
    void smartTrans();

protected:
    void mousePressEvent(QMouseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;

private:
    void buildMenu();
    void applyNameStyle(bool white);
    void showName(const QString& name);

    bool m_loggedIn = false;
    QString m_notLoginText;
    RoundPictureLabel* m_head = nullptr;
    QLabel* m_headNone = nullptr;
    ElidedLabel* m_name = nullptr;
    QLabel* m_triangle = nullptr;
    QAction* m_smartTranslateAction = nullptr;
};
