/*
 * Checks the battle tables and lookups against fixed values. The layout lists are indexed by party
 * size; thumTArrayBase builds them anew on each call around the callback it is given. The other
 * tests look up a bonus, level, factor or title by key or number, including keys that are not in
 * the table.
 */
#include <gtest/gtest.h>

#include "models/consts/BattleVariables.h"

namespace {

using qwd::BattleVariables;

TEST(BattleVariables, PartyOfOne) {
  EXPECT_EQ(BattleVariables::thumAddArrayBase[1], std::vector<int>{0});
  int done = 0;
  auto lists = BattleVariables::thumTArrayBase([&] { ++done; });
  ASSERT_EQ(lists[1].size(), 1u);
  const auto& t = lists[1][0];
  EXPECT_EQ(t.x, 220);
  EXPECT_EQ(t.y, 610);
  EXPECT_EQ(t.width, 200);
  EXPECT_EQ(t.height, 200);
  EXPECT_EQ(t.time, 0.5);
  EXPECT_EQ(t.transition, "easeOutQuint");
  ASSERT_TRUE(t.onComplete);
  t.onComplete();
  EXPECT_EQ(done, 1);
}

TEST(BattleVariables, EveryPartySizeAddsTheLeaderLastAndCompletesOnTheLastTarget) {
  auto lists = BattleVariables::thumTArrayBase([] {});
  for (size_t n = 1; n <= 7; ++n) {
    ASSERT_EQ(lists[n].size(), n);
    ASSERT_EQ(BattleVariables::thumAddArrayBase[n].size(), n);
    EXPECT_EQ(BattleVariables::thumAddArrayBase[n].back(), 0);
    // Only the last target carries the callback, so a party of any size from one to seven reports
    // completion once.
    for (size_t i = 0; i + 1 < n; ++i) EXPECT_FALSE(lists[n][i].onComplete);
    EXPECT_TRUE(lists[n].back().onComplete);
  }
  EXPECT_EQ(lists[7][4].x, 220);
  EXPECT_EQ(lists[7][4].width, 100);
}

TEST(BattleVariables, EachCallGivesSeparateLists) {
  auto a = BattleVariables::thumTArrayBase([] {});
  auto b = BattleVariables::thumTArrayBase([] {});
  // Rotating moves the entry with x 220 to the end of a[3] and brings the one with 350 to the
  // front; shared storage would change b[3] too.
  std::rotate(a[3].begin(), a[3].begin() + 1, a[3].end());
  EXPECT_EQ(b[3][0].x, 220);
  EXPECT_EQ(a[3][0].x, 350);
}

TEST(BattleVariables, SpLevel) {
  // The pairs sit on both sides of a step: 15 gives 0 and 16 gives 1, 30 stays at 1 and 31 gives
  // 2, and 241 and 1000 both give 5.
  const std::pair<double, int> cases[] = {{0, 0}, {15, 0}, {16, 1}, {30, 1}, {31, 2}, {240, 4}, {241, 5}, {1000, 5}};
  for (const auto& [intel, level] : cases) EXPECT_EQ(BattleVariables::spLevel(intel), level) << intel;
}

TEST(BattleVariables, StyleBonuses) {
  bool known = false;
  EXPECT_EQ(BattleVariables::styleBonus(BattleVariables::avoidBasicStyle, "thief", &known), 45);
  EXPECT_TRUE(known);
  // An unknown style gives 0, so the known flag is needed to tell it from a style whose bonus is
  // 0.
  EXPECT_EQ(BattleVariables::styleBonus(BattleVariables::avoidBasicStyle, "fly", &known), 0);
  EXPECT_FALSE(known) << "fly is a monster style only";
  EXPECT_EQ(BattleVariables::styleBonus(BattleVariables::avoidMonsterBasicStyle, "fly"), 45);
  EXPECT_EQ(BattleVariables::styleBonus(BattleVariables::avoidMonsterBasicStyle, "speedstar"), 35);
}

TEST(BattleVariables, HealingTerrainAndTitles) {
  const std::pair<const char*, double> heal[] = {{"N", 0.5}, {"HN", 0.6}, {"R", 0.7}, {"HR", 0.8},
                                                 {"SR", 0.9}, {"SSR", 1}, {"ESA", 0.1}, {"SH", 0.1}};
  for (const auto& [r, f] : heal) EXPECT_DOUBLE_EQ(BattleVariables::RarityPercent(r), f) << r;

  platform::Value wind = platform::Record{{"element", "wind"}, {"inful", 1.5}};
  platform::Value earth = platform::Record{{"element", "earth"}, {"inful", 1.5}};
  // Wind terrain favours fire and earth terrain favours wind, the same pairs that
  // Attribute::getCounter gives; any other pair tried here keeps the factor 1.
  EXPECT_EQ(BattleVariables::topographicEffect("fire", wind), 1.5);
  EXPECT_EQ(BattleVariables::topographicEffect("fire", earth), 1);
  EXPECT_EQ(BattleVariables::topographicEffect("wind", earth), 1.5);

  EXPECT_EQ(BattleVariables::changeTitle("card-st"), "逞しい兵士");
  EXPECT_EQ(BattleVariables::changeTitle("card"), "名も無き兵士");
  EXPECT_EQ(BattleVariables::changeTitle("card-unknown"), "");
  EXPECT_EQ(BattleVariables::spAllTitles()[4].title, "魔法防御");
  EXPECT_TRUE(BattleVariables::spAllTitles()[4].down);
}

}  // namespace
