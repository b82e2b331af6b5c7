/*
 * Pins the arithmetic and the odds of a battle, rule by rule, without a running battle. Functions
 * such as playerAttack and enemyAttack gather attack, defence, elements and an ordered list of
 * multipliers into a Hit, and damageWithSpread turns that Hit into a number. Where a rule depends
 * on chance, a ScriptedRandom hands out listed draws in order, so used() also pins how many draws
 * the rule takes. The table tests put their row into a SCOPED_TRACE, so that a failure names the
 * case that broke.
 */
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

// Attack, defence, variety and intelligence keep the defaults of BattleFighter, so a test that
// depends on one of them sets it on the returned card.
BattleFighter card(std::string style, std::string element = "none", double agility = 0, int stars = 0) {
  BattleFighter f;
  f.style = std::move(style);
  f.element = std::move(element);
  f.agility = agility;
  f.stars = stars;
  return f;
}

// The expected values fit floor(r1 × ceil(attack / 10)) − floor(r2 × ceil(attack / 20)). An attack
// of 100 gives at most floor(9.999) = 9 upwards and floor(4.9995) = 4 downwards. The small attacks
// sit on the steps: 10 has no upward spread and 11 has 1, 20 has no downward spread and 21 has 1.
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

// The element factor applies to the attack before the defence and the spread: fire on wind is 100
// × 1.2 − 30 − 4 = 86. A difference whose floor is not above 0 becomes 1, and the multipliers come
// after that minimum, so 1 × 0.8 still ends as 0. Without multipliers a fraction survives, as in
// 79.5.
TEST(BattleDamage, WorkedExamples) {
  struct Case {
    // The braces fill a Hit in the order attack, defence, attacker's element, target's element,
    // multipliers.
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

// With the script {0.9999, 0} the first draw is the upward one, giving 90 + 9 = 99; with {0,
// 0.9999} the second pulls down, giving 90 − 4 = 86. Swapping the two draws would change both
// results.
TEST(BattleDamage, DrawsTheSpreadFirstAndStaysWithinItsBounds) {
  ScriptedRandom top{0.9999, 0}, bottom{0, 0.9999};
  const Hit hit{100, 30, "fire", "wind", {}};
  EXPECT_EQ(BattleRules::damage(hit, top), 99);
  EXPECT_EQ(BattleRules::damage(hit, bottom), 86);
  EXPECT_EQ(top.used(), 2u);
  // The fixed seed makes the 500 draws repeatable; they check the bounds, not the distribution.
  qwd::SeededBattleRandom seeded(7);
  for (int i = 0; i < 500; ++i) {
    const double d = BattleRules::damage(hit, seeded);
    ASSERT_GE(d, 86);
    ASSERT_LE(d, 99);
  }
}

// The weight is 3 plus a tenth of the agility lead, and a negative lead counts as 0. A hunter who
// is ahead gets 7 more: a lead of 5 gives 3 + 0.5 + 7 = 10.5, while a lead of 0 stays at 3. The
// chance compares whole slots: 10.5 leaves floor(10.5) = 10 slots against floor(89.5) = 89, hence
// 10 / 99 and not 10.5 / 100. From a weight of 100 on, the hit is certain.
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

// A weight of 3 owns slots 0 to 2 of 100. A draw of 0.0299 falls into slot 2 and is critical,
// whereas 0.03 is slot 3 and is not.
TEST(BattleCritical, DrawPicksTheFirstWeightsSlots) {
  ScriptedRandom r{0.0299, 0.03, 0.5};
  EXPECT_TRUE(BattleRules::critical(3, r));
  EXPECT_FALSE(BattleRules::critical(3, r));
  EXPECT_TRUE(BattleRules::critical(150, r));
  ScriptedRandom lowest{0.0};
  EXPECT_FALSE(BattleRules::critical(0.5, lowest));  // a weight below 1 has no slot
}

// The second argument, 60 here, is the agility a thief must exceed for a fourth tap; being equal
// to it is not enough. The knight and the hunter count one tap even at 500.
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

// The index k starts at 0 and the draw is a whole percent compared strictly: tap 1 lands at 49 and
// misses at 50. Tap 0 lands even on 99, so a single tap is never lost, and index 6 misses even on
// 0.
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

// The draws become 99, 49, 29 and 20 percent. The first three land and the last one misses,
// because 20 is not below its chance. A draw is taken for the missed tap too, which keeps the
// script aligned for whatever is drawn next.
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

// Immunity applies to a wizard's attack; the knight and hunter rows with matching elements or a
// flyer get None. Sharing the element is not enough, since the target's variety must also be
// "element". An earth wizard on a flying earth spirit meets both conditions, and SameElement is
// the one reported.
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

// Multipliers are compared as whole vectors, so their order and exact values count. The first row
// has the critical 2, then 1.5 for a hunter on a flyer, then the fighter leader's 0.1 for each
// star. A leader without stars adds no entry at all, not a factor of 1. The fighter mode works on
// the attack itself: 100 × 1.2 = 120.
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
  // The leader's factor is written as 1 + 0.1 * 3 because the vectors are compared exactly and a
  // rounded literal could differ in its last bit.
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

// The target's own defence of 7 is used here, not a party average. The fighter mode raises the
// forms that hit one enemy, 50 to 60 and 200 to 240, while the forms that hit all take no mode. A
// throw on one enemy carries the front card's element, a throw on all the element passed in.
// Support fire starts from 80 % of the hunter's attack.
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

  // Damage on all enemies is halved and a half goes up: 79 gives 40, and 1 still gives 1. An
  // immune target takes 0, whether the function finds that out from the element and the target or
  // is told by a flag.
  BattleFighter spirit = card("normal", "fire");
  spirit.variety = "element";
  EXPECT_EQ(BattleRules::throwOnAllAfter(79, "fire", spirit), 0);
  EXPECT_EQ(BattleRules::throwOnAllAfter(79, "water", spirit), 40);
  EXPECT_EQ(BattleRules::throwOnAllAfter(1, "water", spirit), 1);
  EXPECT_EQ(BattleRules::specialOnAllAfter(79, false), 40);
  EXPECT_EQ(BattleRules::specialOnAllAfter(79, true), 0);
}

}  // namespace

namespace {

using Action = BattleRules::EnemyAction;
using Guard = BattleRules::Guard;
using Mastery = BattleRules::Mastery;

// A heal candidate is looked at before the remaining HP, so even 10 of 200 left leads to a heal or
// a plain attack. The strong attack needs no candidate and strictly less than half left; at
// exactly half no random number is taken. Both chances are strict: 0.29 heals at 30 %, 0.30 does
// not.
TEST(BattleEnemyAction, DrawTable) {
  struct Case {
    const char* name;
    bool candidates;
    double left, total, draw;
    Action drawn;
    size_t draws;
  };
  // Heal 30 %, strong attack 20 %.
  for (Case c : {Case{"a candidate, draw below the heal chance", true, 150, 200, 0.29, Action::Heal, 1},
                 Case{"a candidate, draw at the heal chance", true, 150, 200, 0.30, Action::Attack, 1},
                 Case{"a candidate never strikes hard", true, 10, 200, 0.0, Action::Heal, 1},
                 Case{"no candidate, HP left below half", false, 60, 200, 0.19, Action::Strong, 1},
                 Case{"no candidate, HP left below half, draw too high", false, 60, 200, 0.20, Action::Attack, 1},
                 Case{"no candidate, exactly half left: no draw", false, 100, 200, 0.0, Action::Attack, 0}}) {
    SCOPED_TRACE(c.name);
    ScriptedRandom r{c.draw};
    EXPECT_EQ(BattleRules::enemyAction(c.candidates, c.left, c.total, 30, 20, r), c.drawn);
    EXPECT_EQ(r.used(), c.draws);
  }
}

// The flag says whether the enemy is a healer. A healer does not show a strong attack and a
// non-healer does not show a heal; both appear as a plain attack.
TEST(BattleEnemyAction, WhatIsShown) {
  EXPECT_EQ(BattleRules::shownAction(true, Action::Heal), Action::Heal);
  EXPECT_EQ(BattleRules::shownAction(false, Action::Heal), Action::Attack);
  EXPECT_EQ(BattleRules::shownAction(true, Action::Strong), Action::Attack);
  EXPECT_EQ(BattleRules::shownAction(false, Action::Strong), Action::Strong);
  // The width is in pixels of a 200 px gauge: piety 10 × 5 = 50 HP, which is half of 100 HP and so
  // 100 px. A maximum of 0 HP gives 0 instead of a division by zero.
  EXPECT_EQ(BattleRules::healWidth(10, 5, 100), 100);
  EXPECT_EQ(BattleRules::healWidth(10, 5, 0), 0);
}

// A knight guards with two presses or with a hold, and one press is not enough. The other jobs in
// the table get no guard, however often they press or hold.
TEST(BattleGuard, ByJobPressesAndHold) {
  struct Case {
    const char* style;
    int presses;
    bool hold;
    Guard guard;
  };
  for (Case c : {Case{"knight", 1, false, Guard::None}, Case{"knight", 2, false, Guard::Knight},
                 Case{"knight", 0, true, Guard::Knight}, Case{"priest", 3, false, Guard::Priest},
                 Case{"fighter", 5, true, Guard::None}, Case{"thief", 2, false, Guard::None},
                 Case{"wizard", 2, true, Guard::None}, Case{"hunter", 2, false, Guard::None}}) {
    SCOPED_TRACE(testing::Message() << c.style << " presses=" << c.presses << " hold=" << c.hold);
    EXPECT_EQ(BattleRules::guard(c.style, c.presses, c.hold), c.guard);
  }
}

// The neutral element, the zero defence and the spread of 0 leave the multipliers as the sole
// influence on 100. A knight or fighter in front blocks to 0.8 even without a guard, and a strong
// attack on a guarding knight is 100 × 2 × 0.5 = 100.
TEST(BattleEnemyAttack, BlockFactorsByGuardAndJob) {
  BattleFighter enemy = card("normal", "none");
  enemy.attack = 100;
  BattleFighter member = card("knight");
  member.defence = 0;
  struct Case {
    const char* front;
    Guard guard;
    bool strong;
    double damage;  // attack 100, factor 1, spread 0, defence 0
  };
  for (Case c : {Case{"knight", Guard::Knight, false, 50}, Case{"priest", Guard::Priest, false, 80},
                 Case{"knight", Guard::None, false, 80}, Case{"fighter", Guard::None, false, 80},
                 Case{"thief", Guard::None, false, 100}, Case{"thief", Guard::None, true, 200},
                 Case{"knight", Guard::Knight, true, 100}}) {
    SCOPED_TRACE(testing::Message() << c.front << " strong=" << c.strong);
    const BattleFighter front = card(c.front, "fire");  // none on fire: 1
    const auto hit = BattleRules::enemyAttack(enemy, {member}, front, card("thief"), c.strong, c.guard, "");
    EXPECT_EQ(BattleRules::damageWithSpread(hit, 0), c.damage);
  }
  // A 2-star knight leader takes 10 % off after the block.
  const auto led = BattleRules::enemyAttack(enemy, {member}, card("thief", "fire"), card("knight", "none", 0, 2), false,
                                            Guard::None, "");
  // The thief in front has no block factor, so the leader's 1 − 0.05 × 2 = 0.9 stands alone.
  EXPECT_EQ(BattleRules::damageWithSpread(led, 0), 90);
}

// With no damage the share is 0, so the result is the least gain itself. The leader is a thief
// because a wizard leader with stars would scale it.
TEST(BattleSpGain, LeastGainByJobAndIntelligenceLevel) {
  // The table of least gains: job by intelligence level 0 to 5 (a damage of 0).
  const double intelligence[] = {0, 16, 31, 61, 121, 241};
  struct Row {
    const char* job;
    double gains[6];
  };
  for (const Row& row : {Row{"thief", {17, 18, 21, 24, 28, 34}}, Row{"hunter", {17, 18, 21, 24, 28, 34}},
                         Row{"knight", {11, 12, 13, 14, 15, 17}}, Row{"fighter", {11, 12, 13, 14, 15, 17}},
                         Row{"wizard", {8, 8, 9, 10, 10, 11}}, Row{"priest", {6, 7, 7, 7, 8, 8}}}) {
    for (int lv = 0; lv < 6; ++lv) {
      SCOPED_TRACE(testing::Message() << row.job << " lv " << lv);
      BattleFighter c = card(row.job);
      c.intelligence = intelligence[lv];
      EXPECT_EQ(BattleRules::spGain(0, 1000, c, card("thief")), row.gains[lv]);
    }
  }
}

TEST(BattleSpGain, DamageShareAndWizardLeader) {
  BattleFighter priest = card("priest");
  priest.intelligence = 61;  // lv 3: at least 7
  EXPECT_EQ(BattleRules::spGain(10, 1000, priest, card("thief")), 7);
  EXPECT_EQ(BattleRules::spGain(500, 1000, priest, card("thief")), 85);  // half of the party's HP
  EXPECT_EQ(BattleRules::spGain(500, 1000, priest, card("wizard", "none", 0, 2)), 85 * 1.4);
  EXPECT_EQ(BattleRules::spGain(500, 1000, priest, card("wizard", "none", 0, 0)), 85);
  EXPECT_EQ(BattleRules::spGain(0, 1000, card("unknown"), card("thief")), 0);  // no least gain
}

// Fire beats wind, wind earth, earth water, and water fire; light and dark beat each other. "none"
// on "none" counts too, although fire on fire does not.
TEST(BattleKillBonus, TheAttackerMustBeatTheDefeated) {
  struct Case {
    const char* attacker;
    const char* defeated;
    bool counts;
  };
  for (Case c : {Case{"fire", "wind", true}, Case{"wind", "earth", true}, Case{"earth", "water", true},
                 Case{"water", "fire", true}, Case{"light", "dark", true}, Case{"dark", "light", true},
                 Case{"none", "none", true}, Case{"fire", "fire", false}, Case{"wind", "fire", false},
                 Case{"fire", "bogus", false}}) {
    SCOPED_TRACE(testing::Message() << c.attacker << " on " << c.defeated);
    EXPECT_EQ(BattleRules::killBonus(c.attacker, c.defeated), c.counts);
  }
}

// One kind of deed can serve more than one job, as kills do. The vectors are compared whole, so
// the order of the jobs is fixed as well.
TEST(BattleMastery, JobsByWhatCounts) {
  using V = std::vector<std::string_view>;
  EXPECT_EQ(BattleRules::masteryJobs(Mastery::Kills), (V{"fighter", "wizard"}));
  EXPECT_EQ(BattleRules::masteryJobs(Mastery::Guard), (V{"knight"}));
  EXPECT_EQ(BattleRules::masteryJobs(Mastery::HealingSpecial), (V{"priest"}));
}

}  // namespace
