#pragma once

#include <functional>
#include <memory>
#include <utility>
#include <vector>

#include "platform/core/Promise.h"
#include "platform/core/Value.h"

namespace qwd {

// The queue of game-server requests: one job at a time, the most recently
// pushed waiting job first. `onStart` runs just before each job starts, and
// `onIdle` when the queue turns idle again (the busy indicator: it comes up
// for every job, even when a caller's callback on the job before took it
// down).
//
// A job that never settles keeps the queue running for good: everything
// pushed later waits behind it.
class JobManager : public std::enable_shared_from_this<JobManager> {
 public:
  using Job = std::function<platform::Promise<platform::Value>()>;

  static std::shared_ptr<JobManager> create(std::function<void()> onStart, std::function<void()> onIdle);

  // Queues `job` and returns a promise that settles as the job's own promise
  // does (a throw from the job rejects it). Starts the queue when idle; the
  // job itself never runs inside `push` unless the queue was idle.
  platform::Promise<platform::Value> push(Job job);

  bool isRunning() const { return running; }
  size_t waiting() const { return queueOfFunctionThatReturnPromise.size(); }

 private:
  JobManager(std::function<void()> onStart, std::function<void()> onIdle)
      : onStart_(std::move(onStart)), onIdle_(std::move(onIdle)) {}

  // Runs the newest waiting job. The next one starts once the callbacks
  // that callers attached to the finished job's promise have run, so a
  // request made in such a callback goes before older waiting ones.
  void processQueue();

  bool running = false;
  std::vector<std::pair<Job, platform::Deferred<platform::Value>>> queueOfFunctionThatReturnPromise;
  std::function<void()> onStart_;
  std::function<void()> onIdle_;
};

}  // namespace qwd
