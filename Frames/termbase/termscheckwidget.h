#pragma once
// The findings of a terms check: a table of sentence groups whose sides disagree about a term,
// the lines of the selected finding in editable boxes, and find and replace over those lines.
// Check, Stop and Reset only emit signals; the host decides what they do.

#include "Frames/linedialogs/findreplacedialog.h"
#include "document/subctx.h"

#include <QList>
#include <QMap>
#include <QPointer>
#include <QString>
#include <QWidget>

class QCheckBox;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QTableWidget;
class QTextEdit;
class TermsCheckDataHandler;

class TermsCheckWidget : public QWidget {
    Q_OBJECT
public:
    using FindReplaceContext = FindReplaceDialog::FindReplaceContext;

    // Item data roles of the result table.
    enum Role {
        FirstRowRole = 8000,  // column 0: the group's first row
        ConditionRole = 8001, // columns 1 and 2: the highlight of the term
        TermOriginalRole = 8002,
        TermTranslationRole = 8003,
        GroupRowsRole = 8004, // column 3: the group's rows
        EditFlagRole = 8005   // columns 1 and 2: 1 once the group was edited here
    };

    // The find progress of one side of the lines.
    struct FindState {
        FindReplaceContext context;
        bool notFoundQuiet = true;
        bool finishedPending = false;
        bool started = false;
        int searched = 0;
        int limit = 0;
    };

    struct TextMatch {
        bool found = false;
        int text = 0; // 1 translation, 2 original
        int start = 0;
        int end = 0;
    };

    struct Replacement {
        bool changed = false;
        SubCtx::SubExtData texts;
        int selectionStart = 0;
        int selectionEnd = 0;
    };

    explicit TermsCheckWidget(QWidget* parent = nullptr);

    void setDataHandler(TermsCheckDataHandler* handler);
    TermsCheckDataHandler* dataHandler() const;
    void resetResults();
    void setRunning(bool running);
    bool isRunning() const;
    void setNotifyText(const QString& text);
    QTableWidget* resultTable() const;
    // Shows the lines of the finding in result table row `resultRow` in the line boxes.
    void showFindingLines(int resultRow);

    // Find and replace over the lines of the current finding.
    void findInLines(const FindReplaceContext& request);
    void replaceCurrent(const FindReplaceContext& request);
    void replaceAllInLines(const FindReplaceContext& request);
    static TextMatch findInLineTexts(const SubCtx::SubExtData& texts,
                                     const FindReplaceContext& request, int textType,
                                     int startPosition);
    static Replacement replaceMatchAt(const SubCtx::SubExtData& texts,
                                      const FindReplaceContext& request, int textType,
                                      int selectionStart, int selectionEnd);
    static bool replacePairsInLineTexts(const SubCtx::SubExtData& source,
                                        const FindReplaceContext& request,
                                        SubCtx::SubExtData& target);
    static void selectTextRange(QTextEdit* box, int start, int end);

public slots:
    void onAppendCheckResult(const QList<int>& dlgRows, bool visible, const QString& oTerm,
                             int oMatchType, int oEditFlag, const QString& tTerm, int tMatchType,
                             int tEditFlag);
    void onIgnoreDialogTermSucc(int dlgRow);

signals:
    void checkStart();
    void checkStop();
    void resetCheckIgnore();
    void openSubtitleTablePage();
    void locateRow(SubCtx::SubtitleDialog dlg);
    void ignoreDialogTerm(int dlgRow, SubCtx::SubtitleDialog newDlgData);
    void modifyProjectData(QList<SubCtx::SubtitleDialog> newDlgDatas);

private slots:
    void on_checkButton_clicked();
    void on_doStopButton_clicked();
    void on_resetButton_clicked();
    void on_findButton_clicked();
    void on_replaceButton_clicked();
    void on_replaceAllButton_clicked();

private:
    // Replaces the match selected in the current translation box; false when none is selected.
    bool replaceSelectedMatch(const FindReplaceContext& request);
    void buildForm();
    void setUpResultTable();
    QWidget* ignoreButtonCell(const QList<int>& dlgRows, const QString& oTerm, int resultRow);
    void ignoreFinding(const QList<int>& dlgRows, const QString& oTerm, int resultRow);
    void showSelectionCount();
    void openFindingLine(int resultRow);
    QTextEdit* lineBox(const QList<int>& groupRows, int row, int textType);
    void editLine(QTextEdit* box);
    void applyLineEdits(const QList<int>& groupRows, const QList<int>& changedRows,
                        const QList<SubCtx::SubtitleDialog>& newLines);
    void showCompleteCount();
    // The document rows of the current finding's group; empty without one.
    QList<int> currentGroupLines() const;
    QList<int> currentGroupRows() const;
    static QString groupKey(const QList<int>& rows);

    // Find and replace.
    FindReplaceContext findRequest(int scope) const;
    FindReplaceContext replaceRequest() const;
    void resetFindState();
    void announceNothingFound(FindState& side, FindState& other);
    void announceEndOfSearch(FindState& side, FindState& other);
    static QTextEdit* boxAt(QTableWidget* table, int row);
    void linkScrollBars();

    QTableWidget* m_resultTable;
    QTextEdit* m_originKeysEdit;
    QTextEdit* m_transKeysEdit;
    QTableWidget* m_originDlgTable;
    QTableWidget* m_transDlgTable;
    QGroupBox* m_findGroup;
    QLineEdit* m_originFromEdit;
    QLineEdit* m_transFromEdit;
    QLineEdit* m_transToEdit;
    QCheckBox* m_originRegularCheck;
    QCheckBox* m_transRegularCheck;
    QCheckBox* m_loopCheck;
    QLabel* m_notifyLabel;
    QPushButton* m_checkButton;
    QPushButton* m_stopButton;
    QPushButton* m_resetButton;

    FindState m_originFind;
    FindState m_transFind;
    bool m_scrollBarsLinked = true;
    int m_viewGeneration = 0;
    QPointer<TermsCheckDataHandler> m_handler;
    QMap<QString, QList<int>> m_groupRowsIndex;
};
