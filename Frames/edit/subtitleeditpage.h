#pragma once
// The subtitle edit page: the open project with its table, player, timeline and edit boxes, the
// toolbar and ribbon above them, and the callback every undo command of the document uses.

#include "Frames/asseditor/assmaskeditdialog.h"
#include "Frames/transfer/filetransferpage.h"
#include "Frames/linedialogs/findreplacedialog.h"
#include "ass/csriwrapper.h"
#include "core/globalsettings.h"
#include "core/localstorage.h"
#include "core/mainwindowtab.h"
#include "document/commoncommandcallback.h"
#include "document/projectdata.h"
#include "document/subctx.h"
#include "net/tbctx_term.h"
#include "termbase/tbctx_termbase.h"
#include "termbase/termbaseparserbase.h"
#include "player/mpvtypes.h"
#include "table/subtitledialogfilterbase.h"
#include "timeline/dialogblock.h"
#include "widgets/dialogtexteditowner.h"

#include <QByteArray>
#include <QColor>
#include <QDate>
#include <QDateTime>
#include <QElapsedTimer>
#include <QFont>
#include <QHash>
#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QList>
#include <QMap>
#include <QMetaObject>
#include <QMultiHash>
#include <QPair>
#include <QPointer>
#include <QProcess>
#include <QRegularExpression>
#include <QSet>
#include <QSharedPointer>
#include <QSize>
#include <QStack>
#include <QString>
#include <QVariant>
#include <QWebEngineDownloadItem>
#include <QWidget>

#include <functional>
#include <memory>
#include <vector>

namespace Ui {
class SubtitleEditPage;
}

class AutoSaveWriter;
class QAction;
class AxisContainer;
class AxisImage;
class AxisPanelBase;
class AxisPanelWave;
class AxisPanelWaveByFrame;
class MediaTool;
class QFrame;
class QScrollArea;
class QShortcut;
class QStandardItem;
class SubtitleAxisPanel;
class SubtitleTableEditor;
class VolumeWidget;
class DialogTextEdit;
class ButtonIconProxy;
class QAbstractButton;
class QComboBox;
class CsriWrapper;
class CustomBrowser;
class CustomProgressDialog;
class QDialog;
class QJsonObject;
class DelayTask;
class EditPageHost;
class LookupWordDialog;
class QDropEvent;
class QMessageBox;
class QStandardItemModel;
class TermBaseItemWidget;
class EditPageWindow;
class EventJoin;
class MatchedTermDialog;
class MessageDialog;
class Md5Calculator;
class ProjectManage;
class QListWidgetItem;
class QMenu;
class QModelIndex;
class QItemSelection;
class QStandardItem;
class QTableView;
class QAction;
class LocateLineDialog;
class SubtitleTableEditor;
class SubtitleModelBase;
class QPlainTextEdit;
class QStandardItem;
class QTimer;
class QToolButton;
class QUndoStack;
class QxtGlobalShortcut;
class SmartTranslateDialog;
class SubtitleTableEditor;
class QItemSelection;
class QUrl;
class UnitConversionDialog;
// Child dialogs.
class AssPictureEditDialog;
class AssStyleManagerDialog;
class AssShowDialog;
class ChineseConversionDialog;
class CheckErrorDialog;
class ConflictTermsDialog;
class ConsistencyCheckDialog;
class FileTransferNotifyDialog;
class GrabVideoSubtitleDialog;
class JumpTimeDialog;
class LocateLineDialog;
class LookupWordDialog;
class PlayerControlDialog;
class TermConflictProcessDialog;
class TermsCheckDialog;
class TimeProofreadDialog;
class DubbingContextDialog;
class GenerateDubVoiceActorDialog;
class PrepareAITransDialog;
class SyllableConsistencyDialog;
class VoiceCharacterListDialog;
class VoiceTrackListDialog;
class TypoCheckDialog;
class VideoFrameInfo;
class WordsHighlightDialog;

class SubtitleEditPage : public QWidget, public CommonCommandCallBack, public DialogTextEditOwner {
    Q_OBJECT
public:
    struct ProjectState {
        bool loggedIn = false;
        bool hasProject = false;
        bool isLocalProject = false;
        bool isOnlineTask = false;
        bool canEditTask = false;
        bool editable = true;
    };

    explicit SubtitleEditPage(QWidget* parent = nullptr);
    ~SubtitleEditPage() override;

    // The steps that need the main window run here, once; a second call changes nothing.
    void setMainWindow(EditPageWindow* window);
    // Replaces every box and dialog of the page; null restores the page's own. Not owned.
    void setHost(EditPageHost* host);
    EditPageHost* host() const;

    ProjectState queryProjectState();
    bool isOnlineProject();
    void updateUiState();
    void setModified(bool modified, bool markPart);
    bool isModified() const;
    void setCurrentFile(const QString& path);
    QString currentVideo() const;
    void showMessage(const QString& text, const QSize& size = QSize(200, 80));
    void showStatusMessage(const QString& text);
    void setLayoutMode(int mode);
    int layoutMode() const;
    QByteArray saveLayoutState();
    void restoreLayoutState(const QByteArray& state);
    void updateLanguageLabels();
    void showFilePreview();
    bool hasMultipleParts() const;
    bool isDubbingBusy() const;
    // A dubbing job of the page's own beside the workspaces'; false stops them all.
    void setDubbing(bool dubbing);
    // The dubbing workspace of the mode (0 synthetic, 1 cloned voices), made on first need.
    DubbingContextDialog* dubbingWorkspace(int mode);
    bool originalEditHasSelection() const;
    bool originalTextSelected() const override;
    // The edit boxes of the current line's translation and original text: which of the two
    // boxes each is follows the setting TranslationEditUp.
    QPlainTextEdit* translationEdit() const;
    QPlainTextEdit* originalEdit() const;
    void centerAxisOverlay(AxisContainer* panel, QWidget* overlay);
    bool openSubtitle(const QString& filePath, bool bCheckSave, bool bCheckReopen,
                      bool bResetProjectData, bool useCurrVideo);
    // Writes the open project's unsaved edits beside it as its autosave copy.
    void writeAutoSaveCopy();
    ProjectData& projectData();
    QUndoStack* undoStack() const;
    QToolButton* toolbarButton(const QString& sourceText) const;
    QMenu* exportMenu() const;
    QToolButton* aiTransButton() const;
    MatchedTermDialog* matchedTermDialog() const;
    // The child dialogs that are costly to build, each made on its first use.
    AssShowDialog* assShowDialog();
    AssPictureEditDialog* assPictureEditDialog();
    PlayerControlDialog* playerControlDialog();
    CheckErrorDialog* checkErrorDialog();
    TypoCheckDialog* typoCheckDialog();
    TermsCheckDialog* termsCheckDialog();
    TermConflictProcessDialog* termConflictProcessDialog();
    UnitConversionDialog* unitConversionDialog();
    GrabVideoSubtitleDialog* grabVideoSubtitleDialog();
    // Forgets the cached project state, for callers that changed the page's project record.
    void invalidateProjectState();

    static QString archivesFolder();
    // Removes the regular files of `folder` whose last change plus one calendar month is before
    // `today`; links and folders stay.
    static void pruneArchives(const QString& folder, const QDate& today);
    static void setButtonIcons(ButtonIconProxy* proxy, QAbstractButton* button,
                               const QString& name, const QSize& iconSize = {});

    // Guards of the editing features; true when the action may go on.
    bool checkContentLock();
    bool checkTimeLock();
    bool checkSubtitleLoaded(const QString& message = {});
    bool checkEditPermission();
    bool checkLogin();
    SubCtx::SubtitleLock subtitleLock() const;
    void getTaskIdAndName(qint64& id, QString& token) const;
    // Saving the open online task as a local project comes with the save operations.
    bool saveAsLocalProject();
    void updateVideoAndSubtitleDuration();
    void stepBackFrames();
    void stepBackOneFrame();
    void switchRibbonPage(int group, int workPage, int tableSection, bool force);

    // CommonCommandCallBack
    int getCurrentPartIndex() override;
    void updatePartRowRange(int partIndex, int rowDelta, bool updateDuration) override;
    bool switchToPart(int partIndex) override;
    bool queryOnlineRowState(int row, void* first, void* second) override;
    bool fillLastModifyTime(SubCtx::SubtitleDialog& line) override;
    void updateTranslateLanguages(int originalLanguage, int translationLanguage) override;
    void applyFileStyle(const QString& styleName, const SubCtx::SubtitleStyle& style) override;
    void modifyDialog(int row, const SubCtx::SubtitleDialog& line) override;
    void updateModified(bool modified) override;
    void updateSrtStyle(const QVariantMap& srtMeta) override;
    void setPlayerDefaultStyle() override;
    QString currentFile() override;
    QStringList extraInputArgs() override;
    QMap<int, QVariant> videoInfo() override;
    bool checkOfflineOnly() override;

    Ui::SubtitleEditPage* form() const;

    // Opening and closing subtitles, videos, texts and projects.
    void openSubtitleForMainWindow(const QString& file);
    void loadVideoFile(const QString& path, bool autoOpenSubtitle);
    void setDocumentVideo(const QString& file, bool forceSave);
    void onVideoFileChosen(const QString& file);
    void onProjectFileOpened(const QString& file, bool attach, bool forceSave);
    void askCloseTaskAndLoad(const QString& file);
    void clearProjectInfo();
    void changeLanguageDirection();
    // The value entered, or `value` when cancelled.
    double getDoubleValue(const QString& title, const QString& label, double value,
                          double minimum, double maximum, int decimals, bool* accepted);
    // The local files of a drop: the first subtitle and the first video or audio file count.
    void openDroppedFiles(const QList<QUrl>& urls);


    // Child dialogs: the results they send back, applied as undoable changes.
    void modifyRowTexts(int row, QString transText, QString originText,
                        const SubCtx::SubtitleDialog& line);
    void modifyRowTime(int row, int startTime, int endTime);
    void modifyRowStyle(int row, const QVariantMap& styles,
                        const QStack<QPair<QString, QVariant>>& opAttr, int type);
    // One ModifySubtitleCommand; nothing without rows.
    void pushModifyCommand(const QList<int>& rows, const QList<SubCtx::SubtitleDialog>& lines);
    // Drops the term decisions (resetTerm) or the spelling decisions of every line of every
    // part, bypassing the undo stack; false when editing is not permitted.
    bool resetSpellMarks(bool resetTerm);
    void reloadCloudTermBase(qint64 termBaseId);
    QListWidgetItem* termBaseListItemById(qint64 termBaseId) const;
    // The player control's audio-track choices, (text, number), of a media probe's JSON text;
    // false when it is not JSON or lists no streams.
    static bool audioTracksOfProbe(const QString& probeJson, QList<QPair<QString, int>>& tracks);
    // Later features the dialogs reach: ASS editors and file styles.
    void openAssEditor();
    bool findMaskDrawing(const QString& text, AssMaskSettings& out);

    // Tags of lines and the line filters.
    void applyDialogFilter(QComboBox* combo, int index, bool interactive);
    // The filter without the player's lines; whether it was applied.
    bool filterDialogs(QComboBox* combo, int index, bool interactive);
    void ensureTagDefined(const SubCtx::SubtitleTag& tag);
    void addTagToRows(const QList<int>& rows, const QPair<QString, QString>& tag);
    void setTagColors(const QMap<QString, QColor>& colors);
    void resetTags();
    void pushAllMarks();
    QList<SubCtx::SubtitleTag> tags() const;
    SubCtx::SubtitleTag currentTag() const;
    // Not a slot: the form would look for a widget of that name.
    void on_postil();
    // The current line in its edit boxes, and saving.
    void tryCommitDialogEdit();
    void loadCurrentLineToEditors();
    void updateEditBoxTitles();
    void updateEditBoxLanguages();
    bool isLineTimeChanged(int row, int start, int end) const;
    bool isOriginalTextChanged(int row, const QString& text) const;
    QString documentText(const SubCtx::SubtitleData& document, bool fixScaleX);
    bool saveProject(bool waitOnlineSync = true);
    bool saveProjectToLocal(const QString& forceErrorNotify = QString());
    // The save of a timer or an event: a failure shows the status text, and `failMessage` as a
    // toast once until a save succeeds again; never a box or a dialog.
    bool saveUnattended(const QString& failMessage);
    void restoreProjectProgress(int projectId);
    static QString progressFilePath(int projectId);
    // Where archiving takes the time from; tests set a fixed clock. Null restores the real one.
    static void setArchiveClock(std::function<QDateTime()> clock);
    // The checkable "time lock" and "content lock" entries of the table's context menu.
    QAction* timeLockAction() const;
    QAction* contentLockAction() const;
    void updateLockButtons(const SubCtx::SubtitleLock& lock);
    void storeSubtitleLock(const SubCtx::SubtitleLock& lock);
    bool setupLockPassword(bool lockTime, bool lockContent);
    bool verifyLockPassword(bool lockTime, bool lockContent);
    // Working in the table: locating lines, the context menu, line operations, find and replace.
    using FindReplaceContext = FindReplaceDialog::FindReplaceContext;
    void initTableContextMenu();
    QAction* addShortcutAction(GlobalSettings::SettingKey key, const QString& text, QMenu* menu);
    // Shows the table menu at a point of the table's viewport, its tag entries matching the
    // selection.
    void popupTableContextMenu(const QPoint& viewportPos);
    QMenu* tableContextMenu() const;
    void seekToCurrentLineStart();
    void chooseTagsForSelectedLines();
    // Which mark of a number cell a point of the table's viewport falls on.
    enum class NumberMark { None, Tag, Postil };
    static NumberMark numberMarkAt(const QRect& cell, int digits, const QPoint& point);
    // False when no line was found to change.
    bool applyModifiedLines(const QList<SubCtx::SubtitleDialog>& lines, QObject* sender);
    // Sides: 1 the translation, 2 the original.
    bool findInLineTexts(const SubCtx::SubExtData& texts, const FindReplaceContext& context,
                         bool forward, int side, int from, int& foundSide, int& start,
                         int& end);
    bool replaceInLineTexts(const SubCtx::SubExtData& texts, const FindReplaceContext& context,
                            SubCtx::SubExtData& result);
    bool replaceSelectedMatch(const SubCtx::SubExtData& texts, const FindReplaceContext& context,
                              int side, int selectionStart, int selectionEnd,
                              SubCtx::SubExtData& result, int& newStart, int& newEnd);
    SubtitleTableEditor* tableEditor() const;
    FindReplaceDialog* findReplaceDialog();
    LocateLineDialog* locateLineDialog() const;

    // Player wiring, the preview subtitle and the timeline panels.
    void loadVideo(const QString& file, const QString& decryptionKey);
    void loadFrameIndex(const QString& file, const QSharedPointer<VideoFrameInfo>& frameInfo);
    void writeRenderedSubtitle(const SubCtx::SubtitleData& document);
    void reloadPlayerSubtitle(const QString& file);
    // Writes the preview file and has the player reload it when its bytes changed.
    void refreshPlayerSubtitle(const SubCtx::SubtitleData& document);
    void refreshPlayerSubtitle();
    // Once for a burst of changes, after the last and after any long change under way: each
    // refresh copies the whole document.
    void postPlayerSubtitleRefresh();
    void applyPlayerSubtitleStyle();
    void followPlayTime();
    void deferDialogTime(int row, int start, int end);
    void updateButtonToolTips();
    static QString renderedSubtitleFile();
    void addBlocksForRows(int first, int last);
    void updateBlocksForRow(int row, const SubCtx::SubtitleDialog& line);
    void updateBlocksForRows(const QList<int>& rows);
    void removeBlocksForRows(int first, int last);
    bool checkWaveSelection(AxisPanelBase* panel);
    void setWavesLabelVisible(bool visible);
    void fitAxisPage();
    void scrollRightPanels();
    void fitRightPanels();

public slots:
    void playControl(int key);
    void onPaused(bool p);
    void incSpeed10();
    void decSpeed10();
    void doubleSpeed();
    void halveSpeed();
    void normalSpeed();
    void incVolume();
    void decVolume();
    void onVideoParamsChanged(const Mpv::VideoParams& params);
    void onVideoPlayed();
    void onVideoStopped();
    void onVideoTimeChanged();
    void onVideoTrackerWheel(int orientation, int wheelStep);
    void closeVideoFile();
    void calcDialogTimeoffset(const SubCtx::SubtitleDialog& dlgData);
    void onDialogBlockChanged(DialogBlock* block);
    void onDialogBlockSelected(DialogBlock* block);
    void onSplitDialog(int time, DialogBlock* block);
    void onSelectionAreaClicked(AxisPanelBase* panel);
    void onSubmitPanelDlgBlock(AxisPanelBase* panel);
    void onAddDialogForSelectedWaves(AxisPanelBase* panel);
    void onAxisSplitSubtitle();
    // Machine translation and the term panel.
    void loadTaskTermBases();
    void loadDocumentTermBases();
    bool loadTermBasesFromJson(const QJsonArray& array);
    void updateTermBasesFromJson(const QJsonArray& array);
    TermBaseItemWidget* addTermBaseItem(const TBCtx::TermBase& base, int source,
                                        const QString& path);
    TermBaseItemWidget* addCloudTermBaseItem(const QJsonObject& termBase);
    void setTermBasePathsInProject(const QList<QPair<qint64, QString>>& entries);
    QList<qint64> referencedCloudTermBaseIds() const;
    QList<TBCtx::Term> allTerms() const;
    QMap<qint64, qint64> termToBaseMap() const;
    // How long a wait on the server (quota booking, submission) may last before it counts as
    // failed; 30 s unless changed.
    void setServerWaitLimit(int ms);
    // The user data folder's "term_base" + "/" + id + "_" + the name made safe + ".tbx".
    static QString cloudTermBasePath(qint64 id, const QString& name);
    // Styles, SRT/ASS conversion and the ASS editors.
    void openStyleEditor();
    void editSrtStyle();
    void openAssStyleManager();
    // False when the user cancelled the choice of template.
    bool convertToAssWithTemplate();
    void updatePlayResLabel(const SubCtx::SubtitleData& document);
    static QFont fontOfStyle(const SubCtx::SubtitleStyle& style);
    static SubCtx::SubtitleStyle styleOfFont(const QFont& font);
    // Whether the open file is an ASS file, or a project holding an ASS document.
    bool isAssFileOpen() const;
    void openMaskEditor();
    static QString screenshotFolder();

public slots:
    void tryEditRuby();

public slots:
    void onOpenProject(const QString& projectId);
    void onOpenTask(const QString& taskId);
    void onOpenUrl(const QString& url);
    void onPrePageChanged(int tab);
    void onPostPageChanged(int tab);
    void onMainStackChanged(int index);
    void onLoginSuccessNotify(const QString& userInfo, const QString& facePath,
                              bool showGptButton);
    void onLogoutNotify();
    void onCollapseToolbarRequested(bool collapsed);
    void onSplashWidgetClosed();
    void onShortcutsApplied();
    void onUsingAudioTime(bool bUse);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& task, int succeeded);
    void onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& task,
                                     const QString& reason);
    void onUploadTaskUploadCompleted(const LocalStorage::UploadTaskItem& task);
    void onUploadTaskAIGenerateCompleted(const LocalStorage::UploadTaskItem& task);
    void onUploadTaskRemoved(const LocalStorage::UploadTaskItem& task);
    void onDownloadTaskDownloadCompleted(const LocalStorage::DownloadTaskItem& task);
    void onOpenDownloadedFile(const QString& file);
    void onSwitchTaskDetailPage(qint64 taskId, const QString& taskName);
    void onModifyMainModelData(const QList<SubCtx::SubtitleDialog>& newDlgDatas);
    void onModifyDialogsVoiceCharacterName(const QString& oldName, const QString& newName);
    void onUpdateDialogsVoiceId(const QString& character, const QString& voiceId);
    void onListenRecordLoadRequested(const QString& content);
    void onUndoStackIndexChanged(int index);
    void onSettingChanged(GlobalSettings::SettingKey key, const QString& value);
    void onSubFileModifiedMonitorTimeout();

    // Toolbar entries.
    void onNewProjectClicked();
    void onOpenProjectClicked();
    void onSaveProjectClicked();
    void onRemoveProjectClicked();
    void onOpenSubtitleClicked();
    void onAppendSubtitleClicked();
    void onOpenTextClicked();
    void onOpenBlankVideoClicked();
    void onOpenVideoClicked();
    void onCloseVideoClicked();
    void onMyTaskClicked();
    void onCreateProjectClicked();
    void onCloudInfoClicked();
    void onCloudFileClicked();
    void onExportMultiSubtitle();
    void onExportSrtClicked();
    void onExportGraphicClicked();
    void onWizardClicked();
    void onUnitConvClicked();
    void onCustomerServiceClicked();
    void onMyAccount();
    void onRecharge(int type);

    // Bound by name to the form's widgets and to the buttons of the timeline tool strip.
    void on_snapshotCombo_currentIndexChanged(int index);
    void on_videoTracker_sliderReleased();
    void on_stopButton_clicked();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_playPauseButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_srtStyleButton_clicked();
    void on_jumpTimeButton_clicked();
    void on_hideSubtitleButton_clicked();
    void on_playControlButton_clicked();
    void on_alignCurrentButton_clicked();
    void on_alignAfterButton_clicked();
    void on_alignAllButton_clicked();
    void on_fillStartTimeButton_clicked();
    void on_fillEndTimeButton_clicked();
    void on_fontButton_clicked();
    void on_videoAutoSeekButton_toggled(bool checked);
    void on_dialogTrackButton_toggled(bool checked);
    void on_volumeButton_clicked();
    void on_queryWordsButton_clicked();
    void on_changeCaseButton_clicked();
    void on_chineseConversionButton_clicked();
    void on_aiListenButton_clicked();
    void on_aiTimeProofreadButton_clicked();
    void on_smartDubbingButton_clicked();
    void on_saveManageButton_clicked();
    void on_completeTransButton_clicked();
    void on_zoominButton_clicked();
    void on_dialogFlipButton_clicked();
    void on_zoomoutButton_clicked();
    void on_abLoopButton_toggled(bool checked);
    void on_shortcutKeyButton_clicked();
    void on_prevDialogButton_clicked();
    void on_nextDialogButton_clicked();
    void on_unloadSubtitleFileButton_clicked();
    void on_unloadVideoFileButton_clicked();
    void on_convertInnerSubTypeButton_clicked();
    void on_editGroupButton_clicked();
    void on_operateGroupButton_clicked();
    void on_toolGroupButton_clicked();
    void on_axisButton_clicked();
    void on_dubButton_clicked();
    void on_smartCorrectButton_clicked();
    void on_smartBaseButton_clicked();
    void on_projectInfoButton_clicked();
    void on_newLinesButton_clicked();
    void on_removeLinesButton_clicked();
    void on_removeLineBreaksButton_clicked();
    void on_swapLinesButton_clicked();
    void on_swapShowOrderButton_clicked();
    void on_clearOriginalButton_clicked();
    void on_clearTranslationButton_clicked();
    void on_addContentButton_clicked();
    void on_tagButton_clicked();
    void on_cancelTagButton_clicked();
    void on_tagManagerButton_clicked();
    void on_tagModeButton_clicked();
    void on_findButton_clicked();
    void on_findNextButton_clicked();
    void on_replaceButton_clicked();
    void on_locateDialogButton_clicked();
    void on_locateByIndexButton_clicked();
    void on_ccProcessButton_clicked();
    void on_noShowPunctButton_clicked();
    void on_mergeSingleButton_clicked();
    void on_mergeMultiButton_clicked();
    void on_adjustRowSpacingButton_clicked();
    void on_mergeIdenticalButton_clicked();
    void on_offsetTimeButton_clicked();
    void on_extendTimeButton_clicked();
    void on_splitButton_clicked();
    void on_alignFrameButton_toggled(bool checked);
    void on_styleManagerButton_clicked();
    void on_styleSettingButton_clicked();
    void on_clearAssCodeButton_clicked();
    void on_videoMaskEditButton_clicked();
    void on_imageToAssButton_clicked();
    void on_styleSettingHelpButton_clicked();
    void on_axisPrevDialogButton_clicked();
    void on_axisNextDialogButton_clicked();
    void on_playRangeButton_clicked();
    void on_stopPlayRangeButton_clicked();
    void on_playBeforeLeftBarButton_clicked();
    void on_playAfterRightBarButton_clicked();
    void on_playAfterLeftBarButton_clicked();
    void on_playBeforeRightBarButton_clicked();
    void on_playFromLeftBarToEndButton_clicked();
    void on_advanceLeftBarButton_clicked();
    void on_delayRightBarButton_clicked();
    void on_locateAxisFlagButton_clicked();
    void on_submitCurDlgBlockButton_clicked();
    void on_addDialogForSelectedWaves_clicked();
    void on_switchWavesOrSpectrumButton_clicked();
    void on_absorbButton_toggled(bool checked);
    void on_hideDialogSettingButton_clicked();
    void on_clearOverlapButton_clicked();
    void on_splitModeButton_toggled(bool checked);
    void on_characterListButton_clicked();
    void on_clearCharacterButton_clicked();
    void on_syllableConsistencyButton_clicked();
    void on_cloneTrackButton_clicked();
    void on_smartDubbingNewButton_clicked();
    void on_contentCheckButton_clicked();
    void on_spellingCheckButton_clicked();
    void on_wordsHighlightButton_clicked();
    void on_consistencyCheckButton_clicked();
    void on_loadCloudTermBasesButton_clicked();
    void on_loadLocalTermBasesButton_clicked();
    void on_createLocalTermBaseButton_clicked();
    void on_extractPlaceholdersButton_clicked();
    void on_replacePlaceholdersButton_clicked();
    void on_manageCloudTermBasesButton_clicked();
    void on_showMatchedTermButton_clicked();
    void on_termsCheckButton_clicked();
    void on_termBaseList_currentItemChanged(QListWidgetItem* current, QListWidgetItem* previous);
    void on_termBaseList_customContextMenuRequested(const QPoint& pos);
    void on_addTermButton_clicked();
    void on_editTermButton_clicked();
    void on_removeTermButton_clicked();
    void on_cloudTermBaseMoreButton_clicked();
    void on_termKeywordEdit_returnPressed();
    void on_searchTermButton_clicked();
    void on_resetSearchTermButton_clicked();
    void on_termsTable_doubleClicked(const QModelIndex& index);
    void on_infoListWidget_itemSelectionChanged();
    void on_fileBrowserButton_clicked();
    void on_videoBrowserButton_clicked();
    void on_changeButton_clicked();
    void on_removeButton_clicked();
    void on_modifyButton_clicked();
    void on_convertButton_clicked();
    void on_projectInfoLable_clicked();
    void on_videoAndSubtitleDurationLabel_clicked();
    void on_axisPrevDialogNewButton_clicked();
    void on_axisNextDialogNewButton_clicked();
    void on_playRangeNewButton_clicked();
    void on_stopPlayRangeNewButton_clicked();
    void on_playBeforeLeftBarNewButton_clicked();
    void on_playAfterRightBarNewButton_clicked();
    void on_playAfterLeftBarNewButton_clicked();
    void on_playBeforeRightBarNewButton_clicked();
    void on_playFromLeftBarToEndNewButton_clicked();
    void on_advanceLeftBarNewButton_clicked();
    void on_delayRightBarNewButton_clicked();
    void on_locateAxisFlagNewButton_clicked();
    void on_submitCurDlgBlockNewButton_clicked();
    void on_addDialogForSelectedWavesNew_clicked();
    void on_switchWavesOrSpectrumNewButton_clicked();
    void on_clearOverlapNewButton_clicked();
    void on_splitModeNewButton_toggled(bool checked);
    void on_enlargeButton_clicked();
    void on_narrowButton_clicked();
    void on_shotDetectButton_clicked();
    void on_clearanceCheckButton_clicked();
    void on_eliminateAllButton_clicked();
    void showEdgesLeftInPlace(int count);

    // Opening and closing subtitles, videos, texts and projects.
    void openFile(const QString& file, bool useCurrVideo = false);
    void openVideo(const QString& filePath);
    void openText(const QString& filePath);
    void openProject(int projectId);
    bool queryCloseProject(bool queryClose = true);
    bool queryCloseSubtitleFile(bool useCurrVideo = false);
    bool queryCloseSubtitleProject(bool useCurrVideo = false);
    void closeProject();
    bool closeSubtitleFile(bool useCurrVideo = false);
    void onOpenFile();
    void onSubtitleModelLoaded();
    void onSubtitleModelCleared();

    // Table interaction, line operations, find and replace.
    void onSubtitleClicked(const QModelIndex& index);
    void onSubtitleDoubleClicked(const QModelIndex& index);
    void onSubtitleSortRequested(int column, Qt::SortOrder order);
    void onDialogSelectionChanged(const QItemSelection& selected, const QItemSelection& deselected);
    void selectionItemChange();
    void targetItem(QStandardItem* item);
    void onLocateItemAndSeek(QStandardItem* item);
    void onLocateRow(int number);
    void onLocateRowByDialog(const SubCtx::SubtitleDialog& line);
    void onRemoveDialogs(QTableView* view, const QList<int>& rows);
    void onAlterCurTriggered();
    void onAlterFollowingTriggered();
    void onAlterAllTriggered();
    void onAlterBetweenTagsTriggered();
    void pasteDialogs();
    void doFindNext(const FindReplaceDialog::FindReplaceContext& context);
    void doFindPrevious(const FindReplaceDialog::FindReplaceContext& context);
    void doFilter(const FindReplaceDialog::FindReplaceContext& context);
    void doReplaceSelectedText(const FindReplaceDialog::FindReplaceContext& context);
    void doReplaceInSelectedRows(const FindReplaceDialog::FindReplaceContext& context);
    void doReplaceInAll(const FindReplaceDialog::FindReplaceContext& context);
    void doReplaceForRows(const FindReplaceDialog::FindReplaceContext& context,
                          const QList<int>& rows);
    void doSelectInDialogEdit(QPlainTextEdit* box, int start, int end);
    // Entries of the menus whose features come with later work.
    void onAssShow();
    void onAiGrabSubtitle();
    void onRecognizeSubtitle();
    void onFrameToFrame();

    // Child dialogs and tags: slots the dialogs reach.
    void filterSpecifiedDialogRows(const QList<int>& rows);
    void onAddExtTag(const QList<int>& rows, const QColor& color, const QString& tag);
    void onWordsHighlightRequested();
    void onCancelHighlightRequested();
    void onWordsFilterRequested();
    void updateFiltersForTags();
    void onModifyFileStyle(const QString& styleName, const SubCtx::SubtitleStyle& oldStyle,
                           const SubCtx::SubtitleStyle& newStyle);
    QString screenShotForAss();
    // The current line in its edit boxes, and saving.
    void onCurDialogChanged(int row);
    bool onDialogTextCommitted(int row, const QString& text);
    void startTimeChanged();
    void endTimeChanged();
    void subTitleDurationChanged();
    void setTextEditSeleced();
    void focusOriginalEdit();
    void focusTranslationEdit();
    void focusSubtitleTable();
    void onDialogEditSelectCompleted();
    void onBufferSubTimeout();
    // The copy is written on another thread; waitForArchive() returns once it is there.
    void archiveCurrentSubtitle();
    void waitForArchive();
    void recordProjectProgress();
    void onSavePageTableSection(int tableSectionNumber);
    void onSaveCorrectTemplateToZvuml(qint64 templateId, qint64 lastModifyTime,
                                      const QString& path);
    void rapidVideoMake();
    // Machine translation and the term panel.
    void onSingleLineTranslate(QString originText,
                               std::function<void(QJsonDocument&)> successCallback);
    void onMachineTrans();
    void onMachineTransBatch();
    void onMultiLineTranslate();
    void onAddToTerms();
    void closeTermbases();
    void checkCloudTermBasesLastModifiedTime();
    void onTermBasesStatusResponsed(const QMap<qint64, qint64>& statusMap);
    void onTermBasesTemplatesStatusResponsed(const QMap<qint64, qint64>& termbaseMap,
                                             const QMap<qint64, qint64>& templateMap);
    void onFinishedCheckMatchedTerms(const QList<TBCtx::Term>& terms);
    // Account, web bridge and push-channel events.
    void onTaskAIGenerateStatusResponsed(qint64 taskId, int aiStatus);
    void onTimeUpdateTaskStatusResponsed(const QJsonObject& dataObj);
    void onAIMonitorTimeout();
    void onBeginTranslateNotify(qint64 taskId, qint64 taskMemberId);
    void openUrl(const QString& url);
    // Uploads, downloads and task creation.
    void onUploadVideoNotify(qint64 taskId, int createType, bool isSecret);
    void onDownloadRequested(const QString& url, const QString& filename);
    void onDownloadVideoFromCloudFile(const QString& url, const QString& localFile, qint64 taskId);
    void onDragUpload(int teamId, int directoryId, const QStringList& fnames);
    void onBatchDownloadRequested(const QString& teamId, const QString& directoryIds);
    void onBatchUploadRequsted(int teamId, int directoryId);
    void onViewEncrypVideo(qint64 taskId, int isSecret, int isPreview);
    void onTransferClicked();
    void onCreateProjectRequested(qint64 projectId, const QString& fromLang, const QString& toLang);
    void preCreateTaskWithCurrentSubtitleAndVideo();

public:
    // Dubbing: the character of lines and the keys of the character lists.
    void applyVoiceCharacter(const QList<int>& rows, const SubCtx::VoiceCharacter& vc,
                             int dubMode);
    void addSelectedLinesToCharacter();
    void assignSelectedCharacter();
    void onMergeMultiDub(QTableView* view, const QList<int>& selRows);
    // AI tools: the evaluation page of the task.
    void evaluationBtnClicked();

public:
    // The AI listen action hands its task to the cloud and watches it from here.
    void startAiMonitoring(qint64 taskId);
    qint64 aiMonitoredTask() const;
    QString taskDetailUrl(qint64 taskId, const QString& taskName) const;
    void openTask(qint64 taskId, qint64 taskMemberId, bool askVideo,
                  std::function<void()> callback);
    void setProjectVideo(const QString& path, bool force);
    void updateTask(const QJsonObject& dataObj);

signals:
    void setMainWindowTitle(const QString& title);
    void markSystemMessageUnread(bool unread);
    void switchTab(ZORVU::MainWindowTab tab);
    void navigate(const QString& url);
    void navigateInNewTab(const QString& url);
    void videoFileLoaded(const QString& videoFile);
    void videoFileUnloaded();
    void subtitleFileLoaded();
    void subtitleFileUnloaded();
    void projectOpened();
    void projectClosed();
    void reloadCurrentBrowser();
    void reloadAllBrowsers();
    void addNewUploadTask(const LocalStorage::UploadTaskItem& task);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem& task);
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem& task,
                            QWebEngineDownloadItem* downloadItem);
    void switchFileTransferTab(FileTransferPage::TransferTabType tab);
    void rapidVideoMakeRequested(const QString& videoFile, const QString& subtitleFile);
    void tryOpenImage2Ass();
    void updateTaskDetailForBrowsers(qint64 taskId);
    void updateLoginStateForBrowsers();
    void prepareCreateTask(const QString& taskName, const QString& videoName,
                           const QString& subName, const QString& subFileBase64);
    void updateBrowserStateAfterTasksProjected(qint64 projectId);
    void generateGram(int nType);
    void setShortcutsRequested();
    void showMatchedTerm(bool show);
    void setTimeLock(bool locked);
    void setContentLock(bool locked);
    void checkCurrentMatchedTerms(const SubCtx::SubtitleDialog& dlgData,
                                  const QList<TBCtx::Term>& allTerms);
    void ignoreDialogTermSucc(int row);
    void resetSpellRejectAndIgnoreSucc();
    void appendFileTransferPageError(const QString& name, const QString& desc);
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);
    void tryLogin();
    void tryLogout();
    void tryOpenWizard();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void closeEvent(QCloseEvent* event) override;
    void enterEvent(QEvent* event) override;
    void leaveEvent(QEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    void initToolbar();
    void initRibbon();
    void initTimers();
    void initEditBoxes();
    void hideStartUpWidgets();
    void loadRenderingTemplate();
    bool handleStandardShortcut(const QKeySequence& sequence);
    void registerHotKeys();
    void releaseHotKeys();
    void applyTableSectionSetting(GlobalSettings::SettingKey key);
    void switchRibbonGroup(int group, GlobalSettings::SettingKey sectionKey);
    void matchTermsForEditBoxes();
    bool currentLineHasRuby() const;
    bool isEditPageTab(int tab) const;
    void showSmartTranslate();
    QString dateText(const QDateTime& time) const;

    std::unique_ptr<Ui::SubtitleEditPage> ui;
    std::unique_ptr<EditPageHost> m_ownHost;
    EditPageHost* m_host = nullptr;
    EditPageWindow* m_window = nullptr;
    ProjectData m_projectData;
    ProjectManage* m_projectManage = nullptr;
    QUndoStack* m_undoStack = nullptr;
    QString m_currentFile;
    QString m_currentVideo;
    bool m_modified = false;
    // A change the undo stack cannot take back, made since the last save.
    bool m_changedOffStack = false;
    bool m_bufferPending = false;
    // Long work in progress: opens (their questions, progress dialogs and reads turn the event
    // loop) and changes of many rows (their chunks do), and what was asked of the page
    // meanwhile, put off until they end.
    int m_longWorkDepth = 0;
    QList<std::function<void()>> m_afterLongWork;
    // The progress of an open too long to wait for unseen, shown while its reads and its rows
    // run, and whether its Cancel was pressed.
    QPointer<CustomProgressDialog> m_openProgress;
    bool m_openCancelRequested = false;
    QDateTime m_projectLastModified;
    CsriWrapper* m_renderers[2] = {nullptr, nullptr};
    DelayTask* m_playerTimeTask = nullptr;
    DelayTask* m_playerSubtitleTask = nullptr;
    EventJoin* m_eventJoin = nullptr;
    Md5Calculator* m_md5 = nullptr;
    QMap<int, QVariant> m_videoInfo;
    bool m_videoEncrypted = false;
    bool m_dubbing = false;
    QMap<GlobalSettings::SettingKey, std::function<void()>> m_shortcutHandlers;
    QxtGlobalShortcut* m_altSpaceHotKey = nullptr;
    QxtGlobalShortcut* m_altF4HotKey = nullptr;
    QList<QToolButton*> m_groupButtons;
    QPlainTextEdit* m_lastFocusedEdit = nullptr;
    bool m_lineLoading = false;
    SubCtx::SubtitleData m_renderTemplate;
    int m_layoutMode = 0;
    QScrollArea* m_rightPanels = nullptr;
    qint64 m_watchedAiJob = -1;
    QHash<QString, QPointer<MessageDialog>> m_lastTransferNotices; // by title
    bool m_networkOk = true;
    bool m_networkWarningShown = false;
    QList<QMetaObject::Connection> m_connections;
    QMap<QString, QToolButton*> m_toolbarButtons;
    QMenu* m_exportMenu = nullptr;
    ButtonIconProxy* m_toolbarIcons = nullptr;
    ButtonIconProxy* m_ribbonIcons = nullptr;
    SmartTranslateDialog* m_smartTranslate = nullptr;
    MatchedTermDialog* m_matchedTermDialog = nullptr;
    UnitConversionDialog* m_unitConversionDialog = nullptr;

    QTimer* m_subUnitTimer = nullptr;
    QTimer* m_bufferTimer = nullptr;
    QTimer* m_progressTimer = nullptr;
    QTimer* m_aiMonitorTimer = nullptr;
    QTimer* m_statusTimer = nullptr;
    QTimer* m_archiveTimer = nullptr;
    QTimer* m_cloudTermBasesTimer = nullptr;
    QTimer* m_wordCutTimer = nullptr;
    QTimer* m_taskTimeTimer = nullptr;
    QTimer* m_blockOrderTimer = nullptr;

    // The project state is asked on every current-line change; it is recomputed only when what it
    // is made of changed.
    struct StateKey {
        int projectId = -1;
        bool loggedIn = false;
        int editRole = 1;
        bool operator==(const StateKey& other) const
        {
            return projectId == other.projectId && loggedIn == other.loggedIn
                && editRole == other.editRole;
        }
    };
    bool m_stateCached = false;
    StateKey m_stateKey;
    ProjectState m_state;

    // Opening and closing subtitles, videos, texts and projects.
    void initOpening();
    // Runs ffmpeg with the arguments (the output last) under the progress box; true when the
    // video was made. A failure, not a cancel, is told in the status line.
    bool makeBlankVideo(const QStringList& arguments, int durationSeconds);
    void afterBlankVideo(int width, int height);
    QString sameNamedSubtitle(const QString& video) const;
    bool appendIntoProjectWithoutSubtitle(const QString& source, const QString& codec);
    bool appendLinesFromFile(const QString& file, const QString& codec);
    bool askToStopDubbing();
    // Yes saves, No drops the autosave copy; false when the document must stay open.
    bool askToSaveOrDiscard(const QString& question);
    void discardAutoSaveCopy();
    void resetProjectRecord();
    QString m_importedTextPath;
    int m_textImportKind = 0;
    QString m_textImportStyleTemplate;
    QString m_textImportProjectPath;

    // Exporting the document. The XML sequences are the XML list of the export dialog.
    void exportSubtitle(bool xmlSequence);
    // With several parts, the table's lines go into their part first, so every part is current.
    void storeTableIntoPart();

    // Table, project-manager and table-editor wiring.
    void initTableWiring();
    void onSubtitlePreOpen();
    void onSubtitlePostOpen(const SubCtx::SubtitleData& document);
    void onSubtitleUnloaded();
    void onProjectCreated(int row, const QString& video);
    void onProjectManageClosed();
    void onModelVideoFileChanged(const QString& path);
    void onDubSerialNoChanged(const QString& serialNo);
    void recordProjectInStorage();
    void updateVisibleRows();
    // The term panel's entry for the term bases a document names; it comes with the term panel.
    void onTermBasesOfTask(qint64 templateId, const QString& templatePath);
    SubtitleTableEditor* m_tableEditor = nullptr;
    bool m_skipNextAxisMove = false;

    // Child dialogs.
    void initChildDialogs();
    void connectAssEditor();
    void connectFindReplace();
    void connectLineDialogs();
    void connectPlayerControl();
    void connectPageLocks();
    void connectErrorChecker();
    void connectCheckers();
    void connectTypoChecker();
    void connectTermsChecker();
    void connectTermDialogs();
    void connectPictureTools();
    void connectPictureEditor();
    void connectSubtitleGrabber();
    void startGrabbingFromVideo();
    void renderAssPreview(CsriWrapper::RenderMode mode, int t, bool isRefresh, bool isScreenShot);
    void addLinesFromAssEditor(int insertedRow, const QList<SubCtx::SubtitleDialog>& lines);
    void removeLinesFromAssEditor(const QList<int>& rows);
    void eliminateOverlapRows(const QList<int>& rows);
    void reverseSubtitles(const QList<int>& rows);
    void storeShownPartBeforeCheck();
    void targetTerm(qint64 termBaseId, qint64 termId);
    void lookUpWordDetail(const QString& word, const QString& from, const QString& to);
    void applyChineseConversion(int row, const SubCtx::SubtitleDialog& newDlgData);
    void onVideoLoadedForDialogs();
    void onVideoUnloadedForDialogs();
    void setHeaderLockIcon(int column, bool locked);
    void followCurrentLineInMaskEditor(int row);
    void applyMaskEditor();
    void insertPictureLines();
    QImage screenShotImage();

    AssShowDialog* m_assShowDialog = nullptr;
    FindReplaceDialog* m_findReplaceDialog = nullptr;
    LookupWordDialog* m_lookupWordDialog = nullptr;
    ChineseConversionDialog* m_chineseConversionDialog = nullptr;
    // Counts the conversions asked for: the lines of one conversion are one undo step.
    int m_chineseConversionSession = 0;
    JumpTimeDialog* m_jumpTimeDialog = nullptr;
    PlayerControlDialog* m_playerControlDialog = nullptr;
    CheckErrorDialog* m_checkErrorDialog = nullptr;
    WordsHighlightDialog* m_wordsHighlightDialog = nullptr;
    ConsistencyCheckDialog* m_consistencyCheckDialog = nullptr;
    TypoCheckDialog* m_typoCheckDialog = nullptr;
    TermsCheckDialog* m_termsCheckDialog = nullptr;
    TermConflictProcessDialog* m_termConflictProcessDialog = nullptr;
    ConflictTermsDialog* m_conflictTermsDialog = nullptr;
    AssMaskEditDialog* m_assMaskEditDialog = nullptr;
    AssPictureEditDialog* m_assPictureEditDialog = nullptr;
    GrabVideoSubtitleDialog* m_grabVideoSubtitleDialog = nullptr;
    LocateLineDialog* m_locateLineDialog = nullptr;
    FileTransferNotifyDialog* m_fileTransferNotifyDialog = nullptr;
    QString m_assPreviewBackground;

    // Tags of lines and the line filters.
    void initTags();
    void initAlterMenus();
    // The filter of the filter box's current entry; none for "Setting...".
    SubtitleDialogFilterBase* currentLineFilter() const;
    void onFilterActivated(int index);
    void showFilteredRows(const QList<int>& rows);
    void markFilteredBlocks(const QList<int>& rows);
    void chooseFilterRange(QComboBox* combo);
    void savePostils(const QList<int>& rows, const QList<SubCtx::SubtitlePostil>& postils,
                     qint64 userId);
    void updateDocumentTags();
    QMap<QString, QColor> tagColors() const;

    QList<SubCtx::SubtitleTag> m_tags;
    SubCtx::SubtitleTag m_currentTag;
    // The tags new lines receive.
    QList<QPair<QString, QString>> m_tagModeTags;
    QList<QPair<QString, QString>> m_filterTags;
    int m_appliedFilterIndex = -1;
    // The combo's entries point at these.
    std::vector<std::unique_ptr<SubtitleDialogFilterBase>> m_lineFilters;
    // Kept by the term panel: its confirmed term words and term translations, which the
    // spelling check reads, and every term of the loaded bases, which the terms check copies.
    QSet<QString> m_confirmedTermWords;
    QSet<QString> m_termTranslations;
    QList<TBCtx::Term> m_allTerms;
    // The current line in its edit boxes, and saving.
    void initCurrentLine();
    void initSaving();
    void connectEditBox(DialogTextEdit* box);
    void onEditBoxTextChanged();
    void insertMatchedTerm(DialogTextEdit* box, int num);
    void onLockActionToggled(bool timeHalf, bool checked);
    // The strip is committed only to the line it was loaded from, while that line holds `row`.
    // A commit of what was typed into `typedBox` joins the typing step before it.
    void commitStrip(int row, const QPlainTextEdit* typedBox = nullptr);
    void pushStripLine(int row, const SubCtx::SubtitleDialog& line, const QPlainTextEdit* typedBox);
    bool stripShowsRow(int row) const;
    void setTimeFields(int start, int end);
    void clearStrip();
    QString stripTextOf(const QPlainTextEdit* box) const;
    // A text too long to lay out quickly is cut in its box, which is then read-only.
    bool boxIsCut(const QPlainTextEdit* box) const;
    QString boxTextOf(const QPlainTextEdit* box) const;
    void fillBoxes();
    void queueBoxFill();
    void announceFilledBoxes(const QList<QPlainTextEdit*>& boxes);
    void updateStripReadOnly();
    bool writeAutoSaveSnapshot(bool waitForWrite);
    // Puts the lines an autosave copy took into the project's part store.
    void storeAutoSavedPart(const SubCtx::SubtitleData& part, const QList<ProjectPart>& partsSeen);
    // Tells the user once, in the status row, that the copies stopped on a full disk.
    void reportAutoSaveCopy(bool written, bool diskFull);
    bool finishLocalSave(bool saved);
    QString archivePath(const QDateTime& time);
    void beginLongWork();
    void endLongWork();
    bool isInLongWork() const { return m_longWorkDepth > 0; }
    // While an open or a change of many rows is under way, keeps `action` for after it and
    // answers true: nothing the event loop runs meanwhile may open, edit or close the page
    // under it.
    bool deferDuringLongWork(std::function<void()> action);
    void runDeferredActions();
    // Lets the event loop turn between the chunks of a load or of a change of many rows.
    void turnEventLoopDuringLongWork();
    bool openThroughManager(const QString& file);
    // The open of openSubtitle once the file is known to fit in memory.
    bool replaceSubtitle(const QString& filePath, bool resetProjectData, bool useCurrVideo);
    // What an open replaces, for a Cancel to put back.
    struct ReplacedProject {
        bool held = false;
        SubCtx::SubtitleData document;
        QString file;
        int stage = 2;
        bool modified = false;
        int localProjectId = -1;
    };
    ReplacedProject replacedProject() const;
    void putBackReplacedProject(const ReplacedProject& replaced);
    // Opens of at least this many lines show their progress and can be cancelled.
    static constexpr qint64 kWatchedOpenRows = 20000;
    void startOpenProgress();
    void endOpenProgress();
    // Shows the open's progress, when there is one, as modal: the event loop may then take the
    // user's input, which reaches nothing but its Cancel. False without one.
    bool showOpenProgress();
    void hideOpenProgress();
    void showLoadedRows(int done, int total);
    // A load under way is given up between its chunks once Cancel was pressed: the table is
    // left empty rather than half filled.
    void giveUpLoadIfCancelled();
    // The archive copy and, in an open watched by its progress, the row index, each after a
    // turn of the event loop; a Cancel pressed meanwhile leaves the rest to the open's undoing.
    void finishOpenedRows();
    void showVersionNotice();
    void onArchiveWritten(const QString& path, bool written, const QByteArray& hash);
    QPlainTextEdit* m_symbolTargetEdit = nullptr;
    QAction* m_timeLockAction = nullptr;
    QAction* m_contentLockAction = nullptr;
    int m_stripRow = -1;
    // The line as the strip last loaded or committed it: what differs from it was typed.
    SubCtx::SubtitleDialog m_stripLine;
    bool m_originalCut = false;
    bool m_translationCut = false;
    // A long text waits for the next turn of the event loop before a box lays it out.
    bool m_boxFillQueued = false;
    bool m_boxFillRunning = false;
    bool m_cursorToEndAfterFill = false;
    // Keystrokes merge into one undo step within one typing session; anything else that moves
    // the undo stack or the current line starts a new one.
    int m_typingSession = 0;
    bool m_pushingTyping = false;
    QElapsedTimer m_typingClock;
    AutoSaveWriter* m_autoSaveWriter = nullptr;
    AutoSaveWriter* m_archiveWriter = nullptr;
    QString m_archivedFile; // the current file of the archive being written
    QMap<QString, QPair<QString, QByteArray>> m_lastArchive; // file -> archive path, its hash
    bool m_unattendedSaveFailed = false;
    bool m_autoSaveDiskFullTold = false; // until a copy is written again
    QString m_lastProgress;
    // Table interaction, line operations, find and replace.
    using Tags = QList<QPair<QString, QString>>;
    void initTable();
    void initButtonMenus();
    void insertSpecialSymbol(const QString& symbol);
    SubtitleModelBase* tableModel() const;
    QList<int> selectedRows() const;
    int currentRow() const;
    Tags currentTagList() const;
    void selectLocatedRow(int row);
    void hideLocateDialog();
    void seekFromCell(int row, bool fromStart);
    bool playerCanAlign() const;
    void alignRows(const QList<int>& rows, int referenceRow);
    void changeCaseOfSelection(int mode);
    QList<SubCtx::SubtitleDialog> linesFromClipboard(bool& hadMime) const;
    QList<SubCtx::SubtitleDialog> linesFromText(const QString& text) const;
    bool offerNewProjectForPaste();
    QPlainTextEdit* editOfSide(int side) const;
    int sideOfEdit(QPlainTextEdit* box) const;
    void showFindReplaceDialog(int tab);
    void findStep(const FindReplaceContext& context, bool forward);
    const QRegularExpression& findPattern(const FindReplaceContext& context,
                                          const QString& findText, bool forReplace);

    QMenu* m_tableMenu = nullptr;
    QAction* m_ccProcessAction = nullptr;
    QAction* m_tagAction = nullptr;
    QAction* m_cancelTagAction = nullptr;
    QMenu* m_specialSymbolMenu = nullptr;
    QList<QMenu*> m_buttonMenus;
    qint64 m_lastStartSeekMs = 0;
    qint64 m_lastEndSeekMs = 0;
    int m_lastSeekRow = -1;
    bool m_findForward = false;
    FindReplaceContext m_lastFindContext;
    int m_findCounter = 0;
    int m_findLimit = 0;
    QHash<QString, QRegularExpression> m_findPatterns;

    // Player wiring and the timeline panels.
    struct ButtonTip {
        QAbstractButton* button;
        int key; // a GlobalSettings::SettingKey, or -1
        QString text;
    };
    // What one waveform and spectrum generation has come to; a reset starts a new generation.
    struct GramState {
        int generation = 0;
        bool extracting = false;
        QString audioPath;
        int duration = 0;
        int width = 0;
        bool waveReady = false;
        bool spectrumReady = false;
        int results = 0;
    };
    void initPlayer();
    void followDocumentOnPlayer();
    void initVolume();
    void initButtonToolTips();
    void setVolumeToolTip(int volume, bool withHint);
    bool forwardVolumeWheel(QObject* watched, QEvent* event);
    void showTimeReadouts();
    void applyFrameAlignStep();
    void applyVideoAspect(int width, int height);
    // A long-lived child dialog to the front, shown again when the user had closed it.
    void showChildDialog(QWidget* dialog);
    // False when the preview file holds these bytes already or could not be written.
    bool writeShownPreview(const SubCtx::SubtitleData& shown);
    // The preview of a document this long is made off the GUI thread.
    static constexpr int kPreviewLinesOnGuiThread = 5000;
    // Changes closer together than this (the keys of a typed word) make one preview.
    static constexpr int kPreviewSettleMs = 150;
    static QString previewText(const SubCtx::SubtitleData& document,
                               const SubCtx::SubtitleData& renderTemplate, double sampleAspect,
                               const TranslationProperty& languages);
    // previewText of lines taken a piece at a time; empty when they stop coming before the last.
    static QString previewTextInPieces(
        const SubCtx::SubtitleData& info, int lineCount,
        const std::function<bool(QList<SubCtx::SubtitleDialog>&)>& nextPiece,
        const SubCtx::SubtitleData& renderTemplate, double sampleAspect,
        const TranslationProperty& languages);
    static QByteArray previewBytes(const QString& text);
    static bool isPreviewMadeLater(const SubCtx::SubtitleData& shown);
    double sampleAspect() const;
    bool storeRenderedBytes(const QByteArray& bytes);
    void writePreviewLater(const SubCtx::SubtitleData& shown, bool reload);
    // The filter the player shows the lines through, or null.
    const SubtitleDialogFilterBase* playerLineFilter() const;
    bool previewReadsTableLines() const;
    void writePreviewFromTableLines();
    void onTablePreviewWritten(bool abandoned);
    // Marks the page modified for a change the undo stack holds.
    void markEdited(bool markPart);
    bool hasProject() const;
    bool checkProjectCreated(bool offerNewProject);
    SubCtx::SubtitleData filteredForPlayer(const SubCtx::SubtitleData& document) const;
    void initTimeline();
    void connectTimelineToModel();
    void connectPanels();
    void initAxisScales();
    void excludeAutoSwitch(QAbstractButton* clicked, QAbstractButton* other);
    QStandardItem* rowKeyItem(int row) const;
    int rowOfBlock(const DialogBlock* block) const;
    void dropAllBlocks();
    QList<SubtitleAxisPanel*> timelinePanels() const;
    SubtitleAxisPanel* layoutPanel() const;
    void onTimelineCurrentRow(int row);
    QList<int> selectedBlockRows(const SubtitleAxisPanel* panel) const;
    void showAxisContextMenu(const QPoint& pos);
    SubCtx::SubtitleDialog rangeLine(int start, int end) const;
    void pushNewLine(int row, const SubCtx::SubtitleDialog& line);
    void onAxisSeek(int time, int type);
    void onAxisSeekToFrame(int frameNum);
    void buildWavePrompt();
    void centerWavePrompt(QObject* watched, QEvent* event);
    // The generation prompt sits on the timeline of the layout shown.
    void moveWavePrompt(int layoutMode);
    void setWavePromptVisible(bool visible);
    void onTimelineVideoLoaded();
    void onTimelineVideoUnloaded();
    void resetWaveGeneration();
    void onGenerateWavesClicked();
    void onAudioExtracted(int exitCode, QProcess::ExitStatus exitStatus);
    QProcess* startGramProcess(const QString& tool, const QStringList& arguments,
                               const QString& imagePath, bool spectrum);
    void showGramImage(const AxisImage& image, bool spectrum, int failedType);
    void collectGramResult(int nType);

    QString m_videoMd5;
    int m_videoDuration = 0;
    float m_sampleAspectFactor = 1.0f;
    // The video's aspect the ASS editors preview at; 0 until a video gives one.
    float m_previewAspect = 0.0f;
    // No position yet: the first +3 s step from the very start must step.
    double m_last3sPosition = -1;
    bool m_frameAlignMode = false;
    int m_frameAlignTarget = 0;
    int m_frameAlignRow = -1;
    bool m_frameStepped = false;
    VolumeWidget* m_volumePopup = nullptr;
    QList<ButtonTip> m_buttonTips;
    // The page's shortcuts by setting key, as the shortcut binding registers them.
    QMultiHash<int, QShortcut*> m_playerShortcuts;
    QByteArray m_renderedBytes;
    int m_previewSerial = 0; // the newest preview asked for wins
    bool m_previewRunning = false; // a script is being made off the GUI thread
    bool m_autoSaveWaitedForPreview = false; // the last buffer tick let a preview go first
    std::function<void()> m_nextPreview; // the preview asked for while it is, made after it
    // The preview being made from the table's shared lines, and the bytes it makes.
    struct TablePreview {
        int serial = 0;
        std::shared_ptr<QByteArray> bytes;
    };
    TablePreview m_tablePreview;
    AutoSaveWriter* m_tablePreviewWriter = nullptr;
    bool m_renderedWriteFailed = false;
    AxisPanelWave* m_axisPanel = nullptr;
    AxisPanelWaveByFrame* m_framePanel = nullptr;
    QSet<BlockKeyType> m_blockKeys;
    int m_frameStepIndex = 2;
    QFrame* m_promptHolders[2] = {nullptr, nullptr};
    QFrame* m_wavePrompt = nullptr;
    QComboBox* m_audioTrackCombo = nullptr;
    MediaTool* m_extractTool = nullptr;
    QPointer<QProcess> m_waveProcess;
    QPointer<QProcess> m_spectrumProcess;
    GramState m_gram;
    // Play ranges and the buttons around the two timelines.
    enum class RangePart { Whole, BeforeStart, AfterStart, BeforeEnd, AfterEnd, FromStart };
    void playSelectedRange(AxisPanelBase* panel, RangePart part);
    void moveSelectionEdges(AxisPanelBase* panel, int startDelta, int endDelta);
    void locateAxisFlag(SubtitleAxisPanel* panel, AxisContainer* container);
    void toggleSpectrum(SubtitleAxisPanel* panel, QAbstractButton* button);
    void applyFrameStep();
    void stepFrameZoom(int delta);
    void centreCurrentLineOnFramePanel();
    // Machine translation and the term panel.
    using TermBaseEntries = QList<QPair<qint64, QString>>;
    void initTerms();
    bool checkMachineTranslation();
    bool ensureTargetLanguage();
    bool consumeTranslationQuota(int consumeType, int quantity, QString from, QString to,
                                 qint64 taskId, QString& serialNo);
    void submitTaskPart();
    qint64 partIdToSubmit() const;
    void endSubmission(bool succeeded);
    static QString languageCode(int languageId);
    TermBaseItemWidget* termBaseItemAt(int row) const;
    TermBaseItemWidget* currentTermBaseItem() const;
    TermBaseItemWidget* termBaseItemById(qint64 id) const;
    int termBaseRowById(qint64 id) const;
    bool isTermBaseLoaded(qint64 id) const;
    bool isTermBaseFileLoaded(const QString& path) const;
    bool loadTermBaseFile(const QString& path);
    bool readTermBaseFile(const QString& path, TBCtx::TermBase& base,
                          const QList<int>* mapping);
    void loadCachedCloudTermBase(const SubCtx::OnlineTermBase& entry);
    bool saveTermBaseFile(qint64 baseId);
    void fillTermsTable();
    void appendTermRow(const TBCtx::Term& term);
    void updateTermRow(int row, const TBCtx::Term& term);
    void removeTermsById(TermBaseItemWidget* item, const QList<qint64>& termIds);
    void rebuildTermIndex();
    void updateTermHighlights();
    void refreshMatchedTerms();
    void refreshCurrentLineTerms();
    void checkMatchedTerms();
    void refreshTerms(qint64 baseId);
    void fillTermBaseFromJson(TermBaseItemWidget* item, const QJsonObject& element);
    void queryCloudTerms(const QList<qint64>& ids, std::function<void(const QJsonArray&)> reply);
    void syncCloudTermBases(const QMap<qint64, qint64>& statusMap, bool updateProject);
    void refreshCorrectTemplate(qint64 templateId);
    void takeTermBaseRows(const QList<int>& rows);
    void runTermSearch();
    void dropTermBaseFiles(QDropEvent* event);
    void addTermToCloudBase(qint64 baseId, const TBCtx::Term& term, bool fromSelection);
    void saveCloudTerm(qint64 baseId, const TBCtx::Term& term);
    void closeTermBaseRow(int row);
    void exportTermBase(TermBaseItemWidget* item);
    void addTermBaseToProject(qint64 id, const QString& path);
    void removeTermBaseFromProject(qint64 id, const QString& path);
    void removeTermBasesFromProject(const TermBaseEntries& entries);
    void clearTermBasePathsInProject(const TermBaseEntries& entries);
    void addOnlineTermBasesToProject(const QList<SubCtx::OnlineTermBase>& entries);
    void changeProjectTermBases(const std::function<void()>& change);
    void copyProjectReferencesToTable();
    // Empty when cancelled; the filter is the "Application" translation of the key.
    QString chooseTermBaseFile(bool save, const char* filterKey, const QString& caption = {});
    // `mapping` comes in as the columns to offer first (the dialog's own when empty) and goes
    // out as the chosen ones.
    bool askTermBaseLanguages(bool xlsx, TBCtx::TermBase& base,
                              QList<int>& mapping);
    void selectLastTermBaseRow();
    // The conflict dialogs of the child dialogs.
    void showTermConflict(qint64 baseId, const TBCtx::Term& term);
    void appendConflictTerm(qint64 baseId, const QString& baseName, const TBCtx::Term& term);
    void clearConflictTerms();
    // Synchronising a cloud task with the server.
public:
    using ModifiedLog = QList<QPair<int, int>>;
    // A part's lines as its push sends them, one object per line.
    static QJsonArray taskPushLines(const QList<SubCtx::SubtitleDialog>& lines,
                                    const QList<SubCtx::SubtitleTag>& tags,
                                    int originalLanguage, int translationLanguage);

private:
    struct PushBatch;
    // True when at least one part went up; the callback runs once, after the last part answered,
    // with true when every part of them succeeded.
    bool syncProjectToServer(std::function<void(bool)> endCallback);
    void storeTableInPart();
    void pushPart(const std::shared_ptr<PushBatch>& batch, int index, const ProjectPart& part,
                  const QJsonArray& subs);
    bool isBatchOfOpenTask(const std::shared_ptr<PushBatch>& batch) const;
    void onPartPushed(const std::shared_ptr<PushBatch>& batch, int index, qint64 partId,
                      int lineCount, const QJsonObject& reply);
    void mergePushedIds(const std::shared_ptr<PushBatch>& batch, int index, qint64 partId,
                        const QJsonArray& updates);
    void onPartPushFailed(const std::shared_ptr<PushBatch>& batch, int code,
                          const QString& message);
    void reportPushFailure(int code, const QString& message);
    void endPush(const std::shared_ptr<PushBatch>& batch);
    // The whole project into its file once every part is pushed; the ".~a~" copy goes with it.
    bool writeSyncedProject();
    // Keeps events but not input turning until the push clears the modified flag, for 1 s at most.
    void waitForOnlineSync();

    QStandardItemModel* m_termsModel = nullptr;
    QList<qint64> m_refCloudTermBaseIds;
    QMap<qint64, qint64> m_termToBase;
    qint64 m_searchedTermBaseId = -1;
    QList<qint64> m_lastChosenTermBaseIds;
    bool m_multiLineTranslating = false;
    QList<qint64> m_partIdsToSubmit;
    QPointer<QMessageBox> m_submitWaitBox;
    int m_submissionId = 0;
    int m_serverWaitLimitMs = 30000;
    // Styles, SRT/ASS conversion and the ASS editors.
    bool isOnlineTask();
    void reportFormat(const QString& format, const QString& srtMeta, const QString& assMeta,
                      const QString& assStyle, const QString& originalPrefix);
    void reportAssFormat(const QString& originalPrefix);
    QList<SubCtx::SubtitleDialog> selectedLines(const QList<int>& rows) const;
    // The table's lines as the current part's document; `parts` gets the parts after that.
    SubCtx::SubtitleData documentOfAllRows(QList<ProjectPart>& parts);
    void markAllPartsModified();
    void convertToAss();
    void convertToSrt();
    void applyStyleTemplateToFile(AssStyleManagerDialog* dialog);
    void togglePunctDisplay(const SubCtx::SubPunctProcessInfo& oldInfo,
                            const SubCtx::SubPunctProcessInfo& newInfo);
    void reportPunctSetting(const SubCtx::SubPunctProcessInfo& info);
    // Account, web bridge and push-channel events.
    void initAccount();
    void initWebSocket();
    void initWebBridge();
    void ensureBrowserDialog();
    void stopAiMonitoring();
    QString mainHostUrl(GlobalSettings::SettingKey pathKey) const;
    // Uploads, downloads and task creation.
    // A notice that replaces the last one of its title still open: a folder's files going up or
    // coming down one by one give one notice, not one each.
    MessageDialog* showTransferNotice(const QString& title, const QString& text, int viewTab,
                                      bool replacesLast = false);
    void startDownload(const QString& url, const QString& localFile);
    void offerNetDiskDownload(const QJsonObject& data);
    void downloadNetDiskTree(const QJsonArray& files, const QString& folder);
    void uploadNetDiskFiles(int teamId, int dirId, const QStringList& paths);
    void attachVideo(const QString& file);
    void checkVideoPassword(const QString& file, std::function<void(const QString&)> callback);
    QDialog* m_browserDialog = nullptr;
    CustomBrowser* m_browser = nullptr;
    // Checks of the document.
    void openErrorChecker(qint64 taskId, bool cloudEnabled, bool onlineProject, bool loggedIn);
    // AI tools.
    void openTimeProofread();
    bool checkLoginAndVideo();
    void runFrameToFrame(const QList<int>& rows, CustomProgressDialog* progress);
    QPointer<TimeProofreadDialog> m_timeProofreadDialog;
    bool m_frameToFrameRunning = false;
    // Task data refresh, snapshots and sub-units.
public slots:
    void updateTaskData(const QJsonObject& dataObj);
    QList<int> partsChangedByOthers(const QJsonObject& dataObj) const;
    // Asks whether the other member's version of the parts or the user's own is kept.
    void resolvePartConflict(const QJsonObject& dataObj, const QList<int>& conflicting);
    void timeUpdateTask();
    void updateSnapAllTransParts();
    void trackCurrentSubUnit();
    void onSubUnitSelectionChanged();

public:
    // The parts of a task reply's "snaps"[0]."parts", in the reply's order.
    static QList<ProjectPart> taskPartsFromJson(const QJsonArray& parts);
    // The project file of a task as the server sends it; false when it does not parse.
    static bool parseTaskDocument(const QByteArray& bytes, SubCtx::SubtitleData& document);

private:
    struct ViewState {
        bool valid = false;
        int translationCursor = -1;
        int originalCursor = -1;
        int verticalScroll = 0;
        int horizontalScroll = 0;
        int currentRow = -1;
        int currentColumn = 0;
        QList<int> selectedRows;
        bool allSelected = false;
    };
    void initTaskData();
    // Cuts a task document into the documents of the parts the project data lists, with their
    // time ranges and rows.
    void fillPartsFromDocument(const SubCtx::SubtitleData& document);
    // Once the table shows the parts the fill step took.
    void announceSubUnitsFetched();
    void reloadChangedParts(qint64 taskId, const QList<qint64>& changedIds,
                            const QList<ProjectPart>& parts);
    void reloadAllParts(qint64 taskId, const QList<ProjectPart>& parts);
    void fetchTaskDocument(qint64 taskId, std::function<void(const SubCtx::SubtitleData&)> apply);
    void takeTaskDocument(const QList<ProjectPart>& parts, const SubCtx::SubtitleData& document);
    void saveViewState(bool valid);
    void restoreViewState();
    void rebuildSubUnits();
    void fillPartTable(const QList<ProjectPart>& parts);
    void refreshSubUnits();
    void activatePart(const ProjectPart& part);
    void loadDocumentIntoTable(const SubCtx::SubtitleData& document, bool takeTags, int rowBase);
    void showPartDocument(const SubCtx::SubtitleData& document);
    bool hasUnsyncedParts() const;
    ViewState m_viewState;
    bool m_snapQueryRunning = false;
    // Keyboard shortcuts: one handler per setting key, bound to the sequences the key holds.
    void initShortcuts();
    void rebindShortcut(GlobalSettings::SettingKey key);
    void runShortcutHandler(GlobalSettings::SettingKey key);
    void logAmbiguousShortcut(GlobalSettings::SettingKey key, const QKeySequence& sequence) const;
    void sortTableBy(int column);
    void toggleTag();
    void seekToCurrentLineEnd();
    void playSelectionAbLoop();
    void stopAbLoop();
    void stepForwardFrames();
    void stepForwardOneFrame();
    // Moves the lines of the selected timeline blocks by one frame after a one-frame step.
    void nudgeSelectionByFrame(bool forward);
    // Opening a cloud task.
    inline static const QString kVideoDownloadClosedEvent = QStringLiteral("VideoDownloadClosed");
    inline static const QString kSubUnitFetchedEvent = QStringLiteral("SubUnitFetched");
    static QString taskProjectFilePath(qint64 taskId);
    void onTaskQueried(qint64 taskId, qint64 taskMemberId, bool askVideo, const QJsonObject& data,
                       const std::function<void()>& callback);
    // The leftover temporary copy of the task's project when the user takes it, else empty.
    SubCtx::SubtitleData offerTemporaryCopy(qint64 taskId, const QJsonObject& data);
    bool tempFileIsNewer(const SubCtx::SubtitleData& temporary, const QJsonObject& data) const;
    void applyTaskInfo(qint64 taskId, qint64 taskMemberId, const QJsonObject& data,
                       const SubCtx::SubtitleData& temporary);
    void fillTaskFields(qint64 taskId, qint64 taskMemberId, const QJsonObject& data);
    void setupTaskParts(const QJsonArray& parts);
    void offerTaskVideo(qint64 taskId);
    void fetchTaskProjectFile(qint64 taskId);
    void applyTaskProjectFile(const QByteArray& bytes);
    // The document the task opens with: the temporary copy the user took, else the download.
    bool takeTaskDocument(const QByteArray& bytes, SubCtx::SubtitleData& document);
    void markPartsNewerThanServer(const SubCtx::SubtitleData& local, const QByteArray& serverBytes);
    void offerBatchTranslation();
    bool m_taskLoading = false;
    bool m_useTempCopy = false;
    // The fill step found the parts the batch translation is offered for; the offer waits until
    // the table shows them.
    bool m_batchOfferDue = false;
    void initAiTools();
    void openDictationAsProject(const QString& content);
    bool consumeAiListening(int seconds, int minutes, const PrepareAITransDialog& setup,
                            QString& serialNo);
    void startAiListening(const PrepareAITransDialog& setup, const QString& serialNo);
    // Dubbing workspaces, character lists and the syllable check.
    void deferDubbingWorkspaces();
    void makeDubbingWorkspaces();
    void connectDubbingWorkspace(DubbingContextDialog* workspace);
    bool passDubbingChecks(QString& lastTargetFile);
    void showDubbingWorkspace(QDialog* container, DubbingContextDialog* workspace,
                              bool& firstShow);
    void connectCharacterList(VoiceCharacterListDialog* list);
    VoiceCharacterListDialog* openCharacterList() const;
    qint64 characterTaskId();
    void onCharactersEdited(const SubCtx::SubtitleVoiceCharacters& vcs,
                            const QList<SubCtx::SubtitleDialog>& lines);
    bool pushCharacters(qint64 taskId, const SubCtx::SubtitleVoiceCharacters& vcs);
    void registerCharacterKeys();
    void releaseCharacterKeys();
    bool handleCharacterKey(int shortcutId);
    void openSyllableCheck();
    // Copies of every line of every part whose character is `name`.
    QList<SubCtx::SubtitleDialog> linesOfCharacter(const QString& name);
    DubbingContextDialog* m_dubbingWorkspace = nullptr;
    DubbingContextDialog* m_cloneDubbingWorkspace = nullptr;
    QDialog* m_dubbingContainer = nullptr;
    QDialog* m_cloneDubbingContainer = nullptr;
    QPointer<GenerateDubVoiceActorDialog> m_voiceActorList;
    QPointer<VoiceTrackListDialog> m_voiceTrackList;
    QPointer<SyllableConsistencyDialog> m_syllableCheck;
    int m_characterKeys[3] = {0, 0, 0}; // A, S, C; 0 while not registered
};
