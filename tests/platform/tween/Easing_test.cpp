/*
 * Checks easing curves looked up by name: exact points on a number of them, both ends of ten
 * families in three forms, and the lookup itself. A curve takes the progress t from 0 to 1 and
 * returns the share of the change done so far. That share may leave the range 0 to 1, as
 * easeOutBack does with 1.0876975 at 0.5.
 */
#include "platform/tween/Easing.h"

#include <gtest/gtest.h>

#include <string>

#include "platform/core/Error.h"

namespace {

using platform::easingByName;

// One point on a named curve. For example, easeOutQuint at 0.25 is 1 - 0.75^5 = 1 - 0.2373046875.
struct Point {
  const char* name;
  double t;
  double expected;
};

// Values worked out by hand from Penner's equations (start 0, change 1).
const Point kPoints[] = {
    {"linear", 0.3, 0.3},
    {"easeInQuad", 0.5, 0.25},
    {"easeOutQuad", 0.5, 0.75},
    {"easeInOutQuad", 0.25, 0.125},
    {"easeInOutQuad", 0.75, 0.875},
    {"easeInOut", 0.25, 0.125},
    {"easeInOut", 0.75, 0.875},
    {"easeInCubic", 0.5, 0.125},
    {"easeOutCubic", 0.5, 0.875},
    {"easeInOutCubic", 0.25, 0.0625},
    {"easeInOutCubic", 0.75, 0.9375},
    {"easeInQuart", 0.5, 0.0625},
    {"easeOutQuart", 0.5, 0.9375},
    {"easeInQuint", 0.5, 0.03125},
    {"easeOutQuint", 0.5, 0.96875},
    {"easeOutQuint", 0.25, 1 - 0.2373046875},
    {"easeInOutQuint", 0.25, 0.015625},
    {"easeInOutQuint", 0.75, 0.984375},
    {"easeOutExpo", 0.5, 0.96875},
    {"easeInExpo", 0.5, 0.03125},
    {"easeOutBack", 0.5, 1.0876975},
    {"easeInOutBack", 0.25, -0.0996818438},
    {"easeOutElastic", 0.5, 1.015625},
    {"easeOutBounce", 0.2, 0.3025},
    {"easeOutBounce", 0.5, 0.765625},
    {"easeOutBounce", 0.9, 0.988125},
    {"easeInSine", 0.5, 1 - 0.70710678118},
    {"easeOutCirc", 0.5, 0.86602540378},
};

TEST(Easing, CurvesMatchTheirFormulas) {
  for (const auto& p : kPoints) {
    EXPECT_NEAR(easingByName(p.name)(p.t), p.expected, 1e-9) << p.name << " at " << p.t;
  }
}

TEST(Easing, EveryCurveRunsFromZeroToOne) {
  const char* families[] = {"Quad", "Cubic", "Quart", "Quint", "Sine", "Expo", "Circ", "Back", "Elastic", "Bounce"};
  for (const char* f : families) {
    for (const char* kind : {"easeIn", "easeOut", "easeInOut"}) {
      std::string name = std::string(kind) + f;
      auto curve = easingByName(name);
      // The bare power 2^(10(t - 1)) gives about 0.001 at t = 0, far outside this tolerance, so
      // the Expo curves cannot use it unadjusted at their ends.
      EXPECT_NEAR(curve(0), 0, 1e-12) << name;
      EXPECT_NEAR(curve(1), 1, 1e-12) << name;
    }
  }
}

TEST(Easing, DefaultIsExponentialEaseOutAndNamesIgnoreCase) {
  // The curves themselves are compared, not their values, so each spelling has to yield the same
  // one.
  EXPECT_EQ(easingByName(""), easingByName("easeOutExpo"));
  EXPECT_EQ(platform::defaultEasing(), easingByName("easeOutExpo"));
  EXPECT_EQ(easingByName("EASEOUTQUINT"), easingByName("easeOutQuint"));
}

TEST(Easing, UnknownNameIsAnErrorNamingIt) {
  try {
    easingByName("easeOutWobble");
    FAIL() << "no error";
  } catch (const platform::Error& e) {
    EXPECT_NE(e.message().find("easeOutWobble"), std::string::npos);
  }
}

}  // namespace
