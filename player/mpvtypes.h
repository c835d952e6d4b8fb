#pragma once
// The player's value types, as they travel through the video widget's signals.

#include <QList>
#include <QMap>
#include <QMetaType>
#include <QString>

namespace Mpv {

enum PlayState {
    Idle = -1,
    Started = 1,
    Loaded = 2,
    Playing = 3,
    Paused = 4,
    Stopped = -2,
};

struct Track {
    int id = 0;
    QString type;
    int srcId = 0;
    QString title;
    QString lang;
    bool albumart = false;
    bool isDefault = false;
    bool external = false;
    QString externalFilename;
    QString codec;

    bool operator==(const Track& other) const { return id == other.id; }
};

struct Chapter {
    QString title;
    int time = 0; // whole seconds
};

struct VideoParams {
    QString codec;
    int width = 0;
    int height = 0;
    int dwidth = 0;
    int dheight = 0;
    double aspect = 0;
};

struct AudioParams {
    QString codec;
    int samplerate = 0;
    int channels = 0;
};

struct FileInfo {
    QString mediaTitle;
    double length = 0; // seconds
    QMap<QString, QString> metadata;
    VideoParams videoParams;
    AudioParams audioParams;
    QList<Track> tracks;
    QList<Chapter> chapters;
};

// Once per process, before the first queued connection carries one of them.
void registerMetaTypes();

} // namespace Mpv

Q_DECLARE_METATYPE(Mpv::FileInfo)
Q_DECLARE_METATYPE(Mpv::Track)
Q_DECLARE_METATYPE(Mpv::Chapter)
Q_DECLARE_METATYPE(Mpv::AudioParams)
Q_DECLARE_METATYPE(Mpv::VideoParams)
Q_DECLARE_METATYPE(Mpv::PlayState)
