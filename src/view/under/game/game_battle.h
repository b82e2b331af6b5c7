#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 5), quest battle, on the clip `gameBattlePage`. It answers
// the steps of its page and shows nothing of its own.
class game_battle final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "battle"; }
};

}  // namespace qwd
