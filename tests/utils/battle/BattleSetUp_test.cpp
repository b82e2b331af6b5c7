/*
 * Checks the choices made before a battle starts: which enemy party appears, whether it is the
 * boss, whether the drop is given, and what HP and SP the team brings along.
 */
#include "utils/battle/BattleSetUp.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

using qwd::BattleSetUp;
using qwd::BattleVariant;

// The results fit rounding r × (n − 1): with three parties, r below 0.25 gives 0, from 0.75 on
// gives 2, and the middle one gets the other half. An n of 0 also returns 0, so the index alone
// does not prove that a party exists.
TEST(BattleSetUp, BothEndsComeUpHalfAsOften) {
  struct Case {
    double r;
    size_t n, index;
  };
  for (Case c : {Case{0.99, 1, 0}, Case{0.0, 2, 0}, Case{0.49, 2, 0}, Case{0.5, 2, 1}, Case{0.24, 3, 0},
                 Case{0.25, 3, 1}, Case{0.74, 3, 1}, Case{0.75, 3, 2}, Case{0.5, 0, 0}}) {
    SCOPED_TRACE(testing::Message() << "r=" << c.r << " n=" << c.n);
    EXPECT_EQ(BattleSetUp::drawnParty(c.r, c.n), c.index);
  }
}

// Floors count from 0, so the last of three is 2, and a negative step count is as good as 0. With
// no floors, floor −1 would equal floors − 1 but is still refused.
TEST(BattleSetUp, TheBossIsFoughtOnTheLastFloorWithNoStepsLeft) {
  struct Case {
    size_t floors;
    int floor, stepsLeft;
    bool boss;
  };
  const Case cases[] = {{3, 2, 0, true},  {3, 2, -1, true}, {3, 2, 1, false},
                        {3, 1, 0, false}, {1, 0, 0, true},  {0, -1, 0, false}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.floors << " floors, floor " << c.floor << ", " << c.stepsLeft << " left");
    EXPECT_EQ(BattleSetUp::bossBattle(c.floors, c.floor, c.stepsLeft), c.boss);
  }
  EXPECT_TRUE(BattleSetUp::firstClearDrop(false, "dungeon"));
  EXPECT_FALSE(BattleSetUp::firstClearDrop(true, "dungeon"));
  EXPECT_TRUE(BattleSetUp::firstClearDrop(true, "colosseo"));
}

// NaN stands for a run without stored HP and falls back to the maximum. The quest returns the
// run's SP vector unchanged, seven entries for two cards; the story builds one zero for each card.
TEST(BattleSetUp, TheQuestCarriesTheRunsHpAndSpTheStoryStartsAfresh) {
  const double none = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(BattleSetUp::startHp(BattleVariant::quest(), 120, 500), 120);
  EXPECT_EQ(BattleSetUp::startHp(BattleVariant::quest(), none, 500), 500);
  EXPECT_EQ(BattleSetUp::startHp(BattleVariant::story(), 120, 500), 500);
  const std::vector<double> run{170, 40, 0, 0, 0, 0, 0};
  EXPECT_EQ(BattleSetUp::startSp(BattleVariant::quest(), run, 2), run);
  EXPECT_EQ(BattleSetUp::startSp(BattleVariant::story(), run, 2), (std::vector<double>{0, 0}));
}
