#pragma once

#include <vector>

#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleRules.h"
#include "utils/battle/BattleState.h"

namespace qwd {

// The steps of a fight on a BattleState: each decides with BattleRules and
// StatusRules and returns what happened, for the page to show. A bad index
// throws platform::Error and changes nothing.
class BattleSteps {
 public:
  // What the end of one tap window brought.
  struct TapOutcome {
    BattleRules::Immunity immunity = BattleRules::Immunity::None;
    bool dodged = false;
    bool critical = false;
    int landed = 0;
    double damage = 0;  // the rule's result times the taps that landed; 0 without a hit
    friend bool operator==(const TapOutcome&, const TapOutcome&) = default;
  };
  // One tick of a poison.
  struct PoisonTick {
    BattleAilment before, after;
    double damage = 0;  // the tick's damage (enemy poison only)
    bool cured() const { return before.running() && !after.running(); }
  };

  // The front card's attack on the living enemy in `slot` with `counted`
  // taps: an immunity, else the enemy's dodge roll, else the critical draw,
  // one draw per counted tap and the damage rule, in that order. Changes no
  // state: the page applies the damage through its gauge.
  static TapOutcome resolveTapWindow(const BattleState& state, int slot, int counted, double enavoidPercent,
                                     BattleRandom& random);
  // Takes `damage` from the enemy at `partyIndex`; true when it is defeated
  // by it (its HP reaching 0), which counts the kill by its element. A
  // defeated enemy takes nothing more.
  static bool damageEnemy(BattleState& state, int partyIndex, double damage);
  // Rolls the party's poisoning by a poison of `type` (one draw) unless the
  // party is poisoned already; true when it is poisoned by this roll, with
  // that type and the full time.
  static bool rollPartyPoison(BattleState& state, int type, BattleRandom& random);
  // The same for the enemy at `partyIndex` (no draw when it is poisoned).
  static bool rollEnemyPoison(BattleState& state, int partyIndex, int type, BattleRandom& random);
  // Rolls paralysis of the front card (no draw when it is paralysed).
  static bool rollParalysis(BattleState& state, int type, BattleRandom& random);
  // One decay tick of every paralysed member's paralysis, at the start of
  // the player's turn; returns the set-up indices (`num`) of those it freed.
  static std::vector<int> tickParalysis(BattleState& state);
  // One decay tick of the party's poison (the page has dealt its damage).
  static PoisonTick tickPartyPoison(BattleState& state);
  // One tick of the poison of the enemy at `partyIndex`: its damage,
  // floor(maximum HP / 20) × type, and the decay.
  static PoisonTick tickEnemyPoison(BattleState& state, int partyIndex);
};

}  // namespace qwd
