#pragma once

// The loopback stand-in for the cloud service, run as a child process for the length of a test.
// Control calls block in a local event loop, so pending replies of the code under test may be
// handled while one runs.

#include <QByteArray>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QNetworkAccessManager>
#include <QNetworkProxy>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QProcess>
#include <QString>
#include <QTemporaryFile>
#include <QUrl>
#include <QtDebug>

#include <memory>

#ifndef ZORVUE_TEST_DATA_DIR
#error "fakeservice.h needs ZORVUE_TEST_DATA_DIR, which the test targets define"
#endif

class FakeService {
public:
    // The keys the stand-in checks digests with; tests give the client the same values.
    static QString signKey() { return QStringLiteral("FsSignKey0123456"); }
    static QString skKey() { return QStringLiteral("FsSkKey012345678"); }
    static QString uploadSignatureKey() { return QStringLiteral("FsUploadKey01234"); }
    static QString updateCheckKey() { return QStringLiteral("FsUpdateCheckKey0123456789abcdef"); }

    static QString scriptPath()
    {
        return QDir::cleanPath(QStringLiteral(ZORVUE_TEST_DATA_DIR "/../../tools/fakeservice/fakeservice.py"));
    }

    FakeService() = default;
    FakeService(const FakeService&) = delete;
    FakeService& operator=(const FakeService&) = delete;
    ~FakeService() { stop(); }

    // Starts the service on free ports; `extra` adds or replaces members of its configuration.
    bool start(const QJsonObject& extra = QJsonObject())
    {
        QJsonObject config{{"api_port", 0},       {"upload_port", 0},
                           {"web_port", 0},       {"control_port", 0},
                           {"sign_key", signKey()}, {"sk_key", skKey()},
                           {"upload_signature_key", uploadSignatureKey()},
                           {"update_check_key", updateCheckKey()}};
        config.insert("file_port", 0);
        for (auto it = extra.begin(); it != extra.end(); ++it)
            config.insert(it.key(), it.value());
        if (!m_config.open() || m_config.write(QJsonDocument(config).toJson()) < 0 || !m_config.flush())
            return false;

        m_process.setProcessChannelMode(QProcess::ForwardedErrorChannel);
        m_process.start(QStringLiteral("/usr/bin/python3"),
                        {scriptPath(), QStringLiteral("--config"), m_config.fileName()});
        QElapsedTimer clock;
        clock.start();
        while (!m_process.canReadLine() && clock.elapsed() < StartTimeoutMs) {
            if (!m_process.waitForReadyRead(int(StartTimeoutMs - clock.elapsed())))
                break;
        }
        const QJsonObject ready = QJsonDocument::fromJson(m_process.readLine()).object();
        if (!ready.value("ready").toBool()) {
            qWarning() << "the stand-in service did not start:" << m_process.errorString();
            stop();
            return false;
        }
        m_apiPort = ready.value("api_port").toInt();
        m_uploadPort = ready.value("upload_port").toInt();
        m_webPort = ready.value("web_port").toInt();
        m_controlPort = ready.value("control_port").toInt();
        m_filePort = ready.value("file_port").toInt();
        return true;
    }

    // Closing stdin is how the service is told to stop.
    void closeInput() { m_process.closeWriteChannel(); }
    bool waitForExit(int ms) { return m_process.waitForFinished(ms); }
    const QProcess& process() const { return m_process; }

    void stop()
    {
        if (m_process.state() == QProcess::NotRunning)
            return;
        closeInput();
        if (!waitForExit(ExitTimeoutMs)) {
            m_process.kill();
            waitForExit(ExitTimeoutMs);
        }
    }

    int apiPort() const { return m_apiPort; }
    int uploadPort() const { return m_uploadPort; }
    int webPort() const { return m_webPort; }
    int controlPort() const { return m_controlPort; }
    QString apiUrl() const { return loopbackUrl(m_apiPort); }
    QString uploadUrl() const { return loopbackUrl(m_uploadPort); }
    // The upload host as the upload engine takes it: host and port, no scheme.
    QString uploadHost() const { return QStringLiteral("127.0.0.1:%1").arg(m_uploadPort); }
    QString webUrl() const { return loopbackUrl(m_webPort); }
    // The file host: the files of addFile() and "/generated/<size>" (byte i is i % 256), with the
    // misbehaving answers of its rules ("ignore_range", "range_from", "cut_after", "stall_after",
    // "chunked"); see tools/fakeservice/fileserver.py.
    int filePort() const { return m_filePort; }
    QString fileUrl() const { return loopbackUrl(m_filePort); }
    QString wsUrl() const { return QStringLiteral("ws://127.0.0.1:%1/webSocketHandler").arg(m_apiPort); }

    // Every recorded request in arrival order; `server` is "api", "upload" or "web", empty for all.
    QJsonArray requests(const QString& server = QString())
    {
        const QString query = server.isEmpty() ? QString() : QStringLiteral("?server=") + server;
        return call("GET", QStringLiteral("/requests") + query).value("requests").toArray();
    }

    QJsonArray requestsTo(const QString& path, const QString& server = QStringLiteral("api"))
    {
        QJsonArray matching;
        for (const QJsonValue& record : requests(server)) {
            if (record.toObject().value("path").toString() == path)
                matching.append(record);
        }
        return matching;
    }

    // The value under `name` among a recorded request's `pairs` ("form" or "query"); "<absent>"
    // when it has none, so that an empty value still tells.
    static QString field(const QJsonValue& record, const QString& pairs, const QString& name)
    {
        for (const QJsonValue& pair : record.toObject().value(pairs).toArray()) {
            if (pair.toArray().at(0).toString() == name)
                return pair.toArray().at(1).toString();
        }
        return QStringLiteral("<absent>");
    }

    // Paths the API host answers by itself until a rule says otherwise: "/mainpage/queryTechInfo"
    // (three tutorials on the web host) and "/mainpage/queryNotice" (pages of the config's
    // "notice_count" notices, 25 by default); see tools/fakeservice/mainpage.py. And
    // "/pc/formatChinese": each text sent, in order, through a small table of simplified to
    // traditional characters; see tools/fakeservice/chinese.py.

    // Forgets the recorded requests and push-channel frames.
    void clearRequests() { call("POST", QStringLiteral("/clear")); }

    // Rule members: "code", "desc", "data" (envelope), "json" (any body), "raw_body" with
    // "content_type", "http_status", "headers", "hang_ms", "close", "times"; on the push path
    // "silent"; on the web host "ignore_range". An empty rule removes the path's rule.
    // On the upload host, the path "<upload path>@<first byte>" rules only the parts that
    // begin at that byte ("/pc/upload@10485760").
    // Qt's HTTP client sends a request once more when its connection drops before the answer,
    // so a "close" rule sees (and, with "times", counts) that request twice.
    void setReply(const QString& path, const QJsonObject& rule, const QString& server = QStringLiteral("api"))
    {
        call("POST", QStringLiteral("/rule"), {{"server", server}, {"path", path}, {"rule", rule}});
    }
    void clearReplies() { call("POST", QStringLiteral("/rules/clear")); }

    // Sends to every open push-channel socket; returns how many were reached.
    int push(const QJsonObject& event) { return call("POST", QStringLiteral("/push"), {{"event", event}}).value("sent").toInt(); }
    int pushText(const QString& text) { return call("POST", QStringLiteral("/push"), {{"text", text}}).value("sent").toInt(); }
    // Forced alignment (tools/fakeservice/forcealign.py): the JSON bodies of "/pc/doForceAlign"
    // in arrival order, and the type-20 push of a result. `message` holds "code", "fragments"
    // and "text_md5" (the last job's when absent, left out when null).
    QJsonArray forceAlignJobs() { return call("GET", QStringLiteral("/forcealign/jobs")).value("jobs").toArray(); }
    int pushForceAlign(const QJsonObject& message) { return call("POST", QStringLiteral("/forcealign/push"), message).value("sent").toInt(); }
    // Picture recognition (tools/fakeservice/ocr.py): "/pc/ocrPic" and "/pc/ocrPicOnce" answer
    // texts[picture file name] (a list: its texts in turn, the last repeating), else `fallback`; from the after-th "checkOcr" query on, each
    // query is answered by the next of `events` (the last repeating); no events, no answers.
    void setOcrTexts(const QJsonObject& texts, const QString& fallback = QString())
    {
        call("POST", QStringLiteral("/ocr/texts"), {{"texts", texts}, {"default", fallback}});
    }
    void setOcrCheckAnswers(const QJsonArray& events, int after = 1)
    {
        call("POST", QStringLiteral("/ocr/checkrule"), {{"events", events}, {"after", after}});
    }
    // Cuts every push-channel connection without a closing handshake.
    int dropSockets() { return call("POST", QStringLiteral("/drop")).value("dropped").toInt(); }
    int socketCount() { return call("GET", QStringLiteral("/sockets")).value("open").toInt(); }
    // Frames the clients sent: {"socket", "time_ms", "text", "binary_base64"}.
    QJsonArray frames() { return call("GET", QStringLiteral("/frames")).value("frames").toArray(); }

    // A file the web host serves at `path`, honouring "Range: bytes=N-".
    void addFile(const QString& path, const QByteArray& data)
    {
        call("POST", QStringLiteral("/file"), {{"path", path}, {"data_base64", QString::fromLatin1(data.toBase64())}});
    }
    // Upload sessions: {"session", "total", "ranges", "complete", "md5"}.
    QJsonArray uploads() { return call("GET", QStringLiteral("/uploads")).value("uploads").toArray(); }

    // Cloud tasks the API host answers from (see tools/fakeservice/README.md): `plan` holds
    // "taskId", "name", "editRole", "origLang", "targetLang", "aiStatus", "videoUrl", "secret",
    // "termBases", "snaps", "archives" (the save manager's snapshots: "snapId", "snapName",
    // "typeStr", "createTime", "nickname", "realName") and "parts" ([{"id", "name", "timeText", "lastModifyTimeNum",
    // "lines": [{"id", "time", "start", "end", "orig", "trans"}]}]); missing ids and times are
    // made up. Each call gives the task as the stand-in then holds it, lines included.
    QJsonObject createTask(const QJsonObject& plan) { return call("POST", QStringLiteral("/tasks"), plan).value("task").toObject(); }
    QJsonObject task(qint64 taskId) { return call("GET", taskPath(taskId)).value("task").toObject(); }
    // Another member's change: "edits" [{"index", "start", "end", "orig", "trans"}], "append"
    // [lines]; the lines changed and the part get a new time.
    QJsonObject changeTaskPart(qint64 taskId, qint64 partId, const QJsonObject& change)
    {
        QJsonObject body = change;
        body.insert("partId", partId);
        return call("POST", taskPath(taskId) + QStringLiteral("/change"), body).value("task").toObject();
    }
    // How the pushes of one part are answered: "code" and "desc", "hang_ms", "close", "times",
    // and "updates_delta" (that many updates more, or fewer when negative, than lines). An empty
    // rule restores the normal answer.
    void setPushRule(qint64 taskId, qint64 partId, const QJsonObject& rule)
    {
        call("POST", taskPath(taskId) + QStringLiteral("/pushrule"), {{"partId", partId}, {"rule", rule}});
    }
    // The "QueryModify4PC" answer (type 14) and an AI status event (type 3) on the push channel;
    // each returns how many sockets were reached.
    int pushTaskModified(qint64 taskId) { return call("POST", taskPath(taskId) + QStringLiteral("/modify4pc")).value("sent").toInt(); }
    int pushAiStatus(qint64 taskId, int aiStatus)
    {
        return call("POST", taskPath(taskId) + QStringLiteral("/aistatus"), {{"aiStatus", aiStatus}}).value("sent").toInt();
    }
    // The team disk "/disk/team/listTeamDiskTreeVo" lists for `teamId`.
    void setTeamDisk(const QString& teamId, const QJsonArray& files, qint64 totalSize)
    {
        call("POST", QStringLiteral("/teamdisk"), {{"teamId", teamId}, {"files", files}, {"totalSize", totalSize}});
    }
    void clearTasks() { call("POST", QStringLiteral("/tasks/clear")); }

private:
    static constexpr int StartTimeoutMs = 15000;
    static QString taskPath(qint64 taskId) { return QStringLiteral("/tasks/%1").arg(taskId); }
    static constexpr int ExitTimeoutMs = 5000;
    static constexpr int ControlTimeoutMs = 10000;

    static QString loopbackUrl(int port) { return QStringLiteral("http://127.0.0.1:%1").arg(port); }

    QJsonObject call(const QByteArray& verb, const QString& path, const QJsonObject& body = QJsonObject())
    {
        if (!m_network) {
            m_network = std::make_unique<QNetworkAccessManager>();
            m_network->setProxy(QNetworkProxy::NoProxy);
        }
        QNetworkRequest request(QUrl(loopbackUrl(m_controlPort) + path));
        request.setHeader(QNetworkRequest::ContentTypeHeader, QByteArray("application/json"));
        request.setTransferTimeout(ControlTimeoutMs);
        QNetworkReply* reply = verb == "GET"
            ? m_network->get(request)
            : m_network->post(request, QJsonDocument(body).toJson(QJsonDocument::Compact));
        QEventLoop loop;
        QObject::connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
        if (!reply->isFinished())
            loop.exec();
        const QByteArray answer = reply->readAll();
        const bool failed = reply->error() != QNetworkReply::NoError;
        if (failed)
            qWarning() << "stand-in control" << path << "failed:" << reply->errorString() << answer;
        delete reply;
        return failed ? QJsonObject() : QJsonDocument::fromJson(answer).object();
    }

    QProcess m_process;
    QTemporaryFile m_config;
    std::unique_ptr<QNetworkAccessManager> m_network;
    int m_apiPort = 0;
    int m_uploadPort = 0;
    int m_webPort = 0;
    int m_controlPort = 0;
    int m_filePort = 0;
};
