#pragma once
// GlobalSettings' web services and boxes, made of the floors above core: the page bridge and the
// push channel of net/, the message boxes of widgets/ and the application.

#include "core/globalsettingshost.h"

class AppSettingsHost : public GlobalSettingsHost {
public:
    // Installs the program's one host. Start-up does it before GlobalSettings::init(), and so does
    // a test that runs init() or the folder checks.
    static void install();

    WebBridge* createWebBridge(QObject* parent) override;
    WebSocketClient* createWebSocketClient(QObject* parent) override;
    void openPushChannel(WebSocketClient* channel) override;
    void closePushChannel(WebSocketClient* channel) override;
    void showInformation(const QString& text, const QString& buttonText) override;
    void showFileWriteFailed() override;
};
