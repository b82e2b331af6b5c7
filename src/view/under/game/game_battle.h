#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 5), quest battle, on the clip `gameBattlePage`. For now it is
// a placeholder with the steps of its page.
class game_battle final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "battle"; }
};

}  // namespace qwd
