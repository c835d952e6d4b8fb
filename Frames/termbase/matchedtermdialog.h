#pragma once
// The side panel with the terms matched in the current line. Until the term panel is built it
// keeps the terms and their term bases and answers the questions the page asks of it.

#include "net/tbctx_term.h"

#include <QList>
#include <QMap>
#include <QWidget>

class MatchedTermDialog : public QWidget {
    Q_OBJECT
public:
    explicit MatchedTermDialog(QWidget* parent = nullptr);

    void setTermBaseMap(const QMap<qint64, qint64>& termToBase);
    void setTerms(const QList<TBCtx::Term>& terms);
    void setHasTerms(bool hasTerms);
    bool hasTerms() const;
    void copyFirstTerm();
    // Column 2 (translation) when `translationColumn`, else column 1; empty outside the table.
    QString termTextAt(int index, bool translationColumn) const;

public slots:
    void onShowMatchedTerm(bool show);

signals:
    void appendToTranslationRequested(const QString& text);
    void insertToCursorRequested(const QString& text);
    void targetTerm(qint64 termBaseId, qint64 termId);
    void showMatchedTerm(bool show);

private:
    QMap<qint64, qint64> m_termToBase;
    QList<TBCtx::Term> m_terms;
    bool m_hasTerms = false;
};
