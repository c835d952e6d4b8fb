#pragma once
// The terms check window around its results widget. It reads the document and the terms through
// the page's providers when a check starts; the matching itself comes with the term tools.

#include "document/subctx.h"
#include "net/tbctx_term.h"

#include <QDialog>

#include <functional>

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

    void setProviders(const Providers& providers);
    TermsCheckWidget* widget() const;
    int resetAnswers() const;

public slots:
    void onResetSpellRejectAndIgnoreSucc();

signals:
    void resetSpellRejectAndIgnore(bool resetTerm);

private:
    TermsCheckWidget* m_widget;
    Providers m_providers;
    int m_resetAnswers = 0;
};
