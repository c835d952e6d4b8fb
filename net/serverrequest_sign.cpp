#include "net/serverrequest.h"

#include "core/globalsettings.h"

#include <QCryptographicHash>
#include <QDebug>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QUrl>
#include <QUrlQuery>

namespace ServerRequest {

namespace {

constexpr int kUpdateCheckTimeoutMs = 3000;

QString keyValue(GlobalSettings::SettingKey key)
{
    return GlobalSettings::instance()->value(key);
}

QString hexDigest(const QString& input, QCryptographicHash::Algorithm algorithm)
{
    return QString::fromLatin1(QCryptographicHash::hash(input.toUtf8(), algorithm).toHex());
}

} // namespace

QString makeSign(const QString& t, const QString& query)
{
    return hexDigest(keyValue(GlobalSettings::SignKey) + t + query, QCryptographicHash::Sha1);
}

QString makeSk(const QStringList& values)
{
    return hexDigest(keyValue(GlobalSettings::SkKey) + values.join(QString()),
                     QCryptographicHash::Md5);
}

void appInit(SuccessCallback success, FailureCallback failure)
{
    if (postedToGuiThread([=] { appInit(success, failure); }))
        return;
    qDebug() << "ServerRequest::appInit";
    auto* manager = new QNetworkAccessManager;
    manager->setTransferTimeout(kUpdateCheckTimeoutMs);
    const QString userAgent = GlobalSettings::userAgent();
    qDebug() << "user-agent:" << userAgent;
    const QString vcode = GlobalSettings::version().remove(QLatin1Char('.'));
    const QString ak = hexDigest(keyValue(GlobalSettings::UpdateCheckKey) + userAgent
                                     + QStringLiteral("vcode=") + vcode,
                                 QCryptographicHash::Md5);

    QUrl url(keyValue(GlobalSettings::RequestHost) + QStringLiteral("/checkUpdate"),
             QUrl::TolerantMode);
    QUrlQuery query;
    query.addQueryItem(QStringLiteral("vcode"), vcode);
    query.addQueryItem(QStringLiteral("ak"), ak);
    url.setQuery(query);
    QNetworkRequest request(url);
    request.setHeader(QNetworkRequest::UserAgentHeader, userAgent);
    request.setTransferTimeout(kUpdateCheckTimeoutMs);
    QNetworkReply* reply = manager->get(request);
    watchReply(request, RequestPayload(), manager, reply, std::move(success), std::move(failure),
               false, {});
}

} // namespace ServerRequest
