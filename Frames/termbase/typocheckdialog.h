#pragma once
// The cloud spelling check of a project's lines: one line sent per step, findings listed with
// accept / reject / ignore verdicts, and the changed line handed back to the page.

#include "document/subctx.h"

#include <QDialog>
#include <QList>
#include <QMap>
#include <QSet>
#include <QString>
#include <QTimer>

#include <functional>

class ProjectData;
class QComboBox;
class QJsonDocument;
class QPushButton;
class QTableWidgetItem;
class SubtitleModelBase;

namespace Ui {
class TypoCheckDialog;
}

class TypoCheckDialog : public QDialog {
    Q_OBJECT
public:
    struct SpellFinding {
        int from = 0; // [from, to) in UTF-16 code units of the text sent
        int to = 0;
        QString replacement;
        QString message; // holds "suggestion" when it carries a correction
    };

    enum { LineRole = 5000 };

    // The model comes by setModel: the page makes its dialogs from their parent alone.
    explicit TypoCheckDialog(QWidget* parent = nullptr);
    ~TypoCheckDialog() override;

    void setModel(SubtitleModelBase* model);
    void setProjectData(ProjectData* projectData);
    void setTermWordSets(QSet<QString>* confirmedTermWords, QSet<QString>* termTranslations);
    void setBeforeCheckHandler(const std::function<void()>& handler);
    // The page's answer to chkProjectPermission, given during the emission.
    void setProjectPermission(bool permitted);
    bool projectPermission() const;
    void loadDialects();

    static QString errorTextHtml(const QString& text, int from, int to);
    static QString suggestionHtml(const QString& flagged, const QString& replacement,
                                  const QString& message);
    // Replaces [from, to), counted in the text without override blocks, inside the stored text
    // so that its blocks survive; false when the range is invalid or holds a block.
    static bool replaceOutsideBlocks(QString& stored, int from, int to, const QString& word);

public slots:
    void on_checkButton_clicked();
    void on_stopCheckButton_clicked();
    void onCheckTimeout();
    void acceptBtn();
    void rejectBtn();
    void resetSpellRejectAndIgnore();
    void reset();

signals:
    void chkProjectPermission();
    void signalResetSpellRejectAndIgnore(bool resetTerm);
    void modifyProjectData(QList<SubCtx::SubtitleDialog> newDlgDatas);
    void locateRow(SubCtx::SubtitleDialog dlg);
    void saveSubtitleToProject(int row, QString translateText, QString originText,
                               SubCtx::SubtitleDialog& dlg);
    void saveSubtitleToProject();

private:
    enum class Side { Original, Translation };

    void fillDialectCombo(QComboBox* combo, const QJsonDocument& reply);
    void requestDialects(int languageId, QComboBox* combo);
    bool allPartsMode() const;
    SubCtx::SubtitleDialog lineAt(int position) const;
    void checkLine(int position);
    void sendText(int position, Side side, const QString& text, const QString& dialect);
    void onCheckReply(int run, int position, Side side, const QJsonDocument& reply);
    void onCheckError(int run, int position, Side side, int code, const QString& message);
    void answerArrived(int position);
    void finishIfAllAnswered();
    void processLineResults(int position);
    QSet<QString> termWords(Side side) const;
    void addFindings(int position, const QString& text, QList<SpellFinding> findings,
                     const QSet<QString>& words, const SubCtx::SubtitleDialog& line);
    void addResultRow(int position, const QString& text, const SpellFinding& finding,
                      const SubCtx::SubtitleDialog& line);
    QWidget* verdictWidget(const QString& text, const SpellFinding& finding);
    QPushButton* verdictButton(const QString& caption, const QString& state);
    void applyVerdict(QPushButton* button);
    int rowOfVerdict(const QWidget* widget) const;
    bool storedLineForNumber(int number, SubCtx::SubtitleDialog& line) const;
    void shiftFollowingFindings(int row, const QString& oldText, const QString& newText,
                                int from, int delta);
    void updateResultCount();
    void endRun();

    static QList<SpellFinding> readSpellingFindings(const QJsonDocument& reply);
    static void dropHandledFindings(QList<SpellFinding>& findings,
                                    const QList<SubCtx::SpellWord>& handled, const QString& text);
    static bool insideTermWord(const QString& text, const QString& flagged,
                               const QSet<QString>& words);

    Ui::TypoCheckDialog* ui;
    SubtitleModelBase* m_model = nullptr;
    ProjectData* m_projectData = nullptr;
    QSet<QString>* m_confirmedTermWords = nullptr;
    QSet<QString>* m_termTranslations = nullptr;
    std::function<void()> m_beforeCheck;
    bool m_permitted = false;

    bool m_checkOriginal = false;
    bool m_checkTranslation = false;
    QString m_originalDialect;
    QString m_translationDialect;
    int m_position = -1;
    int m_total = 0;
    QList<SubCtx::SubtitleDialog> m_collectedLines;
    QMap<int, QList<SpellFinding>> m_originalAnswers;
    QMap<int, QList<SpellFinding>> m_translationAnswers;
    bool m_refused = false;
    // Lines whose request failed: they were not checked, which is not the same as clean.
    QSet<int> m_uncheckedLines;
    QString m_failureReason;
    // Replies name the run they belong to, so those of an ended run are read but add nothing.
    int m_run = 0;
    int m_pending = 0;
    int m_dialectRequests = 0;
    QTimer m_stepTimer{this};
};
