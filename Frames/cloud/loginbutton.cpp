/*
 * Lays child labels over a flat push button and switches them between a logged-out and a logged-in
 * look. setLoginState is the one place that changes m_loggedIn, and the name colour, the hover
 * effect and the handling of a press all follow that flag. Every change of the name goes through
 * showName, which also fits the width. The account menu is built once and hangs on the button for
 * good, so mousePressEvent decides whether a press may reach it.
 */
#include "Frames/cloud/loginbutton.h"

#include "Frames/start/roundpicturelabel.h"
#include "widgets/elidedlabel.h"

#include <QAction>
#include <QHBoxLayout>
#include <QLabel>
#include <QMenu>
#include <QMouseEvent>

#include <algorithm>

namespace {

const char kWhiteName[] =
    "QLabel{font-size:12px; font-weight:regular;  color:rgba(255, 255, 255, 1);}";
const char kGreyName[] = "QLabel{font-size:12px; font-weight:regular;  color:#989898;}";
// The name takes the room it needs within the header's account column, 70 at least.
constexpr int kNameLeastWidth = 70;
// Upper limit of the name's width; a name that needs 200 pixels still gets 140.
constexpr int kNameMostWidth = 140;

} // namespace

LoginButton::LoginButton(QWidget* parent)
    : QPushButton(parent)
    , m_notLoginText(QStringLiteral("   ") + tr("Not Login"))
    , m_head(new RoundPictureLabel(this, true))
    , m_headNone(new QLabel(this))
    , m_name(new ElidedLabel(this))
    , m_triangle(new QLabel(this))
{
    setFlat(true);
    setFocusPolicy(Qt::NoFocus);
    setCursor(Qt::PointingHandCursor);
    setStyleSheet(QStringLiteral("QPushButton{ border:none;"
                                 "background:transparent;}QPushButton:focus{padding:-1;}"));

    m_head->setObjectName(QStringLiteral("LoginHead"));
    m_head->setFixedSize(32, 32);
    m_headNone->setObjectName(QStringLiteral("LoginHeadNo"));
    m_headNone->setFixedSize(32, 32);
    m_headNone->setStyleSheet(QStringLiteral("QLabel{border-image:url(:/icons/nobody.png);"
                                             "background-repeat:no-repeat;background-position:center;}"));
    m_name->setObjectName(QStringLiteral("LoginName"));
    m_name->setFixedWidth(kNameLeastWidth);
    m_name->setFixedHeight(32);
    m_name->setAlignment(Qt::AlignCenter);
    m_triangle->setObjectName(QStringLiteral("LoginTri"));
    m_triangle->setFixedSize(10, 6);
    m_triangle->setStyleSheet(
        QStringLiteral("QLabel{background-image:url(:/icons/Login_Triangle_n.png);"
                       "background-repeat:no-repeat;background-position:center;}"));
    m_triangle->hide();

    auto* layout = new QHBoxLayout(this);
    layout->setContentsMargins(5, 0, 0, 0);
    layout->setSpacing(2);
    // The labels have different types, so the casts give the braced list one common element type.
    // Both heads sit side by side in the layout; a hidden widget takes no room there, so the
    // visible one fills the place.
    for (QWidget* part : {static_cast<QWidget*>(m_head), static_cast<QWidget*>(m_headNone),
                          static_cast<QWidget*>(m_name), static_cast<QWidget*>(m_triangle)})
        layout->addWidget(part);

    // Has to run before any setLoginState, which uses the action created here. m_loggedIn is still
    // false, so the calls after it leave the logged-out look.
    buildMenu();
    m_head->hide();
    updateNameStyle();
    showName(m_notLoginText);
}

void LoginButton::buildMenu()
{
    auto* menu = new QMenu(this);
    menu->setObjectName(QStringLiteral("LoginMenu"));
    menu->setStyleSheet(QStringLiteral(
        "QMenu{border: 1px solid #343434;padding: 5px 2px 5px 2px;background-color: #535353;"
        "color: #ddd;font-size: 14px;}QMenu::item{padding: 5px 15px 5px 15px;}"
        "QMenu::item:selected{background-color: #434343;color: #fff;}"
        "QMenu::icon{position:absolute;left:10px}"));
    menu->setMinimumWidth(120);
    menu->addAction(QIcon(QStringLiteral(":/icons/account.png")), tr("My account"), this,
                    &LoginButton::myAccount);
    // The lambda sends a fixed 0 as the recharge type; connected directly, the signal would get
    // the action's checked flag instead.
    menu->addAction(QIcon(QStringLiteral(":/icons/recharge.png")), tr("Account recharge"), this,
                    [this] { emit recharge(0); });
    m_smartTranslateAction = menu->addAction(QIcon(QStringLiteral(":/icons/aibot.png")),
                                             tr("Smart translate"), this, &LoginButton::smartTrans);
    // Stays hidden until a login state with showSmartTranslate set arrives.
    m_smartTranslateAction->setVisible(false);
    menu->addSeparator();
    menu->addAction(QIcon(QStringLiteral(":/icons/logout.png")), tr("Log out"), this,
                    &LoginButton::personLogout);
    // With a menu set, the base class opens it on a press, which is why mousePressEvent holds the
    // press back while logged out.
    setMenu(menu);
}

void LoginButton::setLoginState(bool loggedIn, const QString& userName, bool showSmartTranslate)
{
    m_loggedIn = loggedIn;
    if (loggedIn) {
        m_headNone->hide();
        m_head->show();
        m_triangle->show();
        showName(userName);
        if (showSmartTranslate)
            m_smartTranslateAction->setVisible(true);
    } else {
        m_headNone->show();
        m_head->hide();
        showName(m_notLoginText);
        m_triangle->hide();
        m_smartTranslateAction->setVisible(false);
    }
    // Needs the new m_loggedIn, and also drops the white hover colour if the state changes to
    // logged out under the mouse.
    updateNameStyle();
}

// Changes only the text and its width; the login state, the heads and the menu stay as they are.
void LoginButton::setUserName(const QString& name)
{
    showName(name);
}

void LoginButton::showName(const QString& name)
{
    m_name->setText(name);
    // Applies the style sheet's font first, since the width below would otherwise be measured with
    // a font the label may not end up using.
    m_name->ensurePolished();
    const int need = m_name->fontMetrics().horizontalAdvance(name);
    // A name needing 50 pixels gets 70, one needing 110 gets 110, and one needing 200 gets 140.
    m_name->setFixedWidth(std::clamp(need, kNameLeastWidth, kNameMostWidth));
}

// While logged out the label holds the "Not Login" text, so test isLoggedIn() before taking this
// as a user's name.
QString LoginButton::userName() const
{
    return m_name->text();
}

void LoginButton::setHeadImage(const QPixmap& picture)
{
    m_head->setPixmap(picture);
}

void LoginButton::updateNameStyle()
{
    applyNameStyle(m_loggedIn);
}

void LoginButton::applyNameStyle(bool white)
{
    m_name->setStyleSheet(QLatin1String(white ? kWhiteName : kGreyName));
}

// Logged out, the press is not passed on, so the menu stays shut and a left press asks for the
// login; other buttons do nothing.
void LoginButton::mousePressEvent(QMouseEvent* event)
{
    if (m_loggedIn)
        QPushButton::mousePressEvent(event);
    else if (event->button() == Qt::LeftButton)
        emit personLogin();
}

void LoginButton::enterEvent(QEvent* event)
{
    QPushButton::enterEvent(event);
    if (m_loggedIn)
        m_head->setHovered(true);
    // White is the hover colour in both states; it makes a difference only while logged out, when
    // the name is otherwise grey.
    applyNameStyle(true);
}

void LoginButton::leaveEvent(QEvent* event)
{
    QPushButton::leaveEvent(event);
    if (m_loggedIn)
        m_head->setHovered(false);
    updateNameStyle();
}
