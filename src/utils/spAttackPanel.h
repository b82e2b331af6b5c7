#pragma once

#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "models/app/CoattackObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/core/Promise.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/MovieClip.h"
#include "utils/battle/SpAttackPhase.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class gameGesture;

// The SP panel of the quest battle and its special attack: the panel
// `spAttackLayer` sliding in at the right edge, its button `attBtn`, the
// gesture phase on the shared gesture grid with its five-tick limit, the
// chain movie `chainGestureMc` and the chain phase with the co-attack's
// gesture. The rules are SpAttackPhase's; the page does what the hooks say.
//
// Hooks run on the loop's thread, never after `close`, the destruction of
// this object or the end of the page's scope it was given:
// - `pressed` at every press step (the button, and the chain's re-entry):
//   the page hides the item box, spends the SP and removes the tap area.
// - `added` when a panel is placed on the page (the first showing, and the
//   chain's new panel): the page makes or refreshes its party-mode control.
// - `chainMovie` when the chain movie starts: the page shows its tap area
//   again (it ignores presses until the next `pressed`).
// - `effect(damage)` 0.3 s after the panel has left with a traced gesture.
// - `lost` when the panel has left without one (the panel is still there:
//   the page removes it with `remove`).
class spAttackPanel {
 public:
  static constexpr double kStageWidth = 640;
  static constexpr double kY = 125;
  static constexpr double kShownX = 598;
  static constexpr double kGridX = -42;
  static constexpr double kOutX = kStageWidth + 100;

  // What the phase reads of the front card.
  struct Card {
    std::string cardSID;
    double attack = 0;
    double bslv = 0;
    double atTime = 0;
    std::vector<int> own;       // its special's gesture
    std::vector<int> combined;  // its combined attack's gesture
  };
  struct Hooks {
    std::function<Card()> front;
    std::function<bool()> partyArmed;
    std::function<platform::Promise<std::optional<CoattackObject>>(const std::string& cardSID)> coattack;
    std::function<void()> pressed;
    std::function<void()> added;
    std::function<void()> chainMovie;
    std::function<void(double damage)> effect;
    std::function<void()> lost;
  };

  // What the panel binds ends with `scope`, the scope of the page it serves.
  spAttackPanel(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> page, Hooks hooks,
                double skillAtPlusNum, double skillAtBase);
  ~spAttackPanel();
  spAttackPanel(const spAttackPanel&) = delete;
  spAttackPanel& operator=(const spAttackPanel&) = delete;

  // The SP panel check at a turn start or after an SP item: with the front
  // card's bar full the panel is shown (added and slid in when there is
  // none), its button on when a special can start now (`canStart`: the
  // party's turn before its first tap), else off; with the bar not full the
  // button is turned off. A button turned on lies above everything on the
  // page, so that the whole of it takes presses.
  void check(bool frontFull, bool canStart = true);
  // Turns the button off (frame "off", no presses); nothing without a panel.
  void closeSp();
  // The button's press (also reached by a tap on `attBtn`): nothing unless
  // the button is on.
  void press();
  // Removes the panel, its grid and every timer and tween of the special.
  void remove();
  // Ends everything (idempotent); no hook runs afterwards.
  void close();

  bool shown() const { return panel_ != nullptr; }
  bool buttonOn() const { return buttonOn_; }
  bool inPhase() const { return inPhase_; }
  bool chainMoviePlaying() const { return movie_ != nullptr; }
  const std::shared_ptr<platform::MovieClip>& panel() const { return panel_; }
  gameGesture* grid() const { return ags_.get(); }
  // The cells of the gesture the current phase shows.
  const std::vector<int>& shownGesture() const { return shown_; }
  const std::optional<CoattackObject>& chainObject() const { return chainObject_; }
  const SpAttackPhase& phase() const { return phase_; }

  static std::span<const SymbolUse> symbolUses();

 private:
  void addSpLayer();
  void spMode(bool byPress);
  // The co-attack answer (none: no chain): the panel slides over the screen
  // and, once it is there, the gesture phase opens.
  void checkChain(const std::optional<CoattackObject>& coattack);
  void addAttBtn();
  // The phase's fifth tick without a trace.
  void enchantCheck();
  void checkGesture();
  void spClose();
  void spAttack();
  void addChainAnim();

  std::shared_ptr<platform::DisplayObjectContainer> page_;
  Hooks hooks_;
  double plusNum_, base_;
  SpAttackPhase phase_;
  std::shared_ptr<platform::MovieClip> panel_;
  std::shared_ptr<platform::MovieClip> movie_;
  std::unique_ptr<gameGesture> ags_;
  std::optional<CoattackObject> chainObject_;
  Card card_;
  std::vector<int> shown_;
  bool buttonOn_ = false;
  bool inPhase_ = false;
  // Child scopes of the page's scope, each begun when its part starts and
  // ended when it stops (they start ended). The panel's button listener and
  // slides:
  platform::CallbackScope panelScope_;
  // the phase timer, the co-attack question, the chain movie and the delays
  // (ended: no phase);
  platform::CallbackScope phaseScope_;
  // the chain movie's end.
  platform::CallbackScope movieScope_;
};

}  // namespace qwd
