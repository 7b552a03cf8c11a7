/*
 * Worker threads claim job numbers from a shared counter and record each outcome under one mutex,
 * while a single condition variable wakes both the workers and the consumer.
 */
#include "extraction/WorkAhead.h"

#include <algorithm>

// The standard lets hardware_concurrency return 0 when the count is unknown.
unsigned ThreadsForAllCores() { return std::max(1u, std::thread::hardware_concurrency()); }

CWorkAhead::CWorkAhead(std::size_t jobs, unsigned threads, std::size_t ahead, std::function<void(std::size_t)> job)
    : job_(std::move(job)), ahead_(ahead < 1 ? 1 : ahead), done_(jobs, 0), failures_(jobs)
{
    workers_.reserve(threads);
    for (unsigned i = 0; i < threads; ++i) workers_.emplace_back([this] { Work(); });
}

CWorkAhead::~CWorkAhead()
{
    {
        const std::lock_guard lock(mutex_);
        stopping_ = true;
    }
    changed_.notify_all();
    for (std::thread& worker : workers_) worker.join();
}

void CWorkAhead::WaitFor(std::size_t i)
{
    std::unique_lock lock(mutex_);
    // With ahead_ 4, waiting for job 3 lets workers start jobs up to 6 (next_ < 7).
    waited_ = i;
    changed_.notify_all();  // the window moved on
    changed_.wait(lock, [&] { return done_[i] != 0; });
    if (failures_[i]) std::rethrow_exception(failures_[i]);
}

void CWorkAhead::Work()
{
    std::unique_lock lock(mutex_);
    while (true) {
        changed_.wait(lock, [&] { return stopping_ || next_ >= done_.size() || next_ < waited_ + ahead_; });
        if (stopping_ || next_ >= done_.size()) return;
        const std::size_t i = next_++;
        // The job runs without the lock, so other workers can claim jobs meanwhile.
        lock.unlock();
        std::exception_ptr failure;
        try {
            job_(i);
        } catch (...) {
            failure = std::current_exception();
        }
        lock.lock();
        failures_[i] = failure;
        done_[i] = 1;
        changed_.notify_all();
    }
}
