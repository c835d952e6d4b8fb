#pragma once
// The characters of a project with cloned voices: each with its emotion, its time slots (voice
// samples of the video), its clone audition and its line count. Saved to the project and pushed
// to its cloud task; the service confirms the voice ids and names the clone languages.

#include "Frames/voices/voicecharacterlistdialog.h"
#include "core/languagehelper.h"

#include <QList>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class DubbingWorker;
class FFmpegWork;
class GenerateDubVoiceActorDialog;
class QJsonDocument;
class VideoPreview;
class MediaTaskTerminater;
class QListWidget;
class QListWidgetItem;
class QThread;
class QTimer;

namespace Ui {
class VoiceTrackListDialog;
}

class VoiceTrackListDialog : public VoiceCharacterListDialog {
    Q_OBJECT
public:
    // Item data of a row's Character item, and of a time-slot item.
    enum Role {
        RowStateRole = 1001,
        CommittedNameRole = 1002,
        VoiceActorRole = 1003,
        VoiceIdRole = 1004,
        CloneAuditionRole = 1005,
        UpdateMd5Role = 1006,
        SliceRole = 1007,
        VerifiedRole = 1008
    };
    enum RowState { Committed = 0, NewInEdit = 1, EditingExisting = 2 };
    // Longest wait for the service in the blocking requests of the list.
    static constexpr int kServerWaitLimitMs = 30000;
    // How long destruction waits for the worker's thread before leaving it to end by itself.
    static constexpr int kThreadStopWaitMs = 1000;

    VoiceTrackListDialog(QString* currentFile, QWidget* parent);
    ~VoiceTrackListDialog() override;

    void setModel(SubtitleModelBase* model) override;
    // False when the clone-language list cannot be loaded; the table is then left as it was.
    bool loadVoiceCharacters(qint64 taskId);
    bool saveVoiceCharacters() override;
    void addTimeSlot(const SubCtx::SubtitleDialog& line) override;
    SubCtx::VoiceCharacter selectedVoiceCharacter() const override;
    SubCtx::SubtitleVoiceCharacters voiceCharacters() const override;
    // Checks the voice ids not confirmed in this run; true when none needed it or the check
    // succeeded.
    bool verifyVoiceCodes();
    QStringList referencedNames() const { return m_referencedNames; }
    DubbingWorker* worker() const { return m_worker; }
    QThread* workerThread() const { return m_workerThread; }

    // The languages voice cloning supports, asked once per process; false while unavailable.
    static bool loadServerCfg();
    static QList<LanguageInfo> supportedCloneLanguages();
    // True once the list is known (loaded, possibly empty), without asking.
    static bool cloneLanguagesLoaded();
    // Asks for the list without waiting; `done` runs once it is loaded, while `context` lives.
    static void requestCloneLanguages(QObject* context, const std::function<void()>& done);

public slots:
    void onStatistical();
    // The separation, cloning and recognition runs come with the voice-cloning work.
    void onEliminateAccompFinished(bool succ, QString errMsg, QStringList outputPath);
    void auditonComple(int retCode, QString errStr, QString filepath, int duration);
    void on_newButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_separateVoiceButton_clicked();
    void on_dialogRecogniitionButton_clicked();
    void on_saveButton_clicked();
    void on_closeButton_clicked();
    void on_timeSlotCombo_currentIndexChanged(int index);
    void on_transCombo_currentIndexChanged(int index);
    void on_cloneButton_clicked();
    void on_auditionNewButton_clicked();

signals:
    void vcStatisticsChanged(SubCtx::VoiceCharacter character, int count);
    void eliminateAccomp(QString videoPath, int audioIndex, QString flacPath, QString vacolsPath,
                         bool onlyExtract);
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void updateDialogsVoiceId(QString uuid, QString voiceCode);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void setUpWorker();
    void setUpTable();
    void addRow(const SubCtx::VoiceCharacter& character, int count);
    bool addSliceItem(int minimumHeight, QListWidget* list,
                      const SubCtx::VoiceTrackUploadContent& slot, bool checkDuplicate);
    void refreshSliceLabel(QListWidget* list, QListWidgetItem* item);
    void removeSliceItem(QListWidget* list, QListWidgetItem* item);
    static void fitSliceListHeight(QListWidget* list);
    void addCountCell(int row, int count);
    void addAuditionCell(int row, const QString& audition);
    QListWidget* sliceList(int row) const;
    int rowOfSliceList(const QListWidget* list) const;
    int rowOfName(const QString& name) const;

    void onSelectionChanged();
    void onHeaderClicked(int section);
    void onStatisticsChanged(const SubCtx::VoiceCharacter& character, int count);
    void editRow(int row);
    bool commitRow(int row);
    void cancelRow(int row);
    bool validateRow(int row);
    void setRowEditors(int row, bool open);
    void commitEditors(int row);
    void setRowEditButtons(int row, bool show);
    void setEditButtonsEnabled(bool enabled);
    void setTrialEnabled(bool enabled);
    bool rowInEdit(int row) const;

    SubCtx::VoiceCharacter characterAt(int row) const;
    void syncCharactersFromTable();
    void updateRow(const SubCtx::VoiceCharacter& character);
    void updateSliceItem(QListWidget* list, const SubCtx::VoiceTrackUploadContent& slot);
    void updateSlice(const QString& name, const SubCtx::VoiceTrackUploadContent& slot);

    bool fillTimeSlotCombo(int row);
    void fillTrialText(const SubCtx::VoiceTrackUploadContent& slot, bool translation);

    void refreshVideo();
    QString currentVideoMd5();
    QString slicesFolder() const;
    QString sliceFilePath(const SubCtx::VoiceTrackUploadContent& slot) const;

    bool pushCharacters();
    void exportTo(const QString& path);
    void importFrom(const QString& path);
    void verifyVoiceCodesLater();
    void removeAllRows();

    Ui::VoiceTrackListDialog* ui;
    QThread* m_workerThread = nullptr;
    DubbingWorker* m_worker = nullptr;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    SubCtx::SubtitleVoiceCharacters m_characters;
    SubCtx::SubtitleVoiceCharacters m_savedCharacters;
    QTimer* m_statisticsTimer = nullptr;
    QStringList m_referencedNames;
    QString m_videoPath;
    QString m_videoMd5;
    qint64 m_taskId = -1;

    // Audio preparation, slices, cloning, trials and recognition.
    using Continuation = std::function<void()>;
    void setUpCloning();
    void inform(const QString& text);
    void prepareAudio(bool separate, const Continuation& continuation);
    QString prepareSlicesFolder(bool clean);
    bool makeSlices(const QString& audio);
    bool cutSlice(FFmpegWork& work, const QString& output, const QString& input, int duration,
                  int from, int to);
    bool cloneCharacter(const SubCtx::VoiceCharacter& character);
    void onRegistered(SubCtx::VoiceCharacter character, const QString& digest,
                      const QJsonDocument& reply);
    void onRegistrationRefused(int code, const QString& message);
    QString samplesDigest(const SubCtx::VoiceTrack& track) const;
    void startTrialSynthesis(const QString& voiceId);
    int trialLanguage() const;
    void playFile(const QString& path);
    void playSlice(const SubCtx::VoiceTrackUploadContent& slot);
    void startRecognition(const QString& folder);
    int recognitionScore() const;
    void setActionsEnabled(bool enabled);
    void endCloneRun(bool succeeded);
    void endBusy();
    QString extractedAudioPath() const;
    QString vocalsPath() const;

    VideoPreview* m_preview = nullptr;
    Continuation m_continuation;
    bool m_cloning = false;
    bool m_slicesFromVocals = false;
    QString m_trialName;
    QPointer<GenerateDubVoiceActorDialog> m_recognition;
    // Waits in progress; a close during one deletes the dialog only once they have returned.
    int m_busy = 0;
    bool m_closePending = false;
};
