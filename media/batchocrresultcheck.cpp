/*
 * Gives the base class a query that asks for one key and language, and stores the answer before
 * emitting finished(), so that a connected slot can already read succeeded() and results().
 */
#include "media/batchocrresultcheck.h"

BatchOcrResultCheck::BatchOcrResultCheck(int intervalMs, const QString& key,
                                         const QString& language, QObject* parent)
    : PushResultCheck(intervalMs, parent)
{
    // Lets the lines travel through a queued signal, which needs a registered type.
    qRegisterMetaType<WebSocketClient::OcrLines>("WebSocketClient::OcrLines");
    setQuery([key, language](WebSocketClient& channel) {
        channel.queryBatchOcrResult(key, language);
    });
    connect(client(), &WebSocketClient::batchOcrCompleteResponsed, this,
            &BatchOcrResultCheck::answered);
}

void BatchOcrResultCheck::answered(bool succeeded, const WebSocketClient::OcrLines& results)
{
    m_succeeded = succeeded;
    m_results = results;
    emit finished();
}
