#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 0), entrance of the player's current place, on the clip `myGame`. It answers
// the steps of its page and shows nothing of its own.
class my_game final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
