/*
 * Checks the months that Calendar::create builds: their holidays, the week and weekday of each
 * day, and the lengths of February. Built months are kept in class state and handed out again, so
 * the fixture clears that state around each test.
 */
#include "utils/Calendar.h"

#include <gtest/gtest.h>

#include "platform/core/Error.h"

namespace {

class CalendarTest : public ::testing::Test {
 protected:
  void SetUp() override { qwd::Calendar::resetClassState(); }
  void TearDown() override { qwd::Calendar::resetClassState(); }
  // Gives an empty text for an ordinary day; at() throws when the month has no such day.
  static std::string holiday(const qwd::Calendar::Month& m, unsigned day) {
    return m.at(day)->holiday.value_or("");
  }
};

// Every holiday of a few years, month by month, as the rules name them.
TEST_F(CalendarTest, HolidaysOfAFewYears) {
  struct Case {
    unsigned year, month;
    std::map<unsigned, std::string> holidays;
  };
  // A holiday on a Sunday moves to the next day that is not a holiday itself: 3 May 2015 is a
  // Sunday, the 4th and 5th are taken, so the 6th is the substitute. In 2016 none of the three
  // falls on a Sunday and the 6th stays ordinary. A day between two holidays, such as 22 September
  // 2015, becomes one too.
  const std::vector<Case> cases = {
      {2012, 1, {{1, "元旦"}, {2, "振替休日"}, {9, "成人の日"}}},
      {2014, 1, {{1, "元旦"}, {13, "成人の日"}}},
      {2014, 2, {{11, "建国記念の日"}}},
      {2010, 3, {{21, "春分の日"}, {22, "振替休日"}}},
      {2012, 3, {{20, "春分の日"}}},
      {2014, 4, {{29, "昭和の日"}}},
      {2015, 5, {{3, "憲法記念日"}, {4, "みどりの日"}, {5, "こどもの日"}, {6, "振替休日"}}},
      {2014, 5, {{3, "憲法記念日"}, {4, "みどりの日"}, {5, "こどもの日"}, {6, "振替休日"}}},
      {2013, 5, {{3, "憲法記念日"}, {4, "みどりの日"}, {5, "こどもの日"}, {6, "振替休日"}}},
      {2016, 5, {{3, "憲法記念日"}, {4, "みどりの日"}, {5, "こどもの日"}}},
      {2014, 6, {}},
      {2014, 7, {{21, "海の日"}}},
      {2014, 8, {}},
      {2015, 9, {{21, "敬老の日"}, {22, "国民の休日"}, {23, "秋分の日"}}},
      {2014, 9, {{15, "敬老の日"}, {23, "秋分の日"}}},
      {2014, 10, {{13, "体育の日"}}},
      {2015, 10, {{12, "体育の日"}}},
      {2014, 11, {{3, "文化の日"}, {23, "勤労感謝の日"}, {24, "振替休日"}}},
      {2014, 12, {{23, "天皇誕生日"}}},
      {2012, 12, {{23, "天皇誕生日"}, {24, "振替休日"}}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::to_string(c.year) + "/" + std::to_string(c.month));
    auto m = qwd::Calendar::create(c.year, c.month);
    ASSERT_TRUE(m);
    std::map<unsigned, std::string> seen;
    // Starts at 1 because index 0 holds no day and must not be dereferenced.
    for (unsigned d = 1; d < m->size(); ++d)
      if ((*m)[d]->holiday) seen[d] = *(*m)[d]->holiday;
    EXPECT_EQ(seen, c.holidays);
  }
}

TEST_F(CalendarTest, DaysCarryTheirWeekAndWeekday) {
  auto may = qwd::Calendar::create(2014, 5);
  ASSERT_EQ(may->size(), 32u) << "index 0 is empty, the highest index is the last day";
  EXPECT_FALSE((*may)[0]);
  const auto& ninth = *(*may)[9];
  EXPECT_EQ(ninth.year, 2014u);
  EXPECT_EQ(ninth.month, 5u);
  EXPECT_EQ(ninth.day, 9u);
  EXPECT_EQ(ninth.weekday, 5u) << "a Friday";
  EXPECT_EQ(ninth.week, 2u);
  // Weeks are counted in sevens from the 1st, whatever the weekday: days 1 to 7 are week 1, and
  // the 8th opens week 2.
  EXPECT_EQ((*may)[7]->week, 1u);
  EXPECT_EQ((*may)[8]->week, 2u);
  EXPECT_EQ(qwd::Calendar::create(2012, 2)->size(), 30u);
  // A century year is a leap year only when 400 divides it, so 2100 has 28 days and 2000 has 29;
  // the size is one more.
  EXPECT_EQ(qwd::Calendar::create(2100, 2)->size(), 29u);
  EXPECT_EQ(qwd::Calendar::create(2000, 2)->size(), 30u);
}

TEST_F(CalendarTest, AMonthIsBuiltOnceAndEarlyYearsGiveNothing) {
  auto a = qwd::Calendar::create(2014, 5);
  // The second call returns the same month object, not an equal copy.
  EXPECT_EQ(qwd::Calendar::create(2014, 5), a);
  EXPECT_EQ(qwd::Calendar::keyOf(2014, 5), "m201405");
  // A year before 2000 gives null, while a month outside 1 to 12 throws.
  EXPECT_EQ(qwd::Calendar::create(1999, 12), nullptr);
  EXPECT_TRUE(qwd::Calendar::create(2000, 1));
  EXPECT_THROW(qwd::Calendar::create(2014, 13), platform::Error);
  EXPECT_THROW(qwd::Calendar::create(2014, 0), platform::Error);
  // Each month counts only its own year's equinox, whichever is built first.
  EXPECT_EQ(holiday(*qwd::Calendar::create(2012, 3), 20), "春分の日");
  EXPECT_EQ(holiday(*qwd::Calendar::create(2010, 3), 21), "春分の日");
  EXPECT_EQ(holiday(*qwd::Calendar::create(2010, 3), 20), "");
}

}  // namespace
