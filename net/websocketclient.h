#pragma once
// The push channel to the cloud service: one WebSocket kept open while a user is logged in. The
// service pushes job results and state changes as {"type", "message"} events; the client sends
// {"EventKey", "EventData"} queries whose answers arrive as such events.

#include "core/delaytask.h"

#include <QAbstractSocket>
#include <QElapsedTimer>
#include <QJsonArray>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QSslError>
#include <QString>
#include <QStringList>
#include <QTimer>

class QNetworkRequest;
class QWebSocket;

class WebSocketClient : public QObject {
    Q_OBJECT
public:
    using ShotChanges = QList<QPair<int, int>>;
    using OcrLines = QList<QPair<QPair<int, int>, QString>>;

    explicit WebSocketClient(QObject* parent = nullptr);
    ~WebSocketClient() override;

    void open();
    void close();
    void muteUnreadNotice();

    // Every interval of the channel is multiplied by scale (1 in the program), so tests run the
    // keep-alive and reconnection rules in a fraction of their time.
    void setTimeScale(double scale);

    void queryBatchOcrResult(const QString& md5, const QString& lang);
    void queryForceAlignList(const QString& textMd5);
    void queryModify4PC(qint64 taskId, qint64 taskMemberId);
    void queryBatchAiStatus(const QList<qint64>& taskIds);
    void queryBatchTermBaseStatus(qint64 taskId, qint64 templateId);
    void queryShotDetect(const QString& md5, int fadeInOUt, int fastCut);
    void querySpeakerDiarization(const QString& audioMd5, const QString& subMd5, int score);
    void querySpleeter(const QString& md5);
    void queryAiStatus(qint64 taskId);
    void queryTermBasesStatus(const QList<qint64>& termBaseIds);

signals:
    void connected();
    void disconnected();
    void hasUnreadMessages();
    void taskAIGenerateStatusResponsed(qint64 taskId, int aiStatus);
    void multiTasksAIGenerateStatusResponsed(const QMap<qint64, int>& statusMap);
    void termBasesStatusResponsed(const QMap<qint64, qint64>& statusMap);
    void termBasesTemplatesStatusResponsed(const QMap<qint64, qint64>& termbaseMap,
                                           const QMap<qint64, qint64>& templateMap);
    void timeUpdateTaskStatusResponsed(const QJsonObject& obj);
    // `md5` names the separated file when the message says so, else it is empty.
    void spleeterCompleteResponsed(const QStringList& accompaniment, const QStringList& vocals,
                                   const QString& md5 = QString());
    void shotDetectCompleteResponsed(bool succ, const WebSocketClient::ShotChanges& shotChanges);
    // `textMd5` names the job the push answers; empty when the service does not say.
    void forceAlignCompleteResponsed(bool succ, const QJsonArray& fragments,
                                     const QString& textMd5 = QString());
    // `audioMd5` and `subMd5` name the run the push answers; empty when the service does not say.
    void speakerDiarizationResponsed(bool succ, const QJsonArray& results,
                                     const QString& audioMd5 = QString(),
                                     const QString& subMd5 = QString());
    void batchOcrCompleteResponsed(bool succ, const WebSocketClient::OcrLines& lines);

public slots:
    void onWSConnected();
    void onWSDisconnected();
    void onWSError(QAbstractSocket::SocketError error);
    void onWSStateChanged(QAbstractSocket::SocketState state);
    void onWSTextMessageReceived(const QString& message);
    void onWSSslErrors(const QList<QSslError>& errors);
    void onPingTimeout();
    void onCheckPongTimeout();
    void onRetryConnectTimeout();

private:
    // Job results: 1 success, 2 still working; 0 and 3 fail quietly, anything else is logged.
    enum JobState { JobWorking, JobSucceeded, JobFailed };

    QNetworkRequest buildRequest() const;
    void reopenWithoutOcsp();
    void startRetryConnect();
    void sendQuery(const QString& eventKey, const QJsonValue& eventData);
    int scaled(int ms) const;
    qint64 now() const;

    JobState jobState(int code, bool zeroIsLogged, const QString& message) const;
    void dispatch(int type, const QJsonValue& message, const QString& text);
    void handleSpleeter(const QJsonObject& message, const QString& text);
    void handleShotDetect(const QJsonObject& message, const QString& text);
    void handleForceAlign(const QJsonObject& message, const QString& text);
    void handleSpeakerDiarization(const QJsonObject& message, const QString& text);
    void handleBatchOcr(const QJsonObject& message, const QString& text);

    QWebSocket* m_socket = nullptr;
    QTimer m_pingTimer;
    QTimer m_pongCheckTimer;
    QTimer m_retryTimer;
    // Delays the reconnection cycle after a loss; one timer, so a cycle is never doubled.
    QTimer m_retryDelayTimer;
    QTimer m_unmuteTimer;
    DelayTask m_reopenTask{DelayTask::StartWhenIdle, this};
    QElapsedTimer m_clock;
    qint64 m_lastPingTime = 0;
    qint64 m_lastMessageTime = 0;
    bool m_unreadMuted = false;
    bool m_closingOnPurpose = false;
    double m_timeScale = 1.0;
};
