#pragma once
// The character table of a subtitle document: characters with their voice actor, their time
// slots (voice samples cut from the video's audio) and the number of lines using them. It also
// runs the service's speaker diarization, which assigns characters to the lines.

#include "Frames/voices/voicecharacterlistdialog.h"

#include "core/mediataskterminater.h"

#include <QMap>
#include <QPair>
#include <QPointer>
#include <QSharedPointer>
#include <QStringList>

#include <functional>

class FFmpegWork;
class QCloseEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTableWidgetItem;
class QTimer;
class VideoPreview;
class VoiceSampleListWidget;

class GenerateDubVoiceActorDialog : public VoiceCharacterListDialog {
    Q_OBJECT
public:
    using InputArgsProvider = std::function<QStringList()>;
    using Continuation = std::function<void()>;
    // Per character with samples: its name and where its joined samples lie in the run audio.
    using SampleOffsets = QList<QPair<QString, QPair<int, int>>>;
    // (start, end) of every time slot with a slice, to its character's name.
    using PresetLines = QMap<QPair<int, int>, QString>;

    enum Column { CharacterColumn, ActorColumn, SlotColumn, CountColumn, EditColumn };
    enum Role { RowStateRole = 1001, CommittedNameRole = 1002, VoiceActorRole = 1003,
                VoiceTrackRole = 1004 };
    enum RowState { Committed = 0, NewRow = 1, Editing = 2 };

    // The project path is the opener's own string: the slices folder follows it.
    GenerateDubVoiceActorDialog(QString* projectPath, QWidget* parent, int mode = 0);
    ~GenerateDubVoiceActorDialog() override;

    void setModel(SubtitleModelBase* model) override;
    void setExtraInputArgsProvider(const InputArgsProvider& provider);
    // Longest wait of the blocking service requests (a save's push, the diarization request).
    void setServerWaitLimit(int ms) { m_serverWaitLimitMs = ms; }

    bool loadVoiceCharacters(qint64 taskId);
    bool saveVoiceCharacters() override;
    SubCtx::SubtitleVoiceCharacters voiceCharacters() const override;
    SubCtx::VoiceCharacter selectedVoiceCharacter() const override;
    void addTimeSlot(const SubCtx::SubtitleDialog& line) override;
    void setEditButtonsEnabled(bool enabled);
    bool ensureAudioStreamIndex();

    // Rows.
    SubCtx::VoiceCharacter characterAt(int row) const;
    void collectVoiceCharacters();
    void addCharacterRow(const SubCtx::VoiceCharacter& character, int count);
    bool commitRow(int row);
    void cancelRowEdit(int row);
    QTableWidget* table() const { return m_table; }
    VoiceSampleListWidget* sliceListOfRow(int row) const;

    // Time slots and slices.
    bool addSliceItem(int minHeight, VoiceSampleListWidget* list,
                      const SubCtx::VoiceTrackUploadContent& slot, bool rejectDuplicate);
    void updateSliceItem(VoiceSampleListWidget* list, const SubCtx::VoiceTrackUploadContent& slot);
    void updateSliceItemOfCharacter(const QString& name, const SubCtx::VoiceTrackUploadContent& slot);
    void updateRow(const SubCtx::VoiceCharacter& character);
    QString currentVideoMd5();
    QString slicesFolder() const;
    QString prepareSlicesFolder();
    void prepareAudio(const Continuation& continuation);
    bool makeSlices(const QString& audio);
    bool cutSlice(FFmpegWork& work, const QString& target, const QString& input, int duration,
                  int from, int to);
    void playFile(const QString& path);
    void playSlice(const SubCtx::VoiceTrackUploadContent& slot);
    void refreshVideo();
    void refreshSliceLabels();
    QString sampleAudioPath() const { return m_sampleAudioPath; }

    bool isRunning() const { return m_running; }
    int sampleMode() const { return m_sampleMode; }
    // Reading of the score field: a number rounded to whole, 31 when empty.
    int score() const;

public slots:
    void on_newButton_clicked();
    void on_editButton_clicked();
    void on_deleteButton_clicked();
    void on_importButton_clicked();
    void on_exportButton_clicked();
    void on_startButton_clicked();
    void on_doStopButton_clicked();
    void onStatistical();
    void onStart(int score, const GenerateDubVoiceActorDialog::SampleOffsets& vtOffsetList = {},
                 const QString& auidoFile = {},
                 const GenerateDubVoiceActorDialog::PresetLines& presetCharacterDlgs = {});
    void onStop();
    void onWorkTerminated();
    void setRunStage(int stage);

signals:
    void modifyDialogsVoiceCharacter(QString oldName, QString newName);
    void vcStatisticsChanged(SubCtx::VoiceCharacter vc, int count);
    void notify(QString text);
    void modifyProjectData(QList<SubCtx::SubtitleDialog> newDlgDatas);

    // What the dubbing workspace's character list still relays until it hosts a list of its own.
    void requestDubInfo(int languageId);
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);

public:
    int lastAuditionResult() const { return m_lastAuditionResult; }
public slots:
    void auditonComple(int retCode, QString errStr, QString filepath, int duration);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void buildForm();
    void inform(const QString& text);
    void setRowEditorsOpen(int row, bool open);
    bool validateRow(int row);
    void showEditCell(int row);
    void onSelectionChanged();
    void onHeaderClicked(int section);
    void deleteVoiceCharacter(const QString& name);
    void importVoiceCharacters(const QString& path);
    void onReferenceCount(const SubCtx::VoiceCharacter& vc, int count);
    int rowOfCharacterItem(const QTableWidgetItem* item) const;
    int rowOfSliceList(const QWidget* list) const;
    void fitRowHeight(int row);
    void connectSliceList(VoiceSampleListWidget* list);

    // The diarization run.
    void startWithSamples(const QString& slicesFolder);
    void uploadAvatarVoice(const QString& name, const QStringList& files);
    QString extractDiarizationAudio(const QString& video);
    QString extractSampleAudio(const QString& video, int streamIndex);
    bool runFFmpeg(const QStringList& arguments);
    bool uploadDiarizationFile(const QString& host, int type, const QString& file,
                               const QString& md5);
    QList<SubCtx::SubtitleDialog> collectAllLines() const;
    QByteArray subtitleItemsFile(const QList<SubCtx::SubtitleDialog>& lines,
                                 const SampleOffsets& vtOffsetList,
                                 QMap<int, QPair<int, int>>& items) const;
    void applyResults(const QJsonArray& results, const QMap<int, QPair<int, int>>& items,
                      const PresetLines& presetCharacterDlgs);
    static void fillCloneRecords(SubCtx::SubtitleDialog& line, const SubCtx::VoiceCharacter& vc);
    bool stopSeen();
    void endBusy();

    QString* m_projectPath;
    SubtitleModelBase* m_model = nullptr;
    SubCtx::SubtitleVoiceCharacters m_characters;
    SubCtx::SubtitleVoiceCharacters m_savedCharacters;
    QStringList m_referencedNames;
    qint64 m_taskId = -1;
    QTimer* m_statisticsTimer = nullptr;
    VideoPreview* m_preview = nullptr;
    int m_audioStreamIndex = -1;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    InputArgsProvider m_extraInputArgs;
    int m_serverWaitLimitMs = 30000;

    bool m_running = false;
    bool m_stopRequested = false;
    int m_sampleMode = 0;
    QString m_sampleAudioPath;
    QString m_videoPath;
    QString m_videoMd5;
    Continuation m_continuation;
    // Waits in progress; a close during one deletes the dialog only once they have returned.
    int m_busy = 0;
    bool m_closePending = false;

    QTableWidget* m_table = nullptr;
    QPushButton* m_startButton = nullptr;
    QLineEdit* m_scoreEdit = nullptr;
    QLabel* m_notifyLabel = nullptr;
    QList<QPushButton*> m_editButtons;
    int m_lastAuditionResult = -1;
};

Q_DECLARE_METATYPE(GenerateDubVoiceActorDialog::SampleOffsets)
Q_DECLARE_METATYPE(GenerateDubVoiceActorDialog::PresetLines)
