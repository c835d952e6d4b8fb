#pragma once
// Stands for the terms check worker: records the groups it is given and answers nothing, so a
// test decides when it is busy and what it answers.

#include "Frames/termbase/termmatchingworker.h"
#include "document/subctx.h"
#include "net/tbctx_term.h"

#include <QList>
#include <QObject>

class ScriptedTermMatcher : public QObject, public TermMatchingWorker {
    Q_OBJECT
public:
    QObject* matchingObject() override { return this; }
    void stopTermCheck() override { ++stops; }
    bool isTermCheckRunning() const override { return running; }

    int stops = 0;
    bool running = false;
    QList<QList<int>> requests;

public slots:
    void doCheckMatchedTermsIncomplete(const QList<int>& rows,
                                       const QList<SubCtx::SubtitleDialog>&,
                                       const QList<TBCtx::Term>&, int)
    {
        requests << rows;
    }

signals:
    void findMatchedTermsIncomplete(const QList<int>& rows, const TBCtx::Term& term, int, int,
                                    int, QObject*);
    void finishedMatchedTermsIncomplete(const QList<int>& rows, int, QObject*);
};
