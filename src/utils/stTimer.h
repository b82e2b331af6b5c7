#pragma once

#include <cstdint>
#include <memory>

#include "models/dynamics/Me.h"
#include "platform/core/Timer.h"
#include "platform/display/DisplayObjectContainer.h"

namespace qwd {

class GameShell;
class MenuFacade;

// The stamina timer: draws the stamina gauge `stBar` of the top menu bar
// (`now` as wide as the stamina's share of the backing `base`, `num` as
// "stamina/maximum") and on every period lets the facade add the stamina
// earned by time and refresh the daily area state, without the busy
// indicator. It follows the player as an observer.
class stTimer : public MeObserver, public std::enable_shared_from_this<stTimer> {
 public:
  // Takes the full width from `stBar.base`, attaches itself to the player,
  // runs `update` and starts the repeating timer with `periodMs` (the game
  // constant millisecondsForUpdatingStamina when not given). A period that
  // is not a positive number is logged and the timer is left stopped.
  static std::shared_ptr<stTimer> create(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game,
                                         MenuFacade* facade);
  static std::shared_ptr<stTimer> create(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game,
                                         MenuFacade* facade, double periodMs);

  // Caps the player's stamina at its maximum, then draws the gauge.
  void update() override;
  // Resume and pause the periodic refill.
  void start();
  void stop();
  bool running() const { return staminaTimer && staminaTimer->running(); }
  double st_max_width = 0;

  stTimer(std::shared_ptr<platform::DisplayObjectContainer> clip, GameShell* game, MenuFacade* facade);

 private:
  void tick();

  std::shared_ptr<platform::DisplayObjectContainer> clip_;
  GameShell* game_;
  MenuFacade* facade_;
  std::unique_ptr<platform::Timer> staminaTimer;
};

}  // namespace qwd
