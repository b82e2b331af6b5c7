// The rule objects both battle pages share, on a fight's state: the damage
// and element factor, dodging, poison and paralysis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/battle/ScriptedRandom.h"
#include "utils/battle/attackAnalyzer.h"
#include "utils/battle/avoidChecker.h"
#include "utils/battle/paralysisChecker.h"
#include "utils/battle/poisonChecker.h"

namespace {

using qwd::BattleFighter;
using qwd::BattleState;

BattleFighter card(std::string style, double agility, int stars = 1) {
  BattleFighter f;
  f.name = style;
  f.style = std::move(style);
  f.element = "fire";
  f.attack = 100;
  f.defence = 10;
  f.agility = agility;
  f.hp = 100;
  f.stars = stars;
  return f;
}

BattleFighter enemy(std::string variety, double agility) {
  BattleFighter f = card("normal", agility);
  f.element = "wind";
  f.variety = std::move(variety);
  f.hp = 200;
  return f;
}

TEST(attackAttributeCheck, TheElementTableByAttackerAndDefender) {
  struct Case {
    const char *attacker, *defender;
    double factor;
  };
  for (Case c : {Case{"fire", "wind", 1.2}, Case{"fire", "water", 0.8}, Case{"water", "fire", 1.2},
                 Case{"light", "dark", 1.2}, Case{"dark", "dark", 0.9}, Case{"none", "none", 0.9},
                 Case{"earth", "none", 0.8}, Case{"steam", "fire", 1}}) {
    SCOPED_TRACE(std::string(c.attacker) + " on " + c.defender);
    EXPECT_DOUBLE_EQ(qwd::attackAttributeCheck::attackAttribute(c.attacker, c.defender), c.factor);
  }
}

TEST(attackAnalyzer, SpreadElementDefenceThenEachMultiplierFloored) {
  // Spread 0 (draws 0, 0): floor(100 × 1.2) − 30 = 90; × 2 = 180; × 1.5 = 270; × 1.3 = 351.
  ScriptedRandom r{0, 0};
  EXPECT_EQ(qwd::attackAnalyzer(r).analyz(100, 30, "fire", "wind", {2, 1.5, 1.3}), 351);
  EXPECT_EQ(r.used(), 2u);
  // A defence above the strength lets 1 through.
  ScriptedRandom weak{0, 0};
  EXPECT_EQ(qwd::attackAnalyzer(weak).analyz(10, 500, "fire", "wind"), 1);
}

TEST(avoidChecker, EachWayByTheAgilityDifference) {
  // Front card agility 100 (a thief's bonus applies); a slow enemy never
  // dodges it, a fast one does by its chance.
  BattleState state = BattleState::create({card("thief", 100)}, {enemy("human", 0), enemy("human", 400)}, 100, 100);
  const qwd::avoidChecker checker(state, 5, 5);
  ScriptedRandom none{0.0};
  EXPECT_FALSE(checker.enavoidCheck(0, none)) << "no chance against a slower enemy";
  ScriptedRandom low{0.0};
  EXPECT_TRUE(checker.enavoidCheck(1, low));
  ScriptedRandom high{0.99};
  EXPECT_FALSE(checker.enavoidCheck(1, high));
  ScriptedRandom card{0.0};
  EXPECT_TRUE(checker.avoidCheck(0, card)) << "the faster card dodges the slow enemy";
}

TEST(poisonChecker, HitsOnceTicksAndEnds) {
  // A thief leader of 2 stars: a kind-2 poison hits with 2 × 25 / (2 × 2) = 12.5 %.
  BattleState state =
      BattleState::create({card("thief", 50, 2), card("fighter", 10)}, {enemy("human", 0), enemy("undead", 0)}, 100, 100);
  qwd::poisonChecker poison(state);
  ScriptedRandom miss{0.13};
  EXPECT_FALSE(poison.poisonHitCheck(2, miss));
  ScriptedRandom hit{0.12};
  EXPECT_TRUE(poison.poisonHitCheck(2, hit));
  EXPECT_TRUE(poison.poisonCheck());
  EXPECT_EQ(poison.poisonTime(), 30);
  ScriptedRandom again{};
  EXPECT_FALSE(poison.poisonHitCheck(3, again)) << "no draw while poisoned";
  // Kind 2 without a priest falls by 2 per tick: 15 ticks.
  int ticks = 0;
  while (poison.poisonCheck()) {
    poison.poisonDamageAfter();
    ++ticks;
  }
  EXPECT_EQ(ticks, 15);
  EXPECT_EQ(poison.poisonTime(), 0);
  EXPECT_EQ(qwd::poisonChecker::poisonName(2), "強力な毒");

  // An enemy's poison: a human takes a type-2 throw with 25 %, the undead never.
  ScriptedRandom human{0.24};
  EXPECT_TRUE(poison.poisonEnHitCheck(2, 0, human));
  ScriptedRandom undead{0.0};
  EXPECT_FALSE(poison.poisonEnHitCheck(2, 1, undead));
  const auto tick = poison.poisonDamageEnAfter(0);
  EXPECT_EQ(tick.damage, 20) << "floor(200 / 20) × 2";
  EXPECT_EQ(tick.after.time, 8);
  EXPECT_TRUE(poison.poisonEnCheck(0));
}

TEST(paralysisChecker, TheFrontCardIsParalysedThenRecovers) {
  // A hunter leader of 2 stars lowers an intensity-2 hit to 20 − 12 = 8 %.
  BattleState state = BattleState::create({card("hunter", 50, 2), card("knight", 10)}, {enemy("human", 0)}, 100, 100);
  qwd::paralysisChecker paralysis(state);
  ScriptedRandom miss{0.08};
  EXPECT_FALSE(paralysis.paralysisHitCheck(2, miss));
  ScriptedRandom hit{0.07};
  EXPECT_TRUE(paralysis.paralysisHitCheck(2, hit));
  ASSERT_TRUE(paralysis.paralysisCheck(0));
  EXPECT_EQ(paralysis.paralysisCheck(0)->paralysis.time, 30);
  EXPECT_FALSE(paralysis.paralysisCheck(1));
  // Type 2 without a priest falls by 2 per tick.
  EXPECT_FALSE(paralysis.paralysisDamageAfter(0));
  EXPECT_EQ(paralysis.paralysisCheck(0)->paralysis.time, 28);
  paralysis.paralysisClear();
  EXPECT_FALSE(paralysis.paralysisCheck(0));
}

}  // namespace
