#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 16), task list, on the clip `gameStrategyListPage`. It answers
// the steps of its page and shows nothing of its own.
class game_strategy_list final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
