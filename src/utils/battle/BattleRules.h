#pragma once

#include <array>
#include <string>
#include <string_view>
#include <vector>

#include "utils/battle/BattleFighter.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// The damage rule of every hit of the battle pages, the inputs each kind of
// hit passes to it, the critical hit and the taps of the tap window. Pure:
// every random draw comes from the BattleRandom passed in, in the order the
// rule fixes. Arithmetic is in double precision; "rounded" is half upward.
class BattleRules {
 public:
  // The chance in per cent of the k-th counted tap (0 for the first) to land.
  static constexpr std::array<int, 6> kTapLandPercent = {100, 50, 30, 20, 10, 5};

  // The inputs of one hit: what `damage` takes.
  struct Hit {
    double attack = 0;
    double defence = 0;
    std::string attackerElement;
    std::string targetElement;
    std::vector<double> multipliers;
    friend bool operator==(const Hit&, const Hit&) = default;
  };

  // A wizard's magic that does not touch its target.
  enum class Immunity { None, SameElement, EarthOnFlyer };
  // The guard raised against an enemy's attack.
  enum class Guard { None, Knight, Priest };
  // What an enemy draws for its turn (the page's `elc`).
  enum class EnemyAction { Attack = 0, Heal = 1, Strong = 2 };
  // What counts toward a job's mastery in a battle.
  enum class Mastery { Kills, Guard, HealingSpecial };

  // The SP bar's full width, and the intelligence level's divisor base by job.
  static constexpr double kSpFull = 170;

  // ---- the rule
  // floor(r1 × attack / 10) − floor(r2 × attack / 20), r1 and r2 in [0, 1).
  static double spread(double attack, double r1, double r2);
  // The spread with r1 then r2 drawn from `random`.
  static double spread(double attack, BattleRandom& random);
  // The damage for a given spread: strength = floor(attack × factor) +
  // spread (an element outside the seven counts as neutral, factor 1);
  // strength − defence when its floor is above 0, else 1; then each
  // multiplier in order, floored after each. The result is never below 0
  // for a non-negative list.
  static double damageWithSpread(const Hit& hit, double spread);
  // The damage with the spread drawn first from `random`.
  static double damage(const Hit& hit, BattleRandom& random);

  // ---- the critical hit (the player's attack and a throw item)
  // c = Δ / 10 + 10 for a hunter when Δ > 0, else Δ / 10 + 3, with Δ the
  // front card's agility above the target's (0 when not above).
  static double criticalWeight(const BattleFighter& front, const BattleFighter& target);
  // trunc(c) / (trunc(c) + trunc(100 − c)), a weight below 1 counting 0: 1
  // from c = 100 on, 0 for c below 1.
  static double criticalChance(double weight);
  // One draw of the critical hit.
  static bool critical(double weight, BattleRandom& random);

  // ---- the tap window
  // The taps that count for a card: 1; a thief 3, or 4 when its agility is
  // above `fastThiefAgility` (the game constant).
  static int tapsCounted(const BattleFighter& card, double fastThiefAgility);
  // Whether tap k lands with the whole-number draw `percent` (0 to 99): when
  // it is below the tap's chance; a tap past the table never lands.
  static bool tapLands(int k, int percent);
  // The taps that land of `counted` taps, one draw per tap in order; at
  // least 1 when `counted` is at least 1.
  static int tapsLanded(int counted, BattleRandom& random);
  // The hit's damage after the taps: × landed when more than one landed.
  static double timesLanded(double damage, int landed);

  // ---- immunities of the player's attack
  static Immunity immunity(const BattleFighter& front, const BattleFighter& target);

  // ---- the inputs of each kind of hit. `partyMode` is the style of the
  // running party mode ("" when none runs).
  static Hit playerAttack(const BattleFighter& front, const BattleFighter& target, const BattleFighter& leader,
                          bool critical, std::string_view partyMode);
  static Hit throwOnOne(double itemDamage, const BattleFighter& front, const BattleFighter& target,
                        std::string_view partyMode);
  static Hit throwOnAll(double itemDamage, std::string_view itemElement, const BattleFighter& enemy);
  // The rule's result of a throw on all enemies made final: halved and
  // rounded; 0 for an enemy of the item's element whose variety is "element".
  static double throwOnAllAfter(double damage, std::string_view itemElement, const BattleFighter& enemy);
  static Hit supportFire(const BattleFighter& hunter, const BattleFighter& target);
  static Hit specialOnOne(double gestureSum, bool traced, const BattleFighter& front, const BattleFighter& target,
                          std::string_view partyMode);
  static Hit specialOnAll(double gestureSum, const BattleFighter& front, const BattleFighter& enemy);
  // Halved and rounded; 0 when `immune`.
  static double specialOnAllAfter(double damage, bool immune);
  // The party defence: the sum of the members' defence / 6, rounded; × 1.2
  // while the knight's party mode runs, unless the enemy is a wizard.
  static double allDefenceParam(const std::vector<BattleFighter>& team, std::string_view partyMode,
                             const BattleFighter& enemy);
  static Hit enemyAttack(const BattleFighter& enemy, const std::vector<BattleFighter>& team,
                         const BattleFighter& front, const BattleFighter& leader, bool strong, Guard guard,
                         std::string_view partyMode);

  // ---- the enemies' turn
  // The action drawn by an enemy: with heal candidates (living enemies
  // below half of their gauge) Heal when a whole-number draw (0 to 99) is
  // below `healPercent`; without any, and with the HP left below half of
  // the total, Strong when the draw is below `strongPercent`; else Attack
  // without a draw.
  static EnemyAction enemyAction(bool candidates, double hpLeft, double total, double healPercent,
                                 double strongPercent, BattleRandom& random);
  // What the enemy shows and does for the action drawn: a heal only for an
  // enemy that heals, a strong attack only for one that does not; anything
  // else shows a normal attack.
  static EnemyAction shownAction(bool heals, EnemyAction drawn);
  // The guard of the front card: a knight's or a priest's when it pressed
  // twice in the guard window (`presses` above 1) or holds the tap area.
  static Guard guard(std::string_view frontStyle, int presses, bool autoMode);
  // The HP healed by an enemy's spell, as the width its candidate's gauge
  // grows by: piety × perPiety ÷ the candidate's maximum HP × 200.
  static double healWidth(double piety, double perPiety, double candidateHp);

  // ---- SP
  // The intelligence level's base K of a job (thief and hunter 10, knight
  // and fighter 15, wizard 20, priest 25); 0 for any other job, which has
  // no least gain.
  static int spDivisor(std::string_view style);
  // The gain of one card for a damage d on the party: floor(d ÷ maxHp ×
  // 170), at least floor(170 ÷ (K − lv)), lv the card's intelligence level;
  // × 1 + 0.2 × stars when the leader is a wizard with a star.
  static double spGain(double damage, double maxHp, const BattleFighter& card, const BattleFighter& leader);

  // ---- the kill bonus and job mastery
  // A defeated enemy counts toward its element when the attacker's element
  // is the one that beats it.
  static bool killBonus(std::string_view attackerElement, std::string_view defeatedElement);
  // The jobs whose mastery counts `what` (fighter and wizard kills, a
  // knight's guard, a priest's healing special).
  static std::vector<std::string_view> masteryJobs(Mastery what);

  static double roundHalfUp(double x);
};

}  // namespace qwd
