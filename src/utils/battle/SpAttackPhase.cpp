/*
 * Decides how a special attack runs: press() starts an attack, beginPhase() opens each phase, and
 * traced() or the timeout in tick() closes it before end() picks the outcome. enchant_ and
 * attacked_ carry over from phase to phase, while ticks_ and phaseOver_ are reset for each one.
 * The static formulas touch no state.
 */
#include "utils/battle/SpAttackPhase.h"

#include <numeric>

namespace qwd {

double SpAttackPhase::skillPower(double bslv, double plusNum, double base) { return bslv * plusNum + base; }

double SpAttackPhase::gestureDamage(double attack, double bslv, double plusNum, double base) {
  return attack * skillPower(bslv, plusNum, base);
}

double SpAttackPhase::priestHeal(double piety, double healingBasicPoint, double skillPower, double rarityPercent) {
  return piety * healingBasicPoint * skillPower * rarityPercent;
}

bool SpAttackPhase::vitalHit(const BattleFighter& front, const BattleFighter& target, bool boss,
                            BattleRandom& random) {
  if (front.style != "thief" || boss || target.variety == "undead") return false;
  const int r = random.percent();
  const double a = (front.agility - target.agility) / 2;
  return a > 0 && a > r;
}

void SpAttackPhase::press(double atTime) {
  damageArray_.clear();
  tickMs_ = atTime;
}

void SpAttackPhase::beginPhase() {
  ticks_ = 0;
  phaseOver_ = false;
}

SpAttackPhase::Gesture SpAttackPhase::gesture(bool hasCoattack, bool partyMode) const {
  if (enchant_ && hasCoattack) return Gesture::Coattack;
  if (partyMode) return Gesture::Combined;
  return Gesture::Own;
}

bool SpAttackPhase::tick(bool matchPending) {
  if (phaseOver_) return false;
  // The count goes on while a match is pending, so once five ticks are reached the first tick
  // without one ends the phase.
  if (++ticks_ < kTicks || matchPending) return false;
  enchant_ = false;
  phaseOver_ = true;
  return true;
}

bool SpAttackPhase::traced(double damage) {
  if (phaseOver_) return false;
  // ticks_ is whole, so 0, 1 or 2 ticks count as quick and 3 do not.
  enchant_ = ticks_ < kChainTicks && !enchant_;
  damageArray_.push_back(damage);
  attacked_ = true;
  phaseOver_ = true;
  return true;
}

SpAttackPhase::End SpAttackPhase::end(bool hasCoattack) {
  // Chain returns with attacked_ still set, so a chain phase that times out still ends in Effect.
  if (enchant_ && hasCoattack) return End::Chain;
  if (!attacked_) return End::Lost;
  attacked_ = false;
  return End::Effect;
}

double SpAttackPhase::damageSum() const { return std::accumulate(damageArray_.begin(), damageArray_.end(), 0.0); }

}  // namespace qwd
