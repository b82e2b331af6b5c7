#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 8), tavern, on the clip `gameBarPage`. For now it is
// a placeholder with the steps of its page.
class game_bar final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
