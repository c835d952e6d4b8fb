#pragma once
// The update check: the service names a newer version, which is then offered or, when forced,
// downloaded before the program closes.

#include <QCoreApplication>

#include <functional>

class QJsonObject;
class QString;
class QWidget;

class UpdateCheck {
    Q_DECLARE_TR_FUNCTIONS(UpdateCheck)
public:
    // Asks the service for a newer version and offers or forces its download. onResult gets
    // false when there is none; a failed request only reaches the log.
    static void run(QWidget* parent, bool manual, std::function<void(bool)> onResult);

private:
    static void handleReply(QWidget* parent, bool manual,
                            const std::function<void(bool)>& onResult, const QJsonObject& data);
    static void forceUpdate(QWidget* parent, const QString& url, const QString& description);
    static void offerUpdate(QWidget* parent, bool manual, const QString& url,
                            const QString& description);
};
