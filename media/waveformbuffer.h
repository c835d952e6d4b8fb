#pragma once
// Peak data of an audio track: the minimum and maximum sample of each channel for every point,
// one point covering a fixed number of samples. Read from, and written as, the binary data file
// of the waveform tool (version 1 for one channel, 2 for more; 8- or 16-bit values).

#include <QVector>
#include <QtGlobal>

class QByteArray;
class QFile;
class QString;

class WaveformBuffer {
public:
    static constexpr int kMaxChannels = 24;

    // False with a log message when the file cannot be read or its header is refused. A file
    // cut inside its data keeps the whole points before the cut.
    bool load(const char* path);

    // 8 or 16 bits; 8-bit values are the stored ones divided by 256. All or nothing.
    bool save(const QString& path, int bits) const;
    bool saveAsJson(const QString& path, int bits) const;

    int sampleRate() const { return rate; }
    int samplesPerPixel() const { return pointSamples; }
    // The resolution of the file loaded last.
    int bits() const { return resolution; }
    int channels() const { return channelCount; }
    int size() const { return values.size() / (2 * channelCount); }
    int minSample(int channel, int index) const { return values[(channel + index * channelCount) * 2]; }
    int maxSample(int channel, int index) const
    {
        return values[(channel + index * channelCount) * 2 + 1];
    }

    void setSampleRate(int sampleRate) { rate = sampleRate; }
    void setSamplesPerPixel(int samples) { pointSamples = samples; }
    // For an empty buffer.
    void setChannels(int count) { channelCount = count; }
    // Points grow channel by channel: the pairs of channel 0 to the last, then the next point.
    void appendPair(qint16 min, qint16 max) { values << min << max; }

private:
    bool readData(QFile& file, quint32 length, int valueBytes);
    QByteArray header(int bits) const;
    bool writeAll(const QString& path, const QByteArray& content) const;

    qint32 rate = 0;
    qint32 pointSamples = 0;
    qint32 resolution = 16;
    qint32 channelCount = 1;
    QVector<qint16> values;
};
