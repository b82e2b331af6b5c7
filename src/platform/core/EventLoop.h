#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <memory>
#include <vector>

#include "platform/core/Clock.h"
#include "platform/core/Lifetime.h"
#include "platform/core/Subscription.h"

namespace platform {

using Task = std::function<void()>;

// Identifies a scheduled timer; 0 is "none".
using TimerId = uint64_t;

// Something outside the loop that produces macrotasks (HTTP transfers, window
// input). The loop calls `poll` when it would otherwise wait; a source posts
// its completions to the loop from inside `poll`.
class IoSource {
 public:
  virtual ~IoSource() = default;
  // True while the source has work in flight (the loop should keep polling).
  virtual bool busy() const = 0;
  // Waits at most `maxWaitMs` real milliseconds for progress (0: do not wait).
  virtual void poll(int64_t maxWaitMs) = 0;
};

// The single-threaded event loop. A turn runs one macrotask (due timers in
// due-time order, then creation order; posted tasks such as finished
// transfers and input; frame ticks, which are timers of their own) and then
// drains the microtask queue (promise callbacks).
//
// Frame ticks fall due at exact thirtieths of a second of the clock; the loop
// calls every frame listener once per frame, in the order they were added.
class EventLoop {
 public:
  explicit EventLoop(Clock& clock);
  ~EventLoop();
  EventLoop(const EventLoop&) = delete;
  EventLoop& operator=(const EventLoop&) = delete;

  // The loop made current on this thread by a `Scope`. Throws platform::Error
  // when there is none.
  static EventLoop& current();
  static EventLoop* currentOrNull();

  // Makes a loop current for this thread for the scope's lifetime.
  class Scope {
   public:
    explicit Scope(EventLoop& loop);
    ~Scope();
    Scope(const Scope&) = delete;
    Scope& operator=(const Scope&) = delete;

   private:
    EventLoop* previous_;
  };

  // Expires when the loop is destroyed: lets a holder that may outlive the
  // loop (a promise state) tell whether it can still queue work on it.
  std::weak_ptr<const void> lifeToken() const { return alive_; }

  Clock& clock() const { return clock_; }
  int64_t nowMs() const { return clock_.nowMs(); }

  // Queues a macrotask; it runs on a later turn, after earlier posted tasks.
  void post(Task task);
  // Queues a microtask; it runs when the current turn ends (or at once when
  // the loop is drained), after earlier microtasks.
  void queueMicrotask(Task task);

  // Runs `task` once after `delayMs` (clamped to >= 0).
  TimerId setTimeout(int64_t delayMs, Task task);
  // Runs `task` every `intervalMs` (>= 1) until cleared.
  TimerId setInterval(int64_t intervalMs, Task task);
  // Cancels a timer; unknown or finished ids are ignored.
  void clearTimer(TimerId id);
  size_t pendingTimers() const;

  // Calls `listener` on every frame tick until the subscription ends.
  Subscription onFrame(Task listener);
  // Frames ticked so far.
  int64_t frameCount() const { return frameCount_; }

  // Registers a source of outside events for the subscription's lifetime.
  Subscription addIoSource(IoSource& source);
  // Whether a registered source has work in flight.
  bool ioBusy() const;

  // Turns false when the loop is destroyed (handles that may outlive the
  // loop check it before they reach back).
  std::weak_ptr<bool> aliveToken() const { return alive_; }

  // Runs every posted task and microtask that is ready now, without moving
  // time or waiting.
  void drain();

  // Manual clock only: moves time forward by `ms`, running each timer and
  // frame tick when its due time is reached, in order, with the microtasks of
  // each turn. Past `kMaxTurnsPerAdvance` turns (timers, frame ticks and
  // posted tasks all count), or `kMaxMicrotasksPerTurn` microtasks in one
  // turn, it stops with platform::Error, so that a timer, task or microtask
  // that keeps re-queuing itself fails the test instead of hanging it. What
  // was still queued stays queued.
  void advance(int64_t ms);
  // Manual clock only: advances by `n` whole frames.
  void stepFrames(int n);
  static constexpr int64_t kMaxTurnsPerAdvance = 1'000'000;
  static constexpr int64_t kMaxMicrotasksPerTurn = 1'000'000;

  // Pumps outside events and ready tasks (without moving a manual clock) until
  // `done` holds or `realTimeoutMs` of real time has passed; returns `done()`.
  bool runUntil(const std::function<bool()>& done, int64_t realTimeoutMs);

  // Real clock: runs turns until `quit` is called, waiting for timers and
  // outside events in between.
  void run();
  void quit() { quit_ = true; }

 private:
  struct TimerEntry {
    TimerId id;
    int64_t dueMs;
    uint64_t seq;
    int64_t intervalMs;  // 0 for a one-shot
    std::shared_ptr<Task> task;
  };
  struct TimerOrder {
    bool operator()(const TimerEntry& a, const TimerEntry& b) const;
  };

  TimerId addTimer(int64_t delayMs, int64_t intervalMs, Task task);
  // Runs the earliest timer due at or before `limitMs`; false when none is.
  bool runDueTimer(int64_t limitMs);
  bool runPostedTask();
  void runMicrotasks();
  void tickFrame();
  void scheduleFrame();
  void pollSources(int64_t maxWaitMs);
  int64_t nextDueMs() const;
  // Counts a turn against the bound of a running `advance`; throws
  // platform::Error once it is spent.
  void countTurn();

  Clock& clock_;
  ManualClock* manual_;  // the clock when it is a manual one, else null
  std::deque<Task> posted_;
  std::deque<Task> microtasks_;
  std::vector<TimerEntry> timers_;  // a heap ordered by TimerOrder
  TimerId nextTimerId_ = 1;
  uint64_t nextSeq_ = 1;
  std::shared_ptr<bool> alive_;

  struct FrameListener {
    uint64_t id;
    std::shared_ptr<Task> task;
  };
  std::vector<FrameListener> frameListeners_;
  uint64_t nextListenerId_ = 1;
  TimerId frameTimer_ = 0;
  int64_t frameCount_ = 0;
  int64_t frameOriginMs_ = 0;

  std::vector<std::pair<uint64_t, IoSource*>> sources_;
  uint64_t nextSourceId_ = 1;
  bool quit_ = false;

  // Whether an `advance` runs, and the turns left of its bound.
  bool bounded_ = false;
  int64_t turnsLeft_ = 0;
};

}  // namespace platform
