#pragma once

#include <memory>
#include <vector>

#include "models/app/ItemOwnedObject.h"
#include "platform/core/CallbackScope.h"
#include "platform/display/DisplayObjectContainer.h"
#include "platform/display/Library.h"
#include "view/setup/SymbolUse.h"

namespace platform {
class Stage;
}

namespace qwd {

class scrollBar;

// The guild's list of what a trade gives ("獲得リスト"): a box centred on
// the layout above a block layer that takes every tap, both on the layer
// handed over (the shell's menu layer). One row per item with its name,
// quantity and icon; a scroller when the rows are taller than the view. The
// close button (tap sound) removes box and layer; so does `close` or the
// destruction of this object, so nothing of it outlives its page.
class guildObtainedList {
 public:
  static constexpr const char* TITLE = "獲得リスト";
  static constexpr double kIconSize = 65;
  static constexpr double kViewHeight = 600;

  // What the list binds ends with `scope`, the scope of the page it serves.
  guildObtainedList(platform::CallbackScope& scope, std::shared_ptr<platform::DisplayObjectContainer> layer,
                    const platform::Library& library = platform::Library::instance());
  ~guildObtainedList();
  guildObtainedList(const guildObtainedList&) = delete;
  guildObtainedList& operator=(const guildObtainedList&) = delete;

  // Shows the rows of `items` in their order, replacing an open list.
  void open(const std::vector<ItemOwnedObject>& items);
  // Removes box and block layer; nothing when none is open.
  void close();
  bool isOpen() const { return box_ != nullptr; }
  const std::shared_ptr<platform::DisplayObjectContainer>& box() const { return box_; }

  static std::vector<SymbolUse> symbolUses();

 private:
  std::shared_ptr<platform::DisplayObjectContainer> layer_;
  const platform::Library& library_;
  std::shared_ptr<platform::DisplayObjectContainer> block_;
  std::shared_ptr<platform::DisplayObjectContainer> box_;
  std::unique_ptr<scrollBar> scroll_;
  platform::CallbackScope scope_;
};

}  // namespace qwd
