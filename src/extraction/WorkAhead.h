#pragma once

#include <condition_variable>
#include <cstddef>
#include <exception>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

/// The threads that use every core of the machine: the default for analysing documents ahead.
unsigned ThreadsForAllCores();

/// Runs numbered jobs 0, 1, ... on worker threads a bounded distance ahead of one consumer that
/// takes their outcomes strictly in order, so that whatever the consumer does with them happens in
/// the same order as if the jobs had run one after another. Destroying it lets the running jobs end
/// and starts no more: a consumer that stops early waits for at most one job per thread.
class CWorkAhead {
public:
    /// `job(i)` must touch only what belongs to job i; `ahead` bounds how far past the job being
    /// waited for the workers may go.
    CWorkAhead(std::size_t jobs, unsigned threads, std::size_t ahead, std::function<void(std::size_t)> job);
    ~CWorkAhead();
    CWorkAhead(const CWorkAhead&) = delete;
    CWorkAhead& operator=(const CWorkAhead&) = delete;

    /// Waits until job `i` has run; rethrows what it threw. Jobs are waited for in order.
    void WaitFor(std::size_t i);

private:
    void Work();

    std::function<void(std::size_t)> job_;
    std::size_t ahead_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::size_t next_ = 0;     ///< the next job a worker takes
    std::size_t waited_ = 0;   ///< the job the consumer waits for or took last
    bool stopping_ = false;
    std::vector<char> done_;
    std::vector<std::exception_ptr> failures_;
    std::vector<std::thread> workers_;
};
