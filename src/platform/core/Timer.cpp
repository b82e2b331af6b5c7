/*
 * Counts the ticks of one repeating event-loop timer, whose id is set back to 0 on stop; the count
 * survives stop and start, and only reset clears it.
 */
#include "platform/core/Timer.h"

namespace platform {

Timer::Timer(int64_t delayMs, int repeatCount) : Timer(EventLoop::current(), delayMs, repeatCount) {}

Timer::Timer(EventLoop& loop, int64_t delayMs, int repeatCount)
    : loop_(loop), delayMs_(delayMs), repeatCount_(repeatCount) {}

Timer::~Timer() { stop(); }

void Timer::start() {
  if (running()) return;
  id_ = loop_.setInterval(delayMs_, [this] { tick(); });
}

void Timer::stop() {
  if (!running()) return;
  loop_.clearTimer(id_);
  id_ = 0;
}

void Timer::reset() {
  stop();
  count_ = 0;
}

void Timer::setDelay(int64_t ms) {
  delayMs_ = ms;
  if (running()) {
    stop();
    start();
  }
}

void Timer::tick() {
  ++count_;
  bool last = repeatCount_ > 0 && count_ >= repeatCount_;
  // Stopped before the callbacks run, so they find the timer not running and may start it again.
  if (last) stop();
  // Callbacks may destroy this timer: copy what they need first.
  auto tickCb = onTick_;
  auto complete = onComplete_;
  int count = count_;
  if (tickCb) tickCb(count);
  if (last && complete) complete();
}

}  // namespace platform
