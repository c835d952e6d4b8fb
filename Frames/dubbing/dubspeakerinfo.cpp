/*
 * Turns the nested JSON of a voice list into a three-level tree of DubSpeakerInfo nodes, keeping
 * the order of the input and reading each node's code and name through one helper.
 */
#include "Frames/dubbing/dubspeakerinfo.h"

#include <QJsonObject>

namespace {

// The key names are parameters because languages use "local" and "localName" where voices and
// styles use "code" and "name". The children are left empty for the caller to fill.
DubSpeakerInfo node(const QJsonObject& object, const char* code, const char* name)
{
    DubSpeakerInfo info;
    info.code = object.value(QLatin1String(code)).toString();
    info.name = object.value(QLatin1String(name)).toString();
    return info;
}

} // namespace

QList<DubSpeakerInfo> DubSpeakerInfo::fromVoiceTree(const QJsonArray& languages)
{
    QList<DubSpeakerInfo> result;
    for (const QJsonValue& languageValue : languages) {
        const QJsonObject language = languageValue.toObject();
        DubSpeakerInfo languageNode = node(language, "local", "localName");
        for (const QJsonValue& voiceValue : language.value(QLatin1String("voices")).toArray()) {
            const QJsonObject voice = voiceValue.toObject();
            DubSpeakerInfo voiceNode = node(voice, "code", "name");
            for (const QJsonValue& styleValue : voice.value(QLatin1String("styles")).toArray())
                voiceNode.children << node(styleValue.toObject(), "code", "name");
            languageNode.children << voiceNode;
        }
        result << languageNode;
    }
    return result;
}
