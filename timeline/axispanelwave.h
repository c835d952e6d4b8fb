#pragma once
// The subtitle timeline on a continuous time axis: hScale pixels per second.

#include "timeline/subtitleaxispanel.h"

#include <algorithm>

class AxisPanelWave : public SubtitleAxisPanel {
    Q_OBJECT

public:
    explicit AxisPanelWave(QWidget* parent = nullptr);

    int rulerHeight() const override { return 86; }
    int pixelsToTime(int px) const override;
    int timeToPixels(int ms) const override;
    void setHScale(float x) override;
    void setVScale(float v) override;

    void setTotalTime(int ms);
    int totalTime() const { return m_totalTime; }
    int tickStep() const { return m_tickStep; }

signals:
    void scaleChanged(float hScale, float vScale);
    // type 0 a picked position or the flag, 1 a line's start or a left edge, 2 a right edge
    void axisSeek(int time, int type);

protected:
    int rulerBand() const override { return 36; }
    int firstRowTop() const override { return 55; }
    double imagePixelsPerPixel() const override { return 1.0; }
    void paintRuler(QPainter& painter, const QRect& rect) override;
    bool opensNewRow(const DialogBlock* block) const override;
    void blockAdded(DialogBlock* block) override;
    int edgeTimeAt(int x, const DialogBlock* moving, int otherEdge) const override;
    void edgeDragged(int x, int time, bool leftEdge) override;
    int flagTimeAt(int x) const override { return std::max(pixelsToTime(x), 0); }
    void flagDragged(int x) override;
    void blockDoubleClicked(const DialogBlock* block) override;
    void waveAreaDoubleClicked(int x) override;

private:
    int m_totalTime = 60000;
    int m_tickStep = 2000;
};
