#pragma once
// The smart-dubbing page: a video and a subtitle or project file dubbed in the embedded dubbing
// workspace. The page owns the document, its undo stack, saving, the autosave copy and the watch
// for changes other programs make to the file.

#include "document/subctx.h"

#include <QDateTime>
#include <QString>
#include <QWidget>

class AccountInfoWidget;
class DubbingContextDialog;
class ProjectData;
class ProjectManage;
class QDropEvent;
class QLineEdit;
class QPushButton;
class QTableView;
class QTimer;
class QUndoStack;
class SubtitleTableModel;
class TimingPageWindow;
struct DialogBlock;

class SmartDubbing : public QWidget {
    Q_OBJECT
public:
    explicit SmartDubbing(QWidget* parent = nullptr);
    ~SmartDubbing() override;

    // The periodic task and the close flag of the main window; not owned.
    void setMainWindow(TimingPageWindow* window);

    // A logged-in user with a dub-all pass or a synthesis running.
    bool isDubbing() const;
    void stopDubbing();
    void onMainWindowPrePageChanged(int tab);
    void onMainWindowPostPageChanged(int tab);
    void confirmSaveOnClose();

    void openSubtitle(const QString& path);
    void saveProject();

    DubbingContextDialog* workspace() const { return m_workspace; }
    SubtitleTableModel* model() const { return m_model; }
    QUndoStack* undoStack() const { return m_undoStack; }
    QString currentFile() const { return m_currentFile; }
    QString videoFile() const { return m_videoFile; }

    void applyCharacterToRows(const QList<int>& rows, const SubCtx::VoiceCharacter& character);
    void tagRows(const QList<int>& rows, const QColor& color, const QString& name);
    void removeRows(QTableView* view, const QList<int>& rows);
    void checkExternalChange();

signals:
    void rechargeMessageBox(QWidget* topWidget, int type, int reqQuantity, int currQuantity);
    void alertAiFunctionDisabled(QWidget* topWidget, int type);
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);
    void tryLogin();
    void refreshAccountInfo(int accountInfoType);

private:
    void buildRows();
    void buildWorkspace();
    void connectWorkspace();
    void setLoggedIn(bool loggedIn);
    void browseSubtitle();
    void browseVideo();
    bool refuseWhileDubbing();
    QString startFolder() const;
    void onDrop(QDropEvent* event);
    void onVideoPathChanged(const QString& path);
    void onDialogBlockChanged(DialogBlock* block);
    bool writeDocument(const QString& path);
    void onAutosaveTimer();
    QString autosavePath() const;
    void removeAutosaveCopy();
    void reportFailedSave(const QString& path);

    DubbingContextDialog* m_workspace = nullptr;
    AccountInfoWidget* m_account = nullptr;
    QString m_currentFile;
    QString m_videoFile;
    QLineEdit* m_subtitlePathEdit = nullptr;
    QLineEdit* m_videoPathEdit = nullptr;
    QPushButton* m_browseSubtitleButton = nullptr;
    QPushButton* m_browseVideoButton = nullptr;
    ProjectManage* m_projectManage = nullptr;
    ProjectData* m_projectData = nullptr;
    SubtitleTableModel* m_model = nullptr;
    QUndoStack* m_undoStack = nullptr;
    QDateTime m_fileTime;
    QTimer* m_autosaveTimer = nullptr;
    bool m_modified = false;
    bool m_autosaveFailureShown = false;
    TimingPageWindow* m_window = nullptr;
};
