#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs `job(0)` ... `job(count - 1)`, each once, on up to `threads` threads
// (this one among them), and returns when all have ended. Jobs must not
// touch shared state without their own guard. A job that throws ends
// nothing else; the first exception is rethrown here once all have ended.
void runInParallel(size_t count, const std::function<void(size_t)>& job, size_t threads);

// The threads worth using for work that keeps every core busy.
size_t workerThreads();

}  // namespace platform
