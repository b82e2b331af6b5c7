#include "platform/core/Parallel.h"

#include <gtest/gtest.h>

#include <atomic>
#include <stdexcept>
#include <vector>

namespace {

TEST(ParallelTest, EveryJobRunsOnceWhateverTheThreads) {
  for (size_t threads : {0u, 1u, 3u, 16u}) {
    for (size_t count : {0u, 1u, 5u, 200u}) {
      SCOPED_TRACE(testing::Message() << count << " jobs on " << threads << " threads");
      std::vector<std::atomic<int>> runs(count);
      platform::runInParallel(count, [&](size_t i) { runs[i].fetch_add(1); }, threads);
      for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
    }
  }
}

TEST(ParallelTest, AFailingJobStopsNoOtherAndItsErrorComesBack) {
  std::vector<std::atomic<int>> runs(50);
  EXPECT_THROW(platform::runInParallel(
                   runs.size(),
                   [&](size_t i) {
                     runs[i].fetch_add(1);
                     if (i % 10 == 3) throw std::runtime_error("job failed");
                   },
                   4),
               std::runtime_error);
  for (const auto& r : runs) EXPECT_EQ(r.load(), 1);
}

}  // namespace
