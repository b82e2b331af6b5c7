#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 16), task list, on the clip `gameStrategyListPage`. For now it is
// a placeholder with the steps of its page.
class game_strategy_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
