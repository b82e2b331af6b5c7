#pragma once

#include <cstddef>
#include <functional>

namespace platform {

// Runs `job(0)` ... `job(count - 1)`, each once, on up to `threads` threads
// (this one among them), and returns when all have ended. Jobs must not
// touch shared state without their own guard. A job that throws ends
// nothing else; the first exception is rethrown here once all have ended.
void runInParallel(size_t count, const std::function<void(size_t)>& job, size_t threads);
// The same, each job told which of the threads runs it: `job(i, worker)`
// with `worker` below `threads` (below 1 for no threads), and no two jobs at
// once with the same worker, so that jobs can share a worker's scratch room.
void runInParallel(size_t count, const std::function<void(size_t, size_t)>& job, size_t threads);

// The threads worth using for work that keeps every core busy.
size_t workerThreads();

}  // namespace platform
