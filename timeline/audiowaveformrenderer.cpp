/*
 * Turns the points of a waveform data file into vertical lines, one per pixel column. A successful
 * load fills m_data and raises m_loaded, and draw paints nothing before that. The gain is applied
 * while drawing, so changing it never touches the data. Automatic gain measures the points held at
 * that moment, so it belongs after a load.
 */
#include "timeline/audiowaveformrenderer.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLine>
#include <QPainter>
#include <QVector>

#include <algorithm>
#include <cmath>

namespace {
constexpr double defaultGain = 0.8;
constexpr int halfHeight = 25; // px; the zero line
constexpr double fullScale = 32768.0;
}

QColor AudioWaveformRenderer::selectionColor(const QColor& color)
{
    return QColor(255 - color.red(), 255 - color.green(), 255 - color.blue());
}

AudioWaveformRenderer::AudioWaveformRenderer(const AudioWaveformRenderer& other)
    : QObject()
    , AxisHScale()
    , m_gain(other.m_gain)
    , m_sourceFile(other.m_sourceFile)
    , m_audioFile(other.m_audioFile)
{
    // If the data file is gone by now, the copy keeps the paths and the gain but is not loaded.
    load(other.m_dataFile);
}

bool AudioWaveformRenderer::load(const QString& dataFile)
{
    m_loaded = false;
    m_dataFile = dataFile;
    if (!QFile::exists(dataFile))
        return false;
    // Reading into a separate buffer leaves m_data whole when the read fails.
    WaveformBuffer fresh;
    if (!fresh.load(QFileInfo(dataFile).absoluteFilePath().toUtf8().constData()))
        return false;
    m_data = fresh;
    m_loaded = true;
    return true;
}

void AudioWaveformRenderer::setSourceFile(const QString& path)
{
    m_sourceFile = QDir::toNativeSeparators(path);
}

void AudioWaveformRenderer::setAudioFile(const QString& path)
{
    m_audioFile = QDir::toNativeSeparators(path);
}

AudioWaveformRenderer::Peaks AudioWaveformRenderer::peaks(int first, int end) const
{
    Peaks found;
    for (int p = first; p < end; ++p) {
        found.highest = std::max(found.highest, m_data.maxSample(0, p));
        found.lowest = std::min(found.lowest, m_data.minSample(0, p));
    }
    return found;
}

void AudioWaveformRenderer::setAutoGain(bool on)
{
    if (!on) {
        m_gain = defaultGain;
        return;
    }
    const Peaks all = peaks(0, m_data.size());
    // A peak of 16384 gives gain 2, which draws that point 25 pixels high.
    const int peak = std::max(all.highest, -all.lowest);
    m_gain = peak > 0 ? fullScale / peak : defaultGain;
}

void AudioWaveformRenderer::draw(QPainter* painter, const QRect& rect, const QPen& pen,
                                 int selectionLeft, int selectionWidth) const
{
    const int pointSamples = m_data.samplesPerPixel();
    if (!m_loaded || pointSamples <= 0 || m_hScale <= 0)
        return;
    const double columnSamples = float(m_data.sampleRate()) / m_hScale;
    // Rounding up gives each column at least one point when zoomed in, and leaves no point out
    // when zoomed out: 3.125 points per column become 4, so neighbours overlap.
    const double pointsPerColumn = std::ceil(columnSamples / pointSamples);
    const int points = m_data.size();

    // Two batches, one per pen: one draw call each instead of one per column.
    QVector<QLine> plain;
    QVector<QLine> selected;
    plain.reserve(rect.width());
    double position = rect.left() * columnSamples;
    for (int i = 0; i < rect.width(); ++i, position += columnSamples) {
        // Stays a double until it is known to lie below the point count, so a far position cannot
        // overflow an int.
        const double first = std::ceil(position / pointSamples);
        if (first >= points)
            break;
        const int end = int(std::min<double>(points, first + pointsPerColumn));
        const Peaks column = peaks(int(first), end);
        // A sample of 16384 at gain 0.8 gives 327680 / 32768 = 10 pixels; louder ones are cut at
        // the strip's edge.
        const int top = std::min(int(column.highest * m_gain * halfHeight) / 32768, halfHeight);
        const int bottom = std::max(int(column.lowest * m_gain * halfHeight) / 32768, -halfHeight);
        const int x = rect.left() + i;
        const bool inSelection = selectionLeft <= x && x < selectionLeft + selectionWidth;
        (inSelection ? selected : plain) << QLine(x, halfHeight - top, x, halfHeight - bottom);
    }
    painter->setPen(pen);
    painter->drawLines(plain);
    painter->setPen(QPen(selectionColor(pen.color()), 1));
    painter->drawLines(selected);
}
