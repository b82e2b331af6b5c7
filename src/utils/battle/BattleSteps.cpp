#include "utils/battle/BattleSteps.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/core/Error.h"
#include "utils/battle/StatusRules.h"

namespace qwd {

namespace {

BattleState::Enemy& enemyAt(BattleState& state, int partyIndex) {
  if (partyIndex < 0 || partyIndex >= static_cast<int>(state.enemies.size())) {
    throw platform::Error("battle: no enemy at party index " + std::to_string(partyIndex));
  }
  return state.enemies[partyIndex];
}

}  // namespace

BattleSteps::TapOutcome BattleSteps::resolveTapWindow(const BattleState& state, int slot, int counted,
                                                      double enavoidPercent, BattleRandom& random) {
  const auto living = state.living();
  if (slot < 0 || slot >= static_cast<int>(living.size())) {
    throw platform::Error("battle: no living enemy in slot " + std::to_string(slot));
  }
  const BattleFighter& target = state.enemies[living[slot]].fighter;
  const BattleFighter& front = state.front();

  TapOutcome out;
  out.immunity = BattleRules::immunity(front, target);
  if (out.immunity != BattleRules::Immunity::None) return out;
  out.dodged = StatusRules::roll(
      StatusRules::enemyDodgeChance(front, target, state.agilityFactor(), enavoidPercent), random);
  if (out.dodged) return out;
  out.critical = BattleRules::critical(BattleRules::criticalWeight(front, target), random);
  out.landed = BattleRules::tapsLanded(counted, random);
  const auto hit = BattleRules::playerAttack(front, target, state.leader, out.critical, state.runningMode());
  out.damage = BattleRules::timesLanded(BattleRules::damage(hit, random), out.landed);
  return out;
}

bool BattleSteps::damageEnemy(BattleState& state, int partyIndex, double damage) {
  auto& enemy = enemyAt(state, partyIndex);
  if (enemy.defeated) return false;
  enemy.hp = std::max(0.0, enemy.hp - damage);
  if (enemy.hp > 0) return false;
  enemy.defeated = true;
  ++state.numOfEachAttributesDefeated[enemy.fighter.element];
  return true;
}

bool BattleSteps::rollPartyPoison(BattleState& state, int type, BattleRandom& random) {
  if (state.partyPoison.running()) return false;
  if (!StatusRules::roll(StatusRules::partyPoisonChance(type, state.leader), random)) return false;
  state.partyPoison = {type, StatusRules::kPartyPoisonTime};
  return true;
}

bool BattleSteps::rollEnemyPoison(BattleState& state, int partyIndex, int type, BattleRandom& random) {
  auto& enemy = enemyAt(state, partyIndex);
  if (enemy.poison.running()) return false;
  if (!StatusRules::roll(StatusRules::enemyPoisonChance(type, enemy.fighter.variety), random)) return false;
  enemy.poison = {type, StatusRules::kEnemyPoisonTime};
  return true;
}

bool BattleSteps::rollParalysis(BattleState& state, int type, BattleRandom& random) {
  auto& front = state.team.front();
  if (front.paralysis.running()) return false;
  if (!StatusRules::roll(StatusRules::paralysisChance(type, state.leader), random)) return false;
  front.paralysis = {type, StatusRules::kParalysisTime};
  return true;
}

std::vector<int> BattleSteps::tickParalysis(BattleState& state) {
  const auto cards = state.cards();
  std::vector<int> freed;
  for (auto& member : state.team) {
    if (!member.paralysis.running()) continue;
    member.paralysis = StatusRules::tick(member.paralysis, StatusRules::partyStep(member.paralysis.type, cards));
    if (!member.paralysis.running()) freed.push_back(member.num);
  }
  return freed;
}

BattleSteps::PoisonTick BattleSteps::tickPartyPoison(BattleState& state) {
  PoisonTick tick{state.partyPoison, state.partyPoison, 0};
  if (!state.partyPoison.running()) return tick;
  const double step = StatusRules::partyStep(state.partyPoison.type, state.cards());
  tick.after = state.partyPoison = StatusRules::tick(state.partyPoison, step);
  return tick;
}

BattleSteps::PoisonTick BattleSteps::tickEnemyPoison(BattleState& state, int partyIndex) {
  auto& enemy = enemyAt(state, partyIndex);
  PoisonTick tick{enemy.poison, enemy.poison, 0};
  if (!enemy.poison.running()) return tick;
  tick.damage = std::floor(enemy.fighter.hp / 20) * enemy.poison.type;
  tick.after = enemy.poison = StatusRules::tick(enemy.poison, StatusRules::enemyStep(enemy.poison.type));
  return tick;
}

}  // namespace qwd
