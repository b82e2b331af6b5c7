/*
 * Runs batches of counting jobs through `runInParallel` with varying thread counts and checks them
 * through atomics, since the jobs may run on several threads at once. The counters are read after
 * the call returns, so the tests also rely on it waiting for its jobs. Together they fix three
 * rules: each job runs once, a worker index is never in use by two jobs at a time, and a failing
 * job does not hold up the rest.
 */
#include "platform/core/Parallel.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <stdexcept>
#include <thread>
#include <vector>

namespace {

TEST(ParallelTest, EveryJobRunsOnceWhateverTheThreads) {
  for (size_t threads : {0u, 1u, 3u, 16u}) {
    for (size_t count : {0u, 1u, 5u, 200u}) {
      SCOPED_TRACE(testing::Message() << count << " jobs on " << threads << " threads");
      // The counters start at zero; the vector gets its full size at once because atomics cannot
      // be moved by a later growth.
      std::vector<std::atomic<int>> runs(count);
      platform::runInParallel(count, [&](size_t i) { runs[i].fetch_add(1); }, threads);
      for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
    }
  }
}

TEST(ParallelTest, NoTwoJobsShareAWorkerAtOnce) {
  for (size_t threads : {0u, 1u, 4u}) {
    SCOPED_TRACE(testing::Message() << threads << " threads");
    // Asking for 0 threads still leaves one worker, so index 0 is valid there.
    const size_t workers = std::max<size_t>(threads, 1);
    std::vector<std::atomic<int>> busy(workers);
    std::atomic<bool> overlapped{false}, outOfRange{false};
    std::atomic<int> runs{0};
    platform::runInParallel(
        300,
        [&](size_t, size_t worker) {
          // Checked before the index is used, as a number out of range would read past the end of
          // `busy`.
          if (worker >= workers) {
            outOfRange = true;
            return;
          }
          // `fetch_add` returns the value from before, so anything but 0 means another job is in
          // this worker's slot.
          if (busy[worker].fetch_add(1) != 0) overlapped = true;
          // Gives other threads a chance to run while the slot is marked busy, which makes an
          // overlap easier to catch.
          std::this_thread::yield();
          busy[worker].fetch_sub(1);
          runs.fetch_add(1);
        },
        threads);
    EXPECT_FALSE(outOfRange);
    EXPECT_FALSE(overlapped);
    EXPECT_EQ(runs.load(), 300);
  }
}

TEST(ParallelTest, AFailingJobStopsNoOtherAndItsErrorComesBack) {
  std::vector<std::atomic<int>> runs(50);
  EXPECT_THROW(platform::runInParallel(
                   runs.size(),
                   [&](size_t i) {
                     runs[i].fetch_add(1);
                     // Jobs 3, 13, 23, 33 and 43 throw, yet the caller gets a single exception and
                     // all 50 counters must still read 1.
                     if (i % 10 == 3) throw std::runtime_error("job failed");
                   },
                   4),
               std::runtime_error);
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

}  // namespace
