/*
 * Checks a timer that splits a moment into text fields for display. setTime fills the local fields
 * from a given day at midnight, while nowTime fills both the local and the UTC fields from the
 * fixture's clock. Expected UTC values rely on the local zone being Tokyo's.
 */
#include "utils/TodayTimer.h"

#include <gtest/gtest.h>

#include "support/LoopFixture.h"

namespace {

class TodayTimerTest : public testsupport::LoopFixture {};

// Months count from 1 and weekdays from 0 for Sunday. Month and hour have no leading zero, whereas
// date, minutes and seconds have two digits and milliseconds three.
TEST_F(TodayTimerTest, SetTimeGivesTheLocalFieldsOfThatDayAtMidnight) {
  struct Case {
    int year, month, day;
    std::string y, m, d;
    int weekday;
    std::string weekName, monthName;
  };
  const std::vector<Case> cases = {
      {2014, 5, 9, "2014", "5", "09", 5, "(金)", "May"},
      {2014, 13, 1, "2015", "1", "01", 4, "(木)", "January"},    // month 13 rolls over
      {2014, 3, 0, "2014", "2", "28", 5, "(金)", "February"},    // day 0: the last day before
      {2016, 2, 29, "2016", "2", "29", 1, "(月)", "February"},
      {2014, 12, 28, "2014", "12", "28", 0, "(日)", "December"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.y + "/" + c.m + "/" + c.d);
    // A fresh timer for each case, so the empty UTC year shows that setTime wrote nothing there.
    qwd::TodayTimer t;
    t.setTime(c.year, c.month, c.day);
    EXPECT_EQ(t.year, c.y);
    EXPECT_EQ(t.month, c.m);
    EXPECT_EQ(t.date, c.d);
    EXPECT_EQ(t.day, c.weekday);
    EXPECT_EQ(t.weekName, c.weekName);
    EXPECT_EQ(t.monthName, c.monthName);
    EXPECT_EQ(t.hours, "0");
    EXPECT_EQ(t.minutes, "00");
    EXPECT_EQ(t.seconds, "00");
    EXPECT_EQ(t.milliseconds, "000");
    EXPECT_EQ(t.UTCyear, "") << "setTime leaves the UTC fields";
  }
}

// Tokyo is nine hours ahead of UTC: 2014-05-09 08:05:03.007 local is the
// evening before in UTC.
TEST_F(TodayTimerTest, NowTimeFillsLocalAndUtcFieldsFromTheClock) {
  clock.setWallMs(1399590303007);  // 2014-05-08T23:05:03.007Z
  qwd::TodayTimer t;
  t.nowTime();
  EXPECT_EQ(t.year + "/" + t.month + "/" + t.date, "2014/5/09");
  EXPECT_EQ(t.hours, "8");
  EXPECT_EQ(t.minutes, "05");
  EXPECT_EQ(t.seconds, "03");
  EXPECT_EQ(t.milliseconds, "007");
  EXPECT_EQ(t.day, 5);
  EXPECT_EQ(t.UTCyear + "/" + t.UTCmonth + "/" + t.UTCdate, "2014/5/08");
  EXPECT_EQ(t.UTChours, "23");
  EXPECT_EQ(t.UTCminutes, "05");
  EXPECT_EQ(t.UTCmilliseconds, "007");
  EXPECT_EQ(t.UTCday, 4);
  EXPECT_EQ(t.UTCweekName, "(木)");
  EXPECT_EQ(t.UTCmonthName, "May");
  // The same timer is read again to show that old fields are replaced. Midnight also shows the
  // padding: UTC hours become 00, while local hours stay a single digit.
  clock.setWallMs(1399593600000);  // 2014-05-09T00:00:00Z, 09:00 in Tokyo
  t.nowTime();
  EXPECT_EQ(t.hours, "9");
  EXPECT_EQ(t.UTChours, "00");
}

}  // namespace
