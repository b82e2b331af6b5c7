/*
 * Checks the static getters of Config, which read their values from the first loaded row, and its
 * bonus time windows. Rows are built as records, handed over to replace the current ones, and then
 * read through the class itself. As the rows are shared static state, the fixture clears them
 * after each test.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "models/statics/Config.h"

namespace {

using platform::Record;
using qwd::Config;

Record configRow(const char* trapFindFirst, const char* start1, const char* end1) {
  Record r;
  // Fills every needed field first, so the calls below must come after it to override. The second
  // window is emptied, which leaves the first to decide alone.
  for (const auto& f : Config::schema().argumentsNeeded()) r.set(f, "1");
  r.set("trapFindFirst", trapFindFirst);
  r.set("startOfBonusTime1", start1);
  r.set("endOfBonusTime1", end1);
  r.set("startOfBonusTime2", "");
  r.set("endOfBonusTime2", "");
  return r;
}

class ConfigTest : public ::testing::Test {
 protected:
  void TearDown() override { Config::clear(); }
};

TEST_F(ConfigTest, GettersReadTheFirstRow) {
  // The value 99 in the second row must not show up. Both rows stay in the list, though they share
  // one dictionary key.
  Config::instanciateAndReplaceWithRawObjs({configRow("30", "10:30", "12:00"), configRow("99", "", "")}, std::nullopt);
  Config::makeDic();
  EXPECT_EQ(Config::trapFindFirst(), 30);
  EXPECT_EQ(Config::startOfBonusTime1(), "10:30");
  EXPECT_EQ(Config::dic().size(), 1u) << "the constant empty key";
  EXPECT_EQ(Config::instances().size(), 2u);
}

TEST_F(ConfigTest, EmptyGivesZeroAndLettersNaN) {
  // No dictionary is made here, so the getters work from the rows alone.
  Config::instanciateAndReplaceWithRawObjs({configRow("", "", "")}, std::nullopt);
  EXPECT_EQ(Config::trapFindFirst(), 0);
  Config::instanciateAndReplaceWithRawObjs({configRow("many", "", "")}, std::nullopt);
  EXPECT_TRUE(std::isnan(Config::trapFindFirst()));
  Config::clear();
  EXPECT_TRUE(std::isnan(Config::trapFindFirst())) << "no row at all";
}

TEST_F(ConfigTest, BonusWindowsCompareHoursOnly) {
  struct Case {
    const char *start, *end;
    int hour;
    bool on;
  };
  // The start hour counts and the end hour does not: "10:30" to "12:00" is on at 10 and 11, off at
  // 9 and 12. The minutes of the start play no part. An empty bound on either side keeps the
  // window off.
  const Case cases[] = {
      {"10:30", "12:00", 9, false}, {"10:30", "12:00", 10, true}, {"10:30", "12:00", 11, true},
      {"10:30", "12:00", 12, false}, {"", "12:00", 11, false},    {"10:30", "", 11, false},
  };
  for (const auto& c : cases) EXPECT_EQ(Config::isBonusWindow(c.start, c.end, c.hour), c.on) << c.start << "-" << c.end << " @" << c.hour;
  Config::instanciateAndReplaceWithRawObjs({configRow("1", "10:30", "12:00")}, std::nullopt);
  EXPECT_TRUE(Config::isBonusTime(10));
  EXPECT_FALSE(Config::isBonusTime(13));
}

}  // namespace
