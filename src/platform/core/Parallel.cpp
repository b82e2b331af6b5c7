/*
 * Threads claim indexes from one atomic counter until it reaches `count`, so a slow job holds up
 * only its own worker; the caller works too, as worker 0.
 */
#include "platform/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

void runInParallel(size_t count, const std::function<void(size_t)>& job, size_t threads) {
  runInParallel(count, [&job](size_t i, size_t) { job(i); }, threads);
}

void runInParallel(size_t count, const std::function<void(size_t, size_t)>& job, size_t threads) {
  std::atomic<size_t> next{0};
  std::exception_ptr first;
  std::mutex firstGuard;
  auto work = [&](size_t worker) {
    for (size_t i; (i = next.fetch_add(1)) < count;) {
      try {
        job(i, worker);
      } catch (...) {
        std::lock_guard lock(firstGuard);
        if (!first) first = std::current_exception();
      }
    }
  };
  std::vector<std::jthread> helpers;
  // Helpers besides the caller: 3 jobs on 8 threads give min(3, 8) - 1 = 2; no jobs give 0.
  const size_t extra = std::min(count, std::max<size_t>(threads, 1)) - (count ? 1 : 0);
  helpers.reserve(extra);
  for (size_t k = 0; k < extra; ++k) helpers.emplace_back(work, k + 1);
  work(0);
  // Joins the helpers, so `first` can then be read without the lock.
  helpers.clear();
  if (first) std::rethrow_exception(first);
}

size_t workerThreads() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 16); }

}  // namespace platform
