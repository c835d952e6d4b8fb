/*
 * Keeps a making flag for others to query and set, while a request to make a video does nothing.
 */
#include "Frames/videomakingpage.h"

VideoMakingPage::VideoMakingPage(QWidget* parent) : PlaceholderPage(tr("video making"), parent) {}

bool VideoMakingPage::isMaking() const
{
    return m_making;
}

void VideoMakingPage::setMaking(bool making)
{
    m_making = making;
}

void VideoMakingPage::simpleMake(const QString& /*videoFile*/, const QString& /*subtitleFile*/) {}
