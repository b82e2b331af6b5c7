/*
 * Checks `Promise` and `Deferred` against the rules of Promises/A+ and the helpers built on top:
 * `always`, `done`, `all`, `when` and `never`. Callbacks run from the event loop and not inside
 * `then` or `resolve`, so a test attaches its handlers, settles the promise, runs the loop and
 * only then looks at the results. The fixture's `fulfilled` and `rejected` repeat one body for
 * each way of settling in `When`. The last two tests look at which loop a promise belongs to, and
 * at what happens when that loop is gone or there never was one.
 */
#include "platform/core/Promise.h"

#include <optional>
#include <string>
#include <thread>
#include <vector>

#include <gtest/gtest.h>

#include "platform/core/Log.h"
#include "support/LoopFixture.h"

using platform::Deferred;
using platform::Error;
using platform::Promise;

namespace {

// How a promise under test gets settled, as in the Promises/A+ suite:
// already settled when handlers attach, settled at once after they attach,
// or settled later by a timer.
enum class When { Already, AtOnce, Later };
const When kAllWhens[] = {When::Already, When::AtOnce, When::Later};
const char* name(When w) { return w == When::Already ? "already" : w == When::AtOnce ? "at once" : "later"; }

class PromiseTest : public testsupport::LoopFixture {
 protected:
  // Gives `body` a promise fulfilled with `value` the way `w` says, then
  // runs the loop long enough for everything to settle.
  template <class Body>
  void fulfilled(When w, int value, Body body) {
    // Here the promise is settled before the body sees it; in the other branch the body attaches
    // its handlers while it is still pending.
    if (w == When::Already) {
      body(Promise<int>::resolved(value));
    } else {
      // The timer callback below takes a copy of `d`, which shares the promise and can settle it
      // after this local has gone.
      Deferred<int> d;
      body(d.promise());
      if (w == When::AtOnce) d.resolve(value);
      else loop.setTimeout(50, [d, value] { d.resolve(value); });
    }
    // Leaves room for the 50 ms timer of `Later` and for the callbacks that follow it.
    loop.advance(100);
  }
  template <class Body>
  void rejected(When w, const std::string& reason, Body body) {
    if (w == When::Already) {
      body(Promise<int>::rejected(Error(reason)));
    } else {
      // Works like `fulfilled`: the body runs first, and the rejection comes after it.
      Deferred<int> d;
      body(d.promise());
      if (w == When::AtOnce) d.reject(Error(reason));
      else loop.setTimeout(50, [d, reason] { d.reject(Error(reason)); });
    }
    loop.advance(100);
  }
};

TEST_F(PromiseTest, FulfilledValueReachesOnFulfilledExactlyOnce) {
  for (When w : kAllWhens) {
    SCOPED_TRACE(name(w));
    int calls = 0, seen = 0;
    fulfilled(w, 42, [&](Promise<int> p) {
      p.then([&](int v) {
        ++calls;
        seen = v;
      });
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, 42);
  }
}

TEST_F(PromiseTest, RejectionReasonReachesOnRejectedExactlyOnce) {
  for (When w : kAllWhens) {
    SCOPED_TRACE(name(w));
    int calls = 0;
    std::string seen;
    rejected(w, "boom", [&](Promise<int> p) {
      p.otherwise([&](const Error& e) {
        ++calls;
        seen = e.message();
      });
    });
    EXPECT_EQ(calls, 1);
    EXPECT_EQ(seen, "boom");
  }
}

TEST_F(PromiseTest, CallbacksNeverRunBeforeThenReturns) {
  for (When w : kAllWhens) {
    SCOPED_TRACE(name(w));
    // `ran` is checked too, because `ranEarly` would also stay false if the callback never ran at
    // all.
    bool thenReturned = false, ranEarly = false, ran = false;
    fulfilled(w, 1, [&](Promise<int> p) {
      p.then([&](int) {
        ran = true;
        ranEarly = !thenReturned;
      });
      // Set as soon as `then` returns. For a promise that is already settled, a callback run on
      // the spot would still find it false.
      thenReturned = true;
    });
    EXPECT_TRUE(ran);
    EXPECT_FALSE(ranEarly);
  }
}

TEST_F(PromiseTest, ResolvedPromiseRunsCallbackOnLaterTurnNotSynchronously) {
  bool ran = false;
  Promise<int>::resolved(1).then([&](int) { ran = true; });
  EXPECT_FALSE(ran);
  loop.drain();
  EXPECT_TRUE(ran);
}

TEST_F(PromiseTest, SettlesOnlyOnce) {
  Deferred<int> d;
  d.resolve(1);
  // This value and the rejection after it come too late and are ignored; neither throws.
  d.resolve(2);
  d.reject(Error("late"));
  int seen = 0;
  d.promise().then([&](int v) { seen = v; });
  loop.drain();
  EXPECT_EQ(seen, 1);
  EXPECT_TRUE(d.promise().isFulfilled());
}

TEST_F(PromiseTest, SeveralThensRunInRegistrationOrder) {
  for (When w : kAllWhens) {
    SCOPED_TRACE(name(w));
    std::vector<int> order;
    fulfilled(w, 5, [&](Promise<int> p) {
      p.then([&](int) { order.push_back(1); });
      p.then([&](int) { order.push_back(2); });
      // Sits among the others to show that a rejection handler is skipped on success and does not
      // disturb their order: 99 must not appear.
      p.otherwise([&](const Error&) { order.push_back(99); });
      p.then([&](int) { order.push_back(3); });
    });
    EXPECT_EQ(order, (std::vector<int>{1, 2, 3}));
  }
}

TEST_F(PromiseTest, ThrowInCallbackRejectsTheNextPromise) {
  for (When w : kAllWhens) {
    SCOPED_TRACE(name(w));
    std::string reason;
    fulfilled(w, 1, [&](Promise<int> p) {
      // The return type is spelled out because a body that only throws would otherwise be taken as
      // returning void.
      p.then([](int) -> int { throw Error("thrown", platform::Value("detail")); })
          .otherwise([&](const Error& e) {
            // Reads the detail as well as the message, so the error has to arrive whole and not be
            // rebuilt from its text.
            reason = e.message() + "/" + e.detail().asText();
            return 0;
          });
    });
    EXPECT_EQ(reason, "thrown/detail");
  }
}

TEST_F(PromiseTest, StdExceptionBecomesError) {
  std::string reason;
  // A standard exception is no `Error`, yet the handler takes an `Error`; its message must be the
  // text of `what()`.
  Promise<int>::resolved(1)
      .then([](int) -> int { throw std::runtime_error("std"); })
      .otherwise([&](const Error& e) { reason = e.message(); });
  loop.drain();
  EXPECT_EQ(reason, "std");
}

TEST_F(PromiseTest, RejectionPassesThroughThenWithoutHandler) {
  for (When w : kAllWhens) {
    SCOPED_TRACE(name(w));
    std::string reason;
    bool fulfilledRan = false;
    rejected(w, "r", [&](Promise<int> p) {
      // Neither of the two success steps runs. The reason skips both and reaches the handler at
      // the end of the chain.
      p.then([&](int v) {
         fulfilledRan = true;
         return v;
       })
          .then([&](int v) { return v + 1; })
          .otherwise([&](const Error& e) {
            reason = e.message();
            return -1;
          });
    });
    EXPECT_FALSE(fulfilledRan);
    EXPECT_EQ(reason, "r");
  }
}

TEST_F(PromiseTest, ReturnedPromiseIsAdopted) {
  struct Case {
    const char* name;
    int mode;  // 0 pending then fulfilled, 1 fulfilled, 2 rejected
  };
  const Case cases[] = {{"pending then fulfilled", 0}, {"already fulfilled", 1}, {"rejected", 2}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Used only in mode 0; the other modes return a promise that is already settled.
    Deferred<std::string> inner;
    std::string got;
    Promise<int>::resolved(1)
        .then([&](int) {
          if (c.mode == 1) return Promise<std::string>::resolved("now");
          if (c.mode == 2) return Promise<std::string>::rejected(Error("inner failed"));
          return inner.promise();
        })
        .then([&](const std::string& s) { got = s; }, [&](const Error& e) { got = "rejected:" + e.message(); });
    loop.drain();
    // After the drain the outer chain has run its first step but still waits for `inner`, so
    // nothing has arrived yet.
    if (c.mode == 0) {
      EXPECT_EQ(got, "");
      loop.setTimeout(10, [inner] { inner.resolve("later"); });
      loop.advance(10);
      EXPECT_EQ(got, "later");
    } else if (c.mode == 1) {
      EXPECT_EQ(got, "now");
    } else {
      EXPECT_EQ(got, "rejected:inner failed");
    }
  }
}

TEST_F(PromiseTest, ResolvingWithItselfRejectsWithTypeError) {
  Deferred<int> d;
  // A promise that waited for itself would never settle, so this must turn into a rejection.
  d.resolveWith(d.promise());
  loop.drain();
  ASSERT_TRUE(d.promise().isRejected());
  EXPECT_NE(d.promise().error().message().find("TypeError"), std::string::npos);
}

TEST_F(PromiseTest, ThenOnRejectedMayRecover) {
  int got = 0;
  // The second handler turns the rejection into the value 7, and the chain goes on as fulfilled
  // from there.
  Promise<int>::rejected(Error("x"))
      .then([](int v) { return v; }, [](const Error&) { return 7; })
      .then([&](int v) { got = v; });
  loop.drain();
  EXPECT_EQ(got, 7);
}

TEST_F(PromiseTest, AlwaysRunsEitherWayAndPassesTheOutcome) {
  int runs = 0;
  int value = 0;
  std::string reason;
  // The callback of `always` takes no argument and returns nothing, so the 3, or the error on the
  // next line, passes by it unchanged.
  Promise<int>::resolved(3).always([&] { ++runs; }).then([&](int v) { value = v; });
  Promise<int>::rejected(Error("no")).always([&] { ++runs; }).otherwise([&](const Error& e) {
    reason = e.message();
    return 0;
  });
  loop.drain();
  EXPECT_EQ(runs, 2);
  EXPECT_EQ(value, 3);
  EXPECT_EQ(reason, "no");
}

TEST_F(PromiseTest, DoneReportsUnhandledRejection) {
  std::vector<std::string> reported;
  // Keeps the handler that was installed before, to put it back once the loop has run; the lambda
  // refers to a local vector and must not stay behind.
  auto old = platform::setUnhandledRejectionHandler([&](const Error& e) { reported.push_back(e.message()); });
  Promise<int>::rejected(Error("lost")).then([](int v) { return v; }).done();
  // An exception thrown in the callback of `done` has no later promise to reject, so it goes to
  // the handler instead.
  Promise<int>::resolved(1).done([](int) { throw Error("in done"); });
  // A fulfilled promise reports nothing, which is why only two messages are expected.
  Promise<int>::resolved(1).done();
  loop.drain();
  platform::setUnhandledRejectionHandler(old);
  EXPECT_EQ(reported, (std::vector<std::string>{"lost", "in done"}));
}

TEST_F(PromiseTest, VoidPromisesChain) {
  std::vector<std::string> steps;
  Promise<void>::resolved()
      .then([&] { steps.push_back("a"); })
      .then([&] {
        // A void step may return a promise as well; the chain waits for it before "c".
        steps.push_back("b");
        return Promise<void>::resolved();
      })
      .then([&] { steps.push_back("c"); });
  loop.drain();
  EXPECT_EQ(steps, (std::vector<std::string>{"a", "b", "c"}));
}

TEST_F(PromiseTest, AllKeepsOrderAndRejectsWithFirstRejection) {
  Deferred<int> a, b;
  std::vector<int> values;
  platform::all(std::vector<Promise<int>>{a.promise(), b.promise()}).then([&](const std::vector<int>& v) {
    values = v;
  });
  // `b` finishes 10 ms before `a`, yet the result follows the order of the input: 1, then 2.
  loop.setTimeout(20, [b] { b.resolve(2); });
  loop.setTimeout(30, [a] { a.resolve(1); });
  loop.advance(50);
  EXPECT_EQ(values, (std::vector<int>{1, 2}));

  std::string reason;
  // Stays pending for good, so the rejection can only come through if `all` does not wait for the
  // rest.
  Deferred<int> never;
  platform::all(std::vector<Promise<int>>{never.promise(), Promise<int>::rejected(Error("first"))})
      .otherwise([&](const Error& e) {
        reason = e.message();
        return std::vector<int>{};
      });
  loop.drain();
  EXPECT_EQ(reason, "first");

  bool emptyDone = false;
  // With nothing to wait for, the joined promise must fulfil and not hang.
  platform::all(std::vector<Promise<void>>{}).then([&] { emptyDone = true; });
  loop.drain();
  EXPECT_TRUE(emptyDone);
}

TEST_F(PromiseTest, WhenJoinsPromisesOfDifferentTypes) {
  Deferred<std::string> s;
  int n = 0;
  std::string text;
  platform::when(Promise<int>::resolved(4), s.promise(), Promise<void>::resolved()).then([&](const auto& t) {
    n = std::get<0>(t);
    text = std::get<1>(t);
  });
  loop.drain();
  // Two of the three inputs are ready, but the callback waits for the string. The values then come
  // as a tuple in argument order.
  EXPECT_EQ(n, 0);
  s.resolve("ok");
  loop.drain();
  EXPECT_EQ(n, 4);
  EXPECT_EQ(text, "ok");
}

TEST_F(PromiseTest, NeverSettlingPromiseRunsNothing) {
  bool ran = false;
  auto p = Promise<int>::never();
  p.then([&](int) { ran = true; });
  p.otherwise([&](const Error&) { ran = true; });
  // A full minute of loop time passes without either handler being called.
  loop.advance(60'000);
  EXPECT_FALSE(ran);
  EXPECT_TRUE(p.isPending());
}

TEST_F(PromiseTest, StartTwoThenAwaitFirstThenSecond) {
  Deferred<int> first, second;
  std::vector<int> got;
  auto p1 = first.promise();
  auto p2 = second.promise();
  // `p2` is captured by copy and returned, so the chain takes up its result after the first value
  // even though it was settled earlier.
  p1.then([&, p2](int a) {
      got.push_back(a);
      return p2;
    })
      .then([&](int b) { got.push_back(b); });
  second.resolve(2);  // the second finishes first
  loop.drain();
  EXPECT_TRUE(got.empty());
  first.resolve(1);
  loop.drain();
  EXPECT_EQ(got, (std::vector<int>{1, 2}));
}

TEST_F(PromiseTest, SettlesOnTheLoopItWasMadeOnWhateverLoopIsCurrent) {
  Deferred<int> fromOtherLoop, fromNoLoop;
  int got = 0;
  fromOtherLoop.promise().then([&](int v) { got += v; });
  // Weighted by ten so that the sum tells the two apart: 1 from the first and 2 * 10 from the
  // second make 21.
  fromNoLoop.promise().then([&](int v) { got += v * 10; });
  {
    platform::ManualClock otherClock;
    platform::EventLoop other(otherClock);
    // Makes the other loop current for this block, while both promises were made on the fixture's
    // loop.
    platform::EventLoop::Scope otherScope(other);
    fromOtherLoop.resolve(1);
    other.advance(10);
    EXPECT_EQ(got, 0) << "ran on a loop it was not made on";
  }
  // A thread of its own has no current loop (like a destructor run at the end).
  std::thread([&] { fromNoLoop.resolve(2); }).join();
  EXPECT_EQ(got, 0);
  loop.advance(10);
  EXPECT_EQ(got, 21);
}

TEST_F(PromiseTest, SettlingAfterItsLoopIsGoneRunsNothingAndDoesNotThrow) {
  int got = 0;
  // Being optional, it can be made inside the block, while the other loop is current, and still
  // outlive that loop.
  std::optional<Deferred<int>> orphan;
  {
    platform::ManualClock otherClock;
    platform::EventLoop other(otherClock);
    platform::EventLoop::Scope otherScope(other);
    orphan.emplace();
    orphan->promise().then([&](int v) { got = v; });
  }
  // The callback has no loop left to run on: settling must return normally, and the fixture's loop
  // must not take the callback over.
  EXPECT_NO_THROW(orphan->resolve(3));
  loop.advance(10);
  EXPECT_EQ(got, 0);

  // With no loop anywhere, settling still returns, and says what it dropped.
  platform::LogCapture log;
  // The new thread has no current loop when the promise is made or when it is settled, so the
  // callback is dropped and the log has to say so.
  std::thread([] {
    Deferred<int> d;
    d.promise().then([](int) {});
    d.resolve(4);
  }).join();
  EXPECT_TRUE(log.contains("no event loop")) << "dropped silently";
}

}  // namespace
