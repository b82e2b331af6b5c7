/*
 * Calls the shell's loadingOut in every case, then reloads the own record if there is a player;
 * the caller's callback runs on success only.
 */
#include "utils/failureReload.h"

#include "models/dynamics/Me.h"
#include "platform/core/Log.h"
#include "utils/GameShell.h"

namespace qwd {

void showFailureAndReload(GameShell& game, std::function<void()> reloaded) {
  game.loadingOut();
  if (!Me::my) return;
  Me::reload().then(
      [reloaded = std::move(reloaded)] {
        if (reloaded) reloaded();
      },
      [](const platform::Error& e) { platform::logLine("the own record was not reloaded: " + e.message()); });
}

}  // namespace qwd
