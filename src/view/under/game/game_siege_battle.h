#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 7), siege battle, on the clip `gameSiegeBattlePage`. It answers
// the steps of its page and shows nothing of its own.
class game_siege_battle final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
  std::string_view field() const override { return "siege"; }
};

}  // namespace qwd
