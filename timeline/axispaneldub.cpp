/*
 * Draws dubbing blocks on a horizontal time scale, lets the mouse select and drag them, and shows
 * a button bar for the current block's proposal. The panel owns its blocks, which stand both in a
 * list kept by start time and in a table by key. Adding or changing blocks on a visible panel
 * schedules a relayout that sorts them, and dragging relies on that order because it finds
 * neighbours by index. A press picks the block, moves shift it and perhaps its neighbours, and the
 * release announces the result.
 */
#include "timeline/axispaneldub.h"

#include "core/delaytask.h"
#include "core/globalsettings.h"
#include "timeline/bubbletipswidget.h"

#include <QHBoxLayout>
#include <QLocale>
#include <QMouseEvent>
#include <QPainter>
#include <QPainterPath>
#include <QPaintEvent>
#include <QPushButton>
#include <QTextOption>
#include <QThreadPool>

#include <algorithm>
#include <cmath>

namespace {
constexpr int edgeReach = 3; // px either side of an edge that still hit it
constexpr int relayoutDelayMs = 10;
constexpr int blockTop = 2;
constexpr int blockBottom = 51;
constexpr int minimumPanelHeight = 122;
// The current block's edges are not hit in this band under the ruler top.
constexpr int edgeFreeBand = 36;
constexpr int initialDuration = 60000;

QPen styledPen(const char* color, int width, Qt::PenStyle style)
{
    return QPen(QBrush(QColor(color)), width, style, Qt::SquareCap, Qt::BevelJoin);
}

// These colours and pens are built on first use and then shared by all paint calls.
const QColor& blockFill() { static const QColor c("#a6464444"); return c; }
const QColor& currentBlockFill() { static const QColor c("#dd464444"); return c; }
const QPen& blockEdgePen() { static const QPen p = styledPen("#9ACD32", 1, Qt::SolidLine); return p; }
const QPen& blockTextPen() { static const QPen p(QColor("#ddffffff")); return p; }
const QPen& currentBlockTextPen() { static const QPen p(QColor("#dd3bffff")); return p; }
const QPen& guidePen() { static const QPen p = styledPen("#666", 2, Qt::DashLine); return p; }
const QPen& firstRangePen() { static const QPen p = styledPen("#ddd", 2, Qt::DashLine); return p; }
const QPen& secondRangePen() { static const QPen p = styledPen("#ff0000", 2, Qt::DashLine); return p; }

bool near(int x, int edge)
{
    return std::abs(x - edge) <= edgeReach;
}

// The outline stands 5 px above and below the block's own rows, so it stays visible around the
// body.
void strokeRange(QPainter& painter, const QPen& pen, int left, int right, const DialogBlock* block)
{
    QPainterPath path;
    path.addRoundedRect(QRect(left, block->top - 5, right - left, block->bottom - block->top + 10), 5, 5);
    painter.strokePath(path, pen);
}
}

AxisPanelDub::AxisPanelDub(QWidget* parent)
    : AxisPanelBase(parent)
    , m_relayoutTask(new DelayTask(DelayTask::Restart, this))
{
    // Registration lets these types travel through queued signal connections.
    qRegisterMetaType<ExtraData>("ExtraData");
    qRegisterMetaType<BlockKeyType>("BlockKeyType");
    m_relayoutTask->setInterval(relayoutDelayMs);
    // Without tracking, move events would come only while a button is held, and the hover guides
    // would not follow the pointer.
    setMouseTracking(true);
    setContextMenuPolicy(Qt::CustomContextMenu);
    setDuration(initialDuration);
    const QPixmap cursor(QStringLiteral(":/icons/crossCursor.png"));
    // If the icon cannot be loaded, m_rangeCursor stays null and a press keeps the usual cursor.
    if (!cursor.isNull())
        m_rangeCursor = cursor.scaled(16, 16, Qt::IgnoreAspectRatio, Qt::FastTransformation);
}

AxisPanelDub::~AxisPanelDub()
{
    // Also empties the key table, so that the base destructor, which runs next, does not delete
    // the blocks a second time.
    clearBlocks();
}

int AxisPanelDub::pixelsToTime(int px) const
{
    // At 50 pixels per second, 125 px are 2500 ms, and timeToPixels takes 2500 ms back to 125 px.
    return int(float(px * 1000) / m_hScale);
}

int AxisPanelDub::timeToPixels(int ms) const
{
    return int(float(ms) * m_hScale / 1000);
}

// The panel's width is the duration in pixels: 60000 ms at a scale of 50 give 3000 px. Blocks need
// no new layout, as their horizontal edges are worked out from their times at each use.
void AxisPanelDub::setHScale(float scale)
{
    if (std::abs(scale - m_hScale) < 0.01f)
        return;
    m_hScale = scale;
    setFixedWidth(std::max(0, timeToPixels(m_duration)));
    emit scaleChanged(m_hScale, m_vScale);
    update();
}

void AxisPanelDub::setVScale(float scale)
{
    if (std::abs(scale - m_vScale) < 0.01f)
        return;
    m_vScale = scale;
    emit scaleChanged(m_hScale, m_vScale);
    update();
}

void AxisPanelDub::setDuration(int ms)
{
    m_duration = ms;
    setFixedWidth(std::max(0, timeToPixels(ms)));
}

// Blocks, visibility and layout

void AxisPanelDub::updateAllVisibility()
{
    for (DialogBlock* block : qAsConst(m_blockList))
        updateBlockVisibility(block);
    repaint();
}

void AxisPanelDub::setHideLongBlocks(bool on)
{
    m_hideLongBlocks = on;
    updateAllVisibility();
}

void AxisPanelDub::setLongBlockThreshold(int ms)
{
    m_longBlockThreshold = ms;
    updateAllVisibility();
}

void AxisPanelDub::setAllBlocksEnabled(bool enabled)
{
    for (DialogBlock* block : qAsConst(m_blockList))
        block->disabled = !enabled;
}

// Grows the panel but does not shrink it, and keeps it at 122 px or more: asking for 80 on a panel
// 50 px high ends at 122.
void AxisPanelDub::setPanelMinimumHeight(int h)
{
    if (height() < h)
        setFixedHeight(h);
    if (height() < minimumPanelHeight)
        setFixedHeight(minimumPanelHeight);
    layoutBlocks();
}

// All blocks share one row, even where their times overlap.
void AxisPanelDub::layoutBlocks()
{
    for (DialogBlock* block : qAsConst(m_blockList)) {
        block->top = blockTop;
        block->bottom = blockBottom;
    }
}

void AxisPanelDub::sortBlocks()
{
    // A stable sort keeps blocks with equal starts in their order, so neighbours do not trade
    // places between two layouts.
    std::stable_sort(m_blockList.begin(), m_blockList.end(),
                     [](const DialogBlock* a, const DialogBlock* b) { return a->start < b->start; });
    // A drag works on its block's neighbours by index.
    if (m_draggedBlock && m_dragIndex >= 0)
        m_dragIndex = m_blockList.indexOf(m_draggedBlock);
}

void AxisPanelDub::scheduleLayout()
{
    m_relayoutTask->post([this]() { relayout(); });
}

void AxisPanelDub::relayout()
{
    sortBlocks();
    if (height() < minimumPanelHeight)
        setFixedHeight(minimumPanelHeight);
    layoutBlocks();
    update();
}

// On true the panel owns the block and has appended it unsorted; the caller sees to the layout.
// Null and a block already entered give false.
bool AxisPanelDub::enterBlock(DialogBlock* block)
{
    if (!block)
        return false;
    DialogBlock* existing = blockForKey(block->key);
    // Has to come before the removal below, which would otherwise delete the very block being
    // entered.
    if (existing == block)
        return false;
    if (existing)
        removeBlock(block->key); // keys are unique: the newer record wins
    updateBlockVisibility(block);
    m_blockList.append(block);
    m_blocks.insert(block->key, block);
    return true;
}

void AxisPanelDub::addBlock(DialogBlock* block)
{
    if (!enterBlock(block))
        return;
    // The axis grows to hold the block; removing blocks does not shorten it.
    if (block->end > m_duration)
        setDuration(block->end);
    if (isVisible())
        scheduleLayout();
}

// Collects the latest end first, so that a batch sets the panel's width once at most.
void AxisPanelDub::addBlocks(const QList<DialogBlock*>& blocks)
{
    m_blockList.reserve(m_blockList.size() + blocks.size());
    int end = m_duration;
    bool entered = false;
    for (DialogBlock* block : blocks) {
        if (!enterBlock(block))
            continue;
        end = std::max(end, block->end);
        entered = true;
    }
    if (end > m_duration)
        setDuration(end);
    if (entered && isVisible())
        scheduleLayout();
}

// Clears the pointers that would dangle once the block is deleted. The proposals and the set of
// pushed blocks are left to the caller.
void AxisPanelDub::forgetBlock(const DialogBlock* block)
{
    if (m_currentBlock == block)
        m_currentBlock = nullptr;
    if (m_hoveredBlock == block)
        m_hoveredBlock = nullptr;
    if (m_draggedBlock == block)
        endDrag();
}

void AxisPanelDub::endDrag()
{
    m_draggedBlock = nullptr;
    m_dragIndex = -1;
    m_pushedBlocks.clear();
}

void AxisPanelDub::removeBlock(BlockKeyType key)
{
    DialogBlock* block = blockForKey(key);
    if (!block)
        return;
    m_blockList.removeOne(block);
    m_blocks.remove(key);
    m_proposals.remove(block);
    m_pushedBlocks.remove(block);
    forgetBlock(block);
    // The removal may have shifted the dragged block's place, so its index is looked up again. An
    // index of -1 stays, as it marks a press that began no drag. If the dragged block itself was
    // removed, forgetBlock has already ended the drag.
    if (m_draggedBlock)
        m_dragIndex = m_dragIndex < 0 ? -1 : m_blockList.indexOf(m_draggedBlock);
    delete block;
    if (isVisible())
        scheduleLayout();
}

// Takes the blocks out of the table and then clears the list in a single pass, where one
// removeBlock per key would search the list each time. Unknown and repeated keys do no harm, since
// take gives null for them.
void AxisPanelDub::removeBlocks(const QList<BlockKeyType>& keys)
{
    std::vector<DialogBlock*> removed;
    removed.reserve(size_t(keys.size()));
    for (BlockKeyType key : keys) {
        if (DialogBlock* block = m_blocks.take(key))
            removed.push_back(block);
    }
    if (removed.empty())
        return;
    // Sorted by address for the binary search below.
    std::sort(removed.begin(), removed.end());
    m_blockList.erase(std::remove_if(m_blockList.begin(), m_blockList.end(),
                                     [&](DialogBlock* b) {
                                         return std::binary_search(removed.begin(), removed.end(), b);
                                     }),
                      m_blockList.end());
    // Each proposal holds a copy of its line: a series' worth takes long to free.
    QList<ExtraData> dropped;
    for (DialogBlock* block : removed) {
        const auto proposal = m_proposals.find(block);
        if (proposal != m_proposals.end()) {
            dropped.append(*proposal);
            m_proposals.erase(proposal);
        }
        m_pushedBlocks.remove(block);
        forgetBlock(block);
        delete block;
    }
    // Two or more copies are freed on a pool thread. A single one, or a batch when there is no
    // pool, is freed here on return.
    if (QThreadPool* pool = QThreadPool::globalInstance(); pool && dropped.size() > 1)
        pool->start([dropped = std::move(dropped)]() mutable { dropped.clear(); });
    if (m_draggedBlock)
        m_dragIndex = m_dragIndex < 0 ? -1 : m_blockList.indexOf(m_draggedBlock);
    if (isVisible())
        scheduleLayout();
}

// The source is just read and stays the caller's. The panel's own block takes over its values, so
// pointers to that block remain good, and its disabled flag and rows are kept.
void AxisPanelDub::updateBlock(DialogBlock* source)
{
    if (!source)
        return;
    DialogBlock* block = blockForKey(source->key);
    if (!block)
        return;
    block->start = source->start;
    block->end = source->end;
    block->translation = source->translation;
    block->original = source->original;
    block->widthDivisor = source->widthDivisor;
    updateBlockVisibility(block);
    if (isVisible())
        scheduleLayout();
}

void AxisPanelDub::clearBlocks()
{
    qDeleteAll(m_blockList);
    m_blockList.clear();
    m_blocks.clear();
    // The records and the pointers below name deleted blocks, which a new block may reuse.
    m_proposals.clear();
    m_currentBlock = nullptr;
    m_hoveredBlock = nullptr;
    endDrag();
    withdrawButtonBar();
}

DialogBlock* AxisPanelDub::blockAt(int ms) const
{
    // Both ends count, and the first match in the list wins: at 1500 ms, a block of 1000 to 1500
    // comes before one of 1500 to 2000. Hidden blocks are found too.
    for (DialogBlock* block : m_blockList) {
        if (block->start <= ms && ms <= block->end)
            return block;
    }
    return nullptr;
}

// Returns a copy. Settled lines are filled in for the caller and not stored with the block.
ExtraData AxisPanelDub::extraData(BlockKeyType key)
{
    const DialogBlock* block = blockForKey(key);
    if (!block)
        return {};
    return withSettledLines(block, recordOf(block));
}

// Needs just the state, so the callback for settled lines is not run.
qint32 AxisPanelDub::proposalState(BlockKeyType key) const
{
    const DialogBlock* block = blockForKey(key);
    return block ? recordOf(block).state : qint32(ExtraData::NoData);
}

// With no record of its own, a block counts as settled once a callback for settled lines is set;
// otherwise it has the state a fresh ExtraData starts with.
ExtraData AxisPanelDub::recordOf(const DialogBlock* block) const
{
    // The table's key type is a plain pointer; the cast serves the lookup and nothing is written
    // through it.
    const auto record = m_proposals.constFind(const_cast<DialogBlock*>(block));
    if (record != m_proposals.constEnd())
        return *record;
    ExtraData byDefault;
    if (m_settledLines)
        byDefault.state = ExtraData::Settled;
    return byDefault;
}

// Lines are fetched when someone needs them, and only for a settled record that carries none, so
// lines already in a record are not replaced.
ExtraData AxisPanelDub::withSettledLines(const DialogBlock* block, ExtraData data) const
{
    if (data.state == ExtraData::Settled && data.dialogs.isEmpty() && m_settledLines)
        m_settledLines(block->key, data);
    return data;
}

// Replaces an earlier record. A bar on screen keeps the old one until selectBlock or setButtonMode
// builds it again.
void AxisPanelDub::setExtraData(BlockKeyType key, const ExtraData& data)
{
    if (DialogBlock* block = blockForKey(key))
        m_proposals[block] = data;
}

void AxisPanelDub::clearExtraData(BlockKeyType key)
{
    // An unknown key gives a null block, for which setExtraData stores nothing, so there is
    // nothing to remove.
    m_proposals.remove(blockForKey(key));
}

// A null or unknown key deselects. The bar is rebuilt even when the block was current already,
// which brings it up to date with the record.
void AxisPanelDub::selectBlock(BlockKeyType key)
{
    m_currentBlock = key ? blockForKey(key) : nullptr;
    showBlockButtons(m_currentBlock);
    update();
}

void AxisPanelDub::setButtonMode(const int& mode)
{
    m_buttonMode = mode;
    showBlockButtons(m_currentBlock);
    update();
}

// A block from 1000 to 3000 ms with a divisor of 2 has, at 50 pixels per second, left 50, right
// 150 and drawnRight 100. Painting goes by drawnRight, hit tests by right. A divisor of 0 or less
// counts as 1.
AxisPanelDub::Edges AxisPanelDub::edges(const DialogBlock* block) const
{
    Edges e;
    e.left = timeToPixels(block->start);
    e.right = timeToPixels(block->end);
    const double divisor = block->widthDivisor > 0 ? block->widthDivisor : 1.0;
    e.drawnRight = e.left + int(double(e.right - e.left) / divisor);
    return e;
}

QRect AxisPanelDub::drawnRect(const DialogBlock* block) const
{
    const Edges e = edges(block);
    return QRect(e.left, block->top, e.drawnRight - e.left, block->bottom - block->top);
}

// The button bar

void AxisPanelDub::withdrawButtonBar()
{
    if (!m_buttonBar)
        return;
    m_buttonBar->hide();
    // The call can come out of a click on one of the bar's own buttons, so deletion waits for the
    // event loop; hiding it first takes it off the screen at once.
    m_buttonBar->deleteLater();
    m_buttonBar = nullptr;
}

// The label is translated here, so callers mark it with QT_TR_NOOP for the translation tools to
// find. The bar must have its layout by now.
void AxisPanelDub::addBarButton(QWidget* bar, const char* objectName, const char* label,
                                const std::function<void()>& onClick)
{
    auto* button = new QPushButton(QStringLiteral("  %1  ").arg(tr(label)), bar);
    button->setObjectName(QLatin1String(objectName));
    connect(button, &QPushButton::clicked, this, onClick);
    bar->layout()->addWidget(button);
}

// Builds the bar anew for the block, or just withdraws the old one for null. A record without data
// gets no bar, nor does a settled one while previews are off. The buttons that answer a proposal
// belong to Decide mode, in which blocks cannot be dragged.
void AxisPanelDub::showBlockButtons(DialogBlock* block)
{
    withdrawButtonBar();
    if (!block)
        return;
    // The buttons carry what they report, so a bar outliving its block never reaches it.
    const ExtraData record = recordOf(block);
    const BlockKeyType key = block->key;
    if (record.state == ExtraData::NoData
        || (record.state == ExtraData::Settled && !m_previewEnabled))
        return;
    // Comes after the early return, so the callback for settled lines runs only when a bar will be
    // shown.
    const ExtraData ext = withSettledLines(block, record);

    auto* bar = new BubbleTipsWidget(this);
    bar->setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    bar->setBackgroundColor(48, 49, 51, 240);
    bar->setArrow(BubbleTipsWidget::Top, 0.5);
    auto* layout = new QHBoxLayout(bar);
    layout->setSpacing(6);
    layout->setContentsMargins(4, 2, 4, 2);

    if (m_previewEnabled)
        addBarButton(bar, "previewButton", QT_TR_NOOP("Preview"), [this, ext] { emit previewDub(ext); });
    if (m_buttonMode == Decide) {
        // The three kinds of proposal share these two signals. Just the label differs, and the
        // state in the record tells which kind was answered.
        const auto accept = [this, key, ext] { emit acceptAdjustDub(key, ext); };
        const auto reject = [this, key, ext] { emit rejectAdjustDub(key, ext); };
        switch (ext.state) {
        case ExtraData::MoveProposal:
            addBarButton(bar, "acceptButton", QT_TR_NOOP("Accept"), accept);
            addBarButton(bar, "rejectButton", QT_TR_NOOP("Reject"), reject);
            break;
        case ExtraData::SpeedUpProposal:
            addBarButton(bar, "adjustSpeedButton", QT_TR_NOOP("Adjust speed"), accept);
            addBarButton(bar, "rejectButton", QT_TR_NOOP("Reject"), reject);
            break;
        case ExtraData::StretchPictureProposal:
            addBarButton(bar, "scaleVideoButton", QT_TR_NOOP("Scale video"), accept);
            addBarButton(bar, "rejectButton", QT_TR_NOOP("Reject"), reject);
            break;
        case ExtraData::Unresolvable:
            addBarButton(bar, "markButton", QT_TR_NOOP("Mark"),
                         [this, key, ext] { emit markDub(key, ext); });
            break;
        default:
            break;
        }
    }
    m_buttonBar = bar;
    bar->show();
    // The size must be final before placing, because placeButtonBar centres the bar by its width.
    bar->adjustSize();
    placeButtonBar(block);
}

// Centred under the block's full time span, not under its narrower drawn body: edges 50 and 150
// with a bar 60 px wide give x 70. The bar must exist.
void AxisPanelDub::placeButtonBar(const DialogBlock* block)
{
    const Edges e = edges(block);
    m_buttonBar->move((e.left + e.right) / 2 - m_buttonBar->width() / 2, block->bottom + 3);
}

// Hit test and mouse

AxisPanelDub::Hit AxisPanelDub::hitTest(const QPoint& p) const
{
    if (p.y() <= m_rulerTop)
        return {};
    // The current block's edges are tried first and at any height below the band, not just in the
    // block's row, so they win over blocks lying on top of them.
    if (isShown(m_currentBlock) && p.y() > m_rulerTop + edgeFreeBand) {
        const Edges e = edges(m_currentBlock);
        if (near(p.x(), e.left))
            return {CurrentLeftEdge, m_currentBlock};
        if (near(p.x(), e.right))
            return {CurrentRightEdge, m_currentBlock};
    }
    // The range cursor's height widens the rows, so the cross's centre can still reach a block.
    const int reach = cursor().pixmap().height() / 2;
    // Later blocks are painted over earlier ones, so they are tried first.
    for (int i = m_blockList.size() - 1; i >= 0; --i) {
        DialogBlock* block = m_blockList.at(i);
        if (!isShown(block) || p.y() + reach < block->top || p.y() - reach >= block->bottom)
            continue;
        const Edges e = edges(block);
        if (near(p.x(), e.left))
            return {LeftEdge, block};
        if (near(p.x(), e.right))
            return {RightEdge, block};
        // With edges 50 and 150, x 47 to 53 hits the left edge, 54 to 146 the body and 147 to 153
        // the right edge. A block under 8 px wide has no body left to hit.
        if (p.x() >= e.left + edgeReach && p.x() <= e.right - edgeReach)
            return {Body, block};
    }
    return {};
}

// A free spot opens a range selection and drops the current block. A hit on a body selects the
// block and prepares a drag. A hit on an edge sets m_draggedBlock but no index, and without an
// index moves do not shift the block.
void AxisPanelDub::mousePressEvent(QMouseEvent* event)
{
    if (event->button() == Qt::LeftButton) {
        const Hit hit = hitTest(event->pos());
        m_draggedBlock = hit.block;
        if (!hit.block) {
            m_rangeSelecting = true;
            // The first argument is 0 for the press and 1 for the moves that follow.
            emit rangeChanged(0, mapFromParent(event->pos()).x());
            if (!m_rangeCursor.isNull())
                setCursor(QCursor(m_rangeCursor, -1, -1));
        }
        if (m_currentBlock && !hit.block) {
            selectBlock(nullptr);
        } else if (hit.kind == Body) {
            selectBlock(hit.block->key);
            m_pressPos = event->pos();
            m_dragIndex = m_blockList.indexOf(hit.block);
            // Each move is worked out from the start at the press and not from the previous move,
            // so rounding errors do not pile up.
            m_pressStartPixel = timeToPixels(hit.block->start);
        }
        if (m_currentBlock)
            emit dialogBlockSelected(m_currentBlock);
    }
    QWidget::mousePressEvent(event);
}

void AxisPanelDub::mouseMoveEvent(QMouseEvent* event)
{
    const Hit hit = hitTest(event->pos());
    if (hit.kind != Nothing) {
        m_hoveredBlock = hit.block;
        update();
        // An index of 0 or more means that the press hit a body. The bar moves along with the
        // block.
        if (m_buttonMode != Decide && m_dragIndex >= 0 && m_draggedBlock) {
            dragTo(event->pos().x());
            if (m_buttonBar)
                placeButtonBar(m_draggedBlock);
        }
    }
    if (m_rangeSelecting)
        emit rangeChanged(1, mapFromParent(event->pos()).x());
    QWidget::mouseMoveEvent(event);
}

void AxisPanelDub::mouseReleaseEvent(QMouseEvent* event)
{
    // A release in the column of the press is a plain click, which announces no change.
    if (m_buttonMode != Decide && event->pos().x() != m_pressPos.x()) {
        if (DialogBlock* dragged = m_draggedBlock) {
            // Receivers may remove blocks while they are told.
            const QSet<DialogBlock*> pushedBlocks = m_pushedBlocks;
            emit dialogBlockChanged(dragged);
            for (DialogBlock* pushed : pushedBlocks) {
                // The pointer is looked up without being followed, since a receiver may have had
                // that block deleted. The loop runs over a copy because removing a block also
                // changes m_pushedBlocks.
                if (m_blockList.contains(pushed))
                    emit dialogBlockChanged(pushed);
            }
            if (m_blockList.contains(dragged))
                selectBlock(dragged->key);
        }
        if (m_currentBlock)
            emit dialogBlockSelected(m_currentBlock);
    }
    endDrag();
    m_rangeSelecting = false;
    setCursor(Qt::ArrowCursor);
    QWidget::mouseReleaseEvent(event);
}

void AxisPanelDub::showEvent(QShowEvent* event)
{
    // Blocks added while the panel was hidden scheduled no layout, so the order that dragging
    // needs is restored here.
    sortBlocks();
    AxisPanelBase::showEvent(event);
}

// Dragging

void AxisPanelDub::dragTo(int x)
{
    DialogBlock* b = m_draggedBlock;
    const int i = m_dragIndex;
    const int n = m_blockList.size();
    const int limit = m_mediaDuration;
    const int s0 = b->start;
    const int length = b->end - b->start;
    const int dx = x - m_pressPos.x();
    // Puts the block back where it stood before this step, for when it fits on neither side.
    const auto restore = [b, s0, length] {
        b->start = s0;
        b->end = s0 + length;
    };

    // With 50 pixels per second, a block 2000 ms long whose start was at pixel 50 and a pointer 25
    // px right of the press, the start becomes pixel 75, or 1500 ms, and the end 3500.
    b->start = pixelsToTime(m_pressStartPixel + dx);
    b->end = b->start + length;
    if (dx > 0) {
        // The neighbours give way first; overlap that remains is then taken back from the dragged
        // block below.
        if (m_buttonMode == MoveAndPush)
            pushRight(i, b->end);
        // The block stops flush against the next one: with an end of 3500 and a neighbour at 3200
        // it becomes 1200 to 3200. If that pushes its start into the previous block, or below 0
        // for the first one, the step is undone.
        if (i < n - 1 && m_blockList.at(i + 1)->start <= b->end) {
            b->end = m_blockList.at(i + 1)->start;
            b->start = b->end - length;
            if ((i == 0 && b->start < 0) || (i > 0 && b->start < m_blockList.at(i - 1)->end))
                restore();
        }
        // A media duration of 0 means no limit. Testing the last block is enough, as the others
        // are held by the one after them.
        if (i == n - 1 && limit != 0 && limit <= b->end) {
            b->end = limit;
            b->start = limit - length;
        }
    } else if (dx < 0) {
        if (m_buttonMode == MoveAndPush)
            pushLeft(i, b->start);
        // The mirror case: the block stops flush against the end of the previous one.
        if (i > 0 && b->start <= m_blockList.at(i - 1)->end) {
            b->start = m_blockList.at(i - 1)->end;
            b->end = b->start + length;
            // The last block has the media duration on its right, if one is set; the others have
            // the start of the next block.
            if (i == n - 1 ? (limit != 0 && limit < b->end) : m_blockList.at(i + 1)->start < b->end)
                restore();
        }
        // Time 0 is the left end for the first block; its length is kept.
        if (i == 0 && b->start < 1) {
            b->start = 0;
            b->end = length;
        }
    }
}

// Room for a push. The scan starts two places after (before) the dragged block, whichever
// neighbour is pushed: first at that block against the pushed block's far edge, then along the
// gaps between consecutive blocks. A push never opens a gap (a block moves at most as far as it
// overlaps the one that pushes it), and the chain ends at the first gap it closes, so the first
// gap found before the chain starts holds for all of it: one pass per drag step, not one per
// pushed block.
struct AxisPanelDub::Room {
    int shift = 0; // how far the neighbour may go
    int edge = 0;  // where the scan stopped
};

// Blocks that touch have no gap between them. Block j needs a successor.
bool AxisPanelDub::gapAfter(int j) const
{
    return m_blockList.at(j + 1)->start > m_blockList.at(j)->end;
}

int AxisPanelDub::gapSize(int j) const
{
    return m_blockList.at(j + 1)->start - m_blockList.at(j)->end;
}

// The first j from `from` on with a gap between blocks j and j + 1, or -1.
int AxisPanelDub::gapFrom(int from) const
{
    for (int j = std::max(from, 0); j + 1 < m_blockList.size(); ++j) {
        if (gapAfter(j))
            return j;
    }
    return -1;
}

// The last j from `from` down with a gap between blocks j and j + 1, or -1.
int AxisPanelDub::gapDownFrom(int from) const
{
    // Size minus 2 is the last index that has a successor.
    for (int j = std::min(from, m_blockList.size() - 2); j >= 0; --j) {
        if (gapAfter(j))
            return j;
    }
    return -1;
}

// The need is the overlap to clear. If the neighbour ends at 2000, the block two places on starts
// at 2300 and the need is 500, the shift is 300 and the edge 2000. Without a gap there, the first
// one further on sets the shift. With none at all the whole need is granted, and the edge is the
// end of the last block, for pushRight to hold against the media duration.
AxisPanelDub::Room AxisPanelDub::roomRight(int index, const DialogBlock* neighbour, int need,
                                           int firstGap) const
{
    const int first = index + 2;
    if (first >= m_blockList.size())
        return {need, neighbour->end};
    const int gap = m_blockList.at(first)->start - neighbour->end;
    if (gap > 0)
        return {std::min(gap, need), neighbour->end};
    if (firstGap < 0)
        return {need, m_blockList.last()->end};
    return {std::min(gapSize(firstGap), need), m_blockList.at(firstGap)->end};
}

// Mirrors roomRight. The gap found lies between firstGap and the block after it, so the scan stops
// at the start of that later block.
AxisPanelDub::Room AxisPanelDub::roomLeft(int index, const DialogBlock* neighbour, int need,
                                          int firstGap) const
{
    const int first = index - 2;
    if (first < 0)
        return {need, neighbour->start};
    const int gap = neighbour->start - m_blockList.at(first)->end;
    if (gap > 0)
        return {std::min(gap, need), neighbour->start};
    if (firstGap < 0)
        return {need, m_blockList.first()->start};
    return {std::min(gapSize(firstGap), need), m_blockList.at(firstGap + 1)->start};
}

// Passes the overlap along the chain, each pushed block becoming the pusher of the next. With no
// media duration and a prevEnd of 3500, neighbours at 3200 to 4000 and 4100 to 5000 move by 300
// and then 200, to 3500 to 4300 and 4300 to 5200. The chain ends at the first neighbour that is
// not overlapped.
void AxisPanelDub::pushRight(int index, int prevEnd)
{
    const int n = m_blockList.size();
    const int limit = m_mediaDuration;
    // Without a media duration blocks may run on freely, so no room is measured and no gap is
    // needed.
    const int firstGap = limit != 0 ? gapFrom(index + 2) : -1;
    for (int k = index + 1; k < n; ++k) {
        DialogBlock* neighbour = m_blockList.at(k);
        int need = prevEnd - neighbour->start;
        if (need < 1)
            break;
        if (limit != 0) {
            const Room room = roomRight(index, neighbour, need, firstGap);
            // An edge at the last block's end means that the tail would have to move as far as the
            // medium allows. With a duration of 10000 and a tail ending at 9800, a shift of 300
            // does not fit in the 200 left, and the push stops.
            if (room.edge == m_blockList.last()->end
                && (limit <= room.edge || limit - room.edge < room.shift))
                break;
            need = room.shift;
        }
        neighbour->start += need;
        neighbour->end += need;
        prevEnd = neighbour->end;
        m_pushedBlocks.insert(neighbour);
    }
}

void AxisPanelDub::pushLeft(int index, int prevStart)
{
    // The pair at index - 3 and index - 2 is the nearest whose gap roomLeft does not measure
    // itself.
    const int firstGap = gapDownFrom(index - 3);
    for (int k = index - 1; k >= 0; --k) {
        DialogBlock* neighbour = m_blockList.at(k);
        const int need = neighbour->end - prevStart;
        if (need < 1)
            break;
        const Room room = roomLeft(index, neighbour, need, firstGap);
        int shift = room.shift;
        const int firstStart = m_blockList.first()->start;
        // The scan came to the first block, so time 0 sets the bound: a first block at 120 ms
        // allows a shift of 120 at most, and one at 0 allows none. Unlike pushRight, this shortens
        // a push that does not fit instead of refusing it.
        if (room.edge == firstStart) {
            if (firstStart < 1)
                break;
            shift = std::min(shift, firstStart);
        }
        neighbour->start -= shift;
        neighbour->end -= shift;
        prevStart = neighbour->start;
        m_pushedBlocks.insert(neighbour);
    }
}

// Painting

void AxisPanelDub::paintEvent(QPaintEvent* event)
{
    const QRect rect = event->rect();
    QPainter painter(this);
    painter.fillRect(rect, Qt::transparent);
    // Guides and proposal outlines come after the blocks, which would otherwise cover them.
    drawBlocks(painter, rect);
    drawHoverGuides(painter, rect);
    drawProposalRanges(painter);
}

// The current block goes last, so that it lies over blocks it overlaps.
void AxisPanelDub::drawBlocks(QPainter& painter, const QRect& rect) const
{
    for (const DialogBlock* block : m_blockList) {
        if (block != m_currentBlock)
            drawBlock(painter, rect, block);
    }
    if (m_currentBlock)
        drawBlock(painter, rect, m_currentBlock);
}

void AxisPanelDub::drawBlock(QPainter& painter, const QRect& rect, const DialogBlock* block) const
{
    if (!isShown(block))
        return;
    const Edges e = edges(block);
    const QRect drawn = drawnRect(block);
    if (!drawn.intersects(rect))
        return;
    const bool current = block == m_currentBlock;
    painter.setPen(Qt::NoPen);
    painter.setBrush(current ? currentBlockFill() : blockFill());
    painter.drawRoundedRect(drawn, 5, 5);
    painter.setBrush(Qt::NoBrush);

    painter.setPen(blockEdgePen());
    painter.drawLine(e.left, block->top + 3, e.left, block->bottom - 3);
    painter.drawLine(e.drawnRight, block->top + 3, e.drawnRight, block->bottom - 3);

    painter.setPen(current ? currentBlockTextPen() : blockTextPen());
    const QString& text = GlobalSettings::instance()->dubTargetIsTranslation ? block->translation
                                                                             : block->original;
    // The text may fill about two lines between the 12 px margins: a body 100 px wide gives 2 *
    // 100 - 48 = 152 px before it is cut.
    const QString elided =
        painter.fontMetrics().elidedText(text, Qt::ElideRight, 2 * drawn.width() - 48);
    // The duration in milliseconds stands above the text, grouped the English way whatever the
    // system's language: 2500 shows as 2,500.
    const QString label = QLocale(QLocale::English).toString(block->end - block->start)
        + QLatin1Char('\n') + elided;
    painter.drawText(QRectF(drawn.adjusted(12, 0, -12, 0)), label, QTextOption());
}

void AxisPanelDub::drawHoverGuides(QPainter& painter, const QRect& rect) const
{
    if (!isShown(m_hoveredBlock))
        return;
    const Edges e = edges(m_hoveredBlock);
    if (!drawnRect(m_hoveredBlock).intersects(rect))
        return;
    painter.setPen(guidePen());
    // The guides begin at the height below which hitTest lets the current block's edges be
    // grabbed.
    const int top = m_rulerTop + edgeFreeBand;
    painter.drawLine(e.left, top, e.left, rect.bottom());
    painter.drawLine(e.drawnRight, top, e.drawnRight, rect.bottom());
}

void AxisPanelDub::drawProposalRanges(QPainter& painter) const
{
    if (!isShown(m_currentBlock))
        return;
    const ExtraData ext = recordOf(m_currentBlock);
    // Compares states by their order, so the states that carry two ranges must stay between these
    // two in ExtraData.
    if (ext.state < ExtraData::MoveProposal || ext.state > ExtraData::StretchPictureProposal)
        return;
    strokeRange(painter, firstRangePen(), timeToPixels(ext.firstStart), timeToPixels(ext.firstEnd),
                m_currentBlock);
    strokeRange(painter, secondRangePen(), timeToPixels(ext.secondStart),
                timeToPixels(ext.secondEnd), m_currentBlock);
}
