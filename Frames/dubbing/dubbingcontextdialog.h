#pragma once
// The dubbing workspace of a document, with synthetic voices (mode 0) or cloned voices (mode 1):
// the dub table over the page's model with one current dub record per line, its filters and
// counters, the voice options, the characters and dictionaries, and dubbing of every configured
// line through the worker on the workspace's own thread. Every box and dialog goes through the
// page's host.

#include "Frames/dubbing/dubspeakerinfo.h"
#include "Frames/dubbing/outputvideoargs.h"
#include "document/subctx.h"
#include "table/subtitleextdatasource.h"
#include "timeline/extradata.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QStringList>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace Ui {
class DubbingContextDialog;
}

class AudioWaveformItemWidget;
class AxisPanelDub;
class CommonItemFilterBase;
class DelayTask;
class DragDropProxy;
class DubbingFilterCharacter;
class DubbingWorker;
class EditPageHost;
class VoiceActorListDialog;
class QAbstractButton;
class QCheckBox;
class QDialog;
class QDropEvent;
class QLabel;
class QProcess;
class QRadioButton;
class QStandardItem;
class QTableView;
class QThread;
class SubtitleModelBase;
class SubtitleTableDelegate;
class SubtitleTableModel;
class VoiceCharacterListDialog;
class VideoPreview;
class VoiceTrackListDialog;
struct DialogBlock;

class DubbingContextDialog : public QWidget, public SubtitleExtDataSource {
    Q_OBJECT
public:
    using ModifiedHandler = std::function<void(bool)>;
    using InputArgsProvider = std::function<QStringList()>;

    DubbingContextDialog(QWidget* parent, int mode, const QString* projectFilePath,
                         ModifiedHandler modified, InputArgsProvider inputArgs);
    ~DubbingContextDialog() override;

    // The page whose boxes and dialog factory the workspace uses; without one, the real boxes.
    void setHost(EditPageHost* host);
    int mode() const;
    void setModel(SubtitleModelBase* model);
    SubtitleModelBase* model() const;
    void setAudioFile(const QString& path);
    QString audioFile() const;
    void setVideoPath(const QString& path);
    void setDuration(int ms);
    void refreshDubTable();
    bool isBusy() const;
    void stopAll();
    void setControlsEnabled(bool on);
    void setVideoPathVisible(bool visible);
    void setSaveButtonVisible(bool visible);
    void setTagColors(const QMap<QString, QColor>& colors);
    QTableView* tableView() const;
    QCheckBox* dragCheckBox() const;

    // Voice lists: whether the language's list is held, and a wait for it (at most the wait
    // limit); false when it did not come.
    bool hasVoices(int languageId) const;
    bool requestDubInfoBlocking(int languageId);
    void setServerWaitLimit(int ms);

    // SubtitleExtDataSource: accent, voice and style names of the row's record.
    void updateExtColumns(int row, SubtitleTableModel* model) override;

    // The worker's thread, for a check that it ends with the workspace.
    QThread* workerThread() const { return m_workerThread; }

signals:
    void mergeMultiDub(QTableView* view, QList<int> selRows);
    void removeDialogs(QTableView* view, QList<int> selRows);
    void setItemDubInfo(int languageId, QList<DubSpeakerInfo> infos);
    void attachPendingList(QList<QStandardItem*> items);
    void processNext();
    void dubDialog(int row, SubCtx::SubtitleDialog dlg);
    void synthesisOutput(QList<QStandardItem*> pendingList, QString videoPath, QString flacPath,
                         int audioIndex, int duration, QString videoCodec, QString subtitlePath,
                         QString outputPath, OutputVideoArgs args, QString srtStyle,
                         bool eliminateOrigin);
    void synthesisAudioOutput(QList<QStandardItem*> pendingList, QString outputPath);
    void batchModifyDub(QList<int> rows, QList<SubCtx::SubtitleDialog> newDlgDatas);
    void batchModifyDubCharacter(QList<int> rows, SubCtx::VoiceCharacter vc, int dubMode);
    void addOverlapTag(QList<int> rows);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void dubTerminate();
    void synthesisTerminate();
    void dubItemUpdateCheck(QList<QStandardItem*> items, bool checkMd5);
    void eliminateVocals(QString videoPath, int audioIndex, QString flacPath, bool onlyExtract);
    void eliminateTerminate();
    void tryRedo();
    void tryUndo();
    void locateItemAndSeek(QStandardItem* originItem);
    void saveSignal();
    void tryLogin();
    void finishConsume();
    void dialogBlockChanged(DialogBlock* block);
    void replaceAudioChanged(int startTime, int endTime, int minDuration, QString file1,
                             QString file2);
    void confirmVoiceActors();
    void sortRequested(int column, Qt::SortOrder sortOrder);

public slots:
    void on_modifyDubTargetButton_clicked();
    void onPageToggled(bool checked);
    void on_checkNotifyPushButton_clicked();
    void on_allDubbingPushButton_clicked();
    void on_allDubbingStopPushButton_clicked();
    void on_dubOptionsButton_clicked();
    void on_editSubtitleButton_clicked();
    void on_mergeSubtitleButton_clicked();
    void on_removeLinesButton_clicked();
    void on_pronouncingDictButton_clicked();
    void on_relationDictButton_clicked();
    void on_characterListBtn_clicked();
    void on_cleanCharacterBtn_clicked();
    void on_filterCombo_currentIndexChanged(int index);
    void onRequestDubInfo(int languageId);
    void onFilter();

protected:
    bool event(QEvent* e) override;
    bool eventFilter(QObject* object, QEvent* e) override;
    void keyPressEvent(QKeyEvent* e) override;

private:
    // Construction, by topic.
    void setUpForm();
    void setUpTable();
    void setUpFilters();
    void setUpTracks();
    void setUpWorker();
    void makeCharacterLists();
    void setUpDragSettings();
    void connectWorker();
    // Form.
    void applyBitratePreset(int index);
    void applyVideoSize();
    void onDragSettingsClicked();
    void applyDragMode();
    // Dub records.
    int recordIndex() const;
    SubCtx::DubData& currentRecord(SubCtx::SubtitleDialog& line) const;
    const SubCtx::DubData& currentRecord(const SubCtx::SubtitleDialog& line) const;
    QString dubText(const SubCtx::SubtitleDialog& line) const;
    // Forgets the record's dub: waiting, no duration, scale 1.0, no file name. The audio file
    // stays, since an undo of the change gives the name back.
    static void discardDub(SubCtx::DubData& record);
    QString dubFilePath(const QString& fileName) const;
    SubtitleTableModel* tableModel() const;
    // Table.
    void setColumnWidths();
    void applyModeColumns();
    void connectModel();
    void onRowsInserted(int first, int last);
    void finishRowsInsertedWhileLoading();
    void onRowsAboutToBeRemoved(int first, int last);
    void onSelectionChanged();
    void onCurrentChanged(const QModelIndex& current);
    void onTableDoubleClicked(const QModelIndex& index);
    void onTableEntered(const QModelIndex& index);
    void onFilterActivated(int index);
    DialogBlock blockOfRow(int row, const SubCtx::SubtitleDialog& line) const;
    void updateBlock(int row, const SubCtx::SubtitleDialog& line);
    // No proposal: the block's record is settled, and reads the row and its line when read.
    void settleBlock(int row);
    void fillSettledLines(const void* key, ExtraData& settled) const;
    void refreshOverlaps(bool resetNotifyIndex, bool force);
    void updateCounters();
    void updateDubTargetLabel();
    void refreshRow(int row);
    void refreshRowsOfLanguage(int languageId);
    void selectItemRow(QStandardItem* item);
    void setRowHeights();
    void setSpecifiedRows(const QList<int>& rows);
    void scheduleOverlapRefresh();
    void scheduleOverlapRefresh2();
    QList<int> selectedRows() const;
    // Dubbing.
    void resetMissingDubFiles();
    void consumeDubQuota();
    QList<QStandardItem*> checkDubItems(bool checkMd5);
    void setProgressText(int level, const QString& text);
    void notifyModified();
    void onDubStart(QStandardItem* item);
    void onDubComplete(QStandardItem* item, int retCode, const QString& errStr,
                       const QString& filepath, int duration);
    void onDubFinished();
    void onDubTerminated();
    void onDubItemUpdated(QStandardItem* item, int status, int duration);
    void onDialogDataUpdated(int row, const SubCtx::SubtitleDialog& oldLine,
                             const SubCtx::SubtitleDialog& newLine);
    bool dubChanged(const SubCtx::SubtitleDialog& oldLine, const SubCtx::SubtitleDialog& newLine);
    // The row of an item the worker reports; -1 when the line is gone.
    int rowOfReportedItem(QStandardItem* item) const;
    // Voices.
    void onAuditionRequested(int row, const SubCtx::SubtitleDialog& line);
    // Characters and dictionaries.
    bool verifyCloneVoices();
    void onFilterVoiceCharacter(const SubCtx::VoiceCharacter& character);
    void onVoiceCharactersModified(VoiceCharacterListDialog* list, qint64 taskId);
    void assignCharacterByKey();
    void addTimeSlotsByKey();
    bool spokenTextChanges(const SubCtx::SubtitleDialog& line, const QSet<qint64>& ids) const;
    // Boxes and dialogs through the host.
    void inform(const QString& text, QWidget* parent);
    void toast(const QString& text);
    QWidget* createDialog(int kind, QWidget* parent, const SubCtx::SubtitleData& document = {});
    int execDialog(QDialog* dialog);

    Ui::DubbingContextDialog* ui;
    Qt::SortOrder m_sortOrder = Qt::DescendingOrder;
    QPointer<SubtitleModelBase> m_subtitleModel;
    SubtitleTableDelegate* m_dubDelegate = nullptr;
    QThread* m_workerThread = nullptr;
    DubbingWorker* m_dubWorker = nullptr;
    DelayTask* m_overlapRefreshDelay = nullptr;
    DelayTask* m_overlapRefreshDelay2 = nullptr;
    DelayTask* m_insertedWhileLoading = nullptr;
    bool m_rowsInsertedWhileLoading = false;
    QMap<int, QList<DubSpeakerInfo>> m_dubInfoCache;
    QMap<QAbstractButton*, QWidget*> m_pageButtons;
    QMap<int, QVariant> m_videoInfo;
    QList<QPair<QString, QString>> m_filterTags; // (group, name)
    QList<QStandardItem*> m_overlapItems;
    QList<QStandardItem*> m_overlapNotifyItems;
    QList<CommonItemFilterBase*> m_filters;
    CommonItemFilterBase* m_currentFilter = nullptr;
    DubbingFilterCharacter* m_characterFilter = nullptr;
    int m_actorListKeyS = 0;
    int m_trackListKeyA = 0;
    int m_trackListKeyS = 0;
    int m_overlapNotifyIndex = -1;
    int m_dubMode;
    int m_finishedCount = 0;
    int m_lastDubError = 0;
    QString m_lastDubErrorText;
    // The lines of the running pass, and how many of them got their dub.
    int m_passLines = 0;
    int m_passDubbed = 0;
    bool m_dubbing = false;
    bool m_speedChangeDubbed = false;
    bool m_keepDubOnNextUpdate = false;
    bool m_synthesizing = false;
    bool m_checkDubItemsAfterLoad = false;
    bool m_refreshAfterLoad = false;
    int m_serverWaitLimitMs = 30000;
    const QString* m_projectFilePath;
    ModifiedHandler m_modifiedCallback;
    InputArgsProvider m_extraInputArgsCallback;
    EditPageHost* m_host = nullptr;
    QDialog* m_dragSettingsDialog = nullptr;
    QRadioButton* m_moveCurrentLineRadio = nullptr;
    QRadioButton* m_moveAllLinesRadio = nullptr;
    AxisPanelDub* m_dubPanel = nullptr;
    AudioWaveformItemWidget* m_mainTrack = nullptr;
    QList<AudioWaveformItemWidget*> m_separationTracks;
    QPointer<VoiceActorListDialog> m_voiceActorList;
    QPointer<VoiceTrackListDialog> m_voiceTrackList;
    bool m_characterListsMade = false;
    // ---- Output: previews, vocal separation and tracks, synthesis, the three paths, and the
    // overlap fix wizard with its remedies.
public:
    using ToolResolver = std::function<QString(const QString& name)>;
    using FileShower = std::function<void(const QString& path)>;
    // Where ffmpeg and ffplay come from; an empty resolver gives the program's own tools.
    void setToolResolver(ToolResolver resolver);
    // Shows a finished output; an empty one gives the file manager.
    void setFileShower(FileShower shower);
    // Whether the line of the row overruns its time with its dub; the outputs are written only
    // for a finished dub: overrun and duration in ms, and the span clamped at 0.
    bool dubOverrun(int row, int* overrun = nullptr, int* duration = nullptr,
                    int* span = nullptr);
    // A whole file (from and to -1) or a range of it, without picture; false for no path.
    bool playAudioRange(const QString& path, int from = -1, int to = -1);
    // The block preview's processes while it runs.
    QProcess* previewEncoder() const { return m_previewEncoder; }
    QProcess* previewPlayer() const { return m_previewPlayer; }
    QStringList trackFiles() const { return m_trackFiles; }
    int fixStep() const { return m_fixStep; }

public slots:
    void onPlayDub(SubCtx::SubtitleDialog dlg);
    void on_playDubbingButton_clicked();
    void on_playOriginalButton_clicked();
    void onPlaySampleSound(QString program, QStringList arguments);
    void onPreviewDub(ExtraData extData);
    void on_eliminatePushButton_clicked();
    void on_synthesisOutputPushButton_clicked();
    void on_synthesisOutputStopPushButton_clicked();
    void on_outputPathPushButton_clicked();
    void on_videoPathPushButton_clicked();
    void on_videoPathEdit_textChanged(const QString& text);
    void on_subtitlePathPushButton_clicked();
    void on_subtitlePathEdit_textChanged(const QString& text);
    void on_useSubtitlePushButton_clicked();
    void on_recheckPushButton_clicked();
    void on_viewPushButton_clicked();
    void on_viewEachPushButton2_clicked();
    void on_viewEachPushButton3_clicked();
    void on_viewEachPushButton4_clicked();
    void on_acceptAllPushButton_clicked();
    void on_acceptAllPushButton2_clicked();
    void on_acceptAllPushButton3_clicked();
    void on_markAllPushButton_clicked();

private:
    struct MovePlan {
        QList<int> rows;
        QList<SubCtx::SubtitleDialog> lines;
        int oldFrom = 0;
        int oldTo = 0;
        int newFrom = 0;
        int newTo = 0;
    };
    void setUpOutput();
    // Previews.
    QString toolPath(const QString& name) const;
    void startPreview(const QStringList& arguments);
    void stopBlockPreview();
    void onPreviewNotify(int type, const QString& info);
    void onPreviewExit();
    // Separation and tracks.
    QList<AudioWaveformItemWidget*> allTracks() const;
    void onEliminateVocalsFinished(bool succ, const QString& errMsg, const QStringList& files);
    void onReplaceSelected();
    void onReplaceAudioFinished(const QString& file);
    void onTrackRangeChanged(AudioWaveformItemWidget* source);
    void onQueryTopping(int index);
    void playTrack(AudioWaveformItemWidget* track, int index, bool whole);
    void onPlayPauseTrack();
    void onPlayRangeTrack();
    void checkVideo(const QString& path);
    QString saveSeparationState(const QString& videoPath);
    QString loadSeparationState(const QString& videoPath);
    void loadSeparationTracks();
    void setEliminateNotify(const QString& text, bool failure);
    // Synthesis.
    bool checkOutputArgs();
    bool checkAudioStream();
    bool outputIsAnInput(const QString& outputPath) const;
    void setOutputButtonsEnabled(bool on);
    OutputVideoArgs outputVideoArgs(const QString& outputPath) const;
    QString backgroundTrack() const;
    void onSynthesisOutputFinished(bool succ, const QString& outputPath);
    void onSynthesisTerminated();
    // Paths.
    void onDropped(QDropEvent* event);
    void onDocumentVideoChanged(const QString& path);
    QString defaultOutputPath(const QString& videoPath) const;
    // Wizard.
    void advanceFixStep();
    void resetFixView(bool resetTexts);
    void clearProposals();
    int dubEnd(const SubCtx::SubtitleDialog& line) const;
    void keepOrigin(SubCtx::SubtitleDialog& line) const;
    MovePlan planMove(int row);
    void findMovable(int& index);
    void detectMovable();
    void markInsoluble();
    void showProposal(QStandardItem* item);
    void scrollTracksToTime(int ms);
    void onAcceptProposal(const void* key, const ExtraData& proposal);
    void onRejectProposal(const void* key, const ExtraData& proposal);
    void onMarkProposal(const void* key, const ExtraData& proposal);
    void onProposalHandled(int index, QStandardItem* key, const ExtraData& proposal,
                           bool accepted);
    void resetBlockProposal(QStandardItem* key, const ExtraData& proposal, bool accepted);
    // The index the item has after a refresh of the overlap list; -1 when it is gone.
    int indexOfOverlap(QStandardItem* item) const;
    int proposalCount(int state) const;
    bool viewNextProposal(int& index, int state);
    void setStepText(QLabel* label, int style, const QString& text);
    // Remedies.
    void detectSpeed();
    void trySpeed(const QList<QStandardItem*>& candidates, int k);
    void speedDetectStep(int result, const QList<QStandardItem*>& candidates, int k);
    void detectScale();
    void tryScale(const QList<QStandardItem*>& candidates, int k, int count);
    void runPictureTrial(const QList<QStandardItem*>& candidates, int k, int count, int start,
                         int end, int target, double ratio, double maxValue);
    void onPictureTrialResult(const QList<QStandardItem*>& candidates, int k, int count,
                              int result, int produced, int span);
    void scaleDetectStep(int result, const QList<QStandardItem*>& candidates, int k, int count);

    VideoPreview* m_videoPreview = nullptr;
    QPointer<QProcess> m_previewEncoder;
    QPointer<QProcess> m_previewPlayer;
    QPointer<QProcess> m_pictureTrial;
    DelayTask* m_videoCheckDelay = nullptr;
    DragDropProxy* m_dropProxy = nullptr;
    ToolResolver m_toolResolver;
    FileShower m_fileShower;
    QStringList m_trackFiles;
    QString m_checkedVideoPath;
    int m_audioStreamIndex = -1;
    bool m_videoExists = false;
    int m_fixStep = -1;
    int m_moveIndex = -1;
    int m_speedIndex = -1;
    int m_scaleIndex = -1;
    int m_markIndex = 0;
    int m_speedDetectCount = 0;
    bool m_speedPassRunning = false;
    QMetaObject::Connection m_speedTrialAnswer;
};
