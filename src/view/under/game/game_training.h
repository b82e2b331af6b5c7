#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 14), training, on the clip `gameTrainingPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_training final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
