#pragma once
// Sets TZ for the life of the object and puts the process's own setting back afterwards, so a
// test can show local times in a zone of its choosing.

#include <QByteArray>
#include <QtGlobal>

#include <ctime>

class TimeZoneOverride {
public:
    explicit TimeZoneOverride(const QByteArray& zone)
        : m_hadZone(qEnvironmentVariableIsSet("TZ"))
        , m_zone(qgetenv("TZ"))
    {
        qputenv("TZ", zone);
        tzset();
    }
    ~TimeZoneOverride()
    {
        if (m_hadZone)
            qputenv("TZ", m_zone);
        else
            qunsetenv("TZ");
        tzset();
    }
    TimeZoneOverride(const TimeZoneOverride&) = delete;
    TimeZoneOverride& operator=(const TimeZoneOverride&) = delete;

private:
    bool m_hadZone;
    QByteArray m_zone;
};
