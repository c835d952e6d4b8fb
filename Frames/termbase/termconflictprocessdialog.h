#pragma once
// The page on which a user settles one conflicting term of a term base; run modally.

#include "net/tbctx_term.h"

#include <QDialog>

class TermConflictProcessDialog : public QDialog {
    Q_OBJECT
public:
    explicit TermConflictProcessDialog(QWidget* parent = nullptr);

    void resetTermConflict(qint64 baseId, const TBCtx::Term& term);
    qint64 baseId() const;
    TBCtx::Term term() const;

signals:
    void conflictProcessDone(int termBaseId);

private:
    qint64 m_baseId = -1;
    TBCtx::Term m_term;
};
