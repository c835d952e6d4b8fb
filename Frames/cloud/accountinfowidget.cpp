/*
 * Draws the account panel and passes the user's wishes on. Login, logout and link requests leave
 * as signals to the registered main window, whose notifications come back to slots that redraw the
 * name, picture and quota. The business type selects title, unit and button links, and is also
 * what a refresh sends to the server. Each guide button carries its link as a property, so one
 * slot can serve them all.
 */
#include "Frames/cloud/accountinfowidget.h"

#include "core/common_files.h"
#include "core/common_format.h"
#include "net/serverrequest_requests.h"

#include <QFrame>
#include <QGraphicsDropShadowEffect>
#include <QHBoxLayout>
#include <QJsonObject>
#include <QLabel>
#include <QPointer>
#include <QPushButton>
#include <QTimer>
#include <QVBoxLayout>
#include <QtDebug>

namespace {

// Written by the constructor and setBusinessType, read back in onGuideButtonclicked.
const char kLinkProperty[] = "linkUrl";

// Returned by reference so that setMainWindow can assign to it. The QPointer becomes null when the
// window is destroyed, so later panels find no window instead of a dangling pointer.
QPointer<QObject>& registeredWindow()
{
    static QPointer<QObject> window;
    return window;
}

QPushButton* guideButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(28);
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QPushButton* flatButton(const QString& text, const char* name, QWidget* parent)
{
    auto* button = new QPushButton(text, parent);
    button->setObjectName(QLatin1String(name));
    button->setMinimumHeight(28);
    button->setStyleSheet(QStringLiteral("border:none;"));
    button->setCursor(Qt::PointingHandCursor);
    return button;
}

QLabel* namedLabel(const QString& text, const char* name, QWidget* parent)
{
    auto* label = new QLabel(text, parent);
    label->setObjectName(QLatin1String(name));
    return label;
}

} // namespace

AccountInfoWidget::AccountInfoWidget(QWidget* parent) : QWidget(parent)
{
    buildForm();
    setStyleSheet(Common::readTextFile(QStringLiteral(":/qss/account_info.qss"),
                                       QStringLiteral("UTF-8")));
    showLoggedIn(false);
    connectMainWindow();
    // Connected by hand, because connectSlotsByName only considers slots whose names begin with
    // on_.
    for (QPushButton* button :
         {m_accountCenterButton, m_tutorialButton, m_recordButton, m_learnAboutButton})
        connect(button, &QPushButton::clicked, this, &AccountInfoWidget::onGuideButtonclicked);
    // This link is the same for every business; the other buttons get theirs in setBusinessType.
    m_accountCenterButton->setProperty(kLinkProperty, int(GuideMyAccount));
    m_logoutButton->hide();
    m_businesses = {{tr("AI translate duration"), tr("minute")},
                    {tr("Machine translate duration"), tr("character")},
                    {tr("AI grab duration"), tr("minute")},
                    {tr("Smart dubbing duration"), tr("minute")}};
    // Wires the login and logout buttons, whose object names must match the on_ slots.
    QMetaObject::connectSlotsByName(this);
}

void AccountInfoWidget::setMainWindow(QObject* window)
{
    // Panels look the window up once, in their constructor, so one built before this call stays
    // unconnected.
    registeredWindow() = window;
}

QObject* AccountInfoWidget::mainWindow()
{
    return registeredWindow();
}

void AccountInfoWidget::buildForm()
{
    setObjectName(QStringLiteral("AccountInfoWidget"));
    resize(340, 541);
    auto* outer = new QVBoxLayout(this);
    outer->setContentsMargins(0, 0, 0, 0);
    m_frame = new QFrame(this);
    m_frame->setObjectName(QStringLiteral("frame_5"));
    m_frame->setFixedWidth(340);
    outer->addWidget(m_frame);

    auto* layout = new QVBoxLayout(m_frame);
    m_imageLabel = namedLabel(tr("Image"), "imageLabel", m_frame);
    m_imageLabel->setFixedSize(60, 60);
    m_imageLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_imageLabel, 0, Qt::AlignHCenter);
    m_nameLabel = namedLabel(tr("[name]"), "nameLabel", m_frame);
    m_nameLabel->setAlignment(Qt::AlignCenter);
    layout->addWidget(m_nameLabel);
    m_loginButton = flatButton(tr("Login"), "loginButton", m_frame);
    layout->addWidget(m_loginButton);
    m_logoutButton = flatButton(tr("Logout"), "logoutButton", m_frame);
    layout->addWidget(m_logoutButton);

    auto* titleRow = new QHBoxLayout;
    m_titleLabel = namedLabel(tr("[title]"), "titleLabel", m_frame);
    m_titleLabel->setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Preferred);
    titleRow->addWidget(m_titleLabel);
    m_accountCenterButton = new QPushButton(tr("Account Center>>"), m_frame);
    m_accountCenterButton->setObjectName(QStringLiteral("accountCenterButton"));
    m_accountCenterButton->setCursor(Qt::PointingHandCursor);
    titleRow->addWidget(m_accountCenterButton);
    layout->addLayout(titleRow);

    m_remainLabel0 = namedLabel(tr("[remain text 1]"), "remainLabel0", m_frame);
    layout->addWidget(m_remainLabel0);
    m_remainLabel1 = namedLabel(tr("[remain text 2]"), "remainLabel1", m_frame);
    layout->addWidget(m_remainLabel1);
    m_line = new QFrame(m_frame);
    m_line->setObjectName(QStringLiteral("line"));
    m_line->setFrameShape(QFrame::HLine);
    layout->addWidget(m_line);

    m_comFuncLabel = namedLabel(tr("Common functions"), "comFuncLabel", m_frame);
    layout->addWidget(m_comFuncLabel);
    auto* guideRow = new QHBoxLayout;
    m_tutorialButton = guideButton(tr("Tutorial"), "tutorialButton", m_frame);
    m_recordButton = guideButton(tr("Generation records"), "recordButton", m_frame);
    guideRow->addWidget(m_tutorialButton);
    guideRow->addWidget(m_recordButton);
    layout->addLayout(guideRow);
    m_learnAboutButton = guideButton(tr("Learn about"), "learnAboutButton", m_frame);
    layout->addWidget(m_learnAboutButton);
    layout->addStretch(1);
}

// String-based, because the window's class is out of this floor's reach.
void AccountInfoWidget::connectMainWindow()
{
    QObject* window = mainWindow();
    // Without a window the requests reach nobody through this wiring, but the business type and
    // the quota still work.
    if (!window)
        return;
    // These signatures are compared as text at run time. A mismatch compiles and leaves only a
    // warning and a dead connection, so a renamed slot or changed argument in the window must be
    // repeated here.
    connect(this, SIGNAL(tryLogin()), window, SLOT(onLogin()));
    connect(this, SIGNAL(tryLogout()), window, SLOT(onLogout()));
    connect(this, SIGNAL(tryOpenGuideLink(GuideSubLinkType)), window,
            SLOT(openGuideLink(GuideSubLinkType)));
    connect(window, SIGNAL(loginSuccessNotify(QString, QString, bool)), this,
            SLOT(onLoginSuccessNotify(QString, QString, bool)));
    connect(window, SIGNAL(logoutNotify()), this, SLOT(onLogoutNotify()));
    // Goes to the filtering slot, since the window announces a type that may belong to another
    // panel.
    connect(window, SIGNAL(refreshAccountInfo(int)), this, SLOT(onRefreshAccountInfoOf(int)));
}

void AccountInfoWidget::setBusinessType(int type)
{
    // With four businesses, 0 or 5 is ignored and the earlier type stays in force.
    if (type != -1 && (type < 1 || type > m_businesses.size()))
        return;
    // Stored before the return below, so -1 really switches refreshes off; the labels keep their
    // last text.
    m_businessType = type;
    if (type == -1)
        return;
    m_titleLabel->setText(m_businesses.at(type - 1).first);
    // Only type 1 shows the records button, and only its case below sets that button's link.
    m_recordButton->setVisible(type == 1);
    const QString humanServices = tr("Learn about official human translation services");
    switch (type) {
    case 1:
        m_tutorialButton->setProperty(kLinkProperty, int(GuideAiNotice));
        m_recordButton->setProperty(kLinkProperty, int(GuideRecharge));
        m_learnAboutButton->setProperty(kLinkProperty, int(GuideTranslateService));
        m_learnAboutButton->setText(humanServices);
        break;
    case 3:
        m_tutorialButton->setProperty(kLinkProperty, int(GuideAiGrabTutorial));
        m_learnAboutButton->setProperty(kLinkProperty, int(GuideTranslateService));
        m_learnAboutButton->setText(humanServices);
        break;
    case 4:
        m_tutorialButton->setProperty(kLinkProperty, int(GuideSmartDubbingTutorial));
        m_learnAboutButton->setProperty(kLinkProperty, int(GuideVoiceService));
        m_learnAboutButton->setText(tr("Learn about official voice dubbing services"));
        break;
    default:
        break;
    }
    // Puts dashes in place of numbers that belonged to the previous business. No request is made
    // here; real numbers come with the next refresh.
    showQuota(-1, -1);
}

void AccountInfoWidget::onRefreshAccountInfoOf(int accountInfoType)
{
    // A notice for type 3 leaves a panel of type 1 alone and saves it a request.
    if (accountInfoType == m_businessType)
        onRefreshAccountInfo();
}

void AccountInfoWidget::onRefreshAccountInfo()
{
    if (m_businessType == -1)
        return;
    // The reply may come after the panel is gone. The guarded pointer is null by then, where a
    // captured this would dangle.
    QPointer<AccountInfoWidget> self(this);
    ServerRequest::accountSummary(
        m_businessType,
        [self](const QJsonDocument& reply) {
            if (!self)
                return;
            // A missing or wrongly typed "data" becomes an empty object, whose values then fail
            // the number check below.
            const QJsonObject data = reply.object().value(QStringLiteral("data")).toObject();
            const QJsonValue free = data.value(QStringLiteral("freeAvailable"));
            const QJsonValue pay = data.value(QStringLiteral("payAvailable"));
            // A reply of another shape would show a quota of 0.
            if (!free.isDouble() || !pay.isDouble()) {
                qDebug() << "ServerRequest::accountSummary error: no quota in" << reply.toJson();
                return;
            }
            self->showQuota(free.toInt(), pay.toInt());
        },
        [](int code, const QString& text) {
            // A failure is only logged, so the labels keep what they showed before.
            qDebug() << "ServerRequest::accountSummary error" << code << text;
        });
}

void AccountInfoWidget::showQuota(int free, int pay)
{
    // Logout calls this whatever the type is, and -1 would read the list at index -2.
    if (m_businessType == -1)
        return;
    const QString unit = m_businesses.at(m_businessType - 1).second;
    // Two -1 values mean that the quota is unknown; 0 and 0 is a real, used-up quota and is shown
    // as numbers.
    if (free == -1 && pay == -1) {
        m_remainLabel0->setText(tr("-- %1").arg(unit));
        m_remainLabel1->setText(tr("remain free : -- %1\n remain pay : -- %2").arg(unit, unit));
        return;
    }
    const QLocale numbers = locale();
    // The sum is taken in 64 bits so that two large quotas cannot overflow. In an English locale,
    // 1200 free and 300 paid minutes read "remain 1,500 minute".
    m_remainLabel0->setText(tr("remain %1 %2").arg(numbers.toString(qint64(free) + pay), unit));
    m_remainLabel1->setText(tr("remain free : %1 %2\n remain pay : %3 %4")
                                .arg(numbers.toString(free), unit, numbers.toString(pay), unit));
}

void AccountInfoWidget::showLoggedIn(bool loggedIn)
{
    // Resets the picture in both states, so a caller with a picture of its own must set it
    // afterwards.
    setAvatar(QPixmap(QStringLiteral(":/icons/nobody.png")));
    m_nameLabel->setVisible(loggedIn);
    m_loginButton->setVisible(!loggedIn);
}

// An unreadable picture leaves the label transparent rather than showing the default head.
void AccountInfoWidget::setAvatar(const QPixmap& picture)
{
    const QSize size = m_imageLabel->size();
    if (picture.isNull()) {
        QPixmap empty(size);
        // A new pixmap starts with undefined content, so it has to be filled.
        empty.fill(Qt::transparent);
        m_imageLabel->setPixmap(empty);
        return;
    }
    // The label is 60 by 60, so the radius is 30 and the rounded square becomes a circle.
    const qreal radius = size.width() / 2.0;
    m_imageLabel->setPixmap(Common::roundedPixmap(picture, size, radius, radius));
}

void AccountInfoWidget::onLoginSuccessNotify(const QString& userInfo, const QString& facePath,
                                             bool showGptButton)
{
    Q_UNUSED(showGptButton)
    m_nameLabel->setText(userInfo);
    // Comes before the user's picture, because it puts the default head back.
    showLoggedIn(true);
    setAvatar(QPixmap(facePath));
    // Does nothing while the business type is -1.
    onRefreshAccountInfo();
    // The panel's own signal without arguments, sent on once name and picture are in place; the
    // quota reply may still be under way.
    emit loginSuccessNotify();
}

void AccountInfoWidget::onLogoutNotify()
{
    // Clears the numbers of the account that has just left.
    showQuota(-1, -1);
    showLoggedIn(false);
    emit logoutSuccessNotify();
}

void AccountInfoWidget::onGuideButtonclicked()
{
    // There is a sender only while a signal is being delivered; a direct call gets null and opens
    // nothing.
    auto* button = qobject_cast<QPushButton*>(sender());
    if (!button)
        return;
    // The link was stored as a plain int, so it is cast back to the enumeration here.
    emit tryOpenGuideLink(GuideSubLinkType(button->property(kLinkProperty).toInt()));
}

void AccountInfoWidget::on_loginButton_clicked()
{
    emit tryLogin();
}

void AccountInfoWidget::on_logoutButton_clicked()
{
    emit tryLogout();
}

void AccountInfoWidget::showEvent(QShowEvent* event)
{
    QWidget::showEvent(event);
    if (m_shadowApplied)
        return;
    // Several shows within the half second start several timers, so the flag is tested again when
    // each fires. If the panel is hidden by then nothing happens and the next show tries again. A
    // destroyed panel cancels its timers, as it is their context object.
    QTimer::singleShot(500, this, [this] {
        if (isVisible() && !m_shadowApplied)
            applyShadows();
    });
}

void AccountInfoWidget::applyShadows()
{
    for (QPushButton* button : {m_learnAboutButton, m_tutorialButton, m_recordButton}) {
        // A widget takes ownership of its effect and an effect serves one widget, so each button
        // needs its own.
        auto* shadow = new QGraphicsDropShadowEffect(button);
        shadow->setBlurRadius(5);
        shadow->setColor(Qt::gray);
        // No offset spreads the shadow evenly around the button.
        shadow->setOffset(0);
        button->setGraphicsEffect(shadow);
    }
    m_shadowApplied = true;
}
