/*
 * Asks for one job's result by the MD5 of its text and takes the pushed answer, storing the
 * fragments before finished() so that its receivers can read them.
 */
#include "Frames/timing/forcealignresultcheck.h"

#include "net/websocketclient.h"

ForceAlignResultCheck::ForceAlignResultCheck(int intervalMs, const QString& textMd5, QObject* parent)
    : PushResultCheck(intervalMs, parent), m_textMd5(textMd5)
{
    setQuery([textMd5](WebSocketClient& channel) { channel.queryForceAlignList(textMd5); });
    // Without a client nothing is connected, and onResult is never called by a push.
    if (client())
        connect(client(), &WebSocketClient::forceAlignCompleteResponsed, this, &ForceAlignResultCheck::onResult);
}

// A push that names another job belongs to another panel's run.
void ForceAlignResultCheck::onResult(bool, const QJsonArray& fragments, const QString& textMd5)
{
    // A push without an MD5 names no job and is accepted.
    if (!textMd5.isEmpty() && textMd5 != m_textMd5)
        return;
    m_fragments = fragments;
    emit finished();
}
