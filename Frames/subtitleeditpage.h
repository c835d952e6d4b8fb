/*
 * Declares a page that is both a widget and a DialogTextEditOwner, through which line editors can
 * ask whether original text is selected. Control comes in through the setters, openSubtitle() and
 * the public slots. The signals point the other way, carrying requests about tabs, browsers,
 * transfers and login to whatever is connected. Only plain state is private, so the order of the
 * setter calls does not matter.
 */
#pragma once
// The subtitle edit page: the open project with its table, player and timeline.

#include "Frames/filetransferpage.h"
#include "Frames/placeholderpage.h"
#include "core/localstorage.h"
#include "core/mainwindowtab.h"
#include "document/subctx.h"
#include "widgets/dialogtexteditowner.h"

#include <QByteArray>
#include <QList>
#include <QString>
#include <QWebEngineDownloadItem>

// Only pointers to these two classes appear below, so naming them is enough and their headers stay
// out of every file that includes this one.
class MainWindow;
class QPushButton;

// PlaceholderPage has to stay the first base: moc requires the QObject side of a multiple
// inheritance to come first.
class SubtitleEditPage : public PlaceholderPage, public DialogTextEditOwner {
    Q_OBJECT
public:
    // One recorded openSubtitle() call. The fields stand in the order of that method's parameters,
    // because the record is filled by position.
    struct OpenSubtitleCall {
        QString filePath;
        bool bCheckSave = false;
        bool bCheckReopen = false;
        bool bResetProjectData = false;
        bool useCurrVideo = false;
    };

    explicit SubtitleEditPage(QWidget* parent = nullptr);

    void setMainWindow(MainWindow* mainWindow);
    void setWorkLayout(int mode);
    int workLayout() const;
    // Returns true for every call; the arguments can be read back through openSubtitleCalls().
    bool openSubtitle(const QString& filePath, bool bCheckSave, bool bCheckReopen,
                      bool bResetProjectData, bool useCurrVideo);
    QList<OpenSubtitleCall> openSubtitleCalls() const;
    bool isDubbing() const;
    // Whether the original-text box has selected text; the line editors offer "add to term
    // library" only then.
    bool originalTextSelected() const override;
    // Stands in for the dubbing dialog's state until the page is built.
    void setDubbing(bool dubbing);
    // Writes the open project's unsaved edits beside it as its autosave copy.
    void writeAutoSaveCopy();
    // Counterpart of restoreLayoutState(); empty until that has been called with something.
    QByteArray saveLayoutState() const;
    void restoreLayoutState(const QByteArray& state);

    // Created in the constructor and owned by the page as its child, so outside code may use it
    // but must not delete it.
    QPushButton* aiTransButton = nullptr;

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
    void onShortcutsApplied();
    void onUsingAudioTime(bool bUse);
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void onUploadTaskCompressCompleted(const LocalStorage::UploadTaskItem& task, int succeeded);
    void onUploadTaskErrorMaxReached(const LocalStorage::UploadTaskItem& task);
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

signals:
    void setMainWindowTitle(const QString& title);
    void markSystemMessageUnread(bool unread);
    void switchTab(ZORVU::MainWindowTab tab);
    void switchFileTransferTab(FileTransferPage::TransferTabType tab);
    void navigate(const QString& url);
    void navigateInNewTab(const QString& url);
    void reloadCurrentBrowser();
    void reloadAllBrowsers();
    void updateTaskDetailForBrowsers(qint64 taskId);
    void updateLoginStateForBrowsers();
    void prepareCreateTask(const QString& taskName, const QString& videoName,
                           const QString& subName, const QString& subFileBase64);
    void updateBrowserStateAfterTasksProjected(qint64 projectId);
    // A direct connection sees the emitter's own object through the reference. A queued one copies
    // it, which needs the type registered with Qt's meta-type system.
    void addNewUploadTask(const LocalStorage::UploadTaskItem& task);
    // The download item travels as a bare pointer and no ownership goes with it. A receiver that
    // keeps it has to notice its deletion, for example with a QPointer.
    void addNewDownloadTask(const LocalStorage::DownloadTaskItem& task,
                            QWebEngineDownloadItem* downloadItem);
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);
    void rapidVideoMakeRequested(const QString& videoFile, const QString& subtitleFile);
    void setShortcutsRequested();
    void tryLogin();
    void tryLogout();
    void tryOpenWizard();

private:
    // Null until setMainWindow() is called, so any use has to check it first.
    MainWindow* m_mainWindow = nullptr;
    int m_workLayout = 0;
    bool m_dubbing = false;
    QByteArray m_layoutState;
    // Oldest call first; grows for as long as the page lives.
    QList<OpenSubtitleCall> m_openSubtitleCalls;
};
