/*
 * Shows the local debugging page in an embedded web view. The constructor loads the page and shows
 * the window; the close button hides it and leaves a blank page behind, so it must come back
 * through reloadAndShow, which loads the address again.
 */
#include "widgets/inspector.h"

#include "ui_inspector.h"

#include <QHostAddress>
#include <QStackedLayout>
#include <QWebEngineView>

namespace {

// Must equal the port the engine was started with.
constexpr int kRemoteDebuggingPort = 18999;

} // namespace

Inspector::Inspector(QWidget* parent)
    : QDialog(parent), ui(new Ui::Inspector), m_view(new QWebEngineView(this))
{
    ui->setupUi(this);
    connect(ui->btnClose, &QPushButton::clicked, this, &Inspector::closePage);
    auto* layout = new QStackedLayout(ui->frame);
    layout->addWidget(m_view);
    m_view->load(debuggingPageUrl());
    show();
}

Inspector::~Inspector()
{
    delete ui;
}

void Inspector::reloadAndShow()
{
    m_view->load(debuggingPageUrl());
    show();
}

QUrl Inspector::debuggingPageUrl()
{
    QUrl url;
    url.setScheme(QStringLiteral("http"));
    url.setHost(QHostAddress(QHostAddress::LocalHost).toString());
    url.setPort(kRemoteDebuggingPort);
    return url;
}

// A hidden inspector keeps no connection to the debugging port open.
void Inspector::closePage()
{
    hide();
    m_view->stop();
    m_view->setUrl(QUrl(QStringLiteral("about:blank")));
}
