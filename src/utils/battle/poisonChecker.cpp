/*
 * Runs the poisons held in the battle state, one shared by the party and one for each enemy. A hit
 * check starts a poison that is not yet running; each later tick stores the shortened one and
 * returns it beside the earlier one, so the caller can see a cure. Damage is only reported, never
 * taken from anyone's HP here.
 */
#include "utils/battle/poisonChecker.h"

#include <cmath>
#include <string>

#include "platform/core/Error.h"
#include "utils/battle/StatusRules.h"

namespace qwd {

std::string_view poisonChecker::poisonName(int kind) {
  if (kind < 1 || kind > static_cast<int>(StatusRules::poisonName.size())) return {};
  return StatusRules::poisonName[kind - 1];
}

BattleState::Enemy& poisonChecker::enemy(int partyIndex) const {
  if (partyIndex < 0 || static_cast<size_t>(partyIndex) >= state_.enemies.size())
    throw platform::Error("poisonChecker: no enemy at " + std::to_string(partyIndex));
  return state_.enemies[partyIndex];
}

bool poisonChecker::poisonHitCheck(int kind, BattleRandom& random) {
  if (state_.partyPoison.running()) return false;
  if (!StatusRules::roll(StatusRules::partyPoisonChance(kind, state_.leader), random)) return false;
  state_.partyPoison = {kind, StatusRules::kPartyPoisonTime};
  return true;
}

poisonChecker::Tick poisonChecker::poisonDamageAfter() {
  // With nothing running both halves are equal and cured() stays false.
  Tick tick{state_.partyPoison, state_.partyPoison, 0};
  if (!state_.partyPoison.running()) return tick;
  const double step = StatusRules::partyStep(state_.partyPoison.type, state_.cards());
  tick.after = state_.partyPoison = StatusRules::tick(state_.partyPoison, step);
  return tick;
}

bool poisonChecker::poisonEnCheck(int partyIndex) const { return enemy(partyIndex).poison.running(); }

bool poisonChecker::poisonEnHitCheck(int type, int partyIndex, BattleRandom& random) {
  auto& e = enemy(partyIndex);
  if (e.poison.running()) return false;
  if (!StatusRules::roll(StatusRules::enemyPoisonChance(type, e.fighter.variety), random)) return false;
  e.poison = {type, StatusRules::kEnemyPoisonTime};
  return true;
}

poisonChecker::Tick poisonChecker::poisonDamageEnAfter(int partyIndex) {
  auto& e = enemy(partyIndex);
  Tick tick{e.poison, e.poison, 0};
  if (!e.poison.running()) return tick;
  // The damage is worked out before the decay may clear the type, so the last tick still hurts:
  // 250 HP and type 2 give floor(12.5) × 2 = 24.
  tick.damage = std::floor(e.fighter.hp / 20) * e.poison.type;
  tick.after = e.poison = StatusRules::tick(e.poison, StatusRules::enemyStep(e.poison.type));
  return tick;
}

}  // namespace qwd
