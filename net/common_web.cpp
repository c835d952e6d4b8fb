#include "net/common_web.h"

#include "core/constants.h"
#include "core/mediatask.h"
#include "net/downloader.h"

#include <QDesktopServices>
#include <QEventLoop>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QTimer>
#include <QUrl>
#include <QtDebug>

#include <memory>

namespace {

constexpr int kDefaultWaitMs = 6000;

bool isSuccessStatus(int status)
{
    return status >= 200 && status <= 299;
}

} // namespace

namespace Common {

QString httpRequestSync(const QString& url, const QString& method, const QByteArray& body,
                        int* status, RawHeaders* headers, int timeoutMs)
{
    const QString unsupported = QStringLiteral("method not support.");
    if (method != QLatin1String("get") && method != QLatin1String("post")) {
        qDebug().noquote() << unsupported;
        return unsupported;
    }
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    std::unique_ptr<QNetworkReply> reply;
    if (method == QLatin1String("get")) {
        reply.reset(manager.get(request));
    } else {
        request.setHeader(QNetworkRequest::ContentTypeHeader,
                          QByteArray("application/x-www-form-urlencoded"));
        reply.reset(manager.post(request, body));
    }

    QEventLoop loop;
    QTimer timer;
    timer.setSingleShot(true);
    QObject::connect(&timer, &QTimer::timeout, &loop, &QEventLoop::quit);
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    timer.start(timeoutMs > 0 ? timeoutMs : kDefaultWaitMs);
    loop.exec();

    if (!timer.isActive()) {
        QObject::disconnect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
        reply->abort();
        return {};
    }
    timer.stop();
    if (reply->error() != QNetworkReply::NoError) {
        qDebug() << "error";
        // A 4xx or 5xx status is a network error of the reply too; its status is still known.
        if (status && reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).isValid())
            *status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
        return {};
    }
    const int code = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status)
        *status = code;
    if (!isSuccessStatus(code))
        return {};
    if (headers)
        *headers = reply->rawHeaderPairs();
    return QString::fromUtf8(reply->readAll());
}

bool openWebAddress(const QString& url)
{
    const QUrl page(url, QUrl::StrictMode);
    const QString scheme = page.scheme().toLower();
    if (!page.isValid() || page.host().isEmpty()
        || (scheme != QLatin1String("http") && scheme != QLatin1String("https"))) {
        qDebug() << "Address not opened, not a web page";
        return false;
    }
    return QDesktopServices::openUrl(page);
}

QString appendUrlQuery(const QString& url, const UrlQuery& parameters)
{
    if (parameters.isEmpty())
        return url;
    QStringList pairs;
    for (const auto& parameter : parameters)
        pairs << QString::fromLatin1(parameter.first.toUtf8().toPercentEncoding() + '='
                                     + parameter.second.toUtf8().toPercentEncoding());
    return url + (url.contains(QLatin1Char('?')) ? "&" : "?") + pairs.join(QLatin1Char('&'));
}

void startDownload(const QString& url, const QString& path, const std::function<void()>& onCompleted,
                   const std::function<void(int, const QString&)>& onError)
{
    Downloader::removeFiles(path);
    auto* downloader = new Downloader;
    downloader->setTask(url, path);
    // Nothing keeps the downloader once it has reported.
    QObject::connect(downloader, &Downloader::completed, downloader, [downloader, onCompleted] {
        downloader->deleteLater();
        if (onCompleted)
            onCompleted();
    });
    QObject::connect(downloader, &Downloader::error, downloader,
                     [downloader, onError](int code, const QString& description) {
                         downloader->deleteLater();
                         if (onError)
                             onError(code, description);
                     });
    downloader->start();
}

bool downloadFile(const QString& url, QString& path, bool force, int timeoutMs,
                  QSharedPointer<MediaTaskTerminater> terminater)
{
    if (!force && QFileInfo::exists(path))
        return true;
    auto* downloader = new Downloader;
    if (!force && QFileInfo::exists(path + QLatin1String(kPartialFileSuffix))) {
        downloader->setExistingTask(url, path);
    } else {
        Downloader::removeFiles(path);
        downloader->setTask(url, path);
    }
    const bool inTime = MediaTask::instance()->exec(
        [downloader](QEventLoop& loop, QSharedPointer<MediaTaskTerminater> runTerminater) {
            QObject::connect(downloader, &Downloader::completed, &loop, &QEventLoop::quit);
            QObject::connect(downloader, &Downloader::error, &loop, &QEventLoop::quit);
            QObject::connect(runTerminater.data(), &MediaTaskTerminater::terminate, &loop,
                             &QEventLoop::quit);
            QObject::connect(runTerminater.data(), &MediaTaskTerminater::terminate, downloader,
                             &Downloader::stop);
            downloader->start();
            // A partial file that cannot be opened ends the download inside start().
            if (!downloader->isRunning())
                runTerminater->exit();
        },
        timeoutMs, nullptr, terminater);
    downloader->deleteLater();
    const QString local = downloader->localFile().isEmpty() ? path : downloader->localFile();
    const bool done = inTime && QFileInfo(local).exists() && QFileInfo(local).size() > 0;
    // A fresh download never resumes, so what a failed one leaves only holds the space.
    if (!done && force)
        Downloader::removeFiles(local);
    if (!inTime) {
        qDebug() << "download timeout";
        return false;
    }
    path = local;
    return done;
}

} // namespace Common
