#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 17), story battle, on the clip `gameCityBattlePage`. For now it is
// built with its clip and answers the steps of its page, doing nothing in them.
class game_city_battle final : public PageController {
 public:
  using PageController::PageController;
  bool hasOpenContents() const override { return true; }
  void openContents() override {}
  void closeContents() override {}
  std::string_view field() const override { return "city-battle"; }
};

}  // namespace qwd
