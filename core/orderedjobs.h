#pragma once
// Jobs 0 .. count - 1 on threads of their own, each thread with a job function made on it, so
// that work which is not thread-safe (a renderer) is never shared; the caller takes the results
// in order. The threads run below the normal priority so that the window and the player keep
// their pace while they are busy.

#include <algorithm>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <limits>
#include <mutex>
#include <thread>
#include <vector>

#include <sys/resource.h>
#include <unistd.h>

template <typename Result>
class OrderedJobs {
public:
    // Answers 0 on success, anything else on failure. `result` holds a spare given back
    // through taken, or a default value.
    using Job = std::function<int(int index, Result& result)>;
    using JobFactory = std::function<Job()>;

    // At most `window` jobs run ahead of the first one not yet taken. `done`, when set, is
    // called on the job's thread once its result can be taken.
    OrderedJobs(int count, int threads, int window, const JobFactory& makeJob,
                std::function<void()> done = {})
        : m_results(size_t(std::max(count, 0)))
        , m_status(size_t(std::max(count, 0)), kNotDone)
        , m_window(std::max(window, 1))
        , m_done(std::move(done))
    {
        for (int i = 0; i < std::max(threads, 1); ++i) {
            m_threads.emplace_back([this, makeJob] {
                lowerPriority();
                runJobs(makeJob());
            });
        }
    }

    // The jobs under way finish; no other starts.
    ~OrderedJobs()
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_stopping = true;
        }
        m_changed.notify_all();
        for (std::thread& thread : m_threads)
            thread.join();
    }

    OrderedJobs(const OrderedJobs&) = delete;
    OrderedJobs& operator=(const OrderedJobs&) = delete;

    int count() const { return int(m_status.size()); }

    // Waits up to `wait` for job `index`; false when it is not done yet. On true `status` is
    // the job's answer and `result` its result.
    bool take(int index, std::chrono::milliseconds wait, int& status, Result& result)
    {
        std::unique_lock<std::mutex> lock(m_lock);
        if (!m_changed.wait_for(lock, wait, [&] { return m_status[size_t(index)] != kNotDone; }))
            return false;
        status = m_status[size_t(index)];
        result = std::move(m_results[size_t(index)]);
        return true;
    }

    // Job `index` is done with: the next may start.
    void taken(int index)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_taken = index + 1;
        }
        m_changed.notify_all();
    }

    // The same, and `spare` serves a later job.
    void taken(int index, Result spare)
    {
        {
            std::lock_guard<std::mutex> lock(m_lock);
            m_taken = index + 1;
            m_spares.push_back(std::move(spare));
        }
        m_changed.notify_all();
    }

private:
    static constexpr int kNotDone = std::numeric_limits<int>::min();
    static constexpr int kNiceness = 10;

    // On Linux a niceness set through the thread's id holds for that thread only.
    static void lowerPriority() { setpriority(PRIO_PROCESS, id_t(gettid()), kNiceness); }

    void runJobs(const Job& job)
    {
        for (;;) {
            int index = 0;
            Result result{};
            {
                std::unique_lock<std::mutex> lock(m_lock);
                m_changed.wait(lock, [this] {
                    return m_stopping || m_next >= count() || m_next < m_taken + m_window;
                });
                if (m_stopping || m_next >= count())
                    return;
                index = m_next++;
                if (!m_spares.empty()) {
                    result = std::move(m_spares.back());
                    m_spares.pop_back();
                }
            }
            const int status = job(index, result);
            {
                std::lock_guard<std::mutex> lock(m_lock);
                m_status[size_t(index)] = status;
                m_results[size_t(index)] = std::move(result);
            }
            m_changed.notify_all();
            if (m_done)
                m_done();
        }
    }

    std::mutex m_lock;
    std::condition_variable m_changed;
    std::vector<Result> m_results;
    std::vector<int> m_status;
    std::vector<Result> m_spares;
    std::vector<std::thread> m_threads;
    const int m_window;
    const std::function<void()> m_done;
    int m_next = 0;
    int m_taken = 0;
    bool m_stopping = false;
};
