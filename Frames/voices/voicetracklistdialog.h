#pragma once
// The character list for cloned voices: each character's voice track.

#include "Frames/voices/voicecharacterlistdialog.h"

class VoiceTrackListDialog : public VoiceCharacterListDialog {
    Q_OBJECT
public:
    VoiceTrackListDialog(QString* currentFile, QWidget* parent);

    // False when the server's configuration of cloned voices could not be loaded.
    bool loadVoiceCharacters(qint64 taskId);
    void setConfigurationAvailable(bool available);

signals:
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);

private:
    bool m_configurationAvailable = true;
};
