#pragma once
// Find, filter and replace of the subtitle edit page. Not modal and never touches the document:
// each button emits the request built from its tab, and the page searches or replaces.

#include <QDialog>
#include <QList>
#include <QPair>
#include <QString>

class QCheckBox;
class QComboBox;
class QFrame;
class QPushButton;
class QSpinBox;
class QTabWidget;
class QTableWidget;

class FindReplaceDialog : public QDialog {
    Q_OBJECT
public:
    struct FindReplaceContext {
        // Bits of scope.
        static constexpr quint32 Translation = 1;
        static constexpr quint32 Original = 2;
        static constexpr quint32 ByLine = 4;

        quint32 scope = 0;
        qint32 lineIndex = 0;
        QString findText;
        QList<QPair<QString, QString>> pairs;
        bool caseSensitive = false;
        bool wholeWord = false;
        bool regExp = false;
        bool loop = false;

        // With regExp: both spellings of "\uXXXX" become "\x{XXXX}", and a single pair becomes
        // (findText, to-text with "$n" as "\n").
        void prepareRegExp();
        bool operator==(const FindReplaceContext& other) const;
        bool operator!=(const FindReplaceContext& other) const { return !(*this == other); }
    };

    explicit FindReplaceDialog(QWidget* parent = nullptr);
    ~FindReplaceDialog() override;

    // 0 the Find tab, 1 the Replace tab, with the focus in its first field; others are ignored.
    void switchTab(int index);
    void setFindText(const QString& text);
    void setReplaceFromText(const QString& text);
    FindReplaceContext findContext() const;
    void setVisible(bool visible) override;

signals:
    void findPrevious(const FindReplaceDialog::FindReplaceContext& context);
    void findNext(const FindReplaceDialog::FindReplaceContext& context);
    void filter(const FindReplaceDialog::FindReplaceContext& context);
    void replaceSelectedText(const FindReplaceDialog::FindReplaceContext& context);
    void replaceInSelectedRows(const FindReplaceDialog::FindReplaceContext& context);
    void replaceInAll(const FindReplaceDialog::FindReplaceContext& context);

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;

private slots:
    void on_tabWidget_currentChanged(int index);
    void on_findRegExpCheck_toggled(bool checked);
    void on_replaceTransCheck_toggled(bool checked);
    void on_replaceOriginalCheck_toggled(bool checked);
    void on_byLineCheck_toggled(bool checked);
    void on_replaceRegExpCheck_toggled(bool checked);
    void on_useReplaceBatchCheck_toggled(bool checked);
    void on_selectAllPairsCheck_clicked(bool checked);
    void on_replacePairTable_cellChanged(int row, int column);
    void on_findPrevButton_clicked();
    void on_findNextButton_clicked();
    void on_filterButton_clicked();
    void on_findForReplaceButton_clicked();
    void on_replaceSelectedTextButton_clicked();
    void on_replaceSelectedRowsButton_clicked();
    void on_replaceAllButton_clicked();
    void on_addPairButton_clicked();
    void on_removePairButton_clicked();
    void on_loadTemplateButton_clicked();
    void on_saveTemplateButton_clicked();
    void on_clearTemplateButton_clicked();

private:
    QWidget* buildFindTab();
    QWidget* buildReplaceTab();
    QWidget* buildBatchFrame();
    void connectControls();
    void setUpHistoryCombo(QComboBox* combo);

    FindReplaceContext replaceContext() const;
    QList<QPair<QString, QString>> checkedPairs() const;
    QList<QPair<QString, QString>> allPairs() const;
    void appendPair(const QString& from, const QString& to);
    void setPairRow(int row, const QString& from, const QString& to);
    void showPairs(const QList<QPair<QString, QString>>& pairs);
    void updateSelectAllState();
    void updateHeight();
    void afterFind();
    void afterReplace();

    void restoreHistories();
    void saveHistories() const;

    QTabWidget* m_tabWidget;
    QComboBox* m_findCombo;
    QCheckBox* m_findTransCheck;
    QCheckBox* m_findOriginalCheck;
    QCheckBox* m_findCaseCheck;
    QCheckBox* m_findWholeWordCheck;
    QCheckBox* m_findRegExpCheck;
    QCheckBox* m_findLoopCheck;
    QComboBox* m_replaceFromCombo;
    QComboBox* m_replaceToCombo;
    QCheckBox* m_replaceTransCheck;
    QCheckBox* m_replaceOriginalCheck;
    QCheckBox* m_byLineCheck;
    QSpinBox* m_lineSpin;
    QCheckBox* m_replaceCaseCheck;
    QCheckBox* m_replaceWholeWordCheck;
    QCheckBox* m_useReplaceBatchCheck;
    QCheckBox* m_replaceRegExpCheck;
    QCheckBox* m_replaceLoopCheck;
    QFrame* m_replaceBatchFrame;
    QCheckBox* m_selectAllPairsCheck;
    QTableWidget* m_replacePairTable;
    QString m_defaultTemplatePath;
    // The default file is written back only when that keeps what it held: when it was read
    // exactly or the table no longer shows what was read from it.
    QList<QPair<QString, QString>> m_defaultTemplatePairs;
    bool m_defaultTemplateReadExactly = true;
};

Q_DECLARE_METATYPE(FindReplaceDialog::FindReplaceContext)
