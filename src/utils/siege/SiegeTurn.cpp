/*
 * Moves the battle between the player's turn and the castle's by changing one shared State. The
 * flags playersTurn and inputAllowed gate the player's actions together: hit clears input,
 * memberTurnEnds hands the turn over, castleStrikes clears input again, and begin sets both after
 * rotate. Damage comes from SiegeRules and is jittered before it shortens the castle's bar. setUp
 * must have succeeded before front or rotate is used, since it fills the order.
 */
#include "utils/siege/SiegeTurn.h"

#include <algorithm>

#include "utils/lifeGaugeMath.h"
#include "utils/siege/SiegeRules.h"

namespace qwd {

bool SiegeTurn::setUp(const std::vector<double>& teamHps) {
  state_.hpMax = 0;
  for (double hp : teamHps) state_.hpMax += hp;
  // An empty team list sums to 0 as well and fails here, before hp and order are set.
  if (!(state_.hpMax > 0)) return false;
  state_.hp = state_.hpMax;
  state_.order.resize(teamHps.size());
  for (size_t i = 0; i < teamHps.size(); ++i) state_.order[i] = i;
  return true;
}

void SiegeTurn::begin() {
  state_.playersTurn = true;
  state_.inputAllowed = true;
}

bool SiegeTurn::canAttack(bool timerRunning) const {
  return state_.playersTurn && state_.inputAllowed && !timerRunning && !state_.special && !ended_ && !quitAsked_;
}

double SiegeTurn::hit(double attack, double castleDefence, double castleHp, platform::SeededRandom& jitter) {
  state_.inputAllowed = false;
  const double jittered = lifeGaugeMath::jitter(SiegeRules::castleDamage(attack, castleDefence), jitter);
  state_.castleBar = lifeGaugeMath::enemyBarAfter(state_.castleBar, jittered, castleHp);
  return jittered;
}

bool SiegeTurn::memberTurnEnds() {
  // Input opens again, yet canAttack stays false because the turn is no longer the player's.
  state_.inputAllowed = true;
  state_.playersTurn = false;
  return SiegeRules::castleFallen(state_.castleBar);
}

SiegeTurn::Strike SiegeTurn::castleStrikes(double castleAttack, const std::vector<double>& teamDefences,
                                           platform::SeededRandom& jitter) {
  state_.inputAllowed = false;
  Strike s;
  s.counter = SiegeRules::counterDamage(castleAttack, teamDefences);
  s.jittered = lifeGaugeMath::jitter(s.counter, jitter);
  // The jitter changes the party's loss but not the SP. A gauge at 390 with the least gain of 40
  // stops at 400.
  state_.sp = std::min(SiegeRules::kSpFull, state_.sp + SiegeRules::spGain(s.counter, state_.hpMax));
  return s;
}

SiegeTurn::AfterCastle SiegeTurn::castleTurnEnds(bool hasStones) const {
  // castleStrikes does not lower the HP itself, so partyHp must have stored the new value before
  // this is asked.
  if (!SiegeRules::partyDown(state_.hp)) return AfterCastle::Rotate;
  return hasStones ? AfterCastle::ReviveOffer : AfterCastle::Defeat;
}

// The order 0, 1, 2, 3, 4 becomes 1, 2, 3, 4, 0. It must not be empty, as begin() + 1 would then
// pass the end.
void SiegeTurn::rotate() { std::rotate(state_.order.begin(), state_.order.begin() + 1, state_.order.end()); }

bool SiegeTurn::panelComes(bool panelShown) const { return state_.sp >= SiegeRules::kSpFull && !panelShown; }

bool SiegeTurn::panelLive(bool timerRunning) const {
  return state_.playersTurn && state_.inputAllowed && !timerRunning;
}

bool SiegeTurn::specialCanStart(bool timerRunning) const { return panelLive(timerRunning) && !state_.special; }

void SiegeTurn::specialStarts() {
  // Spending the gauge also makes panelComes false; the special flag stays unset until
  // specialMatched.
  state_.sp = 0;
  state_.playersTurn = false;
}

bool SiegeTurn::specialMatched() {
  if (state_.special) return false;
  state_.special = true;
  state_.inputAllowed = false;
  return true;
}

double SiegeTurn::specialHit(double attack, std::string_view element, const Topography* terrain, double castleDefence,
                             double castleHp, platform::SeededRandom& jitter) {
  const double t = SiegeRules::terrainFactor(element, terrain);
  const double jittered = lifeGaugeMath::jitter(SiegeRules::specialDamage(attack, castleDefence, t), jitter);
  state_.castleBar = lifeGaugeMath::enemyBarAfter(state_.castleBar, jittered, castleHp);
  return jittered;
}

bool SiegeTurn::mayAskQuit(bool timerRunning) const {
  // inputAllowed is not tested, so the question can still be asked between hit and memberTurnEnds.
  return state_.playersTurn && !timerRunning && !state_.special && !ended_;
}

bool SiegeTurn::takesItems(bool timerRunning) const {
  return state_.playersTurn && state_.inputAllowed && !timerRunning && !state_.special && !ended_;
}

void SiegeTurn::stop() {
  ended_ = true;
  // panelLive does not look at ended_, so clearing input is what turns the panel's button off.
  state_.inputAllowed = false;
}

}  // namespace qwd
