#pragma once

#include <string_view>
#include <vector>

#include "utils/battle/BattleFighter.h"
#include "utils/battle/BattleRandom.h"

namespace qwd {

// The rules of a special attack and its chain, as a value the page keeps for
// the whole fight: the five-tick time limit of a gesture phase, whether a
// traced gesture makes a chain phase due, the damage of each traced gesture
// and how a phase ends. Pure; the page drives it from its timer and the
// gesture grid, and shows what it decides.
//
// The chain flag (`enchant`) lives across specials: a quick gesture of a
// card without a co-attack leaves it set, and the next special's first
// gesture then clears it instead of setting it.
class SpAttackPhase {
 public:
  static constexpr int kTicks = 5;            // the phase's ticks (`sp_timer_max`)
  static constexpr double kChainTicks = 2.5;  // a gesture traced before this many ticks may chain

  // The gesture a phase asks for.
  enum class Gesture { Own, Combined, Coattack };
  // How a phase ends.
  enum class End { Chain, Effect, Lost };

  // The skill power of a special of level `bslv`: bslv × plusNum + base.
  static double skillPower(double bslv, double plusNum, double base);
  // The damage base of one traced gesture: attack × the skill power.
  static double gestureDamage(double attack, double bslv, double plusNum, double base);
  // The priest's special heal: piety × basic point × skill power × rarity.
  static double priestHeal(double piety, double healingBasicPoint, double skillPower, double rarityPercent);
  // A thief's vital hit on `target`: never in a boss battle or on an
  // "undead" enemy, and no draw then; else one draw r (0 to 99) and a hit
  // when (F.agility − T.agility) / 2 is above 0 and above r.
  static bool vitalHit(const BattleFighter& front, const BattleFighter& target, bool boss, BattleRandom& random);

  // The player pressed the panel's button: the damages are emptied and the
  // tick becomes `atTime` ms. The chain phase's re-entry does not call this.
  void press(double atTime);
  // A phase begins: no tick has passed, nothing traced in it yet.
  void beginPhase();
  // The gesture the phase shows: the co-attack's when a chain is due and
  // one exists, else the combined attack's when party mode is armed, else
  // the card's own.
  Gesture gesture(bool hasCoattack, bool partyMode) const;
  // One tick of the phase timer; true at the fifth, when the time is up:
  // the chain flag is then cleared. Ticks after a trace are ignored. While
  // `matchPending` (the grid has matched a stroke whose report is still on
  // its way) the tick counts but the time is not up: the report decides.
  bool tick(bool matchPending = false);
  // A gesture traced with `damage`: sets the chain flag when fewer than 2.5
  // ticks have passed and it was clear, else clears it; keeps the damage.
  // A second trace in one phase is ignored (false).
  bool traced(double damage);
  // The end of a phase, once the panel has left: Chain when a chain is due
  // and a co-attack exists; else Effect when a gesture of this special was
  // traced (its traced mark is then cleared); else Lost.
  End end(bool hasCoattack);

  double damageSum() const;
  const std::vector<double>& damages() const { return damageArray_; }
  bool enchant() const { return enchant_; }
  int ticks() const { return ticks_; }
  double tickMs() const { return tickMs_; }
  bool phaseOver() const { return phaseOver_; }

 private:
  std::vector<double> damageArray_;
  double tickMs_ = 0;
  int ticks_ = 0;
  bool enchant_ = false;
  bool attacked_ = false;  // `spmode_attack`
  bool phaseOver_ = false;
};

}  // namespace qwd
