/*
 * Turns the reply's array into dialect entries, each with its nested list of voices, keeping the
 * order of both.
 */
#include "Frames/timing/alignvoiceinfo.h"

#include <QJsonObject>

QList<AlignVoiceInfo> AlignVoiceInfo::listFromJson(const QJsonArray& data)
{
    QList<AlignVoiceInfo> infos;
    for (const QJsonValue& value : data) {
        // Nothing is rejected: a value that is no object, or lacks a field, still adds an entry,
        // with empty strings and no voices.
        const QJsonObject object = value.toObject();
        AlignVoiceInfo info;
        info.local = object.value(QStringLiteral("local")).toString();
        info.localName = object.value(QStringLiteral("localName")).toString();
        for (const QJsonValue& voice : object.value(QStringLiteral("voices")).toArray()) {
            const QJsonObject voiceObject = voice.toObject();
            info.voices << AlignVoice{voiceObject.value(QStringLiteral("code")).toString(),
                                      voiceObject.value(QStringLiteral("name")).toString()};
        }
        infos << info;
    }
    return infos;
}
