#include "timeline/shotdetectresultcheck.h"

#include "core/globalsettings.h"
#include "net/websocketclient.h"

#include <QTimer>

ShotDetectResultCheck::ShotDetectResultCheck(int intervalMs, const QString& md5, int fadeInOUt,
                                             int fastCut, QObject* parent)
    : QObject(parent), m_pollTimer(new QTimer(this)), m_md5(md5), m_fadeInOUt(fadeInOUt), m_fastCut(fastCut)
{
    m_pollTimer->setInterval(intervalMs);
    // A coarse timer may fire 5% early; the first query is due one whole interval after start.
    m_pollTimer->setTimerType(Qt::PreciseTimer);
    WebSocketClient* client = GlobalSettings::instance()->webSocketClient();
    connect(m_pollTimer, &QTimer::timeout, this,
            [this, client] { client->queryShotDetect(m_md5, m_fadeInOUt, m_fastCut); });
    connect(client, &WebSocketClient::shotDetectCompleteResponsed, this,
            &ShotDetectResultCheck::answered);
}

void ShotDetectResultCheck::start()
{
    m_pollTimer->start();
}

void ShotDetectResultCheck::stop()
{
    m_pollTimer->stop();
}

void ShotDetectResultCheck::answered(bool succeeded, const ShotChanges& shotChanges)
{
    m_shotChanges = shotChanges;
    m_succeeded = succeeded;
    emit finished();
}
