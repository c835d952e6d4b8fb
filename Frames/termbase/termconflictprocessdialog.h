#pragma once
// The service's page on which a user settles one conflicting term of a cloud term base. Made
// once, hidden, and run modally per conflict; it closes when the page says it is done. The
// bridge's notices count only while the dialog is shown: other pages reach the same bridge.

#include "net/tbctx_term.h"

#include <QDialog>
#include <QString>

#include <memory>

namespace Ui {
class TermConflictProcessDialog;
}

class TermConflictProcessDialog : public QDialog {
    Q_OBJECT
public:
    explicit TermConflictProcessDialog(QWidget* parent = nullptr);
    ~TermConflictProcessDialog() override;

    void resetTermConflict(qint64 baseId, const TBCtx::Term& term);
    qint64 baseId() const;
    TBCtx::Term term() const;
    void loadPage();
    // What _resetTermConflict gets: the term's compact JSON, safe in a single-quoted string.
    static QString conflictScriptText(qint64 baseId, const TBCtx::Term& term);

signals:
    void conflictProcessDone(int termBaseId);

private:
    void onPageResized(int width, int height);
    void onProcessDone(bool done);
    void onLoadFinished(bool ok);
    void runResetScript();

    std::unique_ptr<Ui::TermConflictProcessDialog> ui;
    qint64 m_baseId = -1;
    TBCtx::Term m_term;
    bool m_pageReady = false;
    bool m_loading = false;
    // A script asked for before the page was ready runs once it is.
    QString m_pendingScript;
};
