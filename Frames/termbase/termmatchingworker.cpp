/*
 * Keeps the registered worker in one atomic pointer; a dying worker clears it only if it is still
 * the one registered.
 */
#include "Frames/termbase/termmatchingworker.h"

#include <atomic>

namespace {

std::atomic<TermMatchingWorker*> currentWorker{nullptr};

} // namespace

TermMatchingWorker::~TermMatchingWorker()
{
    TermMatchingWorker* self = this;
    currentWorker.compare_exchange_strong(self, nullptr);
}

TermMatchingWorker* TermMatchingWorker::current()
{
    return currentWorker;
}

void TermMatchingWorker::setCurrent(TermMatchingWorker* worker)
{
    currentWorker = worker;
}
