/*
 * Declares a timeline panel whose horizontal scale counts video frames. Frame information and shot
 * changes come in through setters, the conversion methods map between pixels, times and frames,
 * and the protected overrides answer the base panel when it paints, tests for hits or reports
 * drags and double clicks. The wave image's scale is read from the frames-per-step field, so a
 * zoom has to go through that one value.
 */
#pragma once
// The subtitle timeline in steps of the video's own frames: 10 pixels a step, one or more
// frames a step, from the video's frame index or, without one, at 25 frames per second.

#include "timeline/bubbletipswidget.h"
#include "timeline/gapinfo.h"
#include "timeline/subtitleaxispanel.h"

#include <QPair>
#include <QPointer>

class VideoFrameInfo;

class AxisPanelWaveByFrame : public SubtitleAxisPanel {
    Q_OBJECT

public:
    using ShotChanges = QList<QPair<int, int>>; // frame index, time

    explicit AxisPanelWaveByFrame(QWidget* parent = nullptr);

    int rulerHeight() const override { return 100; }
    int pixelsToTime(int px) const override;
    int timeToPixels(int ms) const override;
    void setVScale(float v) override;

    void setFrameInfo(QSharedPointer<VideoFrameInfo> info) override;
    void setFramesPerStep(int n);
    int framesPerStep() const { return m_framesPerStep; }
    bool noFrameIndex() const { return m_noFrameIndex; }
    int scrollTimeForCentre(int ms, int viewportWidth) const;
    int frameToTime(int frame) const;
    int pixelToFrame(int px) const;

    void setShotChanges(const ShotChanges& changes);
    // Returns a copy: changing the returned list leaves the timeline as it was, and new shot
    // changes go in through setShotChanges().
    ShotChanges shotChanges() const { return m_shotChanges; }
    void showShotChangeTip(int frame);
    BubbleTipsWidget* shotTip() const { return m_shotTip; }
    void showGapHint(const GapInfo& gap);

signals:
    void axisSeekToFrame(int frameNum);

protected:
    int rulerBand() const override { return 50; }
    int firstRowTop() const override { return 69; }
    // One screen pixel spans as many wave image pixels as a step holds frames: 1 at one frame a
    // step, 4 at four.
    double imagePixelsPerPixel() const override { return m_framesPerStep; }
    bool canDrawBlocks() const override;
    void paintRuler(QPainter& painter, const QRect& rect) override;
    void paintOverlays(QPainter& painter, const QRect& rect) override;
    bool hitShotChange(int x, int* frame) const override;
    void shotChangeHovered(int frame) override { showShotChangeTip(frame); }
    // Does not seek here: whoever is connected to the signal moves the video.
    void shotChangeDoubleClicked(int frame) override { emit axisSeekToFrame(frame); }
    int edgeTimeAt(int x, const DialogBlock* moving, int otherEdge) const override;
    void edgeDragged(int x, int time, bool leftEdge) override;
    int flagTimeAt(int x) const override;
    void flagDragged(int x) override;
    void blockDoubleClicked(const DialogBlock* block) override;
    void waveAreaDoubleClicked(int x) override;

private:
    void frameInfoArrived();
    bool hasIndex() const;
    int nearestFrame(int ms) const;
    void applyWidth();

    int m_majorTickEvery = 10;
    // Turns null when the tip is destroyed, so callers of shotTip() must expect null.
    QPointer<BubbleTipsWidget> m_shotTip;
    ShotChanges m_shotChanges;
    GapInfo m_gapHint;
    int m_framesPerStep = 1;
    bool m_noFrameIndex = false;
};
