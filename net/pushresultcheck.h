#pragma once
// Waits for the outcome of one service job: asks the push channel once per interval, the first
// time one interval after start, until the subclass has its answer.

#include <QObject>
#include <QTimer>

#include <functional>

class WebSocketClient;

class PushResultCheck : public QObject {
    Q_OBJECT

public:
    ~PushResultCheck() override;

signals:
    void finished();

public slots:
    void start();
    void stop();

protected:
    PushResultCheck(int intervalMs, QObject* parent);
    // The query goes out on the push channel's thread, whichever thread the check lives on.
    void setQuery(std::function<void(WebSocketClient&)> query);
    WebSocketClient* client() const;

private:
    QTimer m_timer;
};
