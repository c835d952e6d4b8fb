/*
 * Runs a query on the push channel at each tick of a timer until stop() is called. A subclass
 * hands the query over with setQuery before start().
 */
#include "net/pushresultcheck.h"

#include "core/globalsettings.h"
#include "net/websocketclient.h"

#include <QPointer>

PushResultCheck::PushResultCheck(int intervalMs, QObject* parent) : QObject(parent)
{
    m_timer.setInterval(intervalMs);
    // A coarse timer may fire 5% early; the first query is due one whole interval after start.
    m_timer.setTimerType(Qt::PreciseTimer);
}

PushResultCheck::~PushResultCheck()
{
    m_timer.stop();
}

WebSocketClient* PushResultCheck::client() const
{
    return GlobalSettings::instance()->webSocketClient();
}

void PushResultCheck::setQuery(std::function<void(WebSocketClient&)> query)
{
    // The channel is looked up once, here; if there is none yet, later ticks do nothing.
    QPointer<WebSocketClient> channel = client();
    // Each call adds a connection, so a second query would run beside the first.
    connect(&m_timer, &QTimer::timeout, this, [channel, query] {
        if (channel)
            QMetaObject::invokeMethod(channel, [channel, query] {
                if (channel)
                    query(*channel);
            });
    });
}

void PushResultCheck::start()
{
    m_timer.start();
}

void PushResultCheck::stop()
{
    m_timer.stop();
}
