#pragma once
// Questions about a media file, answered by the probing tool.

#include <QList>
#include <QMap>
#include <QString>
#include <QVariant>

class MediaTool {
public:
    // Cover pictures (an embedded still image) do not count as video.
    static bool hasVideoStream(const QString& path, const QString& decryptionKey = {});
    static bool hasAudioStream(const QString& path, const QString& decryptionKey = {});

    // Keys of the property map of mediaInfo; every caller reads them by number.
    enum InfoKey {
        RawProbeOutput = 0,
        FormatName = 1,
        VideoCodec = 2,
        AudioCodec = 3,
        DurationMs = 4,
        HasVideo = 5,
        HasAudio = 6,
        VariableFrameRate = 7,
        OverallBitRate = 8,
        VideoBitRate = 9,
        AudioBitRate = 10,
        DisplayWidth = 11,
        DisplayHeight = 12,
        SampleAspectRatio = 13,
        DisplayAspectRatio = 14,
        FrameRate = 15,
        Channels = 16,
        SampleRate = 17,
    };
    // The raw probe output alone when the probe failed or printed no JSON.
    static QMap<int, QVariant> mediaInfo(const QString& path);

    struct VideoTrackRate {
        QString frameRate; // three decimals ("25.000"), empty when the track states none
        bool constant = false;
    };
    // One entry per video track in stream order, cover pictures left out. A track is constant
    // when its nominal and average rates agree and its first frames are evenly spaced.
    static QList<VideoTrackRate> videoTrackRates(const QString& path);
};
