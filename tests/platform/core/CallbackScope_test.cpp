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
    scope.own(target->addEventListener("ping", [this](Event&) { ++calls; }));
    scope.own(loop.onFrame([this] { ++calls; }));
    scope.setTimeout(100, [this] { ++calls; });
    scope.setInterval(50, [this] { ++calls; });
    scope.tween(*target, platform::TweenVars().to("x", 100).time(1).transition("linear").onComplete(scope.guard([this] {
      ++calls;
    })));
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
  loop.advance(40);  // a frame or more, no timer yet
  EXPECT_GT(calls, 1);
  EXPECT_GT(target->x(), 0);
  scope.end();
  EXPECT_TRUE(scope.ended());
  int atEnd = calls;
  double xAtEnd = target->x();
  ping();
  reply.resolve();
  loop.advance(2000);
  EXPECT_EQ(calls, atEnd) << "no listener, frame, timer, tween or promise step ran after the end";
  EXPECT_DOUBLE_EQ(target->x(), xAtEnd) << "the tween was removed";
  EXPECT_FALSE(target->hasEventListener("ping"));
  EXPECT_EQ(loop.pendingTimers(), 0u) << "the timers were cleared";
}

TEST_F(CallbackScopeTest, AnEndedScopeBindsNothingAndEndsTwiceSafely) {
  CallbackScope scope;
  scope.end();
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
  target.reset();
  loop.advance(200);
  scope.reset();  // the listener's dispatcher and the tween's target are gone
  int atEnd = calls;
  reply.resolve();
  loop.advance(200);
  EXPECT_EQ(calls, atEnd);
}

}  // namespace
