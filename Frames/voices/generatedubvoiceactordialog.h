#pragma once
// The character list for synthetic voices.

#include "Frames/voices/voicecharacterlistdialog.h"

#include <QStringList>

class GenerateDubVoiceActorDialog : public VoiceCharacterListDialog {
    Q_OBJECT
public:
    using InputArgsProvider = std::function<QStringList()>;

    GenerateDubVoiceActorDialog(QString* currentFile, QWidget* parent, int mode = 0);

    void setInputArgsProvider(const InputArgsProvider& provider);
    void loadVoiceCharacters(qint64 taskId);

private:
    InputArgsProvider m_inputArgs;
};
