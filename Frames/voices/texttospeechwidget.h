/*
 * Declares a page whose lines live as rows of m_model, next to m_document, which supplies the
 * pronunciation dictionaries. Code that changes a line takes a copy with lineAt, edits it and puts
 * it back with setRowLine. A dubbing run is a chain of callbacks: speakNextLine takes one row from
 * m_pending, speakLine, requestSpeech and storeClip voice it, and scheduleNextLine leads to the
 * next row. m_busy and m_stopRequested steer that chain. Exports start with verifyClips, because
 * they read the clip names and durations that a run left in the lines.
 */
#pragma once
// The text-to-speech page: a text draft split into lines by the service becomes a dubbing script
// (a project file) whose lines are voiced one by one, with pronunciation dictionaries and cached
// clips, and exported as one WAV, a zip of numbered clips with a CSV index, and an SRT.
// The page works on the original side of its lines and leaves the process-wide dub target as the
// other pages set it.

#include "Frames/dubbing/dubspeakerinfo.h"
#include "document/subctx.h"
#include "formats/highlighthelper.h"

#include <QList>
#include <QMap>
#include <QSet>
#include <QSharedPointer>
#include <QWidget>

#include <functional>

class ClickableLabel;
class DialogTextEdit;
class MediaTaskTerminater;
class QComboBox;
class QDialog;
class QLabel;
class QLineEdit;
class QPushButton;
class QStandardItem;
class QStandardItemModel;
class QTableView;
class QTimer;
class VideoPreview;

class TextToSpeechWidget : public QWidget {
    Q_OBJECT
public:
    explicit TextToSpeechWidget(QWidget* parent = nullptr);
    ~TextToSpeechWidget() override;

    // Item data role, well above Qt::UserRole (256), so it does not collide with the roles Qt uses
    // itself.
    static constexpr int kPartIdRole = 8050;

    void loadScript(const QString& path);
    bool writeScript(const QString& path);
    SubCtx::SubtitleData buildDocument() const;
    // A copy with start and end times computed from the clip durations; the rows keep their own
    // times.
    SubCtx::SubtitleData exportDocument() const;
    // Returns a copy, so a change has no effect on the table until setRowLine writes it back.
    SubCtx::SubtitleDialog lineAt(int row) const;
    void setRowLine(int row, const SubCtx::SubtitleDialog& line);
    void refreshRow(int row);
    void updateCounters();
    void showOperationNote(int kind, const QString& text);
    // Guards the raw pointers held by m_pending and by the run's callbacks: a row can be gone by
    // the time its reply arrives.
    bool containsItem(QStandardItem* item) const;

    QString scriptPath() const { return m_scriptPath; }
    bool isModified() const { return m_modified; }
    bool isBusy() const { return m_busy; }
    QStandardItemModel* model() const { return m_model; }
    const SubCtx::SubtitleData& document() const { return m_document; }

    // Runs the page's modal dialogs; tests answer them instead. Empty: QDialog::exec.
    using DialogRunner = std::function<int(QDialog*)>;
    void setDialogRunner(DialogRunner runner) { m_dialogRunner = std::move(runner); }

    // Run, clips and SSML.
    bool verifyClips(bool showMessage);
    // Overwrites pairs. With indexed set, each condition refers to its pair by a number counted
    // from 1, which ssmlText uses to look up the replacement.
    QList<HighlightHelper::HighlightCondition> dictionaryConditions(
        const SubCtx::SubtitleDialog& line, QList<QPair<QString, QString>>& pairs, bool indexed) const;
    QString ssmlText(const SubCtx::SubtitleDialog& line, const QString& text) const;
    QString spokenText(const SubCtx::SubtitleDialog& line) const;
    // Names the clip, so equal input means the same file. The text must come from spokenText, as
    // speakLine compares this key with the name of the stored clip.
    static QString clipKey(const QString& voiceCode, const QString& styleCode, double speed,
                           double volume, double pitch, const QString& spokenText);

    // Voices and dictionaries.
    QPair<QString, QString> voiceNames(const SubCtx::DubData& record);
    void refreshLanguageRows(int languageId);
    void applyVoiceOptions(const QList<int>& rows, const SubCtx::DubData& options);
    void applyDictionaries(const QMap<QString, SubCtx::PronouncingDictionary>& dictionaries);
    bool spokenTextChanges(const SubCtx::SubtitleDialog& line, const QSet<qint64>& ids) const;

signals:
    void setItemDubInfo(int languageId, QList<DubSpeakerInfo> infos);

public slots:
    void on_dubOptionsButton_clicked();
    void on_playDubbingButton_clicked();
    void on_pronouncingDictButton_clicked();
    void on_relationDictButton_clicked();
    void on_saveBtn_clicked();
    void on_allDubbingPushButton_clicked();
    void on_allDubbingStopPushButton_clicked();
    void on_sentenceSegmentatioButton_clicked();
    void on_genProjectButton_clicked();
    void on_exportSubtitleButton_clicked();
    void on_exportEntireDubbingButton_clicked();
    void on_exportSegmentedDubbingButton_clicked();
    void on_subtitlePathPushButton_clicked();
    void on_plainTextEdit_textChanged();
    void on_subtitlePathEdit_textChanged();
    void onRequestDubInfo(int langage);
    void onBufferSubTimeout();
    void onPlayDub(const SubCtx::SubtitleDialog& dlg);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    using LineCallback = std::function<void()>;
    using ResultCallback = std::function<void(int code, const QString& message,
                                              const QString& clipName, int duration)>;

    void buildForm();
    void buildTable();
    void addRow(const SubCtx::SubtitleDialog& line, const QString& partId);
    QList<int> selectedRows() const;
    QString dubbingFolder() const;
    QString clipPath(const QString& clipName) const;
    void inform(const QString& text, QWidget* parent);
    // Puts a record back to status 1, ready to be voiced. In the run and the exports, status 0
    // means not configured, 2 being voiced and 3 voiced with a clip.
    void resetDub(SubCtx::DubData& record);

    void speakNextLine();
    // Calls started just before a request goes out, then result once and next once. A line that
    // needs no voicing gets next alone. After a stop, terminateRun takes over and neither result
    // nor next follows.
    void speakLine(const SubCtx::SubtitleDialog& line, const LineCallback& started,
                   const ResultCallback& result, const LineCallback& next);
    void requestSpeech(const SubCtx::DubData& record, const QString& text, const QString& key,
                       const ResultCallback& result, const LineCallback& next);
    void storeClip(const QString& address, const QString& key, const ResultCallback& result,
                   const LineCallback& next);
    void markLineDubbing(QStandardItem* item);
    void applyLineResult(QStandardItem* item, int code, const QString& message,
                         const QString& clipName, int duration);
    void finishRun();
    void terminateRun();
    void scheduleNextLine();

    // Fills document and target; both are meant for use only when it returns true.
    bool startExport(SubCtx::SubtitleData& document, const char* filterKey, QString& target);
    QString exportFilter(const char* key) const;
    int runDialog(QDialog* dialog);

    QString m_scriptPath;
    SubCtx::SubtitleData m_document;
    QStandardItemModel* m_model = nullptr;
    QMap<int, QList<DubSpeakerInfo>> m_voiceLists;
    QTimer* m_autosaveTimer = nullptr;
    bool m_modified = false;
    bool m_autosaveFailureShown = false;
    // True from the start of a run until finishRun or terminateRun; a second start is refused
    // meanwhile.
    bool m_busy = false;
    // Set by the stop button, read at each step of the chain, and cleared only when a new run
    // starts.
    bool m_stopRequested = false;
    // Folder of the current run, filled by the first clip stored and emptied when the run ends.
    QString m_dubbingFolder;
    // Rows still to be voiced, not owned here. Check each with containsItem before use.
    QList<QStandardItem*> m_pending;
    QSharedPointer<MediaTaskTerminater> m_terminater;
    // Code of the run's latest failure: 1 network, download or conversion, 2 a request that ended
    // the run, 3 a reply without a clip address, 4 a refusal shown in the service's words. 0 means
    // no failure.
    int m_lastError = 0;
    QString m_lastErrorText;
    VideoPreview* m_preview = nullptr;
    DialogRunner m_dialogRunner;

    DialogTextEdit* m_plainTextEdit = nullptr;
    ClickableLabel* m_subtitlePathLabel = nullptr;
    QLineEdit* m_subtitlePathEdit = nullptr;
    QTableView* m_tableView = nullptr;
    QLabel* m_checkNotifyLabel = nullptr;
    QLabel* m_opNotifyLabel = nullptr;
    QComboBox* m_fromLangCombo = nullptr;
    QPushButton* m_allDubbingButton = nullptr;
    QPushButton* m_sentenceButton = nullptr;
};
