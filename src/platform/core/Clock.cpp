/*
 * Supplies event loop time from a steady clock and calendar time from the system clock, so
 * adjusting the machine's date does not disturb timers.
 */
#include "platform/core/Clock.h"

#include <chrono>

namespace platform {

namespace {
int64_t steadyNs() {
  return std::chrono::duration_cast<std::chrono::nanoseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

RealClock::RealClock() : startNs_(steadyNs()) {}

// Counts from construction and drops part milliseconds: 1999999 ns gives 1.
int64_t RealClock::nowMs() const { return (steadyNs() - startNs_) / 1000000; }

int64_t RealClock::wallMs() const {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::system_clock::now().time_since_epoch())
      .count();
}

void ManualClock::setNow(int64_t ms) {
  if (ms > nowMs_) nowMs_ = ms;
}

}  // namespace platform
