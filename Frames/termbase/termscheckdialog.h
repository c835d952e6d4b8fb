#pragma once
// The edit page's terms check window: one handler over the page's document, its results widget,
// and the Check, Stop and Reset of that widget turned into work and progress texts.

#include "document/subctx.h"
#include "net/tbctx_term.h"

#include <QDialog>

#include <functional>

class QTimer;
class TermsCheckDataHandler;
class TermsCheckWidget;

class TermsCheckDialog : public QDialog {
    Q_OBJECT
public:
    struct Providers {
        std::function<SubCtx::SubtitleData()> document;
        std::function<QList<TBCtx::Term>()> terms;
        std::function<bool()> contentLockPasses;
        std::function<bool()> editPermitted;
    };

    explicit TermsCheckDialog(QWidget* parent = nullptr);

    // Handed to the handler before the first check.
    void setProviders(const Providers& providers);
    TermsCheckWidget* widget() const;
    TermsCheckDataHandler* dataHandler() const;

public slots:
    void onCheckStart();
    void onCheckStop();
    void onResetCheckIgnore();
    void onResetSpellRejectAndIgnoreSucc();

signals:
    void resetSpellRejectAndIgnore(bool resetTerm);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    void onProgress(int row, int sum);
    void askWorkerToStop();
    void emitResetOnceIdle();

    TermsCheckWidget* m_widget;
    TermsCheckDataHandler* m_handler;
    // Polls the worker from the event loop until it has left its matching loop.
    QTimer* m_idleWait;
    bool m_resetAnswered = false;
};
