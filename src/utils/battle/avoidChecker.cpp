/*
 * Reads the front card, the chosen enemy and the agility factor from the battle state at the
 * moment of the call, has StatusRules turn them into a chance and rolls it.
 */
#include "utils/battle/avoidChecker.h"

#include "platform/core/Error.h"
#include "utils/battle/StatusRules.h"

namespace qwd {

namespace {

const BattleFighter& enemyAt(const BattleState& state, int partyIndex) {
  // An index outside the list throws before any draw is taken, so the random sequence stays as it
  // was.
  if (partyIndex < 0 || static_cast<size_t>(partyIndex) >= state.enemies.size())
    throw platform::Error("avoidChecker: no enemy at " + std::to_string(partyIndex));
  return state.enemies[partyIndex].fighter;
}

}  // namespace

bool avoidChecker::enavoidCheck(int partyIndex, BattleRandom& random) const {
  const BattleFighter& enemy = enemyAt(state_, partyIndex);
  return StatusRules::roll(
      StatusRules::enemyDodgeChance(state_.front(), enemy, state_.agilityFactor(), enavoidPercent_), random);
}

bool avoidChecker::avoidCheck(int partyIndex, BattleRandom& random) const {
  const BattleFighter& enemy = enemyAt(state_, partyIndex);
  return StatusRules::roll(
      StatusRules::cardDodgeChance(state_.front(), enemy, state_.agilityFactor(), avoidPercent_), random);
}

}  // namespace qwd
