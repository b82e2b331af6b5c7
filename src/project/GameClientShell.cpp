/*
 * Passes the game-server client's display requests on: the busy indicator goes to the shell, where
 * disableLoading can hold it back, and the notices go to ErrorNotifier's static functions.
 */
#include "project/GameClientShell.h"

#include "models/ErrorNotifier.h"
#include "project/Game.h"

namespace qwd {

namespace {
std::string textOf(const platform::Value& v) { return v.isText() ? v.asText() : std::string(); }
}  // namespace

void GameClientShell::loadingStart() { game_.loadingStart(); }

void GameClientShell::loadingStop() { game_.loadingStop(); }

void GameClientShell::showRequestForUpgrade(const platform::Value& message, const platform::Value& url) {
  ErrorNotifier::showRequestForUpgrade(textOf(message), textOf(url));
}

void GameClientShell::showDialogAndCallBackByTap(const platform::Value& message, std::function<void()> onTap) {
  // The false leaves out the second button, so one callback is enough.
  ErrorNotifier::showDialogAndCallBackByTap(textOf(message), false, std::move(onTap));
}

}  // namespace qwd
