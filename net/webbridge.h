#pragma once
// The object the service's web pages talk to the program through, published as "bridge".

#include <QJsonDocument>
#include <QObject>

class WebBridge : public QObject {
    Q_OBJECT
public:
    explicit WebBridge(QObject* parent = nullptr);

signals:
    void loginSuccess(const QJsonDocument& doc);
    void logout();
    void noUnreadSystemMsg();
    void getClientVersion();
    void openAIPage(int pageType);
};
