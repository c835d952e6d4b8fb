/*
 * Stores what the page hands over in plain members and gives it back through getters. The
 * characters are a snapshot: readVoiceCharacters copies them out of the model's document, so the
 * model has to be set first, and a later change to the document needs another call. Closing the
 * window and renaming a character are passed on as signals.
 */
#include "Frames/voices/voicecharacterlistdialog.h"

#include "Frames/cloud/accountinfowidget.h"
#include "project/common_voicecharacters.h"
#include "table/subtitlemodelbase.h"

#include <QCloseEvent>

VoiceCharacterListDialog::VoiceCharacterListDialog(QString* currentFile, QWidget* parent)
    : QDialog(parent)
    , m_currentFile(currentFile)
{
}

void VoiceCharacterListDialog::setModifiedHandler(const ModifiedHandler& handler)
{
    m_modified = handler;
}

void VoiceCharacterListDialog::setModel(SubtitleModelBase* model)
{
    m_model = model;
}

SubtitleModelBase* VoiceCharacterListDialog::model() const
{
    return m_model;
}

void VoiceCharacterListDialog::readVoiceCharacters(qint64 taskId)
{
    m_taskId = taskId;
    // Without a model the list becomes empty, while the task id is still taken over.
    m_characters = m_model ? m_model->documentInfo().characters : SubCtx::SubtitleVoiceCharacters();
}

qint64 VoiceCharacterListDialog::taskId() const
{
    return m_taskId;
}

SubCtx::SubtitleVoiceCharacters VoiceCharacterListDialog::voiceCharacters() const
{
    return m_characters;
}

bool VoiceCharacterListDialog::saveVoiceCharacters()
{
    return m_savable;
}

void VoiceCharacterListDialog::setSavable(bool savable)
{
    m_savable = savable;
}

SubCtx::VoiceCharacter VoiceCharacterListDialog::selectedVoiceCharacter() const
{
    return m_selected;
}

void VoiceCharacterListDialog::setSelectedVoiceCharacter(const SubCtx::VoiceCharacter& character)
{
    m_selected = character;
}

void VoiceCharacterListDialog::addTimeSlot(const SubCtx::SubtitleDialog& line)
{
    m_timeSlots << line;
}

QList<SubCtx::SubtitleDialog> VoiceCharacterListDialog::timeSlots() const
{
    return m_timeSlots;
}

void VoiceCharacterListDialog::closeEvent(QCloseEvent* event)
{
    // Emitted before the base class handles the event, so listeners run while the dialog is still
    // open.
    emit windowClosed();
    QDialog::closeEvent(event);
}

bool VoiceCharacterListDialog::readCharacterFile(const QString& path,
                                                 SubCtx::SubtitleVoiceCharacters& characters)
{
    return Common::importVoiceCharacters(path, characters);
}

bool VoiceCharacterListDialog::writeCharacterFile(const QString& path,
                                                  const SubCtx::SubtitleVoiceCharacters& characters)
{
    return Common::exportVoiceCharacters(path, characters);
}

void VoiceCharacterListDialog::relayRenamesToMainWindow()
{
    // The window is known here as a plain QObject, so both ends are named as text and matched at
    // run time. Joining a signal to a signal makes the window emit its own when a rename is
    // emitted here.
    if (QObject* window = AccountInfoWidget::mainWindow())
        connect(this, SIGNAL(modifyDialogsVoiceCharacter(QString, QString)), window,
                SIGNAL(modifyMainModelVoiceCharacterName(QString, QString)));
}
