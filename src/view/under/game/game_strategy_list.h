#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 16), task list, on the clip `gameStrategyListPage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_strategy_list final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
};

}  // namespace qwd
