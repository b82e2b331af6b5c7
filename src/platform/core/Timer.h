#pragma once

#include <cstdint>
#include <functional>

#include "platform/core/EventLoop.h"

namespace platform {

// A timer in the manner of the runtime's: it ticks every `delayMs` once
// started, `repeatCount` times (0: until stopped), calling the tick callback
// with the tick's number and, after the last tick, the completion callback.
// Destroying the timer stops it: no callback runs after its owner is gone.
class Timer {
 public:
  Timer(int64_t delayMs, int repeatCount = 0);
  Timer(EventLoop& loop, int64_t delayMs, int repeatCount = 0);
  ~Timer();
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void onTick(std::function<void(int count)> f) { onTick_ = std::move(f); }
  void onComplete(std::function<void()> f) { onComplete_ = std::move(f); }

  // Starts ticking (no effect while running); the count is kept.
  void start();
  // Stops ticking; the count is kept.
  void stop();
  // Stops and sets the count back to 0.
  void reset();

  bool running() const { return id_ != 0; }
  int currentCount() const { return count_; }
  int64_t delay() const { return delayMs_; }
  // Takes effect from the next start (a running timer restarts its wait).
  void setDelay(int64_t ms);
  int repeatCount() const { return repeatCount_; }
  void setRepeatCount(int n) { repeatCount_ = n; }

 private:
  void tick();

  EventLoop& loop_;
  int64_t delayMs_;
  int repeatCount_;
  int count_ = 0;
  TimerId id_ = 0;
  std::function<void(int)> onTick_;
  std::function<void()> onComplete_;
};

}  // namespace platform
