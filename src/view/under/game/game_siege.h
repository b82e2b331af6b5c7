#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 6), siege deck, on the clip `gameSiegePage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_siege final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
