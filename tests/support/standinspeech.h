#pragma once
// The stand-in service as the speech engine's peer: the real dubbing engine asks it for each
// clip, and it answers with a tone that ffmpeg made, served from its file host.

#include "core/globalsettings.h"
#include "tests/support/fakeservice.h"
#include "tests/support/lavfimedia.h"
#include "tests/support/standinsession.h"

#include <QFile>

// Starts the service with the program's requests pointed at it and speech allowed without an order.
inline bool startSpeechStandIn(FakeService& service)
{
    if (!mediaToolsPresent({"ffmpeg", "ffprobe", "soundstretch"}) || !service.start())
        return false;
    useStandInApi(service);
    GlobalSettings::instance()->setHasTtsPermission(true);
    return true;
}

// From now on every speech request is answered with a tone of `ms` milliseconds; `scratch` is
// where ffmpeg writes it first.
inline bool speakTone(FakeService& service, const QString& scratch, int ms)
{
    const QString name = QStringLiteral("tone%1.flac").arg(ms);
    const QString path = scratch + QLatin1Char('/') + name;
    const QString source = QStringLiteral("sine=f=440:d=%1").arg(ms / 1000.0);
    if (!makeLavfiMedia(path, {"-f", "lavfi", "-i", source, "-c:a", "flac"}))
        return false;
    QFile clip(path);
    if (!clip.open(QIODevice::ReadOnly))
        return false;
    service.addFile(QStringLiteral("/clips/") + name, clip.readAll());
    service.setReply("/pc/textToSpeech",
                     {{"code", 200}, {"data", service.fileUrl() + QStringLiteral("/clips/") + name}});
    return true;
}
