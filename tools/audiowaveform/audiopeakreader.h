#pragma once
// Decodes the first audio stream of a media file with the FFmpeg libraries and keeps, for every
// run of samples, the smallest and the largest sample: of each channel, or of the channels'
// average. Only the running point is held besides the peaks, so any length of audio decodes in
// the same small memory.

#include "media/waveformbuffer.h"

#include <QString>

#include <cstdint>

struct AVFrame;

class AudioPeakReader {
public:
    struct Options {
        // Samples per point; when 0, the sample rate over pointsPerSecond.
        int samplesPerPoint = 0;
        int pointsPerSecond = 100;
        bool splitChannels = false;
        // Decoding stops once this many points are complete; 0 reads the whole stream.
        qint64 maxPoints = 0;
    };

    // False with errorString() set when the file cannot be decoded.
    bool read(const QString& path, const Options& options);
    const WaveformBuffer& peaks() const { return buffer; }
    QString errorString() const { return error; }

private:
    bool fail(const QString& message);
    bool setUp(int sampleRate, int channels, const Options& options);
    // Interleaved 16-bit samples, `frames` of them per channel.
    void addSamples(const int16_t* samples, int frames);
    void endPoint();
    bool full() const;

    WaveformBuffer buffer;
    QString error;
    int channelCount = 0;
    int outputChannels = 0;
    int samplesPerPoint = 0;
    qint64 maxPoints = 0;
    qint64 points = 0;
    int pointFill = 0;
    // The running point: a minimum and a maximum per output channel.
    int pointMin[WaveformBuffer::kMaxChannels];
    int pointMax[WaveformBuffer::kMaxChannels];
};
