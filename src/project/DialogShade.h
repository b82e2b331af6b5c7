#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Sprite.h"

namespace qwd {

// What the shell does while dialogs stand over their covers: its own parts
// drawn above a dialog step back so that none of them stands over it or
// takes its presses. Over a page's dialog the menu bars get a cover of the
// dialog's kind (dimmed, or transparent) that takes their presses; over
// any dialog but the item box's own the item box's layer and the social
// layer are hidden. Each hold is a handle; everything comes back as it was
// when the last one is dropped, even after the shade itself has gone.
class DialogShade {
 public:
  // The shell's layers: the pages', the menus', the social button's and the
  // item box's. The menu layer's bars are the clips `bars` names when asked.
  struct Layers {
    std::shared_ptr<platform::DisplayObjectContainer> contents, menu, sns, itemBox;
  };
  using Bars = std::function<std::vector<std::shared_ptr<platform::DisplayObject>>()>;
  DialogShade(Layers layers, Bars bars);
  ~DialogShade();
  DialogShade(const DialogShade&) = delete;
  DialogShade& operator=(const DialogShade&) = delete;

  // Holds the parts back for a dialog on `layer` (see GameShell::holdUnderDialog).
  std::shared_ptr<void> hold(const platform::DisplayObjectContainer& layer, bool dimmed);

 private:
  struct State;
  std::shared_ptr<State> state_;
};

}  // namespace qwd
