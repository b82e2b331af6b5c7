#pragma once

#include <cstdint>

namespace platform {

// The time source of an event loop. `nowMs` is monotonic and drives timers and
// frame ticks; `wallMs` is the calendar time (milliseconds since the Unix
// epoch) from which dates are made. Both move together on a manual clock.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual int64_t nowMs() const = 0;
  virtual int64_t wallMs() const = 0;
};

// The machine's clocks.
class RealClock final : public Clock {
 public:
  RealClock();
  int64_t nowMs() const override;
  int64_t wallMs() const override;

 private:
  int64_t startNs_;
};

// A clock that moves only when told to. Tests move it through
// `EventLoop::advance`, which runs everything that falls due on the way.
class ManualClock final : public Clock {
 public:
  // 2026-01-01 00:00:00 in Japan: a fixed calendar start keeps dates repeatable.
  static constexpr int64_t kDefaultWallStartMs = 1767193200000;

  explicit ManualClock(int64_t wallStartMs = kDefaultWallStartMs) : wallStartMs_(wallStartMs) {}
  int64_t nowMs() const override { return nowMs_; }
  int64_t wallMs() const override { return wallStartMs_ + nowMs_; }

  // Moves the clock to `ms` (never backwards). Prefer EventLoop::advance,
  // which also runs the timers on the way.
  void setNow(int64_t ms);
  // Changes the calendar time without moving the monotonic time.
  void setWallMs(int64_t wallMs) { wallStartMs_ = wallMs - nowMs_; }

 private:
  int64_t nowMs_ = 0;
  int64_t wallStartMs_;
};

}  // namespace platform
