#pragma once

#include <functional>
#include <memory>
#include <span>
#include <vector>

#include "platform/core/CallbackScope.h"
#include "platform/display/MovieClip.h"
#include "utils/battle/PartyMode.h"
#include "utils/soundUtil.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

// The party-mode button of the battle pages: the page clip's `sp_all`
// (frames "on" and "off") together with the SP panel's `attBtn` ("on",
// "off", and the sequence "spAll" while armed). A refresh reads the SP bars
// through `widths` (in the party's current order) and disarms; a tap on the
// button, once every bar was full at a refresh, arms or disarms party mode
// for the next special attack. The panel's button changes its frame only
// while it takes presses. The listener ends with `deleteSpCheckBtn`, the
// destruction of this object or the end of the page's scope it was given.
class spAllMode {
 public:
  using Widths = std::function<std::vector<double>()>;
  // The SP panel now on screen (a chain replaces it), or null.
  using Panel = std::function<std::shared_ptr<platform::MovieClip>()>;

  spAllMode(platform::CallbackScope& scope, std::shared_ptr<platform::MovieClip> button, Panel panel, Widths widths);
  ~spAllMode();
  spAllMode(const spAllMode&) = delete;
  spAllMode& operator=(const spAllMode&) = delete;

  // Refreshes `ch`, the frames and the listener; always leaves party mode
  // disarmed.
  void addSpCheckBtn();
  // Removes the tap listener (the frames stay).
  void deleteSpCheckBtn();
  // A tap on the button, as the listener runs it.
  void tap();
  // A special whose gesture failed gives the armed mode up.
  void giveUp() { arming_.giveUp(); }

  bool spAllUsed() const { return arming_.armed(); }
  // Whether a tap on the button arms the mode (every SP bar has been full).
  bool listening() const { return arming_.listening(); }
  const std::vector<int>& ch() const { return arming_.ch(); }

  static std::span<const SymbolUse> symbolUses();

 private:
  void show(PartyMode::Look look);

  std::shared_ptr<platform::MovieClip> button_;
  Panel panel_;
  Widths widths_;
  PartyMode::Arming arming_;
  soundUtil sound_;
  // The tap listener's, a child of the page's scope; ended while there is
  // no listener.
  platform::CallbackScope listener_;
};

}  // namespace qwd
