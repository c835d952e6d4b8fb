#pragma once
// One node of the server's voice tree: a language, a voice of it, or a style of that voice.

#include <QJsonArray>
#include <QList>
#include <QMetaType>
#include <QString>

struct DubSpeakerInfo {
    QString code;
    QString name;
    QList<DubSpeakerInfo> children;

    // The "data" array of a voice-list reply: languages ("local", "localName", "voices"), their
    // voices and styles ("code", "name", "styles"). Members of the wrong type read as empty.
    static QList<DubSpeakerInfo> fromVoiceTree(const QJsonArray& languages);
};

Q_DECLARE_METATYPE(DubSpeakerInfo)
Q_DECLARE_METATYPE(QList<DubSpeakerInfo>)
