#pragma once
// Runs a callback once every one of a set of named events has arrived, in any order.

#include <QObject>
#include <QSet>
#include <QString>
#include <QStringList>

#include <functional>

class EventJoin : public QObject {
    Q_OBJECT
public:
    using Callback = std::function<void()>;

    explicit EventJoin(QObject* parent = nullptr);

    void expect(const QStringList& events, Callback callback);
    void arrive(const QString& name);
    void reset();

private:
    Callback m_callback;
    QSet<QString> m_expected;
    QSet<QString> m_arrived;
};
