#pragma once

#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleState.h"

namespace qwd {

// Dodging in a fight: the front card against one enemy, each way. The
// thief's party mode raises the front card's agility while it runs (the
// state's agility factor). One roll takes one draw.
class avoidChecker {
 public:
  // `avoidPercent` and `enavoidPercent` are the game constants added to a
  // chance above 0 (`Config.avoidPercent`, `Config.enavoidPercent`).
  avoidChecker(const BattleState& state, double avoidPercent, double enavoidPercent)
      : state_(state), avoidPercent_(avoidPercent), enavoidPercent_(enavoidPercent) {}

  // The enemy at `partyIndex` dodges the front card's attack.
  bool enavoidCheck(int partyIndex, BattleRandom& random) const;
  // The front card dodges the attack of the enemy at `partyIndex`.
  bool avoidCheck(int partyIndex, BattleRandom& random) const;

 private:
  const BattleState& state_;
  double avoidPercent_, enavoidPercent_;
};

}  // namespace qwd
