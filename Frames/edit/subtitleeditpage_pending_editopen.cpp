// Temporary stand-ins for operations other work on the page provides: the current line, saving
// and the player wiring. Each changes nothing, so the open and close flows run without them.

#include "Frames/edit/subtitleeditpage.h"

#include <QModelIndex>

bool SubtitleEditPage::saveProject(bool /*waitOnlineSync*/)
{
    return true;
}

bool SubtitleEditPage::saveProjectToLocal(const QString& /*forceErrorNotify*/)
{
    return true;
}

void SubtitleEditPage::archiveCurrentSubtitle() {}

void SubtitleEditPage::restoreProjectProgress(int /*projectId*/) {}

void SubtitleEditPage::tryCommitDialogEdit() {}

void SubtitleEditPage::loadCurrentLineToEditors() {}

void SubtitleEditPage::updateEditBoxLanguages() {}

void SubtitleEditPage::updateLockButtons(const SubCtx::SubtitleLock& /*lock*/) {}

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

void SubtitleEditPage::onCurDialogChanged(int /*row*/) {}

void SubtitleEditPage::onDialogTextCommitted(int /*row*/, const QString& /*text*/) {}

void SubtitleEditPage::onSavePageTableSection(int /*tableSectionNumber*/) {}

void SubtitleEditPage::onSubtitleClicked(const QModelIndex& /*index*/) {}

void SubtitleEditPage::onSubtitleDoubleClicked(const QModelIndex& /*index*/) {}

void SubtitleEditPage::onSubtitleSortRequested(int /*column*/, Qt::SortOrder /*order*/) {}

void SubtitleEditPage::onDialogSelectionChanged(const QItemSelection& /*selected*/,
                                                const QItemSelection& /*deselected*/)
{
}

void SubtitleEditPage::selectionItemChange() {}
