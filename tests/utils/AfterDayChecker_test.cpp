/*
 * Checks the count of days from an earlier date to a reference date. The count reaches back into
 * the month before at most, and anything it cannot answer comes back as nullopt.
 */
#include "utils/AfterDayChecker.h"

#include <gtest/gtest.h>

using platform::Value;

namespace {

qwd::TodayTimer dateOf(const char* y, const char* m, const char* d) {
  qwd::TodayTimer t;
  t.year = y, t.month = m, t.date = d;
  return t;
}

TEST(AfterDayChecker, CountsDaysBackIntoThisMonthAndTheOneBefore) {
  struct Case {
    const char* what;
    Value year, month, day;
    qwd::TodayTimer earlier;
    // Length of the month that earlier falls in, needed only when the count crosses into the month
    // before.
    int daysOfEarlierMonth;
    std::optional<int> expected;
  };
  // Across a month's end the count is the days left in the earlier month plus the reference day:
  // from 28 April to 3 May, 30 - 28 + 3 = 5. The unreal month of 180 days reaches the upper limit:
  // 180 - 2 + 1 = 179 passes, 180 does not.
  const std::vector<Case> cases = {
      {"the same day", 2014.0, 5.0, 3.0, dateOf("2014", "5", "03"), 31, 0},
      {"earlier this month", 2014.0, 5.0, 30.0, dateOf("2014", "5", "01"), 31, 29},
      {"a later day", 2014.0, 5.0, 3.0, dateOf("2014", "5", "04"), 31, std::nullopt},
      {"the month before", 2014.0, 5.0, 3.0, dateOf("2014", "4", "28"), 30, 5},
      {"over the new year", 2015.0, 1.0, 2.0, dateOf("2014", "12", "30"), 31, 3},
      {"two months back", 2014.0, 5.0, 3.0, dateOf("2014", "3", "28"), 31, std::nullopt},
      {"December of two years back", 2015.0, 1.0, 2.0, dateOf("2013", "12", "30"), 31, std::nullopt},
      {"the reference as texts", "2014", "5", "3", dateOf("2014", "4", "28"), 30, 5},
      {"a reference that is no number", "2014", "May", "3", dateOf("2014", "5", "01"), 31, std::nullopt},
      {"180 days are too many", 2014.0, 5.0, 1.0, dateOf("2014", "4", "1"), 180, std::nullopt},
      {"179 days are not", 2014.0, 5.0, 1.0, dateOf("2014", "4", "2"), 180, 179},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    qwd::AfterDayChecker checker(c.year, c.month, c.day, c.earlier, c.daysOfEarlierMonth);
    EXPECT_EQ(checker.dayCheck(), c.expected);
  }
}

}  // namespace
