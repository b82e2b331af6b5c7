#include "platform/core/Parallel.h"

#include <algorithm>
#include <atomic>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

namespace platform {

void runInParallel(size_t count, const std::function<void(size_t)>& job, size_t threads) {
  std::atomic<size_t> next{0};
  std::exception_ptr first;
  std::mutex firstGuard;
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < count;) {
      try {
        job(i);
      } catch (...) {
        std::lock_guard lock(firstGuard);
        if (!first) first = std::current_exception();
      }
    }
  };
  std::vector<std::jthread> helpers;
  const size_t extra = std::min(count, std::max<size_t>(threads, 1)) - (count ? 1 : 0);
  helpers.reserve(extra);
  for (size_t k = 0; k < extra; ++k) helpers.emplace_back(work);
  work();
  helpers.clear();
  if (first) std::rethrow_exception(first);
}

size_t workerThreads() { return std::clamp<size_t>(std::thread::hardware_concurrency(), 1, 8); }

}  // namespace platform
