#include "utils/battle/BattleRules.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "utils/battle/ScriptedRandom.h"
#include "utils/battle/SeededBattleRandom.h"

using qwd::BattleFighter;
using qwd::BattleRules;
using Hit = BattleRules::Hit;

namespace {

BattleFighter card(std::string style, std::string element = "none", double agility = 0, int stars = 0) {
  BattleFighter f;
  f.style = std::move(style);
  f.element = std::move(element);
  f.agility = agility;
  f.stars = stars;
  return f;
}

TEST(BattleSpread, Table) {
  struct Case {
    double attack, r1, r2, spread;
  };
  for (Case c : {Case{100, 0, 0, 0}, Case{100, 0.9999, 0, 9}, Case{100, 0, 0.9999, -4}, Case{100, 0.9999, 0.9999, 5},
                 Case{10, 0.9999, 0, 0}, Case{11, 0.9999, 0, 1}, Case{20, 0, 0.9999, 0}, Case{21, 0, 0.9999, -1}}) {
    SCOPED_TRACE(testing::Message() << c.attack << " r1=" << c.r1 << " r2=" << c.r2);
    EXPECT_EQ(BattleRules::spread(c.attack, c.r1, c.r2), c.spread);
  }
}

TEST(BattleDamage, WorkedExamples) {
  struct Case {
    Hit hit;
    double spread, damage;
  };
  for (const Case& c : std::vector<Case>{
           {{100, 30, "fire", "wind", {}}, -4, 86},
           {{100, 30, "fire", "wind", {}}, 9, 99},
           {{10, 50, "none", "none", {}}, 0, 1},
           {{10, 50, "none", "none", {2, 0.5}}, 0, 1},
           {{10, 50, "none", "none", {0.8}}, 0, 0},
           {{100, 20.5, "none", "fire", {}}, 0, 79.5},
           {{100, 20.5, "none", "fire", {2}}, 0, 159},
           {{100, 0, "none", "fire", {}}, 3, 103},    // no defence
           {{100, 99.5, "none", "fire", {}}, 0, 1},   // floor(0.5) is not above 0
           {{100, 98.5, "none", "fire", {}}, 0, 1.5}, // floor(1.5) is
           {{100, 30, "ice", "fire", {}}, 9, 79},       // an unknown element is neutral
           {{100, 30, "fire", "", {2, 1.5}}, 9, 237},
       }) {
    SCOPED_TRACE(testing::Message() << c.hit.attack << "/" << c.hit.defence << " " << c.hit.attackerElement << "→"
                                    << c.hit.targetElement << " spread " << c.spread);
    EXPECT_EQ(BattleRules::damageWithSpread(c.hit, c.spread), c.damage);
  }
}

TEST(BattleDamage, DrawsTheSpreadFirstAndStaysWithinItsBounds) {
  ScriptedRandom top{0.9999, 0}, bottom{0, 0.9999};
  const Hit hit{100, 30, "fire", "wind", {}};
  EXPECT_EQ(BattleRules::damage(hit, top), 99);
  EXPECT_EQ(BattleRules::damage(hit, bottom), 86);
  EXPECT_EQ(top.used(), 2u);
  qwd::SeededBattleRandom seeded(7);
  for (int i = 0; i < 500; ++i) {
    const double d = BattleRules::damage(hit, seeded);
    ASSERT_GE(d, 86);
    ASSERT_LE(d, 99);
  }
}

TEST(BattleCritical, WeightAndChance) {
  struct Case {
    const char* style;
    double agility, targetAgility, weight, chance;
  };
  for (Case c : {Case{"knight", 0, 0, 3, 0.03}, Case{"knight", 0, 50, 3, 0.03}, Case{"hunter", 0, 0, 3, 0.03},
                 Case{"hunter", 5, 0, 10.5, 10.0 / 99}, Case{"thief", 125, 0, 15.5, 15.0 / 99},
                 Case{"knight", 970, 0, 100, 1}, Case{"hunter", 900, 0, 100, 1}, Case{"knight", 2000, 0, 203, 1},
                 Case{"hunter", 890, 0, 99, 0.99}}) {
    SCOPED_TRACE(testing::Message() << c.style << " Δ " << c.agility - c.targetAgility);
    const double w = BattleRules::criticalWeight(card(c.style, "none", c.agility), card("normal", "none", c.targetAgility));
    EXPECT_DOUBLE_EQ(w, c.weight);
    EXPECT_DOUBLE_EQ(BattleRules::criticalChance(w), c.chance);
  }
}

TEST(BattleCritical, DrawPicksTheFirstWeightsSlots) {
  ScriptedRandom r{0.0299, 0.03, 0.5};
  EXPECT_TRUE(BattleRules::critical(3, r));
  EXPECT_FALSE(BattleRules::critical(3, r));
  EXPECT_TRUE(BattleRules::critical(150, r));
  ScriptedRandom lowest{0.0};
  EXPECT_FALSE(BattleRules::critical(0.5, lowest));  // a weight below 1 has no slot
}

TEST(BattleTaps, CountedByJobAndAgility) {
  struct Case {
    const char* style;
    double agility;
    int taps;
  };
  for (Case c : {Case{"knight", 500, 1}, Case{"hunter", 500, 1}, Case{"thief", 59, 3}, Case{"thief", 60, 3},
                 Case{"thief", 61, 4}}) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.agility);
    EXPECT_EQ(BattleRules::tapsCounted(card(c.style, "none", c.agility), 60), c.taps);
  }
}

TEST(BattleTaps, EachTapLandsBelowItsChance) {
  struct Case {
    int k, percent;
    bool lands;
  };
  for (Case c : {Case{0, 99, true}, Case{1, 49, true}, Case{1, 50, false}, Case{2, 29, true}, Case{3, 20, false},
                 Case{4, 9, true}, Case{5, 4, true}, Case{5, 5, false}, Case{6, 0, false}}) {
    SCOPED_TRACE(testing::Message() << "tap " << c.k << " draw " << c.percent);
    EXPECT_EQ(BattleRules::tapLands(c.k, c.percent), c.lands);
  }
}

TEST(BattleTaps, FastThiefLandsThreeOfFourAndTheDamageTriples) {
  ScriptedRandom r{0.99, 0.49, 0.29, 0.20};
  const int landed = BattleRules::tapsLanded(4, r);
  EXPECT_EQ(landed, 3);
  EXPECT_EQ(r.used(), 4u);
  EXPECT_EQ(BattleRules::timesLanded(40, landed), 120);
  EXPECT_EQ(BattleRules::timesLanded(40, 1), 40);
  ScriptedRandom one{0.999};
  EXPECT_EQ(BattleRules::tapsLanded(1, one), 1);
}

TEST(BattleImmunity, Table) {
  struct Case {
    const char* style;
    const char* element;
    const char* targetElement;
    const char* targetVariety;
    const char* targetStyle;
    BattleRules::Immunity immunity;
  };
  using I = BattleRules::Immunity;
  for (Case c : {Case{"wizard", "fire", "fire", "element", "normal", I::SameElement},
                 Case{"wizard", "fire", "fire", "human", "normal", I::None},
                 Case{"knight", "fire", "fire", "element", "normal", I::None},
                 Case{"wizard", "earth", "wind", "bird", "fly", I::EarthOnFlyer},
                 Case{"wizard", "earth", "earth", "element", "fly", I::SameElement},
                 Case{"wizard", "water", "wind", "bird", "fly", I::None},
                 Case{"hunter", "earth", "wind", "bird", "fly", I::None}}) {
    SCOPED_TRACE(testing::Message() << c.style << " " << c.element << " on " << c.targetElement << " "
                                    << c.targetVariety << " " << c.targetStyle);
    BattleFighter target = card(c.targetStyle, c.targetElement);
    target.variety = c.targetVariety;
    EXPECT_EQ(BattleRules::immunity(card(c.style, c.element), target), c.immunity);
  }
}

TEST(BattleHitInputs, PlayerAttackMultipliersInTheirOrder) {
  struct Case {
    BattleFighter front, target, leader;
    bool critical;
    const char* partyMode;
    double attack;
    std::vector<double> multipliers;
  };
  BattleFighter hunter = card("hunter", "wind"), wizard = card("wizard", "earth"), fly = card("fly", "wind"),
                plain = card("normal", "fire");
  hunter.attack = wizard.attack = 100;
  for (const Case& c : std::vector<Case>{
           {hunter, fly, card("fighter", "fire", 0, 3), true, "fighter", 120, {2, 1.5, 1 + 0.1 * 3}},
           {hunter, plain, card("fighter", "fire", 0, 0), false, "", 100, {}},
           {wizard, plain, card("knight", "fire", 0, 5), true, "knight", 100, {2, 1.2}},
       }) {
    SCOPED_TRACE(c.front.style + " on " + c.target.style + " led by " + c.leader.style);
    const Hit hit = BattleRules::playerAttack(c.front, c.target, c.leader, c.critical, c.partyMode);
    EXPECT_DOUBLE_EQ(hit.attack, c.attack);
    EXPECT_EQ(hit.attackerElement, c.front.element);
    EXPECT_EQ(hit.targetElement, c.target.element);
    EXPECT_EQ(hit.multipliers, c.multipliers);
  }
}

TEST(BattleHitInputs, EnemyAttackDefenceGuardAndLeader) {
  std::vector<BattleFighter> team(5);
  for (int i = 0; i < 5; ++i) team[i].defence = 20;  // 100 / 6 = 16.67 → 17
  BattleFighter enemy = card("normal", "dark"), enemyWizard = card("wizard", "dark");
  enemy.attack = enemyWizard.attack = 50;
  using G = BattleRules::Guard;
  struct Case {
    BattleFighter enemy, front, leader;
    bool strong;
    G guard;
    const char* partyMode;
    double attack, defence;
    std::vector<double> multipliers;
  };
  for (const Case& c : std::vector<Case>{
           {enemy, card("thief"), card("thief"), false, G::None, "", 50, 17, {}},
           {enemy, card("fighter"), card("thief"), true, G::None, "knight", 50, 17 * 1.2, {2, 0.8}},
           {enemyWizard, card("knight"), card("knight", "none", 0, 2), false, G::Knight, "knight", 50, 17, {0.5, 0.9}},
           {enemyWizard, card("priest"), card("knight", "none", 0, 0), true, G::Priest, "wizard", 40, 17, {2, 0.8}},
           {enemy, card("wizard"), card("wizard"), false, G::None, "wizard", 50, 17, {}},
       }) {
    SCOPED_TRACE(c.enemy.style + " on " + c.front.style + " mode " + c.partyMode);
    const Hit hit = BattleRules::enemyAttack(c.enemy, team, c.front, c.leader, c.strong, c.guard, c.partyMode);
    EXPECT_DOUBLE_EQ(hit.attack, c.attack);
    EXPECT_DOUBLE_EQ(hit.defence, c.defence);
    EXPECT_EQ(hit.attackerElement, "dark");
    EXPECT_EQ(hit.targetElement, c.front.element);
    EXPECT_EQ(hit.multipliers, c.multipliers);
  }
}

TEST(BattleHitInputs, ThrowsSupportFireAndSpecials) {
  BattleFighter front = card("knight", "water"), target = card("fly", "wind"), hunter = card("hunter", "fire");
  target.defence = 7;
  hunter.attack = 100;
  EXPECT_EQ(BattleRules::throwOnOne(50, front, target, "fighter"), (Hit{60, 7, "water", "wind", {}}));
  EXPECT_EQ(BattleRules::throwOnAll(50, "fire", target), (Hit{50, 7, "fire", "wind", {}}));
  EXPECT_EQ(BattleRules::supportFire(hunter, target), (Hit{80, 7, "fire", "wind", {1.5}}));
  EXPECT_EQ(BattleRules::specialOnOne(200, true, hunter, target, ""), (Hit{200, 7, "fire", "wind", {2, 1.5}}));
  EXPECT_EQ(BattleRules::specialOnOne(200, false, front, target, "fighter"), (Hit{240, 7, "water", "wind", {}}));
  EXPECT_EQ(BattleRules::specialOnAll(200, front, target), (Hit{200, 7, "water", "wind", {}}));

  BattleFighter spirit = card("normal", "fire");
  spirit.variety = "element";
  EXPECT_EQ(BattleRules::throwOnAllAfter(79, "fire", spirit), 0);
  EXPECT_EQ(BattleRules::throwOnAllAfter(79, "water", spirit), 40);
  EXPECT_EQ(BattleRules::throwOnAllAfter(1, "water", spirit), 1);
  EXPECT_EQ(BattleRules::specialOnAllAfter(79, false), 40);
  EXPECT_EQ(BattleRules::specialOnAllAfter(79, true), 0);
}

}  // namespace
