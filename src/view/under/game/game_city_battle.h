#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 17), story battle, on the clip `gameCityBattlePage`. It answers
// the steps of its page and shows nothing of its own.
class game_city_battle final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "city-battle"; }
};

}  // namespace qwd
