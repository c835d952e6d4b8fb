#pragma once
// The manual dictation page, stage 0 of a project: the user plays the video and types what is
// said into a plain-text record, one future subtitle line per text line, marking passages with a
// tag colour. The record lives in a ".zvuml" project with a temporary copy written while typing,
// and is handed on to the timing or the edit stage.

#include "core/translationproperty.h"
#include "document/subctx.h"
#include "formats/zvuparser.h"
#include "widgets/commonfindreplacedialog.h"

#include <QByteArray>
#include <QColor>
#include <QDateTime>
#include <QList>
#include <QString>
#include <QWidget>

namespace Ui {
class ListenRecordPage;
}

class DisplayShortcut;
class TimingPageWindow;
class QComboBox;
class QDialog;
class QDropEvent;
class QLabel;
class QLineEdit;
class QPushButton;
class QTextDocument;
class QTimer;
class VolumeWidget;

class ListenRecordPage : public QWidget {
    Q_OBJECT
public:
    static constexpr int kPageNumber = 10;
    static const QColor& tagColor();

    explicit ListenRecordPage(QWidget* parent = nullptr);
    ~ListenRecordPage() override;

    // The main window hands itself over once, before the first page change.
    void setMainWindow(TimingPageWindow* window);

    // Layout of both splitters, stored with the main window's own state.
    QByteArray saveLayoutState() const;
    void restoreLayoutState(const QByteArray& state);

    void onMainWindowPrePageChanged(int page);
    void onMainWindowPostPageChanged(int page);
    // A ".zvuml" project, or a plain-text or SRT file imported into a new project. The reload
    // flag skips the offer of the temporary copy.
    void openProjectFile(const QString& file, bool reload);
    QString projectFile() const;

    // Writes the record as a project; false when the file could not be written.
    bool writeProject(const QString& path, int language, const QString& stage, bool final);
    // The tag runs of the record: one list per block, positions over the whole text.
    static QList<QList<TagRange>> collectTagRanges(const QTextDocument* document);

    QString stageName() const;
    void setStageName(const QString& stage);

    void clearPage();
    void closeProject();
    void onMakeTimeLine();
    void onTranslator();
    void browseVideo();
    void browseFile();
    void onDropTriggered(QDropEvent* event);
    void writeTempCopy();
    void checkExternalModification();
    void onMainWindowClose();

signals:
    void setShortcutsRequested();
    void pengdingOpenOtherStageZVUML(int stage, const QString& file);

public slots:
    void on_playPauseButton_clicked();
    void onPaused(bool p);
    void on_stopButton_clicked();
    void onVideoPlayed();
    void onVideoTimeChanged();
    void onVideoStopped();
    void on_volumeButton_clicked();
    void on_dec3sButton_clicked();
    void on_dec1sButton_clicked();
    void on_add1sButton_clicked();
    void on_add3sButton_clicked();
    void on_recordEdit_textChanged();
    void on_saveButton_clicked();
    void on_exportButton_clicked();
    void on_setShortcutButton_clicked();
    void cmdUndo();
    void cmdRedo();
    // True when the project was written (nothing to save counts as success).
    bool cmdSave(const QString& stage = QString(), bool tag = false);
    void cmdFind();
    void cmdFindNext();
    void cmdReplace();
    void cmdIncSpeed10();
    void cmdDecSpeed10();
    void cmdDoubleSpeed();
    void cmdHalveSpeed();
    void cmdNormalSpeed();
    void cmdVolumeUp();
    void cmdVolumeDown();
    void cmdTag();
    void cmdUntag();
    void cmdFocusOnPlayer();
    void cmdFocusOnText();
    void doFindPrevious(const CommonFindReplaceDialog::FindReplaceContext& context);
    void doFindNext(const CommonFindReplaceDialog::FindReplaceContext& context);
    void doReplaceSelectedText(const CommonFindReplaceDialog::FindReplaceContext& context);
    void doReplaceInAll(const CommonFindReplaceDialog::FindReplaceContext& context);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // Construction.
    void connectPlayer();
    void connectVolume();
    void createShortcuts();
    void createSaveProjectDialog();

    // Player and editor.
    void onVolumeChanged(int volume);
    void setTagFormat(const QColor& background);
    void showRecordContextMenu(const QPoint& position, const QPoint& globalPosition);
    bool passVolumeWheel(QEvent* event);

    // Projects.
    bool execSaveProjectDialog(QString& path, int& language);
    void storeSaveDialogAnswer(int result);
    void onSaveDialogOk();
    void browseProjectPath();
    void createProjectOnFirstKeystroke();
    void importFile(const QString& path, int format);
    bool openZvuml(const QString& path, bool reload);
    void fillRecord(const QString& text, const QList<QList<TagRange>>& ranges);
    void acceptProject();
    void addLocalProject();
    void adoptLocalProject(const QString& path);
    void loadVideo(const QString& path);
    QString tempCopyPath() const;
    bool tempCopyExists() const;
    void removeTempCopy();
    void setProjectButtonsEnabled(bool enabled);
    void showWriteFailed();
    bool hasProject() const;
    QDateTime projectFileTime() const;
    void handOver(int stage, const QString& writtenStage);

    Ui::ListenRecordPage* ui;
    VolumeWidget* m_volumePopup = nullptr;
    QString m_projectPath;
    int m_textLanguage = 0;
    CommonFindReplaceDialog* m_findDialog = nullptr;
    QDialog* m_saveDialog = nullptr;
    QComboBox* m_languageCombo = nullptr;
    QLineEdit* m_pathEdit = nullptr;
    int m_dialogResult = 0;
    QTimer* m_bufferTimer = nullptr;
    int m_localRecordId = -1;
    QDateTime m_lastModified;
    QLabel* m_statusLabel = nullptr;
    bool m_modified = false;
    QString m_stageName;
    QList<SubCtx::SubtitleDialog> m_lineRecords;
    TranslationProperty m_languagePair;
    bool m_projectOpened = false;

    QPushButton* m_closeButton = nullptr;
    DisplayShortcut* m_shortcutPanel = nullptr;
    TimingPageWindow* m_window = nullptr;
    bool m_askingForProject = false;
    bool m_tempWriteFailureLogged = false;
};
