/*
 * Asks the service about a newer version and turns the answer into a forced or an optional
 * download. run() sends the request and handleReply() sorts the answer: no url means no update,
 * forceUpdate 1 leads to a download and a delayed close, and the rest becomes a question. The
 * ignored version is remembered in the settings by its download url, which a later check compares
 * with the new answer.
 */
#include "net/updatecheck.h"

#include "core/globalsettings.h"
#include "net/common_web.h"
#include "net/serverrequest.h"
#include "widgets/common_boxes.h"

#include <QApplication>
#include <QDebug>
#include <QJsonObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <algorithm>

namespace {

constexpr int kForcedQuitDelayMs = 3000;
constexpr int kForcedUpdate = 1;

// Each window's own closing path runs, so unsaved work is asked about before the program ends;
// it ends only when every window has closed.
void closeForUpdate()
{
    QApplication::closeAllWindows();
    // The list also holds hidden top-level widgets, so visibility shows whether some window
    // refused to close.
    const QWidgetList windows = QApplication::topLevelWidgets();
    if (std::none_of(windows.cbegin(), windows.cend(),
                     [](const QWidget* window) { return window->isVisible(); }))
        QCoreApplication::quit();
}

} // namespace

void UpdateCheck::run(QWidget* parent, bool manual, std::function<void(bool)> onResult)
{
    // The parent may be gone by the time the service answers; the boxes then have none.
    const QPointer<QWidget> boxParent(parent);
    ServerRequest::appInit(
        [boxParent, manual, onResult](const QJsonDocument& reply) {
            qDebug() << "ServerRequest::appInit ok";
            // A reply without a "data" object gives an empty one here, which handleReply treats as
            // no update.
            handleReply(boxParent.data(), manual, onResult,
                        reply.object().value(QLatin1String("data")).toObject());
        },
        [](int code, const QString& message) {
            qDebug() << "ServerRequest::appInit error" << code << message;
        });
}

void UpdateCheck::handleReply(QWidget* parent, bool manual,
                              const std::function<void(bool)>& onResult, const QJsonObject& data)
{
    if (!data.contains(QLatin1String("url"))) {
        if (onResult)
            onResult(false);
        return;
    }
    const QString url = data.value(QLatin1String("url")).toString();
    const QString description = data.value(QLatin1String("updateDes")).toString();
    // toInt() gives 0 for a missing value or a JSON string, so just the number 1 forces the
    // update.
    if (data.value(QLatin1String("forceUpdate")).toInt() == kForcedUpdate)
        forceUpdate(parent, url, description);
    else
        offerUpdate(parent, manual, url, description);
}

void UpdateCheck::forceUpdate(QWidget* parent, const QString& url, const QString& description)
{
    Common::informationBox(
        tr("The current version is too old, the new version will be downloaded.") + "\n\n"
            + description,
        tr("OK"), parent);
    Common::openWebAddress(url);
    QTimer::singleShot(kForcedQuitDelayMs, qApp, closeForUpdate);
}

void UpdateCheck::offerUpdate(QWidget* parent, bool manual, const QString& url,
                              const QString& description)
{
    GlobalSettings* settings = GlobalSettings::instance();
    // The url identifies the version: a release with another url is offered again even if the
    // previous one was ignored.
    const bool ignored = settings->value(GlobalSettings::IgnoreUnforcedUpgrade) == url;
    if (!manual && ignored)
        return;
    const QString text = description.isEmpty()
                             ? tr("New version available, download?")
                             : tr("New version available,") + "\n" + description + "\n\n"
                                   + tr("Download?");
    // A manual check shows the box with the tick as it was stored, so the user can also take it
    // back.
    bool ignore = ignored;
    const bool download =
        Common::questionBoxWithCheckBox(text, tr("Ignore this version"), &ignore, parent);
    // Stored whatever the answer to the download question; "0" matches no download url and so
    // clears the mark.
    settings->setValue(GlobalSettings::IgnoreUnforcedUpgrade, ignore ? url : QStringLiteral("0"));
    if (download)
        Common::openWebAddress(url);
}
