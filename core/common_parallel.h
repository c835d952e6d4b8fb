#pragma once
// Work over many independent indexes, spread over the global thread pool.

#include <QEventLoop>

#include <functional>

namespace Common {

// Calls `work(first, last)` for contiguous ranges [first, last) that together cover 0 .. count - 1,
// a few ranges per thread of the global pool so that a slow range does not hold the others up,
// and returns once every range is done. The calling thread takes ranges too. A range holds at
// least `minimumRange` indexes, so fewer indexes than that are one call on the calling thread.
void forEachRange(int count, int minimumRange,
                  const std::function<void(int first, int last)>& work);

// Runs `work` on a thread of its own and returns once it is done, the calling thread's event loop
// turning meanwhile for everything but user input: timers, posted calls, paints. The caller
// guards itself against what those may start. User input is let through only where `flags` say,
// e.g. while a modal dialog keeps it from everything else.
void runWhileEventLoopTurns(const std::function<void()>& work,
                            QEventLoop::ProcessEventsFlags flags = QEventLoop::ExcludeUserInputEvents);

} // namespace Common
