#include "utils/battle/BattleSteps.h"

#include <gtest/gtest.h>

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
  BattleStepsTest() {
    BattleFighter spirit = fighter("normal", "fire", 10, 30, 0, 200);
    spirit.variety = "element";
    state = BattleState::create({fighter("thief", "fire", 100, 10, 100), fighter("priest", "none", 10, 10, 0, 100, 3)},
                                {fighter("normal", "wind", 10, 30, 0, 200), spirit}, 500, 500);
  }
  BattleState state;
};

TEST_F(BattleStepsTest, HitDrawsDodgeCriticalTapsThenSpread) {
  // No dodge (chance 0), no critical (50 ≥ 13), taps 1, 2 and 3 land, spread 0.
  ScriptedRandom r{0.0, 0.5, 0.99, 0.49, 0.29, 0.20, 0, 0};
  const auto out = BattleSteps::resolveTapWindow(state, 0, 4, 3, r);
  EXPECT_EQ(out, (BattleSteps::TapOutcome{Immunity::None, false, false, 3, (120 - 30) * 3}));
  EXPECT_EQ(r.used(), 8u);

  ScriptedRandom critical{0.0, 0.05, 0.99, 0.99, 0.99, 0.99, 0, 0};
  EXPECT_EQ(BattleSteps::resolveTapWindow(state, 0, 4, 3, critical).damage, 180);
}

TEST_F(BattleStepsTest, DodgeAndImmunityDealNothing) {
  state.enemies[0].fighter.agility = 300;  // d = 300 − 145 → chance 15 + 3
  ScriptedRandom dodge{0.17};
  const auto dodged = BattleSteps::resolveTapWindow(state, 0, 1, 3, dodge);
  EXPECT_TRUE(dodged.dodged);
  EXPECT_EQ(dodged.damage, 0);
  EXPECT_EQ(dodge.used(), 1u);

  state.team[0].card.style = "wizard";
  ScriptedRandom none{};
  EXPECT_EQ(BattleSteps::resolveTapWindow(state, 1, 1, 3, none).immunity, Immunity::SameElement);
  EXPECT_EQ(none.used(), 0u);
}

TEST_F(BattleStepsTest, AKillMovesTheSurvivorToSlotZeroAndIsCountedOnce) {
  EXPECT_FALSE(BattleSteps::damageEnemy(state, 0, 150));
  EXPECT_EQ(state.enemies[0].hp, 50);
  EXPECT_TRUE(BattleSteps::damageEnemy(state, 0, 80));
  EXPECT_EQ(state.enemies[0].hp, 0);
  EXPECT_FALSE(BattleSteps::damageEnemy(state, 0, 10));
  EXPECT_EQ(state.numOfEachAttributesDefeated, (std::map<std::string, int>{{"wind", 1}}));
  EXPECT_EQ(state.living(), (std::vector<int>{1}));

  // Slot 0 is now the spirit.
  ScriptedRandom r{0.99, 0.99, 0.5, 0, 0};
  EXPECT_EQ(BattleSteps::resolveTapWindow(state, 0, 1, 3, r).damage, 90 - 30);  // fire on fire: 0.9
  EXPECT_TRUE(BattleSteps::damageEnemy(state, 1, 500));
  EXPECT_TRUE(state.won());
}

TEST_F(BattleStepsTest, BadIndicesThrowAndChangeNothing) {
  ScriptedRandom r{};
  EXPECT_THROW(BattleSteps::resolveTapWindow(state, 2, 1, 3, r), platform::Error);
  EXPECT_THROW(BattleSteps::resolveTapWindow(state, -1, 1, 3, r), platform::Error);
  const BattleState before = state;
  EXPECT_THROW(BattleSteps::damageEnemy(state, 5, 10), platform::Error);
  EXPECT_THROW(BattleSteps::tickEnemyPoison(state, -1), platform::Error);
  EXPECT_EQ(state.enemies, before.enemies);
}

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
  EXPECT_EQ(e.used(), 2u);
}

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
  for (int turn = 1; turn <= 5; ++turn) {
    for (int num : BattleSteps::tickParalysis(state)) freedAt.push_back(num * 10 + turn);
  }
  EXPECT_EQ(freedAt, (std::vector<int>{0 * 10 + 3, 1 * 10 + 5}));
}

}  // namespace
