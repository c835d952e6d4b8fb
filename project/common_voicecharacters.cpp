/*
 * Writes a map of voice characters as JSON text and reads it back, and derives the names and
 * ffmpeg arguments of sample clips. Export nests each character's samples in its object and puts
 * the objects under data.tracks. Import walks the same keys through lenient readers, so a missing
 * or malformed member costs that member and not the whole file. It gathers the characters in a map
 * of its own and hands them to the caller at the very end, which is why a refused file changes
 * nothing.
 */
#include "project/common_voicecharacters.h"

#include "widgets/common_boxes.h"
#include "core/common_files.h"
#include "core/constants.h"
#include "formats/encoding.h"

#include <QCoreApplication>
#include <QCryptographicHash>
#include <QDebug>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QRegularExpression>

#include <cmath>

namespace Common {

namespace {

QJsonObject sampleObject(const SubCtx::VoiceTrackUploadContent& sample)
{
    return {{QStringLiteral("videoMd5"), sample.videoMd5},
            {QStringLiteral("fileMd5"), sample.fileMd5},
            {QStringLiteral("url"), sample.url},
            {QStringLiteral("from"), sample.from},
            {QStringLiteral("to"), sample.to}};
}

QJsonObject characterObject(const SubCtx::VoiceCharacter& character)
{
    // Built apart because the initializer list below takes finished values; a character without
    // samples still gets an empty sliceList.
    QJsonArray samples;
    for (const SubCtx::VoiceTrackUploadContent& sample : character.track.samples)
        samples.append(sampleObject(sample));
    const SubCtx::VoiceActor& actor = character.actor;
    // The file has one audition member; the synthetic voice's is the one kept.
    return {{QStringLiteral("name"), character.name},
            {QStringLiteral("actor"), actor.voiceActor},
            {QStringLiteral("language"), actor.language},
            {QStringLiteral("accent"), actor.accent},
            {QStringLiteral("voice"), actor.voice},
            {QStringLiteral("style"), actor.style},
            {QStringLiteral("spd"), actor.speed},
            {QStringLiteral("volume"), actor.volume},
            {QStringLiteral("pitch"), actor.pitch},
            {QStringLiteral("audition"), actor.audition},
            {QStringLiteral("emotion"), character.track.cloneEmotion},
            {QStringLiteral("voiceCode"), character.track.voiceId},
            {QStringLiteral("updateMd5"), character.track.cloneUpdateMd5},
            {QStringLiteral("sliceList"), samples}};
}

// Numbers come as JSON numbers or as their decimal text; anything else keeps `fallback`. The
// texts "nan" and "inf" read as numbers, but JSON cannot carry them back out.
double readNumber(const QJsonValue& value, double fallback)
{
    if (value.isDouble())
        return value.toDouble();
    bool ok = false;
    const double number = value.toString().toDouble(&ok);
    return ok && std::isfinite(number) ? number : fallback;
}

// The whole-number twin of readNumber(). A fraction is not rounded: the JSON number 2.5 and the
// text "2.5" both give the fallback, while 2 and "2" give 2.
int readInteger(const QJsonValue& value, int fallback)
{
    if (value.isDouble())
        return value.toInt(fallback);
    bool ok = false;
    const int number = value.toString().toInt(&ok);
    return ok ? number : fallback;
}

void readNumberMember(const QJsonObject& object, const QString& key, double& field)
{
    if (object.contains(key))
        field = readNumber(object.value(key), field);
}

void readIntegerMember(const QJsonObject& object, const QString& key, int& field)
{
    if (object.contains(key))
        field = readInteger(object.value(key), field);
}

// An absent key keeps the field's default. A present key whose value is not a string empties the
// field, since toString() gives an empty string for it; the number readers keep the old value in
// that case.
void readStringMember(const QJsonObject& object, const QString& key, QString& field)
{
    if (object.contains(key))
        field = object.value(key).toString();
}

// A sample's file name lies in the voice pages' sample folder, so only a plain digest may name it.
bool isDigest(const QString& text)
{
    // Static, so that the pattern is built once and not again for each sample.
    static const QRegularExpression digest(QStringLiteral("^[0-9A-Fa-f]{32}$"));
    return digest.match(text).hasMatch();
}

// The times are read before the file name because the name may have to be derived from them. A
// fileMd5 that fails isDigest() is dropped and recomputed from videoMd5, from and to; without a
// videoMd5 there is nothing to hash and the name stays empty.
SubCtx::VoiceTrackUploadContent readSample(const QJsonObject& object)
{
    SubCtx::VoiceTrackUploadContent sample;
    sample.videoMd5 = object.value(QLatin1String("videoMd5")).toString();
    sample.url = object.value(QLatin1String("url")).toString();
    sample.from = readInteger(object.value(QLatin1String("from")), 0);
    sample.to = readInteger(object.value(QLatin1String("to")), 0);
    const QString fileMd5 = object.value(QLatin1String("fileMd5")).toString();
    if (isDigest(fileMd5))
        sample.fileMd5 = fileMd5;
    else if (!sample.videoMd5.isEmpty())
        sample.fileMd5 = audioSliceMd5(sample.videoMd5, sample.from, sample.to, false);
    return sample;
}

// Members of the actor go through the reader helpers, so an absent one keeps what the struct
// starts with; the track's texts are plain look-ups and become empty instead.
SubCtx::VoiceCharacter readCharacter(const QJsonObject& object)
{
    SubCtx::VoiceCharacter character;
    character.name = object.value(QLatin1String("name")).toString();
    SubCtx::VoiceActor& actor = character.actor;
    readStringMember(object, QStringLiteral("actor"), actor.voiceActor);
    readStringMember(object, QStringLiteral("voice"), actor.voice);
    readStringMember(object, QStringLiteral("style"), actor.style);
    readIntegerMember(object, QStringLiteral("language"), actor.language);
    readIntegerMember(object, QStringLiteral("accent"), actor.accent);
    readNumberMember(object, QStringLiteral("spd"), actor.speed);
    readNumberMember(object, QStringLiteral("volume"), actor.volume);
    readNumberMember(object, QStringLiteral("pitch"), actor.pitch);
    readStringMember(object, QStringLiteral("audition"), actor.audition);

    SubCtx::VoiceTrack& track = character.track;
    // Export stores one audition text, the actor's, so both fields come back with the same value.
    track.cloneAudition = actor.audition;
    track.cloneEmotion = object.value(QLatin1String("emotion")).toString();
    track.voiceId = object.value(QLatin1String("voiceCode")).toString();
    track.cloneUpdateMd5 = object.value(QLatin1String("updateMd5")).toString();
    const QJsonArray samples = object.value(QLatin1String("sliceList")).toArray();
    for (const QJsonValue& sample : samples)
        track.samples.append(readSample(sample.toObject()));
    // Export does not write this flag, so a character read from a file starts unverified whatever
    // it was before.
    track.verified = false;
    return character;
}

// Returns false on every path, so that a caller can show the message and leave in one statement.
bool rejectImport(QWidget* parent)
{
    informationBox(QCoreApplication::translate("VoiceCharacter",
                                               "The file format you imported is incorrect"),
                   QCoreApplication::translate("QPlatformTheme", "OK"), parent);
    return false;
}

} // namespace

bool exportVoiceCharacters(const QString& path, const QMap<QString, SubCtx::VoiceCharacter>& characters)
{
    QJsonArray tracks;
    // The map's keys are not written. Import keys each character by its name, so an entry whose
    // key differs from its name comes back under the name.
    for (const SubCtx::VoiceCharacter& character : characters)
        tracks.append(characterObject(character));
    const QJsonObject data{{QStringLiteral("videoMd5"), QString()},
                           {QStringLiteral("isEliminateBg"), false},
                           {QStringLiteral("tracks"), tracks}};
    const QByteArray json = QJsonDocument(QJsonObject{{QStringLiteral("data"), data}})
                                .toJson(QJsonDocument::Compact);
    if (writeFile(path, kUtf8Bom + json))
        return true;
    qDebug() << "exportVoiceCharacters: cannot write" << path;
    return false;
}

bool importVoiceCharacters(const QString& path, QMap<QString, SubCtx::VoiceCharacter>& characters,
                           QWidget* parent)
{
    QString text;
    Encoding::readFileAuto(path, text);
    // Text that is not JSON, or JSON of another shape, ends as an empty array through these
    // default-returning look-ups, so the one check below covers every such case.
    const QJsonObject top = QJsonDocument::fromJson(text.toUtf8()).object();
    const QJsonArray tracks =
        top.value(QLatin1String("data")).toObject().value(QLatin1String("tracks")).toArray();
    if (tracks.isEmpty())
        return rejectImport(parent);

    QMap<QString, SubCtx::VoiceCharacter> imported;
    bool anyNamed = false;
    for (const QJsonValue& value : tracks) {
        const QJsonObject object = value.toObject();
        // One track with a "name" member is enough to accept the file; tracks without one are then
        // kept under the empty name.
        anyNamed = anyNamed || object.contains(QLatin1String("name"));
        const SubCtx::VoiceCharacter character = readCharacter(object);
        // A later track with the same name replaces the earlier one.
        imported.insert(character.name, character);
    }
    if (!anyNamed)
        return rejectImport(parent);
    characters = imported;
    return true;
}

// The parts are hashed back to back as text: "a", 1, 23 and false feed the bytes of "a123false".
// Changing the order, the number format or the flag's words would give every clip another name.
QString audioSliceMd5(const QString& text, int from, int to, bool flag)
{
    QCryptographicHash hash(QCryptographicHash::Md5);
    hash.addData(text.toUtf8());
    hash.addData(QByteArray::number(from));
    hash.addData(QByteArray::number(to));
    hash.addData(flag ? QByteArrayLiteral("true") : QByteArrayLiteral("false"));
    return QString::fromLatin1(hash.result().toHex());
}

// An end of the cut that falls on the end of the audio is left out. For a duration of 5000, the
// range 0 to 2000 gives "-to 2000ms", 3000 to 5000 gives "-ss 3000ms", and 1000 to 2000 gives
// both. The whole audio, 0 to 5000, takes the first branch and gets "-to 5000ms".
QStringList sliceCutArguments(const QString& input, const QString& output, int duration, int from,
                              int to)
{
    const QString fromText = QString::number(from) + QStringLiteral("ms");
    const QString toText = QString::number(to) + QStringLiteral("ms");
    QStringList arguments{QStringLiteral("-i"), input};
    if (from == 0)
        arguments << QStringLiteral("-to") << toText;
    else if (to == duration)
        arguments << QStringLiteral("-ss") << fromText;
    else
        arguments << QStringLiteral("-ss") << fromText << QStringLiteral("-to") << toText;
    // With -y ffmpeg overwrites an existing output instead of asking, which would stall a process
    // nobody answers.
    arguments << QStringLiteral("-y") << output;
    return arguments;
}

} // namespace Common
