#pragma once

#include <array>
#include <string_view>
#include <vector>

#include "utils/battle/BattleAilment.h"
#include "utils/battle/BattleFighter.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// Dodging, poison and paralysis as numbers: the chances of each roll and the
// decay of a running ailment tick by tick. Pure; a roll takes one draw from
// the BattleRandom passed in and succeeds when floor(draw × 100) is below
// the chance in per cent.
class StatusRules {
 public:
  static constexpr double kPartyPoisonTime = 30;
  static constexpr double kEnemyPoisonTime = 10;
  static constexpr double kParalysisTime = 30;
  // The party's poisoning chance when the leader gives no divisor (not a
  // thief, or a thief without stars).
  static constexpr double kPartyPoisonFallback = 25;
  // The names of the poison types 1 to 3, by type − 1.
  static constexpr std::array<std::string_view, 3> poisonName = {"通常の毒", "強力な毒", "致命的な毒"};

  // ---- dodge. `agilityFactor` is the thief party mode's effect while it
  // runs, else 1. A style outside its evasion table gives 0.
  // The front card dodges the enemy's attack.
  static double cardDodgeChance(const BattleFighter& front, const BattleFighter& enemy, double agilityFactor,
                                double avoidPercent);
  // The enemy dodges the front card's attack.
  static double enemyDodgeChance(const BattleFighter& front, const BattleFighter& enemy, double agilityFactor,
                                 double enavoidPercent);

  // ---- poisoning and paralysis. A type outside 1 to 3 gives 0.
  // type × 25 / (2 × s), s the leader's stars when a thief; the fallback
  // when that gives no divisor.
  static double partyPoisonChance(int type, const BattleFighter& leader);
  // The poison number of an enemy variety; 0 (immune) when not listed.
  static int poisonNumber(std::string_view variety);
  // ceil(type × 25 / (2 × n)), 0 when the variety's number n is 0.
  static double enemyPoisonChance(int type, std::string_view variety);
  // type × 10 − 6 × h, h the leader's stars when a hunter; 0 when not positive.
  static double paralysisChance(int type, const BattleFighter& leader);

  // One roll: whether floor(random × 100) is below `chance`.
  static bool roll(double chance, BattleRandom& random);

  // ---- decay
  // The step of a party poison or a member's paralysis: type 3 → 1, 2 → 2,
  // 1 → 3; with a priest in `team` of at least one star (p the most stars
  // among its priests) 2p, 3p, 4p.
  static double partyStep(int type, const std::vector<BattleFighter>& team);
  // The step of an enemy poison: 1, 2, 3 as above, never a priest's.
  static double enemyStep(int type);
  // The ailment after one tick of `step`: the time less the step while that
  // stays above 0, else none. A step that is not above 0 ends it, so no
  // ailment lasts for ever.
  static BattleAilment tick(BattleAilment ailment, double step);
  // The frame of the poison mark's strength: floor(time / 2).
  static int strength(double time);
};

}  // namespace qwd
