#pragma once
// What the two subtitle timelines share: blocks in rows, the relayout, the images, painting of
// blocks, selection and cursors, and the mouse handling. The subclasses give the time axis.

#include "timeline/axisimage.h"
#include "timeline/axispanelbase.h"
#include "timeline/blockrows.h"

#include <QCursor>
#include <QSharedPointer>

class DelayTask;
class VideoFrameInfo;

class SubtitleAxisPanel : public AxisPanelBase {
    Q_OBJECT

public:
    enum class DragMode { None, LeftEdge, RightEdge, MoveBlock, NewSelection, SelectionStart,
                          SelectionEnd, Flag };
    enum class HitZone { LeftEdge, RightEdge, Body, CurrentLeftEdge, CurrentRightEdge,
                         SelectionStartEdge, SelectionEndEdge, InsideSelection, WaveArea, FlagLine,
                         ShotChangeLine, Nothing };
    struct Hit {
        HitZone zone = HitZone::Nothing;
        DialogBlock* block = nullptr;
        int shotFrame = -1;
    };

    ~SubtitleAxisPanel() override;

    float hScale() const override { return m_hScale; }
    float vScale() const override { return m_vScale; }
    void setPanelMinimumHeight(int h) override;
    void addBlock(DialogBlock* block) override;
    void removeBlock(BlockKeyType key) override;
    // The same as one by one, in one pass over the rows.
    void addBlocks(const QList<DialogBlock*>& blocks);
    void removeBlocks(const QList<BlockKeyType>& keys);
    // Every block at once: one by one, a series' blocks take quadratic time.
    void clearBlocks();
    void updateBlock(DialogBlock* source) override;
    // Copies of blocks, each naming by its key the block to take its times and texts.
    void updateBlocks(const QVector<DialogBlock>& sources);

    void setPlayTime(int ms);
    void selectBlock(BlockKeyType key);
    DialogBlock* currentBlock() const { return m_currentBlock; }
    void syncBlockOrder();
    void setAllBlocksEnabled(bool enabled);
    DialogBlock* blockAt(int ms) const;
    void setHideDialogEnabled(bool on);
    bool hideDialogEnabled() const { return m_hideLongBlocks; }
    void setHideDialogThreshold(int ms);
    int hideDialogThreshold() const { return m_longBlockThreshold; }
    // The video's frames: an edge drag never leaves a line shorter than the frame at its other
    // edge (one of 25 a second without them).
    virtual void setFrameInfo(QSharedPointer<VideoFrameInfo> info) { m_frameInfo = info; }
    void setSnapEnabled(bool on) { m_snapEnabled = on; }
    bool snapEnabled() const { return m_snapEnabled; }

    void setAxisFlag(int ms);
    int axisFlag() const { return m_flagTime; }
    void splitAtFlag();
    void setSplitMode(bool on);
    bool splitMode() const { return m_splitMode; }

    void setWaveImage(QSharedPointer<AxisImage> image, float pixelsPerSecond);
    void setSpectrumImage(QSharedPointer<AxisImage> image, float pixelsPerSecond);
    void clearWaveImage();
    void clearSpectrumImage();
    void clearImages();
    void toggleSpectrum();
    bool isWaveformShown() const { return m_waveformShown; }

    const BlockRows& rows() const { return m_rows; }
    int rowCount() const { return m_rows.count(); }
    QList<DialogBlock*> allBlocks() const { return m_allBlocks; }
    DialogBlock* anchorBlock() const { return m_anchorBlock; }
    DragMode dragMode() const { return m_dragMode; }

    Hit hitTest(const QPoint& pos, int* edgeTime = nullptr) const;
    bool snapTime(int time, const DialogBlock* moving, int* found) const;

signals:
    void dialogBlockChanged(DialogBlock* block);
    void dialogBlockSelected(DialogBlock* block);
    void selectionAreaClicked();
    void currentTime(int time);
    void splitDialog(int time, DialogBlock* block);

protected:
    explicit SubtitleAxisPanel(QWidget* parent = nullptr);

    // Geometry of the subclass: the ruler band's height and the top of row 0.
    virtual int rulerBand() const = 0;
    virtual int firstRowTop() const = 0;
    // Image pixels per widget pixel, before the image's own factor.
    virtual double imagePixelsPerPixel() const = 0;
    virtual bool canDrawBlocks() const { return true; }
    virtual void paintRuler(QPainter& painter, const QRect& rect) = 0;
    virtual void paintOverlays(QPainter&, const QRect&) {}
    virtual bool opensNewRow(const DialogBlock*) const { return false; }
    virtual void blockAdded(DialogBlock*) {}
    virtual bool hitShotChange(int, int*) const { return false; }
    virtual void shotChangeHovered(int) {}
    virtual void shotChangeDoubleClicked(int) {}
    // The time an edge or the flag takes under the pointer, and the seeks such drags ask for;
    // `otherEdge` is the time of the moving line's edge that stays.
    virtual int edgeTimeAt(int x, const DialogBlock* moving, int otherEdge) const = 0;
    virtual void edgeDragged(int x, int time, bool leftEdge) = 0;
    virtual int flagTimeAt(int x) const = 0;
    virtual void flagDragged(int x) = 0;
    virtual void blockDoubleClicked(const DialogBlock* block) = 0;
    virtual void waveAreaDoubleClicked(int x) = 0;

    int belowRuler() const { return m_rulerTop + rulerBand(); }
    bool hasImage() const { return m_waveSet || m_spectrumSet; }
    QSharedPointer<AxisImage> shownImage() const;
    static bool seekWhileAdjusting();
    int frameLengthAt(int ms) const;
    static QPen styledPen(const QColor& color, int width, Qt::PenStyle style);

    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

    QSharedPointer<VideoFrameInfo> m_frameInfo;
    QList<DialogBlock*> m_allBlocks;
    BlockRows m_rows;
    DragMode m_dragMode = DragMode::None;
    DialogBlock* m_pressedBlock = nullptr;
    DialogBlock* m_currentBlock = nullptr;
    DialogBlock* m_anchorBlock = nullptr;
    QPoint m_pressPos;
    int m_pressBlockX = 0;
    bool m_snapEnabled = false;
    float m_hScale = 50;
    float m_vScale = 1.0f;
    int m_flagTime = -1;
    int m_minimumHeight = -1;
    QSharedPointer<AxisImage> m_waveImage;
    float m_waveFactor = 100;
    bool m_waveSet = false;
    DelayTask* m_relayoutTask = nullptr;
    QSharedPointer<AxisImage> m_spectrumImage;
    float m_spectrumFactor = 100;
    bool m_spectrumSet = false;
    bool m_waveformShown = true;
    bool m_splitMode = false;

private:
    void postRelayout();
    void relayout();
    void layoutRows();
    void updateMinimumHeight();
    void forgetBlock(const DialogBlock* block);
    bool refreshBlock(const DialogBlock& source);
    void setShownImagePixels(bool acquire);
    void moveBlocks(int x);
    void dragEdge(int x, bool leftEdge);
    void selectRangeTo(DialogBlock* block);
    void hover(const QPoint& pos);
    bool sliceRect(const QRect& target, QRect* source) const;
    void paintImage(QPainter& painter, const QRect& rect);
    void paintSelection(QPainter& painter, const QRect& rect);
    void paintBlocks(QPainter& painter, const QRect& rect);
    void paintCursors(QPainter& painter, const QRect& rect);
};
