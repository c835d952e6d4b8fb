#pragma once
// Questions about a media file, answered by the probing tool, the media-information library
// and the Matroska tools; and one ffmpeg run that reports how far it has got.

#include <QList>
#include <QMap>
#include <QObject>
#include <QPair>
#include <QProcess>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <functional>

class MediaTool : public QObject {
    Q_OBJECT
public:
    explicit MediaTool(QObject* parent = nullptr);
    // The expected duration comes from a "-t" value, else from the first "Duration:" ffmpeg prints.
    void setArguments(const QStringList& arguments);
    bool isRunning() const { return process->state() != QProcess::NotRunning; }
    int exitCode() const { return m_exitCode; }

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
    // Stream counts, the stored size and the display aspect come from the library when it can
    // read the file; where the probe printed no JSON (it is missing or failed) the library
    // answers every key it knows but the format and codec names. The raw probe output alone
    // when neither can read the file.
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
    // How long after the container's start the first video stream starts, in seconds: where a
    // player that counts from the container's start shows the video's first frame. 0 when the
    // video starts first or the probe tells nothing.
    static double videoStartDelay(const QString& path);

    // What a raw probe output (InfoKey RawProbeOutput) tells of the sound: the duration and every
    // audio stream as (container's stream index, codec name) in stream order. `listsStreams` is
    // false when the text is no JSON or names no stream at all.
    struct ProbedAudio {
        bool listsStreams = false;
        int durationMs = 0;
        QList<QPair<int, QString>> tracks;
    };
    static ProbedAudio probedAudio(const QString& rawProbeOutput);

signals:
    // A fraction of the expected duration, 1.0 meaning done.
    void progress(float percent);
    // Exactly once per start; a start that fails or a stop ends with a crash exit.
    void completed(int exitCode, QProcess::ExitStatus exitStatus);

public slots:
    void onFFmpegStarted() {}
    void onFFmpegFinished(int exitCode, QProcess::ExitStatus exitStatus);
    void onFFmpegReadyReadStandardOutput() {}
    void onFFmpegReadyReadStandardError();
    void onFFmpegErrorOccurred(QProcess::ProcessError error);
    void start();
    // Kills a running or still starting process and waits up to 3 s, so completed arrives first.
    void stop();

private:
    void connectProcess();
    void retireProcess();

    QProcess* process;
    QStringList ffmpegArguments;
    qint64 expectedDuration = -1;
    int m_exitCode = 0;
    // Signals of the process of an earlier start are dropped.
    quint64 generation = 0;
    bool stopRequested = false;
};
