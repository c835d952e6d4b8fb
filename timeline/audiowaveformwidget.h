#pragma once
// One audio track as a strip 50 pixels high on the time scale of the timeline above it: makes
// the waveform data of a media file with the waveform tool (extracting a video's audio first),
// paints it with a play cursor, and lets the user select a time range with the mouse.

#include "timeline/axishscale.h"

#include <QColor>
#include <QPair>
#include <QPen>
#include <QPixmap>
#include <QProcess>
#include <QWidget>

template <typename T>
class QFutureWatcher;
class AudioWaveformRenderer;
class MediaTool;

class AudioWaveformWidget : public QWidget, public AxisHScale {
    Q_OBJECT

public:
    explicit AudioWaveformWidget(QWidget* parent = nullptr);
    ~AudioWaveformWidget() override;

    // Ends with waveformCreated; a file of no known kind is ignored. An earlier run is dropped.
    void loadFile(const QString& path);
    void generateWaveform(const QString& audioPath);
    // Stops the running jobs; their results never arrive.
    void resetWaveform();
    // A probe, an extraction or the waveform tool is still at work.
    bool isRunning() const;

    void setAxisDuration(int ms) override;
    void setHScale(float scale) override;
    int mediaDuration() const { return m_mediaDuration; }
    void setMediaDuration(int ms) { m_mediaDuration = ms; }

    // Empty until the waveform has been made.
    QString sourceFile() const;
    QString audioFile() const;
    bool isWaveformLoaded() const { return m_waveformLoaded; }
    AudioWaveformRenderer* renderer() const { return m_renderer; }
    void replaceRenderer(const AudioWaveformRenderer* other);
    void swapWaveform(AudioWaveformWidget* other);
    void swapColors(AudioWaveformWidget* other);

    // 0 sound track, 1 music, 2 voice, 3 standby; other kinds keep the colours.
    void setTrackColors(int kind);
    QColor backgroundColor() const { return m_background; }
    QPen waveformPen() const { return m_wavePen; }
    void setGain(double gain);
    double gain() const;
    void setAutoGain(bool on);

    // Ascending; the selection itself keeps the order the user made it in.
    QPair<int, int> selectedTimeRange() const;
    QPair<int, int> selectedPixelRange() const;
    void setSelectedPixelRange(QPair<int, int> px);
    void extendSelection(int x);
    void setRangeSelectMode(bool on);
    bool rangeSelectMode() const { return m_rangeSelectMode; }
    int playTime() const { return m_playTime; }

public slots:
    // -1 hides the play cursor; the owner repaints.
    void setPlayTime(int ms) { m_playTime = ms; }

signals:
    void setDuration(int ms);
    void waveformCreated(bool loaded);
    void showFileChanged();
    void rangeSelectModeChanged();
    void rangeSelectd(int start, int end);
    void rangeChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    struct Probe;

    void stopJobs();
    void fail();
    void probeThen(const QString& path, bool direct);
    void loadDirect(const QString& path, const Probe& probe);
    void extractAudio(const QString& path, const Probe& probe);
    void extractionEnded(MediaTool* job, const QString& output, int exitCode,
                         QProcess::ExitStatus exitStatus);
    void waveformEnded(QProcess* job, const QString& audioPath, const QString& dataFile,
                       int exitCode, QProcess::ExitStatus exitStatus);
    int clampedX(int x) const;

    MediaTool* m_extractJob = nullptr;
    QProcess* m_waveJob = nullptr;
    QFutureWatcher<Probe>* m_probe = nullptr;
    QColor m_background;
    QPen m_wavePen;
    QPen m_playCursorPen;
    QPixmap m_rangeCursor;
    AudioWaveformRenderer* m_renderer = nullptr;
    int m_mediaDuration = 0;
    int m_playTime = -1;
    int m_selectionStart = 0;
    int m_selectionEnd = 0;
    bool m_selecting = false;
    bool m_rangeSelectMode = true;
    bool m_waveformLoaded = false;
    // Each load starts a new run; the completion of an earlier one is dropped.
    quint64 m_run = 0;
};
