#pragma once
// The worker that matches terms against lines, as the terms check sees it. Pages sit below the
// application, so the main window registers its worker here; its queued slots and signals are
// reached through the meta-object.

class QObject;

class TermMatchingWorker {
public:
    TermMatchingWorker() = default;
    virtual ~TermMatchingWorker();
    TermMatchingWorker(const TermMatchingWorker&) = delete;
    TermMatchingWorker& operator=(const TermMatchingWorker&) = delete;

    // The object whose slot doCheckMatchedTermsIncomplete takes the groups.
    virtual QObject* matchingObject() = 0;
    // Both are called from the GUI thread while the worker matches on its own.
    virtual void stopTermCheck() = 0;
    virtual bool isTermCheckRunning() const = 0;

    // Null when no worker is registered; a worker leaves the registry when it is destroyed.
    static TermMatchingWorker* current();
    static void setCurrent(TermMatchingWorker* worker);
};
