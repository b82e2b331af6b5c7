/*
 * Compares the rounded and the cut-off short form of the same numbers.
 */
#include "utils/shortNumberDisplay.h"

#include <gtest/gtest.h>

namespace {

TEST(ShortNumberDisplay, AbbreviatesAboveAThousandAndAMillion) {
  struct Case {
    double n;
    const char* rounded;
    const char* floored;
  };
  // 1235 is 1.235 thousand: 1.24K rounded, 1.23K cut off. Both limits are exclusive, and the unit
  // is chosen before rounding, so 999999 gives 1000K and not 1M.
  const std::vector<Case> cases = {
      {0, "0", "0"},
      {999, "999", "999"},
      {1000, "1000", "1000"},
      {1001, "1K", "1K"},
      {1234, "1.23K", "1.23K"},
      {1235, "1.24K", "1.23K"},
      {1500, "1.5K", "1.5K"},
      {1999, "2K", "1.99K"},
      {999999, "1000K", "999.99K"},
      {1000000, "1000K", "1000K"},
      {1000001, "1M", "1M"},
      {1235000, "1.24M", "1.23M"},
      {25000000, "25M", "25M"},
  };
  qwd::shortNumberDisplay s;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.n);
    EXPECT_EQ(s.roundChanger(c.n), c.rounded);
    EXPECT_EQ(s.floorChanger(c.n), c.floored);
  }
}

}  // namespace
