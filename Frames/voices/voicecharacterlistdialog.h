#pragma once
// What the two character lists (synthetic voices and cloned voice tracks) share with the page:
// the document's characters, the lines added to one of them, and the signals the page applies.
// Until the lists are built it keeps what it is handed and answers what it was told to.

#include "document/subctx.h"

#include <QDialog>
#include <QList>

#include <functional>

class SubtitleModelBase;

class VoiceCharacterListDialog : public QDialog {
    Q_OBJECT
public:
    using ModifiedHandler = std::function<void(bool)>;

    VoiceCharacterListDialog(QString* currentFile, QWidget* parent);

    void setModifiedHandler(const ModifiedHandler& handler);
    virtual void setModel(SubtitleModelBase* model);
    SubtitleModelBase* model() const;
    // The characters of the model's document; the task id the list was opened for.
    void readVoiceCharacters(qint64 taskId);
    qint64 taskId() const;
    virtual SubCtx::SubtitleVoiceCharacters voiceCharacters() const;
    // False while the list refuses to store its edits.
    virtual bool saveVoiceCharacters();
    void setSavable(bool savable);
    virtual SubCtx::VoiceCharacter selectedVoiceCharacter() const;
    void setSelectedVoiceCharacter(const SubCtx::VoiceCharacter& character);
    virtual void addTimeSlot(const SubCtx::SubtitleDialog& line);
    QList<SubCtx::SubtitleDialog> timeSlots() const;

    static bool readCharacterFile(const QString& path, SubCtx::SubtitleVoiceCharacters& characters);
    static bool writeCharacterFile(const QString& path,
                                   const SubCtx::SubtitleVoiceCharacters& characters);

signals:
    void filterVoiceCharacter(SubCtx::VoiceCharacter character);
    void windowClosed();
    void voiceCharactersModified(SubCtx::SubtitleVoiceCharacters vcs, qint64 taskId);
    void modifySubDataVoiceCharacters(SubCtx::SubtitleVoiceCharacters vcs,
                                      QList<SubCtx::SubtitleDialog> newDlgDatas);
    void playRange(int from, int to);
    void pressKeyA();
    void pressKeyS();
    void pressKeyC();
    // A rename (newName empty: a deletion) for the lines of every open document.
    void modifyDialogsVoiceCharacter(QString oldName, QString newName);

protected:
    void closeEvent(QCloseEvent* event) override;
    // Carries the renames to the main window's documents, when there is a main window.
    void relayRenamesToMainWindow();
    // The host's project path, read each time: it follows the host's project.
    QString projectFilePath() const { return m_currentFile ? *m_currentFile : QString(); }
    const QString* projectFilePathPointer() const { return m_currentFile; }

private:
    QString* m_currentFile;
    ModifiedHandler m_modified;
    SubtitleModelBase* m_model = nullptr;
    qint64 m_taskId = -1;
    SubCtx::SubtitleVoiceCharacters m_characters;
    bool m_savable = true;
    SubCtx::VoiceCharacter m_selected;
    QList<SubCtx::SubtitleDialog> m_timeSlots;
};
