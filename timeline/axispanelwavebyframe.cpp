/*
 * Lays the timeline out by video frame: a step of ten pixels stands for m_framesPerStep frames,
 * and times come from the video's frame index. While no frames are counted, positions map to 0.
 * When the video's info arrives without listed frames, a count is made up from its duration at 25
 * frames per second, and m_noFrameIndex switches the conversions to plain arithmetic. Drags and
 * double clicks go through pixelToFrame and leave as frame numbers in axisSeekToFrame. Shot
 * changes and the gap hint are kept as given and turned into pixels when painted, so they follow a
 * change of step.
 */
#include "timeline/axispanelwavebyframe.h"

#include "widgets/common_views.h"
#include "media/videoframeinfo.h"
#include "timeline/bubbletipswidget.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPainterPath>
#include <QPushButton>
#include <QTime>

#include <algorithm>
#include <cmath>

namespace {
constexpr int stepWidth = 10;
constexpr int assumedFps = 25;
constexpr int initialWidth = 2048;
constexpr int labelReach = 100; // px, wider than "00:00:00,000"

QString frameTimeText(qint64 ms)
{
    return QTime(0, 0).addMSecs(int(ms)).toString(QStringLiteral("hh:mm:ss,zzz"));
}
}

AxisPanelWaveByFrame::AxisPanelWaveByFrame(QWidget* parent)
    : SubtitleAxisPanel(parent)
{
    setFixedWidth(initialWidth);
}

bool AxisPanelWaveByFrame::hasIndex() const
{
    // Asks for the count only, so that a made-up count passes too; hasFrames is the stricter test
    // for frames that are really listed.
    return m_frameInfo && m_frameInfo->frameCount() > 0;
}

int AxisPanelWaveByFrame::frameToTime(int frame) const
{
    // At the assumed rate a frame lasts 40 ms, so frame 3 is at 120 ms.
    if (m_noFrameIndex)
        return int(std::ceil(frame * 1000 / double(assumedFps)));
    // Frames counted but not listed have no time of their own: the last listed one stands in.
    if (m_frameInfo && m_frameInfo->hasFrames())
        return int(m_frameInfo->frameTime(std::clamp(frame, 0, m_frameInfo->listedFrameCount() - 1)) * 1000);
    return 0;
}

int AxisPanelWaveByFrame::pixelToFrame(int px) const
{
    if (!hasIndex())
        return 0;
    // Adding half a step rounds to the nearest tick: 14 px is step 1 and 15 px is step 2, which at
    // 4 frames per step is frame 8. Frames between two ticks cannot be picked by position.
    const int frame = int((px + 5.0) / stepWidth) * m_framesPerStep;
    // The last tick can lie past the last frame: of 10 frames at 4 per step, step 3 would be frame
    // 12 and becomes 9.
    return std::clamp(frame, 0, m_frameInfo->frameCount() - 1);
}

int AxisPanelWaveByFrame::pixelsToTime(int px) const
{
    return frameToTime(pixelToFrame(px));
}

int AxisPanelWaveByFrame::timeToPixels(int ms) const
{
    if (!hasIndex())
        return 0;
    const double perFrame = double(stepWidth) / m_framesPerStep;
    // The division drops to a whole frame: at one frame per step, 1030 ms is frame 25 and so 250
    // px.
    if (m_noFrameIndex)
        return int(perFrame * ((qint64(ms) * assumedFps) / 1000));
    // Finds the nearest frame first, then shifts its position by the share of the way to the
    // neighbour on the side where ms lies, so times between frames get pixels of their own.
    const int i = m_frameInfo->frameIndex(ms / 1000.0, VideoFrameInfo::Nearest);
    if (i < 0)
        return 0;
    const int x = int(i * perFrame);
    const int fi = int(m_frameInfo->frameTime(i) * 1000);
    if (fi == ms)
        return x;
    if (fi < ms) {
        if (i + 1 >= m_frameInfo->frameCount())
            return x;
        // With frames 40 ms apart and one per step, 50 ms is nearest to frame 1 at 40 ms: 10 px
        // plus a quarter of a step, cut to 12. Two frames that share a millisecond would divide by
        // zero, hence the test.
        const int fn = int(m_frameInfo->frameTime(i + 1) * 1000);
        return fn > fi ? int(x + perFrame * (ms - fi) / (fn - fi)) : x;
    }
    if (i == 0)
        return x;
    // The same towards the frame before: 70 ms is nearest to frame 2 at 80 ms, so 20 px less a
    // quarter of a step, cut to 17.
    const int fp = int(m_frameInfo->frameTime(i - 1) * 1000);
    return fi > fp ? int(x - perFrame * (fi - ms) / (fi - fp)) : x;
}

int AxisPanelWaveByFrame::nearestFrame(int ms) const
{
    if (m_noFrameIndex)
        return int((qint64(ms) * assumedFps) / 1000);
    // Without an info the result is -1, so callers have to allow for a negative frame.
    return m_frameInfo ? m_frameInfo->frameIndex(ms / 1000.0, VideoFrameInfo::Nearest) : -1;
}

void AxisPanelWaveByFrame::setVScale(float v)
{
    if (std::fabs(m_vScale - v) < 0.01f)
        return;
    m_vScale = v;
    update();
}

void AxisPanelWaveByFrame::setFrameInfo(QSharedPointer<VideoFrameInfo> info)
{
    // The former info is cut off first: its later frameInfoLoaded would still run frameInfoArrived
    // here, and setting the same info twice would connect it twice.
    if (m_frameInfo)
        disconnect(m_frameInfo.data(), nullptr, this, nullptr);
    SubtitleAxisPanel::setFrameInfo(info);
    if (info)
        connect(info.data(), &VideoFrameInfo::frameInfoLoaded, this, &AxisPanelWaveByFrame::frameInfoArrived);
}

void AxisPanelWaveByFrame::applyWidth()
{
    const qint64 frames = m_frameInfo ? m_frameInfo->frameCount() : 0;
    // Rounded up so that a partly filled last step has room: 10 frames at 4 per step take 3 steps,
    // 30 px.
    Common::setClampedFixedWidth(this, (frames + m_framesPerStep - 1) / m_framesPerStep * stepWidth);
}

void AxisPanelWaveByFrame::frameInfoArrived()
{
    if (!m_frameInfo)
        return;
    VideoFrameInfo& info = *m_frameInfo;
    // A made-up count, such as 1500 frames for 60 s, lets hasIndex pass, so the ruler and the
    // seeks work without listed frames.
    if (!info.hasFrames()) {
        const double duration = info.duration();
        if (info.startTime() == -1)
            info.setStartTimeAndDuration(0, duration);
        info.setFrameCount(duration > 0 ? int(duration * assumedFps) : 0);
        m_noFrameIndex = true;
    } else {
        m_noFrameIndex = false;
    }
    // Comes after the branches above, since the width is computed from the frame count they may
    // have just set.
    applyWidth();
    // An unknown or zero duration leaves the scale as it was rather than dividing by it.
    if (info.duration() > 0)
        m_hScale = float(info.frameCount() * stepWidth / info.duration());
    update();
}

void AxisPanelWaveByFrame::setFramesPerStep(int n)
{
    // The width and the pixel conversions divide by this number, so it must not fall below 1.
    n = std::max(n, 1);
    if (n == m_framesPerStep)
        return;
    m_framesPerStep = n;
    applyWidth();
    update();
}

int AxisPanelWaveByFrame::scrollTimeForCentre(int ms, int viewportWidth) const
{
    // Half the viewport, counted in frames, is taken off the centre frame: 800 px at 2 frames per
    // step is 80 frames. Near the start, or when no frame is found, the result is negative and
    // becomes frame 0.
    const int frame = nearestFrame(ms) - int(viewportWidth * 0.5 / stepWidth * m_framesPerStep);
    return frameToTime(std::max(frame, 0));
}

void AxisPanelWaveByFrame::setShotChanges(const ShotChanges& changes)
{
    m_shotChanges = changes;
    update();
}

void AxisPanelWaveByFrame::showGapHint(const GapInfo& gap)
{
    m_gapHint = gap;
    update();
    // The all-zero gap only removes the hint; seeking to frame 0 would move the player.
    if (gap.item || gap.shotFrame != 0)
        emit axisSeekToFrame(gap.shotFrame);
}

bool AxisPanelWaveByFrame::canDrawBlocks() const
{
    // A made-up count is not enough here: the ruler then has ticks, but this still answers no.
    return m_frameInfo && m_frameInfo->hasFrames();
}

bool AxisPanelWaveByFrame::hitShotChange(int x, int* frame) const
{
    // The first change within 3 px wins, even if a later one is nearer. Without a hit, *frame is
    // left untouched.
    for (const auto& change : m_shotChanges) {
        if (std::abs(x - timeToPixels(frameToTime(change.first))) <= 3) {
            *frame = change.first;
            return true;
        }
    }
    return false;
}

int AxisPanelWaveByFrame::edgeTimeAt(int x, const DialogBlock*, int) const
{
    // The tick grid does the snapping, so neither the moving block nor its other edge is looked
    // at.
    return frameToTime(pixelToFrame(x));
}

void AxisPanelWaveByFrame::edgeDragged(int x, int, bool)
{
    emit axisSeekToFrame(pixelToFrame(x));
}

int AxisPanelWaveByFrame::flagTimeAt(int x) const
{
    return frameToTime(pixelToFrame(x));
}

void AxisPanelWaveByFrame::flagDragged(int x)
{
    emit axisSeekToFrame(pixelToFrame(x));
}

void AxisPanelWaveByFrame::blockDoubleClicked(const DialogBlock* block)
{
    // Going through pixels lands on a tick, not always on the block's own first frame: at 4 frames
    // per step, frame 6 lies at 15 px and seeks to frame 8.
    emit axisSeekToFrame(pixelToFrame(timeToPixels(block->start)));
}

void AxisPanelWaveByFrame::waveAreaDoubleClicked(int x)
{
    emit axisSeekToFrame(pixelToFrame(x));
}

void AxisPanelWaveByFrame::showShotChangeTip(int frame)
{
    // One tip exists at a time, and a frame of -1 only closes it. The buttons' click handlers come
    // through here, so the tip must outlive the call: deleting it at once would destroy the button
    // that is still emitting its signal.
    if (m_shotTip) {
        m_shotTip->hide();
        m_shotTip->deleteLater();
        m_shotTip = nullptr;
    }
    if (frame == -1)
        return;
    auto* tip = new BubbleTipsWidget(this);
    tip->setObjectName(QStringLiteral("bubbleTipsWidget"));
    tip->setWindowFlags(Qt::CustomizeWindowHint | Qt::FramelessWindowHint);
    tip->setBackgroundColor(48, 49, 51, 240);
    tip->setArrow(BubbleTipsWidget::Top, 0.5);
    auto* layout = new QHBoxLayout(tip);
    layout->setSpacing(6);
    layout->setContentsMargins(4, 2, 4, 2);
    const QString style = QStringLiteral(
        "QPushButton { border: 1px solid #7d7d7d; color: #ddd; background-color: transparent; "
        "border-radius: 10px;}QPushButton:hover { color: #535353; border: none; background-color: "
        "#7d7d7d;}QPushButton:pressed { color: #fff; border: 1px solid #ddd; background-color: "
        "transparent;}");
    const auto addButton = [&](const QString& text, const QString& name) {
        auto* button = new QPushButton(QStringLiteral("  ") + text + QStringLiteral("  "), tip);
        button->setObjectName(name);
        button->setFocusPolicy(Qt::NoFocus);
        button->setStyleSheet(style);
        layout->addWidget(button);
        return button;
    };
    QPushButton* preview = addButton(tr("Preview"), QStringLiteral("previewButton"));
    QPushButton* cancel = addButton(tr("Cancel"), QStringLiteral("cancelButton"));
    connect(preview, &QPushButton::clicked, this, [this, frame]() {
        emit axisSeekToFrame(frame);
        showShotChangeTip(-1);
        update();
    });
    connect(cancel, &QPushButton::clicked, this, [this]() {
        showShotChangeTip(-1);
        update();
    });
    m_shotTip = tip;
    tip->show();
    // The tip needs its final width before the move, which centres it, and with it the arrow, on
    // the shot change.
    tip->adjustSize();
    tip->move(timeToPixels(frameToTime(frame)) - tip->width() / 2, m_rulerTop + 253);
}

void AxisPanelWaveByFrame::paintRuler(QPainter& painter, const QRect& rect)
{
    const int top = m_rulerTop;
    const int base = top + rulerBand();
    painter.fillRect(rect.left(), top, rect.width(), rulerBand(), QColor("#535353"));
    painter.setPen(QColor("#ddd"));
    painter.drawLine(rect.left(), base, rect.right(), base);
    m_visibleStart = pixelsToTime(rect.left());
    m_visibleEnd = pixelsToTime(rect.right());
    const bool frames = m_frameInfo && m_frameInfo->hasFrames();
    // Without listed frames the ticks run on to the right edge of the repaint, with no frame
    // numbers or times.
    const qint64 limit = frames ? m_frameInfo->frameCount() : std::numeric_limits<qint64>::max();
    // Labels reach right of their tick: a repaint that starts inside one draws it again.
    const int from = std::max(rect.left() - labelReach, 0);
    // Rounds up to the first tick inside the range: a repaint from 137 px reaches back to 37 and
    // starts with tick 4 at 40 px. Counting ticks from 0 keeps the major ones in place whatever
    // part is repainted.
    for (qint64 k = (from + stepWidth - 1) / stepWidth;
         k * stepWidth <= rect.right() && k * m_framesPerStep < limit; ++k) {
        const int x = int(k * stepWidth);
        const bool major = k % m_majorTickEvery == 0;
        painter.drawLine(x, base, x, base - (major ? 14 : 8));
        if (!major || !frames)
            continue;
        const qint64 frame = k * m_framesPerStep;
        painter.drawText(x, top + 18, QString::number(frame));
        const double seconds = m_frameInfo->frameTime(int(frame));
        // A negative time from the index is replaced by one at the assumed rate: frame 50 is
        // labelled as 2 s.
        const qint64 ms = seconds < 0 ? frame / assumedFps * 1000 : qint64(seconds * 1000);
        painter.drawText(x, top + 33, frameTimeText(ms));
    }
}

void AxisPanelWaveByFrame::paintOverlays(QPainter& painter, const QRect& rect)
{
    const int top = m_rulerTop + rulerBand();
    // The hint holds a key that is looked up at each paint, so it draws nothing once no block
    // answers to it.
    const DialogBlock* hinted = m_gapHint.item ? blockForKey(m_gapHint.item) : nullptr;
    if (hinted && hinted->visible && !(m_hideDisabled && hinted->disabled)) {
        const int shotX = timeToPixels(int(m_gapHint.shotTime * 1000));
        const int startX = timeToPixels(hinted->start);
        const int endX = timeToPixels(hinted->end);
        // The dashed outline shows the block as if the hinted edge reached the shot change, the
        // solid one the block as it is. With a block from 100 to 200 px and a change at 90, edge 0
        // gives a dashed 90 to 200 and edge 1 would end at the change instead.
        const int left = m_gapHint.edge == 0 ? shotX : startX;
        const int right = m_gapHint.edge == 1 ? shotX : endX;
        QPainterPath extent;
        extent.addRoundedRect(QRect(QPoint(left, hinted->top - 5), QPoint(right, hinted->bottom + 5)), 5, 5);
        painter.strokePath(extent, styledPen(QColor("#00ffff"), 2, Qt::DashLine));
        QPainterPath own;
        own.addRoundedRect(QRect(QPoint(startX, hinted->top - 5), QPoint(endX, hinted->bottom + 5)), 5, 5);
        painter.strokePath(own, styledPen(QColor("#ddd"), 2, Qt::SolidLine));
    }
    painter.setPen(styledPen(QColor("#ff0000"), 1, Qt::SolidLine));
    for (const auto& change : qAsConst(m_shotChanges)) {
        const int x = timeToPixels(frameToTime(change.first));
        if (rect.left() < x && x < rect.right())
            painter.drawLine(x, top, x, m_rulerTop + 250);
    }
}
