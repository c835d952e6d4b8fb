/*
 * Gives subclasses default hooks that do nothing or return neutral values, so a caller can use
 * them on a panel that lacks the feature. Blocks get into the table through a subclass, as
 * addBlock is empty here. Visibility has two stages: updateBlockVisibility stores the verdict on
 * length in the block, and isShown adds the disabled flag and the check of the times at each
 * query.
 */
#pragma once
// What every timeline panel shares: its blocks by key and which of them show, the
// multi-selection, the selected range, the play time and the hooks through which the scroll host
// and the pages drive any panel.

#include "timeline/dialogblock.h"

#include <QHash>
#include <QList>
#include <QWidget>

class AxisPanelBase : public QWidget {
    Q_OBJECT

public:
    explicit AxisPanelBase(QWidget* parent = nullptr);
    ~AxisPanelBase() override;

    // Without an override there is no time scale, and both conversions give 0.
    virtual int rulerHeight() const { return 0; }
    virtual int pixelsToTime(int) const { return 0; }
    virtual int timeToPixels(int) const { return 0; }
    virtual void setHScale(float) {}
    virtual float hScale() const { return 1.0f; }
    virtual void setVScale(float) {}
    virtual float vScale() const { return 1.0f; }
    virtual void setPanelMinimumHeight(int) {}
    virtual void addBlock(DialogBlock*) {}
    virtual void removeBlock(BlockKeyType) {}
    virtual void updateBlock(DialogBlock*) {}
    virtual bool isDragging() const { return m_dragging; }

    void setSelectionRange(int start, int end);
    int selectionStart() const { return m_selectionStart; }
    int selectionEnd() const { return m_selectionEnd; }
    int selectionLength() const;

    void setCurrentBlock(BlockKeyType key);
    BlockKeyType currentKey() const { return m_currentKey; }
    QList<BlockKeyType> selectedKeys() const { return m_selectedKeys; }
    void setSelectedKeys(const QList<BlockKeyType>& keys) { m_selectedKeys = keys; }
    DialogBlock* blockForKey(BlockKeyType key) const;
    void setBlockEnabled(BlockKeyType key, bool enabled);
    // Drawn and hit: not hidden as long, not hidden as disabled, its times in order.
    bool isShown(const DialogBlock* block) const;
    // Const because it writes to the block and not to the panel. Call it again after the block's
    // times, the threshold or the hide setting change.
    void updateBlockVisibility(DialogBlock* block) const;
    void setHideDisabledBlocks(bool on) { m_hideDisabled = on; }
    bool hideDisabledBlocks() const { return m_hideDisabled; }

    void setRulerTop(int px) { m_rulerTop = px; }
    int rulerTop() const { return m_rulerTop; }
    int playTime() const { return m_playTime; }
    int dragDirection() const { return m_dragDirection; }

    void setFollowPlayback(bool on) { m_followPlayback = on; }
    bool followPlayback() const { return m_followPlayback; }
    void setAutoCommit(bool on) { m_autoCommit = on; }
    bool autoCommit() const { return m_autoCommit; }
    void setAutoAddDialog(bool on) { m_autoAddDialog = on; }
    bool autoAddDialog() const { return m_autoAddDialog; }

    void checkAutoScroll();

signals:
    void playTimeChanged();
    void startMultiSelection();
    void requestMoveAxis(int offset);
    void requestMoveAxisFinished(int direction);
    void dialogAdd();

protected:
    int m_rulerTop = 0;
    bool m_dragging = false;
    // Owned: the base destructor deletes what is left in here.
    QHash<BlockKeyType, DialogBlock*> m_blocks;
    QList<BlockKeyType> m_selectedKeys;
    BlockKeyType m_currentKey = nullptr;
    // Compared directly with the start and end of blocks, so these are times and not pixels.
    int m_visibleStart = 0;
    int m_visibleEnd = 0;
    // 1 asks for scrolling by a positive offset, -1 by a negative one, and 0 for none.
    int m_dragDirection = 0;
    // Not owned. While it is null, checkAutoScroll does nothing.
    DialogBlock* m_autoScrollBlock = nullptr;
    // Below 0 in either end means that nothing is selected.
    int m_selectionStart = -1;
    int m_selectionEnd = -1;
    int m_playTime = -1;
    bool m_followPlayback = true;
    bool m_autoCommit = false;
    bool m_autoAddDialog = false;
    // On from the start, so a disabled block is neither drawn nor hit until this is switched off.
    bool m_hideDisabled = true;
    bool m_hideLongBlocks = false;
    int m_longBlockThreshold = 3000;
};
