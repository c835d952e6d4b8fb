/*
 * Keeps the separation choice in a small JSON file whose name is derived from the video's path.
 * Dub mode 1 has its own pair of keys and all other modes share a second pair. read() leaves the
 * defaults of State wherever the file holds nothing usable, and write() replaces just the pair of
 * the given mode.
 */
#include "Frames/dubbing/separationstatefile.h"

#include "core/common_files.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonDocument>
#include <QJsonObject>

namespace {

const QByteArray kByteOrderMark("\xEF\xBB\xBF");

QString orderKey(int dubMode)
{
    return dubMode == 1 ? QStringLiteral("audioSelClone") : QStringLiteral("audioSelDub");
}

QString musicKey(int dubMode)
{
    return dubMode == 1 ? QStringLiteral("musicClone") : QStringLiteral("musicDub");
}

// A missing or malformed file gives an empty object, so read() falls back to defaults and write()
// starts afresh.
QJsonObject readObject(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    QByteArray bytes = file.readAll();
    if (bytes.startsWith(kByteOrderMark))
        bytes.remove(0, kByteOrderMark.size());
    return QJsonDocument::fromJson(bytes).object();
}

} // namespace

QString SeparationStateFile::pathFor(const QString& videoPath)
{
    const QFileInfo info(videoPath);
    return QDir::toNativeSeparators(info.absolutePath() + QLatin1Char('/') + info.completeBaseName()
                                    + QLatin1Char('_') + info.suffix()
                                    + QStringLiteral(".spleeterDub"));
}

SeparationStateFile::State SeparationStateFile::read(const QString& videoPath, int dubMode,
                                                     int trackCount)
{
    State state;
    const QString path = pathFor(videoPath);
    state.exists = QFile::exists(path);
    if (!state.exists)
        return state;
    const QJsonObject object = readObject(path);
    const QString order = object.value(orderKey(dubMode)).toString();
    if (isPermutation(order, trackCount))
        state.order = order;
    const QJsonValue music = object.value(musicKey(dubMode));
    // isBool() tells a stored false from a missing key; toBool() gives false for both.
    state.hasMusic = music.isBool();
    state.music = music.toBool();
    return state;
}

bool SeparationStateFile::write(const QString& videoPath, int dubMode, const QString& order,
                                bool music)
{
    const QString path = pathFor(videoPath);
    // Loaded first so that the choice stored for the other mode survives the rewrite.
    QJsonObject object = readObject(path);
    object.insert(orderKey(dubMode), order);
    object.insert(musicKey(dubMode), music);
    return Common::writeFile(path,
                             kByteOrderMark + QJsonDocument(object).toJson(QJsonDocument::Compact));
}

bool SeparationStateFile::isPermutation(const QString& order, int count)
{
    if (order.size() != count)
        return false;
    // With the length already fixed, one occurrence of each digit leaves no room for other
    // characters: "201" passes for three tracks, "011" fails because 1 occurs twice.
    for (int i = 0; i < count; ++i) {
        if (order.count(QChar(QLatin1Char('0' + i))) != 1)
            return false;
    }
    return true;
}
