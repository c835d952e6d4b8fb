#pragma once
// Sets up an AI transcription task for one media file: task name, spoken language and accent,
// target language or none, the long-sentence option and the agreement. Shows the cost, asks the
// application worker whether the result already exists (then the task is free) and creates the
// cloud task. The edit page wraps the file form in a dialog; the AI subtitle page embeds the page
// form, whose one generate button replaces Start and Close.

#include <QString>
#include <QWidget>

class QCheckBox;
class QComboBox;
class QGridLayout;
class QHBoxLayout;
class QLabel;
class QLineEdit;
class QPushButton;
class QVBoxLayout;
class AITranslateSubtitle;

class PrepareAITransDialog : public QWidget {
    Q_OBJECT
public:
    PrepareAITransDialog(const QString& videoPath, int minutes, QWidget* parent = nullptr);
    explicit PrepareAITransDialog(AITranslateSubtitle* page);

    // The application worker lives on a higher floor; the main window registers it before it
    // builds its pages, and panels reach its query through the meta-object.
    static void setResultQueryWorker(QObject* worker);

    void setFilePath(const QString& path);
    QString filePath() const { return m_filePath; }
    void setMinutes(int minutes);
    int minutes() const { return m_minutes; }
    void setMd5(const QString& md5);
    QString taskName() const;
    QString accentKey() const;
    // "-1" when source and target are the same; "" for no translation.
    QString destLang() const;
    // Whether an existing-result query went out.
    bool refreshCost();
    void setGenerateEnabled(bool on);
    void reloadLanguages();
    // Waits for the server at most the wait limit; a failure is told in a box and gives back the
    // minutes charged under serialNo.
    bool createTask(const QString& serialNo);
    qint64 createdTaskId() const { return m_createdTaskId; }
    void setNotice(const QString& text);
    void setServerWaitLimit(int ms) { m_waitLimitMs = ms; }

signals:
    void accept();
    void reject();
    void tryLogin();
    void aiQueryResult(const QString& accentKey, const QString& md5, const QString& destLang);

public slots:
    void on_createTaskButton_clicked();
    void on_closeButton_clicked();
    void on_fromLanguageCombo_currentIndexChanged(int index);
    void on_toLanguageCombo_currentIndexChanged(int index);
    void on_aiExplanationLabel_linkActivated(const QString& link);
    void on_viewHowToLabel_linkActivated(const QString& link);

private slots:
    void onAiQueryResult(int time);

private:
    void buildForm();
    void placeForPage();
    void initLanguages(bool blockSource);
    void loadAccents();
    void showCost(int minutes);
    QPushButton* queryButton() const;
    void inform(const QString& text, bool critical = false);
    void onGenerateClicked();
    void releaseConsumption(const QString& serialNo);

    QVBoxLayout* m_layout = nullptr;
    QGridLayout* m_grid = nullptr;
    QHBoxLayout* m_agreementRow = nullptr;
    QHBoxLayout* m_buttonRow = nullptr;
    QLabel* m_videoLabel = nullptr;
    QLineEdit* m_taskNameEdit = nullptr;
    QComboBox* m_fromLanguageCombo = nullptr;
    QComboBox* m_accentCombo = nullptr;
    QComboBox* m_toLanguageCombo = nullptr;
    QCheckBox* m_longSentenceCheck = nullptr;
    QLabel* m_costLabel = nullptr;
    QLabel* m_viewHowToLabel = nullptr;
    QLabel* m_freeTipLabel = nullptr;
    QCheckBox* m_acceptedCheck = nullptr;
    QLabel* m_explanationLabel = nullptr;
    QLabel* m_noticeLabel = nullptr;
    QPushButton* m_createTaskButton = nullptr;
    QPushButton* m_closeButton = nullptr;

    qint64 m_createdTaskId = -1;
    QPushButton* m_generateButton = nullptr;
    int m_minutes = 0;
    QString m_filePath;
    QString m_md5;
    bool m_queryGate = false;
    // Answers of the worker reach every panel; only one that asked takes one.
    bool m_queryPending = false;
    int m_waitLimitMs = 30000;
};
