/*
 * Forwards the calls that GlobalSettings makes through its host interface to the network classes,
 * message boxes and application, so that core code need not include them.
 */
#include "app/appsettingshost.h"

#include "app/application.h"
#include "core/globalsettings.h"
#include "net/webbridge.h"
#include "net/websocketclient.h"
#include "widgets/common_boxes.h"

void AppSettingsHost::install()
{
    // Static because GlobalSettings is handed its address; repeated calls install the same object.
    static AppSettingsHost host;
    GlobalSettings::instance()->setHost(&host);
}

WebBridge* AppSettingsHost::createWebBridge(QObject* parent)
{
    // The parent given by the caller owns the new object.
    return new WebBridge(parent);
}

WebSocketClient* AppSettingsHost::createWebSocketClient(QObject* parent)
{
    return new WebSocketClient(parent);
}

void AppSettingsHost::openPushChannel(WebSocketClient* channel)
{
    channel->open();
}

void AppSettingsHost::closePushChannel(WebSocketClient* channel)
{
    channel->close();
}

void AppSettingsHost::showInformation(const QString& text, const QString& buttonText)
{
    Common::informationBox(text, buttonText);
}

void AppSettingsHost::showFileWriteFailed()
{
    Application::showFileWriteFailed(nullptr);
}
