/*
 * Stands between one page and the shared bridge and decides, message by message, what gets
 * through. The page's address is checked first, then an upload request is cut down to files that
 * were dropped on this view. The set of dropped paths links the two directions: onDragFile fills
 * it, withDroppedPathsOnly reads it and forgetDroppedFiles empties it.
 */
#include "net/pagebridge.h"

#include "core/globalsettings.h"

#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

int defaultPort(const QString& scheme)
{
    if (scheme == QLatin1String("http"))
        return 80;
    if (scheme == QLatin1String("https"))
        return 443;
    // Any other scheme has no default, so two such addresses without a port both yield -1 and
    // count as equal.
    return -1;
}

bool sameOrigin(const QUrl& a, const QUrl& b)
{
    const QString scheme = a.scheme().toLower();
    return !a.host().isEmpty() && scheme == b.scheme().toLower()
           && a.host().compare(b.host(), Qt::CaseInsensitive) == 0
           && a.port(defaultPort(scheme)) == b.port(defaultPort(scheme));
}

bool isInsideDomain(const QUrl& url)
{
    QString domain = GlobalSettings::instance()->value(GlobalSettings::CookieMatchDomain).toLower();
    while (domain.startsWith(QLatin1Char('.')))
        domain.remove(0, 1);
    // The added dot keeps the match on a label boundary: with the domain ".example.com",
    // a.example.com is inside and badexample.com is not.
    const QString host = url.host().toLower();
    return !domain.isEmpty() && url.scheme().toLower() == QLatin1String("https")
           && (host == domain || host.endsWith(QLatin1Char('.') + domain));
}

QString originText(const QUrl& url)
{
    // Leaves scheme, host and port, so the log gets no user name, path or query.
    return url.adjusted(QUrl::RemoveUserInfo | QUrl::RemovePath | QUrl::RemoveQuery
                        | QUrl::RemoveFragment)
        .toString();
}

} // namespace

PageBridge::PageBridge(WebBridge* target, PageUrl pageUrl, QObject* parent)
    : WebBridge(parent), m_target(target), m_pageUrl(std::move(pageUrl))
{
}

bool PageBridge::isServiceOrigin(const QUrl& url)
{
    if (!url.isValid())
        return false;
    const GlobalSettings* settings = GlobalSettings::instance();
    for (GlobalSettings::SettingKey key :
         {GlobalSettings::MainHost, GlobalSettings::WorkHost, GlobalSettings::RequestHost}) {
        if (sameOrigin(QUrl(settings->value(key)), url))
            return true;
    }
    return isInsideDomain(url);
}

void PageBridge::notify(const QString& data)
{
    // Asked anew for each message, because the view may have moved to another page since the last
    // one.
    const QUrl url = m_pageUrl();
    if (!isServiceOrigin(url)) {
        qInfo().noquote() << "WebBridge: message refused from" << originText(url);
        return;
    }
    m_target->notify(withDroppedPathsOnly(data));
}

void PageBridge::onDragFile(const QString& files)
{
    // Text that is not a JSON array yields no paths. The paths are recorded before the drop is
    // passed on, so an upload request made in response already finds them.
    for (const QJsonValue& path : QJsonDocument::fromJson(files.toUtf8()).array()) {
        if (path.isString())
            m_droppedPaths.insert(path.toString());
    }
    WebBridge::onDragFile(files);
}

void PageBridge::forgetDroppedFiles()
{
    m_droppedPaths.clear();
}

QString PageBridge::withDroppedPathsOnly(const QString& data) const
{
    const QJsonDocument doc = QJsonDocument::fromJson(data.toUtf8());
    QJsonObject message = doc.object();
    if (message.value("action").toString() != QLatin1String("dragFilesUpload")
        || !message.value("path").isArray())
        return data;
    QJsonArray kept;
    for (const QJsonValue& path : message.value("path").toArray()) {
        if (path.isString() && m_droppedPaths.contains(path.toString()))
            kept.append(path);
        else
            qInfo() << "WebBridge: upload refused for a file not dropped on this page";
    }
    // Replaced even when nothing was kept, so the message still goes out, with an empty list.
    message.insert("path", kept);
    return QString::fromUtf8(QJsonDocument(message).toJson(QJsonDocument::Compact));
}
