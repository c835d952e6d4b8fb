// Frame-accurate seeking and stepping of BakaPlayer: every target is a frame time of the
// video's frame index, reached by an exact seek.

#include "player/bakaplayer.h"

#include "player/mpvwidget.h"
#include "player/player.h"

bool BakaPlayer::hasFrames() const
{
    return m_frameInfo && m_frameInfo->hasFrames();
}

void BakaPlayer::seekToFrameTime(double t)
{
    if (t >= 0)
        m_player->seekClampedToward(t);
}

// A step whose previous seek has not moved the position yet is not stacked on it, except at
// the first and the last frame.
bool BakaPlayer::dropRepeatedStep() const
{
    return m_player->timeSeconds() == m_lastStepPosition && isInnerFrame();
}

bool BakaPlayer::isOnIndexedFrame(double seconds) const
{
    const double t = m_frameInfo->frameTime(m_frameInfo->frameIndex(seconds, VideoFrameInfo::Nearest));
    return qAbs(t - seconds) <= MpvWidget::samePositionSeconds;
}

// An exact seek decodes again from the key frame; libmpv's own step decodes on from the frame
// shown. The step serves one frame forward from a paused frame of the index that is on screen,
// so its next frame is the next one; the video widget checks where it lands.
void BakaPlayer::stepForwardTo(double t, int frames)
{
    MpvWidget* mpv = m_player->mpvWidget();
    if (frames == 1 && mpv->isFrameStepping())
        return; // the step under way goes there
    if (t >= 0 && frames == 1 && isPaused() && !mpv->isSeeking()
        && isOnIndexedFrame(m_lastStepPosition))
        mpv->stepFrameTo(t);
    else
        seekToFrameTime(t);
}

void BakaPlayer::accurateSeek(int msec, VideoFrameInfo::StuTimeTrend timeTrend)
{
    if (msec > m_totalTime)
        return;
    if (!hasFrames()) {
        m_player->seekMs(msec);
        return;
    }
    m_lastStepPosition = m_player->timeSeconds();
    seekToFrameTime(m_frameInfo->frameTime(m_frameInfo->frameIndex(msec / 1000.0, timeTrend)));
}

void BakaPlayer::seekFrame(int frameNum)
{
    if (!hasFrames() || frameNum <= 0 || frameNum >= m_frameInfo->frameCount())
        return;
    const double t = m_frameInfo->frameTime(frameNum);
    if (t >= 0)
        m_player->seekTo(t);
}

void BakaPlayer::stepForwardFrames(int n)
{
    if (!hasFrames() || dropRepeatedStep())
        return;
    m_lastStepPosition = m_player->timeSeconds();
    stepForwardTo(m_frameInfo->timeOfFrameAfter(m_lastStepPosition, n), n);
}

void BakaPlayer::stepBackwardFrames(int n)
{
    if (!hasFrames())
        return;
    m_lastStepPosition = m_player->timeSeconds();
    seekToFrameTime(m_frameInfo->timeOfFrameBefore(m_lastStepPosition, n));
}

void BakaPlayer::seekNextFrame()
{
    if (!hasFrames() || dropRepeatedStep())
        return;
    m_lastStepPosition = m_player->timeSeconds();
    stepForwardTo(m_frameInfo->nextFrameTime(m_lastStepPosition), 1);
}

void BakaPlayer::seekPreviousFrame()
{
    if (!hasFrames() || dropRepeatedStep())
        return;
    m_lastStepPosition = m_player->timeSeconds();
    seekToFrameTime(m_frameInfo->previousFrameTime(m_lastStepPosition));
}

void BakaPlayer::seekNextKeyFrame()
{
    if (!hasFrames() || dropRepeatedStep())
        return;
    m_lastStepPosition = m_player->timeSeconds();
    seekToFrameTime(m_frameInfo->nextKeyFrameTime(m_lastStepPosition));
}

void BakaPlayer::seekPreviousKeyFrame()
{
    if (!hasFrames())
        return;
    m_lastStepPosition = m_player->timeSeconds();
    seekToFrameTime(m_frameInfo->previousKeyFrameTime(m_lastStepPosition));
}

void BakaPlayer::frameBackStep()
{
    if (!hasFrames()) {
        m_player->mpvWidget()->FrameBackStep();
        return;
    }
    m_player->mpvWidget()->Pause();
    m_lastStepPosition = m_player->timeSeconds();
    const double t = m_frameInfo->previousFrameTime(m_lastStepPosition);
    if (t >= 0)
        m_player->seekMs(static_cast<qint64>(t * 1000));
}

void BakaPlayer::frameStep()
{
    m_player->mpvWidget()->FrameStep();
}

QString BakaPlayer::frameCounterText()
{
    m_frameInfo->updateCurrentFrame(m_currentTime / 1000.0);
    return m_frameInfo->frameCounterText();
}

bool BakaPlayer::isInnerFrame() const
{
    if (!m_frameInfo)
        return false;
    const int current = m_frameInfo->currentFrame();
    return current > 0 && current < m_frameInfo->frameCount() - 1;
}
