#pragma once
// The waveform data of one audio track and its drawing: one min/max line per pixel column,
// read from the data points at any scale. Strips hand renderers to each other.

#include "media/waveformbuffer.h"
#include "timeline/axishscale.h"

#include <QColor>
#include <QObject>
#include <QString>

class QPainter;
class QPen;
class QRect;

class AudioWaveformRenderer : public QObject, public AxisHScale {
    Q_OBJECT

public:
    AudioWaveformRenderer() = default;
    // Reads the other's data file again, at the default scale.
    AudioWaveformRenderer(const AudioWaveformRenderer& other);

    bool load(const QString& dataFile);
    void clear() { m_loaded = false; }
    bool isLoaded() const { return m_loaded; }
    const WaveformBuffer& data() const { return m_data; }

    void setSourceFile(const QString& path);
    QString sourceFile() const { return m_sourceFile; }
    void setAudioFile(const QString& path);
    QString audioFile() const { return m_audioFile; }
    QString dataFile() const { return m_dataFile; }

    void setGain(double gain) { m_gain = gain; }
    double gain() const { return m_gain; }
    // On: the loudest point reaches the full half height; silence keeps the default gain.
    void setAutoGain(bool on);

    // Only channel 0 is drawn; columns from selectionLeft on, selectionWidth of them, take the
    // pen's inverse colour.
    void draw(QPainter* painter, const QRect& rect, const QPen& pen, int selectionLeft,
              int selectionWidth) const;
    // What a colour turns into inside the selection: its inverse.
    static QColor selectionColor(const QColor& color);

private:
    struct Peaks {
        int highest = 0;
        int lowest = 0;
    };
    // Channel 0's extremes over the points from `first` to before `end`, 0 included.
    Peaks peaks(int first, int end) const;

    bool m_loaded = false;
    double m_gain = 0.8;
    WaveformBuffer m_data;
    QString m_sourceFile;
    QString m_audioFile;
    QString m_dataFile;
};
