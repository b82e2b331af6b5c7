#pragma once

#include "utils/battle/BattleRandom.h"
#include "utils/battle/BattleRules.h"
#include "utils/battle/BattleState.h"

namespace qwd {

// The turn machine of the battle pages: whose turn it is (`amode`), whether
// presses are taken (`touch`), the presses counted in the window now open
// (`acount`), auto mode (the tap area held), the target (the position among
// the living enemies, `enNum`), the next attacker (a party index,
// `atEnNum`) and the action that attacker drew (`elc`). Pure: the page asks
// it at each step what happens, and plays the clips, timers, tweens and
// sounds itself; the window's timer is the page's and is passed in.
class BattleTurn {
 public:
  // What one press does (the page's `Action`).
  struct Press {
    // False: the press is ignored altogether (a gesture phase, a flight).
    bool blocksQuit = false;
    // False: presses are not taken now, so the press only blocked the quit button.
    bool taken = false;
    // No window was open: it opens now with its count at 0 (the tap window
    // in the party's turn; the guard window and the enemy's action in the
    // enemies' turn).
    bool opensWindow = false;
    bool playerTurn = false;
    // The party's turn: a tap is counted (the attack motion and title show)
    // and `tapsLeft` of the front card's taps remain.
    bool tap = false;
    int tapsLeft = 0;
    // The enemies' turn: the front card raises its guard motion and no
    // further press is taken.
    bool guard = false;
  };
  // What the opening of the party's turn brought (`returnAttack`).
  struct Opening {
    bool paralysed = false;  // the front card is paralysed: the turn goes to the enemies
    int autoPresses = 0;     // the presses auto mode makes at once
  };

  // The fight has begun: the party's turn, presses taken.
  void begin();
  bool begun() const { return begun_; }
  // The tap area is held (a real press turns auto mode on) or let go.
  void hold() { autoMode_ = true; }
  void release() { autoMode_ = false; }

  // A press on the tap area, on a hunter's marker or an automatic one.
  // `ignored`: presses mean nothing now (the special's gesture phase, the
  // flight). `windowRunning`: the page's window timer runs. `frontTaps` is
  // the front card's `at` (at least 1 counts), `frontGuards` whether it has
  // a guard motion. In the enemies' turn the press is a guard press
  // (guardPress); a paralysed front card counts 1 and raises no guard.
  Press press(const BattleState& state, bool ignored, bool windowRunning, double frontTaps, bool frontGuards);
  // Presses stop being taken: a window has ended, the attack resolves, or
  // the fight stops.
  void stop() { touch_ = false; }
  // Presses are taken again (a marker's layer gave way to the tap area).
  void takePresses() { touch_ = true; }

  // The enemy at the next attacker's index draws its action (`enLifeCheck`):
  // BattleSteps::chooseEnemyAction, a healer's strong attack made a normal
  // one unless `healerStrikesHard`. Kept until takeEnemyAction.
  BattleRules::EnemyAction drawEnemyAction(const BattleState& state, bool healerStrikesHard, double healPercent,
                                           double strongPercent, BattleRandom& random);
  // The drawn action, reset to the normal attack as the heal or the blow starts.
  BattleRules::EnemyAction takeEnemyAction();
  // The front card's guard at the end of the guard window.
  BattleRules::Guard guard(const BattleState& state) const;

  // The enemies' turn begins (no kill, or the survivors have moved up):
  // presses taken, the target back at the first living enemy.
  void startEnemiesTurn();
  // The next attacker becomes the next living enemy after it, wrapping
  // (`monsterAtNumberCheck`).
  void monsterAtNumberCheck(const BattleState& state);
  // The party's turn opens after the rotation and the poison step: presses
  // taken, one paralysis tick of every member; a paralysed front card
  // leaves the turn to the enemies. In auto mode the page presses at once:
  // `thiefTurnPresses` times for a thief in front, once for any other.
  Opening openPartyTurn(BattleState& state, int thiefTurnPresses);
  // Whether a hunter in front chooses its target now (`hunterAttack`): not
  // in auto mode, and only with an enemy left. The target goes back to the
  // first living enemy either way.
  bool hunterAttack(const BattleState& state, size_t targets);
  // A hunter's marker chose the living enemy at `slot` (`selectMonster`).
  void selectMonster(int slot);
  // Aims at the living enemy at `slot` (0: the first).
  void aim(int slot) { enNum_ = slot; }
  // Whether a refused flight passes the turn to the enemies: in the party's
  // turn before its first tap (the page then starts the enemies' turn).
  bool refusedFlightEndsTurn(bool windowRunning) const;
  // Whether a special can start now: the party's turn, presses taken, no
  // window and no gesture phase running.
  bool specialCanStart(bool windowRunning, bool inGesturePhase) const;
  // The end of the enemies' turn: true when the party is wiped out (HP
  // below 1); its poison then ends and presses stop.
  bool wipedOut(BattleState& state);

  bool amode() const { return amode_; }
  bool touch() const { return touch_; }
  int acount() const { return acount_; }
  bool autoMode() const { return autoMode_; }
  int target() const { return enNum_; }
  int attacker() const { return atEnNum_; }

 private:
  bool guardPress(const BattleState& state, bool frontGuards);

  bool begun_ = false;
  bool amode_ = false;
  bool touch_ = false;
  bool autoMode_ = false;
  int acount_ = 0;
  int enNum_ = 0;
  int atEnNum_ = 0;
  BattleRules::EnemyAction elc_ = BattleRules::EnemyAction::Attack;
};

}  // namespace qwd
