/*
 * Checks a mail's age in calendar days and the texts made from it. The result of days goes
 * straight into number and unit, so a missing age is followed through to what is shown.
 */
#include "utils/friends/mailAge.h"

#include <gtest/gtest.h>

#include "platform/core/LocalTime.h"

namespace {

platform::Date at(int y, int m, int d, int h = 12) { return platform::Date{platform::localMs(y, m, d, h, 0, 0)}; }

// Whole calendar days from the day sent to today, the time of day ignored,
// with the texts the article shows.
TEST(MailAgeTest, CountsCalendarDaysForThisMonthAndTheOneBefore) {
  struct Case {
    platform::Date sent, today;
    std::optional<int> days;
    const char* number;
    const char* unit;
  };
  // 23:00 to 01:00 is two hours but crosses midnight, so it counts 1. A mail from January read in
  // March, or one dated after today, has no age: the number is empty while the unit text stays.
  const Case cases[] = {
      {at(2014, 3, 3, 1), at(2014, 3, 3, 23), 0, "", "本日"},
      {at(2014, 3, 2, 23), at(2014, 3, 3, 1), 1, "1", "日前"},
      {at(2014, 2, 28), at(2014, 3, 3), 3, "3", "日前"},
      {at(2013, 12, 31), at(2014, 1, 1), 1, "1", "日前"},
      {at(2014, 1, 20), at(2014, 3, 3), std::nullopt, "", "日前"},
      {at(2014, 3, 5), at(2014, 3, 3), std::nullopt, "", "日前"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(qwd::mailAge::dayText(c.sent) + " read " + qwd::mailAge::dayText(c.today));
    const auto age = qwd::mailAge::days(c.sent, c.today);
    EXPECT_EQ(age, c.days);
    EXPECT_EQ(qwd::mailAge::number(age), c.number);
    EXPECT_EQ(qwd::mailAge::unit(age), c.unit);
  }
  EXPECT_EQ(qwd::mailAge::dayText(at(2014, 3, 5)), "2014/3/05") << "the month without, the day with a leading zero";
}

}  // namespace
