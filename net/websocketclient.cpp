/*
 * Keeps one web socket to the service open and turns its JSON events into signals. open() starts a
 * connection; while it lasts, a ping timer and a silence check watch it, and a loss that close()
 * did not ask for leads to repeated attempts until one connects. Incoming text goes through
 * dispatch(), which picks a handler by the numeric type, and the job handlers emit nothing while a
 * job is still working. The query methods only send a request and return; results come back later
 * as signals. The handlers share the times of the last ping and last message and the flag that
 * marks a wanted close.
 */
#include "net/websocketclient.h"

#include "core/globalsettings.h"

#include <QDebug>
#include <QJsonDocument>
#include <QNetworkCookie>
#include <QNetworkRequest>
#include <QSslConfiguration>
#include <QVariant>
#include <QWebSocket>

#include <climits>
#include <cmath>

namespace {

// These are unscaled values; they reach the timers and comparisons through scaled(), so their
// proportions hold when the time scale changes. The ping interval must stay above the minimum gap,
// or the timer's own pings would be suppressed.
constexpr int kPingIntervalMs = 30000;
constexpr int kPingMinGapMs = 20000;
constexpr int kPongCheckIntervalMs = 10000;
constexpr int kSilenceLimitMs = 40000;
constexpr int kRetryDelayMs = 10000;
constexpr int kRetryIntervalMs = 20000;
constexpr int kReopenDelayMs = 1000;
constexpr int kUnreadMuteMs = 30000;

// Ids, times and codes arrive as numbers or as numeric strings.
qint64 toInt64(const QJsonValue& value)
{
    // Text that is not wholly a number gives 0, and so does a missing member.
    if (value.isString())
        return value.toString().toLongLong();
    return value.toVariant().toLongLong();
}

int toInt(const QJsonValue& value)
{
    return int(toInt64(value));
}

// A time the service sends as a whole number of milliseconds, written as a number or a text.
bool isTime(const QJsonValue& value)
{
    // Keeps values within what toInt() can hold, so the later conversion cuts nothing off. 1200
    // and "1200" pass, 12.5 and "12.5" do not; a negative time passes here and is left to the
    // caller to refuse.
    bool ok = value.isDouble();
    if (ok)
        ok = value.toDouble() == std::floor(value.toDouble()) && std::abs(value.toDouble()) <= INT_MAX;
    else if (value.isString())
        value.toString().toInt(&ok);
    return ok;
}

// When an id occurs twice the later entry wins, and entries without an id meet under key 0.
QMap<qint64, qint64> timesById(const QJsonArray& items, const QString& idKey)
{
    QMap<qint64, qint64> times;
    for (const QJsonValue& item : items) {
        const QJsonObject object = item.toObject();
        times.insert(toInt64(object.value(idKey)), toInt64(object.value("lastModifyTime")));
    }
    return times;
}

QJsonArray idArray(const QList<qint64>& ids)
{
    QJsonArray array;
    for (qint64 id : ids)
        array.append(QJsonValue(id));
    return array;
}

} // namespace

WebSocketClient::WebSocketClient(QObject* parent)
    : QObject(parent)
{
    // Registration lets these types travel through queued connections. The two nested types are
    // registered under their class-qualified names, because a queued connection looks a type up by
    // its name as text.
    qRegisterMetaType<QMap<qint64, int>>();
    qRegisterMetaType<QMap<qint64, qint64>>();
    qRegisterMetaType<ShotChanges>("WebSocketClient::ShotChanges");
    qRegisterMetaType<OcrLines>("WebSocketClient::OcrLines");

    m_socket = new QWebSocket(QString(), QWebSocketProtocol::Version13, this);
    QSslConfiguration tls = m_socket->sslConfiguration();
    // Makes the handshake ask for a stapled OCSP response. The configuration is read at open(), so
    // it has to be set before the first connection.
    tls.setOcspStaplingEnabled(true);
    m_socket->setSslConfiguration(tls);
    connect(m_socket, &QWebSocket::connected, this, &WebSocketClient::onWSConnected);
    connect(m_socket, &QWebSocket::disconnected, this, &WebSocketClient::onWSDisconnected);
    // The overload is spelled out because QWebSocket::error is also the name of a getter.
    connect(m_socket, QOverload<QAbstractSocket::SocketError>::of(&QWebSocket::error), this,
            &WebSocketClient::onWSError);
    connect(m_socket, &QWebSocket::stateChanged, this, &WebSocketClient::onWSStateChanged);
    connect(m_socket, &QWebSocket::textMessageReceived, this,
            &WebSocketClient::onWSTextMessageReceived);
    connect(m_socket, &QWebSocket::sslErrors, this, &WebSocketClient::onWSSslErrors);

    connect(&m_pingTimer, &QTimer::timeout, this, &WebSocketClient::onPingTimeout);
    connect(&m_pongCheckTimer, &QTimer::timeout, this, &WebSocketClient::onCheckPongTimeout);
    connect(&m_retryTimer, &QTimer::timeout, this, &WebSocketClient::onRetryConnectTimeout);
    m_retryDelayTimer.setSingleShot(true);
    connect(&m_retryDelayTimer, &QTimer::timeout, this, &WebSocketClient::startRetryConnect);
    m_unmuteTimer.setSingleShot(true);
    connect(&m_unmuteTimer, &QTimer::timeout, this, [this] { m_unreadMuted = false; });
    // Gives the timers their intervals, so it must run before any of them is started.
    setTimeScale(1.0);

    m_clock.start();
}

// Nothing of the closing reaches the slots or the listeners of a client that is going away.
WebSocketClient::~WebSocketClient()
{
    m_socket->disconnect(this);
    close();
}

// Sets the timers at once, while the minimum ping gap and the silence limit are scaled at each
// comparison. With a scale of 0.01 the ping interval becomes 300 ms and the silence limit 400 ms.
void WebSocketClient::setTimeScale(double scale)
{
    m_timeScale = scale;
    m_pingTimer.setInterval(scaled(kPingIntervalMs));
    m_pongCheckTimer.setInterval(scaled(kPongCheckIntervalMs));
    m_retryTimer.setInterval(scaled(kRetryIntervalMs));
    m_retryDelayTimer.setInterval(scaled(kRetryDelayMs));
    m_unmuteTimer.setInterval(scaled(kUnreadMuteMs));
    m_reopenTask.setInterval(scaled(kReopenDelayMs));
}

int WebSocketClient::scaled(int ms) const
{
    // Never below 1, since a timer with interval 0 fires on each pass of the event loop. With a
    // scale of 0.0001, 1000 ms would round to 0 and becomes 1.
    return qMax(1, qRound(ms * m_timeScale));
}

// Milliseconds since the constructor started the clock; ping and message times are comparable
// because both come from here.
qint64 WebSocketClient::now() const
{
    return m_clock.elapsed();
}

// The cookies go in the handshake only; they are never logged.
QNetworkRequest WebSocketClient::buildRequest() const
{
    GlobalSettings* settings = GlobalSettings::instance();
    // Built anew for each attempt, so a reconnection uses the address and cookies that are current
    // then.
    QNetworkRequest request(
        QUrl(settings->value(GlobalSettings::WebSocketUrl), QUrl::TolerantMode));
    const QList<QNetworkCookie> cookies = settings->serviceCookies();
    if (!cookies.isEmpty())
        request.setHeader(QNetworkRequest::CookieHeader, QVariant::fromValue(cookies));
    return request;
}

// Any open means the connection is wanted again, whatever an earlier close() left behind.
void WebSocketClient::open()
{
    m_closingOnPurpose = false;
    const QNetworkRequest request = buildRequest();
    qDebug().noquote() << "WebSocketClient::open url:" << request.url().toString();
    m_socket->open(request);
}

// Ends every reconnection as well, so nothing reconnects after a logout.
void WebSocketClient::close()
{
    m_retryDelayTimer.stop();
    m_retryTimer.stop();
    m_reopenTask.stop();
    // Must be set before the socket closes, because onWSDisconnected() reads it to decide whether
    // to reconnect. If the socket is already unconnected, the flag stays set until the next open()
    // clears it.
    m_closingOnPurpose = true;
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
}

void WebSocketClient::muteUnreadNotice()
{
    m_unreadMuted = true;
    // Starting a running timer again restarts it: calls at 0 s and 20 s mute until 50 s.
    m_unmuteTimer.start();
}

// The handshake is a sign of life: without it a reconnection after silence would be judged on
// the old silence and dropped at once.
void WebSocketClient::onWSConnected()
{
    qDebug() << "ws connected";
    m_lastMessageTime = now();
    m_pingTimer.start();
    // Pings at once instead of waiting a full interval, unless the last ping is too recent.
    onPingTimeout();
    m_pongCheckTimer.start();
    // Ends the attempts that led here; a retry timer left running would call open() over the live
    // connection.
    m_retryTimer.stop();
    m_retryDelayTimer.stop();
    emit connected();
}

void WebSocketClient::onWSDisconnected()
{
    qDebug() << "ws disconnected";
    m_pingTimer.stop();
    m_pongCheckTimer.stop();
    // After an unwanted loss the first attempt waits 10 s, then startRetryConnect() repeats it
    // every 20 s until one connects or close() stops it.
    if (!m_closingOnPurpose)
        m_retryDelayTimer.start();
    // The flag covers a single close, so a loss of some later connection is retried again.
    m_closingOnPurpose = false;
    emit disconnected();
}

// Errors are only logged; reconnecting is left to the disconnect handler and the retry timer.
void WebSocketClient::onWSError(QAbstractSocket::SocketError error)
{
    qDebug() << "ws error" << error;
}

void WebSocketClient::onWSStateChanged(QAbstractSocket::SocketState state)
{
    qDebug() << "ws state changed" << state;
}

// Only a missing OCSP response is forgiven, by one deferred re-open without stapling; every
// other certificate error fails the handshake.
void WebSocketClient::onWSSslErrors(const QList<QSslError>& errors)
{
    for (const QSslError& error : errors) {
        qDebug().noquote() << "SSL error:" << error.errorString();
        if (error.error() == QSslError::OcspNoResponseFound) {
            // Posted rather than called, because this slot runs inside the socket's own handshake
            // signal, and closing and reopening the socket there would pull it from under its
            // caller.
            m_reopenTask.post([this] { reopenWithoutOcsp(); });
            return;
        }
    }
}

void WebSocketClient::reopenWithoutOcsp()
{
    const QNetworkRequest request = buildRequest();
    qDebug().noquote() << "WebSocketClient::reopen url:" << request.url().toString();
    // This close is not marked as wanted, so a disconnect it causes starts the retry delay;
    // onWSConnected() stops that delay once the new attempt succeeds.
    if (m_socket->state() != QAbstractSocket::UnconnectedState)
        m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    QSslConfiguration tls = m_socket->sslConfiguration();
    // Nothing turns stapling on again, so later reconnections of this client go without it too.
    tls.setOcspStaplingEnabled(false);
    m_socket->setSslConfiguration(tls);
    m_socket->open(request);
}

void WebSocketClient::onPingTimeout()
{
    // With a 30 s timer this mostly concerns the ping on connecting: a reconnection 12 s after the
    // last ping sends none, and the next one comes from the timer.
    if (now() - m_lastPingTime <= scaled(kPingMinGapMs))
        return;
    m_lastPingTime = now();
    // An ordinary text message, not a ping frame of the WebSocket protocol.
    m_socket->sendTextMessage(QStringLiteral("PING"));
}

// Silent for the whole span before the last ping: the connection is taken for dead.
void WebSocketClient::onCheckPongTimeout()
{
    // Measured up to the last ping, not up to now, so silence counts only once a ping has gone out
    // after it. With the last message at 100 s, a ping at 130 s gives 30 s and passes; the next at
    // 160 s gives 60 s and ends the connection.
    if (m_lastPingTime - m_lastMessageTime <= scaled(kSilenceLimitMs))
        return;
    // The checks resume with the next connection; until then they would only judge it again.
    m_pingTimer.stop();
    m_pongCheckTimer.stop();
    m_socket->close(QWebSocketProtocol::CloseCodeNormal, QString());
    // Tries again right away, without the 10 s delay that follows an ordinary loss.
    startRetryConnect();
}

void WebSocketClient::onRetryConnectTimeout()
{
    open();
}

void WebSocketClient::startRetryConnect()
{
    qDebug() << "ws startRetryConnect";
    // Started along with the first attempt, so the second follows 20 s later if no connection has
    // come up by then.
    m_retryTimer.start();
    open();
}

void WebSocketClient::onWSTextMessageReceived(const QString& message)
{
    // Taken before parsing, so any text counts as a sign of life, even one that is not JSON.
    m_lastMessageTime = now();
    const QJsonDocument document = QJsonDocument::fromJson(message.toUtf8());
    if (!document.isObject())
        return;
    const QJsonObject event = document.object();
    // The raw text goes along for the log lines only; the handlers read the parsed value.
    dispatch(toInt(event.value("type")), event.value("message"), message);
}

void WebSocketClient::dispatch(int type, const QJsonValue& message, const QString& text)
{
    switch (type) {
    case 2:
        // A notice that arrives while muted is dropped, not kept for later.
        if (message.toString() == QLatin1String("unread") && !m_unreadMuted)
            emit hasUnreadMessages();
        break;
    case 3: {
        const QJsonObject object = message.toObject();
        emit taskAIGenerateStatusResponsed(toInt64(object.value("taskId")),
                                           toInt(object.value("code")));
        break;
    }
    case 4: {
        QMap<qint64, int> statusMap;
        for (const QJsonValue& item : message.toArray()) {
            const QJsonObject object = item.toObject();
            statusMap.insert(toInt64(object.value("taskId")), toInt(object.value("code")));
        }
        // Emitted even for an empty list, unlike the term base statuses of type 15. A task listed
        // twice keeps its later code.
        emit multiTasksAIGenerateStatusResponsed(statusMap);
        break;
    }
    case 13: {
        const QJsonObject object = message.toObject();
        // Both maps are sent together, and a list absent from the message arrives as an empty map.
        emit termBasesTemplatesStatusResponsed(
            timesById(object.value("bases").toArray(), "baseId"),
            timesById(object.value("templates").toArray(), "templateId"));
        break;
    }
    case 14:
        if (message.isObject())
            emit timeUpdateTaskStatusResponsed(message.toObject());
        break;
    case 15: {
        const QMap<qint64, qint64> statusMap = timesById(message.toArray(), "baseId");
        if (!statusMap.isEmpty())
            emit termBasesStatusResponsed(statusMap);
        break;
    }
    case 17:
        qDebug().noquote() << QStringLiteral("querySpleeterProgressResponsed %1").arg(text);
        handleSpleeter(message.toObject(), text);
        break;
    case 18:
        handleShotDetect(message.toObject(), text);
        break;
    case 20:
        qDebug().noquote() << QStringLiteral("queryForceAlignList: ret=[%1]").arg(text);
        handleForceAlign(message.toObject(), text);
        break;
    case 22:
        qDebug().noquote() << QStringLiteral("querySpeakerDiarization: ret=[%1]").arg(text);
        handleSpeakerDiarization(message.toObject(), text);
        break;
    case 25:
        qDebug().noquote() << QStringLiteral("queryBatchOcrResult: ret=[%1]").arg(text);
        handleBatchOcr(message.toObject(), text);
        break;
    default:
        // Type 1 and unknown types only refresh the time of the last message.
        break;
    }
}

// Code 1 is success, 2 is still working, and anything else is failure, including a missing code,
// which reads as 0. The flag changes only the logging: 3 is not logged, 7 is, and 0 is logged just
// for callers that pass true.
WebSocketClient::JobState WebSocketClient::jobState(int code, bool zeroIsLogged,
                                                    const QString& message) const
{
    if (code == 1)
        return JobSucceeded;
    if (code == 2)
        return JobWorking;
    if (code == 3 || (code == 0 && !zeroIsLogged))
        return JobFailed;
    qDebug().noquote() << "ws job failed:" << message;
    return JobFailed;
}

void WebSocketClient::handleSpleeter(const QJsonObject& message, const QString& text)
{
    // This message keeps its code under "status", where the other job messages use "code".
    const JobState state = jobState(toInt(message.value("status")), false, text);
    if (state == JobWorking)
        return;
    QStringList accompaniment;
    QStringList vocals;
    if (state == JobSucceeded) {
        for (const QJsonValue& item : message.value("audio").toArray()) {
            // Both lists grow by one per item, even if a name is missing, so equal indexes belong
            // to the same item.
            accompaniment.append(item.toObject().value("accompaniment").toString());
            vocals.append(item.toObject().value("vocals").toString());
        }
    }
    // A failed job is reported by two empty lists; the md5 still tells which file it was.
    emit spleeterCompleteResponsed(accompaniment, vocals, message.value("md5").toString());
}

void WebSocketClient::handleShotDetect(const QJsonObject& message, const QString& text)
{
    const JobState state = jobState(toInt(message.value("code")), false, text);
    if (state == JobWorking)
        return;
    ShotChanges shotChanges;
    if (state == JobSucceeded) {
        for (const QJsonValue& item : message.value("shot_changes").toArray()) {
            const QJsonObject change = item.toObject();
            // The order is frames first, then times, and listeners get the pairs in the order of
            // the message.
            shotChanges.append({toInt(change.value("frames")), toInt(change.value("times"))});
        }
    }
    emit shotDetectCompleteResponsed(state == JobSucceeded, shotChanges);
}

void WebSocketClient::handleForceAlign(const QJsonObject& message, const QString& text)
{
    const JobState state = jobState(toInt(message.value("code")), false, text);
    if (state == JobWorking)
        return;
    const bool succeeded = state == JobSucceeded;
    // On failure the fragments are withheld, but the md5 is still passed so a listener can match
    // the answer to its text.
    emit forceAlignCompleteResponsed(succeeded,
                                     succeeded ? message.value("fragments").toArray() : QJsonArray(),
                                     message.value("text_md5").toString());
}

void WebSocketClient::handleSpeakerDiarization(const QJsonObject& message, const QString& text)
{
    // True here, so a code of 0 is logged as a failure, as it is for batch OCR.
    const JobState state = jobState(toInt(message.value("code")), true, text);
    if (state == JobWorking)
        return;
    const bool succeeded = state == JobSucceeded;
    emit speakerDiarizationResponsed(succeeded,
                                     succeeded ? message.value("results").toArray() : QJsonArray(),
                                     message.value("audioMd5").toString(),
                                     message.value("subMd5").toString());
}

// One malformed line spoils the whole result: no partial success is reported.
void WebSocketClient::handleBatchOcr(const QJsonObject& message, const QString& text)
{
    const JobState state = jobState(toInt(message.value("code")), true, text);
    if (state == JobWorking)
        return;
    if (state == JobFailed) {
        emit batchOcrCompleteResponsed(false, {});
        return;
    }
    const QJsonValue subs = message.value("subs");
    OcrLines lines;
    // A missing or non-array value fails here, and the loop then has nothing to visit. An empty
    // array is a success without lines.
    bool wellFormed = subs.isArray();
    for (const QJsonValue& item : subs.toArray()) {
        const QJsonArray sub = item.toArray();
        // Reading past the end of a QJsonArray gives an undefined value, which converts to 0, so
        // the size can be checked afterwards.
        const int start = toInt(sub.at(0));
        const int end = toInt(sub.at(1));
        // A line is [start, end, text] with 0 <= start <= end.
        wellFormed = sub.size() == 3 && isTime(sub.at(0)) && isTime(sub.at(1)) && start >= 0
                     && end >= start && sub.at(2).isString();
        // Leaving at once matters: the next line would overwrite the flag and hide the failure.
        if (!wellFormed)
            break;
        lines.append({{start, end}, sub.at(2).toString()});
    }
    if (!wellFormed) {
        qDebug() << "queryBatchOcrResult : parser subs error";
        emit batchOcrCompleteResponsed(false, {});
        return;
    }
    emit batchOcrCompleteResponsed(true, lines);
}

// The common envelope of the requests, sent as compact JSON; a status query for task 42 carries
// "AiStatus" as EventKey and the number 42 as EventData.
void WebSocketClient::sendQuery(const QString& eventKey, const QJsonValue& eventData)
{
    const QJsonObject query{{"EventKey", eventKey}, {"EventData", eventData}};
    m_socket->sendTextMessage(
        QString::fromUtf8(QJsonDocument(query).toJson(QJsonDocument::Compact)));
}

void WebSocketClient::queryBatchOcrResult(const QString& md5, const QString& lang)
{
    qDebug().noquote() << QStringLiteral("queryBatchOcrResult: md5=%1,lang=%2").arg(md5, lang);
    sendQuery("checkOcr", QJsonObject{{"md5", md5}, {"lang", lang}});
}

void WebSocketClient::queryForceAlignList(const QString& textMd5)
{
    qDebug().noquote() << QStringLiteral("queryForceAlignList: textMd5=%1").arg(textMd5);
    sendQuery("ForceAlign", textMd5);
}

void WebSocketClient::queryModify4PC(qint64 taskId, qint64 taskMemberId)
{
    QJsonObject data{{"taskId", QJsonValue(taskId)}};
    // -1 stands for no member, and the key is then left out; 0 is sent like any other id.
    if (taskMemberId != -1)
        data.insert("taskMemberId", QJsonValue(taskMemberId));
    sendQuery("QueryModify4PC", data);
}

void WebSocketClient::queryBatchAiStatus(const QList<qint64>& taskIds)
{
    // An empty list is still sent, as an empty array.
    sendQuery("BatchAiStatus", idArray(taskIds));
}

void WebSocketClient::queryBatchTermBaseStatus(qint64 taskId, qint64 templateId)
{
    QJsonObject data{{"taskId", QJsonValue(taskId)}};
    // Zero and negative ids mean no template, so the key is omitted.
    if (templateId > 0)
        data.insert("templateId", QJsonValue(templateId));
    sendQuery("BatchTermBaseStatus", data);
}

void WebSocketClient::queryShotDetect(const QString& md5, int fadeInOUt, int fastCut)
{
    sendQuery("ShotDetect",
              QJsonObject{{"md5", md5}, {"fadeInOUt", fadeInOUt}, {"fastCut", fastCut}});
}

void WebSocketClient::querySpeakerDiarization(const QString& audioMd5, const QString& subMd5,
                                              int score)
{
    qDebug().noquote() << QStringLiteral("querySpeakerDiarization: audioMd5=%1,subMd5=%2,score=%3")
                              .arg(audioMd5, subMd5)
                              .arg(score);
    sendQuery("SpeakerDiarization",
              QJsonObject{{"audioMd5", audioMd5}, {"subMd5", subMd5}, {"score", score}});
}

void WebSocketClient::querySpleeter(const QString& md5)
{
    sendQuery("Spleeter", QJsonObject{{"md5", md5}, {"multi_models", 1}});
}

void WebSocketClient::queryAiStatus(qint64 taskId)
{
    sendQuery("AiStatus", QJsonValue(taskId));
}

void WebSocketClient::queryTermBasesStatus(const QList<qint64>& termBaseIds)
{
    // With no ids there is nothing to ask, so no message goes out.
    if (termBaseIds.isEmpty())
        return;
    sendQuery("TermBasesStatus", idArray(termBaseIds));
}
