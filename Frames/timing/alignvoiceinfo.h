#pragma once
// One dialect of a forced-alignment language with the service's voices for it.

#include <QJsonArray>
#include <QList>
#include <QMetaType>
#include <QString>

struct AlignVoice {
    QString code;
    QString name;
};

struct AlignVoiceInfo {
    QString local;
    QString localName;
    QList<AlignVoice> voices;

    // The "data" array of the voice-code reply, in reply order.
    static QList<AlignVoiceInfo> listFromJson(const QJsonArray& data);
};

Q_DECLARE_METATYPE(AlignVoiceInfo)
