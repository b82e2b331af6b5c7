#pragma once

#include <string_view>

#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleState.h"

namespace qwd {

// The poisons of a fight: the party's (which the run keeps between
// battles) and each enemy's, their hits and their decay tick by tick. The
// chances and steps are StatusRules'; the checker applies them to the state.
class poisonChecker {
 public:
  // One tick of a poison.
  struct Tick {
    BattleAilment before, after;
    double damage = 0;  // the tick's damage (an enemy's poison only)
    bool cured() const { return before.running() && !after.running(); }
  };

  explicit poisonChecker(BattleState& state) : state_(state) {}

  // The name of the poison kinds 1 to 3; empty for any other.
  static std::string_view poisonName(int kind);

  // ---- the party's poison
  bool poisonCheck() const { return state_.partyPoison.running(); }
  double poisonTime() const { return state_.partyPoison.running() ? state_.partyPoison.time : 0; }
  // An enemy's hit of poison `kind` (one draw) unless the party is poisoned
  // already; true when it poisons the party, for the full time.
  bool poisonHitCheck(int kind, BattleRandom& random);
  // One decay tick of the party's poison (its damage is the page's).
  Tick poisonDamageAfter();
  // The party's poison as the run carries it in.
  void setPoison(BattleAilment poison) { state_.partyPoison = poison; }
  // Ends the party's poison.
  void reset() { state_.partyPoison = {}; }

  // ---- an enemy's poison
  bool poisonEnCheck(int partyIndex) const;
  // A throw's poison of `type` on the enemy at `partyIndex` (one draw
  // unless it is poisoned already); true when it poisons it.
  bool poisonEnHitCheck(int type, int partyIndex, BattleRandom& random);
  // One tick of that enemy's poison: floor(its maximum HP / 20) × type, and the decay.
  Tick poisonDamageEnAfter(int partyIndex);

 private:
  BattleState::Enemy& enemy(int partyIndex) const;
  BattleState& state_;
};

}  // namespace qwd
