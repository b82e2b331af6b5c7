/*
 * Checks the text that countText gives for a number under each rounding, including halves,
 * negative values, large values and values that are not finite.
 */
#include "utils/countText.h"

#include <gtest/gtest.h>

#include <limits>
#include <vector>

namespace {

using qwd::Rounding;

// One value under every rounding, in the order None, Floor, Ceil, Trunc,
// Nearest.
TEST(CountText, EachRoundingOfAValue) {
  struct Case {
    double value;
    const char* none;
    const char* floor;
    const char* ceil;
    const char* trunc;
    const char* nearest;
  };
  const double inf = std::numeric_limits<double>::infinity();
  // Nearest takes halves away from zero: 2.5 gives 3 and -2.5 gives -3. Results that round to
  // negative zero, such as -0.4 under Ceil, print without a sign. The literal ending in 993 has no
  // exact double and becomes the one ending in 992 before countText sees it, so no rounding can
  // bring it back. Values that are not finite keep their names under every rounding.
  const std::vector<Case> cases = {
      {0, "0", "0", "0", "0", "0"},
      {-0.0, "0", "0", "0", "0", "0"},
      {7, "7", "7", "7", "7", "7"},
      {2.4, "2.4", "2", "3", "2", "2"},
      {2.5, "2.5", "2", "3", "2", "3"},
      {2.9999, "2.9999", "2", "3", "2", "3"},
      {-0.4, "-0.4", "-1", "0", "0", "0"},
      {-2.5, "-2.5", "-3", "-2", "-2", "-3"},
      {123456789012, "123456789012", "123456789012", "123456789012", "123456789012", "123456789012"},
      {9007199254740993.0, "9007199254740992", "9007199254740992", "9007199254740992", "9007199254740992",
       "9007199254740992"},
      {std::numeric_limits<double>::quiet_NaN(), "NaN", "NaN", "NaN", "NaN", "NaN"},
      {inf, "Infinity", "Infinity", "Infinity", "Infinity", "Infinity"},
      {-inf, "-Infinity", "-Infinity", "-Infinity", "-Infinity", "-Infinity"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    EXPECT_EQ(qwd::countText(c.value, Rounding::None), c.none);
    EXPECT_EQ(qwd::countText(c.value, Rounding::Floor), c.floor);
    EXPECT_EQ(qwd::countText(c.value, Rounding::Ceil), c.ceil);
    EXPECT_EQ(qwd::countText(c.value, Rounding::Trunc), c.trunc);
    EXPECT_EQ(qwd::countText(c.value, Rounding::Nearest), c.nearest);
  }
}

}  // namespace
