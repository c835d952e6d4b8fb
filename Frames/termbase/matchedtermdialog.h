#pragma once
// The small window with the terms found in the current line. Each row's menu copies the term,
// puts its translation into the translation box, leads to the term in the term panel, or
// confirms a term the server still asks about; Ctrl+number in the edit boxes takes its texts
// from the rows.

#include "net/tbctx_term.h"

#include <QList>
#include <QMap>
#include <QRect>
#include <QWidget>

class QCheckBox;
class QMenu;
class QTableWidget;

class MatchedTermDialog : public QWidget {
    Q_OBJECT
public:
    enum Column { IndexColumn, OriginalColumn, TranslationColumn, StatusColumn, OperationColumn };

    explicit MatchedTermDialog(QWidget* parent = nullptr);

    void setTermBaseIds(const QMap<qint64, qint64>& termToBase);
    void setMatchedTerms(const QList<TBCtx::Term>& terms);
    void setHasTerms(bool hasTerms);
    bool hasTerms() const;
    // With "Auto copy term translation" on, the first row's translation goes to the clipboard.
    void copyFirstTerm();
    // Column 2 (translation) when `translationColumn`, else column 1; empty outside the table.
    QString termTextAt(int index, bool translationColumn) const;
    // The menu of a row, opened at the mouse; it deletes itself when closed.
    QMenu* showTermMenu(int row);

public slots:
    void onShowMatchedTerm(bool show);
    void on_hideMatchedTermCheck_stateChanged(int state);

signals:
    void appendToTranslationRequested(const QString& text);
    void insertToCursorRequested(const QString& text);
    void targetTerm(qint64 termBaseId, qint64 termId);
    void showMatchedTerm(bool show);

protected:
    void showEvent(QShowEvent* event) override;
    void hideEvent(QHideEvent* event) override;

private:
    static bool isOnAnyScreen(const QRect& geometry);
    QWidget* menuButtonCell(int row);
    void confirmTerm(const TBCtx::Term& term);
    // 0 for a term the map does not know.
    qint64 baseIdOf(const TBCtx::Term& term) const;

    QCheckBox* m_autoCopyCheck;
    QCheckBox* m_hideCheck;
    QTableWidget* m_table;
    QMap<qint64, qint64> m_termToBase;
    QList<TBCtx::Term> m_terms;
    bool m_hasTerms = false;
    QRect m_lastGeometry;
};
