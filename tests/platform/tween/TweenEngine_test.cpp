/*
 * Runs a TweenEngine on a test loop, stepped by hand at 30 frames a second, and checks values and
 * callbacks on exact frames. A TweenVars is built as a chain of calls and handed to add with its
 * target; from then on stepping the loop moves the named properties. Expected values come from the
 * time at which a frame falls due, so frame 15 stands at 500 ms. A tween that has finished, been
 * removed or lost its target no longer counts.
 */
#include "platform/tween/TweenEngine.h"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <numbers>
#include <stdexcept>
#include <vector>

#include "platform/core/Error.h"
#include "platform/core/FrameRate.h"
#include "platform/core/Log.h"
#include "platform/display/Shape.h"
#include "platform/tween/TweenFields.h"
#include "support/LoopFixture.h"

namespace {

using platform::TweenFields;
using platform::TweenVars;

class TweenEngineTest : public testsupport::LoopFixture {
 protected:
  platform::TweenEngine tweens{loop};
  // Held by a shared_ptr because add refuses a target that is not.
  std::shared_ptr<TweenFields> obj = TweenFields::create({{"x", 0}, {"y", 0}, {"alpha", 1}});

  // The frame on which `f` last ran, recorded by the returned callback.
  std::function<void()> recordFrame(int64_t& frame) {
    // Writes through a reference, so the caller's variable must outlive the tween. The tests start
    // it at -1, which still standing means the callback never ran.
    return [this, &frame] { frame = loop.frameCount(); };
  }
};

TEST_F(TweenEngineTest, LinearTweenFollowsTheClockAndCompletesOnItsLastFrame) {
  int64_t doneAt = -1;
  int updates = 0;
  tweens.add(*obj, TweenVars().to("x", 300).time(1).transition("linear").onUpdate([&] { ++updates; }).onComplete(
                       recordFrame(doneAt)));
  // 15 frames are 500 ms of 1000, so x is 300 * 0.5 = 150. Frame 30 both updates and completes,
  // which makes 30 updates and not 29.
  loop.stepFrames(15);
  EXPECT_DOUBLE_EQ(obj->get("x"), 150);
  loop.stepFrames(14);
  EXPECT_EQ(doneAt, -1);
  loop.stepFrames(1);
  EXPECT_EQ(doneAt, 30);
  EXPECT_DOUBLE_EQ(obj->get("x"), 300);
  EXPECT_EQ(updates, 30);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenEngineTest, DefaultTransitionIsExponentialEaseOut) {
  tweens.add(*obj, TweenVars().to("x", 100).time(1));
  loop.stepFrames(15);
  // At half time the curve gives 1 - 2^(-10 * 0.5) = 0.96875, so x is 96.875.
  EXPECT_NEAR(obj->get("x"), 100 * (1 - std::pow(2, -5)), 1e-9);
}

TEST_F(TweenEngineTest, DelayedTweenReadsItsStartValueWhenItStarts) {
  int64_t startedAt = -1, doneAt = -1;
  tweens.add(*obj, TweenVars().to("x", 200).time(0.5).delay(0.5).transition("linear").onStart(recordFrame(startedAt))
                       .onComplete(recordFrame(doneAt)));
  // Changed after add but before the delay ends: the tween has to run from 100, not from the 0
  // that x held when it was added.
  obj->set("x", 100);
  loop.stepFrames(14);
  EXPECT_DOUBLE_EQ(obj->get("x"), 100);
  loop.stepFrames(1);
  EXPECT_EQ(startedAt, 15);
  loop.stepFrames(7);
  // Time counts from the end of the delay at 500 ms, and the distance is 200 - 100 = 100.
  EXPECT_NEAR(obj->get("x"), 100 + 100 * (static_cast<double>(platform::frameDueMs(22)) - 500) / 500, 1e-9);
  loop.stepFrames(8);
  EXPECT_EQ(doneAt, 30);
  EXPECT_DOUBLE_EQ(obj->get("x"), 200);
}

TEST_F(TweenEngineTest, TweenReplacedMidwayLosesThePropertyAndItsCallbacks) {
  int64_t firstDone = -1, secondDone = -1;
  tweens.add(*obj, TweenVars().to("x", 300).time(1).transition("linear").onComplete(recordFrame(firstDone)));
  loop.stepFrames(15);
  tweens.add(*obj, TweenVars().to("x", 0).time(0.5).transition("linear").onComplete(recordFrame(secondDone)));
  // Frame 16: the first moves x on, then the second starts from there.
  loop.stepFrames(1);
  const double now = static_cast<double>(platform::frameDueMs(16));
  const double from = 300 * now / 1000;
  // The second tween's time runs from 500 ms, when it was added, so on frame 16 it has already
  // covered (now - 500) / 500 of its way to 0.
  EXPECT_NEAR(obj->get("x"), from * (1 - (now - 500) / 500), 1e-9);
  EXPECT_EQ(tweens.count(), 1u);
  loop.stepFrames(14);
  EXPECT_EQ(secondDone, 30);
  EXPECT_DOUBLE_EQ(obj->get("x"), 0);
  // Steps far past frame 30, where the first tween would have ended, to show that it neither
  // writes x nor completes late.
  loop.stepFrames(30);
  EXPECT_EQ(firstDone, -1);
  EXPECT_DOUBLE_EQ(obj->get("x"), 0);
}

TEST_F(TweenEngineTest, ReplacementIsPerPropertySoTheOthersRunOn) {
  int64_t firstDone = -1;
  tweens.add(*obj, TweenVars().to("x", 300).to("y", 90).time(1).transition("linear").onComplete(recordFrame(firstDone)));
  loop.stepFrames(10);
  tweens.add(*obj, TweenVars().to("x", -50).time(0.5).transition("linear"));
  // The second tween ends on frame 25 and x stays at -50, while the first, left with y alone,
  // still completes on frame 30.
  loop.stepFrames(20);
  EXPECT_EQ(firstDone, 30);
  EXPECT_DOUBLE_EQ(obj->get("y"), 90);
  EXPECT_DOUBLE_EQ(obj->get("x"), -50);
}

TEST_F(TweenEngineTest, LaterTweenOverwritesOnlyWhenItsDelayEnds) {
  // Staged tints: the second tween is made at once but starts after 1 s.
  int64_t firstDone = -1, secondDone = -1;
  tweens.add(*obj, TweenVars().tint(0xFF0000).time(0.5).transition("linear").onComplete(recordFrame(firstDone)));
  tweens.add(*obj, TweenVars().resetColour().time(0.5).delay(1).transition("linear").onComplete(recordFrame(secondDone)));
  // obj was created without colour fields, so they are put in before the first step. The green and
  // blue ones stay absent, and the tint simply passes over them.
  obj->set("redMultiplier", 1);
  obj->set("redOffset", 0);
  loop.stepFrames(15);
  EXPECT_EQ(firstDone, 15);
  EXPECT_DOUBLE_EQ(obj->get("redMultiplier"), 0);
  EXPECT_DOUBLE_EQ(obj->get("redOffset"), 255);
  // The second tween waits 30 frames and runs 15, hence frame 45. Had it claimed the properties
  // when it was added, the first would have lost its tint and its onComplete.
  loop.stepFrames(30);
  EXPECT_EQ(secondDone, 45);
  EXPECT_DOUBLE_EQ(obj->get("redMultiplier"), 1);
  EXPECT_DOUBLE_EQ(obj->get("redOffset"), 0);
}

TEST_F(TweenEngineTest, TintIsMultipliersZeroAndOffsetsTheColour) {
  auto c = TweenFields::create({{"redMultiplier", 1}, {"greenMultiplier", 1}, {"blueMultiplier", 1},
                                {"alphaMultiplier", 1}, {"redOffset", 0}, {"greenOffset", 0}, {"blueOffset", 0}});
  tweens.add(*c, TweenVars().tint(0x00CCFF).time(0.5));
  loop.stepFrames(15);
  EXPECT_DOUBLE_EQ(c->get("redMultiplier"), 0);
  EXPECT_DOUBLE_EQ(c->get("greenMultiplier"), 0);
  EXPECT_DOUBLE_EQ(c->get("blueMultiplier"), 0);
  EXPECT_DOUBLE_EQ(c->get("redOffset"), 0);
  EXPECT_DOUBLE_EQ(c->get("greenOffset"), 0xCC);
  EXPECT_DOUBLE_EQ(c->get("blueOffset"), 0xFF);
  EXPECT_DOUBLE_EQ(c->get("alphaMultiplier"), 1);
}

TEST_F(TweenEngineTest, DisplayObjectsTakeSizeAndTintByName) {
  auto bar = std::make_shared<platform::Shape>();
  bar->graphics().beginFill(0xFFFFFF);
  bar->graphics().drawRect(0, 0, 100, 10);
  tweens.add(*bar, TweenVars().to("width", 300).tint(0xFF0000).time(1).transition("linear"));
  loop.stepFrames(15);
  // Half-way, the width is 100 + 200 * 0.5, the green multiplier has gone from 1 to 0.5, and the
  // red offset from 0 to 127.5.
  EXPECT_NEAR(bar->width(), 200, 1e-9);
  EXPECT_NEAR(bar->colorTransform().greenMultiplier, 0.5, 1e-9);
  EXPECT_NEAR(bar->colorTransform().redOffset, 127.5, 1e-9);
  loop.stepFrames(15);
  platform::ColorTransform red;
  red.setColor(0xFF0000);
  EXPECT_EQ(bar->colorTransform(), red);
  tweens.add(*bar, TweenVars().resetColour().time(0.5));
  loop.stepFrames(15);
  EXPECT_TRUE(bar->colorTransform().isIdentity());
}

TEST_F(TweenEngineTest, KilledTweenStopsWhereItIsWithoutCallbacks) {
  bool done = false;
  int updates = 0;
  tweens.add(*obj, TweenVars().to("x", 300).time(1).transition("linear").onUpdate([&] { ++updates; }).onComplete(
                       [&] { done = true; }));
  // Still waiting out its delay when the tweens are removed, so removal has to drop waiting tweens
  // as well as running ones.
  tweens.add(*obj, TweenVars().to("y", 300).time(1).delay(2));
  loop.stepFrames(6);
  EXPECT_TRUE(tweens.isTweening(*obj));
  EXPECT_TRUE(platform::removeTweens(*obj));
  EXPECT_FALSE(tweens.isTweening(*obj));
  loop.stepFrames(120);
  // Six frames are 200 ms, so x stopped at 300 * 0.2 = 60 and is not put back to its start.
  EXPECT_DOUBLE_EQ(obj->get("x"), 60);
  EXPECT_DOUBLE_EQ(obj->get("y"), 0);
  EXPECT_EQ(updates, 6);
  EXPECT_FALSE(done);
  EXPECT_FALSE(tweens.removeTweens(*obj));
}

TEST_F(TweenEngineTest, CallbacksOfClosedOwnersNeverRun) {
  bool targetGoneCallback = false, guardedCallback = false;
  auto other = TweenFields::create({{"x", 0}});
  platform::Lifetime page;
  tweens.add(*obj, TweenVars().to("x", 1).time(0.5).onUpdate([&] { targetGoneCallback = true; }).onComplete(
                       [&] { targetGoneCallback = true; }));
  tweens.add(*other, TweenVars().to("x", 1).time(0.5).onComplete(page.guard([&] { guardedCallback = true; })));
  // This drops the test's only reference: the engine must not keep a target alive, and its
  // callbacks end with it. The other target lives on, so its tween reaches 1 and only the guarded
  // callback stays silent.
  obj.reset();
  page.end();
  loop.stepFrames(30);
  EXPECT_FALSE(targetGoneCallback);
  EXPECT_FALSE(guardedCallback);
  EXPECT_DOUBLE_EQ(other->get("x"), 1);
  EXPECT_EQ(tweens.count(), 0u);
}

TEST_F(TweenEngineTest, TweenWithoutTimeActsAtOnce) {
  bool done = false;
  tweens.add(*obj, TweenVars().to("x", 42).onComplete([&] { done = true; }));
  // No step has run yet: without a time, both the end value and onComplete happen inside add.
  EXPECT_DOUBLE_EQ(obj->get("x"), 42);
  EXPECT_TRUE(done);
  EXPECT_EQ(tweens.count(), 0u);
}

// Each control bends one piece of the path, the pieces meet midway between neighbouring controls,
// and each takes an equal share of the time. For x the pieces run 0 to 5, 5 to -40 and -40 to 0,
// over 18 frames in all.
TEST_F(TweenEngineTest, BezierPathsPassNearTheirControls) {
  auto o = TweenFields::create({{"x", 0}, {"z", 0}, {"alpha", 0}});
  tweens.add(*o, TweenVars()
                     .to("z", 0)
                     .bezier("z", {500})
                     .to("x", 0)
                     .bezier("x", {100, -90, 10})
                     .to("alpha", 0)
                     .bezier("alpha", {1, 1})
                     .time(0.6)
                     .transition("linear"));
  loop.stepFrames(3);  // t = 1/6: first piece from 0 to (100 - 90) / 2, half-way
  // A quadratic at its middle: 0.25 * 0 + 0.5 * 100 + 0.25 * 5 = 51.25.
  EXPECT_NEAR(o->get("x"), 0.5 * (2 * 0.5 * 100 + 0.5 * 5), 1e-9);
  loop.stepFrames(3);  // t = 1/3: the midpoint of the first two controls
  EXPECT_NEAR(o->get("x"), 5, 1e-9);
  loop.stepFrames(3);  // t = 1/2: quadratic with control 500 gives 250; alpha's pieces meet at 1
  EXPECT_NEAR(o->get("z"), 250, 1e-9);
  EXPECT_NEAR(o->get("alpha"), 1, 1e-9);
  loop.stepFrames(9);
  EXPECT_DOUBLE_EQ(o->get("x"), 0);
  EXPECT_DOUBLE_EQ(o->get("z"), 0);
  EXPECT_DOUBLE_EQ(o->get("alpha"), 0);
}

TEST_F(TweenEngineTest, ScaleStandsForBothAxesAndUnknownPropertiesAreLeftOut) {
  auto o = TweenFields::create({{"scaleX", 1}, {"scaleY", 2}});
  bool done = false;
  // "scale" is no field of the target; it moves scaleX and scaleY, each from its own start value.
  // "nothing" is skipped without holding up the tween and is not created, so reading it gives NaN.
  tweens.add(*o, TweenVars().to("scale", 0).to("nothing", 5).time(0.2).onComplete([&] { done = true; }));
  loop.stepFrames(6);
  EXPECT_TRUE(done);
  EXPECT_DOUBLE_EQ(o->get("scaleX"), 0);
  EXPECT_DOUBLE_EQ(o->get("scaleY"), 0);
  EXPECT_TRUE(std::isnan(o->get("nothing")));
}

TEST_F(TweenEngineTest, CustomFieldsAreReadInTheUpdateCallback) {
  auto wave = TweenFields::create({{"phase", 0}, {"amplitude", 100}});
  std::vector<double> samples;
  tweens.add(*wave, TweenVars()
                        .to("phase", 4 * std::numbers::pi)
                        .to("amplitude", 0)
                        .time(1)
                        .transition("linear")
                        .onUpdate([&] { samples.push_back(wave->get("amplitude") * std::sin(wave->get("phase"))); }));
  loop.stepFrames(30);
  ASSERT_EQ(samples.size(), 30u);
  const double t = 0.1;  // frame 3 falls at 100 ms
  // The callback sees the values already written for its frame: amplitude 90 and phase 0.4 pi.
  EXPECT_NEAR(samples[2], 100 * (1 - t) * std::sin(4 * std::numbers::pi * t), 1e-9);
  EXPECT_NEAR(samples.back(), 0, 1e-9);
}

TEST_F(TweenEngineTest, CompletionChainsMakeAnEndlessPingPong) {
  auto o = TweenFields::create({{"y", 0}});
  std::function<void(bool)> leg = [&](bool up) {
    // Each leg adds the next from inside its own onComplete. `up` is captured by value because the
    // parameter is gone by the time the callback runs.
    tweens.add(*o, TweenVars().to("y", up ? 100 : 0).time(3).transition("linear").onComplete([&, up] { leg(!up); }));
  };
  leg(true);
  std::vector<double> atEnds;
  for (int i = 0; i < 4; ++i) {
    // A leg of 3 s takes 90 frames, so the ends stay on multiples of 90 only if no frame is lost
    // between legs.
    loop.stepFrames(90);
    atEnds.push_back(o->get("y"));
  }
  EXPECT_EQ(atEnds, (std::vector<double>{100, 0, 100, 0}));
  // The chain would go on for ever, and its callback refers to locals of this test.
  tweens.removeTweens(*o);
}

TEST_F(TweenEngineTest, ThrowingCallbackIsLoggedAndOthersGoOn) {
  platform::LogCapture log;
  bool secondDone = false;
  auto o = TweenFields::create({{"x", 0}});
  // Both tweens end on frame 3, so the exception must be caught around the single callback and not
  // cut the frame short.
  tweens.add(*obj, TweenVars().to("x", 1).time(0.1).onComplete([] { throw std::runtime_error("boom"); }));
  tweens.add(*o, TweenVars().to("x", 1).time(0.1).onComplete([&] { secondDone = true; }));
  loop.stepFrames(3);
  EXPECT_TRUE(secondDone);
  EXPECT_TRUE(log.contains("boom"));
}

TEST_F(TweenEngineTest, TargetMustBeSharedAndTheCurrentEngineIsTheLastMade) {
  // A plain local, owned by no shared_ptr, which is why add throws.
  TweenFields loose;
  EXPECT_THROW(tweens.add(loose, TweenVars().to("x", 1)), platform::Error);
  EXPECT_EQ(&platform::TweenEngine::current(), &tweens);
  {
    platform::TweenEngine inner(loop);
    EXPECT_EQ(&platform::TweenEngine::current(), &inner);
  }
  EXPECT_EQ(&platform::TweenEngine::current(), &tweens);
}

TEST_F(TweenEngineTest, EnginesEndingOutOfOrderLeaveTheLatestLiveOneCurrent) {
  auto first = std::make_unique<platform::TweenEngine>(loop);
  auto second = std::make_unique<platform::TweenEngine>(loop);
  auto third = std::make_unique<platform::TweenEngine>(loop);
  first.reset();  // in the middle of the chain
  EXPECT_EQ(platform::TweenEngine::currentOrNull(), third.get());
  third.reset();  // the current one
  EXPECT_EQ(platform::TweenEngine::currentOrNull(), second.get());
  // `first` is already gone, so the way back from `second` has to skip it and lead to the
  // fixture's engine.
  second.reset();
  EXPECT_EQ(platform::TweenEngine::currentOrNull(), &tweens);
}

}  // namespace
