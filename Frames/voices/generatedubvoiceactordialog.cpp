#include "Frames/voices/generatedubvoiceactordialog.h"

GenerateDubVoiceActorDialog::GenerateDubVoiceActorDialog(QString* currentFile, QWidget* parent,
                                                         int /*mode*/)
    : VoiceCharacterListDialog(currentFile, parent)
{
    setWindowTitle(tr("Character list"));
}

void GenerateDubVoiceActorDialog::setInputArgsProvider(const InputArgsProvider& provider)
{
    m_inputArgs = provider;
}

void GenerateDubVoiceActorDialog::loadVoiceCharacters(qint64 taskId)
{
    readVoiceCharacters(taskId);
}

void GenerateDubVoiceActorDialog::auditonComple(int retCode, QString, QString, int)
{
    m_lastAuditionResult = retCode;
}
