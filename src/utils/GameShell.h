#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/display/DisplayObjectContainer.h"
#include "view/setup/Pages.h"

namespace qwd {

// The operations of the shell that dialogs, indicators and the menu bars
// call back into. `Game` implements them; it lives for the whole run, so
// holders keep a plain pointer to it.
class GameShell {
 public:
  virtual ~GameShell() = default;

  // A page request: opens page (`category`, `num`) with the named transition
  // unless a transition is running.
  // The numeric form serves stored page trails and addresses read from data;
  // code names its pages (see Pages.h) through the overload below.
  virtual void autoPageChange(double num, const std::string& transition, const std::string& category) = 0;
  // A page request by name: the same as the numeric form for the page's address.
  void autoPageChange(PageAddress page, Transition transition = Transition::normal) {
    autoPageChange(page.num, std::string(transitionName(transition)), std::string(page.category));
  }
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
  virtual std::shared_ptr<platform::DisplayObjectContainer> menuLayer() {
    return std::dynamic_pointer_cast<platform::DisplayObjectContainer>(snsLayer().handle());
  }
  // While a dialog drawn on `layer` stands over its cover (`dimmed`: the
  // dimming cover, else the transparent one), the shell's own parts drawn
  // above that layer step back with what the cover holds: the menu bars
  // over a page's dialog are covered alike, the item box's tab and the
  // social button over any dialog but the item box's own are hidden, so
  // that none of them stands over the dialog or takes a press meant for it.
  // They come back when the last handle is dropped. A shell without such
  // parts gives none.
  virtual std::shared_ptr<void> holdUnderDialog(const platform::DisplayObjectContainer& /*layer*/, bool /*dimmed*/) {
    return nullptr;
  }
};

}  // namespace qwd
