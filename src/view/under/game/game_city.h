#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 1), town gate scene, on the clip `gameCityPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_city final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
