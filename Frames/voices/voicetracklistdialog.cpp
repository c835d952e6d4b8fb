#include "Frames/voices/voicetracklistdialog.h"

VoiceTrackListDialog::VoiceTrackListDialog(QString* currentFile, QWidget* parent)
    : VoiceCharacterListDialog(currentFile, parent)
{
    setWindowTitle(tr("Voice tracks"));
}

bool VoiceTrackListDialog::loadVoiceCharacters(qint64 taskId)
{
    if (!m_configurationAvailable)
        return false;
    readVoiceCharacters(taskId);
    return true;
}

void VoiceTrackListDialog::setConfigurationAvailable(bool available)
{
    m_configurationAvailable = available;
}
