/*
 * Keeps the common panel state and answers from it, while subclasses fill the block table. The
 * destructor deletes the blocks still in that table, so a subclass that frees them itself must
 * empty it first.
 */
#include "timeline/axispanelbase.h"

namespace {
constexpr int autoScrollStep = 10;
}

AxisPanelBase::AxisPanelBase(QWidget* parent)
    : QWidget(parent)
{
}

AxisPanelBase::~AxisPanelBase()
{
    qDeleteAll(m_blocks);
}

void AxisPanelBase::setSelectionRange(int start, int end)
{
    m_selectionStart = start;
    m_selectionEnd = end;
    update();
}

int AxisPanelBase::selectionLength() const
{
    // A negative end means no selection.
    if (m_selectionStart < 0 || m_selectionEnd < 0)
        return 0;
    return m_selectionEnd - m_selectionStart;
}

void AxisPanelBase::setCurrentBlock(BlockKeyType key)
{
    m_currentKey = key;
    // A selection of just this block survives; another one is dropped.
    if (!(m_selectedKeys.size() == 1 && m_selectedKeys.first() == key))
        m_selectedKeys.clear();
}

DialogBlock* AxisPanelBase::blockForKey(BlockKeyType key) const
{
    return m_blocks.value(key, nullptr);
}

void AxisPanelBase::setBlockEnabled(BlockKeyType key, bool enabled)
{
    if (DialogBlock* block = blockForKey(key))
        block->disabled = !enabled;
}

bool AxisPanelBase::isShown(const DialogBlock* block) const
{
    return block && block->visible && !(m_hideDisabled && block->disabled) && block->hasValidTimes();
}

void AxisPanelBase::updateBlockVisibility(DialogBlock* block) const
{
    // The threshold itself counts as long: 3000 ms is hidden at 3000.
    block->visible = !(m_hideLongBlocks && block->end - block->start >= m_longBlockThreshold);
}

void AxisPanelBase::checkAutoScroll()
{
    const DialogBlock* block = m_autoScrollBlock;
    if (!block)
        return;
    // A block that sticks out on both sides scrolls either way; otherwise it scrolls just towards
    // the edge it has passed, and only when dragged that way.
    if (block->start < m_visibleStart) {
        if (block->end > m_visibleEnd) {
            if (m_dragDirection != 0)
                emit requestMoveAxis(m_dragDirection == 1 ? autoScrollStep : -autoScrollStep);
            return;
        }
        if (m_dragDirection == -1) {
            emit requestMoveAxis(-autoScrollStep);
            return;
        }
    }
    if (block->end > m_visibleEnd && m_dragDirection == 1)
        emit requestMoveAxis(autoScrollStep);
}
