/*
 * Asks for one shot-change detection through the push client and keeps the answer for whoever
 * listens to finished().
 */
#include "timeline/shotdetectresultcheck.h"

#include "net/websocketclient.h"

ShotDetectResultCheck::ShotDetectResultCheck(int intervalMs, const QString& md5, int fadeInOUt,
                                             int fastCut, QObject* parent)
    : PushResultCheck(intervalMs, parent)
{
    // Captured by value, so the query does not depend on the constructor's references.
    setQuery([md5, fadeInOUt, fastCut](WebSocketClient& channel) {
        channel.queryShotDetect(md5, fadeInOUt, fastCut);
    });
    connect(client(), &WebSocketClient::shotDetectCompleteResponsed, this,
            &ShotDetectResultCheck::answered);
}

void ShotDetectResultCheck::answered(bool succeeded, const ShotChanges& shotChanges)
{
    // Stored before the signal, so slots on finished() already read the new result.
    m_shotChanges = shotChanges;
    m_succeeded = succeeded;
    emit finished();
}
