#pragma once
// Questions about a media file, answered by the probing tool, the media-information library
// and the Matroska tools.

#include <QList>
#include <QMap>
#include <QPair>
#include <QString>
#include <QVariant>

#include <functional>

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
    // The raw probe output alone when the probe failed or printed no JSON. Stream counts, the
    // stored size and the display aspect come from the library when it can read the file.
    static QMap<int, QVariant> mediaInfo(const QString& path);
    // Milliseconds; 0 when neither the probe nor the library knows it.
    static int mediaDuration(const QString& path);
    // Bits per sample of the first video stream; 0 when the library gives nothing.
    static int videoBitDepth(const QString& path);

    struct MkvTrack {
        QString id; // mkvmerge's track ID, equal to the probe's stream index
        QString name;
        QString type; // "video", "audio", "subtitle" or empty
        QString codec;
    };
    struct MkvInfo {
        QMap<QString, MkvTrack> tracks;
        QList<QPair<QString, QString>> attachments; // attachment ID, file name
        bool parsed = false; // false only when the file does not exist
    };
    static MkvInfo mkvTrackList(const QString& path);
    // Each pair is an attachment ID and the file name to write it to.
    static bool mkvExtractAttachment(const QString& path,
                                     const QList<QPair<QString, QString>>& attachments,
                                     const std::function<void(const QString&)>& message);

    struct VideoTrackRate {
        QString frameRate; // three decimals ("25.000"), empty when the track states none
        bool constant = false;
    };
    // One entry per video track in stream order, cover pictures left out. A track is constant
    // when its nominal and average rates agree and its first frames are evenly spaced.
    static QList<VideoTrackRate> videoTrackRates(const QString& path);
};
