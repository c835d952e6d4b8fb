/*
 * Sends one file to an upload host in consecutive parts and can ask beforehand whether the host
 * already holds a file with the same MD5. A task is set first, then a start position if resuming,
 * then start() sends a part. Its reply steers the run: 201 moves the position and sends the next
 * part, 200 ends the run, and another status resends after a growing delay. m_confirmedBytes is
 * what the host acknowledged; m_fileSentSize runs ahead of it during a part and falls back when
 * the part fails. The flash-check host is shared by the whole process.
 */
#include "net/uploader.h"

#include "net/common_web.h"

#include "core/globalsettings.h"

#include <QCryptographicHash>
#include <QDateTime>
#include <QDebug>
#include <QEventLoop>
#include <QFileInfo>
#include <QHostAddress>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QSysInfo>
#include <QUrl>

#include <memory>

namespace {

constexpr int kRequestTimeoutMs = 60000;
constexpr int kSpeedIntervalMs = 1000;
constexpr int kLongestHostName = 253;
constexpr int kLongestLabel = 63;

struct Channel {
    const char* uploadPath;
    // Null for channel 1, which has no flash check.
    const char* flashPath;
    // An extra header for the part request, or null when the channel needs none; sendPart tests
    // the name before it uses the value.
    const char* headerName;
    const char* headerValue;
};

// Upload and flash-check paths of the eight channels; %1 and %2 are the signature r and s.
constexpr Channel kChannels[] = {
    {"/pc/upload?r=%1&s=%2&extract_mp3=1", "/pc/apass_check?r=%1&s=%2&md5=%3&encrypt=%4",
     nullptr, nullptr},
    {"/pc/music_upload?r=%1&s=%2", nullptr, nullptr, nullptr},
    {"/spleeter/upload?r=%1&s=%2", "/spleeter/apass_check?r=%1&s=%2&md5=%3&multi_models=1",
     "X-Multi-Models", "1"},
    {"/shotdetect/upload?r=%1&s=%2&fadeInOUt=%3&fastCut=%4",
     "/shotdetect/apass_check?r=%1&s=%2&md5=%3&fadeInOUt=%4&fastCut=%5", nullptr, nullptr},
    {"/force_align/upload?r=%1&s=%2", "/force_align/apass_check?r=%1&s=%2&md5=%3", nullptr,
     nullptr},
    {"/speaker_diarization/upload?r=%1&s=%2",
     "/speaker_diarization/apass_check?r=%1&s=%2&audio_md5=%3", "X-Content-File-Type", "audio"},
    {"/speaker_diarization/upload?r=%1&s=%2",
     "/speaker_diarization/apass_check?r=%1&s=%2&sub_md5=%3", "X-Content-File-Type", "sub"},
    {"/pan/upload?r=%1&s=%2", "/pan/apass_check?r=%1&s=%2&md5=%3", nullptr, nullptr},
};
// These two numbers are row positions in kChannels, so moving a row there means changing them too.
constexpr int kShotDetectChannel = 3;
constexpr int kSpeakerDiarizationChannel = 5;

// Fills %1, %2, ... in one pass, so a value that itself holds "%3" stays as it is.
QString fillPattern(const char* pattern, const QStringList& values)
{
    const QString text = QString::fromLatin1(pattern);
    QString filled;
    for (int i = 0; i < text.size(); ++i) {
        // One digit is read, so a pattern can hold %1 to %9. "%3" takes values[2], and a number
        // beyond the list gives an empty string instead of failing.
        if (text.at(i) == QLatin1Char('%') && i + 1 < text.size() && text.at(i + 1).isDigit())
            filled += values.value(text.at(++i).digitValue() - 1);
        else
            filled += text.at(i);
    }
    return filled;
}

const Channel& channelOf(int channel)
{
    // A number outside 1 to 7 falls back to row 0, so the table is not read out of bounds.
    return kChannels[channel >= 1 && channel <= 7 ? channel : 0];
}

QString& flashCheckHost()
{
    // The setting is read on the first call; after that the host changes just through the returned
    // reference, as queryUploadServer does.
    static QString host =
        "u." + GlobalSettings::instance()->value(GlobalSettings::CookieMatchDomain);
    return host;
}

bool networkLogOn()
{
    return GlobalSettings::instance()->value(GlobalSettings::NetworkLogOn)
           == QLatin1String("1");
}

struct Fetched {
    QNetworkReply::NetworkError error = QNetworkReply::NoError;
    int status = 0;
    QByteArray body;
};

// One GET that waits in a local event loop; the manager and reply live only for this call.
Fetched fetchAndWait(const QString& url, int timeoutMs)
{
    QNetworkAccessManager manager;
    QNetworkRequest request{QUrl(url)};
    request.setTransferTimeout(timeoutMs);
    const std::unique_ptr<QNetworkReply> reply(manager.get(request));
    QEventLoop loop;
    QObject::connect(reply.get(), &QNetworkReply::finished, &loop, &QEventLoop::quit);
    // A reply that has already finished sends no further signal, and entering the loop then would
    // wait forever.
    if (!reply->isFinished())
        loop.exec();
    return {reply->error(), reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt(),
            reply->readAll()};
}

bool isHostName(const QString& name)
{
    if (name.size() > kLongestHostName)
        return false;
    for (const QString& label : name.split(QLatin1Char('.'))) {
        // An empty label comes from a leading, trailing or doubled dot: "a..b" splits into "a", ""
        // and "b" and is refused.
        if (label.isEmpty() || label.size() > kLongestLabel || label.startsWith('-')
            || label.endsWith('-'))
            return false;
    }
    return true;
}

// The host becomes part of every upload URL, so only a bare host name or address with an
// optional port is taken; anything that could carry a scheme, path or credentials is not.
bool isHostAnswer(const QString& answer)
{
    static const QRegularExpression pattern(
        QStringLiteral(R"(^(?:\[([0-9A-Fa-f:.]+)\]|([A-Za-z0-9.-]+))(?::(\d{1,5}))?$)"));
    const QRegularExpressionMatch match = pattern.match(answer);
    if (!match.hasMatch())
        return false;
    // Group 1 is a bracketed IPv6 address, group 2 a name or IPv4 address, group 3 the port.
    // "[::1]:8080" gives "::1", nothing and "8080". The pattern lets through malformed addresses
    // such as "[1:2]", so QHostAddress has to confirm them.
    const QString ipv6 = match.captured(1);
    if (!ipv6.isEmpty() && QHostAddress(ipv6).protocol() != QAbstractSocket::IPv6Protocol)
        return false;
    if (ipv6.isEmpty() && !isHostName(match.captured(2)))
        return false;
    const QString port = match.captured(3);
    // The pattern allows at most five digits, so toInt() cannot overflow; 70000 passes the pattern
    // and is refused here.
    return port.isEmpty() || (port.toInt() >= 1 && port.toInt() <= 65535);
}

// The MD5 comes from the caller and is encoded so it cannot add query items of its own.
bool hostHoldsFile(int channel, const QString& md5, const QStringList& options = {})
{
    const Uploader::Signature signature = Uploader::makeSignature();
    // The order has to match the flash path: r, s and MD5 fill %1 to %3, and the channel's own
    // options follow from %4 on.
    const QString path = fillPattern(
        channelOf(channel).flashPath,
        QStringList{signature.r, signature.s, QString::fromLatin1(QUrl::toPercentEncoding(md5))}
            + options);
    const Fetched fetched =
        fetchAndWait(QStringLiteral("http://") + flashCheckHost() + path, kRequestTimeoutMs);
    // A failed check counts as "not held", so the caller just uploads the file in the ordinary
    // way.
    if (fetched.error != QNetworkReply::NoError)
        return false;
    const QJsonDocument document = QJsonDocument::fromJson(fetched.body);
    const QJsonObject answer = document.object();
    return document.isObject() && answer.value(QLatin1String("code")).toInt() == 1
           && answer.value(QLatin1String("apass")).toInt() == 1;
}

struct HeldRanges {
    qint64 heldBytes = 0;
    qint64 nextPosition = 0;
};

// "0-99/1000,500-599/1000": the bytes held in all ranges; the next part follows the first range
// when it begins at 0, else the upload starts over. Unreadable ranges hold nothing.
HeldRanges parseHeldRanges(const QByteArray& header)
{
    static const QRegularExpression rangePattern(QStringLiteral(R"((\d+)-(\d+)/\d+)"));
    HeldRanges held;
    bool first = true;
    for (const QByteArray& element : header.split(',')) {
        const QRegularExpressionMatch match = rangePattern.match(QString::fromLatin1(element));
        // Digits too long for 64 bits still match the pattern, so the conversions are checked as
        // well and such a range is skipped.
        bool startOk = false;
        bool endOk = false;
        const qint64 start = match.captured(1).toLongLong(&startOk);
        const qint64 end = match.captured(2).toLongLong(&endOk);
        if (!match.hasMatch() || !startOk || !endOk || end < start)
            continue;
        held.heldBytes += end - start + 1;
        // For "0-99/1000,500-599/1000" heldBytes becomes 100 + 100 = 200 while nextPosition stays
        // 100, as the gap begins there. A list that starts with "500-599/1000" gives 100 held
        // bytes and position 0.
        if (first)
            held.nextPosition = start == 0 ? end + 1 : 0;
        first = false;
    }
    return held;
}

// Failures a later attempt may get past: the host was unreachable, went away, timed out or
// refused the part (403).
bool isTransient(int networkError)
{
    // Relies on the numeric order of Qt's error codes, where refused, closed, not found, timed out
    // and cancelled lie next to each other. A transfer timeout is reported as cancelled, which is
    // why the range ends there.
    return (networkError >= QNetworkReply::ConnectionRefusedError
            && networkError <= QNetworkReply::OperationCanceledError)
           || networkError == QNetworkReply::ContentAccessDenied;
}

// What the host said about a refused part: the "desc" of a JSON answer or a short plain text;
// the toolkit's description of the error when it said nothing readable.
QString serviceText(const QByteArray& body, const QString& networkText)
{
    constexpr int kLongestPlainText = 200;
    const QJsonDocument document = QJsonDocument::fromJson(body);
    if (document.isObject()) {
        const QString desc = document.object().value(QLatin1String("desc")).toString().trimmed();
        return desc.isEmpty() ? networkText : desc;
    }
    const QString text = QString::fromUtf8(body).trimmed();
    // A text that starts with "<" is most likely an HTML error page, which would be unreadable in
    // a message, as would a very long one.
    if (text.isEmpty() || text.size() > kLongestPlainText || text.startsWith(QLatin1Char('<')))
        return networkText;
    return text;
}

} // namespace

Uploader::Uploader(QObject* parent)
    : QObject(parent), m_network(new QNetworkAccessManager(this))
{
    m_speedTimer.setObjectName(QStringLiteral("speedTimer"));
    m_speedTimer.setInterval(kSpeedIntervalMs);
    connect(&m_speedTimer, &QTimer::timeout, this, &Uploader::onSpeedTimer);
    // This timer is a gate and has no slot here: while it runs, onPartUploadProgress holds its
    // signals back. Interval 0 leaves the gate open.
    m_progressTimer.setObjectName(QStringLiteral("progressTimer"));
    m_progressTimer.setSingleShot(true);
    m_progressTimer.setInterval(0);
    m_resendTimer.setObjectName(QStringLiteral("resendTimer"));
    m_resendTimer.setSingleShot(true);
    connect(&m_resendTimer, &QTimer::timeout, this, [this] { sendPart(kPartSize); });
}

Uploader::~Uploader()
{
    // Receivers are cut off first, so nothing that happens while the run is being stopped reaches
    // them from a half-destroyed object.
    disconnect();
    stop();
}

QString Uploader::uploadHost()
{
    return flashCheckHost();
}

QString Uploader::uploadSignatureKey()
{
    return GlobalSettings::instance()->value(GlobalSettings::UploadSignatureKey);
}

Uploader::Signature Uploader::makeSignature()
{
    // r is the current time in milliseconds and s the SHA-1 of r followed by the key, in hex.
    // Because r changes with time, a signature is made for each request and not kept.
    const QString r = QString::number(QDateTime::currentMSecsSinceEpoch());
    const QByteArray digest =
        QCryptographicHash::hash((r + uploadSignatureKey()).toLatin1(), QCryptographicHash::Sha1);
    return {r, QString::fromLatin1(digest.toHex())};
}

QString Uploader::queryUploadServer()
{
    qDebug() << "queryUploadServer";
    const GlobalSettings::SettingKey urlKeys[] = {
        GlobalSettings::UploadDiscoveryUrl1, GlobalSettings::UploadDiscoveryUrl2,
        GlobalSettings::UploadDiscoveryUrl3, GlobalSettings::UploadDiscoveryUrl4};
    // The addresses are tried in order and the first usable answer wins. An empty setting, an
    // empty answer or one that is not a host moves on to the next address.
    for (GlobalSettings::SettingKey key : urlKeys) {
        const QString url = GlobalSettings::instance()->value(key);
        if (url.isEmpty())
            continue;
        qDebug() << "querying" << url;
        const QString answer = Common::httpRequestSync(url, QStringLiteral("get")).trimmed();
        if (answer.isEmpty())
            continue;
        if (!isHostAnswer(answer)) {
            qDebug() << "not an upload host:" << answer.left(kLongestHostName);
            continue;
        }
        // Later flash checks in this process then ask the same host that the upload will go to.
        // When no address answers, the former host stays in place.
        flashCheckHost() = answer;
        return answer;
    }
    return QString();
}

bool Uploader::canFlashUpload(const QString& md5, bool encrypted)
{
    return hostHoldsFile(0, md5, {QString::number(encrypted ? 1 : 0)});
}

bool Uploader::canFlashUploadSpleeter(const QString& md5)
{
    return hostHoldsFile(2, md5);
}

bool Uploader::canFlashUploadShotDetect(const QString& md5, int fadeInOUt, int fastCut)
{
    return hostHoldsFile(kShotDetectChannel, md5,
                         {QString::number(fadeInOUt), QString::number(fastCut)});
}

bool Uploader::canFlashUploadForceAlign(const QString& md5)
{
    return hostHoldsFile(4, md5);
}

bool Uploader::canFlashUploadSpeakerDiarization(int kind, const QString& md5)
{
    // The kind is an offset into the channel table: 0 gives row 5 for audio and 1 gives row 6 for
    // subtitles. Other values would select a row of another service.
    return hostHoldsFile(kSpeakerDiarizationChannel + kind, md5);
}

bool Uploader::canFlashUploadNetDisk(const QString& md5)
{
    return hostHoldsFile(7, md5);
}

void Uploader::setUploadTask(const QString& host, int channel, const QString& filePath,
                             const QString& sessionId, const QString& originalId,
                             const QString& encryptionKey)
{
    m_host = host;
    m_channel = channel;
    m_filePath = filePath;
    m_sessionId = sessionId;
    m_originalId = originalId;
    m_encryptionKey = encryptionKey;
    // A missing file has size 0 here; start() is what reports it.
    m_totalSize = QFileInfo(filePath).size();
    m_confirmedBytes = m_curFilePos;
    // Computed from m_filePath, so it has to come after the path is set. It is kept for the whole
    // task, so all parts carry the same session id even if the file's time changes meanwhile.
    m_sessionSuffix = sessionSuffix();
}

void Uploader::setSpleeterUpload(const QString& host, const QString& filePath,
                                 const QString& sessionId)
{
    setUploadTask(host, 2, filePath, sessionId, QString(), QString());
}

void Uploader::setShotDetectUpload(const QString& host, const QString& filePath,
                                   const QString& sessionId, int fadeInOUt, int fastCut)
{
    setUploadTask(host, kShotDetectChannel, filePath, sessionId, QString(), QString());
    m_fadeInOUt = fadeInOUt;
    m_fastCut = fastCut;
}

void Uploader::setForceAlignUpload(const QString& host, const QString& filePath,
                                   const QString& sessionId)
{
    setUploadTask(host, 4, filePath, sessionId, QString(), QString());
}

void Uploader::setSpeakerDiarizationUpload(int kind, const QString& host, const QString& filePath,
                                           const QString& sessionId)
{
    setUploadTask(host, kSpeakerDiarizationChannel + kind, filePath, sessionId, QString(),
                  QString());
}

void Uploader::setNetDiskUpload(const QString& host, const QString& filePath,
                                const QString& sessionId)
{
    setUploadTask(host, 7, filePath, sessionId, QString(), QString());
}

// The position is what the host is known to hold, so it is also the count a caller stores
// when the upload stops before the host answers again. The speed is measured from it.
void Uploader::setStartPosition(qint64 position)
{
    // Leaves at least one byte to send, so there is a part for the host to answer: in a file of
    // 1000 bytes position 1000 becomes 999. An empty file gives 0. The limit uses the total from
    // setUploadTask, so the task has to be set first.
    m_curFilePos = qBound(qint64(0), position, qMax(m_totalSize - 1, qint64(0)));
    m_fileSentSize = m_curFilePos;
    m_confirmedBytes = m_curFilePos;
    m_partProgress = 0;
    m_speedSample = m_curFilePos;
}

void Uploader::setProgressInterval(int ms)
{
    m_progressTimer.setInterval(qMax(ms, 0));
}

void Uploader::setResendDelays(int firstMs, int longestMs)
{
    m_firstResendDelayMs = qMax(firstMs, 0);
    // The longest delay is raised to the first one if it is smaller, so doubling cannot make a
    // delay shorter than the first.
    m_longestResendDelayMs = qMax(longestMs, m_firstResendDelayMs);
    m_nextResendDelayMs = m_firstResendDelayMs;
}

void Uploader::start()
{
    // A second start during a run would put two parts in flight, while m_reply can hold just one.
    if (m_running || m_filePath.isEmpty())
        return;
    m_file.close();
    m_file.setFileName(m_filePath);
    if (!m_file.open(QIODevice::ReadOnly)) {
        qDebug() << "upload: cannot open" << m_filePath << m_file.errorString();
        // Queued: a caller that waits in a local event loop has entered it by then.
        const QString reason = QFileInfo::exists(m_filePath) ? m_file.errorString() : tr("File not found");
        QMetaObject::invokeMethod(this, [this, reason] { emit error(kReadErrorCode, reason); },
                                  Qt::QueuedConnection);
        return;
    }
    m_completed = false;
    m_running = true;
    m_lastNetworkError = 0;
    m_nextResendDelayMs = m_firstResendDelayMs;
    // Bytes already held from an earlier run are taken as the baseline, so they do not show up as
    // speed in the first sample.
    m_speedSample = m_fileSentSize;
    m_speedTimer.start();
    sendPart(kPartSize);
}

void Uploader::stop()
{
    if (!m_running)
        return;
    finishRun();
}

void Uploader::sendPart(qint64 size)
{
    // Progress listeners may call stop() just before the next part is due; the running flag then
    // ends the chain here.
    if (size < 0 || !m_running)
        return;
    // The last part is shorter: with 1000 bytes in total and position 900 it has 100 bytes and the
    // range "bytes 900-999/1000", whose end is inclusive.
    const qint64 partSize = qMin(size, qMax(m_totalSize - m_curFilePos, qint64(0)));
    const QByteArray range = QStringLiteral("bytes %1-%2/%3")
                                 .arg(m_curFilePos)
                                 .arg(m_curFilePos + partSize - 1)
                                 .arg(m_totalSize)
                                 .toLatin1();
    const QByteArray session = (m_sessionId + QLatin1Char('-') + m_sessionSuffix).toUtf8();
    QByteArray body;
    if (m_file.seek(m_curFilePos))
        body = m_file.read(partSize);
    if (body.size() != partSize) {
        // A file that shrank or cannot be read would put wrong bytes under the range.
        fail(kReadErrorCode, tr("Read file error"));
        return;
    }

    QNetworkRequest request{QUrl(partUrl(makeSignature()))};
    request.setTransferTimeout(kRequestTimeoutMs);
    // Percent-encoding keeps quotes, line breaks and non-ASCII letters of the file name out of the
    // header.
    request.setRawHeader("Content-Disposition",
                         "attachment; filename=\""
                             + QUrl::toPercentEncoding(QFileInfo(m_filePath).fileName()) + '"');
    request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/octet-stream"));
    request.setHeader(QNetworkRequest::ContentLengthHeader, partSize);
    request.setRawHeader("X-Content-Range", range);
    request.setRawHeader("X-Session-ID", session);
    if (!m_originalId.isEmpty())
        request.setRawHeader("X-Original-ID", m_originalId.toLatin1());
    if (!m_encryptionKey.isEmpty())
        request.setRawHeader("X-Encryption-Key", m_encryptionKey.toLatin1());
    const Channel& channel = channelOf(m_channel);
    if (channel.headerName)
        request.setRawHeader(channel.headerName, channel.headerValue);
    if (networkLogOn())
        qDebug() << "upload part X-Session-ID:" << session << "X-Content-Range:" << range;

    m_lastNetworkError = 0;
    m_partProgress = 0;
    // Kept so that stop() can abort the part and onPartUploadFinished can tell whether a part is
    // still expected.
    m_reply = m_network->post(request, body);
    connect(m_reply, &QNetworkReply::uploadProgress, this, &Uploader::onPartUploadProgress);
    connect(m_reply, &QNetworkReply::finished, this, &Uploader::onPartUploadFinished);
}

QString Uploader::partUrl(const Signature& signature) const
{
    const QStringList values{signature.r, signature.s, QString::number(m_fadeInOUt),
                             QString::number(m_fastCut)};
    return QStringLiteral("http://") + m_host + fillPattern(channelOf(m_channel).uploadPath, values);
}

void Uploader::onPartUploadProgress(qint64 bytesSent, qint64 bytesTotal)
{
    if (bytesTotal != 0) {
        // Qt reports the total sent for this part, so just the growth is added: reports of 300 and
        // then 700 add 300 and 400. A smaller number than before adds nothing.
        m_fileSentSize += qMax(bytesSent - m_partProgress, qint64(0));
        m_partProgress = bytesSent == bytesTotal ? 0 : bytesSent;
        if (networkLogOn())
            qDebug() << "upload progress" << m_fileSentSize << "/" << m_totalSize;
    }
    if (m_progressTimer.interval() == 0) {
        emitProgress();
    } else if (!m_progressTimer.isActive()) {
        // The first report goes out at once and closes the gate for one interval. Reports inside
        // it are not signalled, but their bytes are counted and appear in the next signal.
        emitProgress();
        m_progressTimer.start();
    }
}

void Uploader::onPartUploadFinished()
{
    QNetworkReply* reply = m_reply;
    if (!reply)
        return;
    // Cleared before anything else runs: fail() would otherwise abort this finished reply, and
    // sendPart stores the next one here. deleteLater() leaves the local pointer readable until
    // control returns to the event loop.
    m_reply = nullptr;
    reply->deleteLater();
    m_partProgress = 0;
    m_lastNetworkError = reply->error();
    if (m_lastNetworkError != QNetworkReply::NoError) {
        if (!isTransient(m_lastNetworkError)) {
            fail(m_lastNetworkError, serviceText(reply->readAll(), reply->errorString()));
            return;
        }
        // A transient error goes on to the status check below. Without an HTTP answer the status
        // is 0, and for a refused part it is 403; both end in scheduleResend.
        m_lastNetworkError = 0;
    }
    const int status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
    if (networkLogOn())
        qDebug() << "upload reply status" << status << "Range:" << reply->rawHeader("Range");
    if (status == 201)
        handlePartConfirmed(reply->rawHeader("Range"));
    else if (status == 200)
        handleLastPart(reply->readAll());
    else
        scheduleResend();
}

void Uploader::handlePartConfirmed(const QByteArray& rangeHeader)
{
    const HeldRanges held = parseHeldRanges(rangeHeader);
    // The two values can differ: held bytes count all ranges, whereas the position is where the
    // first gap begins. Both are capped at the file size, so a host that reports more cannot push
    // them past the end.
    m_fileSentSize = qMin(held.heldBytes, m_totalSize);
    m_curFilePos = qMin(held.nextPosition, m_totalSize);
    m_confirmedBytes = m_fileSentSize;
    // A confirmed part ends a series of failures, so the next failure waits the short first delay
    // again.
    m_nextResendDelayMs = m_firstResendDelayMs;
    if (networkLogOn())
        qDebug() << "upload m_curFilePos" << m_curFilePos << "m_fileSentSize" << m_fileSentSize;
    emit uploadProgress(m_fileSentSize, m_totalSize);
    sendPart(kPartSize);
}

void Uploader::handleLastPart(const QByteArray& body)
{
    // Set before the signals below, so a listener that calls stop() during them finds nothing left
    // to stop.
    m_running = false;
    m_file.close();
    m_fileSentSize = m_totalSize;
    emit uploadProgress(m_totalSize, m_totalSize);
    const QJsonDocument document = QJsonDocument::fromJson(body);
    // A 200 alone is not success: the body must be a JSON object with code 1. On the two failing
    // paths fail() takes the sent count back from the full size to the confirmed bytes.
    if (!document.isObject()) {
        fail(kJsonErrorCode, tr("Json error"));
    } else if (document.object().value(QLatin1String("code")).toInt() != 1) {
        fail(kUploadFailedCode, tr("Upload failed"));
    } else {
        // State is settled before the signal, so a listener that queries the uploader sees the
        // finished upload.
        m_completed = true;
        m_confirmedBytes = m_totalSize;
        emit completed(false);
    }
}

// The bytes of the failed part were never confirmed, so they no longer count as sent.
void Uploader::scheduleResend()
{
    m_fileSentSize = m_confirmedBytes;
    if (networkLogOn())
        qDebug() << "upload part resent in" << m_nextResendDelayMs << "ms";
    // m_curFilePos is unchanged, so the same part goes out again. With delays of 1000 and 5000 the
    // waits are 1000, 2000, 4000 and then 5000 ms until a part is confirmed.
    m_resendTimer.start(m_nextResendDelayMs);
    m_nextResendDelayMs = qMin(m_nextResendDelayMs * 2, m_longestResendDelayMs);
}

void Uploader::fail(int code, const QString& description)
{
    // The run is closed before the signal, so a listener may call start() from its error handler.
    finishRun();
    emit error(code, description);
}

void Uploader::finishRun()
{
    detachReply();
    m_resendTimer.stop();
    m_progressTimer.stop();
    m_speedTimer.stop();
    m_file.close();
    m_speed = 0;
    m_running = false;
    // The position is left alone, so a later start() continues with the part that was cut off, and
    // the count again shows what the host confirmed.
    m_fileSentSize = m_confirmedBytes;
    m_partProgress = 0;
}

// The part in flight no longer reaches the engine, so no reply of it is handled.
void Uploader::detachReply()
{
    if (!m_reply)
        return;
    // Has to precede abort(), which emits finished() at once: the cancelled reply would count as a
    // transient error and schedule a resend of a run that is being stopped.
    disconnect(m_reply, nullptr, this, nullptr);
    m_reply->abort();
    m_reply->deleteLater();
    m_reply = nullptr;
}

void Uploader::emitProgress()
{
    emit uploadProgress(m_fileSentSize, m_totalSize);
}

void Uploader::onSpeedTimer()
{
    // Bytes per second: 250000 new bytes in a 1000 ms interval give 250000. After a failed part
    // the sent count drops below the last sample, and the lower limit shows 0 instead of a
    // negative speed.
    m_speed = qMax(m_fileSentSize - m_speedSample, qint64(0)) * 1000 / m_speedTimer.interval();
    m_speedSample = m_fileSentSize;
}

// The same file on the same machine always gives the same session on the host.
QString Uploader::sessionSuffix() const
{
    const QString input = m_filePath
                          + QString::number(QFileInfo(m_filePath).lastModified().toSecsSinceEpoch())
                          + QSysInfo::machineHostName() + QSysInfo::kernelVersion();
    const QByteArray digest = QCryptographicHash::hash(input.toUtf8(), QCryptographicHash::Md5);
    // The first four hex digits become a decimal number from 0 to 65535, so "00ff" gives "255". A
    // changed modification time, host name or kernel version usually gives another number and so a
    // new session.
    return QString::number(digest.toHex().left(4).toInt(nullptr, 16));
}
