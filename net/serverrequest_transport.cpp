#include "net/serverrequest.h"

#include "widgets/common_boxes.h"
#include "core/globalsettings.h"
#include "core/mediataskterminater.h"

#include <QApplication>
#include <QDebug>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkCookie>
#include <QNetworkReply>
#include <QSslConfiguration>
#include <QSslError>
#include <QThread>
#include <QUrl>
#include <QWidget>

#include <algorithm>

namespace ServerRequest {

namespace {

constexpr int kNetworkCodeFactor = 65536;
constexpr int kCompressAbove = 1024;
constexpr int kCompressLevel = 5;
// qCompress puts the uncompressed length in front of the zlib stream.
constexpr int kQCompressLengthBytes = 4;
constexpr int kSlowTransferTimeoutMs = 60000;

bool isSlowPath(const QString& path)
{
    static const QStringList paths{
        QStringLiteral("/pc/synctask/pushAllSubs"),  QStringLiteral("/g2p/count"),
        QStringLiteral("/pc/spellCheckTxt"),         QStringLiteral("/pc/textToSpeech"),
        QStringLiteral("/pc/ocrPic"),                QStringLiteral("/pc/ocrPicOnce"),
        QStringLiteral("/pc/doForceAlign"),          QStringLiteral("/pc/getDubLanguageCode"),
        QStringLiteral("/pc/getForceAlignVoiceCode"), QStringLiteral("/pc/formatChinese"),
    };
    return paths.contains(path);
}

QUrl serviceUrl(const QString& path)
{
    return QUrl(GlobalSettings::instance()->value(GlobalSettings::RequestHost) + path,
                QUrl::TolerantMode);
}

void setCommonHeaders(QNetworkRequest& request)
{
    const QList<QNetworkCookie> cookies = GlobalSettings::instance()->serviceCookies();
    if (!cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    request.setHeader(QNetworkRequest::UserAgentHeader, GlobalSettings::userAgent());
}

void enableOcspStapling(QNetworkRequest& request)
{
    QSslConfiguration tls = request.sslConfiguration();
    tls.setOcspStaplingEnabled(true);
    request.setSslConfiguration(tls);
}

QHttpMultiPart* multipartOf(const RequestPayload& payload)
{
    return payload.kind == RequestPayload::Multipart ? payload.body.value<QHttpMultiPart*>()
                                                     : nullptr;
}

void releaseMultipart(const RequestPayload& payload)
{
    if (QHttpMultiPart* multiPart = multipartOf(payload))
        multiPart->deleteLater();
}

QNetworkReply* send(QNetworkAccessManager* manager, const QNetworkRequest& request,
                    const RequestPayload& payload)
{
    switch (payload.kind) {
    case RequestPayload::Bytes:
        return manager->post(request, payload.body.toByteArray());
    case RequestPayload::Multipart:
        return manager->post(request, multipartOf(payload));
    default:
        return manager->get(request);
    }
}

// Everything one attempt needs; the watchers hold copies until the outcome.
struct PendingRequest {
    QNetworkRequest request;
    RequestPayload payload;
    QNetworkAccessManager* manager = nullptr;
    QNetworkReply* reply = nullptr;
    Terminater terminater;
    FailureCallback failure;
};

struct JsonRequest : PendingRequest {
    SuccessCallback success;
    bool errorTextFromData = false;
};

struct RawRequest : PendingRequest {
    RawSuccessCallback success;
};

// After this the attempt can report nothing more, however late its reply's signals come.
void endAttempt(const PendingRequest& pending)
{
    QObject::disconnect(pending.reply, nullptr, pending.manager, nullptr);
    if (pending.terminater)
        QObject::disconnect(pending.terminater.data(), nullptr, pending.reply, nullptr);
    pending.reply->deleteLater();
    pending.manager->deleteLater();
}

void attach(const JsonRequest& pending);
void attach(const RawRequest& pending);

// A TLS layer that finds no stapled OCSP response gets one more attempt without stapling; any
// other certificate problem ends the request. Returns whether the request was sent again.
template <typename Request>
bool resendWithoutOcsp(Request pending, const QList<QSslError>& errors)
{
    const auto ocspMissing = std::find_if(errors.cbegin(), errors.cend(), [](const QSslError& e) {
        return e.error() == QSslError::OcspNoResponseFound;
    });
    if (ocspMissing == errors.cend())
        return false;
    qDebug() << "SSL error:" << ocspMissing->errorString();
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setOcspStaplingEnabled(false);
    pending.request.setSslConfiguration(tls);
    pending.manager = new QNetworkAccessManager;
    pending.reply = send(pending.manager, pending.request, pending.payload);
    attach(pending);
    return true;
}

// Qt quotes the whole request URL in its error texts; the query can hold passwords and tokens,
// and callers log these texts.
QString failureText(const QNetworkReply* reply)
{
    QString text = reply->errorString();
    const QUrl url = reply->url();
    if (url.hasQuery()) {
        for (const QString& form : {url.toString(), url.toDisplayString(), url.toString(QUrl::FullyEncoded)})
            text.replace(form, url.toString(QUrl::RemoveQuery));
    }
    return text;
}

// The reply reports no error of its own while its TLS errors are being handed out.
int tlsFailureNumber(const QNetworkReply* reply)
{
    return reply->error() == QNetworkReply::NoError ? QNetworkReply::SslHandshakeFailedError
                                                    : reply->error();
}

QString tlsFailureText(const QNetworkReply* reply, const QList<QSslError>& errors)
{
    if (reply->error() != QNetworkReply::NoError || errors.isEmpty())
        return failureText(reply);
    return errors.first().errorString();
}

void handleJsonReply(const JsonRequest& pending)
{
    endAttempt(pending);
    releaseMultipart(pending.payload);
    QNetworkReply* reply = pending.reply;
    if (reply->error() != QNetworkReply::NoError) {
        pending.failure(reply->error() * kNetworkCodeFactor, failureText(reply));
        return;
    }
    const QJsonDocument document = QJsonDocument::fromJson(reply->readAll());
    if (document.isNull()) {
        pending.failure(kUnreadableReplyCode, QStringLiteral("read doc error"));
        return;
    }
    const QJsonObject envelope = document.object();
    const int code = envelope.value(QLatin1String("code")).toInt();
    if (code == 200) {
        pending.success(document);
        return;
    }
    const QJsonValue data = envelope.value(QLatin1String("data"));
    // A refusal whose "data" is no text at all gives its reason in "desc"; an empty text is the
    // service's own word, which the caller puts in its words.
    const QString message = pending.errorTextFromData && data.isString()
        ? data.toString()
        : envelope.value(QLatin1String("desc")).toString();
    pending.failure(code, message);
    showServerError(code, message);
}

void retryWithoutOcsp(const JsonRequest& pending, const QList<QSslError>& errors)
{
    const int number = tlsFailureNumber(pending.reply);
    const QString text = tlsFailureText(pending.reply, errors);
    endAttempt(pending);
    if (resendWithoutOcsp(pending, errors))
        return;
    releaseMultipart(pending.payload);
    pending.failure(number * kNetworkCodeFactor, text);
}

void handleRawReply(const RawRequest& pending)
{
    endAttempt(pending);
    QNetworkReply* reply = pending.reply;
    if (reply->error() != QNetworkReply::NoError) {
        pending.failure(reply->error(), failureText(reply));
        return;
    }
    const QByteArray body = reply->readAll();
    if (body.isEmpty()) {
        pending.failure(1000, QObject::tr("Data is emppty!"));
        return;
    }
    pending.success(body);
}

void retryRawWithoutOcsp(const RawRequest& pending, const QList<QSslError>& errors)
{
    const int number = tlsFailureNumber(pending.reply);
    const QString text = tlsFailureText(pending.reply, errors);
    endAttempt(pending);
    if (!resendWithoutOcsp(pending, errors))
        pending.failure(number, text);
}

void attach(const JsonRequest& pending)
{
    if (pending.terminater)
        QObject::connect(pending.terminater.data(), &MediaTaskTerminater::terminate,
                         pending.reply, &QNetworkReply::abort);
    QObject::connect(pending.reply, &QNetworkReply::finished, pending.manager,
                     [pending] { handleJsonReply(pending); });
    QObject::connect(pending.reply, &QNetworkReply::sslErrors, pending.manager,
                     [pending](const QList<QSslError>& errors) {
                         retryWithoutOcsp(pending, errors);
                     });
}

void attach(const RawRequest& pending)
{
    QObject::connect(pending.reply, &QNetworkReply::finished, pending.manager,
                     [pending] { handleRawReply(pending); });
    QObject::connect(pending.reply, &QNetworkReply::sslErrors, pending.manager,
                     [pending](const QList<QSslError>& errors) {
                         retryRawWithoutOcsp(pending, errors);
                     });
}

} // namespace

void post(const QString& path, const Params& params, SuccessCallback success,
          FailureCallback failure, bool errorTextFromData, Terminater terminater)
{
    if (postedToGuiThread([=] {
            post(path, params, success, failure, errorTextFromData, terminater);
        }))
        return;
    auto* manager = new QNetworkAccessManager;
    QNetworkRequest request;
    prepareRequest(request, path);
    request.setHeader(QNetworkRequest::ContentTypeHeader,
                      QStringLiteral("application/x-www-form-urlencoded"));
    const RequestPayload payload{RequestPayload::Bytes, encodeParams(params).toUtf8()};
    QNetworkReply* reply = send(manager, request, payload);
    watchReply(request, payload, manager, reply, std::move(success), std::move(failure),
               errorTextFromData, std::move(terminater));
}

void get(const QString& path, const Params& params, SuccessCallback success,
         FailureCallback failure)
{
    if (postedToGuiThread([=] { get(path, params, success, failure); }))
        return;
    auto* manager = new QNetworkAccessManager;
    QNetworkRequest request;
    prepareGetRequest(request, path, encodeParams(params));
    const RequestPayload payload;
    QNetworkReply* reply = send(manager, request, payload);
    watchReply(request, payload, manager, reply, std::move(success), std::move(failure), false,
               {});
}

void postJson(const QString& path, const QByteArray& body, const QString& contentType,
              SuccessCallback success, FailureCallback failure)
{
    if (postedToGuiThread([=] { postJson(path, body, contentType, success, failure); }))
        return;
    auto* manager = new QNetworkAccessManager;
    QNetworkRequest request;
    prepareRequest(request, path);
    request.setHeader(QNetworkRequest::ContentTypeHeader, contentType);
    QByteArray sent = body;
    if (body.size() > kCompressAbove) {
        sent = qCompress(body, kCompressLevel).mid(kQCompressLengthBytes);
        request.setRawHeader("Content-Encoding", "deflate");
    }
    const RequestPayload payload{RequestPayload::Bytes, sent};
    QNetworkReply* reply = send(manager, request, payload);
    watchReply(request, payload, manager, reply, std::move(success), std::move(failure), false,
               {});
}

void postMultipart(const QString& path, QHttpMultiPart* multiPart, SuccessCallback success,
                   FailureCallback failure, Terminater terminater)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (app && multiPart->thread() != app->thread())
        multiPart->moveToThread(app->thread());
    if (postedToGuiThread([=] { postMultipart(path, multiPart, success, failure, terminater); }))
        return;
    auto* manager = new QNetworkAccessManager;
    QNetworkRequest request;
    prepareRequest(request, path);
    const RequestPayload payload{RequestPayload::Multipart, QVariant::fromValue(multiPart)};
    QNetworkReply* reply = send(manager, request, payload);
    watchReply(request, payload, manager, reply, std::move(success), std::move(failure), false,
               std::move(terminater));
}

bool postedToGuiThread(std::function<void()> call)
{
    QCoreApplication* app = QCoreApplication::instance();
    if (!app || QThread::currentThread() == app->thread())
        return false;
    QMetaObject::invokeMethod(app, std::move(call), Qt::QueuedConnection);
    return true;
}

void addParam(Params& params, const QString& key, const QString& value)
{
    params.append({key, value});
}

QString encodeParams(const Params& params)
{
    QStringList pairs;
    pairs.reserve(params.size());
    for (const auto& param : params) {
        pairs.append(QString::fromLatin1(QUrl::toPercentEncoding(param.first) + '='
                                         + QUrl::toPercentEncoding(param.second)));
    }
    return pairs.join(QLatin1Char('&'));
}

void prepareRequest(QNetworkRequest& request, const QString& path)
{
    setCommonHeaders(request);
    request.setUrl(serviceUrl(path));
    if (isSlowPath(path))
        request.setTransferTimeout(kSlowTransferTimeoutMs);
    enableOcspStapling(request);
}

void prepareGetRequest(QNetworkRequest& request, const QString& path, const QString& query)
{
    setCommonHeaders(request);
    QUrl url = serviceUrl(path);
    url.setQuery(query, QUrl::TolerantMode);
    request.setUrl(url);
    enableOcspStapling(request);
}

void watchReply(const QNetworkRequest& request, const RequestPayload& payload,
                QNetworkAccessManager* manager, QNetworkReply* reply, SuccessCallback success,
                FailureCallback failure, bool errorTextFromData, Terminater terminater)
{
    JsonRequest pending;
    pending.request = request;
    pending.payload = payload;
    pending.manager = manager;
    pending.reply = reply;
    pending.terminater = std::move(terminater);
    pending.failure = std::move(failure);
    pending.success = std::move(success);
    pending.errorTextFromData = errorTextFromData;
    attach(pending);
}

void watchRawReply(const QNetworkRequest& request, const RequestPayload& payload,
                   QNetworkAccessManager* manager, QNetworkReply* reply,
                   RawSuccessCallback success, FailureCallback failure)
{
    RawRequest pending;
    pending.request = request;
    pending.payload = payload;
    pending.manager = manager;
    pending.reply = reply;
    pending.failure = std::move(failure);
    pending.success = std::move(success);
    attach(pending);
}

void showServerError(int code, const QString& message)
{
    if (code != kServerErrorBoxCode)
        return;
    QWidget* focus = QApplication::focusWidget();
    Common::informationBox(message, QObject::tr("OK"), focus ? focus->window() : nullptr);
}

} // namespace ServerRequest
