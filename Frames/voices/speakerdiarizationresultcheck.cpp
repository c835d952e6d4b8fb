/*
 * Hands the base class a query for one diarization run and, when a reply for that run arrives on
 * the channel, stores its outcome and emits finished().
 */
#include "Frames/voices/speakerdiarizationresultcheck.h"

#include "net/websocketclient.h"

SpeakerDiarizationResultCheck::SpeakerDiarizationResultCheck(int intervalMs,
                                                             const QString& audioMd5,
                                                             const QString& subMd5, int score,
                                                             QObject* parent)
    : PushResultCheck(intervalMs, parent)
    , m_audioMd5(audioMd5)
    , m_subMd5(subMd5)
{
    setQuery([audioMd5, subMd5, score](WebSocketClient& channel) {
        channel.querySpeakerDiarization(audioMd5, subMd5, score);
    });
    connect(client(), &WebSocketClient::speakerDiarizationResponsed, this,
            &SpeakerDiarizationResultCheck::answered);
}

void SpeakerDiarizationResultCheck::answered(bool succeeded, const QJsonArray& results,
                                             const QString& audioMd5, const QString& subMd5)
{
    // Hashes are compared without regard to case, and an empty hash in the reply counts as a
    // match.
    if ((!audioMd5.isEmpty() && audioMd5.compare(m_audioMd5, Qt::CaseInsensitive) != 0)
        || (!subMd5.isEmpty() && subMd5.compare(m_subMd5, Qt::CaseInsensitive) != 0))
        return;
    // Both values are stored before the signal, so a slot on finished() can already read
    // succeeded() and result().
    m_succeeded = succeeded;
    m_result = results;
    emit finished();
}
