#pragma once

#include <vector>

#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleState.h"

namespace qwd {

// The paralysis of the party's cards: an enemy's hit on the front card and
// the decay at each turn's start. Places are places in the acting order
// (0 the front card), which turns with the rotation.
class paralysisChecker {
 public:
  explicit paralysisChecker(BattleState& state) : state_(state) {}

  // The member at `place` while it is paralysed, else null.
  const BattleState::Member* paralysisCheck(int place) const;
  // Every card's paralysis ends.
  void paralysisClear();
  // One decay tick of the paralysis of the card at `place`; true when it
  // ends with it.
  bool paralysisDamageAfter(int place);
  // An enemy's hit of paralysis `type` on the front card (one draw) unless
  // it is paralysed already; true when it paralyses it, for the full time.
  bool paralysisHitCheck(int type, BattleRandom& random);

 private:
  BattleState& state_;
};

}  // namespace qwd
