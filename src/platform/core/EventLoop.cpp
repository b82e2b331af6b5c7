/*
 * Runs timers, posted tasks, frame ticks and microtasks one at a time on the thread that pumps the
 * loop. Work enters through two FIFO queues and a timer heap, and the turns that run it are driven
 * by advance, runUntil or run. A frame tick is a one-shot timer that schedules its successor, so
 * frames and timers share one due-time order. With a manual clock, running a timer moves the clock
 * to that timer's due time; otherwise pollSources waits in real time between turns. Sources and
 * subscriptions refer back to the loop, and a shared alive flag tells late subscriptions that it
 * has gone.
 */
#include "platform/core/EventLoop.h"

#include <algorithm>
#include <chrono>
#include <string>
#include <thread>

#include "platform/core/Error.h"
#include "platform/core/FrameRate.h"

namespace platform {

namespace {
thread_local EventLoop* tCurrent = nullptr;

// Real time for the limits of runUntil, independent of clock_; a steady clock does not jump when
// the system time is changed.
int64_t realMs() {
  return std::chrono::duration_cast<std::chrono::milliseconds>(
             std::chrono::steady_clock::now().time_since_epoch())
      .count();
}
}  // namespace

// The heap keeps the earliest entry at the front: std heap functions build a
// max-heap, so "less" here means "runs later".
bool EventLoop::TimerOrder::operator()(const TimerEntry& a, const TimerEntry& b) const {
  if (a.dueMs != b.dueMs) return a.dueMs > b.dueMs;
  return a.seq > b.seq;
}

EventLoop::EventLoop(Clock& clock)
    : clock_(clock), manual_(dynamic_cast<ManualClock*>(&clock)), alive_(std::make_shared<bool>(true)) {
  frameOriginMs_ = clock_.nowMs();
  scheduleFrame();
}

EventLoop::~EventLoop() {
  *alive_ = false;
  if (tCurrent == this) tCurrent = nullptr;
}

EventLoop& EventLoop::current() {
  if (!tCurrent) throw Error("no event loop is current on this thread");
  return *tCurrent;
}

EventLoop* EventLoop::currentOrNull() { return tCurrent; }

// Scopes nest by remembering the previous loop, so they must end in the reverse order of their
// creation.
EventLoop::Scope::Scope(EventLoop& loop) : previous_(tCurrent) { tCurrent = &loop; }
EventLoop::Scope::~Scope() { tCurrent = previous_; }

void EventLoop::post(Task task) { posted_.push_back(std::move(task)); }

void EventLoop::queueMicrotask(Task task) { microtasks_.push_back(std::move(task)); }

TimerId EventLoop::addTimer(int64_t delayMs, int64_t intervalMs, Task task) {
  TimerId id = nextTimerId_++;
  // A negative delay counts as zero. The sequence number breaks ties: of two timers due at 100,
  // the one added first runs first.
  TimerEntry e{id, clock_.nowMs() + std::max<int64_t>(0, delayMs), nextSeq_++, intervalMs,
               std::make_shared<Task>(std::move(task))};
  timers_.push_back(std::move(e));
  std::push_heap(timers_.begin(), timers_.end(), TimerOrder{});
  return id;
}

TimerId EventLoop::setTimeout(int64_t delayMs, Task task) { return addTimer(delayMs, 0, std::move(task)); }

TimerId EventLoop::setInterval(int64_t intervalMs, Task task) {
  intervalMs = std::max<int64_t>(1, intervalMs);
  return addTimer(intervalMs, intervalMs, std::move(task));
}

void EventLoop::clearTimer(TimerId id) {
  if (id == 0) return;
  auto it = std::find_if(timers_.begin(), timers_.end(), [id](const TimerEntry& e) { return e.id == id; });
  if (it == timers_.end()) return;
  timers_.erase(it);
  // Erasing from the middle breaks the heap order that push_heap and pop_heap rely on, so the heap
  // is rebuilt.
  std::make_heap(timers_.begin(), timers_.end(), TimerOrder{});
}

// The loop's own frame timer sits in the same heap and is left out of the count.
size_t EventLoop::pendingTimers() const { return timers_.size() - (frameTimer_ ? 1 : 0); }

Subscription EventLoop::onFrame(Task listener) {
  uint64_t id = nextListenerId_++;
  frameListeners_.push_back({id, std::make_shared<Task>(std::move(listener))});
  // The weak token lets a subscription outlive the loop: the flag is checked before `this` is
  // touched.
  return Subscription([this, id, alive = std::weak_ptr<bool>(alive_)] {
    auto a = alive.lock();
    if (!a || !*a) return;
    auto it = std::find_if(frameListeners_.begin(), frameListeners_.end(),
                           [id](const FrameListener& l) { return l.id == id; });
    if (it != frameListeners_.end()) frameListeners_.erase(it);
  });
}

Subscription EventLoop::addIoSource(IoSource& source) {
  uint64_t id = nextSourceId_++;
  // Only the pointer is kept, so the source must live at least as long as its registration.
  sources_.emplace_back(id, &source);
  return Subscription([this, id, alive = std::weak_ptr<bool>(alive_)] {
    auto a = alive.lock();
    if (!a || !*a) return;
    std::erase_if(sources_, [id](const auto& s) { return s.first == id; });
  });
}

bool EventLoop::ioBusy() const {
  return std::any_of(sources_.begin(), sources_.end(), [](const auto& s) { return s.second->busy(); });
}

void EventLoop::scheduleFrame() {
  // Due times count from the fixed origin, not from the last tick, so rounding does not add up:
  // with origin 0 the frames fall due at 34, 67 and 100 ms.
  int64_t due = frameOriginMs_ + frameDueMs(frameCount_ + 1);
  frameTimer_ = addTimer(due - clock_.nowMs(), 0, [this] { tickFrame(); });
}

void EventLoop::tickFrame() {
  ++frameCount_;
  frameTimer_ = 0;
  // The next tick is queued before the listeners run, so a listener that throws does not stop the
  // frames.
  scheduleFrame();
  // A listener may add or remove listeners: call a snapshot, skipping those
  // removed meanwhile.
  auto snapshot = frameListeners_;
  for (const auto& l : snapshot) {
    bool stillThere = std::any_of(frameListeners_.begin(), frameListeners_.end(),
                                  [&](const FrameListener& x) { return x.id == l.id; });
    if (stillThere) (*l.task)();
    runMicrotasks();
  }
}

void EventLoop::countTurn() {
  if (bounded_ && --turnsLeft_ < 0) {
    throw Error("EventLoop::advance: more than " + std::to_string(kMaxTurnsPerAdvance) +
                " turns (a timer or task that keeps re-queuing itself?)");
  }
}

void EventLoop::runMicrotasks() {
  int64_t ran = 0;
  while (!microtasks_.empty()) {
    if (bounded_ && ++ran > kMaxMicrotasksPerTurn) {
      throw Error("EventLoop::advance: more than " + std::to_string(kMaxMicrotasksPerTurn) +
                  " microtasks in one turn (a microtask that keeps re-queuing itself?)");
    }
    Task t = std::move(microtasks_.front());
    microtasks_.pop_front();
    t();
  }
}

bool EventLoop::runPostedTask() {
  if (posted_.empty()) return false;
  // Counting comes before the task leaves the queue, so a turn refused by the bound stays queued.
  countTurn();
  Task t = std::move(posted_.front());
  posted_.pop_front();
  t();
  runMicrotasks();
  return true;
}

bool EventLoop::runDueTimer(int64_t limitMs) {
  if (timers_.empty() || timers_.front().dueMs > limitMs) return false;
  countTurn();
  std::pop_heap(timers_.begin(), timers_.end(), TimerOrder{});
  TimerEntry e = std::move(timers_.back());
  timers_.pop_back();
  // The task sees its own due time as the current time, even when advance was asked to go further.
  if (manual_) manual_->setNow(e.dueMs);
  if (e.intervalMs > 0) {
    // Re-arm before running so the task may clear its own interval.
    TimerEntry next{e.id, e.dueMs + e.intervalMs, nextSeq_++, e.intervalMs, e.task};
    // The next due time builds on the previous due time, not on when the task ran: an interval of
    // 10 due at 100 and run at 105 is next due at 110.
    timers_.push_back(std::move(next));
    std::push_heap(timers_.begin(), timers_.end(), TimerOrder{});
  }
  auto task = e.task;
  (*task)();
  runMicrotasks();
  return true;
}

int64_t EventLoop::nextDueMs() const { return timers_.empty() ? INT64_MAX : timers_.front().dueMs; }

void EventLoop::drain() {
  runMicrotasks();
  while (runPostedTask()) {
  }
}

void EventLoop::advance(int64_t ms) {
  ManualClock* manual = manual_;
  if (!manual) throw Error("EventLoop::advance needs a manual clock");
  int64_t target = manual->nowMs() + std::max<int64_t>(0, ms);
  // An advance run from inside a task of another shares its bounds.
  const bool outermost = !bounded_;
  if (outermost) {
    bounded_ = true;
    turnsLeft_ = kMaxTurnsPerAdvance;
  }
  // A destructor clears the bound, so it is also lifted when a task or countTurn throws.
  struct Unbound {
    EventLoop& loop;
    bool outermost;
    ~Unbound() {
      if (outermost) loop.bounded_ = false;
    }
  } unbound{*this, outermost};
  drain();
  while (runDueTimer(target)) drain();
  // Covers the stretch after the last due timer: from origin 0, advance(50) ticks a frame at 34
  // and ends at 50.
  manual->setNow(target);
  drain();
}

void EventLoop::stepFrames(int n) {
  if (n <= 0) return;
  // The target is a frame boundary, so a partly elapsed frame is only completed: at 50 ms after
  // frame 1, one step advances 17 ms to 67.
  int64_t target = frameOriginMs_ + frameDueMs(frameCount_ + n);
  advance(target - clock_.nowMs());
}

void EventLoop::pollSources(int64_t maxWaitMs) {
  IoSource* busy = nullptr;
  for (auto& s : sources_) {
    if (s.second->busy()) {
      // Only the first busy source may use the waiting time; the others are polled without
      // waiting, so the waits do not add up.
      if (!busy) busy = s.second;
      else s.second->poll(0);
    }
  }
  if (busy) {
    busy->poll(maxWaitMs);
  } else if (maxWaitMs > 0) {
    std::this_thread::sleep_for(std::chrono::milliseconds(std::min<int64_t>(maxWaitMs, 10)));
  }
}

bool EventLoop::runUntil(const std::function<bool()>& done, int64_t realTimeoutMs) {
  const bool manual = manual_ != nullptr;
  const int64_t deadline = realMs() + realTimeoutMs;
  while (true) {
    drain();
    if (!manual) {
      while (runDueTimer(clock_.nowMs())) drain();
    }
    const int64_t before = clock_.nowMs();
    if (done()) return true;
    int64_t left = deadline - realMs();
    // One last check, since the time may have run out while `done` was being evaluated.
    if (left <= 0) return done();
    // A `done` that moved the manual clock is a test stepping time: with
    // nothing in flight there is nothing to wait for, so the next step comes
    // at once. A transfer in flight is still waited for, as is a `done` that
    // only looks.
    const bool stepped = manual && clock_.nowMs() != before;
    pollSources(stepped && !ioBusy() ? 0 : std::min<int64_t>(left, 5));
  }
}

void EventLoop::run() {
  quit_ = false;
  while (!quit_) {
    drain();
    while (!quit_ && runDueTimer(clock_.nowMs())) drain();
    if (quit_) break;
    int64_t wait = posted_.empty() ? std::max<int64_t>(0, nextDueMs() - clock_.nowMs()) : 0;
    pollSources(std::min<int64_t>(wait, 100));
  }
}

}  // namespace platform
