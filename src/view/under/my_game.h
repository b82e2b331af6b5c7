#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 0), entrance of the player's current place, on the clip `myGame`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class my_game final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
