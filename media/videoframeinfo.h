#pragma once
// The presentation times of every packet of one video, sorted, for frame-accurate stepping.

#include <QObject>
#include <QJsonObject>
#include <QString>

#include <vector>

class VideoFrameInfo : public QObject {
    Q_OBJECT

public:
    struct Frame {
        double orderTime = 0; // seconds after the start time; the key of the list
        double ptsTime = 0;   // absolute, as the probe printed it, or found where it printed none
        double dtsTime = 0;   // absolute, as the probe printed it; 0 where it printed none
        bool keyFrame = false;
    };

    enum StuTimeTrend {
        Nearest = 0,
        AtOrAfter = 1,
        Before = 2,
    };

    explicit VideoFrameInfo(QObject* parent = nullptr);

    // The duration survives: it belongs to the container, not to the packets.
    void clear();
    void setVideoFile(const QString& path);
    QString videoFile() const;
    // Order times count from the start time. The builders give the video stream's start time,
    // from which the player's clock counts too, so frame times and positions share one scale even
    // where another stream starts first (transport streams, files remuxed from them); -1
    // (unknown) lets the first packet set it.
    void setStartTimeAndDuration(double startSeconds, double durationSeconds);
    // The start time in the probe's "format" object ("start_time"); -1 when it gives none.
    static double containerStartTime(const QJsonObject& format);
    // Where the first video stream of a probe ("streams" and "format") starts on the
    // container's clock: its "start_time", else the container's; -1 when neither is given.
    static double videoStartTime(const QJsonObject& probe);
    // How long after the container's start that stream starts; 0 when it starts first or the
    // probe does not tell.
    static double videoStartDelay(const QJsonObject& probe);
    // Frame times count from the video's first frame, as the player's clock does, whatever
    // stream the container starts with; the container's duration loses what lies before it.
    void setStartFromProbe(const QJsonObject& probe, double containerDurationSeconds);
    // The video start delay (videoStartDelay) of the probe that set the start, when that probe
    // was of `path`: the player then needs no probe of its own of the same file.
    bool probedStartDelay(const QString& path, double& delay) const;
    // Packets arrive in decoding order, close to presentation order, so the insertion point is
    // searched from the end. A packet whose order time is already listed is dropped.
    void addPacket(Frame frame);
    void setFrameCount(int count);

    int findFrameIndex(double seconds, int trend) const;
    int frameIndex(double seconds, StuTimeTrend trend) const;
    double frameTime(int index) const;
    // How long the frame at `index` shows (the last one: as long as the one before it), in
    // whole milliseconds and at least 1; 0 where the list holds no two frames around it.
    int frameLengthMs(int index) const;
    Frame frameAt(int index) const;
    double timeOfFrameBefore(double seconds, int n) const;
    double timeOfFrameAfter(double seconds, int n) const;
    double previousFrameTime(double seconds) const;
    double nextFrameTime(double seconds) const;
    double previousKeyFrameTime(double seconds) const;
    double nextKeyFrameTime(double seconds) const;
    // The longest time from the decoding of a key frame to the presentation of a frame that
    // needs it; 0 without frames.
    double keyFrameReach() const;

    int updateCurrentFrame(double seconds);
    void setCurrentFrame(int index);
    int currentFrame() const;
    int frameCount() const;
    // The frames in the list; the frame count may be larger, as repeated times are not kept.
    int listedFrameCount() const;
    bool hasFrames() const;
    double startTime() const;
    double duration() const;
    QString frameCounterText() const;

signals:
    void frameInfoLoaded();

private:
    int nearestFrame(double seconds) const;
    double timeOfFrameOffset(double seconds, int offset) const;

    // Times closer than the tolerance name the same frame: 5 ms, or half the shortest frame
    // where that is less (200 frames a second and more), so that no two frames are ever taken
    // for each other.
    static constexpr double kSameFrameSeconds = 0.005;

    std::vector<Frame> m_frames;
    double m_tolerance = kSameFrameSeconds;
    QString m_videoFile;
    int m_frameCount = 0;
    int m_currentFrame = 0;
    double m_startTime = 0;
    double m_duration = 0;
    QString m_probedFile;
    double m_probedStartDelay = 0;
};

Q_DECLARE_METATYPE(VideoFrameInfo::Frame)
