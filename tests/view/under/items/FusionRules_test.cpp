/*
 * Checks the arithmetic of card fusion: the experience gained, its price, the progress bar, the
 * skill draw and the rarity warning. The rules are called directly with plain values, without a
 * page or a player. Random rolls are passed in as arguments, so every draw has one fixed result
 * and the tests can stand just on either side of a limit.
 */
#include "view/under/items/FusionRules.h"

#include <gtest/gtest.h>

#include <cmath>

namespace {

using qwd::FusionRules;
using Fodder = FusionRules::Fodder;

TEST(FusionRules, ExperienceCountsElementAndRaceAndTakesOneCeiling) {
  // The part before the hyphen is the race, so card0037-1 matches this card0037-2. With 1.25
  // passed in, a card of 10 gives 12.5 for the same element, 15 for the same race and 10 × 1.25 ×
  // 1.5 = 18.75 for both.
  const FusionRules::Target knight{"dark", "card0037-2", 10};
  struct Case {
    const char* what;
    std::vector<Fodder> fodder;
    double expected;
  };
  const Case cases[] = {
      {"no fodder", {}, 0},
      {"plain", {{10, "fire", "card0001-1", "N"}}, 10},
      {"same element", {{10, "dark", "card0001-1", "N"}}, 12.5},
      {"same race", {{10, "fire", "card0037-1", "HR"}}, 15},
      {"same element and race", {{10, "dark", "card0037-1", "HR"}}, 18.75},
      // 3 × 3.3 = 9.9 (the ceiling of the sum 10), not 3 × 4 = 12.
      {"one ceiling of the sum", {{3.3, "fire", "a-1", "N"}, {3.3, "fire", "b-1", "N"}, {3.3, "fire", "c-1", "N"}}, 10},
  };
  for (const auto& c : cases) {
    const double sum = FusionRules::totalGetExp(c.fodder, knight, 1.25);
    // The table holds the sums before rounding, so the ceiling is taken here: 18.75 must come out
    // as 19. expOf below keeps the fraction of a single card.
    EXPECT_EQ(sum, std::ceil(c.expected)) << c.what;
  }
  EXPECT_EQ(FusionRules::expOf({10, "dark", "card0037-1", "HR"}, knight, 1.25), 18.75);
  EXPECT_EQ(FusionRules::race("card0037-1"), "card0037");
  EXPECT_EQ(FusionRules::race("esa"), "esa");
  EXPECT_EQ(FusionRules::sameRace({{1, "", "card0037-1", ""}, {1, "", "card0001-1", ""}}, knight), 1);
}

TEST(FusionRules, MoneyAndBar) {
  // 12 × 3 × 30 = 1080.
  EXPECT_EQ(FusionRules::moneyToConsume(12, 3), 1080);
  EXPECT_EQ(FusionRules::moneyToConsume(12, 0), 0);
  struct Case {
    double expDiff, gain, nextExp, width;
    bool levelUp;
  };
  // The full bar is 500 wide: (20 + 30) / 100 × 500 = 250. A sum that reaches the next level stops
  // at 500 and reports the level-up, while the top level is full without one.
  const Case cases[] = {
      {0, 0, 100, 0, false},      // no fodder: the present progress
      {20, 30, 100, 250, false},
      {20, 80, 100, 500, true},   // exactly a level
      {20, 500, 100, 500, true},  // capped
      {0, 50, -1, 500, false},    // top level: full, no division by −1
  };
  for (const auto& c : cases) {
    const auto b = FusionRules::bar(c.expDiff, c.gain, c.nextExp);
    EXPECT_EQ(b.width, c.width) << c.expDiff << "+" << c.gain << "/" << c.nextExp;
    EXPECT_EQ(b.levelUp, c.levelUp);
  }
}

TEST(FusionRules, SkillUpDrawWithinItsBounds) {
  using S = FusionRules::SkillChance;
  struct Case {
    const char* what;
    S skills;
    int fodder, sameRace;
    // Both rolls are given: pick chooses between two skills that can rise, and chance must lie
    // strictly below the computed percentage.
    double pick, chance;
    const char* expected;
  };
  const Case cases[] = {
      // Two fodder cards, one of the race, on a skill at level 2: 10.8 %.
      {"10.8 % beats 10.7", {true, false, 2, 1}, 2, 1, 0, 10.7, "battle"},
      {"10.8 % does not beat 10.8", {true, false, 2, 1}, 2, 1, 0, 10.8, "none"},
      {"both can rise: below 50 picks the skill", {true, true, 1, 1}, 1, 0, 49, 5, "battle"},
      {"both can rise: 50 picks the siege skill", {true, true, 1, 1}, 1, 0, 50, 5, "siege"},
      {"only the siege skill can rise", {false, true, 5, 1}, 1, 0, 0, 9, "siege"},
      {"neither can rise", {false, false, 5, 5}, 5, 5, 0, 0, "none"},
      {"no fodder", {true, true, 1, 1}, 0, 0, 0, 0, "none"},
      // Five of the race on level 1: 32 × 1.2^5 ≈ 79.6 %, the highest.
      {"79.6 % beats 79.5", {true, false, 1, 1}, 5, 5, 0, 79.5, "battle"},
      {"79.6 % does not beat 79.7", {true, false, 1, 1}, 5, 5, 0, 79.7, "none"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FusionRules::skillUp(c.skills, c.fodder, c.sameRace, c.pick, c.chance), c.expected) << c.what;
  EXPECT_FALSE(FusionRules::canRise(5, 10)) << "level 5 never rises by fusion";
  EXPECT_FALSE(FusionRules::canRise(3, 3)) << "nor a skill at its maximum";
  EXPECT_TRUE(FusionRules::canRise(4, 10));
}

TEST(FusionRules, WarningExcellentAndItsWeights) {
  // The warning starts at rarity R; a single such card is enough.
  EXPECT_FALSE(FusionRules::rareWarning({{1, "", "a", "N"}, {1, "", "b", "HN"}, {1, "", "c", "ESA"}}));
  for (const char* r : {"R", "HR", "SR", "SSR"}) EXPECT_TRUE(FusionRules::rareWarning({{1, "", "a", r}})) << r;
  // 101 × 1.5 = 151.5, and the fraction is dropped.
  EXPECT_EQ(FusionRules::excellentExp(101, 1.5), 151);
  EXPECT_EQ(FusionRules::excellentWeights(10), (std::vector<double>{10, 90}));
  // Each weight loses its own fraction: 12.7 becomes 12 and 87.3 becomes 87, so the two need not
  // add up to 100.
  EXPECT_EQ(FusionRules::excellentWeights(12.7), (std::vector<double>{12, 87}));
}

}  // namespace
