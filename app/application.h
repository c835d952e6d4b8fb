#pragma once
// The program's application object: project files handed over by the desktop, facts for the
// start-up log, and the update check.

#include <QApplication>
#include <QSize>
#include <QString>

#include <functional>

class QJsonObject;
class QWidget;

class Application : public QApplication {
    Q_OBJECT
public:
    Application(int& argc, char** argv);

    bool event(QEvent* e) override;

    // Asks the service for a newer version and offers or forces its download. onResult gets
    // false when there is none; a failed request only reaches the log.
    static void checkForUpdate(QWidget* parent, bool manual, std::function<void(bool)> onResult);
    static void showFileWriteFailed(QWidget* parent);
    // The OpenGL renderer's name, empty when no OpenGL context can be made.
    static QString graphicsAdapterNames();
    // Pixels of the screen holding the point (10, 10); invalid when no screen holds it. Before
    // the application object exists the X server is asked.
    static QSize primaryScreenResolution();
    static QString architectureText();

private:
    static void handleUpdateReply(QWidget* parent, bool manual,
                                  const std::function<void(bool)>& onResult,
                                  const QJsonObject& data);
    static void forceUpdate(QWidget* parent, const QString& url, const QString& description);
    static void offerUpdate(QWidget* parent, bool manual, const QString& url,
                            const QString& description);
};
