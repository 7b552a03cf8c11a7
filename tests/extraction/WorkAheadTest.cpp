/*
 * Checks that jobs run ahead on worker threads are handed over in order, failures included, and
 * stop when the consumer leaves.
 */
#include "extraction/WorkAhead.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>

TEST(WorkAhead, EveryJobRunsOnceAndFailuresReachTheConsumerInOrder)
{
    std::vector<int> runs(50, 0);
    CWorkAhead work(runs.size(), 3, 4, [&](std::size_t i) {
        // Each job touches only its own element, so plain ints need no lock.
        ++runs[i];
        if (i == 7) throw std::runtime_error("job 7");
    });
    for (std::size_t i = 0; i < runs.size(); ++i) {
        if (i == 7) {
            EXPECT_THROW(work.WaitFor(i), std::runtime_error);
            continue;
        }
        work.WaitFor(i);
        EXPECT_EQ(runs[i], 1) << i;
    }
}

TEST(WorkAhead, WorkersStayWithinReachAndStopWhenTheConsumerDoes)
{
    // Declared outside the block so that it outlives the workers and is read after they end.
    std::atomic<std::size_t> started = 0;
    {
        CWorkAhead work(1000, 2, 3, [&](std::size_t) { ++started; });
        work.WaitFor(0);
        work.WaitFor(1);
    }  // left early: the remaining jobs are not run
    EXPECT_LE(started.load(), 1u + 3u) << "no job beyond the one waited for plus the reach";
    EXPECT_GE(started.load(), 2u);
}
