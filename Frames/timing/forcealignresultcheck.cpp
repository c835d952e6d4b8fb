#include "Frames/timing/forcealignresultcheck.h"

#include "core/globalsettings.h"
#include "net/websocketclient.h"

ForceAlignResultCheck::ForceAlignResultCheck(int intervalMs, const QString& textMd5, QObject* parent)
    : QObject(parent)
    , m_textMd5(textMd5)
    , m_client(GlobalSettings::instance()->webSocketClient())
{
    m_pollTimer.setInterval(intervalMs);
    connect(&m_pollTimer, &QTimer::timeout, this, [this] {
        if (m_client)
            m_client->queryForceAlignList(m_textMd5);
    });
    if (m_client)
        connect(m_client, &WebSocketClient::forceAlignCompleteResponsed, this,
                &ForceAlignResultCheck::onResult);
}

ForceAlignResultCheck::~ForceAlignResultCheck()
{
    stop();
}

void ForceAlignResultCheck::start()
{
    m_pollTimer.start();
}

void ForceAlignResultCheck::stop()
{
    m_pollTimer.stop();
}

// A push that names another job belongs to another panel's run.
void ForceAlignResultCheck::onResult(bool, const QJsonArray& fragments, const QString& textMd5)
{
    if (!textMd5.isEmpty() && textMd5 != m_textMd5)
        return;
    m_fragments = fragments;
    emit finished();
}
