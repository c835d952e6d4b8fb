#pragma once
// Waits for the result of one alignment job: asks the push channel at each interval until the
// service pushes the job's result.

#include <QJsonArray>
#include <QObject>
#include <QPointer>
#include <QString>
#include <QTimer>

class WebSocketClient;

class ForceAlignResultCheck : public QObject {
    Q_OBJECT
public:
    ForceAlignResultCheck(int intervalMs, const QString& textMd5, QObject* parent = nullptr);
    ~ForceAlignResultCheck() override;

    QJsonArray fragments() const { return m_fragments; }

public slots:
    void start();
    void stop();

signals:
    void finished();

private:
    void onResult(bool succeeded, const QJsonArray& fragments, const QString& textMd5);

    QString m_textMd5;
    QJsonArray m_fragments;
    QTimer m_pollTimer;
    QPointer<WebSocketClient> m_client;
};
