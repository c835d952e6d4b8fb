#pragma once
// The list of terms whose term bases disagree. Each row opens the term-conflict page; a base
// processed there leaves the list.

#include "net/tbctx_term.h"

#include <QDialog>
#include <QList>

class ConflictTermsDialog : public QDialog {
    Q_OBJECT
public:
    struct Entry {
        qint64 baseId = -1;
        QString baseName;
        TBCtx::Term term;
    };

    explicit ConflictTermsDialog(QWidget* parent = nullptr);

    void clearTerms();
    void appendTerm(qint64 baseId, const QString& baseName, const TBCtx::Term& term);
    QList<Entry> entries() const;

public slots:
    void removeTermByTermBaseId(qint64 termBaseId);

signals:
    void conflictTermProcessRequested(qint64 termBaseId, TBCtx::Term term);

private:
    QList<Entry> m_entries;
};
