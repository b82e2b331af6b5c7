#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 8), tavern, on the clip `gameBarPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_bar final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
