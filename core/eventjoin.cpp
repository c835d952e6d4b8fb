#include "core/eventjoin.h"

#include <utility>

EventJoin::EventJoin(QObject* parent) : QObject(parent) {}

void EventJoin::expect(const QStringList& events, Callback callback)
{
    reset();
    m_expected = QSet<QString>(events.cbegin(), events.cend());
    m_callback = std::move(callback);
}

void EventJoin::arrive(const QString& name)
{
    m_arrived.insert(name);
    if (m_arrived != m_expected)
        return;
    // Disarmed before the callback runs, so the callback may arm a new join or delete this object.
    const Callback callback = std::move(m_callback);
    reset();
    if (callback)
        callback();
}

void EventJoin::reset()
{
    m_callback = nullptr;
    m_expected.clear();
    m_arrived.clear();
}
