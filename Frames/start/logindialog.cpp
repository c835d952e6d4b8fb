#include "Frames/start/logindialog.h"

#include "Frames/start/webpage.h"
#include "core/globalsettings.h"
#include "net/webbridge.h"

#include <QScreen>
#include <QShortcut>
#include <QUrl>
#include <QVBoxLayout>
#include <QWebEngineView>

namespace {

const QSize kLoginSize(423, 334);
constexpr int kMinimumSide = 200;

} // namespace

LoginDialog::LoginDialog(QWidget* parent) : QDialog(parent), m_loginView(new QWebEngineView(this))
{
    setObjectName(QStringLiteral("LoginDialog"));
    setWindowTitle(tr("login"));
    auto* verticalLayout = new QVBoxLayout(this);
    verticalLayout->setObjectName(QStringLiteral("verticalLayout"));
    verticalLayout->setContentsMargins(0, 0, 0, 0);
    verticalLayout->setSpacing(0);
    m_loginView->setObjectName(QStringLiteral("loginView"));
    m_loginView->setContextMenuPolicy(Qt::NoContextMenu);
    verticalLayout->addWidget(m_loginView);
    setFixedSize(kLoginSize);
    setWindowFlags(Qt::Dialog | Qt::WindowCloseButtonHint);

    auto* page = new WebPage(m_loginView);
    m_loginView->setPage(page);
    if (WebBridge* bridge = GlobalSettings::instance()->webBridge()) {
        page->publishBridge(bridge);
        connect(bridge, &WebBridge::loginSuccess, this, &LoginDialog::onLoginSuccess);
        connect(bridge, &WebBridge::loginPageResize, this, &LoginDialog::fitPageSize);
    }
    connect(new QShortcut(QKeySequence(Qt::Key_F5), this), &QShortcut::activated, this, [this] {
        loadLoginPage();
        setFixedSize(kLoginSize);
    });
    loadLoginPage();
}

void LoginDialog::loadLoginPage()
{
    m_loginView->load(
        QUrl(GlobalSettings::instance()->value(GlobalSettings::LoginUrl), QUrl::TolerantMode));
}

void LoginDialog::onLoginSuccess()
{
    if (GlobalSettings::instance()->hasLogin())
        return;
    accept();
    loadLoginPage();
}

void LoginDialog::fitPageSize(int width, int height)
{
    qInfo("LoginDialog: the login page asks for %d x %d", width, height);
    const QSize available = screen()->availableSize();
    setFixedSize(qBound(kMinimumSide, width, qMax(kMinimumSide, available.width())),
                 qBound(kMinimumSide, height, qMax(kMinimumSide, available.height())));
}
