/*
 * Drives an `EventLoop` from a manual clock, so timers, posted tasks, microtasks and frames run
 * only when a test advances, and the exact order and times can be compared. The first tests fix
 * the order of work and the time the clock shows meanwhile. The later ones cover removal during a
 * run, endless re-queuing, the `Timer` class and `Lifetime` guards. Callbacks mostly write to a
 * log or a counter that is read after `advance` returns.
 */
#include "platform/core/EventLoop.h"

#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/FrameRate.h"
#include "platform/core/Timer.h"
#include "support/LoopFixture.h"

using platform::Lifetime;
using platform::Timer;

namespace {

class EventLoopTest : public testsupport::LoopFixture {
 protected:
  std::vector<std::string> log;
};

TEST_F(EventLoopTest, TimersRunInDueOrderThenCreationOrder) {
  loop.setTimeout(20, [&] { log.push_back("b20"); });
  loop.setTimeout(10, [&] { log.push_back("a10"); });
  loop.setTimeout(20, [&] { log.push_back("c20"); });
  loop.setTimeout(0, [&] { log.push_back("zero"); });
  // Reaches the timers due at 0 and 10 ms and stops one millisecond short of the two due at 20,
  // which then run in the order they were made.
  loop.advance(19);
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "a10"}));
  loop.advance(1);
  EXPECT_EQ(log, (std::vector<std::string>{"zero", "a10", "b20", "c20"}));
  EXPECT_EQ(clock.nowMs(), 20);
}

TEST_F(EventLoopTest, MicrotasksDrainAfterEachTurn) {
  loop.setTimeout(5, [&] {
    log.push_back("timer1");
    loop.queueMicrotask([&] { log.push_back("micro1"); });
  });
  loop.setTimeout(5, [&] { log.push_back("timer2"); });
  loop.post([&] { log.push_back("posted"); });
  loop.advance(5);
  // The posted task goes first. The microtask queued by the first timer runs before the second
  // timer, though both timers are due at 5 ms.
  EXPECT_EQ(log, (std::vector<std::string>{"posted", "timer1", "micro1", "timer2"}));
}

TEST_F(EventLoopTest, ClockShowsEachTimersDueTimeWhileItRuns) {
  std::vector<int64_t> seen;
  loop.setTimeout(7, [&] { seen.push_back(clock.nowMs()); });
  loop.setTimeout(30, [&] { seen.push_back(clock.nowMs()); });
  loop.advance(100);
  // One jump of 100 ms still shows each callback its own due time, not the end of the jump.
  EXPECT_EQ(seen, (std::vector<int64_t>{7, 30}));
  EXPECT_EQ(clock.wallMs(), platform::ManualClock::kDefaultWallStartMs + 100);
}

TEST_F(EventLoopTest, IntervalRepeatsUntilCleared) {
  int n = 0;
  // Declared before the call so that the callback can capture it by reference and clear its own
  // interval.
  platform::TimerId id = 0;
  id = loop.setInterval(100, [&] {
    if (++n == 3) loop.clearTimer(id);
  });
  // There is room for ten runs, but the third one clears the interval from inside, at 300 ms.
  loop.advance(1000);
  EXPECT_EQ(n, 3);
  EXPECT_EQ(loop.pendingTimers(), 0u);
}

TEST_F(EventLoopTest, FrameTicksAtThirtyPerSecond) {
  int frames = 0;
  auto sub = loop.onFrame([&] { ++frames; });
  loop.advance(1000);
  EXPECT_EQ(frames, platform::kFramesPerSecond);
  loop.stepFrames(3);
  EXPECT_EQ(frames, platform::kFramesPerSecond + 3);
  // Dropping the subscription is what ends the frame callback; the count must then stand still for
  // a whole second.
  sub.reset();
  loop.advance(1000);
  EXPECT_EQ(frames, platform::kFramesPerSecond + 3);
}

TEST_F(EventLoopTest, FrameListenerRemovedByAnotherListenerDoesNotRun) {
  platform::Subscription second;
  int secondRuns = 0;
  // `second` is still empty at this point and is filled on the next line. On the first frame this
  // listener runs earlier and removes the other before its turn in that same frame.
  auto first = loop.onFrame([&] { second.reset(); });
  second = loop.onFrame([&] { ++secondRuns; });
  loop.stepFrames(2);
  EXPECT_EQ(secondRuns, 0);
}

TEST_F(EventLoopTest, AdvanceStopsAnythingThatKeepsRequeuingItself) {
  using Queue = std::function<void(platform::EventLoop&, const std::function<void()>&)>;
  const struct {
    const char* what;
    Queue queue;
  } cases[] = {
      {"timer", [](platform::EventLoop& l, const std::function<void()>& f) { l.setTimeout(0, f); }},
      {"posted task", [](platform::EventLoop& l, const std::function<void()>& f) { l.post(f); }},
      {"microtask", [](platform::EventLoop& l, const std::function<void()>& f) { l.queueMicrotask(f); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    platform::ManualClock ownClock;
    // Each case spins a loop of its own, which keeps the runaway work off the fixture's loop.
    platform::EventLoop own(ownClock);
    bool stop = false;
    // Held in a `std::function` because the callback has to name itself in order to queue itself
    // again.
    std::function<void()> again = [&] {
      if (!stop) c.queue(own, again);
    };
    c.queue(own, again);
    try {
      own.advance(1);
      // Reached only if `advance` came back without throwing, which would mean that the queue ran
      // dry or was cut off silently.
      ADD_FAILURE() << "advance returned";
    } catch (const platform::Error& e) {
      EXPECT_NE(e.message().find("re-queuing itself"), std::string::npos) << e.message();
    }
    // The loop stays usable: once the loop breaks off, the next advance ends.
    stop = true;
    EXPECT_NO_THROW(own.advance(1));
  }
}

TEST_F(EventLoopTest, RepeatingTimerWithCount) {
  // Ticks every 200 ms, three times: at 200, 400 and 600.
  Timer t(200, 3);
  std::vector<int> ticks;
  int completes = 0;
  t.onTick([&](int c) { ticks.push_back(c); });
  t.onComplete([&] { ++completes; });
  t.start();
  loop.advance(199);
  EXPECT_TRUE(ticks.empty());
  // Takes the time to 1199 ms, well past the third tick, to show that no fourth follows and that
  // completion is reported once.
  loop.advance(1000);
  EXPECT_EQ(ticks, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(completes, 1);
  EXPECT_FALSE(t.running());
  t.reset();
  EXPECT_EQ(t.currentCount(), 0);
}

TEST_F(EventLoopTest, StoppedTimerKeepsCountAndResumes) {
  Timer t(100);
  t.start();
  // Ticks at 100 and 200 ms make a count of 2, and the timer is stopped halfway to the third.
  loop.advance(250);
  t.stop();
  loop.advance(1000);
  EXPECT_EQ(t.currentCount(), 2);
  // Starting after `stop` counts on from 2, whereas `reset` in the test above returns the count to
  // 0.
  t.start();
  loop.advance(100);
  EXPECT_EQ(t.currentCount(), 3);
}

TEST_F(EventLoopTest, DestroyedTimerNeverFires) {
  int n = 0;
  {
    Timer t(100);
    t.onTick([&](int) { ++n; });
    t.start();
  }
  loop.advance(1000);
  EXPECT_EQ(n, 0);
}

TEST_F(EventLoopTest, TimerMayDestroyItselfFromItsTick) {
  auto t = std::make_unique<Timer>(100, 2);
  int n = 0;
  t->onTick([&](int) {
    ++n;
    // Destroys the timer whose tick is running, so this comes last and nothing captured is touched
    // afterwards. The second of the two ticks never comes.
    t.reset();
  });
  t->start();
  loop.advance(1000);
  EXPECT_EQ(n, 1);
}

TEST_F(EventLoopTest, LifetimeGuardDropsLateCallbacks) {
  int n = 0;
  auto owner = std::make_unique<Lifetime>();
  loop.setTimeout(100, owner->guard([&] { ++n; }));
  loop.setTimeout(50, owner->guard([&] { ++n; }));
  // Lets the 50 ms callback through and leaves the 100 ms one waiting when its owner goes, so only
  // one is counted.
  loop.advance(60);
  owner.reset();
  loop.advance(100);
  EXPECT_EQ(n, 1);
}

TEST_F(EventLoopTest, CurrentLoopIsTheScopedOne) {
  EXPECT_EQ(&platform::EventLoop::current(), &loop);
}

}  // namespace
