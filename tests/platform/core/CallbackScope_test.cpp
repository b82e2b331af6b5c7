/*
 * Checks that a `CallbackScope` ends whatever was bound through it: listeners, frame callbacks,
 * timers, tweens and promise steps. `bindEach` makes one binding of each kind, and they share the
 * counter `calls`, so a count that stays put after `end` proves that none of them ran. The tests
 * then fire each source on purpose, with `ping`, by resolving `reply` and by advancing the loop.
 * Later tests nest scopes to check how ending, beginning again and destruction pass between parent
 * and child.
 */
#include "platform/core/CallbackScope.h"

#include <memory>

#include <gtest/gtest.h>

#include "platform/core/Promise.h"
#include "platform/display/Event.h"
#include "platform/display/Sprite.h"
#include "platform/tween/TweenEngine.h"
#include "platform/tween/TweenVars.h"
#include "support/LoopFixture.h"

namespace {

using platform::CallbackScope;
using platform::Event;

class CallbackScopeTest : public testsupport::LoopFixture {
 protected:
  // Binds one of each kind through `scope`; each call counts in `calls`.
  void bindEach(CallbackScope& scope) {
    // `own` takes the subscription handle, so the scope decides when the listener goes.
    scope.own(target->addEventListener("ping", [this](Event&) { ++calls; }));
    scope.own(loop.onFrame([this] { ++calls; }));
    scope.setTimeout(100, [this] { ++calls; });
    scope.setInterval(50, [this] { ++calls; });
    // The completion callback is guarded as well, and so is tied to the scope separately from the
    // tween that calls it.
    scope.tween(*target, platform::TweenVars().to("x", 100).time(1).transition("linear").onComplete(scope.guard([this] {
      ++calls;
    })));
    // A promise step has no handle to cancel, so the guard is what keeps it from running after the
    // end.
    reply.promise().then(scope.guard([this] { ++calls; }));
  }
  void ping() {
    Event e("ping");
    target->dispatchEvent(e);
  }

  platform::TweenEngine tweens{loop};
  std::shared_ptr<platform::Sprite> target = std::make_shared<platform::Sprite>();
  platform::Deferred<void> reply;
  int calls = 0;
};

TEST_F(CallbackScopeTest, EndingTheScopeEndsEveryKindOfBinding) {
  CallbackScope scope;
  bindEach(scope);
  ping();
  EXPECT_EQ(calls, 1);
  // At 30 frames a second the first frame falls after about 33 ms, while the interval waits for 50
  // and the timeout for 100. The rise in `calls` therefore comes from the frame callback.
  loop.advance(40);  // a frame or more, no timer yet
  EXPECT_GT(calls, 1);
  EXPECT_GT(target->x(), 0);
  scope.end();
  EXPECT_TRUE(scope.ended());
  int atEnd = calls;
  double xAtEnd = target->x();
  ping();
  reply.resolve();
  // Two seconds outlast the 100 ms timeout, many rounds of the 50 ms interval and the one-second
  // tween, so a binding left over would show up in the count.
  loop.advance(2000);
  EXPECT_EQ(calls, atEnd) << "no listener, frame, timer, tween or promise step ran after the end";
  EXPECT_DOUBLE_EQ(target->x(), xAtEnd) << "the tween was removed";
  EXPECT_FALSE(target->hasEventListener("ping"));
  EXPECT_EQ(loop.pendingTimers(), 0u) << "the timers were cleared";
}

TEST_F(CallbackScopeTest, AnEndedScopeBindsNothingAndEndsTwiceSafely) {
  CallbackScope scope;
  scope.end();
  // Binding through an ended scope is allowed; it must simply leave nothing behind.
  bindEach(scope);
  ping();
  reply.resolve();
  loop.advance(2000);
  EXPECT_EQ(calls, 0);
  EXPECT_DOUBLE_EQ(target->x(), 0) << "no tween started";
  EXPECT_FALSE(target->hasEventListener("ping"));
  scope.end();
}

TEST_F(CallbackScopeTest, TheScopeMayOutliveWhatItBound) {
  auto scope = std::make_unique<CallbackScope>();
  bindEach(*scope);
  // Drops the fixture's own pointer to the sprite while the listener and the tween are still bound
  // to it.
  target.reset();
  loop.advance(200);
  scope.reset();  // the listener's dispatcher and the tween's target are gone
  int atEnd = calls;
  reply.resolve();
  loop.advance(200);
  EXPECT_EQ(calls, atEnd);
}

TEST_F(CallbackScopeTest, AChildEndsWithItsParentAndOnItsOwn) {
  CallbackScope parent;
  CallbackScope child(parent);
  // Three levels, so that the tests below can tell a direct child from one further down.
  CallbackScope grandchild(child);
  int parentCalls = 0;
  parent.own(target->addEventListener("ping", [&](Event&) { ++parentCalls; }));
  bindEach(grandchild);

  child.end();
  EXPECT_TRUE(grandchild.ended()) << "a child's children end with it";
  EXPECT_FALSE(parent.ended());
  ping();
  // `reply` is settled here for good, which is why the later part of the test counts pings only.
  reply.resolve();
  loop.advance(2000);
  EXPECT_EQ(calls, 0);
  EXPECT_EQ(parentCalls, 1) << "the parent's own bindings outlive the child's end";

  // The parent is still running, so the child may begin again; the grandchild needs its own
  // `begin` after that.
  child.begin();
  EXPECT_FALSE(child.ended());
  EXPECT_TRUE(grandchild.ended()) << "a child begins again only on its own";
  grandchild.begin();
  grandchild.on(*target, "ping", [this](Event&) { ++calls; });
  ping();
  EXPECT_EQ(calls, 1);

  // The end travels down both levels and takes the listener the grandchild bound after its
  // restart.
  parent.end();
  EXPECT_TRUE(child.ended());
  EXPECT_TRUE(grandchild.ended());
  ping();
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(target->hasEventListener("ping"));
}

TEST_F(CallbackScopeTest, BeginningAgainEndsWhatWasBoundAndKeepsOldGuardsDead) {
  CallbackScope parent;
  CallbackScope child(parent);
  int earlier = 0, later = 0;
  // Made before the restart: although the scope is running again when `old` is called, the guard
  // belongs to the ended run and stays dead.
  auto old = child.guard([&] { ++earlier; });
  child.on(*target, "ping", [&](Event&) { ++earlier; });
  child.begin();
  child.on(*target, "ping", [&](Event&) { ++later; });
  old();
  ping();
  EXPECT_EQ(earlier, 0) << "the bindings before `begin` ended with it";
  EXPECT_EQ(later, 1);
  // Guards made after the restart work, so this immediate call brings `later` from 1 to 2.
  child.guard([&] { ++later; })();
  EXPECT_EQ(later, 2);
}

// A child of an ended parent, or of one that is gone, binds nothing however
// often it begins; either side may be destroyed first.
TEST_F(CallbackScopeTest, AChildOfAnEndedOrDestroyedParentStaysEnded) {
  struct Case {
    const char* name;
    bool destroyParent;
  };
  for (const Case& c : {Case{"ended parent", false}, Case{"destroyed parent", true}}) {
    SCOPED_TRACE(c.name);
    calls = 0;
    auto parent = std::make_unique<CallbackScope>();
    // Made while the parent still runs, unlike `after` below, which is made under a parent that
    // has already ended.
    auto before = std::make_unique<CallbackScope>(*parent);
    if (c.destroyParent) parent.reset();
    else parent->end();
    if (parent) {
      CallbackScope after(*parent);
      EXPECT_TRUE(after.ended()) << "made under an ended parent";
    }
    // Beginning must have no effect here, whether the parent has ended or no longer exists.
    before->begin();
    EXPECT_TRUE(before->ended());
    bindEach(*before);
    ping();
    reply.resolve();
    loop.advance(2000);
    EXPECT_EQ(calls, 0);
    EXPECT_FALSE(target->hasEventListener("ping"));
    before.reset();
    parent.reset();
    // A promise settles only once, so the next case needs a fresh one.
    reply = platform::Deferred<void>();
  }
}

TEST_F(CallbackScopeTest, AChildDestroyedFirstLeavesItsParent) {
  CallbackScope parent;
  {
    CallbackScope child(parent);
    bindEach(child);
  }
  EXPECT_FALSE(target->hasEventListener("ping")) << "the child ended when destroyed";
  // A second child shows that the parent can still take on children and end them after the first
  // one has gone.
  CallbackScope other(parent);
  other.on(*target, "ping", [this](Event&) { ++calls; });
  parent.end();
  ping();
  EXPECT_EQ(calls, 0);
}

// Ending a binding can drop the object that holds a sibling scope, and a
// handle's cancel step can try to begin its own scope again: the parent still
// ends every child once, and nothing binds anew while it ends.
TEST_F(CallbackScopeTest, EndingSurvivesWhatTheEndingBindingsDo) {
  CallbackScope parent;
  auto sibling = std::make_unique<CallbackScope>(parent);
  sibling->on(*target, "ping", [this](Event&) { ++calls; });
  CallbackScope dropper(parent);
  // This cancel step destroys another child of the same parent while the parent is in the middle
  // of ending its children.
  dropper.own(platform::Subscription([&] { sibling.reset(); }));
  CallbackScope restarter(parent);
  // Calls `begin` from inside the scope's own ending; the scope must come out of it ended.
  restarter.own(platform::Subscription([&] { restarter.begin(); }));
  parent.end();
  EXPECT_FALSE(sibling);
  EXPECT_TRUE(restarter.ended());
  EXPECT_TRUE(dropper.ended());
  ping();
  EXPECT_EQ(calls, 0);
}

}  // namespace
