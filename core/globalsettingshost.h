#pragma once
// What GlobalSettings needs of the floors above core: the web services it holds for the whole
// program and the boxes of its folder checks. app/ implements it; start-up installs it before
// GlobalSettings::init().

class QObject;
class QString;
class WebBridge;
class WebSocketClient;

class GlobalSettingsHost {
public:
    virtual ~GlobalSettingsHost() = default;

    // init() makes each once, owned by `parent`.
    virtual WebBridge* createWebBridge(QObject* parent) = 0;
    virtual WebSocketClient* createWebSocketClient(QObject* parent) = 0;
    // The push channel is open while a user is logged in.
    virtual void openPushChannel(WebSocketClient* channel) = 0;
    virtual void closePushChannel(WebSocketClient* channel) = 0;
    // Boxes without a parent window.
    virtual void showInformation(const QString& text, const QString& buttonText) = 0;
    virtual void showFileWriteFailed() = 0;
};
