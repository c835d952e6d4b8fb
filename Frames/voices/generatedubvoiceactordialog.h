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
    // The result of the last audition the workspace answered; -1 before any.
    int lastAuditionResult() const { return m_lastAuditionResult; }

public slots:
    void auditonComple(int retCode, QString errStr, QString filepath, int duration);

signals:
    void requestDubInfo(int languageId);
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);

private:
    InputArgsProvider m_inputArgs;
    int m_lastAuditionResult = -1;
};
