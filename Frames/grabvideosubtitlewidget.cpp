/*
 * Holds a video path, a frame and a start and end time in milliseconds for its callers. The
 * setters store values as given, without checking that the start precedes the end, and no setter
 * changes another's value.
 */
#include "Frames/grabvideosubtitlewidget.h"

GrabVideoSubtitleWidget::GrabVideoSubtitleWidget(QWidget* parent)
    : PlaceholderPage(tr("AI grab"), parent)
{
}

void GrabVideoSubtitleWidget::setScreenshot(const QPixmap& screenshot)
{
    m_screenshot = screenshot;
}

QPixmap GrabVideoSubtitleWidget::screenshot() const
{
    return m_screenshot;
}

// Drops only the frame, leaving a null pixmap; the video path and both times stay.
void GrabVideoSubtitleWidget::resetSelection()
{
    m_screenshot = QPixmap();
}

void GrabVideoSubtitleWidget::setVideoFile(const QString& path)
{
    m_videoFile = path;
}

QString GrabVideoSubtitleWidget::videoFile() const
{
    return m_videoFile;
}

void GrabVideoSubtitleWidget::setStartTime(int ms)
{
    m_startTime = ms;
}

int GrabVideoSubtitleWidget::startTime() const
{
    return m_startTime;
}

void GrabVideoSubtitleWidget::setEndTime(int ms)
{
    m_endTime = ms;
}

int GrabVideoSubtitleWidget::endTime() const
{
    return m_endTime;
}

void GrabVideoSubtitleWidget::onPrePageChanged(int /*tab*/) {}

void GrabVideoSubtitleWidget::onPostPageChanged(int /*tab*/) {}
