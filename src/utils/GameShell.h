#pragma once

#include <functional>
#include <string>

namespace platform {
class DisplayObjectContainer;
}

namespace qwd {

// The operations of the shell that dialogs, indicators and the menu bars
// call back into. `Game` implements them; it lives for the whole run, so
// holders keep a plain pointer to it.
class GameShell {
 public:
  virtual ~GameShell() = default;

  // A page request: opens page (`category`, `num`) with the named transition
  // unless a transition is running.
  virtual void autoPageChange(double num, const std::string& transition, const std::string& category) = 0;
  // Removes the busy indicator and opens the retry dialog on the menu layer;
  // its tap runs `retry` (when given) after the dialog has closed.
  virtual void loadingOut(std::function<void()> retry = nullptr) = 0;
  // Requests after hideLoading run without the busy indicator until showLoading.
  virtual void hideLoading() = 0;
  virtual void showLoading() = 0;
  // The layer above the menus that holds the social box of the top menu bar.
  virtual platform::DisplayObjectContainer& snsLayer() = 0;
  // The layer above the pages for task sheets, new-task banners and reward
  // boxes; what is added there stays across page changes until it closes.
  // A shell without one lends its social layer.
  virtual platform::DisplayObjectContainer& menuLayer() { return snsLayer(); }
};

}  // namespace qwd
