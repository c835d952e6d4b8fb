#pragma once
// The dubbing timeline: one row of blocks as long as each line's dubbed audio, a bar of
// proposal buttons under the current block, and the move and push drags of the two move modes.
// Its background is transparent so the sound track's waveform below shows through.

#include "timeline/axispanelbase.h"
#include "timeline/bubbletipswidget.h"
#include "timeline/extradata.h"

#include <QHash>
#include <QPixmap>
#include <QPointer>
#include <QSet>

#include <functional>

class DelayTask;
class QPainter;

Q_DECLARE_METATYPE(BlockKeyType)

class AxisPanelDub : public AxisPanelBase {
    Q_OBJECT

public:
    enum ButtonMode : int { Decide = 0, Move = 1, MoveAndPush = 2 };
    enum HitKind : int { LeftEdge = 0, RightEdge = 1, Body = 2, CurrentLeftEdge = 3,
                         CurrentRightEdge = 4, Nothing = 5 };
    struct Hit {
        int kind = Nothing;
        DialogBlock* block = nullptr;
    };

    explicit AxisPanelDub(QWidget* parent = nullptr);
    ~AxisPanelDub() override;

    int rulerHeight() const override { return 86; }
    int pixelsToTime(int px) const override;
    int timeToPixels(int ms) const override;
    void setHScale(float scale) override;
    float hScale() const override { return m_hScale; }
    void setVScale(float scale) override;
    float vScale() const override { return m_vScale; }
    void setPanelMinimumHeight(int h) override;
    void addBlock(DialogBlock* block) override;
    // The same as one by one, with one change of duration and one relayout for all.
    void addBlocks(const QList<DialogBlock*>& blocks);
    void removeBlock(BlockKeyType key) override;
    // The same as one by one, in one pass over the blocks.
    void removeBlocks(const QList<BlockKeyType>& keys);
    void updateBlock(DialogBlock* source) override;

    // A block without a record of its own has the default one.
    ExtraData extraData(BlockKeyType key);
    // The record's state alone, without the lines a settled record takes from the source.
    qint32 proposalState(BlockKeyType key) const;
    void setExtraData(BlockKeyType key, const ExtraData& data);
    // Back to the default record.
    void clearExtraData(BlockKeyType key);
    // With a source, the default record is settled, and a settled record without lines takes
    // its block's rows and lines from the source each time it is read or put on a button: a
    // record and a copy of the line for every block as a series' rows come in would cost more
    // than all the reads of settled records together. Without one, the default is NoData.
    using SettledLines = std::function<void(BlockKeyType key, ExtraData& settled)>;
    void setSettledLines(SettledLines source) { m_settledLines = std::move(source); }
    void selectBlock(BlockKeyType key);
    void setButtonMode(const int& mode);
    int buttonMode() const { return m_buttonMode; }
    void showBlockButtons(DialogBlock* block);
    BubbleTipsWidget* buttonBar() const { return m_buttonBar; }
    void setPreviewEnabled(bool enabled) { m_previewEnabled = enabled; }
    bool previewEnabled() const { return m_previewEnabled; }
    // The right-hand limit of the last block's moves; 0 for none.
    void setMediaDuration(int ms) { m_mediaDuration = ms; }
    int mediaDuration() const { return m_mediaDuration; }
    void setDuration(int ms);
    int duration() const { return m_duration; }
    DialogBlock* currentBlock() const { return m_currentBlock; }
    DialogBlock* blockAt(int ms) const;
    QList<DialogBlock*> blocks() const { return m_blockList; }
    void setHideLongBlocks(bool on);
    bool hideLongBlocks() const { return m_hideLongBlocks; }
    void setLongBlockThreshold(int ms);
    int longBlockThreshold() const { return m_longBlockThreshold; }
    void setAllBlocksEnabled(bool enabled);
    void clearBlocks();

    Hit hitTest(const QPoint& p) const;

signals:
    void dialogBlockChanged(DialogBlock* block);
    void dialogBlockSelected(DialogBlock* block);
    void scaleChanged(float hScale, float vScale);
    void previewDub(ExtraData extData);
    void acceptAdjustDub(BlockKeyType key, ExtraData extData);
    void rejectAdjustDub(BlockKeyType key, ExtraData extData);
    void markDub(BlockKeyType key, ExtraData extData);
    // 0 when a range selection starts, 1 for each pointer move while it lasts.
    void rangeChanged(int flag, int pos);

protected:
    void paintEvent(QPaintEvent* event) override;
    void mousePressEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void showEvent(QShowEvent* event) override;

private:
    struct Edges {
        int left = 0;
        int right = 0;      // of the time range: hits and the bar
        int drawnRight = 0; // narrowed by the width divisor
    };

    Edges edges(const DialogBlock* block) const;
    QRect drawnRect(const DialogBlock* block) const;
    bool enterBlock(DialogBlock* block);
    ExtraData recordOf(const DialogBlock* block) const;
    ExtraData withSettledLines(const DialogBlock* block, ExtraData data) const;
    void updateAllVisibility();
    void scheduleLayout();
    void relayout();
    void sortBlocks();
    void layoutBlocks();
    void forgetBlock(const DialogBlock* block);
    void endDrag();
    void withdrawButtonBar();
    void placeButtonBar(const DialogBlock* block);
    void addBarButton(QWidget* bar, const char* objectName, const char* label,
                      const std::function<void()>& onClick);
    void dragTo(int x);
    struct Room;
    bool gapAfter(int j) const;
    int gapSize(int j) const;
    int gapFrom(int from) const;
    int gapDownFrom(int from) const;
    Room roomRight(int index, const DialogBlock* neighbour, int need, int firstGap) const;
    Room roomLeft(int index, const DialogBlock* neighbour, int need, int firstGap) const;
    void pushRight(int index, int prevEnd);
    void pushLeft(int index, int prevStart);
    void drawBlocks(QPainter& painter, const QRect& rect) const;
    void drawBlock(QPainter& painter, const QRect& rect, const DialogBlock* block) const;
    void drawHoverGuides(QPainter& painter, const QRect& rect) const;
    void drawProposalRanges(QPainter& painter) const;

    QPointer<BubbleTipsWidget> m_buttonBar;
    QList<DialogBlock*> m_blockList;
    DialogBlock* m_currentBlock = nullptr;
    DialogBlock* m_hoveredBlock = nullptr;
    bool m_previewEnabled = true;
    float m_hScale = 50;
    float m_vScale = 1;
    int m_duration = 0;
    QHash<DialogBlock*, ExtraData> m_proposals;
    SettledLines m_settledLines;
    DelayTask* m_relayoutTask = nullptr;
    QPoint m_pressPos;
    int m_pressStartPixel = 0;
    DialogBlock* m_draggedBlock = nullptr;
    int m_dragIndex = -1;
    int m_buttonMode = Decide;
    QSet<DialogBlock*> m_pushedBlocks;
    int m_mediaDuration = 0;
    bool m_rangeSelecting = false;
    QPixmap m_rangeCursor;
};
