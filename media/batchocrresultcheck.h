#pragma once
// Asks the push channel for the lines recognised from one uploaded archive until the service
// gives its final answer.

#include "net/pushresultcheck.h"
#include "net/websocketclient.h"

#include <QString>

class BatchOcrResultCheck : public PushResultCheck {
    Q_OBJECT

public:
    BatchOcrResultCheck(int intervalMs, const QString& key, const QString& language,
                        QObject* parent = nullptr);

    bool succeeded() const { return m_succeeded; }
    WebSocketClient::OcrLines results() const { return m_results; }

private:
    void answered(bool succeeded, const WebSocketClient::OcrLines& results);

    WebSocketClient::OcrLines m_results;
    bool m_succeeded = false;
};
