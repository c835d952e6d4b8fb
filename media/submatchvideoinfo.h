#pragma once
// One cut of a video for subtitle tracking: a 64-bit picture fingerprint per decoded frame and
// the samples of the WAV file extracted from it, with the audio stream's rate that the
// extraction uses.

#include "media/audiosamplefile.h"

#include <QString>
#include <QVector>

#include <atomic>
#include <memory>

class SubMatchVideoInfo
{
public:
    SubMatchVideoInfo();
    explicit SubMatchVideoInfo(const QString& videoPath);
    // A copy never shares the open audio handles.
    SubMatchVideoInfo(const SubMatchVideoInfo& other);
    SubMatchVideoInfo& operator=(const SubMatchVideoInfo& other);
    ~SubMatchVideoInfo();

    void setAudioPath(const QString& path) { m_audioPath = path; }
    void setProjectPath(const QString& path) { m_projectPath = path; }
    QString videoPath() const { return m_videoPath; }
    QString audioPath() const { return m_audioPath; }
    QString projectPath() const { return m_projectPath; }
    // The average rate truncated, for reports; frameToMs uses the exact one.
    int frameRate() const { return m_frameRate; }
    int frameCount() const { return m_frameCount; }
    int processedFrames() const { return m_processedFrames.load(); }
    QVector<quint64> fingerprints() const { return m_fingerprints; }
    // Milliseconds at the stream's exact rational rate, truncated; 0 before fingerprinting.
    qint64 frameToMs(qint64 frame) const;

    // -1 on failure, else the new audio state: 1 once the stream's rate is known, 2 once the
    // samples at audioPath were loaded (or the load was tried).
    int prepareAudio();
    int audioState() const { return m_audioState; }
    int sampleRate() const { return m_sampleRate; }
    const AudioSampleFile& samples() const { return m_samples; }
    // Hands the first channel over, leaving it empty: the matching keeps it in another form and
    // a film's samples are gigabytes.
    std::vector<double> takeFirstChannel() { return std::move(m_samples.samples.front()); }

    // Decodes the video and fills the fingerprints; any state but 0 stops it, keeping the
    // frames hashed so far.
    void computeFingerprints(const std::atomic<int>& state);
    // 0 lets the decoder choose its threads.
    void setDecoderThreads(int threads) { m_decoderThreads = threads; }

    // The hash of a 64 x 64 grey picture with rows of 64 bytes.
    static quint64 pictureHash(const uchar* picture);
    static int distance(quint64 a, quint64 b);

private:
    struct AudioHandles;

    QString m_videoPath;
    QString m_audioPath;
    QString m_projectPath;
    int m_frameRate = 0;
    int m_frameCount = 0;
    qint64 m_rateNumerator = 0;
    qint64 m_rateDenominator = 1;
    QVector<quint64> m_fingerprints;
    std::atomic<int> m_processedFrames{0};
    int m_decoderThreads = 0;
    std::unique_ptr<AudioHandles> m_audio;
    int m_audioState = 0;
    int m_sampleRate = 0;
    AudioSampleFile m_samples;
};

// The thread-pool job of one cut: fingerprints it, then sets the state to 1.
QString calcuteVideoFrameFingerprint(SubMatchVideoInfo* info, std::atomic<int>* state);
