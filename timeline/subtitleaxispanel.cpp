/*
 * Keeps a set of timed blocks, lays them out in rows over a waveform or spectrum image and turns
 * mouse input into edits of their times. Blocks enter through addBlock() or addBlocks() and are
 * owned from then on; a list, a key lookup and BlockRows hold the same pointers and have to change
 * together. hitTest() classes a position, a press turns that into a drag mode, moves change the
 * pressed block's times in place, and the release tells BlockRows and emits the signals. Edits
 * post a relayout, which sets the top and bottom that painting and the next hit test read.
 */
#include "timeline/subtitleaxispanel.h"

#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "media/videoframeinfo.h"

#include <QDebug>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPaintEvent>
#include <QPainterPath>
#include <QSet>
#include <QTextOption>
#include <QToolTip>

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace {
constexpr int edgeReach = 3;     // px either side of an edge that still hit it
// Equals the block height plus 1 px and the 15 px gap that updateMinimumHeight() counts; change
// the three together.
constexpr int rowPitch = 65;
constexpr int blockHeight = 49;
constexpr int relayoutDelayMs = 10;
constexpr int assumedFrameMs = 40; // 25 frames a second, where no video tells

// Inclusive on both sides, so an edge at x = 100 is hit from 97 to 103.
bool near(int x, int edge)
{
    return std::abs(x - edge) <= edgeReach;
}

const QCursor& cutCursor()
{
    // Built on first use, because a QPixmap needs the application object to exist. The hot spot 8,
    // 8 is the middle of the 16 px image.
    static const QCursor cursor(QPixmap(QStringLiteral(":/icons/cut.png"))
                                    .scaled(16, 16, Qt::IgnoreAspectRatio, Qt::SmoothTransformation),
                                8, 8);
    return cursor;
}
}

SubtitleAxisPanel::SubtitleAxisPanel(QWidget* parent)
    : AxisPanelBase(parent)
    , m_relayoutTask(new DelayTask(DelayTask::Restart, this))
{
    m_relayoutTask->setInterval(relayoutDelayMs);
    // Without tracking, Qt sends moves only while a button is down, and hover() would not run.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
}

SubtitleAxisPanel::~SubtitleAxisPanel()
{
    // The image is shared and may outlive the panel, so the hold on its pixels is given back here.
    setShownImagePixels(false);
}

QPen SubtitleAxisPanel::styledPen(const QColor& color, int width, Qt::PenStyle style)
{
    return QPen(QBrush(color), width, style, Qt::SquareCap, Qt::BevelJoin);
}

bool SubtitleAxisPanel::seekWhileAdjusting()
{
    // The setting is stored the other way round: the text "0" turns seeking on, and any other
    // value, an empty one included, leaves it off.
    return GlobalSettings::instance()->value(GlobalSettings::AxisAdjustSubNoSyncToPlayer)
        == QLatin1String("0");
}

int SubtitleAxisPanel::frameLengthAt(int ms) const
{
    if (m_frameInfo && m_frameInfo->hasFrames()) {
        // Dividing by 1000.0 keeps the fraction of a second. A frame of length 0 falls through to
        // the assumed 40 ms, so a dragged edge still has a minimum distance to keep.
        const int frame = m_frameInfo->frameIndex(ms / 1000.0, VideoFrameInfo::Nearest);
        if (const int length = m_frameInfo->frameLengthMs(frame))
            return length;
    }
    return assumedFrameMs;
}

// Rows, relayout and the block hooks

void SubtitleAxisPanel::setPanelMinimumHeight(int h)
{
    m_minimumHeight = h;
    if (height() < h)
        setFixedHeight(h);
    updateMinimumHeight();
    layoutRows();
}

void SubtitleAxisPanel::updateMinimumHeight()
{
    const int n = m_rows.count();
    // Three rows take 3 * 50 px and two gaps of 15 px, 180 px in all, plus the space above the
    // first row and 17 px below the last. The height is only raised here, so removing rows does
    // not shrink the panel.
    const int minimum = n * (blockHeight + 1) + (n > 0 ? n * 15 - 15 : 0) + firstRowTop() + 17;
    if (height() < minimum)
        setFixedHeight(minimum);
}

// Writes the vertical place of every block from its row number: row 2 starts 130 px below
// firstRowTop(). Painting and hit tests read these fields, so they are out of date after a change
// of m_rows until this has run.
void SubtitleAxisPanel::layoutRows()
{
    for (int r = 0; r < m_rows.count(); ++r) {
        const int top = firstRowTop() + rowPitch * r;
        for (DialogBlock* block : m_rows.row(r)) {
            block->top = top;
            block->bottom = top + blockHeight;
        }
    }
}

void SubtitleAxisPanel::postRelayout()
{
    // Until the posted relayout runs, a new block still has the top and bottom it came with.
    m_relayoutTask->post([this]() { relayout(); });
}

void SubtitleAxisPanel::relayout()
{
    // min_element() on an empty list gives the end iterator, which must not be dereferenced. The
    // earliest block found here is where a Shift selection starts when nothing is selected yet.
    if (!m_allBlocks.isEmpty()) {
        m_anchorBlock = *std::min_element(m_allBlocks.cbegin(), m_allBlocks.cend(),
                                          [](const DialogBlock* a, const DialogBlock* b) {
                                              return a->start < b->start;
                                          });
    }
    updateMinimumHeight();
    layoutRows();
    update();
}

// Takes ownership: the block is deleted when it is removed, replaced by another record with its
// key, or cleared. Null is ignored.
void SubtitleAxisPanel::addBlock(DialogBlock* block)
{
    if (!block)
        return;
    DialogBlock* existing = blockForKey(block->key);
    // This has to come before the removal below, which would otherwise delete the very block being
    // added.
    if (existing == block)
        return;
    if (existing)
        removeBlock(block->key); // keys are unique: the newer record wins
    updateBlockVisibility(block);
    m_allBlocks.append(block);
    m_blocks.insert(block->key, block);
    m_rows.add(block, opensNewRow(block));
    blockAdded(block);
    postRelayout();
}

void SubtitleAxisPanel::addBlocks(const QList<DialogBlock*>& blocks)
{
    // A block whose key is taken first frees its old one's place: one by one keeps that order.
    QSet<BlockKeyType> keys;
    // The first pass changes nothing in the panel. The set finds a key that occurs twice within
    // the list, the lookup one that the panel already has; either sends the whole list through
    // addBlock() before any block has been placed.
    keys.reserve(blocks.size());
    for (const DialogBlock* block : blocks) {
        if (!block)
            continue;
        if (blockForKey(block->key) || keys.contains(block->key)) {
            for (DialogBlock* each : blocks)
                addBlock(each);
            return;
        }
        keys.insert(block->key);
    }
    std::vector<BlockRows::NewBlock> added;
    added.reserve(size_t(blocks.size()));
    // Reserving no more than there is room for may shrink the table.
    if (m_blocks.capacity() < m_blocks.size() + blocks.size())
        m_blocks.reserve(m_blocks.size() + blocks.size());
    for (DialogBlock* block : blocks) {
        if (!block)
            continue;
        updateBlockVisibility(block);
        m_allBlocks.append(block);
        m_blocks.insert(block->key, block);
        added.push_back({block, opensNewRow(block)});
        // The rows are filled only after this loop, so this hook runs before the block has a row,
        // whereas addBlock() calls it afterwards.
        blockAdded(block);
    }
    // Handing over the whole batch gives the same rows as adding the blocks in list order, without
    // a separate insertion for each.
    m_rows.add(added);
    postRelayout();
}

void SubtitleAxisPanel::removeBlocks(const QList<BlockKeyType>& keys)
{
    // A set, so that a block named by two equal keys is deleted once, and so that the list below
    // is thinned out in a single pass instead of one search per block.
    std::unordered_set<const DialogBlock*> removed;
    for (BlockKeyType key : keys) {
        if (DialogBlock* block = blockForKey(key)) {
            removed.insert(block);
            m_blocks.remove(key);
        }
    }
    if (removed.empty())
        return;
    // The rows find a block by its pointer and order it by its times, so they let go of it while
    // it still exists. Deleting comes last.
    m_rows.remove(removed);
    m_allBlocks.erase(std::remove_if(m_allBlocks.begin(), m_allBlocks.end(),
                                     [&](const DialogBlock* b) { return removed.count(b) != 0; }),
                      m_allBlocks.end());
    for (const DialogBlock* block : removed) {
        forgetBlock(block);
        delete block;
    }
    postRelayout();
}

// Clears the bare pointers that may refer to a block about to be deleted. Any further member that
// holds a DialogBlock pointer has to be cleared here too. m_selectedKeys may keep the key, as its
// users look the block up again and cope with finding none.
void SubtitleAxisPanel::forgetBlock(const DialogBlock* block)
{
    if (m_currentBlock == block)
        m_currentBlock = nullptr;
    if (m_pressedBlock == block)
        m_pressedBlock = nullptr;
    if (m_anchorBlock == block)
        m_anchorBlock = nullptr;
    if (m_autoScrollBlock == block)
        m_autoScrollBlock = nullptr;
}

void SubtitleAxisPanel::removeBlock(BlockKeyType key)
{
    DialogBlock* block = blockForKey(key);
    if (!block)
        return;
    m_allBlocks.removeOne(block);
    m_blocks.remove(key);
    m_rows.remove(block);
    forgetBlock(block);
    delete block;
    postRelayout();
}

void SubtitleAxisPanel::clearBlocks()
{
    // Done while the blocks still exist, so that no pointer member is left on a deleted block once
    // the relayout or a repaint runs.
    for (const DialogBlock* block : qAsConst(m_allBlocks))
        forgetBlock(block);
    qDeleteAll(m_allBlocks);
    m_allBlocks.clear();
    m_blocks.clear();
    m_rows.clear();
    postRelayout();
}

void SubtitleAxisPanel::updateBlock(DialogBlock* source)
{
    if (source && refreshBlock(*source))
        postRelayout();
}

void SubtitleAxisPanel::updateBlocks(const QVector<DialogBlock>& sources)
{
    bool refreshed = false;
    for (const DialogBlock& source : sources)
        refreshed = refreshBlock(source) || refreshed;
    if (refreshed)
        postRelayout();
}

// Copies times and texts into the panel's own record and gives false for a key it does not have.
// The visibility is worked out anew, not copied, and the disabled flag stays as it is.
bool SubtitleAxisPanel::refreshBlock(const DialogBlock& source)
{
    DialogBlock* block = blockForKey(source.key);
    if (!block)
        return false;
    // The caller may pass the panel's own block, edited in place; then only its visibility and the
    // order within its row have to catch up.
    if (block != &source) {
        block->start = source.start;
        block->end = source.end;
        block->translation = source.translation;
        block->original = source.original;
    }
    updateBlockVisibility(block);
    // The block keeps its row even if it now overlaps a neighbour; syncBlockOrder() is what moves
    // it to another.
    m_rows.timesChanged(block);
    return true;
}

// Lays all blocks out from scratch in list order and adopts the result only if it differs. A block
// dragged clear of the one it used to overlap returns to the upper row here. The heights and the
// repaint follow at once instead of through the posted relayout.
void SubtitleAxisPanel::syncBlockOrder()
{
    std::vector<BlockRows::NewBlock> blocks;
    blocks.reserve(size_t(m_allBlocks.size()));
    for (DialogBlock* block : qAsConst(m_allBlocks))
        blocks.push_back({block, opensNewRow(block)});
    BlockRows rebuilt;
    rebuilt.add(blocks);
    if (rebuilt.sameLayout(m_rows))
        return;
    m_rows = std::move(rebuilt);
    updateMinimumHeight();
    layoutRows();
    update();
}

// Lines, selection and switches

void SubtitleAxisPanel::setPlayTime(int ms)
{
    // With following switched off the time is not even stored, so the line stays where it was.
    if (!m_followPlayback || ms == m_playTime)
        return;
    m_playTime = ms;
    emit playTimeChanged();
    update();
}

// A null or unknown key clears the current block. No signal is emitted; callers that want to
// announce the choice emit dialogBlockSelected() themselves, which lets hover() change the current
// block silently.
void SubtitleAxisPanel::selectBlock(BlockKeyType key)
{
    m_currentBlock = key ? blockForKey(key) : nullptr;
    m_autoScrollBlock = m_currentBlock;
    update();
}

void SubtitleAxisPanel::setAllBlocksEnabled(bool enabled)
{
    for (DialogBlock* block : qAsConst(m_allBlocks))
        block->disabled = !enabled;
}

// Both ends count, and the first match in list order wins: with 1000 to 2000 listed before 2000 to
// 3000, the time 2000 gives the former. Hidden and disabled blocks are found too.
DialogBlock* SubtitleAxisPanel::blockAt(int ms) const
{
    for (DialogBlock* block : m_allBlocks) {
        if (block->start <= ms && ms <= block->end)
            return block;
    }
    return nullptr;
}

void SubtitleAxisPanel::setHideDialogEnabled(bool on)
{
    m_hideLongBlocks = on;
    for (DialogBlock* block : qAsConst(m_allBlocks))
        updateBlockVisibility(block);
    repaint();
}

void SubtitleAxisPanel::setHideDialogThreshold(int ms)
{
    m_longBlockThreshold = ms;
    for (DialogBlock* block : qAsConst(m_allBlocks))
        updateBlockVisibility(block);
    repaint();
}

void SubtitleAxisPanel::setAxisFlag(int ms)
{
    m_flagTime = ms;
    update();
}

void SubtitleAxisPanel::splitAtFlag()
{
    // Compared in pixels, like the mouse: a block drawn from 100 to 200 is split for a flag from
    // 103 to 197. The search runs from the end of the list, so among overlapping blocks the one
    // added last is taken, as in hitTest().
    const int flagX = timeToPixels(m_flagTime);
    for (auto it = m_allBlocks.crbegin(); it != m_allBlocks.crend(); ++it) {
        DialogBlock* block = *it;
        if (isShown(block) && timeToPixels(block->start) + edgeReach <= flagX
            && flagX <= timeToPixels(block->end) - edgeReach) {
            emit splitDialog(m_flagTime, block);
            // Leaving at once matters, since a receiver that splits the line may change
            // m_allBlocks and invalidate the iterator.
            return;
        }
    }
}

void SubtitleAxisPanel::setSplitMode(bool on)
{
    // Calling this again with the same value just sets the cursor again, which the move and paint
    // handlers rely on.
    m_splitMode = on;
    if (on)
        setCursor(cutCursor());
    else
        setCursor(Qt::ArrowCursor);
}

// Images: pixels are held only while the image is the one shown.

QSharedPointer<AxisImage> SubtitleAxisPanel::shownImage() const
{
    return m_waveformShown ? m_waveImage : m_spectrumImage;
}

// Every acquire needs its release on the same image. Callers therefore release before they swap
// the image or flip m_waveformShown and acquire afterwards; in another order the release would
// reach an image that was not acquired.
void SubtitleAxisPanel::setShownImagePixels(bool acquire)
{
    if (const QSharedPointer<AxisImage> image = shownImage()) {
        if (acquire)
            image->acquirePixels();
        else
            image->releasePixels();
    }
}

void SubtitleAxisPanel::setWaveImage(QSharedPointer<AxisImage> image, float pixelsPerSecond)
{
    // Only the image on show holds pixels, so replacing the hidden one must neither release nor
    // acquire.
    if (m_waveformShown)
        setShownImagePixels(false);
    m_waveImage = image;
    m_waveFactor = pixelsPerSecond;
    m_waveSet = true;
    if (m_waveformShown)
        setShownImagePixels(true);
    update();
}

void SubtitleAxisPanel::setSpectrumImage(QSharedPointer<AxisImage> image, float pixelsPerSecond)
{
    if (!m_waveformShown)
        setShownImagePixels(false);
    m_spectrumImage = image;
    m_spectrumFactor = pixelsPerSecond;
    m_spectrumSet = true;
    if (!m_waveformShown)
        setShownImagePixels(true);
    update();
}

void SubtitleAxisPanel::clearWaveImage()
{
    if (m_waveformShown)
        setShownImagePixels(false);
    // Nothing is acquired afterwards: the waveform stays the chosen view, but there is no image
    // left for it.
    m_waveImage.reset();
    m_waveSet = false;
    update();
}

void SubtitleAxisPanel::clearSpectrumImage()
{
    if (!m_waveformShown)
        setShownImagePixels(false);
    m_spectrumImage.reset();
    m_spectrumSet = false;
    update();
}

void SubtitleAxisPanel::clearImages()
{
    clearWaveImage();
    clearSpectrumImage();
}

void SubtitleAxisPanel::toggleSpectrum()
{
    setShownImagePixels(false);
    m_waveformShown = !m_waveformShown;
    setShownImagePixels(true);
    update();
}

// Hit test and snapping

SubtitleAxisPanel::Hit SubtitleAxisPanel::hitTest(const QPoint& pos, int* edgeTime) const
{
    // The order of the tests is the priority: shot changes, the current block's edges, the other
    // blocks from last to first, the flag, then the selection. edgeTime may be null and is written
    // only when an edge is found, so the caller has to preset it.
    Hit hit;
    const int x = pos.x();
    const int y = pos.y();
    if (y <= belowRuler())
        return hit;
    int shotFrame = -1;
    if (hitShotChange(x, &shotFrame)) {
        hit.zone = HitZone::ShotChangeLine;
        hit.shotFrame = shotFrame;
        return hit;
    }
    // The current block's edges are reachable at any height, and report their own time.
    if (isShown(m_currentBlock)) {
        const DialogBlock* current = m_currentBlock;
        if (near(x, timeToPixels(current->start)) || near(x, timeToPixels(current->end))) {
            // On a block so narrow that both edges are in reach, the left one wins.
            const bool left = near(x, timeToPixels(current->start));
            hit.zone = left ? HitZone::CurrentLeftEdge : HitZone::CurrentRightEdge;
            hit.block = m_currentBlock;
            if (edgeTime)
                *edgeTime = left ? current->start : current->end;
            return hit;
        }
    }
    // The cut cursor is 16 px high with its hot spot in the middle, so a block is hit from 8 px
    // above or below it. Cursors set by shape have no pixmap and reach 0 px.
    const QPixmap cursorImage = cursor().pixmap();
    const int halfCursor = cursorImage.isNull() ? 0 : cursorImage.height() / 2;
    for (int i = m_allBlocks.size() - 1; i >= 0; --i) {
        DialogBlock* block = m_allBlocks.at(i);
        if (!isShown(block) || y + halfCursor < block->top || y - halfCursor >= block->bottom)
            continue;
        const int startX = timeToPixels(block->start);
        const int endX = timeToPixels(block->end);
        if (near(x, startX) || near(x, endX)) {
            const bool left = near(x, startX);
            hit.zone = left ? HitZone::LeftEdge : HitZone::RightEdge;
            hit.block = block;
            if (edgeTime)
                *edgeTime = left ? block->start : block->end;
            return hit;
        }
        // The edges were tested first, so for a block drawn from 100 to 200 the body effectively
        // runs from 104 to 196. A block of 6 px or less has no body at all, only edges.
        if (startX + edgeReach <= x && x <= endX - edgeReach) {
            hit.zone = HitZone::Body;
            hit.block = block;
            // An edge of a block lower in the stack may sit under the pointer: report its time.
            for (int j = i - 1; edgeTime && j >= 0; --j) {
                const DialogBlock* other = m_allBlocks.at(j);
                if (!isShown(other) || y < other->top || y >= other->bottom)
                    continue;
                if (near(x, timeToPixels(other->start))) {
                    *edgeTime = other->start;
                    break;
                }
                if (near(x, timeToPixels(other->end))) {
                    *edgeTime = other->end;
                    break;
                }
            }
            return hit;
        }
    }
    if (m_flagTime >= 0 && near(x, timeToPixels(m_flagTime))) {
        hit.zone = HitZone::FlagLine;
        return hit;
    }
    // Without a waveform the zone stays at its default, so a press there starts no selection.
    // Otherwise whatever is left over counts as wave area.
    if (m_waveSet) {
        const int startX = timeToPixels(m_selectionStart);
        const int endX = timeToPixels(m_selectionEnd);
        if (m_selectionStart >= 0 && near(x, startX))
            hit.zone = HitZone::SelectionStartEdge;
        else if (m_selectionEnd >= 0 && near(x, endX))
            hit.zone = HitZone::SelectionEndEdge;
        else if (m_selectionStart >= 0 && m_selectionEnd >= 0 && startX + edgeReach <= x
                 && x <= endX - edgeReach)
            hit.zone = HitZone::InsideSelection;
        else
            hit.zone = HitZone::WaveArea;
    }
    return hit;
}

bool SubtitleAxisPanel::snapTime(int time, const DialogBlock* moving, int* found) const
{
    if (!m_snapEnabled)
        return false;
    const int x = timeToPixels(time);
    // Distance is measured in pixels, so the reach is 3 px at any zoom. The first candidate in
    // reach is taken, not the nearest: the selection's ends first, then the blocks in list order.
    // The output is untouched when nothing fits.
    const auto take = [&](int candidate) {
        if (!near(timeToPixels(candidate), x))
            return false;
        *found = candidate;
        return true;
    };
    if ((m_selectionStart != -1 && take(m_selectionStart)) || (m_selectionEnd != -1 && take(m_selectionEnd)))
        return true;
    for (const DialogBlock* block : m_allBlocks) {
        // The moving block is left out, or it would snap to its own edges and stick.
        if (block == moving || !block->visible || (m_hideDisabled && block->disabled))
            continue;
        if (take(block->start) || take(block->end))
            return true;
    }
    return false;
}

// Mouse handling

void SubtitleAxisPanel::mousePressEvent(QMouseEvent* event)
{
    // Kept for every drag: moveBlocks() measures from it, and the release compares with it to tell
    // a drag from a click.
    m_pressPos = event->pos();
    if (event->button() == Qt::LeftButton) {
        const Hit hit = hitTest(event->pos());
        m_pressedBlock = hit.block;
        if (m_splitMode) {
            if (hit.block)
                emit splitDialog(pixelsToTime(m_pressPos.x()), hit.block);
        } else if (!hit.block) {
            m_selectedKeys.clear();
            if (m_currentBlock)
                selectBlock(nullptr);
            update();
            switch (hit.zone) {
            case HitZone::SelectionStartEdge: m_dragMode = DragMode::SelectionStart; break;
            case HitZone::SelectionEndEdge: m_dragMode = DragMode::SelectionEnd; break;
            case HitZone::FlagLine: m_dragMode = DragMode::Flag; break;
            case HitZone::WaveArea:
                m_dragMode = DragMode::NewSelection;
                // Both ends stay unset until the mouse moves, so a plain click drops the old
                // selection and only places the flag.
                m_selectionStart = m_selectionEnd = -1;
                m_flagTime = pixelsToTime(event->x());
                if (hasImage())
                    emit currentTime(m_flagTime);
                update();
                break;
            default: break;
            }
        } else if (hit.zone == HitZone::LeftEdge || hit.zone == HitZone::CurrentLeftEdge) {
            m_dragMode = DragMode::LeftEdge;
        } else if (hit.zone == HitZone::RightEdge || hit.zone == HitZone::CurrentRightEdge) {
            m_dragMode = DragMode::RightEdge;
        } else if (hit.zone == HitZone::Body) {
            DialogBlock* block = hit.block;
            // Taken before the selection signal, whose receiver may remove the block.
            m_dragMode = DragMode::MoveBlock;
            // The start's pixel at the press, so that the block keeps its distance to the pointer
            // while it is moved.
            m_pressBlockX = timeToPixels(block->start);
            if (event->modifiers() & Qt::ShiftModifier) {
                selectRangeTo(block);
            } else if (event->modifiers() & Qt::ControlModifier) {
                // removeOne() reports whether the key was there, so one call both tests and
                // deselects.
                if (!m_selectedKeys.removeOne(block->key))
                    m_selectedKeys.append(block->key);
                update();
            } else {
                // Pressing a block that is already selected leaves the others selected, which is
                // what allows the whole group to be dragged.
                if (!m_selectedKeys.contains(block->key))
                    m_selectedKeys = {block->key};
                selectBlock(block->key);
                emit dialogBlockSelected(m_currentBlock);
                update();
            }
        }
        // Drags of the flag or of the selection do not count here, as they change no block.
        m_dragging = m_dragMode == DragMode::LeftEdge || m_dragMode == DragMode::RightEdge
            || m_dragMode == DragMode::MoveBlock;
    }
    QWidget::mousePressEvent(event);
}

void SubtitleAxisPanel::selectRangeTo(DialogBlock* block)
{
    // The range starts at the first selected key, or at the earliest block when there is none. If
    // that block is gone, the range is the pressed block alone.
    DialogBlock* anchor = m_selectedKeys.isEmpty() ? m_anchorBlock : blockForKey(m_selectedKeys.first());
    if (!anchor)
        anchor = block;
    // Taking all four times covers an anchor on either side. From an anchor of 1000 to 2000 and a
    // press on 5000 to 6000 the range is 1000 to 6000; a block of 5500 to 6500 is not wholly
    // inside and stays out.
    const int from = std::min({anchor->start, anchor->end, block->start, block->end});
    const int to = std::max({anchor->start, anchor->end, block->start, block->end});
    // The first key stays in front, so the next Shift press measures from the same anchor again.
    if (!m_selectedKeys.isEmpty())
        m_selectedKeys = {m_selectedKeys.first()};
    QSet<BlockKeyType> selected(m_selectedKeys.cbegin(), m_selectedKeys.cend());
    for (const DialogBlock* candidate : qAsConst(m_allBlocks)) {
        if (isShown(candidate) && from <= candidate->start && candidate->end <= to
            && !selected.contains(candidate->key)) {
            m_selectedKeys.append(candidate->key);
            selected.insert(candidate->key);
        }
    }
    update();
}

void SubtitleAxisPanel::hover(const QPoint& pos)
{
    // Preset to -1, which hitTest() leaves alone when no edge is near; then no time is emitted
    // below.
    int edgeTime = -1;
    const Hit hit = hitTest(pos, &edgeTime);
    switch (hit.zone) {
    case HitZone::LeftEdge:
    case HitZone::RightEdge:
    case HitZone::CurrentLeftEdge:
    case HitZone::CurrentRightEdge:
    case HitZone::SelectionStartEdge:
    case HitZone::SelectionEndEdge:
    case HitZone::FlagLine:
        setCursor(Qt::SizeHorCursor);
        break;
    case HitZone::Body:
        selectBlock(hit.block->key);
        setCursor(Qt::SizeAllCursor);
        break;
    case HitZone::InsideSelection:
        QToolTip::showText(QCursor::pos(), tr("Double-click to modify current dialog time"), this);
        setCursor(Qt::ArrowCursor);
        break;
    case HitZone::ShotChangeLine:
        shotChangeHovered(hit.shotFrame);
        setCursor(Qt::ArrowCursor);
        break;
    default:
        setCursor(Qt::ArrowCursor);
        break;
    }
    if (edgeTime >= 0 && hasImage())
        emit currentTime(edgeTime);
}

// The line keeps at least a frame: short of that the dragged edge stops a frame from the other
// one, and past the other edge by a frame the drag turns into a drag of that edge.
void SubtitleAxisPanel::dragEdge(int x, bool leftEdge)
{
    DialogBlock* block = m_pressedBlock;
    if (!block)
        return;
    // The edge that stays put. With it at 2000 and a frame of 40 ms, a left edge dragged to 1900
    // lands there, one dragged to 1980 stops at 1960, and one dragged to 2050 leaves the block at
    // 2000 to 2050 with the right edge now in hand.
    const int other = leftEdge ? block->end : block->start;
    const int frame = frameLengthAt(other);
    const int time = edgeTimeAt(x, block, other);
    if (leftEdge) {
        if (time <= other - frame) {
            block->start = time;
        } else if (time >= other + frame) {
            block->start = other;
            block->end = time;
            m_dragMode = DragMode::RightEdge;
        } else {
            // A block ending less than a frame after 0 would otherwise get a negative start.
            block->start = std::max(other - frame, 0);
        }
    } else {
        if (time >= other + frame) {
            block->end = time;
        } else if (time <= other - frame) {
            block->end = other;
            block->start = time;
            m_dragMode = DragMode::LeftEdge;
        } else {
            block->end = other + frame;
        }
    }
    if (hasImage()) {
        // Read from the mode, not from leftEdge, because the drag may just have changed sides.
        const bool left = m_dragMode == DragMode::LeftEdge;
        const int edge = left ? block->start : block->end;
        emit currentTime(edge);
        if (seekWhileAdjusting())
            edgeDragged(x, edge, left);
    }
}

void SubtitleAxisPanel::moveBlocks(int x)
{
    DialogBlock* block = m_pressedBlock;
    if (!block)
        return;
    const int old = block->start;
    const int length = block->end - block->start;
    // Worked out from the press position at each move, not from the last one, so rounding to
    // pixels does not add up during a long drag.
    block->start = pixelsToTime(m_pressBlockX - m_pressPos.x() + x);
    block->end = block->start + length;
    int snapped = 0;
    // The start is tried before the end, and either way the other end follows at the block's
    // length, so snapping does not stretch a block.
    if (snapTime(block->start, block, &snapped)) {
        block->start = snapped;
        block->end = snapped + length;
    } else if (snapTime(block->end, block, &snapped)) {
        block->end = snapped;
        block->start = snapped - length;
    }
    const bool group = m_selectedKeys.contains(block->key);
    // No line of the moved group is taken before 0 ms.
    int earliest = old;
    for (BlockKeyType key : group ? m_selectedKeys : QList<BlockKeyType>()) {
        // The pressed block has already been moved, so its earlier start stands in for it.
        if (const DialogBlock* other = blockForKey(key))
            earliest = std::min(earliest, other == block ? old : other->start);
    }
    // If the pressed block goes from 5000 to 1000 while the earliest of the group starts at 3000,
    // -4000 is cut to -3000: the block lands on 2000 and the earliest on 0. The inner min() keeps
    // a group that already starts before 0 from being pushed to the right.
    const int delta = std::max(block->start - old, std::min(-earliest, 0));
    block->start = old + delta;
    block->end = block->start + length;
    // A move of 0 ms keeps the last direction.
    if (delta != 0)
        m_dragDirection = delta > 0 ? 1 : -1;
    checkAutoScroll();
    if (!group)
        return;
    // The others shift by the same amount, which preserves the distances within the group. Keys
    // whose block is gone are passed over.
    for (BlockKeyType key : qAsConst(m_selectedKeys)) {
        DialogBlock* other = blockForKey(key);
        if (other && other != block) {
            other->start += delta;
            other->end += delta;
        }
    }
}

void SubtitleAxisPanel::mouseMoveEvent(QMouseEvent* event)
{
    const int x = event->x();
    if (m_splitMode) {
        // Sets the cut cursor again; the mode itself is already on.
        setSplitMode(true);
        emit currentTime(pixelsToTime(x));
        QWidget::mouseMoveEvent(event);
        return;
    }
    switch (m_dragMode) {
    case DragMode::None:
        hover(event->pos());
        break;
    case DragMode::LeftEdge:
        dragEdge(x, true);
        break;
    case DragMode::RightEdge:
        dragEdge(x, false);
        break;
    case DragMode::Flag:
        m_flagTime = flagTimeAt(x);
        if (hasImage()) {
            emit currentTime(m_flagTime);
            flagDragged(x);
        }
        break;
    case DragMode::MoveBlock:
        moveBlocks(x);
        break;
    case DragMode::NewSelection: {
        const int a = pixelsToTime(m_pressPos.x());
        const int c = pixelsToTime(x);
        // The drag may go either way from the press, so the two times are sorted first; only the
        // lower one needs the limit at 0.
        m_selectionStart = std::max(std::min(a, c), 0);
        m_selectionEnd = std::max(a, c);
        break;
    }
    case DragMode::SelectionStart: {
        const int t = pixelsToTime(x);
        if (t < m_selectionEnd) {
            m_selectionStart = std::max(t, 0);
        } else {
            // Dragged past the end, the start is pinned there and the next move drags the end
            // instead. From 1000 to 2000, pulling the start to 2500 gives an empty selection at
            // 2000, and the following move there gives 2000 to 2500.
            m_selectionStart = m_selectionEnd;
            m_dragMode = DragMode::SelectionEnd;
        }
        break;
    }
    case DragMode::SelectionEnd: {
        const int t = pixelsToTime(x);
        if (t > m_selectionStart) {
            m_selectionEnd = t;
        } else {
            m_selectionEnd = m_selectionStart;
            m_dragMode = DragMode::SelectionStart;
        }
        break;
    }
    }
    // Without a drag, hover() has asked for whatever repaint it needs.
    if (m_dragMode != DragMode::None)
        update();
    QWidget::mouseMoveEvent(event);
}

void SubtitleAxisPanel::mouseReleaseEvent(QMouseEvent* event)
{
    if (m_splitMode) {
        QWidget::mouseReleaseEvent(event);
        return;
    }
    const DragMode mode = m_dragMode;
    if (mode == DragMode::LeftEdge || mode == DragMode::RightEdge || mode == DragMode::MoveBlock) {
        // The drag wrote the times directly into the blocks, so the rows learn of it only here,
        // once per drag instead of at each move.
        if (m_pressedBlock)
            m_rows.timesChanged(m_pressedBlock);
        if (mode == DragMode::MoveBlock) {
            for (BlockKeyType key : qAsConst(m_selectedKeys)) {
                if (DialogBlock* other = blockForKey(key))
                    m_rows.timesChanged(other);
            }
        }
        // A press and release at the same x is a click and reports no change.
        if (event->x() != m_pressPos.x()) {
            if (m_pressedBlock) {
                emit dialogBlockChanged(m_pressedBlock);
                // Tested again because a receiver of the signal may have removed the block, in
                // which case forgetBlock() has cleared the pointer.
                if (m_pressedBlock)
                    selectBlock(m_pressedBlock->key);
            }
            if (m_currentBlock)
                emit dialogBlockSelected(m_currentBlock);
        }
        m_dragging = false;
    } else if (mode == DragMode::NewSelection && selectionLength() != 0) {
        if (m_autoCommit)
            emit selectionAreaClicked();
        if (m_autoAddDialog)
            emit dialogAdd();
    }
    m_dragMode = DragMode::None;
    m_pressedBlock = nullptr;
    QWidget::mouseReleaseEvent(event);
}

void SubtitleAxisPanel::mouseDoubleClickEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton && !m_splitMode) {
        const Hit hit = hitTest(event->pos());
        switch (hit.zone) {
        case HitZone::ShotChangeLine:
            shotChangeDoubleClicked(hit.shotFrame);
            break;
        case HitZone::Body:
            // The first click of the double click has usually made this block the current one, so
            // it is released again while its times become the selection.
            if (hit.block == m_currentBlock)
                selectBlock(nullptr);
            m_selectionStart = hit.block->start;
            m_selectionEnd = hit.block->end;
            blockDoubleClicked(hit.block);
            update();
            break;
        case HitZone::InsideSelection:
            emit selectionAreaClicked();
            break;
        case HitZone::WaveArea:
        // The first press on the wave area puts the flag under the pointer, so the double click
        // then usually hits the flag line and has to be treated alike.
        case HitZone::FlagLine:
            if (event->y() > belowRuler() && hasImage())
                waveAreaDoubleClicked(event->x());
            break;
        default:
            break;
        }
    }
    QWidget::mouseDoubleClickEvent(event);
}

// Painting: every layer is limited to the exposed rectangle.

bool SubtitleAxisPanel::sliceRect(const QRect& target, QRect* source) const
{
    // Used without a null check, so callers make sure that an image is there.
    const QSharedPointer<AxisImage> image = shownImage();
    const float factor = m_waveformShown ? m_waveFactor : m_spectrumFactor;
    // Turns panel pixels into image columns: with imagePixelsPerPixel() at 1, a factor of 100 and
    // m_hScale at 50, the ratio is 2, and a target 200 px wide at x = 300 reads 400 columns from
    // 600.
    const double ratio = imagePixelsPerPixel() * factor / m_hScale;
    const int imageHeight = image->height();
    const double gain = m_vScale;
    // Vertical zoom holds the waveform at its middle and the spectrum at its bottom. For a height
    // of 200 and a gain of 2, the waveform shows rows 50 to 149 and the spectrum rows 100 to 199.
    const int srcY = m_waveformShown ? int((gain - 1) * imageHeight * 0.5 / gain)
                                     : int((gain - 1) * imageHeight / gain);
    *source = QRect(int(ratio * target.left()), srcY, int(ratio * target.width()),
                    int(imageHeight / gain));
    // False when the slice would begin beyond the image's right end.
    return image->width() >= source->x();
}

static void drawSlice(QPainter& painter, AxisImage slice, const QRect& source, QRect target,
                      bool inverted)
{
    // A slice that came back narrower than asked shortens the target in proportion, so the time
    // scale holds: 100 of 400 columns fill 50 of 200 px. The product is taken in 64 bits because
    // it could overflow an int.
    if (slice.width() < source.width() && source.width() > 0)
        target.setWidth(int(qint64(target.width()) * slice.width() / source.width()));
    if (inverted)
        slice.invertPixels();
    slice.draw(&painter, target);
}

void SubtitleAxisPanel::paintImage(QPainter& painter, const QRect& rect)
{
    const QRect below = rect.intersected(QRect(rect.left(), belowRuler(), rect.width(), height()));
    if (below.isEmpty())
        return;
    painter.fillRect(below, QColor("#000"));
    const QSharedPointer<AxisImage> image = shownImage();
    QRect source;
    if (image && !image->isEmpty() && sliceRect(below, &source)) {
        drawSlice(painter, image->copy(source.x(), source.y(), source.width(), source.height()),
                  source, below, false);
    }
    // Covers whatever was drawn above until both images are set, so neither shows alone.
    if (!(m_waveSet && m_spectrumSet))
        painter.fillRect(below, QColor("#000"));
}

void SubtitleAxisPanel::paintSelection(QPainter& painter, const QRect& rect)
{
    const QSharedPointer<AxisImage> image = shownImage();
    if (!image || image->isEmpty() || m_selectionStart < 0 || m_selectionEnd < 0
        || selectionLength() == 0)
        return;
    const int x1 = timeToPixels(m_selectionStart);
    const int x2 = timeToPixels(m_selectionEnd);
    // Both edge pixels belong to the area, and QRect's bottom() is the last row inside it, hence
    // the two + 1.
    const QRect area(x1, belowRuler(), x2 - x1 + 1, rect.bottom() - belowRuler() + 1);
    if (!area.intersects(rect))
        return;
    // White remains wherever the inverted slice does not reach, such as past the end of the image.
    painter.fillRect(area, QColor("#fff"));
    QRect source;
    if (sliceRect(area, &source)) {
        drawSlice(painter, image->copy(source.x(), source.y(), source.width(), source.height()),
                  source, area, true);
    }
}

void SubtitleAxisPanel::paintBlocks(QPainter& painter, const QRect& rect)
{
    if (!canDrawBlocks())
        return;
    static const QColor fill("#a6464444");
    static const QColor currentFill("#dd464444");
    static const QColor textColor("#ddffffff");
    static const QColor highlightColor("#dd3bffff");
    const QPen edgePen = styledPen(QColor("#9ACD32"), 1, Qt::SolidLine);
    const QPen outlinePen = styledPen(highlightColor, 1, Qt::SolidLine);
    const TranslationProperty languages = GlobalSettings::instance()->translationProperty;
    const QLocale english(QLocale::English);
    // A set makes the test for each block independent of how many are selected.
    const QSet<BlockKeyType> selected(m_selectedKeys.cbegin(), m_selectedKeys.cend());
    const QFontMetrics metrics = painter.fontMetrics();
    QTextOption unwrapped;
    unwrapped.setWrapMode(QTextOption::NoWrap);
    for (int r = 0; r < m_rows.count(); ++r) {
        for (const DialogBlock* block : m_rows.row(r)) {
            if (!isShown(block))
                continue;
            const QRect box(QPoint(timeToPixels(block->start), block->top),
                            QPoint(timeToPixels(block->end), block->bottom));
            if (!box.intersects(rect))
                continue;
            QPainterPath path;
            path.addRoundedRect(box, 5, 5);
            painter.fillPath(path, block == m_currentBlock ? currentFill : fill);
            painter.setPen(edgePen);
            // Drawn 3 px short at both ends because the corners are rounded.
            painter.drawLine(box.left(), block->top + 3, box.left(), block->bottom - 3);
            painter.drawLine(box.right(), block->top + 3, box.right(), block->bottom - 3);
            const bool highlighted = block == m_currentBlock || block->key == m_currentKey;
            painter.setPen(highlighted ? highlightColor : textColor);
            // The 12 px left free on each side, as in the text boxes below. Each line is cut to
            // this width by itself, so a long text cannot push the next one down.
            const int textWidth = box.width() - 24;
            // Each text keeps to its own row: a wrapped "1,200" read as two numbers.
            const auto fitted = [&](const QString& text) {
                return metrics.elidedText(text, Qt::ElideRight, textWidth);
            };
            const QString duration = fitted(english.toString(block->end - block->start));
            const QString original = fitted(block->original);
            if (languages.translationLanguage == -1) {
                painter.drawText(box.adjusted(12, 8, -12, -2), duration + '\n' + original,
                                 unwrapped);
            } else {
                const QString translation = fitted(block->translation);
                const QString text = languages.translationLineFirst
                    ? duration + '\n' + translation + '\n' + original
                    : duration + '\n' + original + '\n' + translation;
                // Three lines need the full height, so the 8 px inset used above for two is
                // dropped.
                painter.drawText(box.adjusted(12, 0, -12, 0), text, unwrapped);
            }
            if (selected.contains(block->key))
                painter.strokePath(path, outlinePen);
        }
    }
}

void SubtitleAxisPanel::paintCursors(QPainter& painter, const QRect& rect)
{
    const int top = belowRuler();
    if (m_playTime >= 0 && m_waveSet) {
        painter.setPen(QColor("#ff00ff"));
        const int x = timeToPixels(m_playTime);
        painter.drawLine(x, top, x, rect.bottom());
    }
    if (m_flagTime >= 0 && m_waveSet) {
        const int x = timeToPixels(m_flagTime);
        if (rect.left() <= x && x <= rect.right()) {
            painter.setPen(styledPen(QColor("#ffff00"), 1, Qt::DashLine));
            painter.drawLine(x, top, x, rect.bottom());
        }
    }
    const DialogBlock* current = m_currentBlock;
    if (!current || !current->visible || (m_hideDisabled && current->disabled))
        return;
    const int startX = timeToPixels(current->start);
    const int endX = timeToPixels(current->end);
    if (!QRect(QPoint(startX, current->top), QPoint(endX, current->bottom)).intersects(rect))
        return;
    const QSharedPointer<AxisImage> image = shownImage();
    const bool imageShown = image && !image->isEmpty();
    // True when the block lies wholly after or wholly before the selection. Without a selection
    // both ends are -1, and any start from 0 on counts as outside.
    const bool outsideSelection = (current->start > m_selectionStart && current->start > m_selectionEnd)
        || (current->start < m_selectionStart && current->end < m_selectionStart);
    // Over an image the two edge lines give way to a selection that the block touches; with no
    // image they are drawn regardless.
    if (imageShown && !outsideSelection)
        return;
    painter.setPen(styledPen(QColor("#ff0000"), 2, Qt::DashLine));
    painter.drawLine(startX, top, startX, rect.bottom());
    painter.setPen(styledPen(QColor("#0000ff"), 2, Qt::DashLine));
    painter.drawLine(endX, top, endX, rect.bottom());
}

void SubtitleAxisPanel::paintEvent(QPaintEvent* event)
{
    const QRect rect = event->rect();
    QPainter painter(this);
    // Later layers cover earlier ones: the ruler lies over blocks that reach into it, and the
    // cursor lines run over the blocks.
    paintImage(painter, rect);
    paintSelection(painter, rect);
    paintBlocks(painter, rect);
    paintRuler(painter, rect);
    paintCursors(painter, rect);
    paintOverlays(painter, rect);
    painter.end();
    // Only the cut cursor is re-applied: the arrow would undo the hover cursors at every repaint.
    if (m_splitMode)
        setSplitMode(true);
}
