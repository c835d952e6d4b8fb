/*
 * Queries the separation outcome for one MD5 through the base class's channel and keeps the lists
 * of an answer that fits.
 */
#include "media/spleetetresultcheck.h"

#include "net/websocketclient.h"

SpleetetResultCheck::SpleetetResultCheck(int intervalMs, const QString& md5, QObject* parent)
    : PushResultCheck(intervalMs, parent)
{
    setQuery([md5](WebSocketClient& channel) { channel.querySpleeter(md5); });
    connect(client(), &WebSocketClient::spleeterCompleteResponsed, this,
            [this, md5](const QStringList& accompaniment, const QStringList& vocals, const QString& about) {
                // An answer without an MD5 is accepted too; hex digits may differ in case.
                if (about.isEmpty() || about.compare(md5, Qt::CaseInsensitive) == 0)
                    answered(accompaniment, vocals);
            });
}

void SpleetetResultCheck::answered(const QStringList& accompaniment, const QStringList& vocals)
{
    // Stored before the signal, whose listeners read them.
    m_accompaniment = accompaniment;
    m_vocals = vocals;
    emit finished();
}
