#pragma once
// The terms check of one document: groups its lines into sentences, has the worker match one
// group at a time against the terms, and keeps the findings. Lives in the GUI thread; several
// handlers share the one worker, told apart by the owner and operation count of each answer.

#include "Frames/termbase/termscheckresult.h"
#include "document/subctx.h"
#include "net/tbctx_term.h"

#include <QList>
#include <QObject>
#include <QPair>
#include <QString>

#include <functional>

class TermsCheckWidget;

class TermsCheckDataHandler : public QObject {
    Q_OBJECT
public:
    explicit TermsCheckDataHandler(QObject* parent = nullptr);

    // False, sending nothing, when the document has no lines.
    bool startCheck();
    bool isFinished() const;
    void resetProgress();
    // Answers still under way carry the old count and are dropped.
    void nextOperation();
    void setWidget(TermsCheckWidget* widget);
    // The group's original and translation texts as the result table shows them.
    QPair<QString, QString> groupTexts(const QList<int>& rows) const;
    bool isDocumentRow(int row) const;

    // The hosts' providers, set before the first check.
    std::function<SubCtx::SubtitleData()> documentProvider;
    std::function<QList<TBCtx::Term>()> termsProvider;
    std::function<bool()> contentLockCheck;
    std::function<bool()> editPermissionCheck;

    SubCtx::SubtitleData document;
    QList<TBCtx::Term> terms;
    QList<TermsCheckResult> results; // result i is row i of the result table
    TermsCheckWidget* widget = nullptr;
    bool checkOriginal = false;
    bool checkTranslation = false;
    int nextRow = 0;
    int operationCount = 0;
    bool started = false;

    static QList<SubCtx::SubtitleDialog>& linesOf(SubCtx::SubtitleData& document);
    static const QList<SubCtx::SubtitleDialog>& linesOf(const SubCtx::SubtitleData& document);

public slots:
    void onCheckNext(int row);
    void onFindMatchedTermsIncomplete(const QList<int>& rows, const TBCtx::Term& term,
                                      int originMatchType, int transMatchType, int operCount,
                                      QObject* owner);
    void onFinishedMatchedTermsIncomplete(const QList<int>& rows, int operCount, QObject* owner);

signals:
    void checkMatchedTermsIncomplete(const QList<int>& rows,
                                     const QList<SubCtx::SubtitleDialog>& dlgData,
                                     const QList<TBCtx::Term>& allTerms, int operCount);
    void updateProgress(int row, int sum);

private:
    bool isCurrentAnswer(int operCount, const QObject* owner) const;
    void decideGrouping();
};
