#pragma once

#include <map>
#include <string>
#include <vector>

#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleRules.h"
#include "utils/battle/BattleState.h"
#include "utils/battle/BattleVariant.h"
#include "utils/battle/poisonChecker.h"

namespace qwd {

// The steps of a fight on a BattleState: each decides with the rule objects
// (attackAnalyzer, avoidChecker, poisonChecker, paralysisChecker) and the
// tables of BattleRules and StatusRules, and returns what happened, for the
// page to show. A bad index throws platform::Error and changes nothing.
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
  // What one enemy's action brought.
  struct EnemyOutcome {
    BattleRules::EnemyAction shown = BattleRules::EnemyAction::Attack;
    int healed = -1;        // the party index healed, -1 without a heal
    double healWidth = 0;   // the width its gauge grew by
    bool guarded = false;
    bool dodged = false;
    bool paralysed = false;  // the front card paralysed by this blow
    double damage = 0;       // the rule's result; 0 for a heal or a dodge
    friend bool operator==(const EnemyOutcome&, const EnemyOutcome&) = default;
  };
  // One SP bar's new width, by the member's index at set-up.
  struct SpChange {
    int num = 0;
    double width = 0;
    friend bool operator==(const SpChange&, const SpChange&) = default;
  };
  // One tick of a poison.
  using PoisonTick = poisonChecker::Tick;

  // The front card's attack on the living enemy in `slot` with `counted`
  // taps: an immunity, else the enemy's dodge roll, else the critical draw,
  // one draw per counted tap and the damage rule, in that order. Changes no
  // state: the page applies the damage through its gauge.
  static TapOutcome resolveTapWindow(const BattleState& state, int slot, int counted, double enavoidPercent,
                                     BattleRandom& random);
  // Takes `damage` from the enemy at `partyIndex` (never below 0); true
  // when its gauge is then below 1 px. A defeated enemy takes nothing more;
  // the kill test marks the defeat.
  static bool damageEnemy(BattleState& state, int partyIndex, double damage);
  // Sets the enemy's HP from its gauge's width (the page's bar after the
  // hit's animation), clamped to 0 to 200.
  static void setEnemyGauge(BattleState& state, int partyIndex, double width);
  // The kill test after an attack: every living enemy whose gauge is below
  // 1 px is defeated; each counts toward its element when `attackerElement`
  // beats it. Returns their party indices in party order.
  static std::vector<int> killTest(BattleState& state, const std::string& attackerElement);
  // Adds n to the front card's job mastery when its job counts `what`;
  // returns the key counted ("stepUp/" + job), "" when nothing was.
  static std::string countMastery(BattleState& state, BattleRules::Mastery what, int n);

  // ---- after an action of the party
  // The kill test (killTest) with the weak-point kills it added: those
  // defeated enemies whose element `attackerElement` beats, by element.
  struct Kills {
    std::vector<int> defeated;            // party indices, in party order
    std::map<std::string, int> weakPoint;  // by the defeated enemy's element
  };
  static Kills basterCheck(BattleState& state, const std::string& attackerElement);

  // ---- the party's turn opens
  // The poison roll of the enemy at `attacker` (the one whose turn just
  // ended) on the new front card: only an enemy with a poison that is
  // faster (floor of the difference above 0); true when it poisons the party.
  static bool poisonHitChecker(BattleState& state, int attacker, BattleRandom& random);
  // The damage of one tick of the party's poison: floor(maximum HP / 60) ×
  // its type; 0 without one.
  static double partyPoisonDamage(const BattleState& state);

  // ---- specials and party mode
  // A special of the front card on the first living enemy, or on all.
  struct Special {
    double damage = 0;   // the traced gestures' sum
    bool traced = false;  // a gesture of this special was traced
    bool all = false;     // the card's special strikes every living enemy
    bool boss = false;    // the boss battle (no vital hit)
  };
  struct SpecialOutcome {
    // The first living enemy is immune to the front card's magic: nothing is dealt.
    BattleRules::Immunity immunity = BattleRules::Immunity::None;
    bool heals = false;  // a priest: the party's heal instead of a blow
    bool vital = false;  // a thief's vital hit: the blow is the target's HP
    // The blow: one damage per living enemy in slot order for a special on
    // all, else one for the first living enemy.
    std::vector<double> damages;
  };
  // The special as the variant plays it: the immunity of the first living
  // enemy, else a priest's heal, else the vital-hit draw (where the variant
  // has it), then the damage draws. Changes no state.
  static SpecialOutcome resolveSpecial(const BattleState& state, const Special& special,
                                       const BattleVariant& variant, BattleRandom& random);
  // The hunter party mode's support fire on the first living enemy: its
  // damage, from the card that started the mode. Throws platform::Error
  // when no enemy lives.
  static double supportFire(const BattleState& state, BattleRandom& random);

  // ---- the enemies' turn
  // The living enemies below half of their gauge, in party order.
  static std::vector<int> healCandidates(const BattleState& state);
  // The action the enemy draws (at most one draw); see BattleRules::enemyAction.
  static BattleRules::EnemyAction chooseEnemyAction(const BattleState& state, double healPercent,
                                                    double strongPercent, BattleRandom& random);
  // The enemy at `attacker` acts on the drawn action: a heal (an enemy that
  // heals and drew Heal: one candidate drawn uniformly, its HP raised up to
  // full); else the blow: a guard takes no dodge test, otherwise the front
  // card's dodge roll; a blow that is not dodged rolls paralysis when the
  // enemy is faster (floor of the difference above 0) and computes the
  // damage (a drawn Strong doubles it). Changes the enemy healed and the
  // front card's paralysis; the page applies the damage through its bar.
  static EnemyOutcome resolveEnemyAction(BattleState& state, int attacker, BattleRules::EnemyAction drawn,
                                         BattleRules::Guard guard, double avoidPercent, double healPerPiety,
                                         BattleRandom& random);
  // Every member's SP after a damage d on the party (BattleRules::spGain),
  // capped at 170; returns the new widths in the team's current order.
  static std::vector<SpChange> gainSp(BattleState& state, double damage);
  // The party index of the next living enemy after `current`, wrapping;
  // `current` itself when it is the only one left; -1 when none lives.
  static int nextAttacker(const BattleState& state, int current);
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

  // ---- throw items
  // What a throw brought: the tap outcome (immunity, dodge, critical, taps
  // landed) and, on all enemies, one damage per living enemy in slot order.
  struct ThrowOutcome {
    TapOutcome tap;
    std::vector<double> damages;
  };
  // A throw item of `itemDamage` (and `element`, "" for none) on the living
  // enemy in `slot`, or on all when `all`: the draws of resolveTapWindow in
  // its order; a critical takes no multiplier unless `criticalDoubles`,
  // when a critical single-target throw is doubled. On one enemy the rule's
  // result times the taps that landed; on all, each living enemy's own
  // damage, halved and rounded, 0 for an enemy of the item's element whose
  // variety is "element", the taps not counting.
  static ThrowOutcome resolveThrow(const BattleState& state, int slot, int counted, double itemDamage,
                                   const std::string& element, bool all, double enavoidPercent,
                                   BattleRandom& random, bool criticalDoubles = false);
  // A throw's poison of `type` on the enemy at `partyIndex`: only a living
  // enemy slower than the front card (floor of the difference above 0) is
  // rolled; true when it is poisoned by the roll.
  static bool throwPoison(BattleState& state, int partyIndex, int type, BattleRandom& random);
};

}  // namespace qwd
