/*
 * Runs the list's motion frame by frame without a stage and compares it with the same sums done by
 * hand. A press fixes the drag's origin, a move sets the position and adds to the speed, and each
 * step changes the speed and, once the list is released, the position. A step returns whether the
 * list is still moving, so loops run until it returns false.
 */
#include "utils/scrollPhysics.h"

#include <gtest/gtest.h>

#include <cmath>

using qwd::scrollPhysics;

namespace {

constexpr double kView = 600;
constexpr double kTall = 1205;  // 12 rows of 100 and 5 extra

// Drags from y 500 to `to` in steps of `step` px, one frame step per move.
void drag(scrollPhysics& s, double to, double step, double content) {
  s.press(500);
  for (double p = 500; std::abs(p - to) > 1e-9;) {
    // The last move is cut to the distance left, so the drag ends exactly on its target.
    p += (to > p ? 1 : -1) * std::min(step, std::abs(to - p));
    s.move(p);
    s.step(content);
  }
}

TEST(ScrollPhysics, TheListFollowsTheFingerAndTheSpeedHalvesWhileItIsDown) {
  scrollPhysics s(kView);
  s.press(500);
  s.move(480);
  EXPECT_DOUBLE_EQ(s.y(), -20);
  // A move adds 0.4 of its distance to the speed: -20 * 0.4 = -8.
  EXPECT_DOUBLE_EQ(s.velocity(), -8);
  EXPECT_TRUE(s.step(kTall));
  EXPECT_DOUBLE_EQ(s.velocity(), -4);
  EXPECT_DOUBLE_EQ(s.y(), -20) << "the frame step does not move a held list";
  s.press(300);  // a second press while down keeps the drag's origin
  // The position is counted from the first press: 470 - 500 = -30.
  s.move(470);
  EXPECT_DOUBLE_EQ(s.y(), -30);
}

TEST(ScrollPhysics, AFlingGlidesWithSevenPercentLessSpeedEachFrameUntilItStops) {
  scrollPhysics s(kView);
  drag(s, 400, 50, kTall);  // v: ((-20)*0.5 - 20)*0.5 = -15 after two frames
  s.release();
  double y = s.y(), v = s.velocity();
  int frames = 0;
  while (s.step(kTall)) {
    // The speed is reduced before it is added, so the first frame moves by -15 * 0.93 = -13.95.
    v *= 0.93;
    y += v;
    ASSERT_NEAR(s.y(), y, 1e-9) << "frame " << frames;
    ++frames;
  }
  EXPECT_LT(std::abs(s.velocity()), 0.01);
  // After 100 steps the speed is about 0.0106, and the 101st brings it below 0.01 and returns
  // false, so it is not counted.
  EXPECT_EQ(frames, 100);
  EXPECT_FALSE(s.running());
  const double rest = s.y();
  EXPECT_FALSE(s.step(kTall));
  EXPECT_EQ(s.y(), rest) << "a stopped list stays until the next press";
}

TEST(ScrollPhysics, SpringsBackAtBothEnds) {
  struct Case {
    const char* name;
    double content;
    double pullTo;  // pointer y after pressing at 500
    double rest;    // where the spring pulls
  };
  for (Case c : {Case{"PastTheTop", kTall, 600, 0}, Case{"ShortListAlwaysToTheTop", 505, 450, 0},
                 Case{"PastTheEnd", kTall, 500 - 705, kView - kTall}}) {
    SCOPED_TRACE(c.name);
    scrollPhysics s(kView);
    s.press(500);
    s.move(c.pullTo);
    s.release();
    double y = s.y(), v = s.velocity();
    for (int f = 0; f < 5; ++f) {
      v *= 0.93;
      // The spring adds a fifth of the gap as it was before the move. Past the top the first frame
      // gives 100 + 37.2 - 20 = 117.2.
      y += v + (c.rest - y) * 0.2;
      s.step(c.content);
      ASSERT_NEAR(s.y(), y, 1e-9) << "frame " << f;
    }
    while (s.step(c.content)) {
    }
    EXPECT_NEAR(s.y(), c.rest, 1.0);
  }
}

TEST(ScrollPhysics, AListHeldStillPastTheTopTakesOneSpringStepOnRelease) {
  scrollPhysics s(kView);
  s.press(500);
  s.move(600);
  for (int f = 0; f < 30; ++f) s.step(kTall);  // speed halves away while held
  s.release();
  EXPECT_FALSE(s.step(kTall));
  // The one pull takes a fifth of the 100 px, and as no speed is left the motion ends there.
  EXPECT_NEAR(s.y(), 80, 1e-3);
  EXPECT_FALSE(s.step(kTall));
  EXPECT_NEAR(s.y(), 80, 1e-3);
}

TEST(ScrollPhysics, ThumbFollowsTheListWithinItsTrack) {
  scrollPhysics s(kView);
  const double maxY = kView - std::floor(kView * kView / kTall);  // 302
  EXPECT_EQ(maxY, 302);
  struct Case {
    double y, thumb;
  };
  // -120.5 * 600 / 1205 gives 60. A list below the top keeps the thumb at 0, and one far past the
  // end keeps it at 302.
  for (Case c : {Case{0, 0}, Case{50, 0}, Case{-120.5, 60}, Case{-2000, 302}}) {
    s.setY(c.y);
    EXPECT_NEAR(s.thumbY(kTall, maxY), c.thumb, 1e-9) << c.y;
  }
  s.setY(kView - kTall);
  EXPECT_DOUBLE_EQ(s.percPosition(kTall), 1);
}

}  // namespace
