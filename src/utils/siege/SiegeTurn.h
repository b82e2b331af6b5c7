#pragma once

#include <cstddef>
#include <string_view>
#include <vector>

#include "platform/core/SeededRandom.h"

namespace qwd {

struct Topography;

// The turn machine of the siege battle apart from its clips, timers and
// tweens: the party's HP, the castle's bar, the SP gauge, the order of the
// five teams (the front first), whose turn it is, whether input is taken,
// auto mode and the special in progress, with SiegeRules' numbers. The page
// asks it at each step what happens and plays the clips, sounds and tweens
// itself; its one turn timer is the page's and is passed in.
//
// A turn: in the player's turn the front team's attack (canAttack) hits
// (hit) and ends with its clip (memberTurnEnds): the castle falls, or it
// strikes back (castleStrikes) and its clip's end (castleTurnEnds) leads to
// the revive offer, the defeat or the rotation (rotate), after which the
// next team is in front and the player's turn begins again (begin).
class SiegeTurn {
 public:
  // The fight as it stands.
  struct State {
    double hp = 0, hpMax = 0;  // TempStore.myHp / myHpMax are kept equal
    double castleBar = 200;
    double sp = 0;
    std::vector<size_t> order;  // team indexes, the front first
    bool playersTurn = false;
    bool inputAllowed = false;
    bool autoMode = false;
    bool special = false;
  };
  const State& state() const { return state_; }

  // ---- the opening
  // Five teams of these HP: the party's maximum their sum, the party full,
  // the player's own team (0) in front. False when the sum is not above 0.
  bool setUp(const std::vector<double>& teamHps);
  // The castle's pictures are in place: the battle may begin.
  void picturesPlaced() { placed_ = true; }
  // Whether the battle begins now: the pictures are in place and the
  // battle has neither begun nor ended.
  bool mayBegin(bool begun) const { return placed_ && !begun && !ended_; }
  // The player's turn, input allowed: the first once the pictures are in
  // place, and every one after a rotation.
  void begin();

  // ---- the player's turn
  // The tap area is pressed (auto mode on) or let go (off).
  void hold() { state_.autoMode = true; }
  void release() { state_.autoMode = false; }
  // Whether a tap attacks now: the player's turn, input allowed, no turn
  // timer running, no special, the quit not asked and the fight not over.
  bool canAttack(bool timerRunning) const;
  // The team in front.
  size_t front() const { return state_.order.at(0); }
  // The front team's hit lands: no more input; the castle's damage
  // (SiegeRules::castleDamage) jittered, the castle's bar shortened by it.
  // Returns the jittered damage.
  double hit(double attack, double castleDefence, double castleHp, platform::SeededRandom& jitter);
  // The member's (or the special's) turn has ended with its clip: input is
  // allowed again and the turn passes to the castle. True when the castle
  // falls (its bar is below 1 px).
  bool memberTurnEnds();

  // ---- the castle's turn
  struct Strike {
    double counter = 0;   // SiegeRules::counterDamage, unjittered
    double jittered = 0;  // what the party loses
  };
  // The castle strikes: no more input; the counter and its jittered value;
  // SP rises by the gain of the unjittered counter, to at most full. The
  // party's HP is set by the gauge's animation (partyHp).
  Strike castleStrikes(double castleAttack, const std::vector<double>& teamDefences, platform::SeededRandom& jitter);
  void partyHp(double hp) { state_.hp = hp; }
  enum class AfterCastle { Rotate, ReviveOffer, Defeat };
  // The castle's clip has ended: the party down (HP below 1) is offered the
  // revive while it has stones, else defeated; else the order turns.
  AfterCastle castleTurnEnds(bool hasStones) const;
  // The front team goes to the back; the player's turn follows (begin).
  void rotate();
  // Whether the player's turn now opening attacks at once: auto mode and no
  // special in progress.
  bool attacksAtOnce() const { return state_.autoMode && !state_.special; }
  // The revive: the party full again.
  void revived() { state_.hp = state_.hpMax; }

  // ---- the special attack
  // Whether the panel comes in: SP is full and it is not shown.
  bool panelComes(bool panelShown) const;
  // Whether the panel's button takes presses: the player's turn, input
  // allowed, no turn timer.
  bool panelLive(bool timerRunning) const;
  // Whether a press on the panel's button starts the special.
  bool specialCanStart(bool timerRunning) const;
  // The special starts: the gauge is spent and the player's turn is over.
  void specialStarts();
  // A matched gesture: the special is in progress and input is no longer
  // allowed. False (nothing changes) when one is in progress already.
  bool specialMatched();
  // The special's damage (SiegeRules::specialDamage with the terrain bonus
  // of the front team's element) jittered, the castle's bar shortened by
  // it. Returns the jittered damage.
  double specialHit(double attack, std::string_view element, const Topography* terrain, double castleDefence,
                    double castleHp, platform::SeededRandom& jitter);
  // The special's effect has ended.
  void specialEnds() { state_.special = false; }
  // SP after a potion.
  void setSp(double sp) { state_.sp = sp; }

  // ---- quitting, items and the end
  // Whether the back button's question may be asked: the player's turn, no
  // turn timer, no special and the fight not over.
  bool mayAskQuit(bool timerRunning) const;
  void quitAsked(bool asked) { quitAsked_ = asked; }
  // Items act only in the player's turn, between attacks.
  bool takesItems(bool timerRunning) const;
  // The fight is over: victory, defeat or leaving. No more input.
  void end() { ended_ = true; }
  // The fight has stopped for its end: no more input.
  void stop();
  bool ended() const { return ended_; }

 private:
  State state_;
  bool placed_ = false;
  bool ended_ = false;
  bool quitAsked_ = false;
};

}  // namespace qwd
