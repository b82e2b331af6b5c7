#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 3), base camp, on the clip `gameBasecampPage`. It answers
// the steps of its page and shows nothing of its own.
class game_basecamp final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
