/*
 * Keeps a battle's turn state and answers the page's question at each step. Presses are taken only
 * after begin() and while touch_ is set; amode_ then decides whether one counts as a tap or as a
 * guard press, both in acount_. startEnemiesTurn and openPartyTurn hand the turn back and forth.
 * In between, drawEnemyAction stores an action that takeEnemyAction later consumes, and both enemy
 * choice and paralysis are left to BattleSteps.
 */
#include "utils/battle/BattleTurn.h"

#include <algorithm>

#include "utils/battle/BattleSteps.h"
#include "utils/battle/poisonChecker.h"

namespace qwd {

void BattleTurn::begin() {
  amode_ = true;
  touch_ = true;
  begun_ = true;
}

BattleTurn::Press BattleTurn::press(const BattleState& state, bool ignored, bool windowRunning, double frontTaps,
                                    bool frontGuards) {
  Press p;
  if (ignored) return p;
  p.blocksQuit = true;
  if (!touch_ || !begun_ || state.team.empty()) return p;
  p.taken = true;
  p.playerTurn = amode_;
  // The count restarts only when a new window opens, so guard() has to be read before the next
  // opening press clears it.
  if (!windowRunning) {
    acount_ = 0;
    p.opensWindow = true;
  }
  if (!amode_) {
    p.guard = guardPress(state, frontGuards);
    return p;
  }
  // With frontTaps 3, the presses of one window leave 2, 1 and 0 taps; a fourth is still taken but
  // counts no tap. A value below 1 allows one tap.
  const int at = std::max(1, static_cast<int>(frontTaps));
  if (acount_ < at) {
    p.tap = true;
    p.tapsLeft = std::max(0, at - 1 - acount_);
    ++acount_;
  }
  return p;
}

bool BattleTurn::guardPress(const BattleState& state, bool frontGuards) {
  if (state.team.front().paralysis.running()) {
    acount_ = 1;
    return false;
  }
  // A real press comes with the tap area held (auto mode), so the first one
  // raises the guard; an automatic press raises it only while the area is
  // held, or as the third press of the window.
  const bool raise = frontGuards && (acount_ == 2 || autoMode_);
  // Only a raised guard closes the presses; a press that raises nothing just moves the count on,
  // so without auto mode acount_ goes 0, 1, 2 and the third press raises.
  if (raise) touch_ = false;
  ++acount_;
  return raise;
}

BattleRules::EnemyAction BattleTurn::drawEnemyAction(const BattleState& state, bool healerStrikesHard,
                                                     double healPercent, double strongPercent, BattleRandom& random) {
  auto choice = BattleSteps::chooseEnemyAction(state, healPercent, strongPercent, random);
  // Where a healer's strong attack is only shown as a normal one, it is one.
  if (!healerStrikesHard && atEnNum_ >= 0 && static_cast<size_t>(atEnNum_) < state.enemies.size() &&
      state.enemies[atEnNum_].fighter.heals && choice == BattleRules::EnemyAction::Strong)
    choice = BattleRules::EnemyAction::Attack;
  elc_ = choice;
  return choice;
}

BattleRules::EnemyAction BattleTurn::takeEnemyAction() {
  const auto drawn = elc_;
  elc_ = BattleRules::EnemyAction::Attack;
  return drawn;
}

BattleRules::Guard BattleTurn::guard(const BattleState& state) const {
  return BattleRules::guard(state.front().style, acount_, autoMode_);
}

void BattleTurn::startEnemiesTurn() {
  touch_ = true;
  amode_ = false;
  enNum_ = 0;
}

void BattleTurn::monsterAtNumberCheck(const BattleState& state) {
  // nextAttacker gives -1 when no enemy lives; the floor of 0 keeps atEnNum_ from turning
  // negative.
  atEnNum_ = std::max(0, BattleSteps::nextAttacker(state, atEnNum_));
}

BattleTurn::Opening BattleTurn::openPartyTurn(BattleState& state, int thiefTurnPresses) {
  touch_ = true;
  // The tick comes before the front card is read, so a card freed by it acts this very turn.
  BattleSteps::tickParalysis(state);
  Opening out;
  out.paralysed = state.team.front().paralysis.running();
  amode_ = !out.paralysed;
  if (autoMode_) out.autoPresses = state.front().style == "thief" ? std::max(1, thiefTurnPresses) : 1;
  return out;
}

bool BattleTurn::hunterAttack(const BattleState& state, size_t targets) {
  enNum_ = 0;
  return state.front().style == "hunter" && !autoMode_ && targets > 0;
}

void BattleTurn::selectMonster(int slot) {
  touch_ = true;
  enNum_ = slot;
}

bool BattleTurn::refusedFlightEndsTurn(bool windowRunning) const { return amode_ && !windowRunning; }

bool BattleTurn::specialCanStart(bool windowRunning, bool inGesturePhase) const {
  return amode_ && touch_ && !windowRunning && !inGesturePhase;
}

bool BattleTurn::wipedOut(BattleState& state) {
  // HP may be fractional: 0.4 left counts as wiped out, exactly 1 does not.
  if (state.partyHp >= 1) return false;
  poisonChecker(state).reset();
  touch_ = false;
  return true;
}

}  // namespace qwd
