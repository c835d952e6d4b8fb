#pragma once
// Wall-clock time of one piece of work, for benchmarks that time a yardstick beside our code in
// the same iteration.

#include <chrono>

template <typename Work>
double secondsOfRun(const Work& work)
{
    const auto begin = std::chrono::steady_clock::now();
    work();
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - begin).count();
}
