#include "Frames/cloud/loginbutton.h"

#include <QHBoxLayout>
#include <QToolButton>

LoginButton::LoginButton(QWidget* parent)
    : QWidget(parent)
    , m_button(new QToolButton(this))
{
    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    layout->addWidget(m_button);
    m_button->setText(tr("Log in"));
    m_button->setFocusPolicy(Qt::NoFocus);
    connect(m_button, &QToolButton::clicked, this, [this] {
        if (m_loggedIn)
            emit myAccount();
        else
            emit personLogin();
    });
}

void LoginButton::setUserName(const QString& name)
{
    m_userName = name;
    m_button->setText(m_loggedIn ? name : tr("Log in"));
}

QString LoginButton::userName() const
{
    return m_userName;
}

void LoginButton::setAvatar(const QPixmap& avatar)
{
    m_avatar = avatar;
}

void LoginButton::setLoginState(bool loggedIn, const QString& userInfo, bool showGptButton)
{
    m_loggedIn = loggedIn;
    m_showGptButton = showGptButton;
    setUserName(loggedIn ? userInfo : QString());
}

bool LoginButton::isLoggedIn() const
{
    return m_loggedIn;
}
