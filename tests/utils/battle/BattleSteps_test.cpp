/*
 * Checks the steps that apply the battle rules to a BattleState: taps, throws, specials, support
 * fire, poison, paralysis, enemy actions and SP. A resolve step works out an outcome, damageEnemy
 * or setEnemyGauge changes an enemy's gauge, and killTest or basterCheck then marks the fallen and
 * counts weak-point kills. Scripted draws fix the order in which chance is consulted, and used()
 * shows where a step stops early. Attack steps address the target by its slot among the living,
 * while damage and poison steps use the index in the enemy party, so the two differ after a kill.
 */
#include "utils/battle/BattleSteps.h"

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "platform/core/Error.h"
#include "utils/battle/ScriptedRandom.h"

using qwd::BattleAilment;
using qwd::BattleFighter;
using qwd::BattleState;
using qwd::BattleSteps;
using Immunity = qwd::BattleRules::Immunity;

namespace {

BattleFighter fighter(std::string style, std::string element, double attack, double defence, double agility,
                      double hp = 100, int stars = 1) {
  BattleFighter f;
  // The name copies style before the next line moves it away; in the other order the name would
  // come from a moved-from string.
  f.name = style;
  f.style = std::move(style);
  f.element = std::move(element);
  f.attack = attack;
  f.defence = defence;
  f.agility = agility;
  f.hp = hp;
  f.stars = stars;
  return f;
}

// A fast thief (fire, attack 100, agility 100) against two wind enemies of
// defence 30: one plain, one a wind spirit.
class BattleStepsTest : public testing::Test {
 protected:
  // The spirit's element is fire, so a fire attack of 100 reaches it as 100 × 0.9 = 90, against
  // 120 on the wind enemy. Both have 200 HP on a 200 px gauge, which makes one HP one pixel in
  // these tests.
  BattleStepsTest() {
    BattleFighter spirit = fighter("normal", "fire", 10, 30, 0, 200);
    spirit.variety = "element";
    state = BattleState::create({fighter("thief", "fire", 100, 10, 100), fighter("priest", "none", 10, 10, 0, 100, 3)},
                                {fighter("normal", "wind", 10, 30, 0, 200), spirit}, 500, 500);
  }
  // GoogleTest builds a new fixture for each test, so tests may change the state freely.
  BattleState state;
};

// A dodge draw is taken even at chance 0, and 0.0 does not dodge then. The critical weight is 3 +
// 100 / 10 = 13. Four taps take four draws although the last one misses, and two more go to the
// spread, which makes 8.
TEST_F(BattleStepsTest, HitDrawsDodgeCriticalTapsThenSpread) {
  // No dodge (chance 0), no critical (50 ≥ 13), taps 1, 2 and 3 land, spread 0.
  ScriptedRandom r{0.0, 0.5, 0.99, 0.49, 0.29, 0.20, 0, 0};
  const auto out = BattleSteps::resolveTapWindow(state, 0, 4, 3, r);
  EXPECT_EQ(out, (BattleSteps::TapOutcome{Immunity::None, false, false, 3, (120 - 30) * 3}));
  EXPECT_EQ(r.used(), 8u);

  // Here 5 is below 13, so the hit is critical, and the draws of 99 let the first tap land alone:
  // 90 × 2 × 1 = 180.
  ScriptedRandom critical{0.0, 0.05, 0.99, 0.99, 0.99, 0.99, 0, 0};
  EXPECT_EQ(BattleSteps::resolveTapWindow(state, 0, 4, 3, critical).damage, 180);
}

// On one enemy the landed taps multiply the damage: two of them give 30 × 2 = 60. On all enemies
// they do not: the wind enemy takes 30 / 2 = 15 although two landed, and the total in tap stays 0.
// Two spread draws are taken for the immune spirit as well, hence 8 draws in the last row.
TEST_F(BattleStepsTest, AThrowHitsOneByTheTapsOrEveryLivingEnemyByItsOwnRecord) {
  // A fire item of 50 on the wind enemy: 60 − 30; a critical adds nothing,
  // unless the battle doubles a critical throw.
  struct Case {
    std::vector<double> draws;
    int counted;
    bool all;
    double damage;
    std::vector<double> damages;
    bool criticalDoubles = false;
  };
  const Case cases[] = {
      {{0.0, 0.5, 0.0, 0, 0}, 1, false, 30, {}},
      {{0.0, 0.05, 0.0, 0, 0}, 1, false, 30, {}},                  // critical
      {{0.0, 0.05, 0.0, 0, 0}, 1, false, 60, {}, true},            // critical, doubled
      {{0.0, 0.5, 0.0, 0, 0}, 1, false, 30, {}, true},             // no critical: nothing doubled
      {{0.0, 0.5, 0.0, 0.49, 0, 0}, 2, false, 60, {}},             // two taps land
      {{0.0, 0.5, 0.0, 0.49, 0, 0, 0, 0}, 2, true, 0, {15, 0}},    // the fire spirit takes nothing
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "all " << c.all << " taps " << c.counted << " doubles " << c.criticalDoubles);
    ScriptedRandom r(c.draws);
    const auto out = BattleSteps::resolveThrow(state, 0, c.counted, 50, "fire", c.all, 3, r, c.criticalDoubles);
    EXPECT_EQ(out.tap.damage, c.damage);
    EXPECT_EQ(out.damages, c.damages);
    EXPECT_EQ(r.used(), c.draws.size());
  }
  // After a kill only the survivor is hit.
  state.enemies[1].defeated = true;
  ScriptedRandom r{0.0, 0.5, 0.0, 0, 0};
  EXPECT_EQ(BattleSteps::resolveThrow(state, 0, 1, 50, "fire", true, 3, r).damages, std::vector<double>{15});
  // With one enemy left there is just slot 0, so slot 1 is out of range.
  EXPECT_THROW(BattleSteps::resolveThrow(state, 1, 1, 50, "", false, 3, r), platform::Error);
}

// A dodge ends the step after its first draw, with 17 below the chance of 18, and neither critical
// nor taps are rolled.
TEST_F(BattleStepsTest, DodgeAndImmunityDealNothing) {
  state.enemies[0].fighter.agility = 300;  // d = 300 − 145 → chance 15 + 3
  ScriptedRandom dodge{0.17};
  const auto dodged = BattleSteps::resolveTapWindow(state, 0, 1, 3, dodge);
  EXPECT_TRUE(dodged.dodged);
  EXPECT_EQ(dodged.damage, 0);
  EXPECT_EQ(dodge.used(), 1u);

  // As a wizard the fire card is stopped by the fire spirit. Immunity is checked before the dodge,
  // so the empty script suffices.
  state.team[0].card.style = "wizard";
  ScriptedRandom none{};
  EXPECT_EQ(BattleSteps::resolveTapWindow(state, 1, 1, 3, none).immunity, Immunity::SameElement);
  EXPECT_EQ(none.used(), 0u);
}

// damageEnemy returns true for the blow that empties the gauge, HP stops at 0, and a later blow on
// the fallen enemy returns false. The enemy is reported once by killTest, which also adds the
// weak-point bonus, so a second call must not count the wind kill again.
TEST_F(BattleStepsTest, AKillMovesTheSurvivorToSlotZeroAndIsCountedOnce) {
  EXPECT_FALSE(BattleSteps::damageEnemy(state, 0, 150));
  EXPECT_EQ(state.enemies[0].hp, 50);
  EXPECT_TRUE(BattleSteps::damageEnemy(state, 0, 80));
  EXPECT_EQ(state.enemies[0].hp, 0);
  EXPECT_EQ(BattleSteps::killTest(state, "fire"), (std::vector<int>{0}));
  EXPECT_FALSE(BattleSteps::damageEnemy(state, 0, 10));
  EXPECT_TRUE(BattleSteps::killTest(state, "fire").empty());
  EXPECT_EQ(state.numOfEachAttributesDefeated, (std::map<std::string, int>{{"wind", 1}}));
  EXPECT_EQ(state.living(), (std::vector<int>{1}));

  // Slot 0 is now the spirit.
  ScriptedRandom r{0.99, 0.99, 0.5, 0, 0};
  // Slot 0 now means party index 1, while damageEnemy below is still given 1 for the same enemy.
  EXPECT_EQ(BattleSteps::resolveTapWindow(state, 0, 1, 3, r).damage, 90 - 30);  // fire on fire: 0.9
  EXPECT_TRUE(BattleSteps::damageEnemy(state, 1, 500));
  EXPECT_EQ(BattleSteps::killTest(state, "fire"), (std::vector<int>{1}));
  EXPECT_TRUE(state.won());
  // Fire does not beat fire: the spirit gives no bonus.
  EXPECT_EQ(state.numOfEachAttributesDefeated, (std::map<std::string, int>{{"wind", 1}}));
}

// The limit is strict: a gauge of 1 px survives, 0.99 px and a negative gauge do not. One call can
// report several kills, listed in party order.
TEST_F(BattleStepsTest, AGaugeBelowOnePixelIsAKill) {
  BattleSteps::setEnemyGauge(state, 0, 1);
  EXPECT_TRUE(BattleSteps::killTest(state, "none").empty());
  BattleSteps::setEnemyGauge(state, 0, 0.99);
  BattleSteps::setEnemyGauge(state, 1, -5);
  EXPECT_EQ(BattleSteps::killTest(state, "earth"), (std::vector<int>{0, 1}));
  EXPECT_TRUE(state.numOfEachAttributesDefeated.empty());  // earth beats neither wind nor fire
}

// Two living enemies give slots 0 and 1, so 2 and −1 are refused. The copy shows that a refused
// damage or poison call leaves the enemies as they were.
TEST_F(BattleStepsTest, BadIndicesThrowAndChangeNothing) {
  ScriptedRandom r{};
  EXPECT_THROW(BattleSteps::resolveTapWindow(state, 2, 1, 3, r), platform::Error);
  EXPECT_THROW(BattleSteps::resolveTapWindow(state, -1, 1, 3, r), platform::Error);
  const BattleState before = state;
  EXPECT_THROW(BattleSteps::damageEnemy(state, 5, 10), platform::Error);
  EXPECT_THROW(BattleSteps::tickEnemyPoison(state, -1), platform::Error);
  EXPECT_EQ(state.enemies, before.enemies);
}

// The 3-star priest at the back shortens type 1 by 12 a tick: 30, 18, 6, then 0 rather than −6.
// The cure is reported on the tick that reaches 0, not on a later one with nothing left, so it is
// announced once.
TEST_F(BattleStepsTest, PartyPoisonTicksWithTheTeamsPriest) {
  state.partyPoison = {1, 30};
  std::vector<double> times;
  for (int i = 0; i < 3; ++i) {
    const auto tick = BattleSteps::tickPartyPoison(state);
    times.push_back(tick.after.time);
    EXPECT_EQ(tick.cured(), i == 2);
  }
  EXPECT_EQ(times, (std::vector<double>{18, 6, 0}));
  EXPECT_FALSE(BattleSteps::tickPartyPoison(state).cured());  // nothing left to tick
}

// The tick returns the ailment after the decay and also stores it in the state. An enemy without
// poison yields 0 damage and an empty ailment, not an exception.
TEST_F(BattleStepsTest, EnemyPoisonDealsItsTickAndDecays) {
  state.enemies[0].poison = {2, 10};
  const auto tick = BattleSteps::tickEnemyPoison(state, 0);
  EXPECT_EQ(tick.damage, 10 * 2);
  EXPECT_EQ(tick.after, (BattleAilment{2, 8}));
  EXPECT_EQ(state.enemies[0].poison, (BattleAilment{2, 8}));
  const auto clean = BattleSteps::tickEnemyPoison(state, 1);
  EXPECT_EQ(clean.damage, 0);
  EXPECT_EQ(clean.after, BattleAilment{});
}

// A draw of 13 misses the 12.5 and 12 hits. While poison runs, a further roll is refused before
// drawing, so the third number stays unused and neither type nor time is replaced.
TEST_F(BattleStepsTest, PoisoningIsRolledOnlyWhileNoneRuns) {
  // The leader is a 1-star thief: type 1 poisons below 12.5.
  ScriptedRandom r{0.13, 0.12, 0.0};
  EXPECT_FALSE(BattleSteps::rollPartyPoison(state, 1, r));
  EXPECT_TRUE(BattleSteps::rollPartyPoison(state, 1, r));
  EXPECT_EQ(state.partyPoison, (BattleAilment{1, 30}));
  EXPECT_FALSE(BattleSteps::rollPartyPoison(state, 3, r));  // not even a stronger one, and no draw
  EXPECT_EQ(r.used(), 2u);
  EXPECT_EQ(state.partyPoison, (BattleAilment{1, 30}));

  state.enemies[0].fighter.variety = "human";  // type 2: 25 %
  state.enemies[1].fighter.variety = "undead";
  ScriptedRandom e{0.24, 0.0, 0.0};
  EXPECT_TRUE(BattleSteps::rollEnemyPoison(state, 0, 2, e));
  EXPECT_EQ(state.enemies[0].poison, (BattleAilment{2, 10}));
  EXPECT_FALSE(BattleSteps::rollEnemyPoison(state, 0, 3, e));
  EXPECT_FALSE(BattleSteps::rollEnemyPoison(state, 1, 3, e));  // immune
  EXPECT_EQ(state.enemies[1].poison, BattleAilment{});
  // Three calls use two draws here, so one of the two refusals still takes a draw.
  EXPECT_EQ(e.used(), 2u);
}

// Paralysis goes to the card in front at that moment, so after the rotation the priest can be hit
// while the thief is still paralysed. A second roll on the same card is refused without a draw.
TEST_F(BattleStepsTest, ParalysisHitsTheFrontCardAndWearsOffAtTheTurnsStart) {
  ScriptedRandom r{0.09, 0.0};
  EXPECT_TRUE(BattleSteps::rollParalysis(state, 1, r));  // 9 < 10
  EXPECT_EQ(state.team[0].paralysis, (BattleAilment{1, 30}));
  EXPECT_FALSE(BattleSteps::rollParalysis(state, 3, r));
  EXPECT_EQ(r.used(), 1u);
  state.rotate();
  ScriptedRandom p{0.29};
  EXPECT_TRUE(BattleSteps::rollParalysis(state, 3, p));  // the priest now, type 3: 30 %
  // The 3-star priest shortens both: type 1 by 12, type 3 by 6.
  std::vector<int> freedAt;
  // tickParalysis works on the whole team and returns the numbers of the cards it freed. Type 1
  // runs 30, 18, 6, 0 and ends on turn 3; type 3 loses 6 a turn and ends on turn 5. The entries
  // pack both, so card 1 on turn 5 is 15.
  for (int turn = 1; turn <= 5; ++turn) {
    for (int num : BattleSteps::tickParalysis(state)) freedAt.push_back(num * 10 + turn);
  }
  EXPECT_EQ(freedAt, (std::vector<int>{0 * 10 + 3, 1 * 10 + 5}));
}

}  // namespace

namespace {

using Action = qwd::BattleRules::EnemyAction;
using Guard = qwd::BattleRules::Guard;

// A knight (no stars: no leader factor) in front of a thief against two
// enemies of 100 HP: a healer and a slow brute that paralyses.
class EnemyTurnTest : public testing::Test {
 protected:
  // Enemies have 100 HP on a 200 px gauge, so 1 HP is 2 px here. The knight leads with 0 stars,
  // which keeps leader factors out of the expected damage.
  EnemyTurnTest() {
    BattleFighter healer = fighter("priest", "none", 60, 0, 0, 100);
    healer.heals = true;
    healer.piety = 10;
    BattleFighter brute = fighter("normal", "none", 100, 0, 50, 100);
    brute.paralysis = 2;
    state = BattleState::create({fighter("knight", "fire", 10, 60, 10, 100, 0), fighter("thief", "fire", 10, 60, 10, 100, 2)},
                                {healer, brute}, 1000, 1000);
  }
  BattleState state;
};

// setEnemyGauge moves the gauge and killTest marks the enemy as defeated, so both are needed
// before the other one is judged alone. The fallen enemy's 100 HP stay in the total: 60 of 200 is
// below half, although the survivor is itself above half at 120 px.
TEST_F(EnemyTurnTest, TheDrawFollowsTheGaugesOfTheParty) {
  ScriptedRandom none{};
  EXPECT_EQ(BattleSteps::chooseEnemyAction(state, 30, 20, none), Action::Attack);  // all full: no draw
  // One defeated, the other at 60 %: no candidate and 60 of 200 left.
  BattleSteps::setEnemyGauge(state, 1, 0);
  BattleSteps::killTest(state, "none");
  BattleSteps::setEnemyGauge(state, 0, 120);
  ScriptedRandom strong{0.1};
  EXPECT_EQ(BattleSteps::chooseEnemyAction(state, 30, 20, strong), Action::Strong);
  // Below half of its gauge: a candidate, so a heal and never a strong attack.
  BattleSteps::setEnemyGauge(state, 0, 99);
  // A candidate is a living enemy below half of its own gauge; 99 of 200 px qualifies.
  EXPECT_EQ(BattleSteps::healCandidates(state), (std::vector<int>{0}));
  ScriptedRandom heal{0.1};
  EXPECT_EQ(BattleSteps::chooseEnemyAction(state, 30, 20, heal), Action::Heal);
}

// The healer is full and no candidate, so whatever is drawn picks the brute at index 1. The gauge
// goes from 40 to 140. In the second call 50 per point would add 1000 px, and the gauge stops at
// 200.
TEST_F(EnemyTurnTest, AHealerHealsACandidateUpToFull) {
  BattleSteps::setEnemyGauge(state, 1, 40);
  ScriptedRandom r{0.5};
  // piety 10 × 5 per point on 100 HP: 100 px.
  const auto out = BattleSteps::resolveEnemyAction(state, 0, Action::Heal, Guard::None, 0, 5, r);
  EXPECT_EQ(out.shown, Action::Heal);
  EXPECT_EQ(out.healed, 1);
  EXPECT_EQ(out.healWidth, 100);
  EXPECT_EQ(out.damage, 0);
  EXPECT_EQ(state.enemies[1].gauge(), 140);
  BattleSteps::setEnemyGauge(state, 1, 90);
  ScriptedRandom again{0.0};
  BattleSteps::resolveEnemyAction(state, 0, Action::Heal, Guard::None, 0, 50, again);
  EXPECT_EQ(state.enemies[1].gauge(), 200);
}

// In the outcome, a healed index of −1 means that nobody was healed. The guard skips the dodge
// roll but not the paralysis roll, which 0.99 misses in the first row. The healer does not
// paralyse and takes no draw for it. In the last row the drawn strong attack is shown as a plain
// one but keeps its factor: (60 − 20) × 2 × 0.8 = 64.
TEST_F(EnemyTurnTest, BlowsByGuardDodgeAndParalysis) {
  struct Case {
    const char* name;
    int attacker;
    Action drawn;
    Guard guard;
    std::vector<double> draws;
    qwd::BattleSteps::EnemyOutcome out;
  };
  // Party defence: (60 + 60) / 6 = 20. Dodge: knight 10 + 20 against the brute's
  // 50 + 0 gives no chance; against the healer (0 + 0) d = 30 → 3 + 5 %.
  for (const Case& c : std::vector<Case>{
           {"a knight's guard: no dodge roll, half of 100 − 20", 1, Action::Attack, Guard::Knight, {0.99, 0, 0},
            {Action::Attack, -1, 0, true, false, false, 40}},
           {"no guard: the knight's own 0.8, the brute paralyses (20 %)", 1, Action::Attack, Guard::None,
            {0.0, 0.19, 0, 0}, {Action::Attack, -1, 0, false, false, true, 64}},
           {"a strong attack doubles", 1, Action::Strong, Guard::None, {0.0, 0.99, 0, 0},
            {Action::Strong, -1, 0, false, false, false, 128}},
           {"the healer's blow is dodged: no damage", 0, Action::Attack, Guard::None, {0.07},
            {Action::Attack, -1, 0, false, true, false, 0}},
           {"the healer drew 2: a normal attack, still doubled", 0, Action::Strong, Guard::None, {0.08, 0, 0},
            {Action::Attack, -1, 0, false, false, false, 64}},
       }) {
    SCOPED_TRACE(c.name);
    // Each row works on its own copy, since a paralysed knight would otherwise stay paralysed in
    // the next row.
    BattleState s = state;
    ScriptedRandom r(c.draws);
    EXPECT_EQ(BattleSteps::resolveEnemyAction(s, c.attacker, c.drawn, c.guard, 5, 5, r), c.out);
    EXPECT_EQ(r.used(), c.draws.size());
    EXPECT_EQ(s.team[0].paralysis.running(), c.out.paralysed);
  }
}

// The changes pair a card's number with its new SP, front card first, so the order flips after the
// rotation while the numbers stay. The thief's 160 + 85 is cut to 170. With no damage the knight
// still gets his least gain of 11, and the full bar is listed although it did not move.
TEST_F(EnemyTurnTest, SpGainFillsEveryBarAndStopsAtFull) {
  state.team[1].sp = 160;
  const auto changes = BattleSteps::gainSp(state, 500);  // half of the party's HP: 85 each
  EXPECT_EQ(changes, (std::vector<qwd::BattleSteps::SpChange>{{0, 85}, {1, 170}}));
  state.rotate();
  EXPECT_EQ(BattleSteps::gainSp(state, 0), (std::vector<qwd::BattleSteps::SpChange>{{1, 170}, {0, 85 + 11}}));
}

// The search starts behind the current attacker and wraps around. A lone survivor therefore
// follows itself, and −1 tells that nobody is left.
TEST_F(EnemyTurnTest, AttackersTakeTurnsInPartyOrderPassingTheDefeated) {
  EXPECT_EQ(BattleSteps::nextAttacker(state, 0), 1);
  EXPECT_EQ(BattleSteps::nextAttacker(state, 1), 0);
  BattleSteps::setEnemyGauge(state, 1, 0);
  BattleSteps::killTest(state, "none");
  EXPECT_EQ(BattleSteps::nextAttacker(state, 0), 0);
  BattleSteps::setEnemyGauge(state, 0, 0);
  BattleSteps::killTest(state, "none");
  EXPECT_EQ(BattleSteps::nextAttacker(state, 0), -1);
}

// The return value is the key of the counter that grew, or an empty string if the front card's job
// does not match. The final map shows that the refused call left no entry behind.
TEST_F(EnemyTurnTest, JobMasteryCountsOnlyTheFrontCardsJob) {
  EXPECT_EQ(BattleSteps::countMastery(state, qwd::BattleRules::Mastery::Guard, 1), "stepUp/knight");
  EXPECT_EQ(BattleSteps::countMastery(state, qwd::BattleRules::Mastery::Kills, 2), "");
  state.team[0].card.style = "fighter";
  EXPECT_EQ(BattleSteps::countMastery(state, qwd::BattleRules::Mastery::Kills, 2), "stepUp/fighter");
  EXPECT_EQ(state.countersForThisBattle, (std::map<std::string, int>{{"stepUp/knight", 1}, {"stepUp/fighter", 2}}));
}

// The carried 200 is cut to a full bar of 170, and a card without an entry in the shorter list
// starts at 0.
TEST(BattleStateSp, SpAtSetUpComesFromTheRunState) {
  const auto s = BattleState::create({fighter("thief", "none", 1, 1, 1), fighter("thief", "none", 1, 1, 1)},
                                     {fighter("normal", "none", 1, 1, 1)}, 10, 10, {}, {200});
  EXPECT_EQ(s.team[0].sp, 170);
  EXPECT_EQ(s.team[1].sp, 0);
}

}  // namespace

// basterCheck returns the weak-point kills of this call apart from the running total in the state.
// On the first call the two are equal; on the second the returned map is empty while the total
// stays.
TEST_F(BattleStepsTest, TheKillTestNamesTheWeakPointKillsItAdded) {
  BattleSteps::setEnemyGauge(state, 0, 0.5);
  BattleSteps::setEnemyGauge(state, 1, 0);
  const auto kills = BattleSteps::basterCheck(state, "fire");
  EXPECT_EQ(kills.defeated, (std::vector<int>{0, 1}));
  EXPECT_EQ(kills.weakPoint, (std::map<std::string, int>{{"wind", 1}}));  // fire beats wind, not fire
  EXPECT_EQ(state.numOfEachAttributesDefeated, kills.weakPoint);
  const auto again = BattleSteps::basterCheck(state, "fire");
  EXPECT_TRUE(again.defeated.empty());
  EXPECT_TRUE(again.weakPoint.empty());
  EXPECT_EQ(state.numOfEachAttributesDefeated, kills.weakPoint) << "a kill counts once";
}

// The attacker's agility is compared with the front thief's 100 and must lead by at least 1, so
// 100.5 does not roll. The empty scripts show that poison type and agility are checked before any
// draw. At 25 % a draw of 0.24 poisons and 0.25 does not.
TEST_F(BattleStepsTest, ThePartyIsPoisonedByAFasterPoisonousAttackerAfterTheRotation) {
  // A thief leader of one star: chance 2 × 25 / 2 = 25.
  struct Case {
    int poison;
    double agility;
    std::vector<double> draws;
    bool poisoned;
  };
  const Case cases[] = {
      {0, 200, {}, false},      // no poison: no roll
      {2, 100, {}, false},      // not faster: no roll
      {2, 100.5, {}, false},    // faster by less than one: no roll
      {2, 200, {0.25}, false},  // rolled, missed
      {2, 200, {0.24}, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "poison " << c.poison << " agility " << c.agility);
    // Copying the state keeps the poison of one row from blocking the roll in the next.
    auto s = state;
    s.enemies[1].fighter.poison = c.poison;
    s.enemies[1].fighter.agility = c.agility;
    ScriptedRandom r(c.draws);
    EXPECT_EQ(BattleSteps::poisonHitChecker(s, 1, r), c.poisoned);
    EXPECT_EQ(r.used(), c.draws.size());
    EXPECT_EQ(s.partyPoison.running(), c.poisoned);
    if (c.poisoned) {
      EXPECT_EQ(s.partyPoison, (BattleAilment{2, 30}));
    }
    EXPECT_EQ(BattleSteps::partyPoisonDamage(s), c.poisoned ? 8 * 2 : 0) << "floor(500 / 60) × the type";
  }
}

// The comparison runs the other way from an enemy's blow: the enemy must be slower than the
// thrower, and an equal agility of 100 already prevents the roll. A chance of 13 hits with 12 and
// misses with 13.
TEST_F(BattleStepsTest, AThrowPoisonsOnlyALivingSlowerEnemy) {
  state.enemies[0].fighter.variety = "human";  // ceil(1 × 25 / 2) = 13
  struct Case {
    int type;
    bool defeated;
    double agility;
    std::vector<double> draws;
    bool poisoned;
  };
  const Case cases[] = {{0, false, 0, {}, false},   {1, true, 0, {}, false},  {1, false, 100, {}, false},
                        {1, false, 0, {0.13}, false}, {1, false, 0, {0.12}, true}};
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << "type " << c.type << " defeated " << c.defeated << " agility " << c.agility);
    auto s = state;
    s.enemies[0].defeated = c.defeated;
    s.enemies[0].fighter.agility = c.agility;
    ScriptedRandom r(c.draws);
    EXPECT_EQ(BattleSteps::throwPoison(s, 0, c.type, r), c.poisoned);
    EXPECT_EQ(r.used(), c.draws.size());
    EXPECT_EQ(s.enemies[0].poison.running(), c.poisoned);
  }
}

// The braces give the special's power, then whether it was traced, whether it strikes all enemies
// and whether this is a boss battle. Empty damages can mean immunity or a healing priest, so a
// caller has to look at immunity and heals to tell them apart.
TEST_F(BattleStepsTest, ASpecialChecksImmunityThenThePriestThenTheVitalHitThenDraws) {
  using qwd::BattleVariant;
  const BattleVariant& quest = BattleVariant::quest();  // a thief's vital hit
  const BattleVariant& story = BattleVariant::story();  // none
  // The thief's traced special of 100 on the wind enemy: (120 − 30) × 2.
  {
    ScriptedRandom r{0, 0};
    const auto out = BattleSteps::resolveSpecial(state, {100, true, false, false}, story, r);
    EXPECT_EQ(out.damages, std::vector<double>{180});
    EXPECT_FALSE(out.vital);
    EXPECT_EQ(r.used(), 2u);
  }
  // The vital hit: (100 − 0) / 2 = 50 above the draw; the blow is the target's HP, no damage draw.
  {
    ScriptedRandom r{0.49};
    const auto out = BattleSteps::resolveSpecial(state, {100, true, false, false}, quest, r);
    EXPECT_TRUE(out.vital);
    EXPECT_EQ(out.damages, std::vector<double>{200});
    EXPECT_EQ(r.used(), 1u);
  }
  {
    // A draw of exactly 50 misses the vital hit, and the normal damage follows with its two spread
    // draws.
    ScriptedRandom r{0.5, 0, 0};
    EXPECT_EQ(BattleSteps::resolveSpecial(state, {100, true, false, false}, quest, r).damages,
              std::vector<double>{180});
    ScriptedRandom boss{0, 0};
    EXPECT_EQ(BattleSteps::resolveSpecial(state, {100, true, false, true}, quest, boss).damages,
              std::vector<double>{180})
        << "no vital hit in a boss battle, and no draw for it";
  }
  // On all: each living enemy by its own record, halved: (120 − 30) / 2 and (90 − 30) / 2.
  {
    // The tracing flag is set here too, but it does not double the damage on all enemies.
    ScriptedRandom r{0, 0, 0, 0};
    EXPECT_EQ(BattleSteps::resolveSpecial(state, {100, true, true, false}, story, r).damages,
              (std::vector<double>{45, 30}));
    EXPECT_EQ(r.used(), 4u);
  }
  // A fire wizard on the fire spirit first: nothing, no draw.
  {
    // Defeating the first enemy makes the spirit the first living one, which is the target of a
    // special on one enemy.
    auto s = state;
    s.enemies[0].defeated = true;
    s.team[0].card.style = "wizard";
    ScriptedRandom r{};
    const auto out = BattleSteps::resolveSpecial(s, {100, true, false, false}, quest, r);
    EXPECT_EQ(out.immunity, Immunity::SameElement);
    EXPECT_TRUE(out.damages.empty());
  }
  // A priest heals: no draw.
  {
    auto s = state;
    // The rotation brings the priest to the front; the job of the front card decides that the
    // special heals.
    s.rotate();
    ScriptedRandom r{};
    const auto out = BattleSteps::resolveSpecial(s, {100, true, false, false}, quest, r);
    EXPECT_TRUE(out.heals);
    EXPECT_TRUE(out.damages.empty());
  }
}

// The shot uses partyModeCard, not the front card: a hunter's 100 attack becomes 80 and then takes
// the element factor. On a flyer the 1.5 comes after the defence: 66 × 1.5 = 99.
TEST_F(BattleStepsTest, TheSupportFireStrikesTheFirstLivingEnemyWithTheStartersAttack) {
  state.partyModeCard = fighter("hunter", "fire", 100, 0, 0);
  ScriptedRandom r{0, 0};
  EXPECT_EQ(BattleSteps::supportFire(state, r), 96 - 30);  // floor(80 × 1.2) − 30
  state.enemies[0].fighter.style = "fly";
  ScriptedRandom flyer{0, 0};
  EXPECT_EQ(BattleSteps::supportFire(state, flyer), 99);  // × 1.5
  // Support fire takes no target argument. With the first enemy down it moves on to the spirit,
  // and with none left it throws instead of returning 0.
  state.enemies[0].defeated = true;
  ScriptedRandom spirit{0, 0};
  EXPECT_EQ(BattleSteps::supportFire(state, spirit), 72 - 30);  // fire on fire: 0.9
  state.enemies[1].defeated = true;
  EXPECT_THROW(BattleSteps::supportFire(state, spirit), platform::Error);
}
