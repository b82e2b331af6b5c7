#include "models/io/JobManager.h"

#include "platform/core/EventLoop.h"

namespace qwd {

std::shared_ptr<JobManager> JobManager::create(std::function<void()> onStart, std::function<void()> onIdle) {
  return std::shared_ptr<JobManager>(new JobManager(std::move(onStart), std::move(onIdle)));
}

platform::Promise<platform::Value> JobManager::push(Job job) {
  platform::Deferred<platform::Value> d;
  queueOfFunctionThatReturnPromise.emplace_back(std::move(job), d);
  if (!running) {
    running = true;
    processQueue();
  }
  return d.promise();
}

void JobManager::processQueue() {
  if (onStart_) onStart_();
  auto entry = std::move(queueOfFunctionThatReturnPromise.back());
  Job job = std::move(entry.first);
  platform::Deferred<platform::Value> caller = std::move(entry.second);
  queueOfFunctionThatReturnPromise.pop_back();

  platform::Promise<platform::Value> p;
  try {
    p = job();
  } catch (...) {
    p = platform::Promise<platform::Value>::rejected(platform::detail::currentExceptionAsError());
  }

  std::weak_ptr<JobManager> self = weak_from_this();
  auto next = [self] {
    platform::EventLoop::current().queueMicrotask([self] {
      auto me = self.lock();
      if (!me) return;
      if (me->queueOfFunctionThatReturnPromise.empty()) {
        me->running = false;
        if (me->onIdle_) me->onIdle_();
      } else {
        me->processQueue();
      }
    });
  };
  p.then(
      [caller, next](const platform::Value& v) {
        caller.resolve(v);
        next();
      },
      [caller, next](const platform::Error& e) {
        caller.reject(e);
        next();
      });
}

}  // namespace qwd
