#pragma once

#include <memory>

#include "platform/display/MovieClip.h"
#include "view/setup/PageShell.h"
#include "view/setup/SymbolUse.h"

namespace qwd {

class dataController;

// The item box overlay, built once by the shell before the facade exists; it
// reaches the facade through `dataController::instance` once it exists. It
// holds its clip and labels its handle.
class item_page {
 public:
  static constexpr const char* LABEL = "道具箱";

  item_page(std::shared_ptr<platform::MovieClip> clip, dataController* facade, PageShell& game);

  // Sets the handle's label to "道具箱" (the text field `label` of the clip).
  void setLabel();

  static std::span<const SymbolUse> symbolUses();

 private:
  std::shared_ptr<platform::MovieClip> clip_;
  PageShell& game_;
};

}  // namespace qwd
