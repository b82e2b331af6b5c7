#pragma once

#include "view/setup/PageController.h"

namespace qwd {

// Page ("game", 0), entrance of the player's current place, on the clip `myGame`. For now it is
// a placeholder with the steps of its page.
class my_game final : public PlaceholderPage<PageSteps::Open> {
 public:
  using PlaceholderPage::PlaceholderPage;
};

}  // namespace qwd
