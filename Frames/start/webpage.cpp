#include "Frames/start/webpage.h"

#include "core/globalsettings.h"
#include "net/pagebridge.h"

#include <QDebug>
#include <QDesktopServices>
#include <QWebChannel>

// The profile is set up before the first page is made on it, so no page loads without it.
WebPage::WebPage(QObject* parent)
    : QWebEnginePage(GlobalSettings::instance()->webEngineProfile(), parent)
{
}

PageBridge* WebPage::publishBridge(WebBridge* bridge)
{
    auto* channel = new QWebChannel(this);
    auto* pageBridge = new PageBridge(bridge, [this] { return url(); }, channel);
    connect(this, &QWebEnginePage::loadStarted, channel,
            [pageBridge] { pageBridge->forgetDroppedFiles(); });
    channel->registerObject(QStringLiteral("bridge"), pageBridge);
    setWebChannel(channel);
    m_pageBridge = pageBridge;
    return pageBridge;
}

PageBridge* WebPage::pageBridge() const
{
    return m_pageBridge;
}

QString WebPage::singleQuotedScriptText(QString text)
{
    // Backslashes first, so the ones added for apostrophes stay single.
    text.replace(QLatin1Char('\\'), QLatin1String("\\\\"));
    text.replace(QLatin1Char('\''), QLatin1String("\\'"));
    text.replace(QChar(0x2028), QLatin1String("\\u2028"));
    text.replace(QChar(0x2029), QLatin1String("\\u2029"));
    return text;
}

bool WebPage::acceptNavigationRequest(const QUrl& url, NavigationType type, bool isMainFrame)
{
    Q_UNUSED(isMainFrame)
    const QString scheme = url.scheme().toLower();
    if (scheme == QLatin1String("http") || scheme == QLatin1String("https")
        || scheme == QLatin1String("about"))
        return true;
    if (scheme == QLatin1String("mailto")) {
        // Only a user's click reaches the mail program; a page cannot open it by script.
        if (type == NavigationTypeLinkClicked)
            QDesktopServices::openUrl(url);
        return false;
    }
    qInfo().noquote() << "WebPage: navigation refused for scheme" << scheme;
    return false;
}
