#pragma once
// The list of terms whose term bases report a conflict, waiting to be resolved. The chosen row
// goes to the page, which resolves it in the term-conflict page; a base processed there leaves
// the list.

#include "net/tbctx_term.h"

#include <QDialog>

class QTableWidget;
class QTableWidgetItem;

class ConflictTermsDialog : public QDialog {
    Q_OBJECT
public:
    static constexpr int kBaseIdRole = 5000;
    static constexpr int kTermRole = 5001;

    explicit ConflictTermsDialog(QWidget* parent = nullptr);

    // Removes every row, from the top.
    void clearTerms();

public slots:
    void appendTerm(qint64 termBaseId, const QString& termBaseName, const TBCtx::Term& term);
    // The first row of that base only.
    void removeTermByTermBaseId(qint64 termBaseId);

signals:
    void conflictTermProcessRequested(qint64 termBaseId, TBCtx::Term term);

private slots:
    void on_processButton_clicked();
    void on_cancelButton_clicked();
    void on_conflictTermsTable_itemDoubleClicked(QTableWidgetItem* item);

private:
    void makeFirstRowCurrentIfNone();

    QTableWidget* m_table = nullptr;
};
