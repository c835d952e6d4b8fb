#include "net/downloader.h"

#include "core/constants.h"
#include "core/globalsettings.h"

#include <QDir>
#include <QFileInfo>
#include <QNetworkAccessManager>
#include <QNetworkCookieJar>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSslConfiguration>
#include <QtDebug>

#include <algorithm>

namespace {

constexpr int kBufferWriteBytes = 512000;
constexpr int kSpeedIntervalMs = 1000;
constexpr int kTransferTimeoutMs = 60000;
constexpr int kHttpOk = 200;
constexpr int kHttpPartialContent = 206;
constexpr int kHttpRangeNotSatisfiable = 416;

QString partialPathOf(const QString& path)
{
    return path + QLatin1String(kPartialFileSuffix);
}

bool isTaken(const QString& path)
{
    return QFileInfo::exists(path) || QFileInfo::exists(partialPathOf(path));
}

// A name from a web page may carry anything; it becomes one plain file name.
QString plainFileName(const QString& name)
{
    QString plain = name;
    for (QChar& c : plain) {
        if (c.category() == QChar::Other_Control || QStringLiteral("/\\:*?\"<>|").contains(c))
            c = QLatin1Char('_');
    }
    if (plain.isEmpty() || plain == QLatin1String(".") || plain == QLatin1String(".."))
        return QStringLiteral("_");
    return plain;
}

qint64 contentRangeStart(const QByteArray& header)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes (\\d+)-\\d+/(\\d+|\\*)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header.trimmed()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

qint64 unsatisfiedRangeSize(const QByteArray& header)
{
    static const QRegularExpression pattern(QStringLiteral("^bytes \\*/(\\d+)$"));
    const QRegularExpressionMatch match = pattern.match(QString::fromLatin1(header.trimmed()));
    return match.hasMatch() ? match.captured(1).toLongLong() : -1;
}

// The download's cookies go only to the host they were given for, also when the server redirects
// elsewhere, and only those whose Secure flag and path fit each URL. What the server sets back
// is not kept.
class HostCookieJar : public QNetworkCookieJar {
public:
    HostCookieJar(const QString& host, const QList<QNetworkCookie>& cookies, QObject* parent)
        : QNetworkCookieJar(parent), m_host(host), m_cookies(cookies)
    {
    }

    QList<QNetworkCookie> cookiesForUrl(const QUrl& url) const override
    {
        QList<QNetworkCookie> fitting;
        if (url.host(QUrl::FullyDecoded).compare(m_host, Qt::CaseInsensitive) != 0)
            return fitting;
        for (const QNetworkCookie& cookie : m_cookies) {
            if (GlobalSettings::cookieFitsUrl(cookie, url))
                fitting.append(cookie);
        }
        return fitting;
    }

    bool setCookiesFromUrl(const QList<QNetworkCookie>&, const QUrl&) override { return false; }

private:
    QString m_host;
    QList<QNetworkCookie> m_cookies;
};

} // namespace

Downloader::Downloader(QObject* parent) : QObject(parent)
{
    speedTimer.setInterval(kSpeedIntervalMs);
    connect(&speedTimer, &QTimer::timeout, this, &Downloader::onSpeedTimer);
    progressThrottle.setSingleShot(true);
    progressThrottle.setInterval(0);
}

Downloader::~Downloader()
{
    disconnect(this, nullptr, nullptr, nullptr);
    stop();
}

void Downloader::setTask(const QString& sourceUrl, const QString& path, QWebEngineDownloadItem* item)
{
    url = sourceUrl;
    webItem = item;
    wrapsWebItem = item != nullptr;
    targetPath = QDir::toNativeSeparators(freeTargetPath(item ? webTargetPath(path) : path));
    speedSample = 0;
    if (item) {
        const QFileInfo target(targetPath);
        item->setDownloadDirectory(target.absolutePath());
        item->setDownloadFileName(partialPathOf(target.fileName()));
        item->accept();
    }
}

void Downloader::setExistingTask(const QString& sourceUrl, const QString& path)
{
    url = sourceUrl;
    targetPath = path;
    webItem = nullptr;
    wrapsWebItem = false;
}

void Downloader::setCookies(const QList<QNetworkCookie>& list)
{
    cookies = list;
}

void Downloader::setProgressInterval(int ms)
{
    progressThrottle.setInterval(ms);
}

QString Downloader::localFile() const
{
    return targetPath;
}

qint64 Downloader::speed() const
{
    return speedValue;
}

bool Downloader::isRunning() const
{
    return running;
}

void Downloader::removeFiles(const QString& path)
{
    QFile::remove(path);
    QFile::remove(partialPathOf(path));
}

QString Downloader::freeTargetPath(const QString& path)
{
    const QFileInfo info(path);
    if (!isTaken(info.absoluteFilePath()))
        return info.absoluteFilePath();
    for (int counter = 1;; ++counter) {
        // Concatenated, not arg(): a '%' in the name must not be taken for a placeholder.
        const QString candidate = info.absolutePath() + "/" + info.completeBaseName() + " ("
                                  + QString::number(counter) + ")." + info.suffix();
        if (!isTaken(candidate))
            return candidate;
    }
}

QString Downloader::webTargetPath(const QString& path)
{
    const QString root = QDir::cleanPath(QFileInfo(GlobalSettings::instance()->value(
                                                       GlobalSettings::UserDataPath))
                                              .absoluteFilePath());
    const QFileInfo info(path);
    const QString folder = QDir::cleanPath(info.absolutePath());
    const bool inside = folder == root || folder.startsWith(root + QLatin1Char('/'));
    return (inside ? folder : root) + QLatin1Char('/') + plainFileName(info.fileName());
}

void Downloader::start()
{
    if (running || url.isEmpty() || targetPath.isEmpty())
        return;
    if (wrapsWebItem) {
        if (webItem)
            startWebItem();
        return;
    }
    partialFile.setFileName(partialPathOf(targetPath));
    if (!partialFile.open(QIODevice::WriteOnly | QIODevice::Append)) {
        emit error(LocalFileError, partialFile.errorString());
        return;
    }
    running = true;
    received = partialFile.size();
    speedSample = received;
    total = -1;
    totalKnown = false;
    buffer.resize(0);
    buffer.reserve(2 * kBufferWriteBytes);
    verdict = ReplyVerdict::Unchecked;
    refusalCode = 0;
    refusalText.clear();
    ocspRetried = false;
    if (!manager)
        manager = new QNetworkAccessManager(this);
    giveCookies(manager);
    hopUrl = QUrl(url);
    hostHopsLeft = kMostHostHops;
    QNetworkRequest request = buildRequest(hopUrl);
    QSslConfiguration tls = request.sslConfiguration();
    tls.setOcspStaplingEnabled(true);
    request.setSslConfiguration(tls);
    sendRequest(request);
    speedTimer.start();
}

void Downloader::stop()
{
    if (!running)
        return;
    if (wrapsWebItem) {
        stopWebItem();
        return;
    }
    if (reply)
        reply->abort();
    partialFile.close();
    speedTimer.stop();
    speedValue = 0;
}

void Downloader::pause()
{
    if (!wrapsWebItem) {
        stop();
        return;
    }
    if (webItem)
        webItem->pause();
    running = false;
}

void Downloader::resume()
{
    if (!wrapsWebItem) {
        start();
        return;
    }
    if (webItem)
        webItem->resume();
    running = true;
}

// A Cookie header would travel with every redirected request; the jar is asked per URL.
void Downloader::giveCookies(QNetworkAccessManager* network) const
{
    network->setCookieJar(
        new HostCookieJar(QUrl(url).host(QUrl::FullyDecoded), cookies, network));
}

QNetworkRequest Downloader::buildRequest(const QUrl& target) const
{
    QNetworkRequest request{target};
    request.setTransferTimeout(kTransferTimeoutMs);
    request.setAttribute(QNetworkRequest::RedirectPolicyAttribute,
                         QNetworkRequest::UserVerifiedRedirectPolicy);
    request.setRawHeader("Range", QStringLiteral("bytes=%1-").arg(received).toLatin1());
    return request;
}

void Downloader::sendRequest(const QNetworkRequest& request)
{
    reply = manager->get(request);
    connect(reply, &QNetworkReply::readyRead, this, &Downloader::onReplyReadyRead);
    connect(reply, &QNetworkReply::downloadProgress, this, &Downloader::onReplyDownloadProgress);
    connect(reply, &QNetworkReply::finished, this, &Downloader::onReplyFinished);
    connect(reply, &QNetworkReply::sslErrors, this, &Downloader::onReplySslErrors);
    connect(reply, &QNetworkReply::redirected, this, &Downloader::onReplyRedirected);
}

// Qt puts the first request's Cookie header on every redirected request: a redirect that leaves
// the download's host is followed by a request of its own, to which the jar gives no cookies.
// As with the less-safe rule, https never leads to plain http.
void Downloader::onReplyRedirected(const QUrl& target)
{
    if (sender() != reply)
        return;
    if (hopUrl.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) == 0
        && target.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
        refuse(QNetworkReply::InsecureRedirectError,
               tr("The server sent the download from https to %1").arg(target.toString()));
        return;
    }
    if (target.host(QUrl::FullyDecoded).compare(QUrl(url).host(QUrl::FullyDecoded), Qt::CaseInsensitive) == 0) {
        hopUrl = target;
        emit reply->redirectAllowed();
        return;
    }
    if (--hostHopsLeft < 0) {
        refuse(QNetworkReply::TooManyRedirectsError, tr("The server redirected the download too often"));
        return;
    }
    QNetworkRequest request = buildRequest(target);
    request.setSslConfiguration(reply->request().sslConfiguration());
    disconnect(reply, nullptr, this, nullptr);
    reply->abort();
    reply->deleteLater();
    hopUrl = target;
    sendRequest(request);
}

// A body must only reach the partial file when it is the part that follows it: a resumed request
// answered with the whole file, another range or an error page would corrupt the download.
void Downloader::checkReply()
{
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (status == kHttpOk) {
        verdict = ReplyVerdict::Append;
        if (received > 0 && !partialFile.resize(0)) {
            refuse(LocalFileError, partialFile.errorString());
            return;
        }
        received = 0;
        speedSample = 0;
    } else if (status == kHttpPartialContent) {
        const qint64 start = contentRangeStart(reply->rawHeader("Content-Range"));
        if (start == received)
            verdict = ReplyVerdict::Append;
        else
            refuse(QNetworkReply::ProtocolFailure,
                   tr("The server sent the range \"%1\" for a download that continues at byte %2")
                       .arg(QString::fromLatin1(reply->rawHeader("Content-Range")))
                       .arg(received));
    } else if (status == kHttpRangeNotSatisfiable
               && unsatisfiedRangeSize(reply->rawHeader("Content-Range")) == received) {
        verdict = ReplyVerdict::AlreadyComplete;
        total = received;
        totalKnown = true;
    } else {
        // An error status reports itself when the reply ends; its body is dropped on the way.
        verdict = ReplyVerdict::Refused;
    }
}

void Downloader::refuse(int code, const QString& description)
{
    verdict = ReplyVerdict::Refused;
    refusalCode = code;
    refusalText = description;
    if (reply && !reply->isFinished())
        reply->abort();
}

bool Downloader::writeBuffer()
{
    if (buffer.isEmpty())
        return true;
    const bool written = partialFile.write(buffer) == buffer.size() && partialFile.flush();
    buffer.resize(0);
    if (!written)
        refuse(LocalFileError, partialFile.errorString());
    return written;
}

void Downloader::onReplyReadyRead()
{
    if (!reply)
        return;
    if (verdict == ReplyVerdict::Unchecked)
        checkReply();
    if (!reply || verdict != ReplyVerdict::Append) {
        if (reply)
            reply->readAll();
        return;
    }
    if (!totalKnown) {
        const QVariant length = reply->header(QNetworkRequest::ContentLengthHeader);
        total = length.isValid() ? length.toLongLong() + received : -1;
        totalKnown = true;
    }
    // Into the buffer that is kept between writes: a fresh large array per read costs page faults.
    const int kept = buffer.size();
    const qint64 available = reply->bytesAvailable();
    buffer.resize(kept + int(available));
    const qint64 read = qMax<qint64>(reply->read(buffer.data() + kept, available), 0);
    buffer.resize(kept + int(read));
    received += read;
    if (buffer.size() >= kBufferWriteBytes)
        writeBuffer();
}

void Downloader::onReplyDownloadProgress(qint64, qint64)
{
    if (wrapsWebItem && webItem) {
        received = webItem->receivedBytes();
        total = webItem->totalBytes();
    }
    if (progressThrottle.interval() == 0) {
        emit progress(received, total);
        return;
    }
    if (progressThrottle.isActive())
        return;
    emit progress(received, total);
    progressThrottle.start();
}

void Downloader::onReplyFinished()
{
    if (!reply)
        return;
    if (verdict == ReplyVerdict::Unchecked)
        checkReply();
    running = false;
    writeBuffer();
    partialFile.close();
    speedTimer.stop();
    speedValue = 0;
    const QNetworkReply::NetworkError replyError = reply->error();
    const QString replyErrorText = reply->errorString();
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    reply = nullptr;
    reportEnd(replyError, replyErrorText);
}

// Runs after every piece of state is settled, so a receiver may start the download again.
void Downloader::reportEnd(QNetworkReply::NetworkError replyError, const QString& replyErrorText)
{
    if (refusalCode != 0) {
        emit error(refusalCode, refusalText);
    } else if (verdict != ReplyVerdict::AlreadyComplete && replyError != QNetworkReply::NoError) {
        emit error(replyError, replyErrorText);
    } else if (verdict == ReplyVerdict::Refused) {
        emit error(QNetworkReply::ProtocolFailure, tr("The server answered without the file"));
    } else if (verdict == ReplyVerdict::Append && total >= 0 && received < total) {
        // A connection dropped mid-body does not always end the reply with an error; a short
        // file must stay partial, to be resumed, never become the download.
        emit error(QNetworkReply::RemoteHostClosedError,
                   tr("The connection closed after %1 of %2 bytes").arg(received).arg(total));
    } else if (moveToTarget(partialPathOf(targetPath))) {
        emit progress(received, total);
        emit completed();
    }
}

bool Downloader::moveToTarget(const QString& partialPath)
{
    if (QFileInfo::exists(targetPath))
        QFile::remove(targetPath);
    QFile partial(partialPath);
    if (partial.rename(targetPath))
        return true;
    emit error(LocalFileError, partial.errorString());
    return false;
}

void Downloader::onSpeedTimer()
{
    speedValue = received - speedSample;
    speedSample = received;
}

void Downloader::onReplySslErrors(const QList<QSslError>& errors)
{
    const auto ocspMissing = std::find_if(errors.cbegin(), errors.cend(), [](const QSslError& e) {
        return e.error() == QSslError::OcspNoResponseFound;
    });
    if (ocspRetried || sender() != reply || ocspMissing == errors.cend())
        return;
    qDebug().noquote() << "SSL error:" << ocspMissing->errorString() << url;
    ocspRetried = true;
    disconnect(reply, nullptr, this, nullptr);
    reply->deleteLater();
    manager->deleteLater();
    manager = new QNetworkAccessManager(this);
    giveCookies(manager);
    QNetworkRequest request = buildRequest(hopUrl);
    QSslConfiguration tls = QSslConfiguration::defaultConfiguration();
    tls.setOcspStaplingEnabled(false);
    request.setSslConfiguration(tls);
    sendRequest(request);
}

void Downloader::startWebItem()
{
    running = true;
    speedTimer.start();
    if (webItem->isPaused()) {
        webItem->resume();
        return;
    }
    connect(webItem, &QWebEngineDownloadItem::downloadProgress, this,
            &Downloader::onReplyDownloadProgress, Qt::UniqueConnection);
    connect(webItem, &QWebEngineDownloadItem::stateChanged, this,
            &Downloader::onWebItemStateChanged, Qt::UniqueConnection);
    total = webItem->totalBytes();
}

void Downloader::stopWebItem()
{
    if (webItem)
        webItem->cancel();
    running = false;
    speedTimer.stop();
}

void Downloader::onWebItemStateChanged(QWebEngineDownloadItem::DownloadState state)
{
    if (state != QWebEngineDownloadItem::DownloadCompleted)
        return;
    running = false;
    speedTimer.stop();
    if (!moveToTarget(partialPathOf(targetPath)))
        return;
    emit progress(received, total);
    emit completed();
}
