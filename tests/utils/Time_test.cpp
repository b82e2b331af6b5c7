/*
 * Checks reading dates from text, the month helpers and the time limit. Parsed texts are compared
 * with local times built from the same fields, and the limit is checked against a clock set by the
 * fixture. The expected values of the limit rely on a local zone nine hours ahead of UTC.
 */
#include "utils/Time.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"
#include "platform/core/LocalTime.h"
#include "support/LoopFixture.h"

namespace {

// Months count from 1 here, and out-of-range parts roll over, which the expected values below use.
platform::Date local(int y, int m, int d, int h = 0, int mi = 0, int s = 0) {
  return platform::Date{platform::localMs(y, m, d, h, mi, s)};
}

// The zone in the text is ignored: +0900, GMT and -0500 all keep the hour as written.
TEST(Time, ParsesRfcAndIsoDatesAsLocalTimes) {
  struct Case {
    const char* text;
    platform::Date expected;
  };
  const std::vector<Case> cases = {
      {"Fri, 09 May 2014 08:05:03 +0900", local(2014, 5, 9, 8, 5, 3)},
      {"Fri, 09 May 2014 08:05:03 GMT", local(2014, 5, 9, 8, 5, 3)},
      {"Tue, 30 September 2014 23:59:59 -0500", local(2014, 9, 30, 23, 59, 59)},
      {"2014-05-09T08:05:03+09:00", local(2014, 5, 9, 8, 5, 3)},
      {"2014-05-09", local(2014, 5, 9)},
      {"no date", local(0, 0, 0)},  // neither form: every part is 0
      {"2014-05", local(2014, 5, 0)},  // the missing day rolls back to April 30
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(qwd::Time::rfc(c.text), c.expected);
  }
  EXPECT_EQ(qwd::Time::iso("2014/05/09 08:05:03"), local(2014, 5, 9, 8, 5, 3));
}

// monthIndex counts from 0 and is case-sensitive, while monDays counts from 1. Mixing them shifts
// the month by one.
TEST(Time, MonthTablesAndMonthLengths) {
  EXPECT_EQ(qwd::Time::monthIndex("Jan"), 0);
  EXPECT_EQ(qwd::Time::monthIndex("September"), 8);
  EXPECT_EQ(qwd::Time::monthIndex("Sep"), 8);
  EXPECT_EQ(qwd::Time::monthIndex("sep"), std::nullopt);
  EXPECT_EQ(qwd::Time::monDays(2014, 2), 28);
  EXPECT_EQ(qwd::Time::monDays(2016, 2), 29);
  EXPECT_EQ(qwd::Time::monDays(1900, 2), 28);
  EXPECT_EQ(qwd::Time::monDays(2000, 2), 29);
  EXPECT_EQ(qwd::Time::monDays(2014, 4), 30);
  EXPECT_THROW(qwd::Time::monDays(2014, 13), platform::Error);
}

class TimeLimit : public testsupport::LoopFixture {};

// The clock reads May 8, 23:05 in UTC, yet the limit is May 9 at 00:00 UTC: the local date is
// taken and its midnight read as UTC. The bound itself is within the limit.
TEST_F(TimeLimit, ATimeIsWithinTheLimitFromTodaysDateInUtc) {
  clock.setWallMs(1399590303007);  // 2014-05-09 08:05 in Tokyo
  const platform::Date todayUtc{1399593600000};  // 2014-05-09T00:00:00Z
  EXPECT_TRUE(qwd::Time::limit(todayUtc));
  EXPECT_FALSE(qwd::Time::limit(platform::Date{todayUtc.ms - 1}));
  EXPECT_TRUE(qwd::Time::limit(platform::Date{5}, platform::Date{5}));
  EXPECT_FALSE(qwd::Time::limit(platform::Date{4}, platform::Date{5}));
}

}  // namespace
