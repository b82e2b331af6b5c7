/*
 * Keeps each card's paralysis in the team list of the battle state: paralysisHitCheck() starts it
 * on the front card, paralysisDamageAfter() wears it down and paralysisClear() ends them all.
 * Chances and steps come from StatusRules.
 */
#include "utils/battle/paralysisChecker.h"

#include "utils/battle/StatusRules.h"

namespace qwd {

const BattleState::Member* paralysisChecker::paralysisCheck(int place) const {
  if (place < 0 || static_cast<size_t>(place) >= state_.team.size()) return nullptr;
  const auto& member = state_.team[place];
  return member.paralysis.running() ? &member : nullptr;
}

void paralysisChecker::paralysisClear() {
  for (auto& member : state_.team) member.paralysis = {};
}

bool paralysisChecker::paralysisDamageAfter(int place) {
  if (place < 0 || static_cast<size_t>(place) >= state_.team.size()) return false;
  auto& member = state_.team[place];
  if (!member.paralysis.running()) return false;
  member.paralysis = StatusRules::tick(member.paralysis, StatusRules::partyStep(member.paralysis.type, state_.cards()));
  // True only on the tick that ends it, since a card that was not paralysed has already returned
  // false.
  return !member.paralysis.running();
}

bool paralysisChecker::paralysisHitCheck(int type, BattleRandom& random) {
  auto& front = state_.team.front();
  // An already paralysed card takes no draw and keeps its remaining time.
  if (front.paralysis.running()) return false;
  if (!StatusRules::roll(StatusRules::paralysisChance(type, state_.leader), random)) return false;
  front.paralysis = {type, StatusRules::kParalysisTime};
  return true;
}

}  // namespace qwd
