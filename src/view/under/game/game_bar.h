#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 8), tavern, on the clip `gameBarPage`. It answers
// the steps of its page and shows nothing of its own.
class game_bar final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
