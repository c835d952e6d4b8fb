#pragma once
// The manual timing page: a video or audio file and a project, the lines in a table and as
// blocks on a timeline drawn over waveform and spectrum images, and the hand-over of the project
// to the edit stage.

#include "core/globalsettings.h"
#include "document/projectdata.h"
#include "document/subctx.h"
#include "project/autosavewriter.h"

#include <QByteArray>
#include <QDateTime>
#include <QList>
#include <QMap>
#include <QPair>
#include <QProcess>
#include <QSet>
#include <QSize>
#include <QString>
#include <QVariant>
#include <QWidget>

#include <functional>

namespace Ui {
class ManualTimeProofreadWidget;
}

class AxisPanelBase;
class AxisPanelWave;
class DialogEditPopupWindow;
class MediaTool;
class ProjectManage;
class QAction;
class QComboBox;
class QFrame;
class QMenu;
class QModelIndex;
class QPushButton;
class QStandardItem;
class QTimer;
class QUndoStack;
class SubtitleTableEditor;
class SubtitleTableModel;
class TimingPageWindow;
struct DialogBlock;

class ManualTimeProofreadWidget : public QWidget
{
    Q_OBJECT

public:
    explicit ManualTimeProofreadWidget(QWidget* parent = nullptr);
    ~ManualTimeProofreadWidget() override;

    // Set once by the main window; the periodic check and the close flag go through it.
    void setMainWindow(TimingPageWindow* window);
    QString projectFile() const { return subtitleFile; }
    // The states of the two splitters.
    QByteArray saveLayoutState() const;
    void restoreLayoutState(const QByteArray& state);

    bool isModified() const { return modified; }
    QString renderedSubtitlePath() const;
    // The player's subtitle text: the document written in its own kind, the styles scaled for
    // the loaded video's sample aspect when `scaleForAspect` is set.
    QString renderSubtitleText(const SubCtx::SubtitleData& document, bool scaleForAspect) const;

signals:
    void videoFileLoaded(QString videoFile);
    void videoFileUnloaded();
    void subtitleFileLoaded();
    void subtitleFileUnloaded();
    void projectOpened();
    void projectClosed();
    void generateGram(int nType);
    void toEditSubtitle();
    void toEditShortcut();
    void openAndEditSubtitle(const QString& file);
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);

public slots:
    // Life cycle and projects.
    void openVideo(const QString& file);
    void openSubtitle(const QString& file);
    void openProject(const QString& file);
    // False when the project stays unsaved: the write failed and no other file was chosen.
    bool saveProject();
    void closeProject();
    void onPrePageChanged(int tab);
    void onPostPageChanged(int tab);
    void on_browseVideoButton_clicked();
    void on_browseSubtitleButton_clicked();
    void on_saveButton_clicked();
    void on_editSubtitleButton_clicked();
    void on_setShortcutButton_clicked();
    void on_closeButton_clicked();
    void onSave();
    void onSubFileModifiedMonitorTimeout();
    // Asks to save, then closes; false when the user cancels or the save failed.
    bool confirmCloseProject();
    // The main window's close: asks nothing when another page has already cancelled it.
    void onMainWindowClose();
    void followPlayback();

    // Media preparation.
    void updateTrackList();
    void resetMediaSide();
    void startWaveGeneration();
    void onAudioExtracted(int exitCode, QProcess::ExitStatus exitStatus);
    void onWavesGenerated(int exitCode, QProcess::ExitStatus exitStatus);
    void onSpectrumGenerated(int exitCode, QProcess::ExitStatus exitStatus);
    void onGramGenerated(int nType);
    void placeGenerateFrame();

    // Timing operations, playback, navigation and view.
    void onDialogBlockChanged(DialogBlock* block);
    void onDialogBlockSelected(DialogBlock* block);
    void onSplitDialog(int time, DialogBlock* block);
    void onSubmitPanelDlgBlock(AxisPanelBase* panel);
    void onAddDialogForSelectedWaves(AxisPanelBase* panel);
    void onDialogTextCommitted(int row, QString text);
    void onSubtitleSortRequested(int column, Qt::SortOrder order);
    void onUndo();
    void onRedo();
    void onUndoStackIndexChanged();
    void onBufferSubTimeout();
    void onExportSrtClicked();
    void on_absorbButton_toggled(bool checked);
    void on_splitModeButton_toggled(bool checked);
    void on_exportButton_clicked();
    void on_submitCurDlgBlockButton_clicked();
    void on_addDialogForSelectedWaves_clicked();
    void on_playRangeButton_clicked();
    void on_stopPlayRangeButton_clicked();
    void on_playBeforeLeftBarButton_clicked();
    void on_playAfterLeftBarButton_clicked();
    void on_playBeforeRightBarButton_clicked();
    void on_playAfterRightBarButton_clicked();
    void on_playFromLeftBarToEndButton_clicked();
    void on_advanceLeftBarButton_clicked();
    void on_delayRightBarButton_clicked();
    void onPlayRange();
    void onPlaySubtitleTime();
    void onStopSubtitleTime();
    void onGotoSubtitleStartTime();
    void onGotoSubtitleEndTime();
    void onSubtitleDoubleClicked(const QModelIndex& index);
    void on_enlargeButton_clicked();
    void on_narrowButton_clicked();
    void on_clearOverlapButton_clicked();
    void on_switchWavesOrSpectrumButton_clicked();
    void on_locateAxisFlagButton_clicked();
    void on_axisPrevDialogButton_clicked();
    void on_axisNextDialogButton_clicked();
    void on_hideDialogSettingButton_clicked();
    void toggleTag();

protected:
    bool event(QEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // The tag in use while no document is loaded.
    static SubCtx::SubtitleTag defaultTag();

    // Construction.
    void initPage();
    void initAxisPanel();
    void buildGenerateFrame();
    void initProject();
    void connectProjectManage();
    void connectBlocksToModel();
    void initContextMenu();
    void initDialogEditPopup();
    void initShortcuts();
    void initTimers();
    void handleStandardShortcut(QEvent* event);

    // Files and the project.
    SubtitleTableModel* tableModel() const;
    void loadVideo(const QString& file, const QString& decryptionKey);
    void unloadVideo();
    void onProjectVideoRequested(const QString& file);
    void onDocumentOpened(const SubCtx::SubtitleData& document);
    void onDocumentUnloaded();
    void setModified(bool value, bool markPart);
    bool checkSubtitleLoaded();
    void setProjectVideo(const QString& file);
    void setProjectVideoIfOpen(const QString& file);
    void updateLocalProject();
    void writeRenderedSubtitle(const SubCtx::SubtitleData& document);
    void reloadPlayerSubtitle(const SubCtx::SubtitleData& document);
    void refreshPlayerSubtitle();
    void removeRenderedSubtitle();
    void showMessage(const QString& text, const QSize& size = QSize(200, 80));
    void information(const QString& text);
    bool modifiedOutside(const QString& path) const;
    void openDroppedFiles(const QList<QUrl>& urls);
    void onDialogTextChanged(int row, const QString& text);
    void showCurrentRowInPopup();
    void showNextRowInPopup();
    void showRowInPopup(int row);
    void setProjectButtonsEnabled(bool open);

    // Blocks of the panel, one per row, keyed by the row's first item.
    void addBlocks(int first, int last);
    void updateBlock(int row, const SubCtx::SubtitleDialog& line);
    void removeBlocks(int first, int last);
    void dropAllBlocks();

    // Media preparation.
    bool generationRunning() const;
    void startImageProcess(QProcess* process, const QString& program,
                           const QStringList& arguments);
    void takeImage(const QString& path, bool spectrum);

    // Playback, navigation and view.
    void connectPlaybackAndView();
    // False, with a toast, while the panel has no selection.
    bool checkWaveSelection(AxisPanelBase* target);
    void playAroundBars(int from, int to);
    void moveBars(int startDelta, int endDelta);
    void seekPlayer(int ms, int frameDirection);
    void seekToLineTime(int row, bool fromStart);
    void toggleRowTags(int row);
    void stepHScale(float delta);

    // Timing operations.
    void connectTimingOperations();
    int rowOfBlock(const DialogBlock* block) const;
    // The rows a block's move takes along: the multi-selection it is part of, else with "drag
    // align after" every row from its own on.
    QList<int> rowsShiftedWith(const DialogBlock* block, int row) const;
    void appendLine(int start, int end, const QString& partId);
    void onSelectionAreaClicked();

    // Keys and menus: the action table runs by setting key; an entry bound to a key shows the
    // key's sequences and runs its action.
    void buildActionTable();
    void runAction(int key) const;
    void fillShortcutTips();
    QAction* addSettingAction(GlobalSettings::SettingKey key, const QString& text, QMenu* menu);
    void buildTableMenu();
    void extendPlayerMenu();
    void showTableMenu(const QPoint& position);
    void showPanelMenu(const QPoint& position);
    // The buffer tick writes the autosave copy and the player's copy off the GUI thread, one
    // write at a time; the player's text is made there too.
    static QString renderText(const SubCtx::SubtitleData& document, float aspect,
                              const TranslationProperty& languages);
    static bool writeRenderedText(const QString& path, const QString& text);
    void reportRenderedWrite(bool written);
    void onBufferWritten(const AutoSaveWriter::Done& done);
    void waitForBufferWrite();
    AutoSaveWriter* bufferWriter = nullptr;
    QString failedAutosave;

    Ui::ManualTimeProofreadWidget* ui;
    TimingPageWindow* window = nullptr;

    // Seek debounce of the table's double clicks: row and times of the last seeks.
    qint64 lastStartSeekTime = 0;
    qint64 lastEndSeekTime = 0;
    int lastSeekRow = -1;

    QString subtitleFile;
    QString videoFile;
    ProjectData projectData;
    ProjectManage* projectManage = nullptr;
    SubtitleTableEditor* tableEditor = nullptr;
    bool modified = false;
    bool bufferDirty = false;
    bool keepCurrentVideo = false;
    QTimer* overlapTimer = nullptr;
    QTimer* bufferTimer = nullptr;
    DialogEditPopupWindow* dialogEditPopup = nullptr;
    QMap<int, QVariant> mediaInfo;
    float sampleAspect = 1.0f;
    QFrame* generateFrame = nullptr;
    QFrame* generateOuterFrame = nullptr;
    QComboBox* trackCombo = nullptr;
    QPushButton* generateButton = nullptr;
    AxisPanelWave* panel = nullptr;
    QMenu* tableMenu = nullptr;
    QAction* tagAction = nullptr;
    QAction* cancelTagAction = nullptr;
    QDateTime subtitleModifiedTime;
    qint64 subtitleModifiedSize = -1;
    QMap<int, std::function<void()>> actionTable;
    QList<SubCtx::SubtitleTag> tags;
    SubCtx::SubtitleTag currentTag;
    QList<QPair<QString, QString>> newLineTags;
    QUndoStack* undoStack = nullptr;
    QSet<const QStandardItem*> blockKeys;
    // The last missing video reported, so each is reported once.
    QString reportedMissingVideo;
    bool renderedWriteFailed = false;
    // Set while confirmCloseProject answers the main window's close.
    bool answeringWindowClose = false;

    // The one generation of images at a time; reports of an older number are dropped.
    MediaTool* extractTool = nullptr;
    QProcess* wavesProcess = nullptr;
    QProcess* spectrumProcess = nullptr;
    int generation = 0;
    bool extracting = false;
    int mediaDuration = 0;
    int imageWidth = 0;
    QString tempAudioFile;
    QString wavesImageFile;
    QString spectrumImageFile;
    bool wavesOk = false;
    bool spectrumOk = false;
    int gramReports = 0;
};
