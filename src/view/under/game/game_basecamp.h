#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 3), base camp, on the clip `gameBasecampPage`. For now it is
// a placeholder with the steps of its page.
class game_basecamp final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
