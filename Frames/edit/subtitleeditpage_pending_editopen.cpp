// Temporary stand-ins for the player wiring, so the open and close flows run without it.

#include "Frames/edit/subtitleeditpage.h"

bool SubtitleEditPage::loadVideo(const QString& file, const QString& /*decryptionKey*/)
{
    m_currentVideo = file;
    return true;
}

void SubtitleEditPage::closeVideoFile()
{
    m_currentVideo.clear();
}

void SubtitleEditPage::reloadPlayerSubtitle() {}
